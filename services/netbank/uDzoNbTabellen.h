#pragma once
// The banking library's own table objects for booking paid open items into the main database: only
// what such a booking needs of the accounts, payee addresses and bookings. Every value reaches the
// statements bound.
#include "entities/uDzoAccessors.h"

#include "data/dzo/uKeyValue.h"

namespace px::services::netbank {

class TDzoKontoUndAllg : public TStandardDzo {
public:
    explicit TDzoKontoUndAllg(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoKontoUndAllg"); }

    // The account with online access of this number and bank code, -1 when there is none.
    int FindKontoID(const QString& kontoNr, const QString& blz);
    QString GetKontoname(int kontoId);
    double GetMwstVorgabe(int kontoId);
    QString GetStoredPassword();
    // The balance of the booked rows up to today; an offline account also gets its balance date.
    // The new balance formatted "#,##0.00", or the formatted 0 for an unknown account.
    QString RefreshBalance(int kontoId);
};

class TDZOAdrNbExt : public TStandardDzo {
public:
    explicit TDZOAdrNbExt(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOAdrNbExt"); }

    // The address filed under the name, else (when asked) the one the name is an online name of; 0.
    int FindAdressID(const QString& name, bool alsoOnlineNames);
    // On the address adressId.
    bool HasBankConnection(int adressId, const QString& blz, const QString& kontoNr);
    // Into the first free pair; false with nothing stored when all five are in use.
    bool AddBankConnection(int adressId, const QString& blz, const QString& kontoNr);

    struct Payee {
        QString name;
        int adressId = 0;
        QString blz, kontoNr;
        bool own = false;
        int buchungId = 0;
    };
    // Finds the payee by name (line breaks filed as "...") or, unless only searching, creates it.
    Payee FindOrCreatePayee(bool onlySearch, bool alsoOnlineNames, const QString& name, const QString& blz, const QString& kontoNr,
                            bool own, int buchungId, bool caseSensitive);

    // "..." for every line-break character, no surrounding blanks.
    static QString WorkingName(const QString& name);
};

class TDzoBuchungNbExt : public TStandardDzo {
public:
    explicit TDzoBuchungNbExt(TVXDatabase* db, TDzoKontoUndAllg* konten);
    QString ClassName() const override { return QStringLiteral("TDzoBuchungNbExt"); }

    // The booking action "New": RC 0 with BuchungID, -3 for missing data (nothing written), -1 when
    // the database failed (the caller's transaction then takes back the half-written booking).
    void ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void UpdateRunningBalances(int kontoId, int buchungId, double betrag, double valuta);

private:
    int NewBooking(const tKeyValueBearbeitung& r);
    TDzoKontoUndAllg* m_konten;
};

} // namespace px::services::netbank
