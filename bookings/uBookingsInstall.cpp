#include "bookings/uBookingsInstall.h"

namespace px::bookings {

void InstallBookings()
{
}

} // namespace px::bookings
