# The chip money card on the simulated bank's card.
px_add_test(online_geldkarte_tests GUI
  SOURCES geldkarte/tests/test_geldkarte.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
