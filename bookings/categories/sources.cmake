# Category picker, new category, category trees and the categories pages.
find_package(Qt6 REQUIRED COMPONENTS Charts PrintSupport)
# The category dialogs: new category, picker, trees dialog and tree file.
list(APPEND BOOKINGS_SOURCES
  categories/uKategorieBaum.cpp categories/frmKat_Neu.cpp categories/frmKategorienauswahl.cpp
  categories/frmBaumDetails.cpp)
# The tree file on its own, without widgets: the sample database's generator loads trees with it.
add_library(px_baumdatei STATIC categories/uBaumDatei.cpp)
px_public_headers(px_baumdatei)
target_link_libraries(px_baumdatei PUBLIC px_entities px_data px_platform)
list(APPEND BOOKINGS_LIBS px_baumdatei)
# The categories page, the category details page and the cash-flow view.
list(APPEND BOOKINGS_SOURCES
  categories/uKategorienLogik.cpp categories/uKategorieSummen.cpp
  categories/frmKategorien.cpp categories/frmKategorieDetail.cpp)
list(APPEND BOOKINGS_LIBS Qt6::Charts Qt6::PrintSupport)
file(GLOB PX_KATEGORIE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_KATEGORIE_HILFE})
