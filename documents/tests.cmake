find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of document management, one block per part.
# The list's filter, statement, deletes and unlinking on the shared test database; the frame.
px_add_test(documents_liste_tests GUI
  SOURCES tests/test_dokumentliste.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The folder tree: proposals, refusals, moves, ticking and frames kept in step.
px_add_test(documents_ordner_tests GUI
  SOURCES tests/test_ordner.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Search-word values of a document and the type editor.
px_add_test(documents_typen_tests GUI
  SOURCES tests/test_typen.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Document links: display texts, kinds 6 to 8 kept, linking existing documents without doubles.
px_add_test(documents_zuordnung_tests GUI
  SOURCES tests/test_zuordnung.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The document search on the shared test database.
px_add_test(documents_suche_tests GUI
  SOURCES tests/test_suche.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The preview: kinds of files, zoom limits, one load per pause, damaged and missing files.
px_add_test(documents_vorschau_tests GUI
  SOURCES tests/test_vorschau.cpp
  LIBS px_documents px_testsupport Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(documents_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_dokumente_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(documents_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(documents_e2e_tests px_databases)
# Document capture: saving in one transaction with its files, the wizard's checks.
px_add_test(documents_erfassen_tests GUI
  SOURCES tests/test_erfassen.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Speed of the list, the search and the preview beside their raw floors.
px_add_benchmark(documents_bench_dokumente
  SOURCES bench/bench_dokumente.cpp
  LIBS px_documents px_testsupport)
# Vehicles, fuel receipts and meters: arithmetic, checks and writes on the shared test database.
px_add_test(documents_verbrauch_tests GUI
  SOURCES tests/test_verbrauch.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Vehicles and meters end to end on the sample database through the program's own wiring.
px_add_test(documents_verbrauch_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_verbrauch_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(documents_verbrauch_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(documents_verbrauch_e2e_tests px_databases)
# The consumption evaluations' arithmetic.
px_add_test(documents_auswertung_tests
  SOURCES tests/test_auswertung.cpp
  LIBS px_documents)
# Speed of the consumption evaluations beside their raw floors.
px_add_benchmark(documents_bench_verbrauch
  SOURCES bench/bench_verbrauch.cpp
  LIBS px_documents px_testsupport)
# The quick-entry transfer file: round trips and hostile files.
px_add_test(documents_transfer_tests
  SOURCES tests/test_transferdatei.cpp
  LIBS px_documents)
# The quick-entry import into the holding tables on the shared test database.
px_add_test(documents_schnellerfassung_tests GUI
  SOURCES tests/test_schnellerfassung.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The quick-entry take-over window: page choice, take-over per row, deleting, edits, the signals.
px_add_test(documents_schnellerfassung_fenster_tests GUI
  SOURCES tests/test_schnellerfassung_fenster.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Speed of the quick-entry import beside the raw inserts plus files.
px_add_benchmark(documents_bench_schnellerfassung
  SOURCES bench/bench_schnellerfassung.cpp
  LIBS px_documents px_testsupport)
