# Collective orders on the shared test database.
px_add_test(payments_sammler_tests GUI
  SOURCES collective/tests/test_sammler.cpp
  LIBS px_payments px_testdb)
# A collective order sent through the send run to the simulated bank.
px_add_test(payments_sammler_senden_tests GUI
  SOURCES collective/tests/test_sammler_senden.cpp
  LIBS px_payments px_online px_simbank px_testdb px_testsupport Qt6::Test)
