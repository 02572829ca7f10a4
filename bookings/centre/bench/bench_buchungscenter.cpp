// The booking centre opened on an account of 1,000,000 bookings (PX_BENCH_BUCHUNGEN for another size):
// the page shown offscreen with its first screen, the running balances and the balance line, beside
// the raw SQLCipher floor: the same first screen of rows read by a walk of the account index from its
// end, no sort. Prints both times, the
// ratio, and the memory after showing at a tenth of the size and at the full size (the grid reads as
// it scrolls, so the memory must not grow with the count). Fails when the page shows other rows than
// the floor or another balance.
#include "bookings/centre/frmBuchungsCenter.h"
#include "entities/settings/uObjUser.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "shell/commands/uHistory.h"
#include "testsupport/BenchSize.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace px;
using namespace px::bookings;

namespace {

const QDate kHeute(2026, 12, 31);

using px::bench::OeffneRoh;
using px::bench::Pruefe;

// One giro account with its bookings spread over this year, running balances kept.
void Baue(const QString& datei, int buchungen)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()))
        throw std::runtime_error("cannot create the file");
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    Pruefe(sqlite3_exec(db, "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand) VALUES (1, 'Girokonto', 101, 'EUR', 0, 0)",
                        nullptr, nullptr, nullptr),
           db);
    sqlite3_stmt* b = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                                  "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Art, Stand, Inhaberkontoname) "
                                  "VALUES (?1, 1, ?2, ?3, ?3, 'EUR', 'Empfänger', 'Rechnung', 5, 'Kategorie', 3, 0, 0, 0, ?4, 'Girokonto')",
                              -1, &b, nullptr),
           db);
    const double start = toDayNumber(QDate(kHeute.year(), 1, 1));
    long long stand = 0;
    for (int i = 0; i < buchungen; ++i) {
        const long long cent = (i * 7919LL) % 40001 - 19000;
        stand += cent;
        sqlite3_reset(b);
        sqlite3_bind_int(b, 1, i + 1);
        sqlite3_bind_double(b, 2, double(cent) / 100.0);
        sqlite3_bind_double(b, 3, start + (i * 360LL) / buchungen);
        sqlite3_bind_double(b, 4, double(stand) / 100.0);
        Pruefe(sqlite3_step(b), db);
    }
    sqlite3_finalize(b);
    const std::string konto = "UPDATE KontoIntern SET Kontostand = " + std::to_string(double(stand) / 100.0) + " WHERE KontoID = 1";
    Pruefe(sqlite3_exec(db, konto.c_str(), nullptr, nullptr, nullptr), db);
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    // A household's file is at the program's version: its upgrade is not part of showing the page.
    if (!OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot open the file");
    CloseDatenbank();
}

struct Zeile {
    int id = 0;
    long long standCent = 0;
};

// The floor: the newest rows of the account, as many as the first screen shows, through the account
// index in its order.
std::vector<Zeile> Roh(const QString& datei, int zeilen, double& ms)
{
    std::vector<Zeile> out;
    sqlite3* db = OeffneRoh(datei);
    {
        sqlite3_stmt* s = nullptr;
        Pruefe(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr), db);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT * FROM Buchung INDEXED BY IX_Buchung_KontoBetrag WHERE KontoID = 1 AND Standort > 1 "
                                  "ORDER BY Valuta DESC, BuchungID DESC LIMIT ?1", -1,
                              &s, nullptr),
           db);
    sqlite3_bind_int(s, 1, zeilen);
    const int cols = sqlite3_column_count(s);
    int idCol = 0, standCol = 0;
    for (int c = 0; c < cols; ++c) {
        const std::string n = sqlite3_column_name(s, c);
        if (n == "BuchungID")
            idCol = c;
        if (n == "Stand")
            standCol = c;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c)
            (void)sqlite3_column_text(s, c);
        out.push_back({sqlite3_column_int(s, idCol), std::llround(sqlite3_column_double(s, standCol) * 100)});
    }
    sqlite3_finalize(s);
    ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return out;
}

double RssMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

struct Ergebnis {
    double ms = 0, rohMs = 0, rssMb = 0;
    bool falsch = false;
};

