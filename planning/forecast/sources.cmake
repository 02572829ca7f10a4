# The balance forecast with its day-exact interest, its page and dialogs.
list(APPEND PLANNING_SOURCES forecast/uPrognose.cpp forecast/frmPrognoseDialoge.cpp forecast/frmPrognoseKontostand.cpp
  forecast/uForecastInstall.cpp)
file(GLOB PX_PLANNING_FORECAST_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_PLANNING_FORECAST_HILFE})
