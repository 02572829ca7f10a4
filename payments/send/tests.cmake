# The send run against the simulated bank on the shared test database.
px_add_test(payments_senden_tests GUI
  SOURCES send/tests/test_senden.cpp
  LIBS px_payments px_online px_simbank px_testdb px_testsupport Qt6::Test)
