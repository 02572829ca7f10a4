// Bulk changes of the booking centre on an account of 20,000 bookings: 5,000 selected bookings given
// a category (MultiEdit) and 5,000 deleted with the running balances kept, each in one
// transaction, beside the raw SQLCipher floor doing the same UPDATE, and the same DELETE with the
// running balances written row by row. Prints both times and the ratio; fails when the program's
// file and the floor's differ afterwards.
#include "bookings/commands/uBuchungenMassen.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/settings/uObjUser.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace px;
using namespace px::bookings;
using px::bench::OeffneRoh;
using px::bench::Pruefe;

namespace {

const QDate kHeute(2026, 12, 31);

void Exec(sqlite3* db, const std::string& sql) { Pruefe(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db); }

void Baue(const QString& datei, int buchungen)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()))
        throw std::runtime_error("cannot create the file");
    sqlite3* db = OeffneRoh(datei);
    Exec(db, "BEGIN");
    Exec(db, "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand) VALUES (1, 'Girokonto', 101, 'EUR', 0, 0)");
    sqlite3_stmt* b = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                                  "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Art, Stand, Inhaberkontoname) "
                                  "VALUES (?1, 1, ?2, ?3, ?3, 'EUR', 'Empfänger', 'Rechnung', 0, 'Keine', 3, 0, 0, 0, ?4, 'Girokonto')",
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
    Exec(db, "COMMIT");
    sqlite3_close(db);
    if (!OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot open the file");
    CloseDatenbank();
}

std::string IdListe(const QList<int>& ids, int von, int bis)
{
    std::string s;
    for (int i = von; i < bis; ++i)
        s += (i > von ? "," : "") + std::to_string(ids[i]);
    return s;
}

double RohKategorie(const QString& datei, const QList<int>& ids, int kat)
{
    sqlite3* db = OeffneRoh(datei);
    Exec(db, "SELECT count(*) FROM sqlite_master");
    QElapsedTimer t;
    t.start();
    Exec(db, "BEGIN");
    for (int i = 0; i < ids.size(); i += 500)
        Exec(db, "UPDATE Buchung SET KategorieID1 = " + std::to_string(kat) + ", Kategorie1 = 'Bench' WHERE BuchungID IN (" +
                     IdListe(ids, i, std::min<int>(int(ids.size()), i + 500)) + ")");
    Exec(db, "COMMIT");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

double RohLoeschen(const QString& datei, const QList<int>& ids, double ab)
{
    sqlite3* db = OeffneRoh(datei);
    Exec(db, "SELECT count(*) FROM sqlite_master");
    QElapsedTimer t;
    t.start();
    Exec(db, "BEGIN");
    for (int i = 0; i < ids.size(); i += 500)
        Exec(db, "DELETE FROM Buchung WHERE BuchungID IN (" + IdListe(ids, i, std::min<int>(int(ids.size()), i + 500)) + ")");
    // The running balance from the earliest deleted day on, written row by row.
    sqlite3_stmt* vor = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT Round(Stand * 100) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0 AND Valuta < ?1 "
                                  "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1",
                              -1, &vor, nullptr),
           db);
    sqlite3_bind_double(vor, 1, ab);
    long long stand = sqlite3_step(vor) == SQLITE_ROW ? sqlite3_column_int64(vor, 0) : 0;
    sqlite3_finalize(vor);
    sqlite3_stmt* s = nullptr;
    sqlite3_stmt* u = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT BuchungID, Round(BetragEUR * 100) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0 "
                                  "AND Valuta >= ?1 ORDER BY Valuta, BuchungID",
                              -1, &s, nullptr),
           db);
    Pruefe(sqlite3_prepare_v2(db, "UPDATE Buchung SET Stand = ?1 WHERE BuchungID = ?2", -1, &u, nullptr), db);
    sqlite3_bind_double(s, 1, ab);
    std::vector<std::pair<int, long long>> zeilen;
    while (sqlite3_step(s) == SQLITE_ROW)
        zeilen.push_back({sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1)});
    sqlite3_finalize(s);
    for (const auto& [id, cent] : zeilen) {
        stand += cent;
        sqlite3_reset(u);
        sqlite3_bind_double(u, 1, double(stand) / 100.0);
        sqlite3_bind_int(u, 2, id);
        Pruefe(sqlite3_step(u), db);
    }
    sqlite3_finalize(u);
    Exec(db, "COMMIT");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// What both files must agree on afterwards: the running balances as the program reads them (a
