list(APPEND SHELL_SOURCES net/uInternet.cpp net/uMAPI.cpp)
find_package(Qt6 REQUIRED COMPONENTS Network)
list(APPEND SHELL_LIBS Qt6::Network)
