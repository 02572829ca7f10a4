# The asset overview, the payment lists and the two-period comparison (the frame's special views).
list(APPEND REPORTS_SOURCES overview/uVermoegen.cpp overview/uVergleich.cpp overview/frmSonderansicht.cpp)
