px_add_test(data_upgrade_cipher_tests
  SOURCES tests/test_cipher.cpp
  LIBS px_data px_testsupport)

px_add_test(data_upgrade_dbstatus_tests
  SOURCES tests/test_dbstatus.cpp
  LIBS px_data px_testsupport zip)

px_add_test(data_upgrade_migration_tests
  SOURCES tests/test_migration.cpp
  LIBS px_data px_testsupport)

px_add_test(data_upgrade_templaterows_tests
  SOURCES tests/test_templaterows.cpp
  LIBS px_data px_testsupport)
