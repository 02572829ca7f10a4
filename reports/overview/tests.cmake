# The asset overview, payment lists and comparison on the shared test database.
px_add_test(reports_overview_tests GUI
  SOURCES overview/tests/test_sonderansicht.cpp
  LIBS px_reports px_testdb px_financing_store Qt6::Test)
