list(APPEND ONLINE_SOURCES inbox/uEingangskorbVerarbeitung.cpp)
