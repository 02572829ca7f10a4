# The reminder dialog and the forecast properties of a schedule.
list(APPEND PLANNING_SOURCES dialogs/frmTerminEingabe.cpp dialogs/frmLiquiditaetEdit.cpp)
file(GLOB PX_PLANNING_DIALOG_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../data/hilfe/hilfe_Form*.htm)
px_install_data(${PX_PLANNING_DIALOG_HILFE})
# The regular-payments assistant on the wizard base with the payment lines of payments/, and its commands.
list(APPEND PLANNING_SOURCES dialogs/uZahlungsAssistent.cpp dialogs/frmZahlungsAssistent.cpp dialogs/uZahlungsAssistentInstall.cpp)
file(GLOB PX_PLANNING_ASSISTENT_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../data/hilfe/hilfe_dlg*.htm)
px_install_data(${PX_PLANNING_ASSISTENT_HILFE})
