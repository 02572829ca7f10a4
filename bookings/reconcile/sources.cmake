# The reconciliation page: received entries assigned to provisional bookings before they are booked.
list(APPEND BOOKINGS_SOURCES reconcile/uAbgleichLogik.cpp reconcile/frmAbgleich.cpp)
file(GLOB PX_RECONCILE_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_RECONCILE_HILFE})
