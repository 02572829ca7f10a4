list(APPEND ENTITIES_SOURCES
  notices/uDzoNichtMehrZeigen.cpp
  notices/uDzoUserHistory.cpp
  notices/uDzoInfo.cpp
  notices/uNoticeEntities.cpp)
