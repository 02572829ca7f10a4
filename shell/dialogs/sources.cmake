list(APPEND SHELL_SOURCES
  dialogs/uMessageBox.cpp dialogs/frmBasicFormWindow.cpp dialogs/frmAssistent.cpp
  dialogs/frmMPInfo.cpp dialogs/frmEingabeDialog.cpp dialogs/frmFortschrittsanzeige.cpp
  dialogs/frmHinweisTerminate.cpp dialogs/uDruckerWahl.cpp)
