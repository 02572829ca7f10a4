/*
 * Ties three GlobalDzo ids to factory lambdas, each of which builds its household object through
 * TBaseDzo::Create on the database it is handed when the factory runs.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/household/uDzoFoerderrente.h"
#include "entities/household/uDzoGehaltsrechner.h"

namespace px::entities {

void RegisterHouseholdEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Gehaltsrechner, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoGehaltsrechner>(db); });
    SetGlobalDzoFactory(GlobalDzo::Foerderrente, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOFoerderrente>(db); });
    SetGlobalDzoFactory(GlobalDzo::ZinsStaffel, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoZinsStaffel>(db); });
}

} // namespace px::entities
