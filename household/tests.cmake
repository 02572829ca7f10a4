find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the household extras, one block per part.
# The address book's deletions, merges and letterhead on the shared test database; the list page.
px_add_test(household_adressen_tests GUI
  SOURCES tests/test_adressen.cpp
  LIBS px_household px_testdb Qt6::Test)
# The address details: the store request, the link fields, the page on the shared test database.
px_add_test(household_details_tests GUI
  SOURCES tests/test_details.cpp
  LIBS px_household px_testdb Qt6::Test)
# The tax-preview information window: its pages, wheel and the category link.
px_add_test(household_steuerinfo_tests GUI
  SOURCES tests/test_steuerinfo.cpp
  LIBS px_household px_testsupport Qt6::Test)
# Speed of the address list beside the raw query.
px_add_benchmark(household_bench_adressen
  SOURCES bench/bench_adressen.cpp
  LIBS px_household px_testsupport)
