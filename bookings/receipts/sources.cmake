# Receipt entry, the correction and opening balance dialog, and a booking made a regular payment.
# The writers without widgets (what other programs' imports call too).
list(APPEND BOOKINGS_SOURCES receipts/uBelegBuchung.cpp receipts/uKorrekturbuchung.cpp receipts/uRegelmMarkieren.cpp)
# The dialogs and the main window's commands.
list(APPEND BOOKINGS_SOURCES receipts/frmNeuerBeleg.cpp receipts/frmKorrekturbuchung.cpp receipts/uReceiptsInstall.cpp)
file(GLOB PX_RECEIPTS_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_RECEIPTS_HILFE})
