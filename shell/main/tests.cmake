find_package(Qt6 REQUIRED COMPONENTS Test Network)

px_add_test(shell_main_tests GUI AUTOMOC
  SOURCES main/tests/test_mainwindow.cpp main/tests/test_startup.cpp
  LIBS px_shell px_testsupport Qt6::Test Qt6::Network zip)
add_dependencies(shell_main_tests px_bankdir)
# Screen grabs for a look at the real thing.
target_compile_definitions(shell_main_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")

# Runs the real program: started offscreen, twice for the hand-over.
px_add_test(shell_program_tests
  SOURCES main/tests/test_program.cpp
  LIBS px_testdb Qt6::Core)
target_compile_definitions(shell_program_tests PRIVATE PX_PENNOX_BIN="$<TARGET_FILE:pennox>"
  PX_SAMPLE_DB="${PX_DATA_OUT}/beispieldatenbank/demoPx2006.pxd")
add_dependencies(shell_program_tests pennox px_databases)
