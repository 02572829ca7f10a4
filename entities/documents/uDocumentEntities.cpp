/*
 * Ties each document table object to its GlobalDzo slot by storing a factory for it; an object
 * comes into being only when its factory is called with a database. Code that fetches an object
 * names the slot and the expected class in GlobalDzoAs, so the class created here has to agree
 * with the one asked for there.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/documents/uDzoDokumentOrdner.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/documents/uDzoKeywords.h"

namespace px::entities {

void RegisterDocumentEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Dokumente, [](TVXDatabase* db) { return TBaseDzo::Create<TdzoDokumente>(db); });
    SetGlobalDzoFactory(GlobalDzo::DokumentOrdner, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoDokumentOrdner>(db); });
    SetGlobalDzoFactory(GlobalDzo::DokumentInOrdner, [](TVXDatabase* db) { return TBaseDzo::Create<TdzoDokumentInOrdner>(db); });
    SetGlobalDzoFactory(GlobalDzo::DokumentZuordnung, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoDokumentZuordnung>(db); });
    SetGlobalDzoFactory(GlobalDzo::DokumentArt, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoDokumentArt>(db); });
    SetGlobalDzoFactory(GlobalDzo::Keywords, [](TVXDatabase* db) { return TBaseDzo::Create<TdzoKeywords>(db); });
    SetGlobalDzoFactory(GlobalDzo::DokumentKeyword, [](TVXDatabase* db) { return TBaseDzo::Create<TdzoDokumentKeyword>(db); });
}

} // namespace px::entities
