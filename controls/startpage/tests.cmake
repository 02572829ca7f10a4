find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(controls_startpage_tests GUI AUTOMOC
  SOURCES startpage/tests/test_pxpanel.cpp
  LIBS px_controls Qt6::Test)
