px_add_test(entities_settings_tests
  SOURCES settings/tests/test_usersettings.cpp
  LIBS px_entities px_testsupport)
