px_add_test(entities_templates_tests
  SOURCES templates/tests/test_vorlagen.cpp
  LIBS px_entities px_testsupport)
