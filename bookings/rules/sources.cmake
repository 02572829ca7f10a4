# The booking rules engine and the reconciliation matcher (widget-free).
list(APPEND BOOKINGS_SOURCES rules/uObjRegeln.cpp rules/uObjAbgleich.cpp)
