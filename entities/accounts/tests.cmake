px_add_test(entities_accounts_tests
  SOURCES accounts/tests/test_kontointern.cpp
  LIBS px_entities px_testsupport)
px_add_test(entities_accountactions_tests
  SOURCES accounts/tests/test_kontoaktion.cpp
  LIBS px_entities px_testsupport)
