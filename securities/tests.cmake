find_package(Qt6 REQUIRED COMPONENTS Test)
# The logic of master data, portfolio routines and orders on the shared test database.
px_add_test(securities_tests GUI
  SOURCES tests/test_wertpapierstamm.cpp tests/test_portfolio.cpp tests/test_neueorder.cpp tests/test_dialoge.cpp tests/test_vermoegen.cpp
  LIBS px_securities px_testdb Qt6::Test)
# The wealth overview on 250,000 quotes beside the raw SQLCipher floor.
px_add_benchmark(securities_bench_vermoegen
  SOURCES bench/bench_vermoegen.cpp
  LIBS px_securities px_testsupport ${PX_SQLCIPHER_LIB})
