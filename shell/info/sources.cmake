list(APPEND SHELL_SOURCES info/uInfoCheck.cpp info/frmInfoCentereinstellungen.cpp)
