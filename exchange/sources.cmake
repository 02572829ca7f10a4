# The captured table: column checkers, the table of cells read from HTML and CSV, edit commands and macros.
list(APPEND EXCHANGE_SOURCES tablecapture/uChecker.cpp tablecapture/uHTMLTable.cpp tablecapture/uTableCommands.cpp)
# One import run: a transaction, refusals collected, balances once at the end.
list(APPEND EXCHANGE_SOURCES common/uImportLauf.cpp)
# The CSV and web-copy import: checks and the booking step without widgets.
list(APPEND EXCHANGE_SOURCES csvimport/uCSVImport.cpp)
# Files imported before, by fingerprint per account.
list(APPEND EXCHANGE_SOURCES common/uDateiKennung.cpp)
# The QIF reader and import.
list(APPEND EXCHANGE_SOURCES qif/uImportWriteQIF.cpp)
# The QIF export.
list(APPEND EXCHANGE_SOURCES qif/uExportWriteQIF.cpp)
# The import assistant's page flow without widgets; the Sage KHK text export.
list(APPEND EXCHANGE_SOURCES assistant/uImportFluss.cpp export/uSageKHK.cpp)
# The table page: the grid's model and the frame with its context menu and macros.
list(APPEND EXCHANGE_SOURCES csvimport/uCaptureModel.cpp csvimport/frmFrameCSVImport.cpp)
# The import assistant and the date order question of the QIF import.
list(APPEND EXCHANGE_SOURCES assistant/frmImport2006.cpp)
# The export wizard.
list(APPEND EXCHANGE_SOURCES export/frmExport.cpp)
file(GLOB PX_EXCHANGE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_EXCHANGE_HILFE})
# The DTAUS file import: bookings and held-back outbox orders.
list(APPEND EXCHANGE_SOURCES dta/uDTAImport.cpp)
# The archive file: the block codec, the archive object with its section cursors, the record mappers.
list(APPEND EXCHANGE_SOURCES archive/uLZRW1KH.cpp archive/uObjMml.cpp archive/uDMmlZOBase.cpp)
# Booking archiving and the archive import.
list(APPEND EXCHANGE_SOURCES archive/uExportArchiv.cpp archive/uImportArchiv.cpp)
# MT940 statements and their mapping into the record of the ModernCash import.
list(APPEND EXCHANGE_SOURCES mt940/uMT940.cpp)
# The ModernCash data folder: statement files and the record files.
list(APPEND EXCHANGE_SOURCES moderncash/uOmikron.cpp)
# The ModernCash import: accounts, payees, statements and orders.
list(APPEND EXCHANGE_SOURCES moderncash/uImportModernCash.cpp)
# The ModernCash import's dialogs and the assistant's ModernCash page.
list(APPEND EXCHANGE_SOURCES moderncash/frmKontoZuBestand.cpp)
# The contacts exchange over vCard files: the correspondence of fields, the list and the import, the assistant's page.
list(APPEND EXCHANGE_SOURCES contacts/uOutlookimpexp.cpp contacts/uKontaktImport.cpp contacts/frmFrameImportOutlook.cpp contacts/uKontakteInstall.cpp)
# The handheld exchange: the device files, the review list and the booking of its transactions.
list(APPEND EXCHANGE_SOURCES mobile/uMobilSync.cpp mobile/frmMobilPruefliste.cpp mobile/uAuftragZurueckgestellt.cpp)
# The other home-banking program's data through its kit, and the assistant's page for it.
list(APPEND EXCHANGE_SOURCES banking4/uImportWriteMB4.cpp banking4/frmFrameImportMirondo.cpp)
