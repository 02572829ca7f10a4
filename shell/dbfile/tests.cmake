px_add_test(shell_dbfile_tests GUI
  SOURCES dbfile/tests/test_dblogin.cpp dbfile/tests/test_dbarchiv.cpp dbfile/tests/test_kennwort.cpp
  LIBS px_shell px_testsupport Qt6::Test)
# The automatic backup copy on quitting beside a plain copy of the same file.
px_add_benchmark(shell_bench_sicherung
  SOURCES dbfile/bench/bench_sicherung.cpp
  LIBS px_shell px_testsupport)
