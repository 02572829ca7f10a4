# The period choice dialog of the tax evaluations.
list(APPEND PLANNING_SOURCES period/uAuswahlZeitraum.cpp period/frmAuswahlZeitraum.cpp)
file(GLOB PX_ZEITRAUM_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_ZEITRAUM_HILFE})
