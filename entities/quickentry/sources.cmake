list(APPEND ENTITIES_SOURCES
  quickentry/uDzoBSE.cpp
  quickentry/uQuickEntryEntities.cpp)
