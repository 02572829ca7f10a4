# DTAUS files: golden files written and read back byte for byte, refusals, the export into a folder.
px_add_test(payments_dtaus_tests
  SOURCES dtaus/tests/test_dtaus.cpp
  LIBS px_payments)
target_compile_definitions(payments_dtaus_tests PRIVATE PX_DTAUS_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/dtaus/tests/data")
px_add_benchmark(payments_bench_dtaus SOURCES dtaus/bench/bench_dtaus.cpp LIBS px_payments)
