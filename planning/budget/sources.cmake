# The budget calculation and the budget planner's pages.
list(APPEND PLANNING_SOURCES budget/uBudgetAnsicht.cpp budget/frmBudgetGrafik.cpp)
list(APPEND PLANNING_SOURCES budget/uObjBerechnungBudget.cpp budget/uBudgetPlanung.cpp budget/uBudgetEinmalSparziele.cpp budget/frmPlanspielmodus.cpp budget/frmFrameKategorieBudget.cpp budget/frmBudgetDialoge.cpp)
file(GLOB PX_PLANNING_BUDGET_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_PLANNING_BUDGET_HILFE})
