#pragma once
// The rules of account management that need no widgets: which detail pages an account type shows,
// the balance text of the list, and the field table that turns shown values into the pending
// change request.
#include "accounts/manage/uKontoAenderungen.h"

#include <QList>
#include <QVariant>
#include <QString>
#include <array>

namespace px::accounts {

// The detail pages in tab order.
namespace Seite {
constexpr int Geldkarte = 0, BankUndKontoDaten = 1, Kontofuehrung = 2, Kleinkredit = 3, Kreditkarte = 4, Anlage = 5, Sparplan = 6,
              Kredit = 7, FreistellungZusatz = 8, OnlineParameter = 9, Dokumente = 10;
constexpr int Anzahl = 11;
} // namespace Seite

// The tab texts in tab order.
const QStringList& KontoSeitenTexte();
// The pages an account of the type shows; "Online/Umsatz-Parameter" only with an online access
// (and never for depots).
std::array<bool, Seite::Anzahl> KontoSeitenSichtbar(int kontoTyp, int onlineZugang);
// The page selected when the remembered one is not shown: "Geldkarte" for chip money cards.
int KontoStartSeite(int kontoTyp);
// The bank panel of the bank and account data page, and the exemption panel.
bool BankPanelSichtbar(int kontoTyp);
bool FreistellungSichtbar(int kontoTyp);

// The balance cell of a list row: "%8.2n" of the bank balance (online) or the program's balance
// (offline), the currency and " (Bank)" or " (Prog)"; rot when negative. Without a value only
// currency and suffix.
QString KontostandText(int onlineZugang, double kontostand, double bankkontostand, const QString& waehrung, bool hatWert, bool& rot);

// One tracked field: its key, how it is compared and written, the value shown and the stored one.
enum class FeldArt {
    Text,      // raw text compared; quotes become blanks and the text is trimmed when written
    TextRoh,   // compared and written as it is
    Integer,
    Betrag,    // compared to the cent
    Satz,      // rates compared to four decimals
    Datum,     // day numbers compared by day
    Boolean,
    IndexMinus1, // a combo whose item index minus one is stored; below 0 counts as item 0
};
struct TKontoFeld {
    QString key;
    FeldArt art = FeldArt::Text;
    QVariant neu;
    QVariant gespeichert;
};
// Records every field; of several fields with one key the first that differs decides.
void Erfasse(TKontoAenderungen& aenderungen, const QList<TKontoFeld>& felder);

// The text of the question before planned bookings are deleted ("Keine kursiven Buchungen erzeugen").
QString KursiveFrage(int anzahl);

} // namespace px::accounts
