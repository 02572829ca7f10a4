/*
 * Registers one factory each for the address and the online-name objects, so that both can be
 * created from a given database.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/addresses/uDzoOnlineNamen.h"

namespace px::entities {

void RegisterAddressEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Adressen, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOAdressen>(db); });
    SetGlobalDzoFactory(GlobalDzo::OnlineNamen, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoOnlineNamen>(db); });
}

} // namespace px::entities
