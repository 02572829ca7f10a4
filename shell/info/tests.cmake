find_package(Qt6 REQUIRED COMPONENTS Network)
px_add_test(shell_info_tests
  SOURCES info/tests/test_infocheck.cpp
  LIBS px_shell px_testsupport Qt6::Network)
