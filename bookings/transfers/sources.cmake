# The counter-booking question asked when a transfer is deleted or turned back into a plain booking.
list(APPEND BOOKINGS_SOURCES transfers/frmGegenbuchungLoeschen.cpp)
