find_package(Qt6 REQUIRED COMPONENTS Test)
# The run of due schedules on the shared test database with a fixed clock.
px_add_test(planning_faellig_tests GUI
  SOURCES engine/tests/test_faelligetermine.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The loan step with plan payments of the test's own.
px_add_test(planning_kredit_tests GUI
  SOURCES engine/tests/test_kreditbuchungen.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The run over 2,000 schedules beside the raw inserts of its rows.
px_add_benchmark(planning_bench_faellig
  SOURCES engine/bench/bench_faellig.cpp
  LIBS px_planning px_testsupport)
