find_package(Qt6 REQUIRED COMPONENTS Test)
# The interest engine and the forecast on the shared test database with a fixed clock; the page and
# its dialogs.
px_add_test(planning_prognose_tests GUI
  SOURCES forecast/tests/test_prognose.cpp forecast/tests/test_prognoseseite.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The forecast of all accounts to 24 months and the start page's balance beside the raw reads.
px_add_benchmark(planning_bench_prognose
  SOURCES forecast/bench/bench_prognose.cpp
  LIBS px_planning px_testsupport)
# End to end on the sample database through the program's own wiring.
px_add_test(planning_forecast_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES forecast/tests/test_prognose_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(planning_forecast_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(planning_forecast_e2e_tests px_databases px_bankdir)
