#pragma once
// What the booking pages give the program: their commands and page actions, and the shell service
// hooks they fill. Called once by the composition root.

namespace px::bookings {

void InstallBookings();

} // namespace px::bookings
