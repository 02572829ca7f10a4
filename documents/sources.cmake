# The document list with its filter and what it does to the store.
list(APPEND DOCUMENTS_SOURCES store/uDokumentFilter.cpp store/uDokumentListe.cpp store/FrameDokumentTabelle.cpp)
