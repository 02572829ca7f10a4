list(APPEND SHELL_SOURCES fields/uKategorieFelder.cpp)
