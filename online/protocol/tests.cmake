# The online protocol page on the shared test database.
px_add_test(online_protokoll_tests GUI
  SOURCES protocol/tests/test_onlineprotokoll.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
target_compile_definitions(online_protokoll_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
