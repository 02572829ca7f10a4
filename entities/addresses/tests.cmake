px_add_test(entities_addresses_tests
  SOURCES addresses/tests/test_adressen.cpp
  LIBS px_entities px_testsupport)
