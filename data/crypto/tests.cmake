px_add_test(data_upgrade_cipher_tests
  SOURCES crypto/tests/test_cipher.cpp
  LIBS px_data px_testsupport)
