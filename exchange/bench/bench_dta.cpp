// A DTAUS file of 10,000 payments imported into one online account through the program's path (payee
// lookup and creation, a booking and a held-back outbox order per payment, the balances at the end),
// beside a plain C floor on a copy of the same file: the fixed records read, one payee row per new
// name, one booking and one order row per payment through prepared statements in one transaction,
// the month sums added once at the end as every batch of the program adds them, and the running
// balances.
// As every import, within 2x of its floor.
#define SQLITE_HAS_CODEC 1
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/uEntities.h"
#include "exchange/dta/uDTAImport.h"
#include "payments/dtaus/uDTAObject.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

using namespace px;
using namespace px::exchange;

namespace {

const int kPosten = bench::Size(10000, 40);

long long Zahl(const char* p, int n)
{
    long long v = 0;
    for (int i = 0; i < n; ++i)
        if (p[i] >= '0' && p[i] <= '9')
            v = v * 10 + (p[i] - '0');
    return v;
}

std::string Text(const char* p, int n)
{
    int e = n;
    while (e > 0 && p[e - 1] == ' ')
        --e;
    return std::string(p, size_t(e));
}

// The floor: the C records read at their fixed places, payees by a hash map, three prepared inserts.
double Boden(const QString& datei, const QString& dta, int& zeilen, double& cpuMs)
{
    QElapsedTimer t;
    t.start();
    const double cpu = bench::CpuMs();
    QFile f(dta);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    sqlite3* db = bench::OeffneRoh(datei);
    // The page cache the program gives its file.
    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const std::vector<std::string> ausloeser = bench::EinfuegeTriggerAb(db);
    sqlite3_stmt *adr = nullptr, *bu = nullptr, *ak = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Adressen (AdressID, SpeichernUnter, BLZ1, Kontonummer1, Inhaber) VALUES (?1, ?2, ?3, ?4, 0)", -1, &adr,
                                     nullptr),
                  db);
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, "
                                     "Kategorie1, KategorieID1, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, Art, Waehrung, EmpfAdressID, "
                                     "MwstSatz, Status) VALUES (?1, 1, ?2, ?3, ?4, ?5, 'Keine', 0, ?6, ?6, ?7, 3, 0, 8, 'EUR', ?8, 0, 0)",
                                     -1, &bu, nullptr),
                  db);
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkADatum, AkAktiv, AkViewState, AkSammlerID, "
                                     "AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkBetrag, AkBetragWK, AkText) VALUES (?1, 1, 1, ?1, 40000, 0, 1, 0, ?2, ?3, "
                                     "?4, ?5, 'EUR', ?6)",
                                     -1, &ak, nullptr),
                  db);
    std::unordered_map<std::string, int> empf;
    const char* d = b.constData();
    qint64 pos = 128;
    int id = 0;
    while (pos + 128 <= b.size() && d[pos + 4] == 'C') {
        const char* c = d + pos;
        const std::string name = Text(c + 93, 27), zweck = Text(c + 155, 27), blz = std::to_string(Zahl(c + 13, 8)),
                          konto = std::to_string(Zahl(c + 21, 10));
        const double betrag = -double(Zahl(c + 79, 11)) / 100.0;
        auto [it, neu] = empf.try_emplace(name, int(empf.size()) + 1);
        if (neu) {
            sqlite3_bind_int(adr, 1, it->second);
            sqlite3_bind_text(adr, 2, name.data(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(adr, 3, blz.data(), int(blz.size()), SQLITE_STATIC);
            sqlite3_bind_text(adr, 4, konto.data(), int(konto.size()), SQLITE_STATIC);
            sqlite3_step(adr);
            sqlite3_reset(adr);
        }
        ++id;
        sqlite3_bind_int(bu, 1, id);
        sqlite3_bind_text(bu, 2, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(bu, 3, blz.data(), int(blz.size()), SQLITE_STATIC);
        sqlite3_bind_text(bu, 4, konto.data(), int(konto.size()), SQLITE_STATIC);
        sqlite3_bind_text(bu, 5, zweck.data(), int(zweck.size()), SQLITE_STATIC);
        sqlite3_bind_double(bu, 6, 40000 + id * 0.00001);
        sqlite3_bind_double(bu, 7, betrag);
        sqlite3_bind_int(bu, 8, it->second);
        sqlite3_step(bu);
        sqlite3_reset(bu);
        sqlite3_bind_int(ak, 1, id);
        sqlite3_bind_text(ak, 2, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(ak, 3, blz.data(), int(blz.size()), SQLITE_STATIC);
        sqlite3_bind_text(ak, 4, konto.data(), int(konto.size()), SQLITE_STATIC);
        sqlite3_bind_double(ak, 5, betrag);
        sqlite3_bind_text(ak, 6, zweck.data(), int(zweck.size()), SQLITE_STATIC);
        sqlite3_step(ak);
        sqlite3_reset(ak);
        pos += 256;
    }
    for (sqlite3_stmt* s : {adr, bu, ak})
        sqlite3_finalize(s);
    bench::SummenUndTriggerZurueck(db, ausloeser);
    bench::LaufendeStaende(db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    zeilen = id;
    sqlite3_close(db);
    cpuMs = bench::CpuMs() - cpu;
    return double(t.nsecsElapsed()) / 1e6;
}

int Zahl(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

} // namespace

int main(int argc, char** argv)
{
    bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    const QString leer = dir.filePath(QStringLiteral("leer.pxd"));
    if (!CreateDatenbank(leer, QString()) || !OpenDatenbank(leer, QString(), true))
        return 1;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, BLZ, Kontonummer) "
                                     "VALUES (1, 'Girokonto', 101, 'EUR', 1, 0, '33355555', '12345678')"));
        q->ExecSql();
    }
    CloseDatenbank();

    // Payments to 2,000 payees, so that most of them are found and some are new.
    payments::TDTAUeberweisung w;
    w.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Demobank"), QStringLiteral("12345678"), QString(), true);
    for (int i = 0; i < kPosten; ++i)
        if (w.AddUeberweisung(QStringLiteral("Empfänger %1").arg(i % 2000), QStringLiteral("10010010"), QString::number(1000000 + i % 2000),
                              QStringLiteral("Rechnung %1").arg(i), QStringLiteral("01"), QStringLiteral("02Kundennummer %1").arg(i), 10.0 + i % 997) != 0) {
            std::fprintf(stderr, "ERROR OCCURRED: payment %d refused\n", i);
            return 1;
        }
    const QString datei = dir.filePath(QStringLiteral("dtaus0"));
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(w.Datei()) <= 0)
            return 1;
    }
    auto kopie = [&](const char* name) {
        const QString z = dir.filePath(QLatin1String(name));
        QFile::copy(leer, z);
        return z;
    };

    if (!OpenDatenbank(kopie("dta.pxd"), QString(), true))
        return 1;
    QElapsedTimer t;
    t.start();
    const double cpu = bench::CpuMs();
    payments::TDTAUeberweisung r;
    const TDTAInfo info = LiesDTAInfo(r, datei);
    const TImportErgebnis e = info.kontoId == 1 ? ImportiereDTA(r, info.kontoId) : TImportErgebnis{};
    const double ms = double(t.nsecsElapsed()) / 1e6, cpuMs = bench::CpuMs() - cpu;
    const int buchungen = Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1"));
    const int auftraege = Zahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=1 AND AkAktiv=0"));
    CloseDatenbank();
    int zeilen = 0;
    double bodenCpu = 0;
    const double boden = Boden(kopie("boden.pxd"), datei, zeilen, bodenCpu);
    ziele.Ergebnis("DTA import", e.Erfolg() && buchungen == kPosten && auftraege == kPosten && zeilen == kPosten,
                   QStringLiteral("account %1, %2 bookings, %3 orders, floor %4 rows (%5)")
                       .arg(info.kontoId)
                       .arg(buchungen)
                       .arg(auftraege)
                       .arg(zeilen)
                       .arg(e.Zusammenfassung())
                       .toStdString());
    std::printf("DTA import of %d payments: %.0f ms (CPU %.0f ms); C floor %.0f ms (CPU %.0f ms, %d rows); ratio %.2f (within 2x)\n", kPosten, ms, cpuMs,
                boden, bodenCpu, zeilen, ms / boden);
    ziele.Verhaeltnis(QStringLiteral("DTA import of %1 payments").arg(kPosten).toStdString(), ms, boden, 2);
    return ziele.Ende();
}
