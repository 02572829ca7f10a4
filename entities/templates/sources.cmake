list(APPEND ENTITIES_SOURCES
  templates/uDzoVorlagen.cpp
  templates/uDzoDruckvorlagen.cpp
  templates/uTemplateEntities.cpp)
