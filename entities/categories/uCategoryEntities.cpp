/*
 * Ties each of the four keys to a factory that creates the matching object on the database it is
 * given. Key and type must agree, because callers fetch by key and name the type themselves.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoBudget.h"
#include "entities/categories/uDzoKategorie.h"

namespace px::entities {

void RegisterCategoryEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Kategorie, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoKategorie>(db); });
    SetGlobalDzoFactory(GlobalDzo::Baum, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoBaum>(db); });
    SetGlobalDzoFactory(GlobalDzo::Budget, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOBudget>(db); });
    SetGlobalDzoFactory(GlobalDzo::Sparziele, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoSparziele>(db); });
}

} // namespace px::entities
