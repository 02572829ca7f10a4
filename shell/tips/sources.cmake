list(APPEND SHELL_SOURCES tips/uStartupTips.cpp tips/frmStartupTips.cpp)
