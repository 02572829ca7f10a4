# Planned bookings: the pairing of planned with real bookings and the assignment assistant.
list(APPEND BOOKINGS_SOURCES planned/uKursivAbgleich.cpp planned/uKursivListen.cpp planned/frmAssistentKursiveBuchungen.cpp)
file(GLOB PX_PLANNED_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_PLANNED_HILFE})
