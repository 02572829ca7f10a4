#pragma once
// The user settings rows (table Userdaten): group, entry and value as text. Opening removes
// duplicate settings, keeping the oldest row of each.
#include "entities/uDzoAccessors.h"

namespace px {

class TDzoUserDaten : public TStandardDzo {
public:
    explicit TDzoUserDaten(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoUserDaten"); }

    PX_DZO_TEXT(Gruppe)
    PX_DZO_TEXT(Eintrag)
    PX_DZO_TEXT(Wert)

    // Every row of the group and entry gets the value; no row is created.
    void UpdateWert(const QString& gruppe, const QString& eintrag, const QString& wert);
    // Runs until no setting has a duplicate; returns the passes run.
    int RemoveDuplicates();
};

} // namespace px
