# The account update selection on the shared test database.
px_add_test(online_update_tests GUI
  SOURCES update/tests/test_kontenauswahl.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
