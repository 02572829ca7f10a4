list(APPEND ENTITIES_SOURCES
  bookings/uDzoBuchung.cpp
  bookings/uDzoBuchungAktion.cpp
  bookings/uDzoBuchungAbfragen.cpp
  bookings/uBookingEntities.cpp)
