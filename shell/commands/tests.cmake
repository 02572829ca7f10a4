px_add_test(shell_commands_tests GUI AUTOMOC
  SOURCES commands/tests/test_programmbefehle.cpp commands/tests/test_history.cpp
          commands/tests/test_arbeitsbereich.cpp commands/tests/test_optionen.cpp commands/tests/test_shellpages.cpp
          commands/tests/test_datenbankbefehle.cpp commands/tests/test_hilfe.cpp
  LIBS px_shell px_testsupport Qt6::Test)
