find_package(Qt6 REQUIRED COMPONENTS Test)
# The writers and dialogs on the shared test database.
px_add_test(bookings_receipts_tests GUI AUTOMOC
  SOURCES receipts/tests/test_belegbuchung.cpp receipts/tests/test_korrekturbuchung.cpp receipts/tests/test_regelmmarkieren.cpp
  LIBS px_bookings px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_receipts_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES receipts/tests/test_receipts_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_receipts_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_receipts_e2e_tests px_databases)
