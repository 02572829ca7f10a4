list(APPEND ENTITIES_SOURCES
  rules/uDzoRegeln.cpp
  rules/uRuleEntities.cpp)
