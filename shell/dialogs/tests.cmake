find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_dialogs_tests GUI AUTOMOC
  SOURCES dialogs/tests/test_messagebox.cpp dialogs/tests/test_assistent.cpp dialogs/tests/test_smalldialogs.cpp
  LIBS px_shell px_testsupport Qt6::Test)
