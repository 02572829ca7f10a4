list(APPEND ENTITIES_SOURCES
  accounts/uDzoKontoIntern.cpp
  accounts/uAccountEntities.cpp)
