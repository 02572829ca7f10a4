#pragma once
// The online protocol (table OnlineHistory): one line per online-banking action; and the bank
// mailbox (table Bankpostfach), read through the generic record access.
#include "entities/uDzoAccessors.h"

namespace px {

class TDzoOnlineHistory : public TStandardDzo {
public:
    explicit TDzoOnlineHistory(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoOnlineHistory"); }

    void SetDatum(double v) { PropByName(QStringLiteral("Datum"))->SetAsDateTime(v); }
    void SetKonto(const QString& v) { PropByName(QStringLiteral("Konto"))->SetAsString(v); }
    void SetAktion(const QString& v) { PropByName(QStringLiteral("Aktion"))->SetAsString(v); }
    void SetMText(const QString& v) { PropByName(QStringLiteral("MText"))->SetAsString(v); }
    void SetFehlerStatus(const QString& v) { PropByName(QStringLiteral("FehlerStatus"))->SetAsString(v); }

    // Deletes the lines dated before today minus the days; a failure is reported, not raised.
    void DeleteAelterAls(int tage);
};

class TDZOBankmitteilungen : public TStandardDzo {
public:
    explicit TDZOBankmitteilungen(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOBankmitteilungen"); }
};

// Writes one protocol line (the message cut to 255 characters) through the global protocol object.
void AddOnlineHistory(const QString& konto, const QString& aktion, const QString& mText, const QString& fehlerStatus);

} // namespace px
