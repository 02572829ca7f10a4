px_add_test(data_jet_tests
  SOURCES
    jet/tests/test_jet.cpp
    jet/tests/test_jet_like.cpp
    jet/tests/test_cipherkey.cpp
    jet/tests/test_statement_cache.cpp
  LIBS px_data)
