#include "bookings/centre/uBuchungscenterWirt.h"

namespace px::bookings {

namespace {
IBuchungscenterWirt* g_wirt = nullptr;
}

IBuchungscenterWirt* BuchungscenterWirt() { return g_wirt; }
void SetBuchungscenterWirt(IBuchungscenterWirt* wirt) { g_wirt = wirt; }

} // namespace px::bookings
