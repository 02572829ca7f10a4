list(APPEND ONLINE_SOURCES answers/uAntwortHandler.cpp)
