#pragma once
// The way into the evaluations without widgets: the nine evaluation groups with their conditions,
// anchors and commands, the overview rows, the page a report type opens, and ShowAuswertung.
#include <QList>
#include <QString>
#include <functional>

namespace px::reports {

struct TAuswertungsGruppe {
    int gruppe = 0;
    QString ueberschrift;  // header caption of the selection page
    QString where, order;  // built-in condition and order of the rows
    QString anker;         // work-area anchor
    QString ankerText;     // its caption
    QString befehl;        // main-menu command that opens the group
};

// Group 1 to 9; nullptr for any other number.
const TAuswertungsGruppe* AuswertungsGruppe(int gruppe);
// The group whose anchor this is (the overview's "mBenutzerdef" and "mMeineBerichte" are group 7); 0 for none.
int GruppeVonAnker(const QString& anker);
// The order of the groups in the work areas and the overview: 1 to 6, 8, 9, 7.
QList<int> GruppenReihenfolge();

struct TUebersichtZeile {
    int gruppe = 0;
    QString titel, beschreibung;
    int icon = 0;
};
QList<TUebersichtZeile> UebersichtZeilen();

struct TBerichtZeile {
    int id = 0;
    QString titel, beschreibung;
    int form = 0;
    int ansicht = 0;
};
// The rows of a group's condition in its order (read without touching the shared report object).
QList<TBerichtZeile> LeseBerichtZeilen(const QString& where, const QString& order);

enum class TAuswertungsSeite { Fahrzeuge, Wohnnebenkosten, Umsatzsteuer, Ueberschuss, Budgetplaner, Fenster };
TAuswertungsSeite SeiteFuerTyp(int berichtTyp);

// Opens the report row (0: the current row of the report object) on the page of its type. A row
// that the object's condition hides is still found; an unknown one gives the message
// "Die Auswertung konnte nicht gefunden werden.". 1 when a page opened.
int ShowAuswertung(int berichtId);
// The tax pages (types 14 and 15) that ShowAuswertung opens with the previous month.
std::function<void(int berichtId, int typ)>& SteuerSeiteOeffnen();

} // namespace px::reports
