find_package(Qt6 REQUIRED COMPONENTS Test)
# The customising dialog: its mode table, the lists it writes and its saves on the shared test database.
px_add_test(reports_anpassen_tests GUI
  SOURCES evaluation/tests/test_berichtanpassen.cpp
  LIBS px_reports px_testdb Qt6::Test)
# The category tree's sums, the grid models under Qt's model tester and the record limit, without a database.
px_add_test(reports_auswertungdaten_tests GUI
  SOURCES evaluation/tests/test_auswertungdaten.cpp
  LIBS px_reports Qt6::Test)
# The evaluation frame, its chart and selection bar on the shared test database.
px_add_test(reports_frame_tests GUI
  SOURCES evaluation/tests/test_frameauswertung.cpp
  LIBS px_reports px_testdb Qt6::Test)
