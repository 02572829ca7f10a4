# The reconciliation page: received entries assigned to provisional bookings before they are booked.
list(APPEND BOOKINGS_SOURCES reconcile/uAbgleichLogik.cpp)
