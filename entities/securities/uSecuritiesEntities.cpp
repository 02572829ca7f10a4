/*
 * Hands the global object registry one factory per securities entity, keyed by its GlobalDzo
 * value. The lambdas capture nothing, so what they build depends only on the database passed in
 * when they are called. Each key must go with the class that callers expect behind it, because
 * they fetch the object by key and cast it to that class.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/securities/uDzoWpListen.h"

namespace px::entities {

void RegisterSecuritiesEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Wertpapiere, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoWertpapiere>(db); });
    SetGlobalDzoFactory(GlobalDzo::Kurse, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoKurse>(db); });
    SetGlobalDzoFactory(GlobalDzo::DepotOrder, [](TVXDatabase* db) { return TBaseDzo::Create<TDZODepotOrder>(db); });
    SetGlobalDzoFactory(GlobalDzo::Plaetze, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOPlaetze>(db); });
    SetGlobalDzoFactory(GlobalDzo::Laender, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOLaender>(db); });
    SetGlobalDzoFactory(GlobalDzo::Branchen, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOBranchen>(db); });
    SetGlobalDzoFactory(GlobalDzo::Segmente, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOSegmente>(db); });
    SetGlobalDzoFactory(GlobalDzo::OrderProv, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoOrderProv>(db); });
    SetGlobalDzoFactory(GlobalDzo::OrderProvisonen, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOOrderProvisonen>(db); });
}

} // namespace px::entities
