find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(controls_set_logic_tests
  SOURCES set/tests/test_html.cpp set/tests/test_editlogic.cpp
  LIBS px_controls)

px_add_test(controls_set_tests GUI AUTOMOC
  SOURCES set/tests/test_controlset.cpp set/tests/test_veltrumedit.cpp
  LIBS px_controls Qt6::Test)
