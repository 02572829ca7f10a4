#include "data/database/uDzoDatabase.h"
#include "entities/quickentry/uDzoBSE.h"

namespace px::entities {

void RegisterQuickEntryEntities()
{
    SetGlobalDzoFactory(GlobalDzo::BSE_Merkzettel, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBSE_Merkzettel>(db); });
    SetGlobalDzoFactory(GlobalDzo::BSE_Tankquittung, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBSE_Tankquittung>(db); });
    SetGlobalDzoFactory(GlobalDzo::BSE_Buchung, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBSE_Buchung>(db); });
    SetGlobalDzoFactory(GlobalDzo::BSE_Dokument, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBSE_Dokument>(db); });
}

} // namespace px::entities
