# The send run against the simulated bank on the shared test database.
px_add_test(payments_senden_tests GUI
  SOURCES send/tests/test_senden.cpp
  LIBS px_payments px_online px_simbank px_testdb px_testsupport Qt6::Test)
# The send preview: golden text, RTF and PDF read back.
px_add_test(payments_sendevorschau_tests GUI
  SOURCES send/tests/test_vorschau.cpp
  LIBS px_payments px_testdb px_testsupport Qt6::Test)
target_compile_definitions(payments_sendevorschau_tests PRIVATE PX_SEND_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/send/tests/data"
  PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
px_add_benchmark(payments_bench_senden SOURCES send/bench/bench_senden.cpp LIBS px_payments px_online px_simbank px_testsupport)
