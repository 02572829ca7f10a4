list(APPEND ENTITIES_SOURCES
  documents/uDzoDokumente.cpp
  documents/uDzoDokumentOrdner.cpp
  documents/uDzoDokumentZuordnung.cpp
  documents/uDzoKeywords.cpp
  documents/uDocumentEntities.cpp)
