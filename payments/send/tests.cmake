# The send run against the simulated bank on the shared test database.
px_add_test(payments_senden_tests GUI
  SOURCES send/tests/test_senden.cpp print/tests/PdfText.cpp
  LIBS px_payments px_online px_simbank px_testdb px_testsupport Qt6::Test)
# The send preview: golden text, RTF and PDF read back.
px_add_test(payments_sendevorschau_tests GUI
  SOURCES send/tests/test_vorschau.cpp
  LIBS px_payments px_testdb px_testsupport Qt6::Test)
target_compile_definitions(payments_sendevorschau_tests PRIVATE PX_SEND_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/send/tests/data"
  PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
px_add_benchmark(payments_bench_senden SOURCES send/bench/bench_senden.cpp LIBS px_payments px_online px_simbank px_testsupport)
# The send run end to end on the sample database.
px_add_test(payments_senden_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES send/tests/test_senden_e2e.cpp send/tests/test_gesendet_e2e.cpp
  LIBS px_app px_simbank px_testsupport Qt6::Test)
target_compile_definitions(payments_senden_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(payments_senden_e2e_tests px_databases px_bankdir)
# A send run killed at several moments and run again: every order reaches the bank once.
px_add_test(payments_sendeabbruch_tests GUI TIMEOUT 300
  SOURCES send/tests/test_sendeabbruch.cpp
  LIBS px_payments px_online px_simbank px_testsupport Qt6::Test)
