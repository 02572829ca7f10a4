find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_startpage_tests GUI AUTOMOC
  SOURCES startpage/tests/test_layout.cpp startpage/tests/test_startpage.cpp startpage/tests/test_startpage_sample.cpp
    startpage/tests/test_startseiten_messung.cpp startpage/bench/StartseitenMessung.cpp
  LIBS px_shell px_testsupport Qt6::Test ${PX_SQLCIPHER_LIB})
target_compile_definitions(shell_startpage_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
px_add_benchmark(shell_bench_startseite
  SOURCES startpage/bench/bench_startseite.cpp startpage/bench/StartseitenMessung.cpp startpage/bench/ImportDatei.cpp
  LIBS px_app px_exchange px_testsupport ${PX_SQLCIPHER_LIB})
