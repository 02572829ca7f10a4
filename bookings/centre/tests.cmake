find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the booking centre, one block per part.

# The page, its list grid and the wiring (hA).
px_add_test(bookings_centre_page_tests GUI AUTOMOC
  SOURCES centre/tests/test_buchungscenter.cpp
  LIBS px_bookings px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_centre_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES centre/tests/test_buchungscenter_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_centre_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_centre_e2e_tests px_databases)
# The page on a large account beside the raw read of its first screen.
px_add_benchmark(bookings_bench_buchungscenter
  SOURCES centre/bench/bench_buchungscenter.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
