// "Ausgaben nach Kategorie im Monatsvergleich" as a household waits for it: the main window opened on
// the file the program's own QIF import makes (eight years up to today, a full current year), the
// list "Auswertung › Einnahmen/Ausgaben" shown, then the double click on the evaluation's row timed to
// the drawn window. At a million and at three million bookings (PX_BENCH_BUCHUNGEN for one other
// count), so that a time that grows with the file shows. Beside it the floor: the last twelve months'
// expenses by month and category read plainly from the kept month sums and drawn as the same stacked
// bars in a bare window. The median of separate processes; aims: under 300 ms and within 3x.
#include "shell/startpage/bench/Hauptfenster.h"

#include "base/NumberDate.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/selection/frmAuswertungsauswahl.h"
#include "shell/main/frmMain.h"
#include "testsupport/BenchZahl.h"
#include "testsupport/RohDatei.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

using namespace px;

namespace {

constexpr int kBericht = 5;

// The twelve months up to the current one: [first day, first day after).
std::pair<double, double> Monate()
{
    const QDate heute = dateFromDayNumber(std::floor(todayDayNumber()));
    const QDate dieser(heute.year(), heute.month(), 1);
    return {toDayNumber(dieser.addMonths(-11)), toDayNumber(dieser.addMonths(1))};
}

// The figures a child prints, in the same form in every locale.
void Drucke(double ms, int punkte, qint64 cent) { bench::Druck("%.3f %d %lld\n", ms, punkte, static_cast<long long>(cent)); }

int KindPennox(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    f.Fenster().MainAuswahlMenuClick(QStringLiteral("mVBerichte"));
    bench::Zeichnen(f.Fenster());
    reports::TFormAuswertungsAuswahl* auswahl = reports::FormAuswertungsAuswahl();
    if (!auswahl)
        return 1;
    int zeile = -1;
    for (qsizetype i = 0; i < auswahl->Zeilen().size(); ++i)
        if (auswahl->Zeilen()[i].id == kBericht)
            zeile = int(i);
    if (zeile < 0)
        return 1;
    QTableView* grid = auswahl->Grid;
    const QModelIndex zelle = grid->model()->index(zeile, 1);
    grid->scrollTo(zelle);
    grid->selectRow(zeile);
    bench::Zeichnen(f.Fenster());
    const QPoint ort = grid->visualRect(zelle).center();
    // A double click is two clicks, as the window system sends them.
    const double ms = f.Zeit([&] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, ort);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, ort);
    });
    int punkte = 0;
    qint64 cent = 0;
    if (reports::TFormAuswertung* form = reports::FormAuswertung())
        if (reports::TFrameAuswertung* frame = form->Frame(); frame && frame->ChartOben->isVisible())
            for (const reports::TChartSerie& s : frame->Serien)
                for (const reports::TChartPunkt& p : s.punkte) {
                    ++punkte;
                    cent += toCents(p.wert);
                }
    Drucke(ms, punkte, cent);
    return 0;
}

