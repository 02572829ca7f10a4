find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(controls_autocomplete_tests GUI AUTOMOC
  SOURCES autocomplete/tests/test_autocomplete.cpp
  LIBS px_controls px_testsupport Qt6::Test)
