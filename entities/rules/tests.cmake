px_add_test(entities_rules_tests
  SOURCES rules/tests/test_regeln.cpp
  LIBS px_entities px_testsupport)