// The floor: the months' expenses by category from the kept sums (the months are whole), each
// category a set of bars stacked on its month, in a bare window the size of the page's chart.
int KindRoh(const QString& datei)
{
    // As in the window: the file is open and a chart has been drawn (the start page's) before the
    // double click.
    sqlite3* db = bench::OeffneRoh(datei);
    sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    {
        auto* vorher = new QStackedBarSeries;
        vorher->append(new QBarSet(QStringLiteral("Summe")));
        vorher->barSets().front()->append(1.0);
        auto* chart = new QChart;
        chart->addSeries(vorher);
        chart->createDefaultAxes();
        QChartView view(chart);
        view.resize(400, 300);
        view.show();
        bench::Zeichnen(view);
    }
    QElapsedTimer t;
    t.start();
    const auto [von, bis] = Monate();
    sqlite3_stmt* st = nullptr;
    // Expenses of the accounts that are no points accounts, split parts in place of their parents,
    // transfers and balances left out, categories from 100 up.
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "SELECT Monat, KategorieID1, Sum(-Betrag) FROM BuchungMonatSumme WHERE Monat >= ?1 AND Monat < ?2 AND "
                                     "Standort > 1 AND Vorzeichen < 0 AND ArtAusser = 0 AND KategorieID1 >= 100 AND KontoID IN "
                                     "(SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) GROUP BY Monat, KategorieID1",
                                     -1, &st, nullptr),
                  db);
    sqlite3_bind_double(st, 1, von);
    sqlite3_bind_double(st, 2, bis);
    std::map<int, std::map<int, qint64>> jeKategorie; // category -> month -> cents
    std::set<int> monate;
    int punkte = 0;
    qint64 cent = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int monat = sqlite3_column_int(st, 0);
        const qint64 c = sqlite3_column_int64(st, 2);
        jeKategorie[sqlite3_column_int(st, 1)][monat] = c;
        monate.insert(monat);
        ++punkte;
        cent += c;
    }
    sqlite3_finalize(st);
    std::map<int, QString> namen;
    bench::Pruefe(sqlite3_prepare_v2(db, "SELECT KategorieID, Kategoriename FROM Kategorie WHERE KategorieID >= 100", -1, &st, nullptr), db);
    while (sqlite3_step(st) == SQLITE_ROW)
        namen[sqlite3_column_int(st, 0)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(db);

    auto* serie = new QStackedBarSeries;
    for (const auto& [kategorie, werte] : jeKategorie) {
        auto* set = new QBarSet(namen[kategorie]);
        for (int monat : monate) {
            const auto w = werte.find(monat);
            *set << (w == werte.end() ? 0.0 : double(w->second) / 100.0);
        }
        serie->append(set);
    }
    QStringList beschriftung;
    for (int monat : monate)
        beschriftung << QLocale(QLocale::German).toString(dateFromDayNumber(monat), QStringLiteral("MMM yy"));
    auto* chart = new QChart;
    chart->addSeries(serie);
    auto* x = new QBarCategoryAxis;
    x->append(beschriftung);
    chart->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    auto* y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignRight);
    QChartView view(chart);
    view.resize(1100, 600);
    view.show();
    bench::Zeichnen(view);
    Drucke(double(t.nsecsElapsed()) / 1e6, punkte, cent);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--pennox", KindPennox}, {"--roh", KindRoh}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    // A million and three (one size at the tests' smoke or with PX_BENCH_BUCHUNGEN).
    std::vector<int> groessen{bench::TSeitenBench::Buchungen()};
    if (const int gross = bench::ImportBuchungen(3000000, 300); gross != groessen.front())
        groessen.push_back(gross);
    for (int n : groessen) {
        const bench::TImportDatei d = b.Datei(false, n);
        const QString kopie = QDir(b.Ordner()).filePath(QStringLiteral("haushalt.pxd"));
        const std::vector<double> p = bench::KindMediane(b.Programm(), "--pennox", d.datei, kopie, 3);
        const std::vector<double> r = bench::KindMediane(b.Programm(), "--roh", d.datei, kopie, 3);
        const std::string bei = " at " + std::to_string(n) + " bookings";
        if (p.empty() || r.empty()) {
            ziele.Fehler("the month comparison or its floor did not run on the file" + bei);
            continue;
        }
        const auto punkte = qint64(p[1]), cent = qint64(p[2]), rohPunkte = qint64(r[1]), rohCent = qint64(r[2]);
        ziele.Ergebnis("the month comparison's bars" + bei, punkte > 0 && punkte == rohPunkte && cent == rohCent,
                       QStringLiteral("%1 bars of %2 cents drawn, the sums hold %3 of %4 cents").arg(punkte).arg(cent).arg(rohPunkte).arg(rohCent).toStdString());
        ziele.Verhaeltnis("double click to the drawn month comparison" + bei + ", ratio", p[0], r[0], 3.0);
        ziele.Zeit("double click to the drawn month comparison" + bei, p[0], 300);
    }
    return b.Ende();
}
