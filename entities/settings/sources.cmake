list(APPEND ENTITIES_SOURCES
  settings/uDzoUserDaten.cpp
  settings/uObjUser.cpp
  settings/uTresorSiegel.cpp
  settings/uSettingsEntities.cpp)
