#pragma once
// The planned monthly cash flow of the schedules beside the real surplus of the last three months,
// and the comment on the difference, without widgets.
#include <QString>
#include <array>

namespace px {
class TVXDatabase;
}

namespace px::planning {

struct TZahlungenUebersicht {
    double Einnahmen = 0, Ausgaben = 0, Ueberschuss = 0;
    std::array<QString, 3> Monate;   // long month names, oldest first
    std::array<double, 3> Real{};    // real surplus of each month
    double Durchschnitt = 0;
    QString Hinweis;                 // the comment in the program's HTML dialect
};

// A schedule's amount per month: weeks count 365 / 84 per week (the average weeks of a month).
double MonatsBetrag(double betrag, bool woechentlich, int turnus);
// The comment on the average real surplus against the planned one.
QString ZahlungenHinweis(double durchschnitt, double geplant);
// The figures for an account (0 or below: all accounts) at a moment.
TZahlungenUebersicht BerechneZahlungenUebersicht(TVXDatabase* db, int kontoId, double jetzt);

} // namespace px::planning
