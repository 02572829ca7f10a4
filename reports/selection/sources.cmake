# The evaluation selection: the groups, ShowAuswertung, the selection and overview pages.
list(APPEND REPORTS_SOURCES selection/uAuswertungsAuswahl.cpp selection/frmAuswertungsauswahl.cpp)
file(GLOB PX_AUSWAHL_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_AUSWAHL_HILFE})
