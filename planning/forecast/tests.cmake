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
