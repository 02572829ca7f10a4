list(APPEND ENTITIES_SOURCES
  financing/uKreditKonten.cpp)
