#pragma once
// Loans and plans shared by the repayment-plan tests and the benchmark.
#include "financing/engine/tests/HypoFixtures.h"
#include "financing/engine/uFPlan.h"

#include <QString>
#include <QTextStream>
#include <memory>

namespace px::test {

// 30 years monthly with yearly special repayments, a repayment change to 2.5 % and a rate change.
inline std::unique_ptr<THypo> makeTilgLoan(int specialYears = 10)
{
    auto h = makeAnnuity({.amount = 200000, .rate = 4, .repayment = 2, .settleRhythm = 0});
    h->SetName(QStringLiteral("Hypothek Muster"));
    h->AddEvent(9, 4, QStringLiteral("Sonderz."), 3000, dn(2025, 12, 30), specialYears, 2);
    h->AddEvent(13, 0, {}, 2.5, dn(2030, 1, 30), -1, 2);
    h->AddEvent(12, 0, {}, 5, dn(2034, 1, 30), -1, 2);
    return h;
}

// A plan of `count` loans.
inline std::unique_ptr<TFPlan> makeTilgPlan(int count)
{
    auto p = std::make_unique<TFPlan>();
    p->Name = QStringLiteral("Finanzierung Muster");
    for (int i = 0; i < count; ++i) {
        auto h = makeAnnuity({.amount = 50000.0 + 10000 * i, .rate = 3.0 + 0.25 * i, .repayment = 2, .settleRhythm = 0});
        h->SetName(QStringLiteral("Baustein %1").arg(i + 1));
        p->AddHypo(std::shared_ptr<THypo>(h.release()));
    }
    return p;
}

// Every field of events and rows, exactly: two engines print the same only when they are the same.
inline QString fingerprint(const THypo& h)
{
    QString out;
    QTextStream ts(&out);
    const auto rec = [&ts](const THypoRec& r) {
        ts << qSetRealNumberPrecision(17) << r.Datum << ';' << r.Tag << ';' << r.Betrag << ';' << r.ZahlungenProJahr << ';' << r.Periode << ';'
           << r.Faelligkeit << ';' << r.Code << ';' << r.Finanziert << r.Periodisch << r.Berechnet << ';' << r.Text << ';' << r.Zins << ';'
           << r.PlanName << ';' << r.Anzahl << ';' << r.Zahlung << ';' << r.ZinsBasis << ';' << r.ZinsAufgelaufen << ';'
           << r.TageBisVerrechnung << ';' << r.Saldo << ';' << r.Aenderung << ';' << r.Zinsen << ';' << r.RealDatum << '\n';
    };
    ts << h.KreditBez << ';' << int(h.Mode) << '\n';
    for (const THypoRec& e : h.Events())
        rec(e);
    ts << "rows\n";
    for (const THypoRec& r : h.Rows())
        rec(r);
    ts << "extra\n";
    for (const THypoRec& r : h.ExtraRows())
        rec(r);
    return out;
}

inline QString fingerprint(const TFPlan& p)
{
    QString out = p.Name + QString::number(p.KalenderJahre) + QString::number(p.PeriodRows().size()) + QLatin1Char('\n');
    for (int i = 0; i < p.HypoCount(); ++i)
        out += fingerprint(*p.Hypo(i));
    return out;
}

} // namespace px::test
