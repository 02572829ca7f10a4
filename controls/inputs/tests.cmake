find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(controls_inputs_logic_tests
  SOURCES inputs/tests/test_inputlogic.cpp
  LIBS px_controls)

px_add_test(controls_inputs_tests GUI AUTOMOC
  SOURCES inputs/tests/test_fltinput.cpp inputs/tests/test_txtinput.cpp inputs/tests/test_datepicker.cpp
          inputs/tests/test_transbtn.cpp inputs/tests/test_frame.cpp
  LIBS px_controls Qt6::Test)
