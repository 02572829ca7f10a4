// A DTAUS file of 10,000 payments imported into one online account through the program's path (payee
// lookup and creation with its online name, a booking and a held-back outbox order per payment, the
// balances at the end), beside a plain C floor on a copy of the same file: the fixed records read
// (the purpose lines of their extension parts among them), one payee and one online name row per
// new payee, one booking and one order row per payment through prepared statements in one
// transaction, the month sums added once at the end as every batch of the program adds them, and the
// running balances. Both times start on an open file, and both files must hold the same bookings,
// orders, payees, online names, month sums and balance.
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
#include <QCryptographicHash>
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

// A field of the file's character set (the umlauts and sharp s of code page 850) in UTF-8, its
// trailing blanks cut.
std::string Text(const char* p, int n)
{
    int e = n;
    while (e > 0 && (p[e - 1] == ' ' || p[e - 1] == '\0'))
        --e;
    std::string t;
    t.reserve(size_t(e) + 4);
    for (int i = 0; i < e; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        switch (c) {
        case 0x8E: t += "\xC3\x84"; break;
        case 0x99: t += "\xC3\x96"; break;
        case 0x9A: t += "\xC3\x9C"; break;
        case 0xE1: t += "\xC3\x9F"; break;
        default: t += c < 0x20 || c >= 0x7F ? "\xEF\xBF\xBD" : std::string(1, char(c)); break;
        }
    }
    return t;
}

// The day number of a DDMMYY field by the civil calendar.
double Tagnummer(const char* p)
{
    const int d = int(Zahl(p, 2)), m = int(Zahl(p + 2, 2)), y = int(Zahl(p + 4, 2)) + 2000;
    const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return double(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045 - 2415019);
}

