/*
 * Ties the five notice-related GlobalDzo ids to factory lambdas that build the object on the
 * database passed in. The type built under an id has to be the one callers name in GlobalDzoAs for
 * it, as the notice tests do.
 */
#include "data/database/uDzoDatabase.h"
#include "entities/notices/uDzoInfo.h"
#include "entities/notices/uDzoNichtMehrZeigen.h"
#include "entities/notices/uDzoUserHistory.h"

namespace px::entities {

void RegisterNoticeEntities()
{
    SetGlobalDzoFactory(GlobalDzo::NichtMehrZeigen, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoNichtMehrZeigen>(db); });
    SetGlobalDzoFactory(GlobalDzo::UserHistory, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoUserHistory>(db); });
    SetGlobalDzoFactory(GlobalDzo::TutorHistory, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoTutorHistory>(db); });
    SetGlobalDzoFactory(GlobalDzo::Info, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoInfo>(db); });
    SetGlobalDzoFactory(GlobalDzo::ScreenParser, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoScreenParser>(db); });
}

} // namespace px::entities
