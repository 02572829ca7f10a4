# Registering accounts with the component: answers per account from a fake upload, the whole road
# through the banking driver to the simulated bank on the shared test database.
px_add_test(online_setup_tests GUI
  SOURCES setup/tests/test_kontensetup.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
