// A send run of 1,000 active transfers in one request against the simulated bank, with the answer
// handlers and protocol rows, without the simulator's own time; beside the same work done plainly:
// the jobs read through the SQLCipher C API, the request written with a stream writer, the bank's
// answer (the one the run got) read with a stream reader, then the outbox rows removed and the
// protocol rows written. Aim: within 3x. Also the longest gap between two progress reports of the
// run (aim: at most 100 ms).
#include "payments/send/uAusgangskorbSenden.h"
#include "payments/send/tests/SendeDatei.h"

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
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace px;

namespace {

// The data file is created with this many orders, and both the run and the floor report an error
// unless exactly this many come back as sent.
const int kAuftraege = bench::Size(1000, 20);
QString g_template;
QTemporaryDir* g_dir = nullptr;
// The fastest time in ms under "lauf" and "roh"; main forms the ratio from these two entries.
std::map<std::string, double> g_best;
// g_simMs is overwritten by each run, while g_maxLuecke keeps the longest gap of all runs.
double g_simMs = 0, g_maxLuecke = 0;
// The request and the bank's answer of the last run, for the floor.
QString g_anfrage, g_antwort;
QString g_lueckeWo; // the two reports around the longest gap

// Keeps the smallest value, so that a disturbed iteration does not spoil the result: 120, 95 and
// 110 ms leave 95.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Messages go to the console: a run that shows one did not go as planned.
class Konsole : public MsgBoxHandler {
public:
    // Answers with the default result of the buttons instead of waiting for a click, which nobody
    // could give in an unattended run.
    int show(const MsgBoxRequest& r) override
    {
        px::bench::DruckIn(stderr, "message: %s\n", qPrintable(r.text));
        return MsgBoxDefaultResult(r.buttons);
    }
};

// The simulated bank, timed.
class Gemessen : public platform::IBankingComponent {
public:
    // The bank is borrowed, not owned, and has to outlive this wrapper's use; in Lauf it lives on
    // the stack of the iteration that also calls RemoveOnline.
    explicit Gemessen(platform::SimulatedBank* bank) : m_bank(bank) {}
    bool processRequest(const QString& request, QString& response, QString& error) override
    {
        QElapsedTimer t;
        t.start();
        const bool ok = m_bank->processRequest(request, response, error);
        // Summed over all requests of a run, so Lauf can take the simulator's whole share off its
        // own time.
        ms += t.nsecsElapsed() / 1e6;
        // Copied after the time is taken, so the copies do not count as simulator time. Roh parses
        // the answer and compares its own transaction count with the request's.
        g_anfrage = request;
        g_antwort = response;
        return ok;
    }
    void cancelRequest() override { m_bank->cancelRequest(); }
    void setTdbPfad(const QString& path) override { m_bank->setTdbPfad(path); }
    QString tdbPfad() const override { return m_bank->tdbPfad(); }
    double ms = 0;

private:
    platform::SimulatedBank* m_bank;
};

// Creates the filled data file once. Runs work on copies of it, because sending empties the outbox
// and a second run on the same file would find nothing to send.
void Prepare()
{
    g_template = g_dir->filePath(QStringLiteral("vorlage.pxd"));
    if (!test::SendeDateiAnlegen(g_template, kAuftraege)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
}

// The old copy has to go first, since QFile::copy does not overwrite an existing file; the lock
// file beside it is removed too, so the new copy does not start with a leftover one.
QString FreshCopy(const QString& name)
{
    const QString f = g_dir->filePath(name);
    QFile::remove(f);
    QFile::remove(f + QStringLiteral(".lock"));
    QFile::copy(g_template, f);
    return f;
}

// One TAN per order.
QByteArray Szenario() { return test::SendeSzenario(kAuftraege + 10); }

// Times one complete send run per iteration. Opening the file, building the bank and checking the
// result happen while the benchmark clock is paused; the separate timer t covers the send call
// alone and supplies the figure that main compares.
void Lauf(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenDatenbank(FreshCopy(QStringLiteral("lauf.pxd")), QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        // The counter gives each iteration a folder of its own (sim1, sim2, sim3), so no run meets
        // the files of the one before.
        platform::SimulatedBank bank(g_dir->filePath(QStringLiteral("sim%1").arg(++n)));
        QString error;
        bank.loadScenarioJson(Szenario(), &error);
        // Supplies the same fixed value whenever the bank asks for a secret, so the run does not
        // stop for input.
        bank.OnSecret = [](const QString&, QString& value) {
            value = QStringLiteral("24680");
            return true;
        };
        auto comp = std::make_unique<Gemessen>(&bank);
        // Ownership moves to InstallOnline below, so this plain pointer is kept for reading ms
        // afterwards; it is used only before RemoveOnline.
        Gemessen* gemessen = comp.get();
        online::InstallOnline(std::move(comp));
        payments::TSendeSenke senke;
        QElapsedTimer seitLetzter;
        double luecke = 0;
        QString vorher = QStringLiteral("Start"), wo;
        // Measures the time since the previous report and remembers the longest, with the names of
        // the reports on both sides. Reports at 0, 40 and 130 ms give gaps of 40 and 90; 90 is
        // kept. Time spent inside the bank counts here, as the timer is not stopped for it.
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
        // Started with the run, so the wait for the first report is measured too, labelled from
        // "Start".
        seitLetzter.start();
        const payments::TSendeErgebnis e = payments::AkAuftraegeAbschicken(true, false, 0, senke);
        const double ms = t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        // A run of 900 ms with 300 ms spent in the bank is kept as 600.
        Keep("lauf", ms - gemessen->ms);
        g_simMs = gemessen->ms;
        // Closes the last gap; without it a long silence after the final report would go
        // unnoticed.
        melden(QStringLiteral("Ende"));
        if (luecke > g_maxLuecke) {
            g_maxLuecke = luecke;
            g_lueckeWo = wo;
        }
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The protocol is the proof of success: each order must have left a row marked Ok,
        // otherwise a fast but incomplete run would pass as a good time.
        q->SetSqlText(QStringLiteral("SELECT Count(*) FROM OnlineHistory WHERE FehlerStatus='Ok'"));
        q->Open();
        const int ok = q->GetDataSet()->Field(0).AsInteger();
        if (ok != kAuftraege) {
            // For diagnosis, shows the first protocol row and the first 400 characters of the
            // bank's answer.
            q->SetSqlText(QStringLiteral("SELECT Aktion || ' | ' || MText || ' | ' || FehlerStatus FROM OnlineHistory"));
            q->Open();
            px::bench::DruckIn(stderr, "%s\n%s\n", qPrintable(q->GetDataSet()->Field(0).AsString()), qPrintable(online::Trandor()->LetzteAntwort().left(400)));
        }
        // The query goes before the database it was created from is closed.
        q.reset();
        online::RemoveOnline();
        CloseDatenbank();
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!e.gesendet || ok != kAuftraege) {
            px::bench::DruckIn(stderr, "gesendet %d, ok %d, jobs %d, sent %d\n", int(e.gesendet), ok, e.auftraege, e.gesendeteTransaktionen);
            state.SkipWithError("not every order was sent");
            break;
        }
        // The clock must be running again here, because the next iteration begins with PauseTiming
        // and the loop's own end stops it as well.
        state.ResumeTiming();
    }
}

// One outbox row. The fields stand in the column order of the SELECT in Roh, which fills them by
// position, so both must be changed together. betrag keeps the sign of the table, negative for
// money going out.
struct TRohAuftrag {
    int id = 0;
    QString name, blz, nummer, zweck, kontoBlz, kontoNummer, waehrung;
    double betrag = 0;
};

// Copies the column at once, since SQLite's pointer is valid only until the next step or finalize;
// a NULL column becomes a null QString.
QString Text(sqlite3_stmt* st, int spalte) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, spalte))); }

