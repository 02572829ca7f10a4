px_add_test(entities_securities_tests
  SOURCES securities/tests/test_wertpapiere.cpp securities/tests/test_depotorder.cpp
  LIBS px_entities px_testsupport)
