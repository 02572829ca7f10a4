// The booking centre as a household waits for it: the main window opened on the file the program's
// own QIF import makes (1,000,000 bookings over eight years up to today, three accounts, a full current
// year; PX_BENCH_BUCHUNGEN for another count), then its all-accounts list and one account's list, each
// to the drawn window. Beside each the floor: the screen's rows read plainly (the newest bookings by
// the date index, or one account's by its running-balance index) into a table widget of the same size,
// drawn in a bare window, on the file opened before (as the program's window is). Then, on a tenth of the file, the earliest booking of the account's list
// edited in the details form, from its OK to the redrawn list. The median of separate processes;
// aims: each view under 300 ms and within 3x of its floor, the edit under 100 ms.
#include "bookings/centre/bench/BetragBearbeiten.h"
#include "shell/startpage/bench/Hauptfenster.h"
#include "shell/startpage/bench/ImportDatei.h"

#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "entities/uEntities.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace px;

namespace {

constexpr int kLaeufe = 3;
constexpr int kZeilen = 40; // rows of a screen

using bench::Median;

// Both views in the window: ms of each and the rows each list holds.
int KindPennox(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    auto zeilen = [] {
        bookings::TFormBuchungscenter* s = bookings::FormBuchungscenter();
        return s && s->DBGridBuchungsliste ? s->DBGridBuchungsliste->DataModel()->rowCount() : -1;
    };
    const double alle = f.Zeit([] { shell::RunMainAction(shell::action::ShowBuchungscenter, 0); });
    const int alleZeilen = zeilen();
    const double eins = f.Zeit([] { shell::RunMainAction(shell::action::ShowBuchungscenter, 1); });
    bench::Druck("%.3f %.3f %d %d\n", alle, eins, alleZeilen, zeilen());
    return 0;
}

// The earliest booking of the first account's list edited in the details form: from its OK to the
// redrawn list, and whether the new amount reached the row.
int KindBuchung(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    f.Zeit([] { shell::RunMainAction(shell::action::ShowBuchungscenter, 1); });
    bookings::TFormBuchungscenter* s = bookings::FormBuchungscenter();
    if (!s || s->DBGridBuchungsliste->DataModel()->rowCount() < 2)
        return 1;
    bookings::TBuchungslisteGrid* g = s->DBGridBuchungsliste;
    // The list runs from old to new: its first row is the one every later balance follows.
    int row = 0;
    const int id = g->BuchungIDAn(row);
    const double ms = bench::BetragBearbeiten(f, g, row, QStringLiteral("-12,34"));
    if (ms < 0)
        return 1;
    const int neu = int(g->DataModel()->index(0, 0).isValid() ? g->BuchungIDAn(0) : 0);
    const bool gesehen = std::llround(g->FeldWert(0, QStringLiteral("BetragEUR")) * 100) == -1234;
    bench::Druck("%.3f %d %d\n", ms, id == neu ? 1 : 0, gesehen ? 1 : 0);
    return 0;
}

// The floor of a view: the screen's newest rows, into a table drawn in a bare window.
double Roh(const QString& datei, bool einKonto)
{
    // The program's times leave out the opening of the file too.
    sqlite3* db = bench::RohAufgewaermt(datei);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    const char* sql = einKonto ? "SELECT Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND "
                                 "SplittID = 0 ORDER BY Valuta DESC, BuchungID DESC LIMIT ?1"
                               : "SELECT Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE +SplittID = 0 AND Valuta > 0 "
                                 "ORDER BY Valuta DESC LIMIT ?1";
    bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
    sqlite3_bind_int(st, 1, kZeilen);
    const int r = bench::RohTabelle(db, st, kZeilen);
    return r == kZeilen ? double(t.nsecsElapsed()) / 1e6 : -1;
}

int KindRoh(const QString& datei)
{
    const double alle = Roh(datei, false), eins = Roh(datei, true);
    bench::Druck("%.3f %.3f %d %d\n", alle, eins, kZeilen, kZeilen);
    return alle < 0 || eins < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--pennox", KindPennox}, {"--roh", KindRoh}, {"--buchung", KindBuchung}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    const bench::TImportDatei d = b.Datei();
    const QString kopie = QDir(b.Ordner()).filePath(QStringLiteral("haushalt.pxd"));
    // Each run prints both views' times and rows.
    const std::vector<double> p = bench::KindMediane(b.Programm(), "--pennox", d.datei, kopie, 4, kLaeufe);
    const std::vector<double> r = bench::KindMediane(b.Programm(), "--roh", d.datei, kopie, 4, kLaeufe);
    if (p.empty() || r.empty())
        ziele.Fehler("the booking centre or its floor did not run on the file");
    const double alle = p.empty() ? -1 : p[0], eins = p.empty() ? -1 : p[1], rohAlle = r.empty() ? -1 : r[0], rohEins = r.empty() ? -1 : r[1];
    const int alleZeilen = p.empty() ? 0 : int(p[2]), einsZeilen = p.empty() ? 0 : int(p[3]);
    // The back-dated edit on a tenth of the file (100,000 bookings at full size).
    const bench::TImportDatei z = b.Datei(false, std::max(300, d.buchungen / 10));
    std::vector<double> edit;
    bool editOk = true;
    for (int i = 0; i < kLaeufe; ++i) {
        const QStringList f = bench::KindLauf(b.Programm(), "--buchung", z.datei, QDir(b.Ordner()).filePath(QStringLiteral("edit.pxd")));
        double wert = 0;
        editOk = editOk && f.size() == 3 && f[1] == QLatin1String("1") && f[2] == QLatin1String("1") && bench::Lies(f[0].toLatin1().constData(), wert);
        edit.push_back(wert);
    }
    ziele.Ergebnis("the back-dated edit shown in the list", editOk);
    ziele.Zeit(QStringLiteral("back-dated edit, OK to the redrawn list (%1 bookings)").arg(z.buchungen).toStdString(), Median(edit), 100);
    ziele.Ergebnis("the lists' rows", alleZeilen > 0 && einsZeilen > 0 && einsZeilen <= alleZeilen,
                   QStringLiteral("all accounts %1 rows, one account %2").arg(alleZeilen).arg(einsZeilen).toStdString());
    ziele.Verhaeltnis("booking centre, all accounts, ratio", alle, rohAlle, 3.0);
    ziele.Zeit("booking centre, all accounts", alle, 300);
    ziele.Verhaeltnis("booking centre, one account, ratio", eins, rohEins, 3.0);
    ziele.Zeit("booking centre, one account", eins, 300);
    return b.Ende();
}
