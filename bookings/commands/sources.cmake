# The booking centre's commands: the command table and its enabling, the bulk changes of selected
# bookings, splitting from the centre, the receipt print and the exports.
list(APPEND BOOKINGS_SOURCES commands/uBuchungscenterBefehle.cpp commands/uBuchungenMassen.cpp commands/uBuchungSplitten.cpp commands/uBelegDruck.cpp)
