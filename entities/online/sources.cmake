list(APPEND ENTITIES_SOURCES
  online/uDzoAusgangskorb.cpp
  online/uDzoEingangsKorb.cpp
  online/uDzoEingangskorbTemp.cpp
  online/uDzoOnlineHistory.cpp
  online/uDzoTextschluessel.cpp
  online/uOnlineEntities.cpp)
