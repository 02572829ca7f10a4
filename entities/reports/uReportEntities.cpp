/*
 * Registers how the global Berichte object is created: as a TDzoBerichte on the given database.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"

namespace px::entities {

void RegisterReportEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Berichte, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBerichte>(db); });
}

} // namespace px::entities
