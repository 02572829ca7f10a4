#pragma once
// The bookings a search of the list found, kept by their IDs: the texts are searched once, and the
// refreshes after an edit or a deletion in the result read the rows by their keys. What an edit made
// of them is checked again for the kept rows and the focused one only, so the result stays what a
// fresh search would find.
#include "entities/reports/uDzoBerichte.h"

#include <QList>

namespace px {
class TVXDatabase;
}

namespace px::bookings {

class TListenErgebnis {
public:
    // Whether the condition is one worth keeping (it searches texts) on a database that can keep it.
    static bool Lohnt(TVXDatabase* db, const TBerichtFilter& suche);
    // Keeps the bookings the condition holds; false when they could not be kept (nothing is kept).
    bool Fuelle(TVXDatabase* db, const TBerichtFilter& suche);
    // After a change: the kept bookings and `dazu` checked against the search again. False when
    // nothing is kept for this database.
    bool Pruefe(TVXDatabase* db, const QList<int>& dazu);
    void Vergessen();
    bool Gehalten(TVXDatabase* db) const { return m_db && m_db == db; }
    // The condition over the kept bookings, and their number.
    const TBerichtFilter& Filter() const { return m_kept; }
    int Anzahl() const { return m_anzahl; }

private:
    TVXDatabase* m_db = nullptr;
    TBerichtFilter m_suche;
    TBerichtFilter m_kept;
    int m_anzahl = 0;
};

} // namespace px::bookings
