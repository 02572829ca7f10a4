find_package(Qt6 REQUIRED COMPONENTS Test)
px_add_test(bookings_transfers_tests GUI AUTOMOC
  SOURCES transfers/tests/test_gegenbuchung.cpp
  LIBS px_bookings px_testsupport Qt6::Test)
