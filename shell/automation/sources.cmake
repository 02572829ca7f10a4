find_package(Qt6 REQUIRED COMPONENTS DBus)
list(APPEND SHELL_SOURCES automation/uAuftraege.cpp automation/uPX_Auftrag.cpp)
list(APPEND SHELL_LIBS Qt6::DBus)
