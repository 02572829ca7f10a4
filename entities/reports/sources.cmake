list(APPEND ENTITIES_SOURCES
  reports/uDzoBerichte.cpp
  reports/uDzoBerichteFilter.cpp
  reports/uDzoBerichteQuery.cpp
  reports/uDzoBerichteReset.cpp
  reports/uReportEntities.cpp)
