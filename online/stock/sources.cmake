list(APPEND ONLINE_SOURCES stock/uBestandImport.cpp)
