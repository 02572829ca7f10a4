find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_fields_tests GUI AUTOMOC
  SOURCES fields/tests/test_kategoriefelder.cpp
  LIBS px_shell px_testsupport Qt6::Test)
