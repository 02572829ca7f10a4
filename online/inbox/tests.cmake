px_add_test(online_inbox_tests GUI
  SOURCES inbox/tests/test_eingangskorb_verarbeitung.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
