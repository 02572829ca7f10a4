#pragma once
// What the options dialog reads from and writes to the data file: the own accounts, the remembered
// answers, the financing defaults, the print and purpose templates, and the maintenance.
#include <QList>
#include <QString>
#include <QStringList>

namespace px {
class TObjUser;
class TDzoBuchung;
}

namespace px::shell {

// The default-account boxes: the placeholder first, then the own accounts' names.
inline const QString kKeinStandardkonto = QStringLiteral("-- kein Standardkonto ausgewählt --");
QStringList StandardkontoAuswahl();

// One remembered answer or switched-off notice as the hint list shows it.
struct THinweisZeile {
    int id = 0;
    QString bereich, text, auswahl; // auswahl "Ja" for -1, else "Nein"
};
QList<THinweisZeile> HinweisZeilen();

// The financing defaults of the "Kredite" page (row of DBVersion, written by the financing part).
struct TKreditStandards {
    double BarZins = 4.0;
    double ZinsNachFest = 8.5;
    bool Teilauszahlung = false; // stored inverted as GlobalNoTeilAusz
    bool ISMA = true;
    bool RateRestschuld = false;
    bool Rundung = true;
};
// False (defaults kept) while the data file has no financing settings row yet.
bool KreditStandardsLaden(TKreditStandards& out);
bool KreditStandardsSpeichern(const TKreditStandards& werte);

// The print templates of a kind (1 transfer, 2 cheque, 3 direct debit) in their stored order.
QStringList DruckvorlagenNamen(int type);
// "Zurücksetzen" of the print page: every template's offsets and the print offsets back to 0.
void DruckOffsetsZuruecksetzen(TObjUser& user);

// The purpose templates of box 1 (kinds 1 and 3) or box 2 (kind 2), by text.
struct TVorlageEintrag {
    int id = 0;
    QString text;
};
QList<TVorlageEintrag> VerwendungszweckVorlagen(int box);
void VorlageLoeschen(int id);

// The database maintenance checks, in their running order.
struct TPflegeAuswahl {
    bool Kategorien = false;
    bool Empfaenger = false;
    bool Konten = false;
    bool Splitbuchungen = false;
    bool Wertpapiere = false; // current quotes and exchange rates of all securities and currencies
    bool Wertstellungen = false;
    bool any() const { return Kategorien || Empfaenger || Konten || Splitbuchungen || Wertpapiere || Wertstellungen; }
};

// Runs the ticked repairs and recomputes every account's running balances afterwards; returns
// the report ("Es wurden folgende Änderungen durchgeführt:\r\n" and one line per repair).
QString DatenbankPflege(TDzoBuchung& buchungen, const TPflegeAuswahl& auswahl);

} // namespace px::shell
