# The period choice dialog: its periods by day and the dialog's preset, clicks and cancel.
px_add_test(planning_period_tests GUI
  SOURCES period/tests/test_auswahlzeitraum.cpp
  LIBS px_planning px_testdb Qt6::Test)
