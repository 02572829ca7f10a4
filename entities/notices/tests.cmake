px_add_test(entities_notices_tests
  SOURCES notices/tests/test_notices.cpp
  LIBS px_entities px_testsupport)
