find_package(Qt6 REQUIRED COMPONENTS Test)
# The page's commands on the shared test database, with the program's own inbox processing.
px_add_test(bookings_reconcile_tests
  SOURCES reconcile/tests/test_abgleich.cpp
  LIBS px_online px_bookings px_testdb)
# The page docked as the page history does it.
px_add_test(bookings_reconcile_page_tests GUI
  SOURCES reconcile/tests/test_abgleich_seite.cpp
  LIBS px_online px_bookings px_testdb Qt6::Test)
target_compile_definitions(bookings_reconcile_page_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
# End to end on the sample database through the program's own wiring, against the simulated bank.
px_add_test(bookings_reconcile_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES reconcile/tests/test_abgleich_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_reconcile_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_reconcile_e2e_tests px_databases px_bankdir)
