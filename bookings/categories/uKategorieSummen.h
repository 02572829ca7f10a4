#pragma once
// The sum columns of the categories page, filled while the program is idle. A run first reads the
// bookings in slices of their keys, each slice summed per category by the database and kept short
// enough for one idle turn; then it hands out one category per turn. So the whole column costs about
// one grouped pass over the bookings and no turn holds up the keyboard.
#include <QHash>
#include <QList>
#include <cstdint>
#include <functional>

namespace px {
class TVXDatabase;
}

namespace px::bookings {

struct TSollHaben {
    std::int64_t sollCent = 0;  // sum of the negative amounts (negative)
    std::int64_t habenCent = 0; // sum of the positive amounts
};

class TKategorieSummenLauf {
public:
    // The categories of the tree in the order they are handed out; ms is the time one slice aims at.
    TKategorieSummenLauf(TVXDatabase* db, int baum, QList<int> ids, int zielMs = 12);

    // One idle turn: reads a slice, or hands one category to the receiver. False once all are out,
    // and at once when the database is no longer the one the run started on.
    bool Schritt(const std::function<void(int id, const TSollHaben&)>& empfaenger);
    bool Fertig() const { return m_ids.isEmpty() && m_gelesen; }
    // The open database the run started on; another one (or none) ends the run.
    std::function<TVXDatabase*()> AktuelleDatenbank;

private:
    void LiesScheibe();

    TVXDatabase* m_db;
    int m_baum;
    QList<int> m_ids;
    int m_zielMs;
    bool m_begonnen = false, m_gelesen = false;
    std::int64_t m_bisId = 0, m_maxId = 0, m_scheibe = 2000;
    QHash<int, TSollHaben> m_summen;
};

} // namespace px::bookings
