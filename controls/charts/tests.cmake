find_package(Qt6 REQUIRED COMPONENTS Test)

px_add_test(controls_charts_tests GUI
  SOURCES charts/tests/test_chartzahlen.cpp
  LIBS px_controls Qt6::Charts)
