# The evaluation selection and overview pages and ShowAuswertung on the shared test database.
px_add_test(reports_selection_tests GUI
  SOURCES selection/tests/test_auswahl.cpp
  LIBS px_reports px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring: the overview and groups, the
# special views, the closing's PDF, the tax pages with the tree dialog, the period dialog and printing.
px_add_test(reports_auswahl_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES selection/tests/test_auswahl_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(reports_auswahl_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(reports_auswahl_e2e_tests px_databases px_bankdir)
