/*
 * Registers the factory that builds the global TDzoUserDaten object for a given database.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uDzoUserDaten.h"

namespace px::entities {

void RegisterSettingsEntities()
{
    SetGlobalDzoFactory(GlobalDzo::UserDaten, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoUserDaten>(db); });
}

} // namespace px::entities
