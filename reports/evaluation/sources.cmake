# The evaluations: the customising dialog.
list(APPEND REPORTS_SOURCES evaluation/uBerichtAnpassen.cpp evaluation/frmBerichtAnpassen.cpp)
# The result copy, record limit and category tree of an evaluation, and the models of its grids.
list(APPEND REPORTS_SOURCES evaluation/uAuswertungDaten.cpp evaluation/uAuswertungModelle.cpp evaluation/uAuswertungAbfragen.cpp)
# The chart's series, the selection bar's texts, the evaluation frame and window, and their install.
list(APPEND REPORTS_SOURCES evaluation/uAuswertungChart.cpp evaluation/uAuswahlLeiste.cpp evaluation/frmFrameAuswertung.cpp
  evaluation/frmAuswertung.cpp evaluation/uAuswertungDruck.cpp evaluation/uEvaluationInstall.cpp)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
list(APPEND REPORTS_LIBS px_bookings PkgConfig::XLSXWRITER)
file(GLOB PX_AUSWERTUNG_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_AUSWERTUNG_HILFE})