// The floor: the records read at their fixed places (the purpose lines of the extension parts of
// kind "02" among them, 27 characters each), payees and their online names by a hash map, a booking
// and an order per payment through prepared statements in one transaction; the bookings of the
// file's day two seconds apart in file order, as every new booking of a day follows the last.
double Boden(const QString& datei, const QString& dta, int& zeilen, double& cpuMs)
{
    sqlite3* db = bench::OeffneRoh(datei);
    // The page cache the program gives its file.
    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    // The key is derived on the first read; as the program's, the floor's time starts on an open file.
    sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    const double cpu = bench::CpuMs();
    QFile f(dta);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const bench::TEinfuegeAusloeser ausloeser = bench::EinfuegeTriggerAb(db);
    std::string kontoName, kontoBlz, kontoNr;
    {
        sqlite3_stmt* k = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, "SELECT Kontoname, BLZ, Kontonummer FROM KontoIntern WHERE KontoID = 1", -1, &k, nullptr), db);
        if (sqlite3_step(k) == SQLITE_ROW)
            for (auto [i, z] : {std::pair{0, &kontoName}, {1, &kontoBlz}, {2, &kontoNr}})
                z->assign(reinterpret_cast<const char*>(sqlite3_column_text(k, i)));
        sqlite3_finalize(k);
    }
    sqlite3_stmt *adr = nullptr, *onl = nullptr, *bu = nullptr, *ak = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Adressen (AdressID, SpeichernUnter, BLZ1, Kontonummer1, Inhaber) VALUES (?1, ?2, ?3, ?4, 2)", -1, &adr,
                                     nullptr),
                  db);
    bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO OnlineNamen (OnNaID, OnlineName, AdressID) VALUES (?1, ?2, ?1)", -1, &onl, nullptr), db);
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Empfaenger, EmpfBLZ, EmpfKontonummer, "
                                     "Verwendungszweck1bis8, Verwendungszweck9bis16, Kategorie1, KategorieID1, Valuta, Buchungsdatum, BetragEUR, "
                                     "Standort, SplittID, Art, Waehrung, EmpfAdressID, MwstSatz, Status) VALUES (?1, 1, ?9, ?2, ?3, ?4, ?5, ?10, "
                                     "'Keine', 0, ?6, ?6, ?7, 3, 0, 8, 'EUR', ?8, 0, 0)",
                                     -1, &bu, nullptr),
                  db);
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkADatum, AkAktiv, AkViewState, AkSammlerID, "
                                     "AkKontoName, AkKontoBLZ, AkKontoNr, AkKontoWK, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkBetrag, AkBetragWK, "
                                     "AkText, AkTextB) VALUES (?1, ?7, 1, ?1, ?8, 4, 1, 0, ?9, ?10, ?11, 'EUR', ?2, ?3, ?4, ?5, 'EUR', ?6, ?12)",
                                     -1, &ak, nullptr),
                  db);
    // An empty text is stored as no text, as the program stores it.
    auto text = [](sqlite3_stmt* st, int i, const std::string& v) {
        if (v.empty())
            sqlite3_bind_null(st, i);
        else
            sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_STATIC);
    };
    std::unordered_map<std::string, int> empf;
    const char* d = b.constData();
    const double tag = Tagnummer(d + 50);
    const int vorgang = d[5] == 'L' ? 30 : 20;
    const double vorzeichen = d[5] == 'L' ? 1 : -1;
    double valuta = tag;
    qint64 pos = 128;
    int id = 0;
    std::string zweck[2];
    while (pos + 128 <= b.size() && d[pos + 4] == 'C') {
        const char* c = d + pos;
        const int laenge = int(Zahl(c, 4)), teile = int(Zahl(c + 185, 2));
        const std::string name = Text(c + 93, 27), blz = std::to_string(Zahl(c + 13, 8)), konto = std::to_string(Zahl(c + 21, 10));
        // Lines 1-8 and 9-16, each padded to 27 characters but the last.
        zweck[0] = Text(c + 155, 27);
        zweck[1].clear();
        int zeile = 1;
        for (int k = 0; k < teile; ++k) {
            // Two parts in the record's second block, then four in each block that follows.
            const qint64 o = k < 2 ? 187 + 29 * k : 256 + 128 * ((k - 2) / 4) + 29 * ((k - 2) % 4);
            if (pos + o + 29 > b.size() || c[o] != '0' || c[o + 1] != '2')
                continue;
            std::string& z = zweck[zeile < 8 ? 0 : 1];
            if (!z.empty())
                z.resize(27 * ((z.size() + 26) / 27), ' ');
            z += Text(c + o + 2, 27);
            ++zeile;
        }
        const double betrag = vorzeichen * double(Zahl(c + 79, 11)) / 100.0;
        auto [it, neu] = empf.try_emplace(name + '\x01' + blz + '\x01' + konto, int(empf.size()) + 1);
        if (neu) {
            sqlite3_bind_int(adr, 1, it->second);
            text(adr, 2, name);
            text(adr, 3, blz);
            text(adr, 4, konto);
            bench::Pruefe(sqlite3_step(adr), db);
            sqlite3_reset(adr);
            sqlite3_bind_int(onl, 1, it->second);
            text(onl, 2, name);
            bench::Pruefe(sqlite3_step(onl), db);
            sqlite3_reset(onl);
        }
        ++id;
        valuta += 2.0 / 86400.0;
        sqlite3_bind_int(bu, 1, id);
        text(bu, 2, name);
        text(bu, 3, blz);
        text(bu, 4, konto);
        text(bu, 5, zweck[0]);
        sqlite3_bind_double(bu, 6, valuta);
        sqlite3_bind_double(bu, 7, betrag);
        sqlite3_bind_int(bu, 8, it->second);
        text(bu, 9, kontoName);
        text(bu, 10, zweck[1]);
        bench::Pruefe(sqlite3_step(bu), db);
        sqlite3_reset(bu);
        sqlite3_bind_int(ak, 1, id);
        text(ak, 2, name);
        text(ak, 3, blz);
        text(ak, 4, konto);
        sqlite3_bind_double(ak, 5, betrag);
        text(ak, 6, zweck[0]);
        sqlite3_bind_int(ak, 7, vorgang);
        sqlite3_bind_double(ak, 8, tag);
        text(ak, 9, kontoName);
        text(ak, 10, kontoBlz);
        text(ak, 11, kontoNr);
        text(ak, 12, zweck[1]);
        bench::Pruefe(sqlite3_step(ak), db);
        sqlite3_reset(ak);
        pos += 128 * ((laenge + 127) / 128);
    }
    for (sqlite3_stmt* s : {adr, onl, bu, ak})
        sqlite3_finalize(s);
    bench::SummenUndTriggerZurueck(db, ausloeser);
    bench::LaufendeStaende(db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    zeilen = id;
    cpuMs = bench::CpuMs() - cpu;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// What an import leaves in a file, table by table, to set the program's beside the floor's: each
// booking, its order and its payee by content (keys aside, as two runs may number them apart), the
// payees and their online names, the month sums, the account's balance and the search's texts. Per
// part its rows and the first row, then a digest of all rows.
std::vector<std::string> Stand(const QString& datei)
{
    static const char* const teile[] = {
        "SELECT b.Valuta, b.Buchungsdatum, CAST(Round(b.BetragEUR * 100) AS INTEGER), b.Empfaenger, b.EmpfBLZ, b.EmpfKontonummer, "
        "b.Verwendungszweck1bis8, b.Verwendungszweck9bis16, b.Art, b.Standort, b.SplittID, b.Waehrung, b.KategorieID1, b.Kategorie1, "
        "b.Inhaberkontoname, CAST(Round(b.Stand * 100) AS INTEGER), a.SpeichernUnter, a.BLZ1, a.Kontonummer1 FROM Buchung b LEFT JOIN Adressen a "
        "ON a.AdressID = b.EmpfAdressID ORDER BY b.Valuta, b.BuchungID",
        "SELECT b.Valuta, o.Vorgang, o.KontoID, o.AkADatum, o.AkAktiv, o.AkViewState, o.AkSammlerID, o.AkKontoName, o.AkKontoBLZ, o.AkKontoNr, "
        "o.AkKontoWK, o.AkEmpfName, o.AkEmpfBLZ, o.AkEmpfKtoNr, CAST(Round(o.AkBetrag * 100) AS INTEGER), o.AkBetragWK, o.AkText, o.AkTextB "
        "FROM Ausgangskorb o LEFT JOIN Buchung b ON b.BuchungID = o.BuchungID ORDER BY b.Valuta, o.AkID",
        "SELECT SpeichernUnter, BLZ1, Kontonummer1, Inhaber FROM Adressen ORDER BY SpeichernUnter, BLZ1, Kontonummer1",
        "SELECT n.OnlineName, a.SpeichernUnter FROM OnlineNamen n LEFT JOIN Adressen a ON a.AdressID = n.AdressID ORDER BY 1, 2",
        "SELECT KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, ArtAusser, Betrag, Anzahl, MinValuta FROM BuchungMonatSumme "
        "WHERE Anzahl <> 0 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8",
        "SELECT KontoID, CAST(Round(Kontostand * 100) AS INTEGER) FROM KontoIntern ORDER BY KontoID",
        "SELECT b.Valuta, b.Empfaenger, b.Verwendungszweck1bis8, b.Kategorie1 FROM BuchungSuche s JOIN Buchung b ON b.BuchungID = s.BuchungID "
        "ORDER BY s.Valuta, s.BuchungID"};
    sqlite3* db = bench::OeffneRoh(datei);
    std::vector<std::string> stand;
    for (const char* sql : teile) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        QCryptographicHash h(QCryptographicHash::Md5);
        std::string erste;
        int zeilen = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string z;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = sqlite3_column_text(st, c);
                z += t ? reinterpret_cast<const char*>(t) : "NULL";
                z += '|';
            }
            h.addData(QByteArrayView(z.data(), qsizetype(z.size())));
            if (zeilen++ == 0)
                erste = z;
        }
        sqlite3_finalize(st);
        stand.push_back(std::to_string(zeilen) + " rows, first " + erste + " digest " + h.result().toHex().toStdString());
    }
    sqlite3_close(db);
    return stand;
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
            px::bench::DruckIn(stderr, "ERROR OCCURRED: payment %d refused\n", i);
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
    const int auftraege = Zahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=1 AND AkAktiv=4"));
    CloseDatenbank();
    int zeilen = 0;
    double bodenCpu = 0;
    const double boden = Boden(kopie("boden.pxd"), datei, zeilen, bodenCpu);
    const std::vector<std::string> standProgramm = Stand(dir.filePath(QStringLiteral("dta.pxd"))), standBoden = Stand(dir.filePath(QStringLiteral("boden.pxd")));
    for (size_t i = 0; i < standProgramm.size(); ++i)
        ziele.Ergebnis("DTA import, part " + std::to_string(i + 1), standProgramm[i] == standBoden[i],
                       "bookings|orders|payees|online names|month sums|balance|search texts: " + standProgramm[i] + " beside the floor's " + standBoden[i]);
    ziele.Ergebnis("DTA import", e.Erfolg() && buchungen == kPosten && auftraege == kPosten && zeilen == kPosten,
                   QStringLiteral("account %1, %2 bookings, %3 orders, floor %4 rows (%5)")
                       .arg(info.kontoId)
                       .arg(buchungen)
                       .arg(auftraege)
                       .arg(zeilen)
                       .arg(e.Zusammenfassung())
                       .toStdString());
    px::bench::Druck("DTA import of %d payments: %.0f ms (CPU %.0f ms); C floor %.0f ms (CPU %.0f ms, %d rows); ratio %.2f (within 2x)\n", kPosten, ms, cpuMs,
                boden, bodenCpu, zeilen, ms / boden);
    ziele.Verhaeltnis(QStringLiteral("DTA import of %1 payments").arg(kPosten).toStdString(), ms, boden, 2);
    return ziele.Ende();
}
