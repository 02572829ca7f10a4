#pragma once
// Purpose texts typed into orders, offered again as completions (table Vorlagen).
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoVorlagen : public TStandardDzo {
public:
    explicit TDzoVorlagen(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoVorlagen"); }

    PX_DZO_TEXT(Vorlagentext)
    PX_DZO_INT(VorlagenTyp)

    // Templates of the kind beginning with the prefix (taken literally), as DatensatzID and
    // Bezeichnung ordered by text; the dataset of the temporary query, also when empty.
    TVXDataSet* QtAutovervollstaendigung(const QString& prefix, int typ);
    // True when the kind holds exactly this text; it is then the current row.
    bool SeekVorlage(const QString& text, int typ);
    // What the order dialogs do with a purpose text: stored once per kind, blank texts never.
    void MerkeVorlage(const QString& text, int typ);
};

} // namespace px
