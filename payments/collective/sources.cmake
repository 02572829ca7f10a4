# Collective orders of the outbox: the commands and the chooser dialog.
list(APPEND PAYMENTS_SOURCES collective/uSammler.cpp collective/frmSammlerWahl.cpp)
