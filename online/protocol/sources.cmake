list(APPEND ONLINE_SOURCES protocol/frmOnlineHistory.cpp)
