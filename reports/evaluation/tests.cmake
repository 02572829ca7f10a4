find_package(Qt6 REQUIRED COMPONENTS Test)
# The customising dialog: its mode table, the lists it writes and its saves on the shared test database.
px_add_test(reports_anpassen_tests GUI
  SOURCES evaluation/tests/test_berichtanpassen.cpp
  LIBS px_reports px_testdb Qt6::Test)
