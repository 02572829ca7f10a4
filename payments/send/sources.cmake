# The send run of the outbox, its preview and transaction protocol.
list(APPEND PAYMENTS_SOURCES send/uAusgangskorbSenden.cpp send/uSendeDienste.cpp send/uSendeVorschau.cpp send/uSendeVermerk.cpp send/frmAkSendPreView.cpp)
file(GLOB PX_SENDE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../data/hilfe/hilfe_FormAkSendPreView.htm)
px_install_data(${PX_SENDE_HILFE})
