list(APPEND SHELL_SOURCES tips/uStartupTips.cpp tips/frmStartupTips.cpp)
px_install_data(tips/StartupTips.xml)
