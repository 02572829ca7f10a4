list(APPEND ENTITIES_SOURCES
  bookings/uDzoBuchung.cpp
  bookings/uDzoBuchungAktion.cpp
  bookings/uDzoBuchungAbfragen.cpp
  bookings/uDzoBuchungSplitt.cpp
  bookings/uDzoBuchungPflege.cpp
  bookings/uBookingEntities.cpp
  bookings/uStandVerschiebung.cpp
  bookings/uBuchungMonatSumme.cpp
  bookings/uBuchungSuche.cpp
  bookings/uEinnahmeAusgabe.cpp
  bookings/uUmbuchungAbgleich.cpp)
