// Archiving 100,000 bookings of 20 accounts (written encrypted, read back, compared, the bookings
// deleted and the archive bookings booked) and reading them back into the database, each beside a
// plain C floor on a copy of the same file: the floor selects the same rows through the SQLCipher C
// API, writes them as key lines and deletes them in one transaction, and for the way back scans
// the plain archive text and inserts the rows through one prepared statement into the file it
// archived, the month sums added once and the running balances written; its connection has the
// program's settings (journal, sync, cache) and deletes as the program does. Each within 2x of its
// floor. Then the codec's round trip over 50 MB of archive
// text beside a plain copy of the same bytes.
#define SQLITE_HAS_CODEC 1
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/uEntities.h"
#include "exchange/archive/uExportArchiv.h"
#include "exchange/archive/uImportArchiv.h"
#include "exchange/archive/uLZRW1KH.h"
#include "exchange/archive/uObjMml.h"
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
#include <utility>
#include <vector>

using namespace px;
using namespace px::exchange;

namespace {

const int kAnzahl = bench::Size(100000, 400);
constexpr int kKonten = 20;
constexpr double kVor = 39083; // 01.01.2007: every booking lies before it

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

int Wert(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

void Fuelle(const QString& datei)
{
    sqlite3* db = bench::OeffneRoh(datei);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int k = 1; k <= kKonten; ++k) {
        const std::string s = "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, Kontostand, AdressID) "
                              "VALUES (" + std::to_string(k) + ", 'Konto " + std::to_string(k) + "', 101, '1002003" + std::to_string(k % 10) +
                              "', '" + std::to_string(1000 + k) + "', 'EUR', 0, 0, 0)";
        bench::Pruefe(sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr), db);
    }
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, Verwendungszweck1bis8, Notiz, Kategorie1, KategorieID1, "
                                     "Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, Art, Waehrung, EmpfAdressID, MwstSatz, Status, Kurs, ZAst, "
                                     "SolZ, GegenkontoID, BuchNummer, Vorgang) VALUES (?1, ?2, ?3, ?4, ?5, 'Keine', 0, ?6, ?6, ?7, 3, 0, 0, 'EUR', 0, "
                                     "19, 0, 0, 0, 0, 0, '', 'Lastschrift')",
                                     -1, &ins, nullptr),
                  db);
    for (int i = 0; i < kAnzahl; ++i) {
        const std::string empf = "Empfänger " + std::to_string(i % 700);
        const std::string zweck = "Rechnung " + std::to_string(i) + " vom Kunden " + std::to_string(i % 9000);
        const std::string notiz = i % 50 ? std::string() : "Notiz\r\nzweite Zeile [/B]";
        sqlite3_bind_int(ins, 1, i + 1);
        sqlite3_bind_int(ins, 2, 1 + i % kKonten);
        sqlite3_bind_text(ins, 3, empf.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, zweck.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, notiz.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 6, 38000 + (i * 7) % 1080 + (i % 13) * 0.0001);
        sqlite3_bind_double(ins, 7, double(((i * 7919) % 40001) - 20000) / 100.0);
        bench::Pruefe(sqlite3_step(ins), db);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The floor's connection as the program sets up its own.
sqlite3* OeffneWieDasProgramm(const QString& datei)
{
    sqlite3* db = bench::OeffneRoh(datei);
    // The cache is the engine's 256 MB.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA temp_store=MEMORY", "PRAGMA cache_size=-262144"})
        bench::Pruefe(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
    return db;
}

// The rows of the condition deleted as the program deletes them: their month sums taken off by a
// few statements, the delete triggers away while they go and, when they are at least half the
// table, the indexes built anew on the rest.
void Loesche(sqlite3* db, const std::string& bedingung)
{
    auto exec = [db](const std::string& sql) { bench::Pruefe(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db); };
    auto texte = [db](const char* sql) {
        std::vector<std::pair<std::string, std::string>> r;
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        while (sqlite3_step(st) == SQLITE_ROW)
            r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return r;
    };
    exec("CREATE TEMP TABLE weg (id INTEGER PRIMARY KEY)");
    exec("INSERT INTO weg SELECT rowid FROM Buchung WHERE " + bedingung);
    const std::string vollstaendig = "KontoID IS NOT NULL AND Valuta IS NOT NULL AND KategorieID1 IS NOT NULL AND Kategorie1 IS NOT NULL AND "
                                     "Standort IS NOT NULL AND SplittID IS NOT NULL AND BetragEUR IS NOT NULL";
    const std::string schluessel = "s.KontoID = n.KontoID AND s.Monat = n.Monat AND s.KategorieID1 = n.KategorieID1 AND s.Kategorie1 = n.Kategorie1 "
                                   "COLLATE BINARY AND s.Standort = n.Standort AND s.Teil = n.Teil AND s.Vorzeichen = n.Vorzeichen";
    exec("CREATE TEMP TABLE n AS SELECT KontoID, CAST(julianday(strftime('%Y-%m-01', Valuta + 2415018.5)) - 2415018.5 AS INTEGER) AS Monat, "
         "KategorieID1, Kategorie1, Standort, SplittID <> 0 AS Teil, CASE WHEN BetragEUR > 0 THEN 1 WHEN BetragEUR < 0 THEN -1 ELSE 0 END AS "
         "Vorzeichen, Sum(CAST(Round(BetragEUR * 100) AS INTEGER)) AS Betrag, Count(*) AS Anzahl, Min(Valuta) AS MinValuta FROM Buchung WHERE " +
         vollstaendig + " AND rowid IN (SELECT id FROM weg) GROUP BY 1, 2, 3, 4 COLLATE BINARY, 5, 6, 7");
    exec("DELETE FROM BuchungMonatSumme WHERE EXISTS (SELECT 1 FROM n WHERE n.KontoID = BuchungMonatSumme.KontoID AND n.Monat = "
         "BuchungMonatSumme.Monat AND n.KategorieID1 = BuchungMonatSumme.KategorieID1 AND n.Kategorie1 = BuchungMonatSumme.Kategorie1 COLLATE "
         "BINARY AND n.Standort = BuchungMonatSumme.Standort AND n.Teil = BuchungMonatSumme.Teil AND n.Vorzeichen = BuchungMonatSumme.Vorzeichen "
         "AND BuchungMonatSumme.Anzahl <= n.Anzahl)");
    exec("INSERT OR REPLACE INTO BuchungMonatSumme (KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, Betrag, Anzahl, "
         "MinValuta) SELECT s.KontoID, s.Monat, s.KategorieID1, s.Kategorie1, s.Standort, s.Teil, s.Vorzeichen, s.Betrag - n.Betrag, s.Anzahl - "
         "n.Anzahl, CASE WHEN s.MinValuta < n.MinValuta THEN s.MinValuta END FROM n JOIN BuchungMonatSumme s ON " + schluessel);
    exec("DROP TABLE n");
    exec("UPDATE BuchungMonatSumme SET Anzahl = Anzahl - (SELECT Count(*) FROM Buchung WHERE NOT (" + vollstaendig +
         ") AND rowid IN (SELECT id FROM weg)) WHERE KontoID = 0 AND Monat = -1 AND KategorieID1 = 0 AND Kategorie1 = '' AND Standort = 0 AND "
         "Teil = 0 AND Vorzeichen = 0");
    const auto ausloeser = texte("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Buchung' AND sql LIKE '%AFTER DELETE%'");
    auto zahl = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_finalize(st);
        return n;
    };
    const int weg = zahl("SELECT Count(*) FROM weg");
    const bool neuBauen = weg >= 1000 && weg * 2 >= zahl("SELECT Count(*) FROM Buchung");
    const auto indizes = neuBauen ? texte("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Buchung' AND sql IS NOT NULL")
                                  : std::vector<std::pair<std::string, std::string>>{};
    for (const auto& a : ausloeser)
        exec("DROP TRIGGER " + a.first);
    for (const auto& i : indizes)
        exec("DROP INDEX " + i.first);
    exec("DELETE FROM Buchung WHERE rowid IN (SELECT id FROM weg)");
    for (const auto& i : indizes)
        exec(i.second);
    for (const auto& a : ausloeser)
        exec(a.second);
    exec("DROP TABLE weg");
}

// The archiving floor: the same rows selected, written as key lines, deleted, one row per account.
double BodenArchiv(const QString& datei, const QString& ziel, int& zeilen, double& cpuMs)
{
    QElapsedTimer t;
    t.start();
    const double cpu = bench::CpuMs();
    sqlite3* db = OeffneWieDasProgramm(datei);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* q = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "SELECT BuchungID, KontoID, Vorgang, MWSTSatz, EmpfBLZ, EmpfKontonummer, Empfaenger, EmpfAdressID, Empfaengerkonto, "
                                     "Buchungsdatum, Valuta, BetragEUR, Inhaberkontoname, Standort, Art, Notiz, DateiAttachment, SplittID, Waehrung, "
                                     "Kurs, Verwendungszweck1bis8, Verwendungszweck9bis16, Status, BuchNummer, GegenkontoID, SolZ, ZAst, KategorieID1, "
                                     "KategorieID2, KategorieID3, KategorieID4, KategorieID5, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5 "
                                     "FROM Buchung WHERE Buchungsdatum < ?1 AND Art <> 16 ORDER BY KontoID, Valuta",
                                     -1, &q, nullptr),
                  db);
    sqlite3_bind_double(q, 1, kVor);
    std::string text;
    text.reserve(size_t(kAnzahl) * 700);
    const int spalten = sqlite3_column_count(q);
    zeilen = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        text += "[\\B]\r\n";
        for (int c = 0; c < spalten; ++c) {
            text += '[';
            text += sqlite3_column_name(q, c);
            text += ':';
            const unsigned char* v = sqlite3_column_text(q, c);
            if (v)
                text += reinterpret_cast<const char*>(v);
            text += "]\r\n";
        }
        text += "[/B]\r\n";
        ++zeilen;
    }
    sqlite3_finalize(q);
    FILE* f = std::fopen(ziel.toLocal8Bit().constData(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    Loesche(db, "Buchungsdatum < " + px::bench::Zahl(kVor) + " AND Art <> 16");
    for (int k = 1; k <= kKonten; ++k)
        bench::Pruefe(sqlite3_exec(db,
                                   ("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Art, Standort, SplittID, DateiAttachment) "
                                    "VALUES (" + std::to_string(900000 + k) + ", " + std::to_string(k) + ", 39082, 39082, 0, 16, 3, 0, 'x.mml')")
                                       .c_str(),
                                   nullptr, nullptr, nullptr),
                      db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    cpuMs = bench::CpuMs() - cpu;
    return Ms(t);
}

// The read-back floor on the file the archiving floor left: the plain archive text scanned for its
// key lines, the rows inserted with the month sums added once at the end (as every batch of the
// program adds them), the archive bookings deleted and the running balances written.
double BodenImport(const QString& datei, const QString& archiv, int& zeilen, double& cpuMs)
{
    QElapsedTimer t;
    t.start();
    const double cpu = bench::CpuMs();
    QFile f(archiv);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    sqlite3* db = OeffneWieDasProgramm(datei);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bench::Pruefe(sqlite3_exec(db, "DELETE FROM Buchung WHERE Art = 16", nullptr, nullptr, nullptr), db);
    const bench::TEinfuegeAusloeser ausloeser = bench::EinfuegeTriggerAb(db);
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, Verwendungszweck1bis8, Notiz, Valuta, Buchungsdatum, BetragEUR, "
                                     "Standort, SplittID, Art, Waehrung, Status, KategorieID1, Kategorie1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, ?7, 3, 0, 0, "
                                     "'EUR', 0, ?8, ?9)",
                                     -1, &ins, nullptr),
                  db);
    const char* p = b.constData();
    const char* ende = p + b.size();
    zeilen = 0;
    std::string konto, empf, zweck, notiz, datum, betrag, katId, kat;
    while (p < ende) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        if (!nl)
            nl = ende;
        const char* e = nl > p && nl[-1] == '\r' ? nl - 1 : nl;
        const char* colon = static_cast<const char*>(std::memchr(p, ':', size_t(e - p)));
        if (e - p >= 4 && p[1] == '/' && p[2] == 'B') {
            sqlite3_bind_int(ins, 1, 1000000 + zeilen);
            sqlite3_bind_int(ins, 2, std::atoi(konto.c_str()));
            sqlite3_bind_text(ins, 3, empf.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, zweck.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 5, notiz.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 6, px::bench::Wert(datum.c_str()));
            sqlite3_bind_double(ins, 7, px::bench::Wert(betrag.c_str()));
            sqlite3_bind_int(ins, 8, std::atoi(katId.c_str()));
            sqlite3_bind_text(ins, 9, kat.c_str(), -1, SQLITE_TRANSIENT);
            bench::Pruefe(sqlite3_step(ins), db);
            sqlite3_reset(ins);
            ++zeilen;
        } else if (colon && e > colon) {
            const std::string key(p + 1, colon);
            const std::string v(colon + 1, e - 1);
            if (key == "KontoID")
                konto = v;
            else if (key == "Empfaenger")
                empf = v;
            else if (key == "Verwendungszweck1bis8")
                zweck = v;
            else if (key == "Notiz")
                notiz = v;
            else if (key == "Buchungsdatum")
                datum = v;
            else if (key == "BetragEUR")
                betrag = v;
            else if (key == "KategorieID1")
                katId = v;
            else if (key == "Kategorie1")
                kat = v;
        }
        p = nl + 1;
    }
    sqlite3_finalize(ins);
    bench::SummenUndTriggerZurueck(db, ausloeser);
    bench::LaufendeStaende(db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    cpuMs = bench::CpuMs() - cpu;
    return Ms(t);
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    const QString leer = dir.filePath(QStringLiteral("leer.pxd"));
    // Opened once by the program so that the migration chain has run.
    if (!CreateDatenbank(leer, QString()) || !OpenDatenbank(leer, QString(), true))
        return 1;
    CloseDatenbank();
    Fuelle(leer);
    auto kopie = [&](const char* name) {
        const QString z = dir.filePath(QLatin1String(name));
        QFile::copy(leer, z);
        return z;
    };
    int fehler = 0;
    const QString a = kopie("archiv.pxd");
    if (!OpenDatenbank(a, QString(), true))
        return 1;
    TArchivAuftrag auftrag;
    auftrag.vor = kVor;
    auftrag.datei = dir.filePath(QStringLiteral("bench.mml"));
    auftrag.kennwort = QStringLiteral("Kennwort-Hash");
    QElapsedTimer t;
    t.start();
    double cpu = bench::CpuMs();
    const TArchivErgebnis e = ExportArchivBuchungen(auftrag);
    const double archivMs = Ms(t), archivCpu = bench::CpuMs() - cpu;
    if (!e.ok || e.buchungen != kAnzahl || Wert(QStringLiteral("SELECT Count(*) FROM Buchung")) != kKonten) {
        px::bench::DruckIn(stderr, "ERROR OCCURRED: archiving (%s), %d bookings\n", qPrintable(e.fehler), e.buchungen);
        fehler = 1;
    }
    t.restart();
    cpu = bench::CpuMs();
    const TArchivImportErgebnis i = ImportiereArchiv(auftrag.datei, auftrag.kennwort);
    const double importMs = Ms(t), importCpu = bench::CpuMs() - cpu;
    if (!i.ok || i.buchungen != kAnzahl || Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Art = 16")) != 0 ||
        Wert(QStringLiteral("SELECT Count(*) FROM Buchung")) != kAnzahl) {
        px::bench::DruckIn(stderr, "ERROR OCCURRED: archive import (%s), %d bookings\n", qPrintable(i.fehler), i.buchungen);
        fehler = 1;
    }
    CloseDatenbank();

    int zeilenA = 0, zeilenI = 0;
    double bodenACpu = 0, bodenICpu = 0;
    const QString klartext = dir.filePath(QStringLiteral("boden.txt"));
    const QString bodenDatei = kopie("boden.pxd");
    const double bodenA = BodenArchiv(bodenDatei, klartext, zeilenA, bodenACpu);
    const double bodenI = BodenImport(bodenDatei, klartext, zeilenI, bodenICpu);

    // The codec over 50 MB of archive text (1 MB at the tiny size).
    QFile tf(klartext);
    tf.open(QIODevice::ReadOnly);
    QByteArray muster = tf.readAll();
    const qsizetype ziel = bench::Size(50, 1) * 1024 * 1024;
    QByteArray text;
    text.reserve(ziel);
    while (text.size() < ziel)
        text.append(muster.left(ziel - text.size()));
    // As the archive does it: the container's block sequence packed, then taken apart again.
    t.restart();
    const QByteArray daten = LzrwPackeBloecke(text.constData(), text.size());
    QByteArray zurueck;
    if (!LzrwEntpackeBloecke(daten.constData(), daten.size(), kMmlMaxText, zurueck))
        fehler = 1;
    const double codecMs = Ms(t);
    if (zurueck != text) {
        px::bench::DruckIn(stderr, "ERROR OCCURRED: codec round trip differs\n");
        fehler = 1;
    }
    // The floor of the codec: the same bytes copied piece by piece.
    t.restart();
    QByteArray kopieText;
    kopieText.reserve(ziel);
    for (qsizetype p = 0; p < text.size(); p += kLzrwPiece)
        kopieText.append(text.constData() + p, std::min<qsizetype>(kLzrwPiece, text.size() - p));
    const double kopierMs = std::max(Ms(t), 0.001);
    benchmark::DoNotOptimize(kopieText.data());

    px::bench::Druck("Archiving %d bookings of %d accounts (encrypted, read back, compared, replaced): %.0f ms (CPU %.0f ms); C floor %.0f ms (CPU %.0f "
                "ms, %d rows); ratio %.2f (within 2x)\n",
                kAnzahl, kKonten, archivMs, archivCpu, bodenA, bodenACpu, zeilenA, archivMs / bodenA);
    px::bench::Druck("Reading them back: %.0f ms (CPU %.0f ms); C floor %.0f ms (CPU %.0f ms, %d rows); ratio %.2f (within 2x)\n", importMs, importCpu,
                bodenI, bodenICpu, zeilenI, importMs / bodenI);
    px::bench::Druck("Codec round trip of %.0f MB (%.1f%% packed, %d threads): %.0f ms; plain copy %.1f ms; ratio %.1f (under 1 s)\n", double(ziel) / 1048576.0,
                100.0 * double(daten.size()) / double(ziel), LzrwThreads(ziel), codecMs, kopierMs, codecMs / kopierMs);
    ziele.Ergebnis("archive, read-back and codec", fehler == 0 && zeilenA == kAnzahl && zeilenI == kAnzahl,
                   "floor rows " + std::to_string(zeilenA) + "/" + std::to_string(zeilenI));
    ziele.Verhaeltnis("archiving " + std::to_string(kAnzahl) + " bookings", archivMs, bodenA, 2);
    ziele.Verhaeltnis("archive read-back of " + std::to_string(kAnzahl) + " bookings", importMs, bodenI, 2);
    ziele.Zeit("archive codec round trip", codecMs, 1000);
    return ziele.Ende();
}
