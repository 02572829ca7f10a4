px_add_test(online_inbox_tests GUI
  SOURCES inbox/tests/test_eingangskorb_verarbeitung.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(online_inbox_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES inbox/tests/test_abruf_e2e.cpp inbox/tests/test_abruf_doppelt_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(online_inbox_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(online_inbox_e2e_tests px_databases px_bankdir)
