// Opening the online centre on 5,000 outbox rows (the page built and shown with its preparation:
// result rows, due orders, collective heads, send marks), beside the raw SQLCipher read of the same
// rows with their accounts' access kind. Aim: the page open within 200 ms.
#include "payments/outbox/frmAusgangskorb.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

// The number of listed rows, singles and collective heads together, without the members. Both
// measurements compare their count with it, so Prepare must create exactly this many rows with
// AkViewState above 0. At 5000 there are 100 heads, and their 200 members come on top.
const int kZeilen = bench::Size(5000, 50);
QString g_datei;
std::map<std::string, double> g_best;
int g_gelesen = 0;

// Keeps the smallest time per name, so that one iteration slowed by other load does not set the
// reported figure. The first time for a name is taken as it comes.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Writes the text of a message box to stderr and answers with the default result of its buttons,
// so that a box raised while the page opens cannot hold up an unattended run.
class Konsole : public MsgBoxHandler {
public:
    int show(const MsgBoxRequest& r) override
    {
        px::bench::DruckIn(stderr, "message: %s\n", qPrintable(r.text));
        return MsgBoxDefaultResult(r.buttons);
    }
};

// The ids come from a counter of their own rather than from i, because members use up numbers too:
// the head at i = 50 gets AkID 50, its members 51 and 52, and the row for i = 51 gets 53. A data
// file that cannot be created or opened ends the program.
void Prepare(const QString& datei)
{
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // One transaction spans the account and all order rows; otherwise each insert would be
    // committed by itself and the set-up would take far longer.
    TVXTransaction tx(GlobalDatabase);
    q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                 "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit) "
                                 "VALUES (1, 'Giro', 101, '33355555', '12345678', 'EUR', 3, 0, 0, 0, 0)"));
    q->ExecSql();
    // Single transfers and debits, deferred ones, and every 50th a collective head with two members.
    q->SetSqlText(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, Ursprung, "
                                 "AkADatum, AkKontoName, AkEmpfName, AkBetrag, AkBetragWK) VALUES (:id, :v, 1, 0, :a, :view, :s, 0, 46091, "
                                 "'Giro', :name, :betrag, 'EUR')"));
    int id = 0;
    for (int i = 1; i <= kZeilen; ++i) {
        const bool kopf = i % 50 == 0;
        const int akId = ++id;
        q->SetParam(QStringLiteral("id"), akId, TFieldType::ftInteger);
        // The head is tested first: i = 150 is divisible by 3 as well but becomes 22, while i = 3
        // gives 30 and i = 4 gives 20.
        q->SetParam(QStringLiteral("v"), kopf ? 22 : i % 3 == 0 ? 30 : 20, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("a"), i % 7 == 0 ? 4 : 2, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("view"), 1, TFieldType::ftInteger);
        // A head carries its own AkID as collective id, its members carry the head's, and a single
        // order has 0.
        q->SetParam(QStringLiteral("s"), kopf ? akId : 0, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i), TFieldType::ftString);
        q->SetParam(QStringLiteral("betrag"), -(1 + i % 500) - (i % 100) / 100.0, TFieldType::ftFloat);
        q->ExecSql();
        if (!kopf)
            continue;
        for (int m = 0; m < 2; ++m) {
            q->SetParam(QStringLiteral("id"), ++id, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("v"), 20, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("a"), 2, TFieldType::ftInteger);
            // 0 keeps the members out of the raw query, which asks for values above 0, and out of
            // the expected count.
            q->SetParam(QStringLiteral("view"), 0, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("s"), akId, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Mitglied %1").arg(id), TFieldType::ftString);
            q->SetParam(QStringLiteral("betrag"), -5.0, TFieldType::ftFloat);
            q->ExecSql();
        }
    }
    tx.Commit();
}

void Oeffnen(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            payments::TFormAusgangskorb page;
            page.ShowPage();
            QApplication::processEvents();
            g_gelesen = page.Zeilen();
            Keep("seite", t.nsecsElapsed() / 1e6);
            // The page is destroyed at the end of this block; pausing first keeps that out of the
            // measured time.
            state.PauseTiming();
        }
        state.ResumeTiming();
        if (g_gelesen != kZeilen) {
            state.SkipWithError("not every row listed");
            break;
        }
    }
}

// The same rows through the C API: the listed rows with their account's access kind, every column
// the page shows.
void Roh(benchmark::State& state)
{
    // Each pass opens and closes the file itself, inside the measured time, so no statement or
    // page cache of an earlier connection is reused.
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sqlite3* db = bench::OeffneRoh(g_datei);
        sqlite3_stmt* s = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "SELECT a.AkID, a.Vorgang, a.AkAktiv, a.AkADatum, a.AkBetrag, a.AkBetragWK, a.AkEmpfName, a.AkKontoname, "
                                         "k.OnlineZugang, a.AkSammlerId, a.Ursprung, a.KontoID, a.BuchungID FROM Ausgangskorb a LEFT JOIN "
                                         "KontoIntern k ON a.KontoID=k.KontoID WHERE a.AkViewState>0 ORDER BY a.AkID",
                                         -1, &s, nullptr),
                      db);
        int n = 0;
        double summe = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            summe += sqlite3_column_double(s, 4);
            const unsigned char* name = sqlite3_column_text(s, 6);
            // Counts the rows that have a payee name; Prepare gives one to each row, so the total
            // must equal kZeilen.
            n += name ? 1 : 0;
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        Keep("roh", t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(summe);
        if (n != kZeilen) {
            state.SkipWithError("raw read missed rows");
            break;
        }
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    // Has to be set before the QApplication is constructed, which picks its platform then. A value
    // given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    // A fixed clock gives work that depends on the date the same day in each run.
    platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    entities::RegisterGlobalDzoFactories();
    setMsgBoxHandler(std::make_shared<Konsole>());
    g_datei = dir.filePath(QStringLiteral("korb.pxd"));
    Prepare(g_datei);
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    CloseDatenbank();
    // Tested before the output, because operator[] would insert a missing name with 0 and the
    // ratio would then divide by it.
    if (g_best.count("seite") && g_best.count("roh"))
        px::bench::Druck("online centre opened on %d outbox rows: %.1f ms (aim 200); raw SQLCipher read of the same rows %.1f ms; ratio %.2f\n",
                    kZeilen, g_best["seite"], g_best["roh"], g_best["seite"] / g_best["roh"]);
    platform::resetClock();
    ziele.Ergebnis("online centre", g_best.count("seite") && g_best.count("roh"), "a run failed");
    ziele.Zeit("online centre opened on " + std::to_string(kZeilen) + " outbox rows", g_best["seite"], 200);
    return ziele.Ende();
}
