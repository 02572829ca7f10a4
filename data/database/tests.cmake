px_add_test(data_database_tests
  SOURCES
    database/tests/test_ondemand.cpp
    database/tests/test_dbupdate.cpp
    database/tests/test_opendb.cpp
  LIBS px_data px_testsupport ${PX_SQLCIPHER_LIB})

px_add_test(data_upgrade_dbstatus_tests
  SOURCES database/tests/test_dbstatus.cpp
  LIBS px_data px_testsupport zip)

px_add_test(data_upgrade_migration_tests
  SOURCES database/tests/test_migration.cpp
  LIBS px_data px_testsupport)

px_add_test(data_upgrade_templaterows_tests
  SOURCES database/tests/test_templaterows.cpp
  LIBS px_data px_testsupport)

px_add_benchmark(data_bench_open
  SOURCES database/bench/bench_open.cpp
  LIBS px_data px_testsupport ${PX_SQLCIPHER_LIB})

px_add_benchmark(data_bench_ini
  SOURCES database/bench/bench_ini.cpp
  LIBS px_data)
