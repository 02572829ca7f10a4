# DTAUS files: golden files written and read back byte for byte, refusals, the export into a folder.
px_add_test(payments_dtaus_tests
  SOURCES dtaus/tests/test_dtaus.cpp
  LIBS px_payments)
target_compile_definitions(payments_dtaus_tests PRIVATE PX_DTAUS_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/dtaus/tests/data")
px_add_benchmark(payments_bench_dtaus SOURCES dtaus/bench/bench_dtaus.cpp LIBS px_payments)
# The export over bookings of the shared test database, the accompanying note read back from PDF.
px_add_test(payments_dtaexport_tests GUI
  SOURCES dtaus/tests/test_dtaexport.cpp print/tests/PdfText.cpp
  LIBS px_payments px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(payments_dta_e2e_tests GUI TIMEOUT 180
  SOURCES dtaus/tests/test_dta_e2e.cpp print/tests/PdfText.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(payments_dta_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(payments_dta_e2e_tests px_databases px_bankdir)
