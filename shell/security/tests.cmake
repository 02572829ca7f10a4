find_package(Qt6 REQUIRED COMPONENTS Test)
px_add_test(shell_security_tests GUI
  SOURCES security/tests/test_backup.cpp security/tests/test_dtpasswort.cpp security/tests/test_sicherheit.cpp security/tests/test_dateiwahl.cpp security/tests/test_dtadmin.cpp
  LIBS px_shell px_testsupport Qt6::Test)
target_compile_definitions(shell_security_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
