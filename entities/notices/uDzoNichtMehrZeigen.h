#pragma once
// Notices the user switched off and answers to questions not to be asked again (table NichtMehrZeigen).
// It offers what the shell's notice store needs.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoNichtMehrZeigen : public TStandardDzo {
public:
    explicit TDzoNichtMehrZeigen(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoNichtMehrZeigen"); }

    static constexpr int kMaxHinweisName = 250;

    PX_DZO_TEXT(HinweisName)
    PX_DZO_TEXT(Bereich)
    PX_DZO_BOOL(Hinweis)
    PX_DZO_INT(nResult)

    bool SollHinweisZeigen(const QString& bereich, const QString& name);
    void AddHinweis(const QString& bereich, const QString& name, bool hinweis, int antwort);
    // True when no answer is stored; otherwise the answer (-1 = Ja) in antwort.
    bool GetGespeicherteAntwort(const QString& bereich, const QString& name, bool& antwort);
    void ResetHinweise();
    void ResetFragen();
    void SetAntwortById(int id, bool antwort);
    void DeleteById(int id);
    // Shows the error for an empty name or one above 250 characters.
    static bool IsHinweisNameUngueltig(const QString& name);
};

} // namespace px
