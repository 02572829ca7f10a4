find_package(Qt6 REQUIRED COMPONENTS Test)
# End to end on the sample database through the program's own wiring: the run of due schedules and
# the loan instalments.
px_add_test(planning_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_planung_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(planning_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(planning_e2e_tests px_databases)
