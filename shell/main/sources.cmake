list(APPEND SHELL_SOURCES
  main/frmMain.cpp main/uHauptmenue.cpp main/uMainCommands.cpp main/uProgStart.cpp main/uSingleInstance.cpp main/uColorChannel.cpp
  main/uPrintFormat.cpp main/frmTransparentHint.cpp)
list(APPEND SHELL_SOURCES main/uTabellenDruck.cpp)
find_package(Qt6 REQUIRED COMPONENTS Network)
list(APPEND SHELL_LIBS Qt6::Network zip)
