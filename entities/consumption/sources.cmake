list(APPEND ENTITIES_SOURCES
  consumption/uDzoVDAuto.cpp
  consumption/uDzoVdSwh.cpp
  consumption/uConsumptionEntities.cpp)
