px_add_test(entities_online_tests
  SOURCES online/tests/test_ausgangskorb.cpp online/tests/test_eingangskorb.cpp online/tests/test_online_misc.cpp
  LIBS px_entities px_testsupport)
px_add_benchmark(entities_bench_inbox
  SOURCES bench/bench_inbox.cpp
  LIBS px_entities px_testsupport ${PX_SQLCIPHER_LIB})
