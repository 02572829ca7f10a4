#pragma once
// Visits per form (table UserHistory) and how often each tip of the day was shown (TutorHistory).
// The user history offers what the shell's visit counter store needs.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoUserHistory : public TStandardDzo {
public:
    explicit TDzoUserHistory(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoUserHistory"); }

    PX_DZO_TEXT(Formular)
    PX_DZO_INT(TotalCounter)
    PX_DZO_INT(RestartableCounter)
    PX_DZO_DATE(LastVisit)

    // True with the form's row current.
    bool SeekByFormular(const QString& formular);
};

class TDzoTutorHistory : public TStandardDzo {
public:
    explicit TDzoTutorHistory(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoTutorHistory"); }

    PX_DZO_INT(TippID)
    PX_DZO_INT(Anzahl)

    // The levels of all tips rise together: the shown tip is lifted to the top level, or opens the next.
    void MarkTippGezeigt(int tippId);
};

} // namespace px
