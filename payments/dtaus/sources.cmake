# DTAUS payment files: the writer and reader, the folder and export dialog, the accompanying note.
list(APPEND PAYMENTS_SOURCES dtaus/uDTAObject.cpp dtaus/frmDta.cpp)
