list(APPEND ENTITIES_SOURCES
  household/uDzoGehaltsrechner.cpp
  household/uDzoFoerderrente.cpp
  household/uHouseholdEntities.cpp)
