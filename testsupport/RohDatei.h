#pragma once
// The raw floor of the benchmarks: a data file opened through the SQLCipher C API and keyed as the
// program keys a file without its own password (the installation's password).
#include "data/crypto/uDefaultPasswords.h"
#include "data/jet/uJetFunctions.h"

#include <QByteArray>
#include <QString>
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace px::bench {

// Throws with the engine's message on anything but OK, ROW or DONE.
inline void Pruefe(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

inline sqlite3* OeffneRoh(const QString& datei)
{
    sqlite3* db = nullptr;
    Pruefe(sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    const QByteArray key = DefaultDatenbankPasswort().toUtf8();
    Pruefe(sqlite3_key(db, key.constData(), int(key.size())), db);
    // Text columns and their indexes compare as the program does.
    Pruefe(sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, jet::collateJet), db);
    return db;
}

// The month sums of every booking in one statement, as a batch of new bookings adds them at its commit.
inline void MonatsSummenAufbauen(sqlite3* db)
{
    Pruefe(sqlite3_exec(db,
                        "INSERT INTO BuchungMonatSumme (KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, ArtAusser, Betrag, "
                        "Anzahl, MinValuta) SELECT KontoID, CAST(julianday(strftime('%Y-%m-01', Valuta + 2415018.5)) - 2415018.5 AS INTEGER), "
                        "KategorieID1, Kategorie1, Standort, SplittID <> 0, CASE WHEN BetragEUR > 0 THEN 1 WHEN BetragEUR < 0 THEN -1 ELSE 0 "
                        "END, CASE WHEN IFNULL(Art, 0) IN (3, 4, 16, 29) THEN Art ELSE 0 END, Sum(CAST(Round(BetragEUR * 100) AS INTEGER)), Count(*), Min(Valuta) FROM Buchung GROUP BY 1, "
                        "2, 3, 4 COLLATE BINARY, 5, 6, 7, 8",
                        nullptr, nullptr, nullptr),
           db);
}

// The bookings' insert triggers a batch took away, and the last row before it.
struct TEinfuegeAusloeser {
    std::vector<std::string> sql;
    sqlite3_int64 letzteId = 0;
};

// Drops the bookings' insert triggers, as a large batch does inside its transaction; gives back
// their SQL for SummenUndTriggerZurueck.
inline TEinfuegeAusloeser EinfuegeTriggerAb(sqlite3* db)
{
    TEinfuegeAusloeser a;
    std::vector<std::string> namen;
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT IFNULL(Max(rowid), 0) FROM Buchung", -1, &s, nullptr), db);
    if (sqlite3_step(s) == SQLITE_ROW)
        a.letzteId = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    Pruefe(sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Buchung' AND sql LIKE '%AFTER INSERT%'",
                              -1, &s, nullptr),
           db);
    while (sqlite3_step(s) == SQLITE_ROW) {
        namen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        a.sql.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    sqlite3_finalize(s);
    for (const std::string& n : namen)
        Pruefe(sqlite3_exec(db, ("DROP TRIGGER " + n).c_str(), nullptr, nullptr, nullptr), db);
    return a;
}

// The month sums of the rows inserted without their triggers, the rows the text search's trigger
// would have added (its "INSERT OR REPLACE ... VALUES (NEW.…)" as one statement over the new rows),
// and the triggers back.
inline void SummenUndTriggerZurueck(sqlite3* db, const TEinfuegeAusloeser& ausloeser)
{
    if (ausloeser.sql.empty())
        return;
    MonatsSummenAufbauen(db);
    for (const std::string& a : ausloeser.sql) {
        const std::string kopf = "INSERT OR REPLACE INTO BuchungSuche VALUES (";
        const size_t von = a.find(kopf);
        const size_t bis = a.rfind(");");
        if (von == std::string::npos || bis == std::string::npos || bis < von)
            continue;
        std::string werte = a.substr(von + kopf.size(), bis - von - kopf.size());
        for (size_t p = 0; (p = werte.find("NEW.", p)) != std::string::npos;)
            werte.erase(p, 4);
        Pruefe(sqlite3_exec(db, ("INSERT OR REPLACE INTO BuchungSuche SELECT " + werte + " FROM Buchung WHERE rowid > " +
                                 std::to_string(ausloeser.letzteId))
                                    .c_str(),
                            nullptr, nullptr, nullptr),
               db);
    }
    for (const std::string& a : ausloeser.sql)
        Pruefe(sqlite3_exec(db, a.c_str(), nullptr, nullptr, nullptr), db);
}

// The running balances of every account's real bookings in date order, one UPDATE a row as the
// program writes them, and each account's balance (the engine here has no window functions).
inline void LaufendeStaende(sqlite3* db)
{
    sqlite3_stmt *sel = nullptr, *upd = nullptr, *saldo = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT KontoID, BuchungID, CAST(Round(BetragEUR * 100) AS INTEGER) FROM Buchung WHERE Standort = 3 AND "
                                         "SplittID = 0 ORDER BY KontoID, Valuta, BuchungID",
                                     -1, &sel, nullptr),
                  db);
    Pruefe(sqlite3_prepare_v2(db, "UPDATE Buchung SET Stand = ?1 WHERE BuchungID = ?2", -1, &upd, nullptr), db);
    Pruefe(sqlite3_prepare_v2(db, "UPDATE KontoIntern SET Kontostand = ?1 WHERE KontoID = ?2", -1, &saldo, nullptr), db);
    int konto = -1;
    long long laufend = 0;
    auto abschliessen = [&] {
        if (konto < 0)
            return;
        sqlite3_bind_double(saldo, 1, double(laufend) / 100.0);
        sqlite3_bind_int(saldo, 2, konto);
        Pruefe(sqlite3_step(saldo), db);
        sqlite3_reset(saldo);
    };
    while (sqlite3_step(sel) == SQLITE_ROW) {
        if (sqlite3_column_int(sel, 0) != konto) {
            abschliessen();
            konto = sqlite3_column_int(sel, 0);
            laufend = 0;
        }
        laufend += sqlite3_column_int64(sel, 2);
        sqlite3_bind_double(upd, 1, double(laufend) / 100.0);
        sqlite3_bind_int(upd, 2, sqlite3_column_int(sel, 1));
        Pruefe(sqlite3_step(upd), db);
        sqlite3_reset(upd);
    }
    abschliessen();
    for (sqlite3_stmt* st : {sel, upd, saldo})
        sqlite3_finalize(st);
}

} // namespace px::bench
