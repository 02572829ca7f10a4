# Category picker, new category, category trees and the categories pages.
list(APPEND BOOKINGS_SOURCES)
# The category dialogs: new category, picker, trees dialog and tree file.
list(APPEND BOOKINGS_SOURCES
  categories/uKategorieBaum.cpp categories/frmKat_Neu.cpp categories/frmKategorienauswahl.cpp
  categories/uBaumDatei.cpp categories/frmBaumDetails.cpp)
file(GLOB PX_KATEGORIE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_KATEGORIE_HILFE})
