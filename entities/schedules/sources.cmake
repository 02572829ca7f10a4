list(APPEND ENTITIES_SOURCES
  schedules/uDzoTermine.cpp
  schedules/uScheduleEntities.cpp)
