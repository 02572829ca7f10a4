list(APPEND ONLINE_SOURCES inbox/uEingangskorbVerarbeitung.cpp)
list(APPEND ONLINE_SOURCES inbox/uEingangskorbDienste.cpp)
