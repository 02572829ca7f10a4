#pragma once
// One calculation run: the tax case record and the tax items become the expected refund or back
// payment. Each section is summed with the deductible amounts of its items, travel costs and
// depreciation are computed, 44 values go to the income-tax library's Steuerberech, and the taxes
// already paid are added to its result. Every figure goes into the calculation report.
#include "taxview/core/uSteuerItems.h"
#include "taxview/core/uSteuerfall.h"

#include <QString>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QLibrary;
QT_END_NAMESPACE

namespace px::taxview {

// Result codes of a run (the main form's code table).
inline constexpr int kRcOk = 0;
inline constexpr int kRcKeineBibliothek = -10; // the income-tax library is not loaded
inline constexpr int kRcException = -13;       // the library's call did not return a result
inline constexpr int kRcZuVieleKinder = -18;   // refused before the call
inline constexpr int kRcJahrNichtBerechnet = -19; // a year whose law the calculation does not carry

// The library's limit: more children than this cannot be computed.
inline constexpr int kMaxKinder = 12;

struct TBerechnungsErgebnis {
    double ergebnis1 = 0;
    double ergebnis2 = 0;          // refund, negative a back payment (a copy of erstattung)
    bool berechenbar = false;      // the data suffice and the library's call returned
    int rc = kRcOk;
    QString fehler;                // the reason when rc is not 0
    QString labelInfo;             // "Steuererstattung:", "Steuernachzahlung:" or the failure
    QString labelErgebnis;         // the amount without sign
    bool nachzahlung = false;      // shown in red
};

class TSteuerRechner {
public:
    // Loads the income-tax library by file name; a file that does not load leaves it unloaded.
    explicit TSteuerRechner(const QString& libraryPath);
    ~TSteuerRechner();
    TSteuerRechner(const TSteuerRechner&) = delete;
    TSteuerRechner& operator=(const TSteuerRechner&) = delete;

    bool Geladen() const { return m_berech != nullptr; }
    QString LadeFehler() const { return m_ladeFehler; }

    // The tax years computed: those whose law both the library (SteuerberechJahre) and the preview's
    // own rules (uSteuerKonstanten.h) carry in full. False when there is none (no library, or one
    // that does not name its years); a run for any other year gives no figure.
    bool Jahrbereich(int& von, int& bis) const;
    bool JahrBerechnet(int jahr) const;
    // "Die Berechnung umfasst die Steuerjahre 2004 bis 2006."
    QString JahrbereichText() const;

    // The run; writes the derived fields and the result block of the record and the items' computed
    // fields, and reports through the global log (uSteuerLog.h).
    TBerechnungsErgebnis DoSteuerberechnung(TSteuerfall& fall, TSteuerItemList& items);

private:
    void CalcSteuerparameter(TSteuerfall& f);
    void CalcFahrten(TSteuerfall& f);
    void CalcAbschreibungen(TSteuerfall& f, TSteuerItemList& items);
    void CalcWerbungskostenGesamt(TSteuerfall& f);
    bool CalcSteuer(TSteuerfall& f, TBerechnungsErgebnis& e);
    // The deductible amounts of the year per tax category and person, summed in one pass over the
    // items in list order (as SumSteuerItems would sum each of them).
    void SummiereItems(TSteuerItemList& items, int jahr);
    double Posten(int kategorie, int person) const;

    std::unique_ptr<QLibrary> m_lib;
    void* m_berech = nullptr;
    void* m_fehlertext = nullptr;
    int m_bibliothekVon = 0, m_bibliothekBis = -1;
    QString m_ladeFehler;
    std::vector<double> m_posten;
};

// The library's file name in the program's library folder.
QString DefaultTaxcalcPath();

} // namespace px::taxview
