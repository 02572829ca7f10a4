# The rules engine and the matcher on the shared test database.
px_add_test(bookings_rules_engine_tests
  SOURCES rules/tests/test_objregeln.cpp rules/tests/test_objabgleich.cpp
  LIBS px_bookings px_testdb)
px_add_benchmark(bookings_bench_regeln
  SOURCES rules/bench/bench_regeln.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
