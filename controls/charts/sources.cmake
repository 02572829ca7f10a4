find_package(Qt6 REQUIRED COMPONENTS Charts)
list(APPEND CONTROLS_SOURCES charts/ChartZahlen.cpp)
list(APPEND CONTROLS_LIBS Qt6::Charts)
