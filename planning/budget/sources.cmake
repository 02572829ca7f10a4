# The budget calculation and the budget planner's pages.
list(APPEND PLANNING_SOURCES budget/uObjBerechnungBudget.cpp budget/uBudgetPlanung.cpp budget/uBudgetEinmalSparziele.cpp)
