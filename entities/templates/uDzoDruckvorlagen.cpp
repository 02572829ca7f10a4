#include "entities/templates/uDzoDruckvorlagen.h"

namespace px {

TDZODruckvorlagen::TDZODruckvorlagen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Druckvorlagen"));
    KeyField = QStringLiteral("DruckIndex");
    SetLoadByID(false);
}

} // namespace px
