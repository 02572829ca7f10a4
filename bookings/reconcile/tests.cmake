find_package(Qt6 REQUIRED COMPONENTS Test)
# The page's commands on the shared test database, with the program's own inbox processing.
px_add_test(bookings_reconcile_tests
  SOURCES reconcile/tests/test_abgleich.cpp
  LIBS px_online px_bookings px_testdb)
