find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the planning pages, one block per part.
# The calendar: its day cells without a database, its entries on the shared test database; the schedule grid.
px_add_test(planning_pages_tests GUI
  SOURCES pages/tests/test_kalendertag.cpp pages/tests/test_kalenderdaten.cpp pages/tests/test_frametermin.cpp pages/tests/test_zahlungenuebersicht.cpp pages/tests/test_terminverwaltung.cpp pages/tests/test_haushaltsplan.cpp
  LIBS px_planning px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(planning_pages_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES pages/tests/test_kalender_e2e.cpp pages/tests/test_terminverwaltung_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(planning_pages_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(planning_pages_e2e_tests px_databases px_bankdir)
# The calendar month on 100,000 bookings beside the raw SQLCipher floor.
px_add_benchmark(planning_bench_kalender
  SOURCES pages/bench/bench_kalender.cpp
  LIBS px_planning px_testsupport ${PX_SQLCIPHER_LIB})
