find_package(Qt6 REQUIRED COMPONENTS DBus)

px_add_test(shell_automation_tests
  SOURCES automation/tests/test_auftrag.cpp
  LIBS px_shell px_testsupport Qt6::DBus)
