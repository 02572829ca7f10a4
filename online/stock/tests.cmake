px_add_test(online_stock_tests GUI
  SOURCES stock/tests/test_bestand_import.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
