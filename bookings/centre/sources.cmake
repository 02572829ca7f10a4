# The booking centre: the page and its list grid, balances, the docked details form, the split
# assistant and the booking info frame. One line per part so parallel work does not collide.
# The page, its grid widget and the host interface.
list(APPEND BOOKINGS_SOURCES centre/uBuchungscenterWirt.cpp centre/frmBuchungsCenter.cpp centre/uBuchungslisteGrid.cpp centre/uBuchungscenterLogik.cpp)
# The bookings a search found, kept for the refreshes after a change in the result.
list(APPEND BOOKINGS_SOURCES centre/uBuchungslisteErgebnis.cpp)
# The list's statements: its fields, order, the end it is read from and a booking's row.
list(APPEND BOOKINGS_SOURCES centre/uBuchungslisteAbfrage.cpp)
# The list's columns and cell texts, and the balances.
list(APPEND BOOKINGS_SOURCES centre/uBuchungslisteSpalten.cpp centre/uBuchungscenterSalden.cpp)
# The booking details form and its saving.
list(APPEND BOOKINGS_SOURCES centre/frmBuchungsDetails.cpp centre/uBuchungsDetailsSpeichern.cpp)
# The split part list, the split assistant and the booking info frame.
list(APPEND BOOKINGS_SOURCES centre/uSplittTeile.cpp centre/frmSplittbuchungsassistent.cpp centre/frmFrameBuchungsInfos.cpp)
file(GLOB PX_CENTRE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_CENTRE_HILFE})
# The page's command handler, its context menu and work area, splitting, printing and export.
list(APPEND BOOKINGS_SOURCES centre/frmBuchungsCenterBefehle.cpp centre/frmBuchungsCenterDruck.cpp)
# The program's grid over an item model of the page (split grid, reconciliation tables).
list(APPEND BOOKINGS_SOURCES centre/uModellGrid.cpp)
