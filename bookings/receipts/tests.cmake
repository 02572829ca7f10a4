find_package(Qt6 REQUIRED COMPONENTS Test)
# The writers and dialogs on the shared test database.
px_add_test(bookings_receipts_tests GUI AUTOMOC
  SOURCES receipts/tests/test_belegbuchung.cpp receipts/tests/test_korrekturbuchung.cpp receipts/tests/test_regelmmarkieren.cpp
  LIBS px_bookings px_testdb Qt6::Test)
