list(APPEND ENTITIES_SOURCES
  categories/uDzoKategorie.cpp
  categories/uDzoKategorieBudget.cpp
  categories/uDzoBaum.cpp
  categories/uDzoBudget.cpp
  categories/uCategoryEntities.cpp)
