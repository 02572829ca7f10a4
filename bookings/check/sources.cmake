# The booking test: the engine that pairs the bank's turnovers with the account's bookings.
list(APPEND BOOKINGS_SOURCES check/uObjBuchungstest.cpp)
