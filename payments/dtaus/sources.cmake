# DTAUS payment files: the writer and reader, the folder and export dialog, the accompanying note.
list(APPEND PAYMENTS_SOURCES dtaus/uDTAObject.cpp dtaus/frmDta.cpp)
file(GLOB PX_DTA_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_DTA_HILFE})
