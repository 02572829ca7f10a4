# The planning overview: its rows, Enter and the work-area links through the dispatcher.
px_add_test(planning_overview_tests GUI
  SOURCES overview/tests/test_planunguebersicht.cpp
  LIBS px_planning px_testdb Qt6::Test)
