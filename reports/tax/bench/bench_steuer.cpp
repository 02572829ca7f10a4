// The special views and the tax pages over 100,000 bookings of one year on 50 accounts: the asset
// overview at a past date, the comparison by category, the year closing, and the income-surplus
// statement and the VAT page beside the same sums read plainly from the same file through SQLCipher's
// C API.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "reports/closing/uAbschluss.h"
#include "reports/overview/uVergleich.h"
#include "reports/overview/uVermoegen.h"
#include "reports/tax/uSteuerBerechnung.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
#include <vector>
#include <cstdio>

using namespace px;
using namespace px::reports;

using bench::Bestzeit;

namespace {

const int kRows = bench::Size(100000, 500);

void Exec(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

int Bericht(int typ)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Min(BerichtID) FROM Berichte WHERE BerichtTyp = %1").arg(typ));
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

// 50 accounts, the statement tree in tree 5 (its 35 lines), 100,000 bookings of 2024 on tree 1's
// categories and the statement's lines with the rates 0, 7 and 19 %.
void Fuellen()
{
    TVXTransaction tx(GlobalDatabase);
    for (int k = 1; k <= 50; ++k)
        Exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, Kontotyp, KontoWaehrung, OnlineZugang) VALUES (%1, 'Konto %1', %2, 'EUR', 0)")
                 .arg(1000 + k)
                 .arg(k % 5 == 0 ? 201 : 101));
    Exec(QStringLiteral("UPDATE Baum SET Baumbezeichnung = 'Überschuss', Fest = 2 WHERE BaumID = 5"));
    const TUeberschuss leer = BerechneUeberschuss([](const QString&) { return TKategorieSummen(); });
    QList<int> zeilen;
    int id = 5000;
    for (const auto& z : leer.zeilen) {
        Exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (%1, -1, 5, '%2')").arg(id).arg(z.name));
        zeilen << id++;
    }
    std::unique_ptr<TVXSqlBase> ins(GlobalDatabase->CreateSql());
    ins->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, EmpfAdressID, "
                                   "KategorieID1, Kategorie1, KategorieID5, MWSTSatz, Standort, SplittID, Art) VALUES (:id, :konto, 'Konto', :t, :t, :b, 0, "
                                   ":k, :kn, :k5, :mwst, 3, 0, 1)"));
    ins->Prepare();
    QRandomGenerator rnd(11);
    const double start = toDayNumber(QDate(2024, 1, 1));
    const int kategorien[] = {101, 121, 131, 141, 143, 191, 194};
    const double saetze[] = {0, 7, 19};
    for (int i = 1; i <= kRows; ++i) {
        const int k = kategorien[rnd.bounded(7)];
        ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("konto"), 1001 + int(rnd.bounded(50)), TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("t"), start + rnd.bounded(366), TFieldType::ftFloat);
        ins->SetParam(QStringLiteral("b"), (int(rnd.bounded(200000)) - 120000) / 100.0, TFieldType::ftFloat);
        ins->SetParam(QStringLiteral("k"), k, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("kn"), QStringLiteral("Kategorie %1").arg(k), TFieldType::ftString);
        ins->SetParam(QStringLiteral("k5"), i % 2 ? zeilen[int(rnd.bounded(zeilen.size()))] : 0, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("mwst"), saetze[rnd.bounded(3)], TFieldType::ftFloat);
        ins->ExecSql();
    }
    tx.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    platform::setFixedNow(QDateTime(QDate(2025, 1, 15), QTime(12, 0)));
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bench.pxd"));
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        return 1;
    Fuellen();
    // Opened again as the program opens a file: its page cache sized for what the file holds.
    CloseDatenbank();
    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    const double von = toDayNumber(QDate(2024, 1, 1)), bis = toDayNumber(QDate(2024, 12, 31));

    int konten = 0;
    const double vermoegen = Bestzeit(3, [&] {
        konten = int(GruppiereVermoegen(LeseKontoWerte(20, std::nullopt, toDayNumber(QDate(2024, 6, 30))), 0).size());
    });
    const int vergleichId = Bericht(25);
    Exec(QStringLiteral("UPDATE Berichte SET Zeitraum = 9, Zeitraum2 = 4 WHERE BerichtID = %1").arg(vergleichId));
    const int abschlussId = Bericht(28);
    Exec(QStringLiteral("UPDATE Berichte SET Zeitraum = 9, Zeitraum2 = 4 WHERE BerichtID = %1").arg(abschlussId));
    GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)->Refresh();
    int vergleichZeilen = 0;
    const double vergleich = Bestzeit(3, [&] { vergleichZeilen = int(LeseVergleich(vergleichId, 1).zeilen.size()); });
    TAbschluss jahre;
    const double abschluss = Bestzeit(3, [&] { jahre = LeseAbschluss(abschlussId); });
    const qint64 einnahmen = jahre.p[0].einnahmen + jahre.p[1].einnahmen;

    TUeberschuss u;
    const double ueberschuss = Bestzeit(5, [&] { u = BerechneUeberschuss(DatenbankSummen(5, von, bis)); });
    TUstVoranmeldung ust;
    const double umsatzsteuer = Bestzeit(5, [&] { ust = BerechneUstVoranmeldung(DatenbankSummen(5, von, bis)); });

    // The floors on the raw C API, its page cache sized as the program sizes it and its sorts kept in
    // memory as the program keeps them (a GROUP BY's sort written to a file is not the plain way).
    sqlite3* db = bench::OeffneRoh(datei);
    const qint64 kib = std::clamp<qint64>(QFileInfo(datei).size() / 1024 * 5 / 4, 2048, 256 * 1024);
    bench::Pruefe(sqlite3_exec(db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kib)).constData(), nullptr, nullptr, nullptr), db);
    bench::Pruefe(sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr), db);
    // Runs a statement once for each pair of day bounds and counts its rows.
    auto rohZeit = [db](const char* sql, QList<std::pair<double, double>> grenzen, int runden, int& zeilen) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        const double t = Bestzeit(runden, [&] {
            zeilen = 0;
            for (const auto& [a, b] : grenzen) {
                sqlite3_bind_double(st, 1, a);
                sqlite3_bind_double(st, 2, b);
                while (sqlite3_step(st) == SQLITE_ROW)
                    ++zeilen;
                sqlite3_reset(st);
            }
        });
        sqlite3_finalize(st);
        return t;
    };
    // Steps a statement (its day bounds bound when given): `neu` starts each run, `zeile` takes each row.
    auto rohLesen = [db](const char* sql, double a, double b, int runden, const auto& neu, const auto& zeile) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        const double t = Bestzeit(runden, [&] {
            neu();
            if (a < b) {
                sqlite3_bind_double(st, 1, a);
                sqlite3_bind_double(st, 2, b);
            }
            while (sqlite3_step(st) == SQLITE_ROW)
                zeile(st);
            sqlite3_reset(st);
        });
        sqlite3_finalize(st);
        return t;
    };
    const double vorjahr = toDayNumber(QDate(2023, 1, 1)), folgejahr = toDayNumber(QDate(2025, 1, 1)), danach = toDayNumber(QDate(2026, 1, 1));
    // The three sums per category of the statement: one read of the year's bookings in table order,
    // each one's net, tax and cents added to its statement line.
    std::unordered_map<int, std::array<double, 3>> linien;
    const double roh = rohLesen("SELECT KategorieID5, BetragEUR, MWSTSatz FROM Buchung WHERE +Valuta >= ?1 AND +Valuta < ?2 AND Art <> 4 AND "
                                "KategorieID1 <> 1 AND KategorieID1 <> 2 AND KategorieID5 <> 0",
                                von, bis + 1, 5, [&] { linien.clear(); }, [&](sqlite3_stmt* st) {
                                    const double b = sqlite3_column_double(st, 1), netto = b / (100 + sqlite3_column_double(st, 2)) * 100;
                                    auto& z = linien[sqlite3_column_int(st, 0)];
                                    z[0] += netto;
                                    z[1] += b - netto;
                                    z[2] += double(std::llround(b * 100));
                                });
    const int rohZeilen = int(linien.size());
    // The comparison's expenses per category of both years.
    int rohVergleichZeilen = 0;
    const double rohVergleich = rohZeit("SELECT KategorieID1, Sum(Abs(BetragEUR)) FROM Buchung WHERE Buchungsdatum >= ?1 AND Buchungsdatum < ?2 AND "
                                        "BetragEUR < 0 AND KategorieID1 <> 1 AND Standort > 1 GROUP BY KategorieID1",
                                        {{vorjahr, von}, {von, folgejahr}}, 3, rohVergleichZeilen);
    // The closing's sums per day of both years and the start balance: one read of the bookings in
    // table order, each one's cents added to its day or, before the two years, to the balance.
    std::vector<qint64> tage;
    std::vector<int> anzahl;
    qint64 davor = 0, rohEinnahmen = 0;
    const double rohAbschluss = rohLesen(
        "SELECT Valuta, BetragEUR FROM Buchung WHERE KategorieID1 <> 1 AND KategorieID1 <> 2", 0, 0, 3,
        [&] {
            tage.assign(std::size_t(danach - von), 0);
            anzahl.assign(tage.size(), 0);
            davor = rohEinnahmen = 0;
        },
        [&](sqlite3_stmt* st) {
            const double valuta = sqlite3_column_double(st, 0);
            const qint64 cent = std::llround(sqlite3_column_double(st, 1) * 100);
            if (valuta < von) {
                davor += cent;
            } else if (valuta < danach) {
                const auto t = std::size_t(valuta - von);
                tage[t] += cent;
                ++anzahl[t];
                rohEinnahmen += cent > 0 ? cent : 0;
            }
        });
    const int rohTage = int(anzahl.size() - std::size_t(std::count(anzahl.begin(), anzahl.end(), 0)));
    sqlite3_close(db);

    px::bench::Druck("asset overview of 50 accounts at 30.06.2024, %d bookings: %.1f ms (%d rows)\n", kRows, vermoegen, konten);
    px::bench::Druck("comparison by category (last year / this year): %.1f ms (%d rows), raw SQLCipher expenses per category of both years %.1f ms, "
                "ratio %.2f\n",
                vergleich, vergleichZeilen, rohVergleich, rohVergleich > 0 ? vergleich / rohVergleich : 0.0);
    px::bench::Druck("year closing (last year / this year): %.1f ms, raw SQLCipher sums per day of both years %.1f ms (%d days), ratio %.2f\n", abschluss,
                rohAbschluss, rohTage, rohAbschluss > 0 ? abschluss / rohAbschluss : 0.0);
    px::bench::Druck("income-surplus statement for 2024: %.1f ms, raw SQLCipher sums per category %.1f ms (%d categories), ratio %.2f\n", ueberschuss, roh,
                rohZeilen, roh > 0 ? ueberschuss / roh : 0.0);
    px::bench::Druck("VAT page for 2024 (same sums): %.1f ms, ratio %.2f\n", umsatzsteuer, roh > 0 ? umsatzsteuer / roh : 0.0);
    CloseDatenbank();
    const TAbschlussPeriode& erste = jahre.p[0].von <= jahre.p[1].von ? jahre.p[0] : jahre.p[1];
    const qint64 rohSumme = std::accumulate(tage.begin(), tage.end(), qint64(0));
    ziele.Ergebnis("year closing", einnahmen > 0 && einnahmen == rohEinnahmen && jahre.Summe(0) + jahre.Summe(1) == rohSumme &&
                                       erste.startSaldo == davor,
                   std::to_string(einnahmen) + " against " + std::to_string(rohEinnahmen) + " cents of income");
    ziele.Ergebnis("special views and tax pages", konten == 50 && rohZeilen > 0 && einnahmen > 0,
                   std::to_string(konten) + " accounts, " + std::to_string(rohZeilen) + " categories");
    ziele.Verhaeltnis("comparison by category, two years", vergleich, rohVergleich, 3);
    ziele.Verhaeltnis("year closing, two years", abschluss, rohAbschluss, 3);
    ziele.Verhaeltnis("income-surplus statement", ueberschuss, roh, 3);
    ziele.Verhaeltnis("VAT page", umsatzsteuer, roh, 3);
    return ziele.Ende();
}
