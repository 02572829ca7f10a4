# Writes today's date into OUT when it differs, so the sample database is made again on the first
# build of each day and its bookings always reach the build date.
string(TIMESTAMP heute "%Y-%m-%d")
set(alt "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" alt)
endif()
if(NOT alt STREQUAL heute)
  file(WRITE "${OUT}" "${heute}")
endif()
