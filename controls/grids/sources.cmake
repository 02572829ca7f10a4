find_package(Qt6 REQUIRED COMPONENTS Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
list(APPEND CONTROLS_SOURCES
  grids/OutlookLayout.cpp
  grids/OutlGrid.cpp
  grids/Outldbgr.cpp
  grids/frmFelderAuswahl.cpp
  grids/GridLayouts.cpp
  grids/GridAuswahl.cpp
  grids/GridSortMemory.cpp
  grids/GridStyle.cpp)
list(APPEND CONTROLS_LIBS PkgConfig::XLSXWRITER px_entities)
