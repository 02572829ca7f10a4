px_add_test(shell_dbfile_tests GUI
  SOURCES dbfile/tests/test_dblogin.cpp dbfile/tests/test_dbarchiv.cpp dbfile/tests/test_kennwort.cpp
  LIBS px_shell px_testsupport)
