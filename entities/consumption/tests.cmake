px_add_test(entities_consumption_tests
  SOURCES consumption/tests/test_fahrzeuge.cpp consumption/tests/test_zaehler.cpp
  LIBS px_entities px_testsupport)
