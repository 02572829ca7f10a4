# The booking test: the engine that pairs the bank's turnovers with the account's bookings.
list(APPEND BOOKINGS_SOURCES check/uObjBuchungstest.cpp check/frmBuchungTest.cpp)
file(GLOB PX_CHECK_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_CHECK_HILFE})
