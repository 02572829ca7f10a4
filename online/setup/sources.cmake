list(APPEND ONLINE_SOURCES setup/uOnlineKontenSetup.cpp)
