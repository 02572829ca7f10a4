// "Auswertung › Nach Kategorien" as a household waits for it: the main window opened on the file the
// program's own QIF import makes (1,000,000 bookings over eight years up to today, a full current
// year; PX_BENCH_BUCHUNGEN for another count), the menu command run to the drawn window. Beside it the
// floor: the sums by category of the current year read plainly from the kept month sums and the
// rows of the month the year holds only in part, drawn as a bar chart in a bare window. The median
// of separate processes; aim: under 1 s.
#include "shell/startpage/bench/Hauptfenster.h"
#include "shell/startpage/bench/ImportDatei.h"

#include "base/NumberDate.h"
#include "entities/uEntities.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "shell/main/frmMain.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace px;

namespace {

constexpr int kLaeufe = 3;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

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
    std::printf("%.3f %d\n", ms, punkte);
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
    std::printf("%.3f %d\n", double(t.nsecsElapsed()) / 1e6, int(summen.size()));
    return 0;
}

bool Laeufe(const QString& programm, const char* art, const QString& datei, const QString& ordner, double& ms, int& anzahl)
{
    std::vector<double> zeiten;
    for (int i = 0; i < kLaeufe; ++i) {
        const QString kopie = QDir(ordner).filePath(QStringLiteral("haushalt.pxd"));
        QFile::remove(kopie);
        if (!QFile::copy(datei, kopie))
            return false;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programm, {QString::fromLatin1(art), kopie});
        p.waitForFinished(-1);
        const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || f.size() != 2)
            return false;
        zeiten.push_back(f[0].toDouble());
        anzahl = f[1].toInt();
    }
    ms = Median(zeiten);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    entities::RegisterGlobalDzoFactories();
    if (args.size() == 3 && args[1] == QLatin1String("--pennox"))
        return KindPennox(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--roh"))
        return KindRoh(args[2]);

    px::test::TempHome home;
    QTemporaryDir temp;
    const QString ordner = qEnvironmentVariableIsSet("PX_BENCH_ORDNER") ? qEnvironmentVariable("PX_BENCH_ORDNER") : temp.path();
    const bench::TImportDatei d = bench::ImportDatei(ordner, bench::ImportBuchungen(1000000, 300));
    std::printf("file: %d bookings by the QIF import, %d of them this year\n", d.buchungen, d.diesesJahr);
    double ms = -1, rohMs = -1;
    int punkte = 0, kategorien = 0;
    if (!Laeufe(app.applicationFilePath(), "--pennox", d.datei, temp.path(), ms, punkte) ||
        !Laeufe(app.applicationFilePath(), "--roh", d.datei, temp.path(), rohMs, kategorien))
        ziele.Fehler("the evaluation or its floor did not run on the file");
    ziele.Ergebnis("the evaluation's chart", punkte > 0 && kategorien > 0,
                   QStringLiteral("%1 points drawn, %2 categories in the sums").arg(punkte).arg(kategorien).toStdString());
    ziele.Verhaeltnis("Auswertung > Nach Kategorien to the drawn chart, ratio", ms, rohMs, 10.0);
    ziele.Zeit("Auswertung > Nach Kategorien to the drawn chart", ms, 1000);
    return ziele.Ende();
}
