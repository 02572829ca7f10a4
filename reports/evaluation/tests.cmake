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
# End to end on the sample database through the program's own wiring.
px_add_test(reports_auswertung_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES evaluation/tests/test_auswertung_e2e.cpp evaluation/tests/test_haushaltsmonat_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
px_add_locale_runs(reports_auswertung_e2e_tests FILTER "AuswertungE2E.SpreadsheetExport*")
target_compile_definitions(reports_auswertung_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(reports_auswertung_e2e_tests px_databases px_bankdir)
# "Auswertung > Nach Kategorien" in the main window on the import-made file, beside the kept sums drawn plainly.
px_add_benchmark(reports_bench_auswertung
  SOURCES evaluation/bench/bench_auswertung.cpp
  LIBS px_bench_seiten ${PX_SQLCIPHER_LIB})
# "Ausgaben nach Kategorie im Monatsvergleich" double-clicked in its list at 1M and 3M bookings, beside the kept month sums drawn plainly.
px_add_benchmark(reports_bench_monatsvergleich
  SOURCES evaluation/bench/bench_monatsvergleich.cpp
  LIBS px_bench_seiten ${PX_SQLCIPHER_LIB} Qt6::Test)
