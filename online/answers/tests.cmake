px_add_test(online_answers_tests GUI
  SOURCES answers/tests/test_antworten.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
