find_package(Qt6 REQUIRED COMPONENTS Test)
# The rules engine and the matcher on the shared test database.
px_add_test(bookings_rules_engine_tests
  SOURCES rules/tests/test_objregeln.cpp rules/tests/test_objabgleich.cpp
  LIBS px_bookings px_testdb)
px_add_benchmark(bookings_bench_regeln
  SOURCES rules/bench/bench_regeln.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})
# The rule editor's state on the shared test database.
px_add_test(bookings_rules_editor_tests
  SOURCES rules/tests/test_regel_editor.cpp
  LIBS px_bookings px_testdb)
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_rules_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES rules/tests/test_regeln_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_rules_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_rules_e2e_tests px_databases)
# The rule list page docked as the page history does it, on the shared test database.
px_add_test(bookings_rules_page_tests GUI
  SOURCES rules/tests/test_regeln_seite.cpp
  LIBS px_bookings px_testdb Qt6::Test)
