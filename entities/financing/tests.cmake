px_add_test(entities_financing_tests
  SOURCES financing/tests/test_kreditkonten.cpp
  LIBS px_entities px_testsupport)
