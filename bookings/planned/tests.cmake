find_package(Qt6 REQUIRED COMPONENTS Test)
# The pane's and the assistant's decisions, and the joins on the shared test database.
px_add_test(bookings_planned_tests GUI
  SOURCES planned/tests/test_kursiv_abgleich.cpp
  LIBS px_bookings px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_planned_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES planned/tests/test_kursive_buchungen_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_planned_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_planned_e2e_tests px_databases px_bankdir)
