# The direct account jobs against the simulated bank on the shared test database.
px_add_test(online_admin_tests GUI
  SOURCES admin/tests/test_kontoadmin.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
target_compile_definitions(online_admin_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
