# The online centre: menu rules without widgets; commands and the page on the shared test database;
# end to end on the sample database through the program's own wiring.
px_add_test(payments_outbox_menue_tests
  SOURCES outbox/tests/test_ausgangskorbmenue.cpp
  LIBS px_payments)
px_add_test(payments_outbox_tests GUI
  SOURCES outbox/tests/test_ausgangskorb.cpp
  LIBS px_payments px_testdb px_testsupport Qt6::Test)
target_compile_definitions(payments_outbox_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
px_add_benchmark(payments_bench_ausgangskorb SOURCES outbox/bench/bench_ausgangskorb.cpp LIBS px_payments px_testsupport)
px_add_test(payments_outbox_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES outbox/tests/test_ausgangskorb_e2e.cpp
  LIBS px_app px_simbank px_testsupport Qt6::Test)
target_compile_definitions(payments_outbox_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(payments_outbox_e2e_tests px_databases px_bankdir)
