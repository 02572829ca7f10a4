# The planning overview, the planning area's entry page.
list(APPEND PLANNING_SOURCES overview/frmPlanungUebersicht.cpp)
file(GLOB PX_PLANUNG_UEBERSICHT_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_PLANUNG_UEBERSICHT_HILFE})
