/*
 * Ties each consumption id to a function that builds the matching entity object for a given
 * database. Nothing is created here; only the factories are stored.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/consumption/uDzoVDAuto.h"
#include "entities/consumption/uDzoVdSwh.h"

namespace px::entities {

// Id and class have to stay paired, because callers fetch an object by id and name its class
// themselves, as in GlobalDzoAs<TDzoVDAutoBenzin>(GlobalDzo::VDAutoBenzin). The lambdas capture
// nothing, so their order doesn't matter.
void RegisterConsumptionEntities()
{
    SetGlobalDzoFactory(GlobalDzo::VDAutoTyp, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVDAutoTyp>(db); });
    SetGlobalDzoFactory(GlobalDzo::VDAutoBenzin, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVDAutoBenzin>(db); });
    SetGlobalDzoFactory(GlobalDzo::VdSwhZaehler, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVdSwhZaehler>(db); });
    SetGlobalDzoFactory(GlobalDzo::VdSwhGrundwerte, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVdSwhGrundwerte>(db); });
    SetGlobalDzoFactory(GlobalDzo::VdSwhDaten, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVdSwhDaten>(db); });
    SetGlobalDzoFactory(GlobalDzo::VDNebenkosten, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVDNebenkosten>(db); });
    SetGlobalDzoFactory(GlobalDzo::VDNebenkostenDaten, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVDNebenkostenDaten>(db); });
}

} // namespace px::entities