// The same work done plainly on the open file: the jobs read, the request written, the answer read,
// each outbox row removed and each protocol row written.
void Roh(benchmark::State& state)
{
    // Happens when Lauf did not run before, for example when a filter selects this benchmark
    // alone, or when it failed before the bank answered.
    if (g_antwort.isEmpty()) {
        state.SkipWithError("no answer of a run to read");
        return;
    }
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
        std::vector<TRohAuftrag> auftraege;
        {
            sqlite3_stmt* sel = nullptr;
            // Takes the active rows (AkAktiv = 2) in AkID order; the result columns are read by
            // number below.
            bench::Pruefe(sqlite3_prepare_v2(db, "SELECT AkID, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkText, AkKontoBLZ, AkKontoNr, AkBetragWK, AkBetrag "
                                                 "FROM Ausgangskorb WHERE AkAktiv = 2 ORDER BY AkID",
                                                 -1, &sel, nullptr),
                          db);
            while (sqlite3_step(sel) == SQLITE_ROW)
                auftraege.push_back({sqlite3_column_int(sel, 0), Text(sel, 1), Text(sel, 2), Text(sel, 3), Text(sel, 4), Text(sel, 5), Text(sel, 6),
                                     Text(sel, 7), sqlite3_column_double(sel, 8)});
            sqlite3_finalize(sel);
        }
        // The request: a transaction per job with its account, payee, amount and purpose.
        QString anfrage;
        {
            // The writer escapes special characters in names and purposes itself. The block ends
            // its life before the finished string is used.
            QXmlStreamWriter w(&anfrage);
            w.writeStartElement(QStringLiteral("BC_REQUEST"));
            w.writeStartElement(QStringLiteral("Header"));
            w.writeTextElement(QStringLiteral("Client"), QStringLiteral("PX2006"));
            w.writeEndElement();
            for (const TRohAuftrag& a : auftraege) {
                w.writeStartElement(QStringLiteral("BusinessTransaction"));
                w.writeAttribute(QStringLiteral("ID"), QString::number(a.id));
                w.writeTextElement(QStringLiteral("SecurityModel"), QStringLiteral("smHigh"));
                w.writeStartElement(QStringLiteral("Ausgangskonto"));
                w.writeTextElement(QStringLiteral("BLZ"), a.kontoBlz);
                w.writeTextElement(QStringLiteral("KontoNummer"), a.kontoNummer);
                w.writeTextElement(QStringLiteral("KontoTyp"), QStringLiteral("ktGiro"));
                w.writeTextElement(QStringLiteral("Waehrung"), a.waehrung);
                w.writeTextElement(QStringLiteral("ZugangsArt"), QStringLiteral("PIN-TAN_Internet"));
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("UEBERWEISUNG"));
                w.writeStartElement(QStringLiteral("Empfaenger"));
                w.writeTextElement(QStringLiteral("Name"), a.name);
                w.writeTextElement(QStringLiteral("BLZ"), a.blz);
                w.writeTextElement(QStringLiteral("KontoNummer"), a.nummer);
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("Betrag"));
                w.writeAttribute(QStringLiteral("Waehrung"), a.waehrung);
                // Turns the negative outgoing amount into a positive one with two decimals: -12.5
                // is written as 12.50.
                w.writeCharacters(QString::number(-a.betrag, 'f', 2));
                w.writeEndElement();
                w.writeTextElement(QStringLiteral("Zweck"), a.zweck);
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        benchmark::DoNotOptimize(anfrage.size());
        // The answer: each transaction's result.
        QHash<int, QString> ergebnis;
        {
            // Maps each transaction's ID to its result code. A malformed answer also ends the
            // loop, because atEnd turns true on a parse error; the orders not read by then count
            // as unsent.
            QXmlStreamReader r(g_antwort);
            while (!r.atEnd())
                if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("BusinessTransaction"))
                    ergebnis.insert(r.attributes().value(QLatin1String("ID")).toInt(), r.attributes().value(QLatin1String("Ergebnis")).toString());
        }
        // One transaction spans all orders, so the file is committed once rather than after each
        // statement.
        bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt *del = nullptr, *ins = nullptr;
        // Both statements are prepared once and reused for all orders with new bindings.
        bench::Pruefe(sqlite3_prepare_v2(db, "DELETE FROM Ausgangskorb WHERE AkID=?", -1, &del, nullptr), db);
        bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO OnlineHistory (ID, Datum, Konto, Aktion, MText, FehlerStatus) VALUES (?, ?, 'Giro', "
                                             "'Überweisung', ?, 'Ok')", -1, &ins, nullptr), db);
        int gesendet = 0;
        for (const TRohAuftrag& a : auftraege) {
            // An order missing from the answer yields an empty string here and is passed over like
            // a refused one: its outbox row stays and the count check below fails.
            if (ergebnis.value(a.id) != QLatin1String("RC_OK"))
                continue;
            ++gesendet;
            // Each answer is stored whole or not at all.
            bench::Pruefe(sqlite3_exec(db, "SAVEPOINT antwort", nullptr, nullptr, nullptr), db);
            sqlite3_bind_int(del, 1, a.id);
            bench::Pruefe(sqlite3_step(del), db);
            // A stepped statement has to be reset before new values can be bound for the next
            // order.
            sqlite3_reset(del);
            sqlite3_bind_int(ins, 1, a.id);
            sqlite3_bind_double(ins, 2, 46091.5);
            const QByteArray text = (a.name + QStringLiteral("\r\n") + QString::number(-a.betrag, 'f', 2) + QStringLiteral(" €")).toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since text is destroyed at the end
            // of this pass while the binding stays in place until the next one.
            sqlite3_bind_text(ins, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            bench::Pruefe(sqlite3_step(ins), db);
            sqlite3_reset(ins);
            bench::Pruefe(sqlite3_exec(db, "RELEASE antwort", nullptr, nullptr, nullptr), db);
        }
        // Finalized before the file is closed; sqlite3_close refuses a connection that still has
        // open statements.
        sqlite3_finalize(del);
        sqlite3_finalize(ins);
        bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        // Taken right after the commit, so neither the comparison below nor the closing counts.
        Keep("roh", t.nsecsElapsed() / 1e6);
        // The same jobs asked for and answered as in the run.
        if (gesendet != kAuftraege || anfrage.count(QLatin1String("<BusinessTransaction")) != g_anfrage.count(QLatin1String("<BusinessTransaction")))
            state.SkipWithError("the floor's request or answer differs from the run's");
        // Closing stays outside the reported time, as it does in Lauf.
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

// The run first: the floor reads the answer it got.
BENCHMARK(Lauf)->Unit(benchmark::kMillisecond)->Iterations(3);
// The count is fixed at three, of which Keep holds the fastest.
BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sets up a headless application with a fixed date, creates the template file, lets both
// benchmarks run and then reports their ratio and the longest gap against the aims. The exit code
// comes from ziele.
int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    // Has to be set before QApplication is constructed, which picks the platform plugin; a value
    // given from outside is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    // The folder belongs to main and is deleted with its copies when dir goes out of scope, so
    // g_dir is valid only until then.
    g_dir = &dir;
    // Set before Prepare, so that the data file and the runs see the same day; the elapsed timers
    // are monotonic and go on measuring real time.
    platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    entities::RegisterGlobalDzoFactories();
    setMsgBoxHandler(std::make_shared<Konsole>());
    Prepare();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // Printed only when both times exist, as the ratio divides by the floor's. With 300 ms against
    // 150 the ratio is 2.00; adding 300 ms of simulator to both sides makes it 600 / 450, or 1.33.
    if (g_best.count("lauf") && g_best.count("roh"))
        px::bench::Druck("send run of %d orders: %.1f ms without the simulator (simulator %.1f ms); the same work done plainly %.1f ms; "
                    "ratio %.2f (aim 3); with the simulator on both sides %.2f; longest gap between progress reports %.1f ms (aim 100, %s)\n",
                    kAuftraege, g_best["lauf"], g_simMs, g_best["roh"], g_best["lauf"] / g_best["roh"],
                    (g_best["lauf"] + g_simMs) / (g_best["roh"] + g_simMs), g_maxLuecke, qPrintable(g_lueckeWo));
    platform::resetClock();
    // The count check has to precede the next line, because operator[] on the map would insert a
    // missing name with 0 and make it look present.
    ziele.Ergebnis("send run", g_best.count("lauf") && g_best.count("roh"), "a run failed");
    ziele.Verhaeltnis("send run of " + std::to_string(kAuftraege) + " orders", g_best["lauf"], g_best["roh"], 3);
    ziele.Zeit("send run longest gap between progress reports", g_maxLuecke, 100);
    return ziele.Ende();
}
