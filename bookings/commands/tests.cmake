find_package(Qt6 REQUIRED COMPONENTS Test)
# The command table and its enabling, and the bulk changes on the shared test database.
px_add_test(bookings_commands_tests GUI
  SOURCES commands/tests/test_befehle.cpp commands/tests/test_massen.cpp commands/tests/test_splitten.cpp commands/tests/test_druck.cpp
  LIBS px_bookings px_testdb Qt6::Test)
