find_package(Qt6 REQUIRED COMPONENTS Test)
# The reminder dialog and the forecast properties on the shared test database.
px_add_test(planning_dialoge_tests GUI
  SOURCES dialogs/tests/test_dialoge.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The regular-payments assistant on the shared test database.
px_add_test(planning_assistent_tests GUI
  SOURCES dialogs/tests/test_zahlungsassistent.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The assistant end to end on the sample database through the program's own wiring.
px_add_test(planning_assistent_e2e_tests GUI TIMEOUT 180
  SOURCES dialogs/tests/test_zahlungsassistent_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(planning_assistent_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(planning_assistent_e2e_tests px_databases)
