// A send run of 1,000 active transfers in one request against the simulated bank, with the answer
// handlers and protocol rows; beside the raw SQLCipher work on the same rows (the outbox rows
// removed, the protocol rows written) plus the simulator's own time in the run. Aim: within 3x.
// Also the longest gap between two progress reports of the run (aim: at most 100 ms).
#include "payments/send/uAusgangskorbSenden.h"

#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "platform/banking/SimulatedBank.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

const int kAuftraege = bench::Size(1000, 20);
QString g_template;
QTemporaryDir* g_dir = nullptr;
std::map<std::string, double> g_best;
double g_simMs = 0, g_maxLuecke = 0;
QString g_lueckeWo; // the two reports around the longest gap

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Messages go to the console: a run that shows one did not go as planned.
class Konsole : public MsgBoxHandler {
public:
    int show(const MsgBoxRequest& r) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return MsgBoxDefaultResult(r.buttons);
    }
};

// The simulated bank, timed.
class Gemessen : public platform::IBankingComponent {
public:
    explicit Gemessen(platform::SimulatedBank* bank) : m_bank(bank) {}
    bool processRequest(const QString& request, QString& response, QString& error) override
    {
        QElapsedTimer t;
        t.start();
        const bool ok = m_bank->processRequest(request, response, error);
        ms += t.nsecsElapsed() / 1e6;
        return ok;
    }
    void cancelRequest() override { m_bank->cancelRequest(); }
    void setTdbPfad(const QString& path) override { m_bank->setTdbPfad(path); }
    QString tdbPfad() const override { return m_bank->tdbPfad(); }
    double ms = 0;

private:
    platform::SimulatedBank* m_bank;
};

void Prepare()
{
    g_template = g_dir->filePath(QStringLiteral("vorlage.pxd"));
    if (!CreateDatenbank(g_template, QString()) || !OpenDatenbank(g_template, QString(), true)) {
        std::fprintf(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    {
        TVXTransaction tx(GlobalDatabase);
        q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                     "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, OnlineZeitraum) "
                                     "VALUES (1, 'Giro', 101, '33355555', '12345678', 'EUR', 3, 0, 0, 0, 0, 30)"));
        q->ExecSql();
        q->SetSqlText(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, DirektSenden, "
                                     "AkSenden, AkKontoName, AkKontoBLZ, AkKontoNr, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkBetrag, AkBetragWK, AkText) "
                                     "VALUES (:id, 20, 1, 0, 2, 1, 0, TRUE, TRUE, 'Giro', '33355555', '12345678', :name, '33355555', '2002', "
                                     ":betrag, 'EUR', :zweck)"));
        for (int i = 1; i <= kAuftraege; ++i) {
            q->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i), TFieldType::ftString);
            q->SetParam(QStringLiteral("betrag"), -(1 + i % 500) - (i % 100) / 100.0, TFieldType::ftFloat);
            q->SetParam(QStringLiteral("zweck"), QStringLiteral("Rechnung %1").arg(i), TFieldType::ftString);
            q->ExecSql();
        }
        tx.Commit();
    }
    q.reset();
    CloseDatenbank();
}

QString FreshCopy(const QString& name)
{
    const QString f = g_dir->filePath(name);
    QFile::remove(f);
    QFile::remove(f + QStringLiteral(".lock"));
    QFile::copy(g_template, f);
    return f;
}

QByteArray Szenario()
{
    // One TAN per order.
    QStringList tans;
    for (int i = 0; i < kAuftraege + 10; ++i)
        tans << QStringLiteral("\"%1\"").arg(100000 + i);
    return QStringLiteral(R"({"banks": [{"blz": "33355555", "name": "Demobank", "accessKinds": [{"key": "PIN-TAN_Internet"}]}],
        "customers": [{"blz": "33355555", "userId": "1", "pin": "24680", "autoSign": true, "tans": [%1], "accounts": ["12345678"]}],
        "accounts": [{"blz": "33355555", "number": "12345678", "balance": "1000000.00"}, {"blz": "33355555", "number": "2002", "balance": "0"}]})")
        .arg(tans.join(QLatin1Char(',')))
        .toUtf8();
}

