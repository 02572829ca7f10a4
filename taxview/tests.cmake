# Tests of the tax preview core, one block per part.

# Helpers, record, log, items, allowances and the calculation run.
# A recording stand-in for the income-tax library, loaded by file name like the real one.
add_library(taxcalc_fake SHARED tests/fake/FakeTaxcalc.cpp)
target_include_directories(taxcalc_fake PRIVATE $<TARGET_PROPERTY:px_taxcalc,INTERFACE_INCLUDE_DIRECTORIES>)
set_target_properties(taxcalc_fake PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  EXCLUDE_FROM_ALL ON)
# Counts instances in a process of its own, for the test of two processes at once.
add_executable(taxview_count_helper tests/count_helper.cpp)
target_link_libraries(taxview_count_helper PRIVATE taxview)
px_add_test(taxview_core_tests
  SOURCES tests/test_helpers.cpp tests/test_log.cpp tests/test_items.cpp tests/test_allowances.cpp
  LIBS taxview px_testsupport)
target_compile_definitions(taxview_core_tests PRIVATE PX_COUNT_HELPER="$<TARGET_FILE:taxview_count_helper>")
add_dependencies(taxview_core_tests taxview_count_helper)
px_add_test(taxview_calc_tests
  SOURCES tests/test_steuerfall.cpp tests/test_berechnung.cpp tests/test_haushalte.cpp
  LIBS taxview px_testsupport)
target_include_directories(taxview_calc_tests PRIVATE $<TARGET_PROPERTY:px_taxcalc,INTERFACE_INCLUDE_DIRECTORIES>
)
target_compile_definitions(taxview_calc_tests PRIVATE
  PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>" PX_TAXCALC_FAKE="$<TARGET_FILE:taxcalc_fake>"
  PX_TAXVIEW_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
  PX_SAMPLE_DB="${PX_DATA_OUT}/beispieldatenbank/demoPx2006.pxd")
add_dependencies(taxview_calc_tests taxcalc taxcalc_fake px_databases)
# A calculation run over many items, beside the same run done plainly.
px_add_benchmark(taxview_bench_berechnung
  SOURCES bench/bench_berechnung.cpp
  LIBS taxview Qt6::Core)
if(TARGET taxview_bench_berechnung)
  target_compile_definitions(taxview_bench_berechnung PRIVATE PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>")
  target_include_directories(taxview_bench_berechnung PRIVATE $<TARGET_PROPERTY:px_taxcalc,INTERFACE_INCLUDE_DIRECTORIES>)
  add_dependencies(taxview_bench_berechnung taxcalc)
endif()
# Database access, the tax case table, tax-relevant bookings, tax data files and their encryption.
px_add_test(taxview_storage_tests
  SOURCES tests/test_cryptutils.cpp tests/test_steuerdb.cpp tests/test_steuerxml.cpp
  LIBS taxview px_testdb px_testsupport)
target_compile_definitions(taxview_storage_tests PRIVATE PX_SAMPLE_DB="${PX_DATA_OUT}/beispieldatenbank/demoPx2006.pxd"
  PX_TAXVIEW_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
add_dependencies(taxview_storage_tests px_databases)
# Loading and saving a year and the items file, beside the raw SQLCipher floor.
px_add_benchmark(taxview_bench_steuerdaten
  SOURCES bench/bench_steuerdaten.cpp
  LIBS taxview px_testsupport cryptopp)
