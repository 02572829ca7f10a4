# The month and year closing: its figures and the frame that shows and exports them.
list(APPEND REPORTS_SOURCES closing/uAbschluss.cpp closing/frmFrameAbschluss.cpp)
