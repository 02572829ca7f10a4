# The run of due schedules with the loan instalment bookings.
list(APPEND PLANNING_SOURCES engine/uFaelligeTermine.cpp engine/uKreditBuchungen.cpp)
