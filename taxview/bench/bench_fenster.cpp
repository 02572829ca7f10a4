// The tax preview as the main program reaches it, on a file of 100,000 bookings of which 10,000 fall
// into tax categories of the year (PX_BENCH_SMOKE: 2,000 and 200), each figure beside its floor in the
// same run:
// (a) Steuer_CalcEx with loading and unloading the library (target: under 300 ms), beside the raw
//     SQLCipher reads of the same year (open and key, the taxviewer row, the year's tax bookings);
//     the first call of a process three ways: the very first on a new installation and file, and the
//     one call the start page makes in a program just started (a process of its own each time,
//     beside the raw reads as the first work of a process of their own);
// (b) Steuer_ShowEx until the overview and the result labels stand (target: under 500 ms), beside the
//     same raw reads;
// (c) a page switch through the menu's link, the slowest of all pages (target: under 50 ms), beside
//     building, showing and painting a plain frame of as many edits and labels.
// Fails when the library does not compute or a page does not come up.
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "taxview/core/uSteuerItems.h"
#include "taxview/export/SteuerExports.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace px;
using px::bench::OeffneRoh;
using px::bench::Pruefe;

namespace {

constexpr int kJahr = 2005;
// 01.01.2005 as a day number.
constexpr double kJahrBeginn = 38353.0;

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void Sql(sqlite3* db, const QString& sql)
{
    Pruefe(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
}

// The bookings in one statement: every tenth a tax booking of the year, the others in the year before
// or without a tax category; the year's row of taxviewer gets a wage so that the year computes.
void Baue(const QString& datei, int buchungen)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create the file");
    CloseDatenbank();
    QFile::remove(datei + QStringLiteral(".lock"));
    const QList<int>& kat = taxview::SteuerPxKategorien();
    QStringList faelle;
    for (int i = 0; i < kat.size(); ++i)
        faelle << QStringLiteral("WHEN %1 THEN %2").arg(i).arg(kat[i]);
    sqlite3* db = OeffneRoh(datei);
    Sql(db, QStringLiteral("BEGIN"));
    Sql(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
                           "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, KategorieID1, "
                           "KategorieID2, Kategorie2, Standort, Status, SplittID, Art, SteuerRelevanz) "
                           "SELECT i + 1, 1, -((i * 7919) % 40001 + 100) / 100.0, "
                           "CASE WHEN i % 10 = 0 THEN %2 + (i * 365) / %1 ELSE %2 - 400 + i % 300 END, "
                           "CASE WHEN i % 10 = 0 THEN %2 + (i * 365) / %1 ELSE %2 - 400 + i % 300 END, 'EUR', 131, "
                           "CASE WHEN i % 10 = 0 OR i % 2 = 1 THEN CASE i % %3 %4 END ELSE 0 END, 'Steuerkategorie', 3, 0, 0, 0, 0 "
                           "FROM n")
                .arg(buchungen)
                .arg(kJahrBeginn, 0, 'f', 1)
                .arg(kat.size())
                .arg(faelle.join(QLatin1Char(' '))));
    Sql(db, QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 45000, lohnsteuer1 = 8000 WHERE steuerjahr = %1").arg(kJahr));
    if (sqlite3_changes(db) != 1)
        throw std::runtime_error("the file has no taxviewer row of the year");
    Sql(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

// What the library reads for the year, through the C API: the year's taxviewer row and the year's
// tax bookings.
int RohLesen(const QString& datei, double& ms)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = OeffneRoh(datei);
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT * FROM taxviewer WHERE steuerjahr = ?1", -1, &s, nullptr), db);
    sqlite3_bind_int(s, 1, kJahr);
    double summe = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            summe += sqlite3_column_double(s, c);
    sqlite3_finalize(s);
    QStringList ids;
    for (int id : taxview::SteuerPxKategorien())
        ids << QString::number(id);
    const QByteArray sql = (QStringLiteral("SELECT BuchungID, BuchungsDatum, KategorieID2, Kategorie2, BetragEUR, Status, SteuerRelevanz, "
                                           "SteuerAbschreibung, AbschreibungsDauer FROM Kategorie INNER JOIN Buchung ON Kategorie.KategorieID = "
                                           "Buchung.KategorieID2 WHERE KategorieID2 IN (")
                            + ids.join(QLatin1Char(',')) + QStringLiteral(") AND BuchungsDatum >= ?1 AND BuchungsDatum < ?2"))
                               .toUtf8();
    Pruefe(sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr), db);
    sqlite3_bind_double(s, 1, kJahrBeginn);
    sqlite3_bind_double(s, 2, kJahrBeginn + 365);
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        summe += sqlite3_column_double(s, 4);
        n += sqlite3_column_bytes16(s, 3) >= 0 ? 1 : 0;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    ms = Ms(t);
    return summe != 0 ? n : -1;
}

// The floor of a page switch: a plain frame of as many rows as the largest page, built, shown and
// painted in the window's content panel, the former one deleted.
double RohSeite(QWidget* panel, QWidget*& vorher)
{
    QElapsedTimer t;
    t.start();
    delete vorher;
    auto* f = new QFrame(panel);
    auto* g = new QGridLayout(f);
    for (int i = 0; i < 12; ++i) {
        g->addWidget(new QLabel(QStringLiteral("Zeile %1:").arg(i), f), i, 0);
        g->addWidget(new QLineEdit(QStringLiteral("1.234,56 €"), f), i, 1);
        g->addWidget(new QLineEdit(QStringLiteral("0,00 €"), f), i, 2);
    }
    f->resize(panel->size());
    f->show();
    panel->window()->repaint();
    vorher = f;
    return Ms(t);
}

QWidget* Fenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormTaxviewer") && w->isVisible())
            return w;
    return nullptr;
}

