px_add_test(entities_documents_tests
  SOURCES documents/tests/test_dokumente.cpp documents/tests/test_dokumentordner.cpp
  LIBS px_entities px_testsupport)
