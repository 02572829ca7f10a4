find_package(Qt6 REQUIRED COMPONENTS Test)
# The logic of master data, portfolio routines and orders on the shared test database.
px_add_test(securities_tests GUI
  SOURCES tests/test_wertpapierstamm.cpp tests/test_portfolio.cpp tests/test_neueorder.cpp tests/test_dialoge.cpp tests/test_vermoegen.cpp tests/test_kurspflege.cpp tests/test_kursseiten.cpp tests/test_realgewinn.cpp tests/test_orderhist.cpp tests/test_objekte.cpp tests/test_objektseiten.cpp tests/test_importboerse.cpp
  LIBS px_securities px_testdb Qt6::Test)
# The wealth overview on 250,000 quotes beside the raw SQLCipher floor.
px_add_benchmark(securities_bench_vermoegen
  SOURCES bench/bench_vermoegen.cpp
  LIBS px_securities px_testsupport ${PX_SQLCIPHER_LIB})
# End to end on the sample database through the program's own wiring.
px_add_test(securities_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_securities_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(securities_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(securities_e2e_tests px_databases px_bankdir)
# The quote clean-up over 250,000 quotes beside the raw DELETE of the same rows.
px_add_benchmark(securities_bench_kursbereinigung
  SOURCES bench/bench_kursbereinigung.cpp
  LIBS px_securities px_testsupport ${PX_SQLCIPHER_LIB})
