find_package(Qt6 REQUIRED COMPONENTS Test)
# The booking test engine on the shared test database, the fetch through a fake of the send hooks.
px_add_test(bookings_check_tests
  SOURCES check/tests/test_buchungstest.cpp
  LIBS px_bookings px_testdb)
# The pairing of 5,000 and 10,000 turnovers beside the raw read of the same rows.
px_add_benchmark(bookings_bench_buchungstest
  SOURCES check/bench/bench_buchungstest.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
# The wizard and its day panels.
px_add_test(bookings_check_wizard_tests GUI
  SOURCES check/tests/test_buchungstest_assistent.cpp
  LIBS px_bookings px_testdb Qt6::Test)
target_compile_definitions(bookings_check_wizard_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
