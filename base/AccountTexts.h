#pragma once
// Access kinds (`OnlineZugang` numbers, the banking component's keys, display names) and account
// types (`KontoTyp`: display names, type keys, start-page block types).
#include <QChar>
#include <QString>
#include <optional>

namespace px {

QString ZugangsartName(int nummer);
int ZugangsartNummer(const QString& key);
QString ZugangsartAnzeige(const QString& key);
QString ZugangsartSchluessel(const QString& anzeige, bool behalten);
QString ZugangsartBeschreibung(const QString& key);
QString ZugangsartKurz(const QString& key);
// The display name for a number given as text; "Internet" for the empty text.
QString ZugangsartText(const QString& nummerText);
bool IsOffline(const QString& text);
bool IsZugangsartChipDisk(const QString& text);
bool IsZugangsartOnline(const QString& text);

// A card number as lists and prints show it: all but the last four digits replaced by "*".
QString MaskierteKartennummer(const QString& nummer);

QString KontoTypName(int kontoTyp);
QString KontoTypKey(int kontoTyp);
int GetBlockTypByKontoTyp(int kontoTyp);

// The facts about an account that decide its list icon; the table objects fill them in.
struct KontoIconInfo {
    int kontoId = 0;
    int kontoTyp = 0;
    QString blz;
    std::optional<int> bankIconId; // `IconID` of the bank in the bank table, when the code is listed
};
// The icon font's character for the account.
QChar KontoIconZeichen(const KontoIconInfo& konto);
// Whether an account with these facts is an online account in the type range; otherwise tells
// the user to choose one.
bool CheckOnlineKontoFakten(bool exists, int onlineZugang, int kontoTyp, int minTyp, int maxTyp);

} // namespace px
