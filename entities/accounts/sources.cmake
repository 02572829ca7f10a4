list(APPEND ENTITIES_SOURCES
  accounts/uDzoKontoIntern.cpp
  accounts/uDzoKontoInternAktion.cpp
  accounts/uAccountEntities.cpp)
