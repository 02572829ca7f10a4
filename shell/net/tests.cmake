find_package(Qt6 REQUIRED COMPONENTS Network)

px_add_test(shell_net_tests
  SOURCES net/tests/test_net.cpp
  LIBS px_shell px_testsupport Qt6::Network)
