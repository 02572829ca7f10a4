#include "data/database/uDzoDatabase.h"
#include "entities/templates/uDzoDruckvorlagen.h"
#include "entities/templates/uDzoVorlagen.h"

namespace px::entities {

void RegisterTemplateEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Vorlagen, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoVorlagen>(db); });
    SetGlobalDzoFactory(GlobalDzo::Druckvorlagen, [](TVXDatabase* db) { return TBaseDzo::Create<TDZODruckvorlagen>(db); });
}

} // namespace px::entities
