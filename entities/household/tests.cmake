px_add_test(entities_household_tests
  SOURCES household/tests/test_household.cpp
  LIBS px_entities px_testsupport)
