find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the payment pages, one block per part.
# The bank search over the installed bank directory, the account and payee chooser.
px_add_test(payments_auswahl_tests GUI
  SOURCES tests/test_bankauswahl.cpp tests/test_vielkontos.cpp
  LIBS px_payments px_testdb Qt6::Test)
add_dependencies(payments_auswahl_tests px_bankdir)
# The EU transfer frame, the payment frame and the regular-payment lookup on the shared test database.
px_add_test(payments_rahmen_tests GUI
  SOURCES tests/test_euueberweisung.cpp tests/test_zahlung.cpp tests/test_lookupzahlungen.cpp tests/test_regelmmarkieren.cpp
  LIBS px_payments px_testdb Qt6::Test)
target_compile_definitions(payments_rahmen_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")

# The order dialog: its state model and check without a database, its save on the shared test database.
px_add_test(payments_auftrag_tests
  SOURCES tests/test_auftragmodell.cpp
  LIBS px_payments Qt6::Widgets)
px_add_test(payments_auftrag_speichern_tests
  SOURCES tests/test_auftragspeichern.cpp
  LIBS px_payments px_testdb)
# End to end on the sample database through the program's own wiring.
px_add_test(payments_auftrag_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_neuerauftrag_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(payments_auftrag_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(payments_auftrag_e2e_tests px_databases px_bankdir)
# The dialog's fields on the shared test database.
px_add_test(payments_auftrag_dialog_tests GUI
  SOURCES tests/test_neuerauftrag.cpp
  LIBS px_payments px_testdb Qt6::Test)
