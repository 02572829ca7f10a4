/*
 * Registers the factory that creates TDzoRegeln for a database under GlobalDzo::Regeln.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/rules/uDzoRegeln.h"

namespace px::entities {

void RegisterRuleEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Regeln, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoRegeln>(db); });
}

} // namespace px::entities