void Lauf(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenDatenbank(FreshCopy(QStringLiteral("lauf.pxd")), QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        platform::SimulatedBank bank(g_dir->filePath(QStringLiteral("sim%1").arg(++n)));
        QString error;
        bank.loadScenarioJson(Szenario(), &error);
        bank.OnSecret = [](const QString&, QString& value) {
            value = QStringLiteral("24680");
            return true;
        };
        auto comp = std::make_unique<Gemessen>(&bank);
        Gemessen* gemessen = comp.get();
        online::InstallOnline(std::move(comp));
        payments::TSendeSenke senke;
        QElapsedTimer seitLetzter;
        double luecke = 0;
        QString vorher = QStringLiteral("Start"), wo;
        const auto melden = [&](const QString& was) {
            const double ms = seitLetzter.nsecsElapsed() / 1e6;
            if (ms > luecke) {
                luecke = ms;
                wo = vorher + QStringLiteral(" -> ") + was;
            }
            vorher = was;
            seitLetzter.restart();
        };
        senke.zeile = [&](const QString& z) { melden(z); };
        senke.fortschritt = [&](int n, int) { melden(QStringLiteral("Antwort %1").arg(n)); };
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        seitLetzter.start();
        const payments::TSendeErgebnis e = payments::AkAuftraegeAbschicken(true, false, 0, senke);
        const double ms = t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        Keep("lauf", ms - gemessen->ms);
        g_simMs = gemessen->ms;
        melden(QStringLiteral("Ende"));
        if (luecke > g_maxLuecke) {
            g_maxLuecke = luecke;
            g_lueckeWo = wo;
        }
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Count(*) FROM OnlineHistory WHERE FehlerStatus='Ok'"));
        q->Open();
        const int ok = q->GetDataSet()->Field(0).AsInteger();
        if (ok != kAuftraege) {
            q->SetSqlText(QStringLiteral("SELECT Aktion || ' | ' || MText || ' | ' || FehlerStatus FROM OnlineHistory"));
            q->Open();
            std::fprintf(stderr, "%s\n%s\n", qPrintable(q->GetDataSet()->Field(0).AsString()), qPrintable(online::Trandor()->LetzteAntwort().left(400)));
        }
        q.reset();
        online::RemoveOnline();
        CloseDatenbank();
        if (!e.gesendet || ok != kAuftraege) {
            std::fprintf(stderr, "gesendet %d, ok %d, jobs %d, sent %d\n", int(e.gesendet), ok, e.auftraege, e.gesendeteTransaktionen);
            state.SkipWithError("not every order was sent");
            break;
        }
        state.ResumeTiming();
    }
}

// The same rows' work through the C API on the open file: each outbox row removed, each protocol
// row written.
void Roh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString f = FreshCopy(QStringLiteral("roh.pxd"));
        // Opened and keyed before the clock starts, as the program's file is: the key is derived
        // at the first read.
        sqlite3* db = bench::OeffneRoh(f);
        bench::Pruefe(sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The jobs to send, read once.
        bench::Pruefe(sqlite3_exec(db, "SELECT * FROM Ausgangskorb WHERE AkAktiv = 2 ORDER BY AkID", nullptr, nullptr, nullptr), db);
        bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt *del = nullptr, *ins = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, "DELETE FROM Ausgangskorb WHERE AkID=?", -1, &del, nullptr), db);
        bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO OnlineHistory (ID, Datum, Konto, Aktion, MText, FehlerStatus) VALUES (?, ?, 'Giro', "
                                             "'Überweisung', ?, 'Ok')", -1, &ins, nullptr), db);
        for (int i = 1; i <= kAuftraege; ++i) {
            // Each answer is stored whole or not at all.
            bench::Pruefe(sqlite3_exec(db, "SAVEPOINT antwort", nullptr, nullptr, nullptr), db);
            sqlite3_bind_int(del, 1, i);
            bench::Pruefe(sqlite3_step(del), db);
            sqlite3_reset(del);
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_double(ins, 2, 46091.5);
            const QByteArray text = QStringLiteral("Empfänger %1\r\n%2 €").arg(i).arg(i).toUtf8();
            sqlite3_bind_text(ins, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            bench::Pruefe(sqlite3_step(ins), db);
            sqlite3_reset(ins);
            bench::Pruefe(sqlite3_exec(db, "RELEASE antwort", nullptr, nullptr, nullptr), db);
        }
        sqlite3_finalize(del);
        sqlite3_finalize(ins);
        bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        Keep("roh", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Lauf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    g_dir = &dir;
    platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    entities::RegisterGlobalDzoFactories();
    setMsgBoxHandler(std::make_shared<Konsole>());
    Prepare();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("lauf") && g_best.count("roh"))
        std::printf("send run of %d orders: %.1f ms without the simulator (simulator %.1f ms); raw SQLCipher on the same rows %.1f ms; "
                    "ratio %.2f (aim 3); with the simulator on both sides %.2f; longest gap between progress reports %.1f ms (aim 100, %s)\n",
                    kAuftraege, g_best["lauf"], g_simMs, g_best["roh"], g_best["lauf"] / g_best["roh"],
                    (g_best["lauf"] + g_simMs) / (g_best["roh"] + g_simMs), g_maxLuecke, qPrintable(g_lueckeWo));
    platform::resetClock();
    ziele.Ergebnis("send run", g_best.count("lauf") && g_best.count("roh"), "a run failed");
    ziele.Verhaeltnis("send run of " + std::to_string(kAuftraege) + " orders", g_best["lauf"], g_best["roh"], 3);
    ziele.Zeit("send run longest gap between progress reports", g_maxLuecke, 100);
    return ziele.Ende();
}
