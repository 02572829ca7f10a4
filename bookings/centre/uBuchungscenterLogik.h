#pragma once
// What the booking centre decides without widgets: the panel code stored in its report row, the
// report row that defines the list of an account, and the entries of the view menu with the change
// each one writes into the row.
#include <QString>
#include <array>

namespace px::bookings {

// The panels of the centre: details panel, infos panel and the details view (1..3) they open with.
struct TPanelZustand {
    bool details = false;
    bool infos = false;
    int seite = 0; // 0: the code names no view
};
// The code stored in Berichte.Anzeige; seite 0 counts as 1.
int AnzeigeCode(bool details, bool infos, int seite);
TPanelZustand PanelsAusAnzeige(int code);

// The account inside a report row's account text "(5)"; 0 when it is no single number.
int KontoAusKontoText(const QString& konto);

// The report row that defines the list of an account: the account's type-3 row, found by the
// account's name and created with the defaults when missing; row 20 (all accounts) for account 0 or
// below and for an account that does not exist. angelegt tells whether a row was created.
int BerichtFuerKonto(int kontoId, bool* angelegt = nullptr);
// Puts the built-in column layout back into a list row: an account's own row gets the layout it was
// created with, the other rows the report object's defaults. False when the row is missing.
bool ListenLayoutZuruecksetzen(int berichtId);

// The view menu: eleven entries by position 1..11, tags 1000..1010.
constexpr int kAnsichtEintraege = 11;
QString AnsichtCaption(int position);
inline int AnsichtTag(int position) { return 999 + position; }
inline bool AnsichtIstZeitraum(int position) { return position >= 2 && position <= 6; }
// Which entries the row's values check.
std::array<bool, kAnsichtEintraege + 1> AnsichtHaken(int zeitraum, const QString& kategorie1, const QString& art);

// Applies a click on a view entry to the report row (the period with its dates, or one filter set
// or cleared: gesetzt is the entry's state after the click). Returns the answer's RC; a negative RC
// comes with its text in fehler.
int AnsichtAnwenden(int berichtId, int position, bool gesetzt, QString* fehler = nullptr);

} // namespace px::bookings
