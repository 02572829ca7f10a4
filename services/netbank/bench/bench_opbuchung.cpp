// A collective of 1,000 transfers against the simulated bank with the open-item booking of all
// 1,000 in one transaction, beside its floor: the same collective without the booking (the
// simulator's own time) plus the raw SQLCipher inserts of the same booking rows with their running
// balances and the account's balance, in one transaction on a copy of the same file.
#include "base/Globals.h"
#include "services/netbank/tests/NetbankTestHilfen.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/banking/SimulatedBank.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "services/common/ServiceSettings.h"
#include "services/netbank/NbFunktionen.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace px;
using namespace px::services::netbank;

namespace {

const int kOrders = bench::Size(1000, 10);
constexpr int kKonto = test::testdb::OnlineGiro;

struct Lauf {
    QString folder;
    QString roh;
    double ms[3] = {}; // with booking, simulator alone, raw rows
    int booked = 0;
    int simCount = 0;
};
Lauf& L()
{
    static Lauf l;
    return l;
}

using AlwaysOnline = px::test::AlwaysOnline;

QStringList Tans()
{
    QStringList t;
    for (int i = 1; i <= 20; ++i)
        t << QString::number(100000 + i);
    return t;
}

std::unique_ptr<TNetbank> Netbank(const QString& state, int& tan)
{
    NetbankUmgebung env;
    env.probe = std::make_shared<AlwaysOnline>();
    env.fileVersion = QStringLiteral("6.1.0.12");
    env.dbIniFile = services::ServiceIniPath(QStringLiteral("netbank.ini"));
    env.secretEntry = [&tan](const QString& what, QString& value) {
        value = what == QLatin1String("PIN") ? QStringLiteral("24680") : Tans().at(tan++ % 20);
        return true;
    };
    env.createComponent = [state](SecretEntry bankEntry) -> std::unique_ptr<platform::IBankingComponent> {
        auto b = std::make_unique<platform::SimulatedBank>(state);
        QByteArray scenario(test::kSmallScenario);
        scenario.replace(R"("tans": ["111111", "222222", "333333"])",
                         QByteArray(R"("tans": [")") + Tans().join(QStringLiteral("\", \"")).toLatin1() + "\"]");
        b->loadScenarioJson(scenario);
        b->OnSecret = std::move(bankEntry);
        return b;
    };
    return std::make_unique<TNetbank>(std::move(env));
}

tKeyValueBearbeitung Call(TNetbank& nb, const QStringList& entries) { return test::RunRequest(nb.Protocol(), entries, 0, 1024 * 1024); }

// Below one euro each: the whole collective stays within the simulated account's means.
QString Amount(int i) { return QStringLiteral("0,%1").arg(1 + i % 99, 2, 10, QLatin1Char('0')); }
double AmountValue(int i) { return (1 + i % 99) / 100.0; }

QStringList Collective(bool withBooking)
{
    QStringList r = {QStringLiteral("Funktion=UeLaEinreichungSammler"), QStringLiteral("Blz=33355555"), QStringLiteral("KontoNr=12345678"),
                     QStringLiteral("Waehrung=EUR"), QStringLiteral("ZugangsArt=CAT"), QStringLiteral("AuftragsTyp=1"), QStringLiteral("BWaehrung=EUR")};
    if (withBooking)
        r << QStringLiteral("OpUserLogin=Haushalt") << QStringLiteral("OpUserPasswort=");
    for (int i = 1; i <= kOrders; ++i) {
        const QString n = QString::number(i);
        r << QStringLiteral("EzName_%1=Empfänger %2").arg(n).arg(i % 50) << QStringLiteral("EzBlz_") + n + QStringLiteral("=33355555")
          << QStringLiteral("EzKontoNr_") + n + QStringLiteral("=5550001") << QStringLiteral("Betrag_") + n + QLatin1Char('=') + Amount(i)
          << QStringLiteral("VZweck0_") + n + QStringLiteral("=Rechnung ") + n << QStringLiteral("OpNummer_") + n + QLatin1Char('=') + n;
    }
    return r;
}

