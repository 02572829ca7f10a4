# Collective orders of the outbox: the commands and the chooser dialog.
list(APPEND PAYMENTS_SOURCES collective/uSammler.cpp collective/frmSammlerWahl.cpp)
file(GLOB PX_SAMMLER_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_SAMMLER_HILFE})
