# The balance forecast with its day-exact interest.
list(APPEND PLANNING_SOURCES forecast/uPrognose.cpp forecast/uForecastInstall.cpp)
