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
# End to end on the sample database through the program's own wiring.
px_add_test(planning_kredit_e2e_tests GUI TIMEOUT 180
  SOURCES engine/tests/test_kredit_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
add_dependencies(planning_kredit_e2e_tests px_databases px_bankdir)
