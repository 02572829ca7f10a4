px_add_test(data_database_tests
  SOURCES
    tests/test_basedzo.cpp
    tests/test_ondemand.cpp
    tests/test_dbupdate.cpp
    tests/test_opendb.cpp
    tests/test_startlog.cpp
  LIBS px_data px_testsupport ${PX_SQLCIPHER_LIB})

px_add_benchmark(data_bench_open
  SOURCES bench/bench_open.cpp
  LIBS px_data px_testsupport ${PX_SQLCIPHER_LIB})

px_add_benchmark(data_bench_ini
  SOURCES bench/bench_ini.cpp
  LIBS px_data)
