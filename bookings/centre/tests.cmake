find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the booking centre, one block per part.

# The list's columns and cell texts, the balances, the free-text search.
px_add_test(bookings_centre_logik_tests
  SOURCES centre/tests/test_buchungsliste_logik.cpp centre/tests/test_buchungssuche.cpp
  LIBS px_bookings px_testdb)
px_add_benchmark(bookings_bench_buchungssuche
  SOURCES centre/bench/bench_buchungssuche.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
