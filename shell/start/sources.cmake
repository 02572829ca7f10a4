list(APPEND SHELL_SOURCES start/StartBlocks.cpp)
