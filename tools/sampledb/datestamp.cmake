# Writes the sample database's day into OUT when it differs: DAY when given, else today, so without a
# fixed day the sample is made again on the first build of each day and its bookings reach the build date.
if(DAY)
  set(heute "${DAY}")
else()
  string(TIMESTAMP heute "%Y-%m-%d")
endif()
set(alt "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" alt)
endif()
if(NOT alt STREQUAL heute)
  file(WRITE "${OUT}" "${heute}")
endif()