// The page shown in the window, or null.
QWidget* Seite(QWidget* fenster)
{
    for (QWidget* w : fenster->findChildren<QWidget*>())
        if (w->isVisible() && w->inherits("px::taxview::TSteuerFrame"))
            return w;
    return nullptr;
}

px::bench::Ziele* g_ziele = nullptr;

void Zeile(const QString& was, double ms, double floorMs, double ziel)
{
    px::bench::Druck("%-60s %9.1f %9.1f %7.2f %8.0f\n", qPrintable(was), ms, floorMs, floorMs > 0 ? ms / floorMs : 0.0, ziel);
    if (g_ziele)
        g_ziele->Zeit(was.trimmed().toStdString(), ms, ziel);
}

} // namespace

// One call in a process of its own, as the start page makes it after the program started, or the
// raw reads as the first work of a process; prints its time.
int ErsterAufruf(const QByteArray& was, const QByteArray& datei)
{
    QElapsedTimer t;
    t.start();
    int rc = -1;
    if (was == "--roh") {
        double ms = 0;
        rc = RohLesen(QString::fromUtf8(datei), ms) > 0 ? 1 : -1;
    } else {
        QLibrary lib(QStringLiteral(PX_TAXVIEW_LIB));
        auto calc = reinterpret_cast<TSteuer_CalcEx>(lib.resolve("Steuer_CalcEx"));
        double r1 = 0, r2 = 0;
        rc = calc ? calc(kJahr, &r1, &r2, datei.constData()) : -1;
        lib.unload();
    }
    px::bench::Druck("%d %.3f\n", rc, Ms(t));
    return rc == 1 ? 0 : 1;
}

