find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_global_tests GUI AUTOMOC
  SOURCES global/tests/test_pxform.cpp global/tests/test_routines.cpp global/tests/test_hinweis.cpp global/tests/test_dateioeffnen.cpp global/tests/test_dockedpage.cpp
  LIBS px_shell px_testsupport Qt6::Test)
