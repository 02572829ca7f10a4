find_package(Qt6 REQUIRED COMPONENTS Charts)
list(APPEND SHELL_SOURCES start/StartBlocks.cpp start/StartBlockWidgets.cpp start/frmSteuerVorschau.cpp)
list(APPEND SHELL_LIBS Qt6::Charts)
