find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the account pages, one block per part.

# The type lists, the help texts and the frames' computations; the page flow as a table.
px_add_test(accounts_kontotypen_tests
  SOURCES tests/test_kontotypen.cpp tests/test_ablauf.cpp
  LIBS px_accounts)
# Finishing a new account and the wizard dialog on the shared test database.
px_add_test(accounts_abschluss_tests GUI
  SOURCES tests/test_abschluss.cpp
  LIBS px_accounts px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(accounts_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_kontoanlegen_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(accounts_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(accounts_e2e_tests px_databases)

# The online access pages of the wizard and the account details object.
px_add_test(accounts_online_tests GUI
  SOURCES tests/test_onlinezugang.cpp tests/test_onlineseiten.cpp tests/test_kontodetails_plaene.cpp
  LIBS px_accounts px_simbank px_testsupport Qt6::Test)

# Account management: the page rules without widgets, the page on the shared test database.
px_add_test(accounts_verwaltung_logik_tests
  SOURCES tests/test_kontoverwaltung_logik.cpp
  LIBS px_accounts)
px_add_test(accounts_verwaltung_tests GUI
  SOURCES tests/test_kontoverwaltung_seite.cpp
  LIBS px_accounts px_testdb Qt6::Test)
# The commands of account management and the points centre on the shared test database.
px_add_test(accounts_befehle_tests GUI
  SOURCES tests/test_kontobefehle.cpp tests/test_punktecenter.cpp
  LIBS px_accounts px_testdb Qt6::Test)
# Account management end to end on the sample database.
px_add_test(accounts_verwaltung_e2e_tests GUI TIMEOUT 180
  SOURCES tests/test_kontoverwaltung_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(accounts_verwaltung_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(accounts_verwaltung_e2e_tests px_databases)
# The account commands and the points centre end to end on the sample database.
px_add_test(accounts_befehle_e2e_tests GUI TIMEOUT 180
  SOURCES tests/test_kontobefehle_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(accounts_befehle_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(accounts_befehle_e2e_tests px_databases px_bankdir)
