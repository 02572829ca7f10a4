# The reminder dialog and the forecast properties of a schedule.
list(APPEND PLANNING_SOURCES dialogs/frmTerminEingabe.cpp dialogs/frmLiquiditaetEdit.cpp)
file(GLOB PX_PLANNING_DIALOG_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../data/hilfe/hilfe_Form*.htm)
px_install_data(${PX_PLANNING_DIALOG_HILFE})