void MitBuchung(benchmark::State& state)
{
    for (auto _ : state) {
        int tan = 0;
        auto nb = Netbank(QDir(L().folder).filePath(QStringLiteral("bank1")), tan);
        Call(*nb, {QStringLiteral("Funktion=CreateOnline")});
        const QStringList request = Collective(true);
        QElapsedTimer t;
        t.start();
        const tKeyValueBearbeitung a = Call(*nb, request);
        L().ms[0] = double(t.nsecsElapsed()) / 1e6;
        for (int i = 1; i <= kOrders; ++i)
            L().booked += a.GetStringIdx(QStringLiteral("OpBuchung"), i) == QLatin1String("TRUE") ? 1 : 0;
        if (a.GetInteger(QStringLiteral("RC")) != 0 || L().booked != kOrders)
            state.SkipWithError(qPrintable(a.GetText().left(300)));
    }
}

void NurSimulator(benchmark::State& state)
{
    for (auto _ : state) {
        int tan = 0;
        auto nb = Netbank(QDir(L().folder).filePath(QStringLiteral("bank2")), tan);
        Call(*nb, {QStringLiteral("Funktion=CreateOnline")});
        const QStringList request = Collective(false);
        QElapsedTimer t;
        t.start();
        const tKeyValueBearbeitung a = Call(*nb, request);
        L().ms[1] = double(t.nsecsElapsed()) / 1e6;
        if (a.GetInteger(QStringLiteral("RC")) != 0)
            state.SkipWithError(qPrintable(a.GetText().left(300)));
    }
}

void RohZeilen(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = bench::OeffneRoh(L().roh);
        auto prep = [db](const char* sql) {
            sqlite3_stmt* st = nullptr;
            bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
            return st;
        };
        QElapsedTimer t;
        t.start();
        bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* maxId = prep("SELECT Max(BuchungID) FROM Buchung");
        sqlite3_step(maxId);
        int id = sqlite3_column_int(maxId, 0);
        sqlite3_finalize(maxId);
        sqlite3_stmt* ins = prep("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Empfaenger, EmpfKontonummer, EmpfBLZ, Empfaengerkonto, "
                                 "EmpfAdressID, Vorgang, Art, GegenkontoID, Valuta, Buchungsdatum, Verwendungszweck1bis8, Verwendungszweck9bis16, "
                                 "BuchungsNr, MwstSatz, Waehrung, Standort, Status, ZAst, SolZ, SplittID, Kurs, BetragEUR, Notiz, DateiAttachment, "
                                 "Kategorie1, KategorieID1, Kategorie2, KategorieID2, Kategorie3, KategorieID3, Kategorie4, KategorieID4, Kategorie5, "
                                 "KategorieID5, Stand) VALUES (?1, ?2, 'Online-Giro', ?3, '5550001', '33355555', '', 0, 'Überweisung', 19, 0, ?4, ?4, "
                                 "?5, '', 0, 0, 'EUR', 2, 1, 0, 0, 0, 0, ?6, '', ?7, 'Keine', 0, 'Keine', 0, 'Keine', 0, 'Keine', 0, 'Keine', 0, 0)");
        sqlite3_stmt* sum = prep("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = ?1 AND SplittID = 0 AND Standort > 1 AND Valuta <= ?2");
        sqlite3_stmt* stand = prep("UPDATE Buchung SET Stand = ?1 WHERE BuchungID = ?2");
        sqlite3_stmt* later = prep("UPDATE Buchung SET Stand = (Round(Stand * 100) + ?1) / 100.0 WHERE KontoID = ?2 AND SplittID = 0 AND Standort > 1 "
                                   "AND Valuta > ?3");
        sqlite3_stmt* konto = prep("UPDATE KontoIntern SET Kontostand = (SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = ?1 AND "
                                   "Standort > 1 AND SplittID = 0 AND Valuta < ?2) / 100.0 WHERE KontoID = ?1");
        const double now = nowDayNumber();
        for (int i = 1; i <= kOrders; ++i) {
            ++id;
            const double valuta = now + double(i) / 50000.0;
            const QByteArray name = QStringLiteral("Empfänger %1").arg(i % 50).toUtf8();
            const QByteArray text = QStringLiteral("Rechnung %1").arg(i).toUtf8();
            const QByteArray tag = QStringLiteral("OpNummer=%1#").arg(i).toUtf8();
            sqlite3_bind_int(ins, 1, id);
            sqlite3_bind_int(ins, 2, kKonto);
            sqlite3_bind_text(ins, 3, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_double(ins, 4, valuta);
            sqlite3_bind_text(ins, 5, text.constData(), int(text.size()), SQLITE_STATIC);
            sqlite3_bind_double(ins, 6, -AmountValue(i));
            sqlite3_bind_text(ins, 7, tag.constData(), int(tag.size()), SQLITE_STATIC);
            bench::Pruefe(sqlite3_step(ins), db);
            sqlite3_reset(ins);
            sqlite3_bind_int(sum, 1, kKonto);
            sqlite3_bind_double(sum, 2, valuta);
            sqlite3_step(sum);
            const double s = sqlite3_column_double(sum, 0) / 100.0;
            sqlite3_reset(sum);
            sqlite3_bind_double(stand, 1, s);
            sqlite3_bind_int(stand, 2, id);
            bench::Pruefe(sqlite3_step(stand), db);
            sqlite3_reset(stand);
            sqlite3_bind_double(later, 1, -std::round(AmountValue(i) * 100));
            sqlite3_bind_int(later, 2, kKonto);
            sqlite3_bind_double(later, 3, valuta);
            bench::Pruefe(sqlite3_step(later), db);
            sqlite3_reset(later);
            sqlite3_bind_int(konto, 1, kKonto);
            sqlite3_bind_double(konto, 2, todayDayNumber() + 1);
            bench::Pruefe(sqlite3_step(konto), db);
            sqlite3_reset(konto);
        }
        for (sqlite3_stmt* st : {ins, sum, stand, later, konto})
            sqlite3_finalize(st);
        bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        L().ms[2] = double(t.nsecsElapsed()) / 1e6;
        sqlite3_close_v2(db);
    }
}

} // namespace

