#pragma once
// Print layouts of pre-printed paper forms with their offsets (table Druckvorlagen).
#include "entities/uDzoAccessors.h"

namespace px {

class TDZODruckvorlagen : public TStandardDzo {
public:
    explicit TDZODruckvorlagen(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZODruckvorlagen"); }

    int GetType() { return PropByName(QStringLiteral("Type"))->GetAsInteger(); }
    QString GetBezeichnung() { return PropByName(QStringLiteral("Bezeichnung"))->GetAsString(); }
    PX_DZO_INT(OffSetX)
    PX_DZO_INT(OffSetY)
};

} // namespace px
