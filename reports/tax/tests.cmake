# The tax pages: golden figures of a fixture year, the day bounds and exclusions on the shared test
# database, the pages, and the printed forms read back with pdftotext.
px_add_test(reports_tax_tests GUI
  SOURCES tax/tests/test_steuer.cpp
  LIBS px_reports px_testdb Qt6::Test)
target_compile_definitions(reports_tax_tests PRIVATE PX_TAX_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data")
# The special views, the closing and the tax pages over 100,000 bookings beside the raw sums.
px_add_benchmark(reports_bench_steuer
  SOURCES tax/bench/bench_steuer.cpp
  LIBS px_reports)
