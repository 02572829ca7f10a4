# The booking rules engine and the reconciliation matcher (widget-free).
list(APPEND BOOKINGS_SOURCES rules/uObjRegeln.cpp rules/uObjAbgleich.cpp)
# The rule editor (state and window) and the rule list page.
list(APPEND BOOKINGS_SOURCES rules/uRegelEditor.cpp rules/frmRegelEingabe.cpp rules/frmRegeln.cpp)
file(GLOB PX_REGEL_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_REGEL_HILFE})
