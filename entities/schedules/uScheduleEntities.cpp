/*
 * Supplies the creator with which the global Termine object is built for a given database.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"

namespace px::entities {

void RegisterScheduleEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Termine, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOTermine>(db); });
}

} // namespace px::entities
