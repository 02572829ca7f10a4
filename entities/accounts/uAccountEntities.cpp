#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"

namespace px::entities {

void RegisterAccountEntities()
{
    SetGlobalDzoFactory(GlobalDzo::KontoIntern, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoKontoIntern>(db); });
}

} // namespace px::entities
