# The document list with its filter and what it does to the store.
list(APPEND DOCUMENTS_SOURCES store/uDokumentFilter.cpp store/uDokumentListe.cpp store/FrameDokumentTabelle.cpp)
# The folder tree, its name dialog and the folder changes without widgets.
list(APPEND DOCUMENTS_SOURCES folders/uOrdnerLogik.cpp folders/frmNeuerOrdner.cpp folders/FrameOrdner.cpp)
# Document types and search words: the values of a document, the type editor.
list(APPEND DOCUMENTS_SOURCES types/uKeywordDaten.cpp types/FrameKeyword.cpp)
# Document links: the link frame, its lookup, and linking existing documents.
list(APPEND DOCUMENTS_SOURCES links/uZuordnungDaten.cpp links/FrameDMSZuordnung.cpp)
# The document search: its statement without widgets and its dialog.
list(APPEND DOCUMENTS_SOURCES search/uDokumentSuche.cpp search/frmDokumentSuchen.cpp)
# The preview of a document's file.
list(APPEND DOCUMENTS_SOURCES preview/FrameVorschau.cpp)
# The document management page with its help.
list(APPEND DOCUMENTS_SOURCES frmDokumente.cpp)
file(GLOB PX_DOKUMENTE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_DOKUMENTE_HILFE})
# Document capture: saving without widgets and the wizard.
list(APPEND DOCUMENTS_SOURCES capture/uDokumentSpeichern.cpp capture/frmNeuesDokument.cpp)
# Vehicles and fuel receipts: the dialog's arithmetic and writes without widgets.
list(APPEND DOCUMENTS_SOURCES vehicles/uFahrzeugLogik.cpp vehicles/frmNeueVerbrauchsdaten.cpp vehicles/frmVerbrauchsdaten.cpp)
# Meter readings: checks and writes without widgets.
list(APPEND DOCUMENTS_SOURCES meters/uZaehlerLogik.cpp meters/frmNeueVbdSWH.cpp meters/frmVbdatenSWH.cpp)
# Consumption evaluations: the period and chart arithmetic without widgets; the grids and output links
# the vehicles and the meters pages share.
list(APPEND DOCUMENTS_SOURCES consumption/uVerbrauchAuswertung.cpp consumption/VerbrauchGrid.cpp consumption/VerbrauchsAusgabe.cpp consumption/frmVerbrauchsAuswertung.cpp)
# Quick-entry link: the transfer file's reader and writer without widgets.
list(APPEND DOCUMENTS_SOURCES quickentry/uTransferDatei.cpp quickentry/uSchnellerfassung.cpp quickentry/uUtilSchnellerfassung.cpp quickentry/frmSchnellerfassungAktivieren.cpp)
# The quick-entry take-over window and its row handling without widgets.
list(APPEND DOCUMENTS_SOURCES quickentry/uSchnellerfassungUebernahme.cpp quickentry/frmSchnellerfassung.cpp)
