# Category picker, new category, category trees and the categories pages.
find_package(Qt6 REQUIRED COMPONENTS Charts PrintSupport)
list(APPEND BOOKINGS_SOURCES
  categories/uKategorienLogik.cpp categories/uKategorieSummen.cpp categories/uKategorienDienste.cpp
  categories/frmKategorien.cpp categories/frmKategorieDetail.cpp)
list(APPEND BOOKINGS_LIBS Qt6::Charts Qt6::PrintSupport)
