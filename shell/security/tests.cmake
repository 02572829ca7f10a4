px_add_test(shell_security_tests GUI
  SOURCES security/tests/test_backup.cpp
  LIBS px_shell px_testsupport)
