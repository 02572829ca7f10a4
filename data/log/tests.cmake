px_add_test(data_log_tests
  SOURCES
    log/tests/test_debuglog.cpp
    log/tests/test_startlog.cpp
  LIBS px_data px_testsupport)
