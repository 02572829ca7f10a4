px_add_test(data_xml_tests
  SOURCES xml/tests/test_xmldatensatz.cpp
  LIBS px_data px_testsupport)