// The median time of a number of processes of their own; -1 when one fails.
double InEigenemProzess(const char* was, const QString& datei, int runden)
{
    QList<double> zeiten;
    for (int i = 0; i < runden; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(was), datei});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return -1;
        double ms = 0;
        if (!px::bench::Lies(p.readAllStandardOutput().trimmed().split(' ').value(1).constData(), ms))
            return -1;
        zeiten << ms;
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    if (argc == 3)
        return ErsterAufruf(argv[1], argv[2]);
    const int buchungen = px::bench::Size(100000, 2000);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("steuer.pxd"));
    try {
        Baue(datei, buchungen);
    } catch (const std::exception& e) {
        px::bench::Druck("ERROR OCCURRED: %s\n", e.what());
        return 1;
    }
    const QByteArray pfad = datei.toUtf8();
    bool falsch = false;

    // (a) the silent calculation, loading and unloading the library as the start page does: the first
    // call (the library's file not yet in memory) and the median of the calls after it.
    double rohMs = 0, calcErstMs = 0;
    int rohZeilen = 0, rcCalc = 1;
    QList<double> calcMs, rohListe;
    QElapsedTimer t;
    double r1 = 0, r2 = 0;
    for (int lauf = 0; lauf < 6; ++lauf) {
        double roh = 0;
        rohZeilen = RohLesen(datei, roh);
        rohListe << roh;
        t.start();
        QLibrary lib(QStringLiteral(PX_TAXVIEW_LIB));
        auto calc = reinterpret_cast<TSteuer_CalcEx>(lib.resolve("Steuer_CalcEx"));
        const int rc = calc ? calc(kJahr, &r1, &r2, pfad.constData()) : -1;
        lib.unload();
        if (rc != 1)
            rcCalc = rc;
        (lauf == 0 ? calcErstMs : calcMs.emplaceBack()) = Ms(t);
    }
    std::sort(calcMs.begin(), calcMs.end());
    std::sort(rohListe.begin(), rohListe.end());
    rohMs = rohListe[rohListe.size() / 2];
    const int prozesse = px::bench::Size(5, 1);
    const double startMs = InEigenemProzess("--steuer", datei, prozesse);
    const double startRohMs = InEigenemProzess("--roh", datei, prozesse);
    if (startMs < 0 || startRohMs < 0) {
        px::bench::Druck("  WRONG: the call in a process of its own failed\n");
        falsch = true;
    }
    if (rcCalc != 1 || rohZeilen != buchungen / 10) {
        px::bench::Druck("  WRONG: Steuer_CalcEx answered %d, the floor read %d rows\n", rcCalc, rohZeilen);
        falsch = true;
    }

    // (b) the window until its first screen stands, and (c) every page of its menu in turn.
    const QStringList seiten{QStringLiteral("frmt_grunddaten"),     QStringLiteral("frmt_einnahmen"),      QStringLiteral("frmt_fahrten"),
                             QStringLiteral("frmt_werbungskosten"), QStringLiteral("frmt_einkuenfte"),     QStringLiteral("frmt_versicherungen"),
                             QStringLiteral("frmt_sonderausgaben"), QStringLiteral("frmt_abzuege"),        QStringLiteral("frmt_overview")};
    double showMs = -1, wechselMs = 0, rohWechselMs = 0;
    QString langsamste;
    int gewechselt = 0;
    QTimer warte;
    warte.setInterval(0);
    QObject::connect(&warte, &QTimer::timeout, [&] {
        // The overview comes up after the year was loaded and computed and its labels written.
        QWidget* f = Fenster();
        if (!f || !Seite(f) || !QByteArray(Seite(f)->metaObject()->className()).endsWith("TUeberblickFrame"))
            return;
        warte.stop();
        f->repaint();
        showMs = Ms(t);
        auto* menu = f->findChild<QLabel*>(QStringLiteral("AdvPanelMenu"));
        auto* panel = f->findChild<QWidget*>(QStringLiteral("PanelContent"));
        for (const QString& s : seiten) {
            const QWidget* vorher = Seite(f);
            QElapsedTimer w;
            w.start();
            QMetaObject::invokeMethod(menu, "linkActivated", Qt::DirectConnection, Q_ARG(QString, s));
            f->repaint();
            const double ms = Ms(w);
            gewechselt += Seite(f) != vorher ? 1 : 0;
            if (ms > wechselMs) {
                wechselMs = ms;
                langsamste = s;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QWidget* roh = nullptr;
        for (int i = 0; i < seiten.size(); ++i)
            rohWechselMs = std::max(rohWechselMs, RohSeite(panel, roh));
        delete roh;
        f->close();
    });
    warte.start();
    t.restart();
    QLibrary fensterLib(QStringLiteral(PX_TAXVIEW_LIB));
    auto show = reinterpret_cast<TSteuer_ShowEx>(fensterLib.resolve("Steuer_ShowEx"));
    std::uint16_t jahr = 0;
    const int rcShow = show ? show(nullptr, &r1, &r2, pfad.constData(), &jahr) : -1;
    fensterLib.unload();
    if (rcShow != 1 || showMs < 0 || gewechselt != seiten.size()) {
        px::bench::Druck("  WRONG: Steuer_ShowEx answered %d, %d of %lld pages came up\n", rcShow, gewechselt, qlonglong(seiten.size()));
        falsch = true;
    }

    g_ziele = &ziele;
    px::bench::Druck("%-60s %9s %9s %7s %8s\n", "tax preview from the main program", "ms", "floor ms", "ratio", "target");
    Zeile(QStringLiteral("(a) Steuer_CalcEx with loading, %1 bookings, median").arg(buchungen), calcMs[calcMs.size() / 2], rohMs, 300);
    Zeile(QStringLiteral("    the first call, new installation and file"), calcErstMs, rohListe.last(), 300);
    Zeile(QStringLiteral("    the first call of a program just started, median"), startMs, startRohMs, 300);
    Zeile(QStringLiteral("(b) Steuer_ShowEx until the overview stands"), showMs, rohMs, 500);
    Zeile(QStringLiteral("(c) slowest page switch (%1)").arg(langsamste), wechselMs, rohWechselMs, 50);
    ziele.Ergebnis("tax preview", !falsch);
    return ziele.Ende();
}
