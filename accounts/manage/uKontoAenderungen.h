#pragma once
// The pending change request of account management: a field's key is present exactly while the
// field's value differs from the stored one. Widget-free, so the rules are tested headless.
#include "data/dzo/uKeyValue.h"

#include <QString>
#include <QStringList>

namespace px::accounts {

class TKontoAenderungen {
public:
    // Starts clean on an account: the request holds KontoId and KontoTyp only.
    void Reset(int kontoId, int kontoTyp);
    // True while any field differs (or a new access kind is chosen).
    bool Geaendert() const;
    int KontoID() const { return m_kontoId; }
    int KontoTyp() const { return m_kontoTyp; }

    const tKeyValueBearbeitung& Anfrage() const { return m_anfrage; }
    bool Has(const QString& key) const { return m_anfrage.KeyExists(key); }
    void Remove(const QString& key) { m_anfrage.RemoveKey(key); }

    // Each records the key when the value differs from the stored one and removes it otherwise.
    // Texts: the raw text is compared, the value written has quotes replaced by blanks, trimmed.
    void Text(const QString& key, const QString& neu, const QString& gespeichert);
    // Text compared and written as it is.
    void TextRoh(const QString& key, const QString& neu, const QString& gespeichert);
    void Integer(const QString& key, int neu, int gespeichert);
    // Amounts and rates compared on their shown decimals (cents of amounts, 1/10000 of rates).
    void Float(const QString& key, double neu, double gespeichert, int stellen = 2);
    // A date as its day number, compared by day.
    void Datum(const QString& key, double neu, double gespeichert);
    void Boolean(const QString& key, bool neu, bool gespeichert);
    // A key the page sets itself (NewZugangsArt); an empty value removes it.
    void Setze(const QString& key, const QString& wert);

    // "Keine kursiven Buchungen erzeugen" was confirmed: the planned bookings go with the save.
    bool KursiveLoeschen = false;
    // The turnover count was reset by the date question: pressing the button saves at once.
    bool ZaehlerZurueckgesetzt = false;
    // The access kind may be changed: the browse button was confirmed. The online account is
    // switched when the change is saved.
    bool ZugangsartFreigegeben = false;

private:
    tKeyValueBearbeitung m_anfrage;
    QString m_initial;
    int m_kontoId = -1;
    int m_kontoTyp = 0;
};

// The card expiry of the credit card page. The stored text is month (2) and the last two digits
// of the year ("0708"); a month or year the combos do not list is kept as stored.
struct TGueltigBis {
    QString Monat; // "01".."12", empty when the stored text has none
    QString Jahr;  // four digits, empty when none
};
// Reads the stored value: month from characters 1-2, the year from characters 3-6 (two digits are
// 20xx); an unreadable part is empty.
TGueltigBis GueltigBisLesen(const QString& gespeichert);
// The text to store from the combos: month (blank-padded to 2) and the year's characters 3-4;
// empty unless that makes exactly four characters.
QString GueltigBisSchreiben(const QString& monat, const QString& jahr);

// A card issuer: the item of the list when it is one of them, else the stored text as free text.
// Returns the index in the list or -1.
int HerausgeberIndex(const QStringList& liste, const QString& gespeichert);

} // namespace px::accounts
