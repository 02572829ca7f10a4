list(APPEND ENTITIES_SOURCES
  securities/uDzoWertpapiere.cpp
  securities/uDzoKurse.cpp
  securities/uDzoDepotOrder.cpp
  securities/uDzoDepotBewertung.cpp
  securities/uDzoWpListen.cpp
  securities/uSecuritiesEntities.cpp)
