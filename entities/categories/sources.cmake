list(APPEND ENTITIES_SOURCES
  categories/uCategoryEntities.cpp)