Ergebnis Lauf(QWidget& host, const QString& datei, int buchungen)
{
    Ergebnis e;
    if (!OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot open the file");
    // The file's rows carry their running balances: the page keeps them, it need not compute them.
    ObjUser().SetSaldoBerechnung(true);
    QElapsedTimer t;
    t.start();
    frmBuchungsCenter::generateForm();
    frmBuchungsCenter::showForm(1, 0);
    TFormBuchungscenter* seite = FormBuchungscenter();
    // The first screen drawn.
    seite->PanelForm->repaint();
    QCoreApplication::processEvents();
    e.ms = double(t.nsecsElapsed()) / 1e6;
    e.rssMb = RssMb();

    TBuchungslisteGrid* g = seite->DBGridBuchungsliste;
    const int oben = std::max(0, g->rowAt(0));
    const int unten = g->rowAt(g->viewport()->height() - 1) < 0 ? g->DataModel()->rowCount() - 1 : g->rowAt(g->viewport()->height() - 1);
    const int sichtbar = unten - oben + 1;
    const std::vector<Zeile> roh = Roh(datei, std::max(1, sichtbar), e.rohMs);
    if (g->DataModel()->rowCount() != buchungen || sichtbar < 1) {
        std::printf("  WRONG: %d rows shown of %d, %d on screen\n", g->DataModel()->rowCount(), buchungen, sichtbar);
        e.falsch = true;
    }
    // The screen holds the newest rows, the focused one last, with the floor's running balances.
    for (int i = 0; i < sichtbar && size_t(i) < roh.size(); ++i) {
        const int row = unten - i;
        const int id = g->BuchungIDAn(row);
        const long long stand = std::llround(g->FeldWert(row, QStringLiteral("Stand")) * 100);
        if (id != roh[size_t(i)].id || stand != roh[size_t(i)].standCent) {
            std::printf("  WRONG: row %d shows booking %d (%lld) where the floor has %d (%lld)\n", row, id, stand, roh[size_t(i)].id,
                        roh[size_t(i)].standCent);
            e.falsch = true;
            break;
        }
    }
    if (seite->FokusBuchungID() != buchungen)
        e.falsch = true;
    if (seite->LabelMaxbuchungen->text().isEmpty())
        e.falsch = true;
    frmBuchungsCenter::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::TObjHistory::Instance().Clear();
    CloseDatenbank();
    (void)host;
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    // The files are built by a child run, so what building them left on the heap is not counted.
    if (argc == 4 && qstrcmp(argv[1], "--baue") == 0) {
        QCoreApplication app(argc, argv);
        platform::setFixedNow(QDateTime(kHeute, QTime(12, 0)));
        Baue(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int voll = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN") > 0 ? qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN")
                                                                         : px::bench::Size(1000000, 500);
    px::test::TempHome home;
    platform::setFixedNow(QDateTime(kHeute, QTime(12, 0)));
    QWidget host;
    host.setLayout(new QVBoxLayout);
    host.resize(1200, 800);
    shell::TObjHistory::Instance().SetHost(&host);
    host.show();
    bool falsch = false;
    // Both files first, so the memory after each showing compares the pages alone.
    QTemporaryDir temp;
    const int groessen[] = {voll / 10, voll};
    QStringList dateien;
    for (int n : groessen) {
        dateien << temp.filePath(QStringLiteral("centre%1.pxd").arg(n));
        if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--baue"), dateien.last(), QString::number(n)}) != 0) {
            std::printf("  cannot build the file of %d bookings\n", n);
            return 1;
        }
    }
    entities::RegisterGlobalDzoFactories();
    std::printf("%-44s %10s %10s %8s %10s\n", "booking centre shown", "ms", "floor ms", "ratio", "RSS MB");
    for (int i = 0; i < 2; ++i) {
        const int n = groessen[i];
        const Ergebnis e = Lauf(host, dateien[i], n);
        falsch = falsch || e.falsch;
        std::printf("%-44s %10.1f %10.2f %8.1f %10.1f\n", qPrintable(QStringLiteral("%1 bookings, first screen").arg(n)), e.ms, e.rohMs,
                    e.rohMs > 0 ? e.ms / e.rohMs : 0.0, e.rssMb);
    }
    return falsch ? 1 : 0;
}
