find_package(Qt6 REQUIRED COMPONENTS Test)
# The budget calculation on the shared test database.
px_add_test(planning_budget_tests GUI
  SOURCES budget/tests/test_budgetberechnung.cpp budget/tests/test_budgetplanung.cpp budget/tests/test_einmalsparziele.cpp budget/tests/test_budgetdialoge.cpp budget/tests/test_budgetansicht.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The budget calculation over 100,000 bookings beside the raw grouped query.
px_add_benchmark(planning_bench_budget
  SOURCES budget/bench/bench_budget.cpp
  LIBS px_planning px_testsupport)
# End to end on the sample database through the program's own wiring.
px_add_test(planning_budget_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES budget/tests/test_budget_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(planning_budget_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(planning_budget_e2e_tests px_databases px_bankdir)
