px_add_test(entities_bookings_tests
  SOURCES bookings/tests/test_buchung.cpp bookings/tests/test_umbuchung.cpp bookings/tests/test_pflege.cpp
  LIBS px_entities px_testsupport)
px_add_benchmark(entities_bench_buchung
  SOURCES bookings/bench/bench_buchung.cpp
  LIBS px_entities px_testsupport ${PX_SQLCIPHER_LIB})
