px_add_test(entities_quickentry_tests
  SOURCES quickentry/tests/test_bse.cpp
  LIBS px_entities px_testsupport)
