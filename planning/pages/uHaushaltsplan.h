#pragma once
// The household plan's figures without widgets: per category of the first tree the monthly amount
// the schedules plan, what the bookings brought in the current and the previous month, and the
// average per 30 days over the last twelve months.
#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::planning {

// The choice's stored values: which side of a figure counts.
namespace EAAuswahl {
constexpr int NurEinnahmen = 0, NurAusgaben = 1, Beide = 2;
}

struct THaushaltsZeile {
    int KategorieID = 0;
    int SortierID = -1; // the parent category; -1 at the top
    QString Kategoriename;
    bool Zahlung = false;
    double BetragMonatlichPlan = 0, BetragAktuellerMonat = 0, BetragLetzterMonat = 0, BetragGesamt = 0;
};

struct THaushaltsplan {
    QList<THaushaltsZeile> Zeilen;
    int SpanneTage = 0;                 // days between the first and the last booking of the twelve months
    bool DurchschnittSichtbar = false;  // only when the bookings span more than 90 days
    QString DurchschnittTitel;
    // Footer sums in cents, per amount column.
    qint64 SummePlan = 0, SummeAktuell = 0, SummeLetzter = 0, SummeGesamt = 0;
};

// "Durchschnitt der letzten n Monate (real)" for a span of days; twelve above ten months.
QString DurchschnittTitel(int spanneTage);
// Account 0: all accounts. Throws when a query fails, so that the page never shows half a plan.
THaushaltsplan BerechneHaushaltsplan(TVXDatabase* db, int kontoId, double jetzt, int auswahl);

} // namespace px::planning
