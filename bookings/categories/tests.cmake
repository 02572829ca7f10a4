# The category dialogs and the tree file.
find_package(Qt6 REQUIRED COMPONENTS Test)
px_add_test(bookings_categories_dialog_tests GUI
  SOURCES categories/tests/test_kat_neu.cpp categories/tests/test_kategorienauswahl.cpp categories/tests/test_baumdatei.cpp
          categories/tests/test_baumdetails.cpp
  LIBS px_bookings px_testdb Qt6::Test)
target_compile_definitions(bookings_categories_dialog_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
