/*
 * Registers the factory through which a TDzoBuchung is created for a given database.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"

namespace px::entities {

void RegisterBookingEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Buchung, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBuchung>(db); });
}

} // namespace px::entities
