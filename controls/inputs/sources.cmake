list(APPEND CONTROLS_SOURCES
  inputs/DateTyping.cpp inputs/FocusColors.cpp inputs/FltInput.cpp inputs/TxtInput.cpp inputs/NewDateTimePicker.cpp
  inputs/frmPopupDatePicker.cpp inputs/transbtn.cpp inputs/SplitterPX.cpp
  inputs/ColoredSizeGripSB.cpp inputs/GlobalPopupMenu.cpp)
