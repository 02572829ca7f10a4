#pragma once
// The master data of securities without widgets: ISIN check digits, the price factor rules, the
// type list of the security dialog, storing a security and storing one day's quote.
#include <QString>
#include <QStringList>

namespace px {
enum class GlobalDzo : int;
}

namespace px::securities {

// ISO 6166: two letters, nine letters or digits, one check digit (letters count 10 to 35, then the
// Luhn sum over the digit string).
bool IsinGueltig(const QString& isin);

// The types the dialog's list offers, index 0-9 (1-6, 8-11); 7, 12 and 13 are not offered.
int TypAusListIndex(int index);
// -1 for a type without a list entry.
int ListIndexAusTyp(int typ);
QStringList TypListe();
// The factor a new security of the type starts with: 100 for bonds, 1 otherwise.
double KursfaktorVorgabe(int typ);
// The factor deserves the question: a bond quoted other than in per cent, any other type other than 1 or 100.
bool KursfaktorFragen(int typ, double faktor);

inline const QString kKursfaktorFrage = QStringLiteral(
    "Bitte beachten Sie, dass der Kursfaktor nicht der \"Wechselkurs\" ist!\r\n\r\nEs handelt sich hierbei um die Angabe des Teil- "
    "bzw. Prozentnotierungsfaktors.\r\nFür \"normale\" Wertpapiere und Devisen sollte hier der Wert 1 stehen, für "
    "Prozentnotierungen\r\n(z.B. Anleihen) der Wert 100. (In seltenen Fällen gibt es noch 10, 1000 und 10000.)\r\n\r\nMöchten Sie "
    "Ihre Angabe nun korrigieren?");
inline const QString kGenussscheinHinweis = QStringLiteral(
    "Genußscheine können Aktien oder Anleihen sein (Kursfaktor 1 oder 100).\r\nBitte achten Sie auf die korrekte Angabe des "
    "Kursfaktors!");
inline const QString kKursExistiert = QStringLiteral("Für diesen Tag existiert bereits ein Kurs.");

// What the security dialog stores.
struct TWertpapierEingabe {
    QString Name, Wkn, Isin;
    int Typ = 1;
    double Kursfaktor = 1;
    QString Waehrung = QStringLiteral("EUR");
    QString Branche, Land, Platz, Segment;
};

// The message of the last failing check, empty when the entry may be stored. An ISIN is checked
// only when it is new or changed (stored entries keep what they have).
QString PruefeWertpapier(const TWertpapierEingabe& e, const QString& bisherigeIsin = QString());

// Mode 0 appends, mode 1 edits that WPID. The stored WPID, or -1 with the reason (an entry gone,
// a type the dialog does not maintain). Changing WKN or ISIN clears LetztesKursDatum, so that the
// next online update fetches the history again.
int SpeichereWertpapier(int modus, int wpid, const TWertpapierEingabe& e, QString& fehler);
// The stored entry as the dialog shows it; false when it does not exist.
bool LadeWertpapier(int wpid, TWertpapierEingabe& e);
// A type the dialog does not maintain (currencies, tangible assets, insurances).
bool TypNichtBearbeitbar(int typ);

// One quote per security and day: false with the message when the day has one already.
bool SpeichereNeuenKurs(int wpid, double datum, double kurs, QString& meldung);

// The row of a name list (stock exchange, country, industry, segment) with exactly that name; 0 when none.
int NamensID(GlobalDzo liste, const QString& name);

} // namespace px::securities
