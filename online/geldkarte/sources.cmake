list(APPEND ONLINE_SOURCES geldkarte/uGeldkarte.cpp)
