// The booking centre's search as a household waits for it: the main window opened on the file the
// program's own QIF import makes (1,000,000 bookings over eight years up to today, three accounts;
// PX_BENCH_BUCHUNGEN for another count), the all-accounts list shown, Ctrl+F in the list, the search
// text typed into the search dialog, and from its OK to the redrawn list of the bookings found.
// Beside it the floor: the same selection (the list's year, its accounts) with the same LIKE
// conditions over the same fields of the file's table of booking texts counted through the raw
// SQLCipher C API and the screen's newest rows found read into a table widget of the same size,
// drawn in a bare window. The median of separate processes; aim: under 300 ms.
#include "shell/startpage/bench/Hauptfenster.h"
#include "shell/startpage/bench/ImportDatei.h"

#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "base/NumberDate.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace px;

namespace {

constexpr int kLaeufe = 3;
constexpr int kZeilen = 40; // rows of a screen
// The list shows the current year, the last eighth of the file's bookings: "Rechnung 7777" finds
// about a hundred of 777,700 to 777,799 there, "Rechnung 23" the ten of 230 to 239 at the tiny size.
const char* const kSuche = bench::Smoke() ? "Rechnung 23" : "Rechnung 7777";

using bench::Median;

// The search in the window: ms from the dialog's OK to the redrawn list, and the rows it lists.
int KindPennox(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    f.Zeit([] { shell::RunMainAction(shell::action::ShowBuchungscenter, 0); });
    bookings::TFormBuchungscenter* s = bookings::FormBuchungscenter();
    if (!s || !s->DBGridBuchungsliste)
        return 1;
    QElapsedTimer t;
    bool gefunden = false;
    // The dialog runs modally: it is filled and confirmed once it is up.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        auto* text = d ? d->findChild<QLineEdit*>(QStringLiteral("edFreitext")) : nullptr;
        auto* ok = d ? d->findChild<QPushButton*>(QStringLiteral("btnOK")) : nullptr;
        if (!text || !ok) {
            if (d)
                d->close();
            return;
        }
        text->setFocus();
        QTest::keyClicks(text, QString::fromUtf8(kSuche));
        gefunden = true;
        t.start();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    s->DBGridBuchungsliste->setFocus();
    QTest::keyClick(s->DBGridBuchungsliste, Qt::Key_F, Qt::ControlModifier);
    bench::Zeichnen(f.Fenster());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!gefunden)
        return 1;
    std::printf("%.3f %d\n", ms, int(s->DBGridBuchungsliste->DataModel()->rowCount()));
    return 0;
}

// The floor: the bookings found counted, the screen's newest of them into a table drawn in a bare window.
int KindRoh(const QString& datei)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = bench::OeffneRoh(datei);
    // The list's selection: the real bookings of the current year, no bonus points, no split parts.
    const int jahr = platform::now().date().year();
    // The year's texts from the program's narrow table of them, the bookings found by their number (the
    // unary plus keeps the planner off the split and account indexes, which would walk every booking).
    const std::string jahrVon = std::to_string(toDayNumber(QDate(jahr, 1, 1))), jahrBis = std::to_string(toDayNumber(QDate(jahr + 1, 1, 1)));
    const std::string bedingung =
        "+KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND Standort = 3 AND Valuta >= " + jahrVon + " AND Valuta < " +
        jahrBis + " AND BuchungID IN (SELECT BuchungID FROM BuchungSuche WHERE Valuta >= " + jahrVon + " AND Valuta < " + jahrBis +
        " AND (Verwendungszweck1bis8 LIKE ?1 ESCAPE '\\' OR Verwendungszweck9bis16 LIKE ?1 ESCAPE '\\' OR Notiz LIKE ?1 ESCAPE '\\' OR Empfaenger "
        "LIKE ?1 ESCAPE '\\' OR Kategorie1 LIKE ?1 ESCAPE '\\' OR Kategorie2 LIKE ?1 ESCAPE '\\' OR Kategorie3 LIKE ?1 ESCAPE '\\' OR Kategorie4 "
        "LIKE ?1 ESCAPE '\\' OR Kategorie5 LIKE ?1 ESCAPE '\\'))";
    const std::string muster = std::string("%") + kSuche + "%";
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, (std::string("SELECT Count(*) FROM Buchung WHERE +SplittID = 0 AND ") + bedingung).c_str(), -1, &st, nullptr),
                  db);
    sqlite3_bind_text(st, 1, muster.c_str(), -1, SQLITE_TRANSIENT);
    const int anzahl = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     (std::string("SELECT Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE +SplittID = 0 AND ") +
                                      bedingung + " ORDER BY Valuta DESC LIMIT ?2")
                                         .c_str(),
                                     -1, &st, nullptr),
                  db);
    sqlite3_bind_text(st, 1, muster.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, kZeilen);
    QTableWidget tabelle(kZeilen, 5);
    int r = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c)
            tabelle.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
        ++r;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    tabelle.resize(1400, 900);
    tabelle.show();
    bench::Zeichnen(tabelle);
    std::printf("%.3f %d\n", double(t.nsecsElapsed()) / 1e6, anzahl);
    return anzahl < 0 ? 1 : 0;
}

struct TLauf {
    double ms = -1;
    int zeilen = -1;
};

TLauf Laeufe(const QString& programm, const char* art, const QString& datei, const QString& ordner)
{
    std::vector<double> ms;
    TLauf l;
    for (int i = 0; i < kLaeufe; ++i) {
        const QStringList f = bench::KindLauf(programm, art, datei, QDir(ordner).filePath(QStringLiteral("haushalt.pxd")));
        if (f.size() != 2)
            return TLauf{};
        ms.push_back(f[0].toDouble());
        l.zeilen = f[1].toInt();
    }
    l.ms = Median(ms);
    return l;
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
    const TLauf p = Laeufe(app.applicationFilePath(), "--pennox", d.datei, temp.path());
    const TLauf r = Laeufe(app.applicationFilePath(), "--roh", d.datei, temp.path());
    if (p.ms < 0 || r.ms < 0)
        ziele.Fehler("the search in the booking centre or its floor did not run on the file");
    std::printf("search \"%s\" in the booking centre's all-accounts list, OK to the redrawn list: %.1f ms (%d rows); floor %.1f ms (%d found)\n",
                kSuche, p.ms, p.zeilen, r.ms, r.zeilen);
    ziele.Ergebnis("the bookings found", p.zeilen == r.zeilen,
                   QStringLiteral("the list %1 rows, the floor %2").arg(p.zeilen).arg(r.zeilen).toStdString());
    ziele.Zeit(QStringLiteral("search in %1 bookings, OK to the redrawn list").arg(d.buchungen).toStdString(), p.ms, 300);
    return ziele.Ende();
}
