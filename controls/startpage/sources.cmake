list(APPEND CONTROLS_SOURCES startpage/uTPXPanel.cpp)
