# The closing's figures, pies and balance course, and its PDF read back with pdftotext.
px_add_test(reports_closing_tests GUI
  SOURCES closing/tests/test_abschluss.cpp
  LIBS px_reports px_testdb Qt6::Test)
