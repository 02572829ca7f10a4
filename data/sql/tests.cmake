px_add_test(data_sql_tests
  SOURCES
    sql/tests/test_sqlbase.cpp
    sql/tests/test_transaction.cpp
    sql/tests/test_tabledataset.cpp
  LIBS px_data)

px_add_test(data_firebird_tests
  SOURCES sql/tests/test_firebird.cpp
  LIBS px_data)

px_add_test(data_ibdirekt_tests
  SOURCES sql/tests/test_ibdirekt.cpp
  LIBS px_data)

px_add_benchmark(data_bench_sql
  SOURCES sql/bench/bench_sql.cpp
  LIBS px_data ${PX_SQLCIPHER_LIB})
