# The send run of the outbox, its preview and transaction protocol.
list(APPEND PAYMENTS_SOURCES send/uAusgangskorbSenden.cpp send/uSendeDienste.cpp send/uSendeVorschau.cpp send/frmAkSendPreView.cpp)
