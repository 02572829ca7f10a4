# Collective orders on the shared test database.
px_add_test(payments_sammler_tests GUI
  SOURCES collective/tests/test_sammler.cpp
  LIBS px_payments px_testdb)
