// "Auswertung › Nach Kategorien" as a household waits for it: the main window opened on the file the
// program's own QIF import makes (1,000,000 bookings over eight years up to today, a full current
// year; PX_BENCH_BUCHUNGEN for another count), the menu command run to the drawn window. Beside it the
// floor: the sums by category of the current year read plainly from the kept month sums and the
// rows of the month the year holds only in part, drawn as a bar chart in a bare window. The median
// of separate processes; aim: under 1 s.
#include "shell/startpage/bench/Hauptfenster.h"

#include "base/NumberDate.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "shell/main/frmMain.h"
#include "testsupport/RohDatei.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace px;

namespace {

int KindPennox(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    const double ms = f.Zeit([&] { f.Fenster().MainAuswahlMenuClick(QStringLiteral("mAuswertungNachKategorie")); });
    int punkte = 0;
    if (reports::TFormAuswertung* form = reports::FormAuswertung())
        if (reports::TFrameAuswertung* frame = form->Frame())
            for (const reports::TChartSerie& s : frame->Serien)
                punkte += int(s.punkte.size());
    px::bench::Druck("%.3f %d\n", ms, punkte);
    return 0;
}

// The floor: the year's sums by category from the kept month sums (whole months) and the rows of the
// last month, in a bar chart drawn in a bare window.
int KindRoh(const QString& datei)
{
    QElapsedTimer t;
    t.start();
    const QDate heute = dateFromDayNumber(std::floor(todayDayNumber()));
    const double jahr = toDayNumber(QDate(heute.year(), 1, 1)), monat = toDayNumber(QDate(heute.year(), heute.month(), 1));
    sqlite3* db = bench::OeffneRoh(datei);
    std::map<int, qint64> summen;
    auto lies = [&](const char* sql, double von, double bis) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        sqlite3_bind_double(st, 1, von);
        sqlite3_bind_double(st, 2, bis);
        while (sqlite3_step(st) == SQLITE_ROW)
            summen[sqlite3_column_int(st, 0)] += sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
    };
    lies("SELECT KategorieID1, Sum(Betrag) FROM BuchungMonatSumme WHERE Monat >= ?1 AND Monat < ?2 AND Standort > 1 AND KategorieID1 NOT IN (0, 1, 2) "
         "GROUP BY KategorieID1",
         jahr, monat);
    lies("SELECT KategorieID1, Sum(Round(BetragEUR * 100)) FROM Buchung WHERE Valuta >= ?1 AND Valuta < ?2 AND Standort > 1 AND KategorieID1 NOT IN "
         "(0, 1, 2) GROUP BY KategorieID1",
         monat, toDayNumber(heute.addDays(1)));
    sqlite3_close(db);
    auto* set = new QBarSet(QStringLiteral("Summe"));
    for (const auto& [id, cent] : summen)
        set->append(double(cent) / 100.0);
    auto* serie = new QBarSeries;
    serie->append(set);
    auto* chart = new QChart;
    chart->addSeries(serie);
    chart->createDefaultAxes();
    QChartView view(chart);
    view.resize(1400, 900);
    view.show();
    bench::Zeichnen(view);
    px::bench::Druck("%.3f %d\n", double(t.nsecsElapsed()) / 1e6, int(summen.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--pennox", KindPennox}, {"--roh", KindRoh}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    const bench::TImportDatei d = b.Datei();
    const QString kopie = QDir(b.Ordner()).filePath(QStringLiteral("haushalt.pxd"));
    const std::vector<double> p = bench::KindMediane(b.Programm(), "--pennox", d.datei, kopie, 2);
    const std::vector<double> r = bench::KindMediane(b.Programm(), "--roh", d.datei, kopie, 2);
    if (p.empty() || r.empty())
        ziele.Fehler("the evaluation or its floor did not run on the file");
    const double ms = p.empty() ? -1 : p[0], rohMs = r.empty() ? -1 : r[0];
    const int punkte = p.empty() ? 0 : int(p[1]), kategorien = r.empty() ? 0 : int(r[1]);
    ziele.Ergebnis("the evaluation's chart", punkte > 0 && kategorien > 0,
                   QStringLiteral("%1 points drawn, %2 categories in the sums").arg(punkte).arg(kategorien).toStdString());
    ziele.Verhaeltnis("Auswertung > Nach Kategorien to the drawn chart, ratio", ms, rohMs, 10.0);
    ziele.Zeit("Auswertung > Nach Kategorien to the drawn chart", ms, 1000);
    return b.Ende();
}
