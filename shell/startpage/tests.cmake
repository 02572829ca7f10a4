find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_startpage_tests GUI AUTOMOC
  SOURCES startpage/tests/test_layout.cpp startpage/tests/test_startpage.cpp startpage/tests/test_startpage_sample.cpp
  LIBS px_shell px_testsupport Qt6::Test)
target_compile_definitions(shell_startpage_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
