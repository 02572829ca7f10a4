list(APPEND SHELL_SOURCES info/uInfoCheck.cpp)
