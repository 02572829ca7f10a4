#pragma once
// Planned ("italic") bookings paired with real ones: the decisions of the booking centre's planned
// pane and of the assignment assistant, and the joins themselves. Without widgets, so tests reach
// them headless. Amounts are compared in whole cents.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace px {
class TDzoBuchung;
class TVXDatabase;
} // namespace px

namespace px::bookings {

// ---- the planned pane ----

// The case of the pane's manual assignment of the planned selection to the focused bank booking.
enum class TZuweisungsFall { SplitZuweisen, Sammler, Direkt, Unmoeglich, AndererBetrag };

struct TZuweisungsLage {
    std::int64_t bankCent = 0;
    bool bankSplitt = false;         // the bank booking is a split head
    bool bankSplitOhneKategorie = false;
    std::int64_t kursivSummeCent = 0; // the planned selection's sum
    int kursivAnzahl = 0;
    bool kursivSplitt = false;       // one of the planned bookings is itself split
};
TZuweisungsFall ZuweisungsFall(const TZuweisungsLage& lage);

// The take-over shows its progress window from this many bookings on.
constexpr int kUebernahmeFortschrittAb = 6;
inline bool UebernahmeMitFortschritt(int anzahl) { return anzahl >= kUebernahmeFortschrittAb; }

// The stored pane height: a fraction of the list area, -1 when unset (a pane of 0 or less).
double SplitterPosition(int paneHoehe, int listenHoehe);
// The pane height to show for a stored position; -1: keep the designed height.
int PaneHoehe(double position, int listenHoehe);

// ---- the assistant ----

enum class TZuweisungsArt { Keine, Direkt, Splitten, Sammler, AndererBetrag };

// Page 3: which options are enabled and which one is checked, for the focused candidate (a split
// head or not, its amount B) and the chosen planned bookings (n, their sum S, whether the one chosen
// has split parts).
struct TZuweisungsOptionen {
    bool direkt = false, splitten = false, sammler = false, andererBetrag = false;
    TZuweisungsArt gewaehlt = TZuweisungsArt::Keine;
};
TZuweisungsOptionen Seite3Optionen(bool kandidatSplitt, int anzahl, std::int64_t summeCent, std::int64_t kandidatCent, bool gewaehlteHatSplitts);

// Page 2's window: the day range the label shows and, three days wider on each side, the range read
// (von inclusive, bis exclusive). Each widening moves the label's range by three days.
struct TZeitraum {
    double von = 0, bis = 0;
    void Erweitern() { von -= 3, bis += 3; }
    double LeseVon() const { return von - 3; }
    double LeseBis() const { return bis + 3; }
};

// One join: the flags of AssignKursiveBuchung per kind.
struct TZuweisungsFlags {
    bool splitten = false, bankBehalten = false, betragUebernehmen = false;
};
// The i-th join (1-based) of n for a kind.
TZuweisungsFlags FlagsFuer(TZuweisungsArt art, int i, int n);

// ---- the joins, on the booking object ----

class TKursivAbgleich {
public:
    explicit TKursivAbgleich(TDzoBuchung* buchung);

    // Joins a planned booking with a real one (see FlagsFuer). The whole join runs in one
    // transaction: a failure leaves both bookings as they were and is reported; false then.
    bool AssignKursiveBuchung(int kursivId, int bankId, bool splitten, bool bankBehalten, bool betragUebernehmen);
    // Every join of one assignment of a kind (FlagsFuer), and for a split the remainder part, in one
    // transaction: all of them or none.
    bool Zuweisen(TZuweisungsArt art, const QList<int>& kursivIds, int bankId);
    // A split part without category stands for the rest of a split bank booking.
    void SplittRest(int bankId);

    // Takes the planned bookings over as real ones (only their place changes); the IDs taken over.
    // A booking that cannot be read is left alone. Recomputes the running balances from the earliest
    // value date taken over.
    QList<int> Uebernehmen(const QList<int>& ids, int kontoId);

    // Recomputes the account's running balance from the earliest date written, when one was.
    void RecalcAbFruehestem(int kontoId);

    // The earliest booking or value date written; 31.12.2100 when none.
    double FruehestesDatum = kKeinDatum;
    static constexpr double kKeinDatum = 73415; // 31.12.2100

private:
    bool InTransaktion(const std::function<bool()>& arbeit);
    bool Join(int kursivId, int bankId, bool splitten, bool bankBehalten, bool betragUebernehmen);
    void Frueher(double datum);
    TDzoBuchung* m_b;
};

// The purposes of a join: the bank's purpose padded to whole 27-character lines with the planned
// lines after it, cut into the two purpose fields (216 characters each). Equal texts (ignoring case and
// surrounding blanks) keep the planned ones: the result is then empty.
bool VerbundenerZweck(const QString& bankZweck, const QString& kursiv1bis8, const QString& kursiv9bis16, QString& zweck1bis8,
                      QString& zweck9bis16);

} // namespace px::bookings
