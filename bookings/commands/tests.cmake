find_package(Qt6 REQUIRED COMPONENTS Test)
# The command table and its enabling, and the bulk changes on the shared test database.
px_add_test(bookings_commands_tests GUI
  SOURCES commands/tests/test_befehle.cpp commands/tests/test_massen.cpp commands/tests/test_splitten.cpp commands/tests/test_druck.cpp
  LIBS px_bookings px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_commands_e2e_tests GUI TIMEOUT 180
  SOURCES commands/tests/test_befehle_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
px_add_locale_runs(bookings_commands_e2e_tests FILTER "BefehleE2E.*")
target_compile_definitions(bookings_commands_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_commands_e2e_tests px_databases)
# Categorising and deleting 5,000 selected bookings beside the raw SQLCipher floor.
px_add_benchmark(bookings_bench_massen
  SOURCES commands/bench/bench_massen.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
