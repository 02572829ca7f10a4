find_package(Qt6 REQUIRED COMPONENTS Charts)
list(APPEND SHELL_SOURCES start/StartBlocks.cpp start/StartBlockWidgets.cpp)
list(APPEND SHELL_LIBS Qt6::Charts)
