find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(shell_startpage_tests GUI AUTOMOC
  SOURCES startpage/tests/test_layout.cpp startpage/tests/test_startpage.cpp startpage/tests/test_startpage_sample.cpp
    startpage/tests/test_startseiten_messung.cpp startpage/bench/StartseitenMessung.cpp
  LIBS px_shell px_testsupport Qt6::Test ${PX_SQLCIPHER_LIB})
target_compile_definitions(shell_startpage_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
# The pages' benchmarks: the import-made household file and the main window opened on it.
add_library(px_bench_seiten STATIC startpage/bench/ImportDatei.cpp startpage/bench/Hauptfenster.cpp)
target_link_libraries(px_bench_seiten PUBLIC px_app px_exchange px_testsupport)
px_add_benchmark(shell_bench_startseite
  SOURCES startpage/bench/bench_startseite.cpp startpage/bench/StartseitenMessung.cpp
  LIBS px_bench_seiten ${PX_SQLCIPHER_LIB})
if(TARGET shell_bench_startseite)
  target_compile_definitions(shell_bench_startseite PRIVATE PX_PENNOX_BIN="$<TARGET_FILE:pennox>"
    PX_SAMPLE_DB="${PX_DATA_OUT}/beispieldatenbank/demoPx2006.pxd")
  add_dependencies(shell_bench_startseite pennox px_databases)
endif()