BENCHMARK(MitBuchung)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NurSimulator)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RohZeilen)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    L().folder = home.file(QStringLiteral("Datenbanken"));
    QDir().mkpath(L().folder);
    const QString pxd = QDir(L().folder).filePath(QStringLiteral("Haushalt.pxd"));
    L().roh = home.file(QStringLiteral("roh.pxd"));
    if (!test::CopyTestDb(pxd)) {
        px::bench::DruckIn(stderr, "no test database\n");
        return 1;
    }
    {
        sqlite3* db = bench::OeffneRoh(pxd);
        bench::Pruefe(sqlite3_exec(db, "UPDATE KontoIntern SET Kontonummer = '12345678' WHERE KontoID = 2", nullptr, nullptr, nullptr), db);
        sqlite3_close_v2(db);
    }
    QFile::copy(pxd, L().roh);
    platform::Registry reg;
    reg.openKey(kProductKey, true);
    reg.writeString(QStringLiteral("AktuellerDbPfad"), L().folder);

    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    const double floor = L().ms[1] + L().ms[2];
    px::bench::Druck("\n(c) collective of %d transfers with the open-item booking of all %d (%d booked)\n", kOrders, kOrders, L().booked);
    px::bench::Druck("%-44s %10.1f ms\n", "netbank, submission and booking", L().ms[0]);
    px::bench::Druck("%-44s %10.1f ms\n", "floor: simulator alone", L().ms[1]);
    px::bench::Druck("%-44s %10.1f ms\n", "floor: raw SQLCipher rows and balances", L().ms[2]);
    px::bench::Druck("%-44s %10.2f (aim <= 3)\n", "ratio", floor > 0 ? L().ms[0] / floor : 0.0);
    benchmark::Shutdown();
    platform::resetClock();
    ziele.Ergebnis("collective with open-item booking", L().booked == kOrders && L().ms[0] > 0,
                   std::to_string(L().booked) + " of " + std::to_string(kOrders) + " booked");
    ziele.Verhaeltnis("collective of " + std::to_string(kOrders) + " transfers with open-item booking", L().ms[0], floor, 3);
    return ziele.Ende();
}
