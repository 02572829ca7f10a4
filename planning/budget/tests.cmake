find_package(Qt6 REQUIRED COMPONENTS Test)
# The budget calculation on the shared test database.
px_add_test(planning_budget_tests GUI
  SOURCES budget/tests/test_budgetberechnung.cpp budget/tests/test_budgetplanung.cpp budget/tests/test_einmalsparziele.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The budget calculation over 100,000 bookings beside the raw grouped query.
px_add_benchmark(planning_bench_budget
  SOURCES budget/bench/bench_budget.cpp
  LIBS px_planning px_testsupport)
