list(APPEND ENTITIES_SOURCES
  addresses/uDzoAdressen.cpp
  addresses/uDzoOnlineNamen.cpp
  addresses/uAddressEntities.cpp)
