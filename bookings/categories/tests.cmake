find_package(Qt6 REQUIRED COMPONENTS Test)
# The category dialogs and the tree file.
px_add_test(bookings_categories_dialog_tests GUI
  SOURCES categories/tests/test_kat_neu.cpp categories/tests/test_kategorienauswahl.cpp categories/tests/test_baumdatei.cpp
          categories/tests/test_baumdetails.cpp
  LIBS px_bookings px_testdb Qt6::Test)
target_compile_definitions(bookings_categories_dialog_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")

# The categories pages.
px_add_test(bookings_categories_tests GUI AUTOMOC
  SOURCES categories/tests/test_kategorien_logik.cpp categories/tests/test_kategorien_daten.cpp categories/tests/KategorienDatei.h
  LIBS px_bookings px_testsupport Qt6::Test)
px_add_benchmark(bookings_bench_kategoriesummen
  SOURCES categories/bench/bench_kategoriesummen.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_categories_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES categories/tests/test_kategorien_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_categories_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_categories_e2e_tests px_databases)