// file the program had open may keep day shifts beside the rows).
std::string Stand(const QString& datei)
{
    sqlite3* db = OeffneRoh(datei);
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT Count(*) FROM sqlite_master WHERE type = 'table' AND name = 'StandVerschiebung'", -1, &s, nullptr), db);
    sqlite3_step(s);
    const bool verschiebungen = sqlite3_column_int(s, 0) > 0;
    sqlite3_finalize(s);
    const QString stand = verschiebungen ? entities::StandAusdruck() : QStringLiteral("Stand");
    Pruefe(sqlite3_prepare_v2(db, QStringLiteral("SELECT COUNT(*), SUM(Round(%1 * 100)), SUM(KategorieID1) FROM Buchung").arg(stand).toUtf8().constData(), -1,
                              &s, nullptr),
           db);
    sqlite3_step(s);
    const std::string r = std::to_string(sqlite3_column_int64(s, 0)) + "/" + std::to_string(sqlite3_column_int64(s, 1)) + "/" +
                          std::to_string(sqlite3_column_int64(s, 2));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    const int buchungen = px::bench::Size(20000, 200);
    const int auswahl = px::bench::Size(5000, 50);
    px::test::TempHome home;
    platform::setFixedNow(QDateTime(kHeute, QTime(12, 0)));
    QTemporaryDir temp;
    const QString basis = temp.filePath(QStringLiteral("basis.pxd"));
    Baue(basis, buchungen);
    QList<int> ids;
    for (int i = 0; i < auswahl; ++i)
        ids << 1 + (i * (buchungen / auswahl)) + 1;
    const QString programm = temp.filePath(QStringLiteral("programm.pxd")), roh = temp.filePath(QStringLiteral("roh.pxd"));
    QFile::copy(basis, programm);
    QFile::copy(basis, roh);

    entities::RegisterGlobalDzoFactories();
    if (!OpenDatenbank(programm, QString(), true))
        return 1;
    ObjUser().SetSaldoBerechnung(true);
    int kat = 0;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT MIN(KategorieID) FROM Kategorie WHERE BaumID = 1 AND KategorieID >= 100"));
        q->Open();
        kat = q->GetDataSet()->Field(0).AsInteger();
    }
    QElapsedTimer t;
    t.start();
    const TAenderErgebnis k = KategorieZuweisen(ids, 1, kat);
    const double msKat = double(t.nsecsElapsed()) / 1e6;
    // The floor's category name is the program's.
    QString name;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = %1").arg(kat));
        q->Open();
        name = q->GetDataSet()->Field(0).AsString();
    }
    t.restart();
    TLoeschAuftrag a;
    a.ids = ids;
    a.seitenKonto = 1;
    a.saldoPflege = true;
    const TLoeschErgebnis l = BuchungenLoeschen(a);
    const double msLoesch = double(t.nsecsElapsed()) / 1e6;
    CloseDatenbank();

    const double rohKat = RohKategorie(roh, ids, kat);
    double ab = 1e9;
    {
        sqlite3* db = OeffneRoh(roh);
        sqlite3_stmt* s = nullptr;
        Pruefe(sqlite3_prepare_v2(db, ("SELECT MIN(Valuta) FROM Buchung WHERE BuchungID IN (" + IdListe(ids, 0, int(ids.size())) + ")").c_str(), -1, &s,
                                  nullptr),
               db);
        sqlite3_step(s);
        ab = sqlite3_column_double(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    const double rohLoesch = RohLoeschen(roh, ids, ab);

    bool falsch = k.rc < 0 || l.rc < 0 || l.geloescht.size() != ids.size();
    const std::string sp = Stand(programm), sr = Stand(roh);
    if (sp != sr) {
        px::bench::Druck("  WRONG: the program's file has %s, the floor's %s\n", sp.c_str(), sr.c_str());
        falsch = true;
    }
    Q_UNUSED(name);
    px::bench::Druck("%-50s %10s %10s %8s\n", "bulk changes of the booking centre", "ms", "floor ms", "ratio");
    px::bench::Druck("%-50s %10.1f %10.1f %8.2f\n", qPrintable(QStringLiteral("category for %1 of %2 bookings").arg(auswahl).arg(buchungen)), msKat, rohKat,
                rohKat > 0 ? msKat / rohKat : 0.0);
    px::bench::Druck("%-50s %10.1f %10.1f %8.2f\n", qPrintable(QStringLiteral("delete %1 of %2 with running balances").arg(auswahl).arg(buchungen)), msLoesch,
                rohLoesch, rohLoesch > 0 ? msLoesch / rohLoesch : 0.0);
    ziele.Ergebnis("bulk changes", !falsch);
    ziele.Verhaeltnis(QStringLiteral("bulk category for %1 of %2 bookings").arg(auswahl).arg(buchungen).toStdString(), msKat, rohKat, 3);
    ziele.Verhaeltnis(QStringLiteral("bulk delete %1 of %2 bookings").arg(auswahl).arg(buchungen).toStdString(), msLoesch, rohLoesch, 3);
    return ziele.Ende();
}
