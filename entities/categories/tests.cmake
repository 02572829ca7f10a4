px_add_test(entities_categories_tests
  SOURCES categories/tests/test_kategorie.cpp
  LIBS px_entities px_testsupport)
