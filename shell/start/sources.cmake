list(APPEND SHELL_SOURCES start/StartBlocks.cpp start/StartBlockWidgets.cpp start/frmSteuerVorschau.cpp)
