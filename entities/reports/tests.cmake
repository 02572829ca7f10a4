px_add_test(entities_reports_tests
  SOURCES reports/tests/test_berichte.cpp reports/tests/test_berichtfilter.cpp
  LIBS px_entities px_testsupport)
px_add_benchmark(entities_bench_berichte
  SOURCES bench/bench_berichte.cpp
  LIBS px_entities)
