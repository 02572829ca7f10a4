find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_tips_tests GUI AUTOMOC
  SOURCES tips/tests/test_startuptips.cpp
  LIBS px_shell px_testsupport Qt6::Test)
