px_add_test(data_dzo_tests
  SOURCES
    dzo/tests/test_keyvalue.cpp
    dzo/tests/test_props.cpp
    dzo/tests/test_basedzo.cpp
  LIBS px_data px_testsupport ${PX_SQLCIPHER_LIB})
