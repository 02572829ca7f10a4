# The online centre: its menu rules and commands without widgets, the page, its print and the
# hand-over to collective orders and the DTA writer.
list(APPEND PAYMENTS_SOURCES outbox/uAusgangskorbMenue.cpp outbox/uAusgangskorbBefehle.cpp outbox/uAusgangskorbDruck.cpp
  outbox/uAusgangskorbSammler.cpp outbox/frmAusgangskorb.cpp)
file(GLOB PX_OUTBOX_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../data/hilfe/hilfe_Onlinecenter.htm)
px_install_data(${PX_OUTBOX_HILFE})
