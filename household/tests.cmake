find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the household extras, one block per part.
# The address book's deletions, merges and letterhead on the shared test database; the list page.
px_add_test(household_adressen_tests GUI
  SOURCES tests/test_adressen.cpp
  LIBS px_household px_testdb Qt6::Test)
px_add_locale_runs(household_adressen_tests FILTER "Adressbuch.ActivationTheListFilesAndTheLetterhead")
# The address details: the store request, the link fields, the page on the shared test database.
px_add_test(household_details_tests GUI
  SOURCES tests/test_details.cpp
  LIBS px_household px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(household_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_adressen_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(household_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(household_e2e_tests px_databases)
# The tax-preview information window: its pages, wheel and the category link.
px_add_test(household_steuerinfo_tests GUI
  SOURCES tests/test_steuerinfo.cpp
  LIBS px_household px_testsupport Qt6::Test)
# Speed of the address list beside the raw query.
px_add_benchmark(household_bench_adressen
  SOURCES bench/bench_adressen.cpp
  LIBS px_household px_testsupport)
# The salary calculator's request and answer, against the wage-tax library of 2005.
px_add_test(household_gehalt_tests
  SOURCES tests/test_gehalt.cpp
  LIBS px_household Qt6::Test)
add_dependencies(household_gehalt_tests steuer2005)
# The salary assistant on the shared test database.
px_add_test(household_gehaltsassistent_tests GUI
  SOURCES tests/test_gehaltsassistent.cpp
  LIBS px_household px_testdb Qt6::Test)
add_dependencies(household_gehaltsassistent_tests steuer2005)
# The salary assistant end to end on the sample database.
px_add_test(household_gehalt_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_gehalt_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(household_gehalt_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(household_gehalt_e2e_tests px_databases steuer2005)
# The pension calculator's stream records and the reader's refusals.
px_add_test(household_rentenstream_tests
  SOURCES tests/test_rentenstream.cpp
  LIBS px_household)
# The pension calculator binding on the stand-in.
px_add_test(household_avproxy_tests
  SOURCES tests/test_avproxy.cpp
  LIBS px_household)
add_dependencies(household_avproxy_tests AVProxy Korvani px_pension_data)
# The pension gap calculator, its wizard and the page's summary.
px_add_test(household_altersvorsorge_tests GUI
  SOURCES tests/test_altersvorsorge.cpp
  LIBS px_household px_testsupport Qt6::Test)
# Streaming pension records each way beside the raw memcpy of the same bytes.
px_add_benchmark(household_bench_rentenstream
  SOURCES bench/bench_rentenstream.cpp
  LIBS px_pension_streams px_testsupport)
# The pension planner's stored household data on the shared test database.
px_add_test(household_foerderstand_tests
  SOURCES tests/test_foerderstand.cpp
  LIBS px_household px_testdb)
# The tariff comparison's computation on the calculator stand-in.
px_add_test(household_tarifvergleich_tests
  SOURCES tests/test_tarifvergleich.cpp
  LIBS px_household)
add_dependencies(household_tarifvergleich_tests AVProxy Korvani px_pension_data)
# The tariff comparison over 200 tariffs beside the raw calculator calls.
px_add_benchmark(household_bench_tarifvergleich
  SOURCES bench/bench_tarifvergleich.cpp
  LIBS px_household px_testsupport)
add_dependencies(household_bench_tarifvergleich AVProxy Korvani px_pension_data)
# The subsidy assistant's child list on the calculator stand-in.
px_add_test(household_foerderassistent_tests GUI
  SOURCES tests/test_foerderassistent.cpp
  LIBS px_household Qt6::Test)
add_dependencies(household_foerderassistent_tests AVProxy Korvani px_pension_data)
# The page Förderrente on the calculator stand-in: persons, own contributions, saving phase, hints, print.
px_add_test(household_tarifseite_tests GUI AUTOMOC
  SOURCES tests/test_tarifseite.cpp
  LIBS px_household px_testsupport Qt6::Test)
add_dependencies(household_tarifseite_tests AVProxy Korvani px_pension_data px_glossar)
# Golden stream files of the pension records, written and read back byte for byte.
px_add_test(household_rentenstream_golden_tests
  SOURCES tests/test_rentenstream_golden.cpp
  LIBS px_household)
target_compile_definitions(household_rentenstream_golden_tests PRIVATE PX_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/golden")
