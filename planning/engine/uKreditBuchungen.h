#pragma once
// The loan step of the due-schedule run: books the payments of a loan account's financing plan
// whose day has come and keeps the schedule row on the next payment.
#include <QString>
#include <vector>

namespace px {
class TDZOTermine;
}

namespace px::planning {

// One payment of the plan on one day, as the financing engine gives it.
struct TKreditZahlung {
    double Datum = 0;
    QString Ereignis;
    double Tilgung = 0, Zins = 0, Gesamt = 0;
};

// The booking text of an engine event name (the name itself when it has none).
QString KreditBuchungstext(const QString& ereignis);

class TKreditBuchungen {
public:
    virtual ~TKreditBuchungen() = default;
    // The row of kind 39 with this key on the schedule object given; false when a booking was refused
    // (what was booked of earlier days stays, with the row's dates on it).
    bool Ausfuehren(TDZOTermine& termine, int terminId, int modus);
    int Gebucht() const { return m_gebucht; }
    QString Fehler() const { return m_fehler; }

protected:
    // The plan's payments of the first payment day after the date (empty: none).
    virtual std::vector<TKreditZahlung> Zahlungen(int kontoId, int modus, double nach);

private:
    int m_gebucht = 0;
    QString m_fehler;
};

} // namespace px::planning
