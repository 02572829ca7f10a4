# The evaluation selection and overview pages and ShowAuswertung on the shared test database.
px_add_test(reports_selection_tests GUI
  SOURCES selection/tests/test_auswahl.cpp
  LIBS px_reports px_testdb Qt6::Test)
