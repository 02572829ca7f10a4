#pragma once
// Upkeep of the quote history behind the securities and currency pages: the rows with their trend,
// turning exchange rates of the old "1 unit = x EUR" form round, and thinning out old quotes.
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace px::securities {

struct TKursZeile {
    int KursID = 0;
    double Datum = 0;
    double Kurs = 0;
    QString Waehrung;
    // 2 higher than the next older quote, 1 lower, 0 level or the oldest row.
    int Tendenz = 0;
};

// The quotes of an entry, newest first: all or those of the last 180 days.
std::vector<TKursZeile> KursHistorie(int wpid, bool alle);
// The trend of each row against the row after it (rows newest first).
void SetzeTendenzen(std::vector<TKursZeile>& zeilen);

// 1 / rate to 5 decimals for every quote given. Every rate is checked first: a missing quote or a
// rate of 0 refuses the whole selection with nothing changed (text in fehler). All in one
// transaction; afterwards the current rates of the entries concerned follow.
bool InvertiereKurse(const QList<int>& kursIds, QString& fehler);

// For every entry a transaction uses: quotes before today - 180 deleted, and of several quotes on one
// of the last 180 days only the newest kept. Unused entries, currencies among them, keep all.
// schritt is called once per entry with the name of a used one (empty for the others).
void BereinigeKurse(const std::function<void(const QString& name)>& schritt = {});

} // namespace px::securities
