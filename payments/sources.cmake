# The bank search and account choosers, the EU transfer frame, the regular-payment lookup, the payment frame
# and the dialog that makes a booking a regular payment in it.
list(APPEND PAYMENTS_SOURCES frames/frmRegelmMarkieren.cpp choosers/frmBankAuswahl.cpp choosers/frmVielKontos.cpp frames/uEUUeberweisung.cpp frames/frmEUUeberweisung.cpp frames/uZweckZeilen.cpp frames/frmZahlung.cpp lookup/uLookupZahlungen.cpp lookup/frmLookupZahlungen.cpp)
# The order dialog, its filling, validation and saving.
list(APPEND PAYMENTS_SOURCES uAuftragModell.cpp uAuftragSpeichern.cpp frmNeuerAuftrag.cpp)
file(GLOB PX_AUFTRAG_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_FormNeuerAuftrag.htm)
px_install_data(${PX_AUFTRAG_HILFE})
