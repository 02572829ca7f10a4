// The booking centre's free-text search on an account of 100,000 bookings (PX_BENCH_BUCHUNGEN for
// another size): the report row's filter with its bound search text on the booking object, the count
// of the rows found and the first screen read, beside the raw SQLCipher floor: the same LIKE
// conditions over the same fields, counted and the first screen read. Prints both times and the
// ratio; fails when the two find different rows.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace px;

namespace {

// Only the report row reads this; the SQL in Baue and Roh writes the account as a literal 1, so
// another value has to change there too.
constexpr int kKonto = 1;
// Roh's second query carries the same figure as a literal LIMIT 40. If the two drift apart, the
// first screens differ in length and the run reports a wrong result.
constexpr int kBildschirm = 40; // rows of the first screen
constexpr int kLaeufe = 5;
// "%" is a wildcard in LIKE, so the text finds the right rows only when it is taken literally. Roh
// holds the escaped form of the same text in muster; change both together.
const char* const kSuche = "10%";

using px::bench::OeffneRoh;
using px::bench::Pruefe;

// The program's own code creates the tables and lets go of the file before the raw connection
// fills it. All rows go in as one transaction, since a commit per row would dominate the set-up
// time.
void Baue(const QString& datei, int buchungen)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create the file");
    CloseDatenbank();
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    Pruefe(sqlite3_exec(db, "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, Bankkontostand) "
                            "VALUES (1, 'Girokonto', 101, 'EUR', 0, 0, 0)",
                        nullptr, nullptr, nullptr),
           db);
    sqlite3_stmt* b = nullptr;
    // ?3 is bound once and fills both Valuta and Buchungsdatum. Standort 3 and SplittID 0 are what
    // Roh's condition asks for; a row with other values would drop out of its count.
    Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                                  "Verwendungszweck1bis8, Verwendungszweck9bis16, Notiz, KategorieID1, Kategorie1, Standort, Status, SplittID, "
                                  "Art, Stand) VALUES (?1, 1, ?2, ?3, ?3, 'EUR', ?4, ?5, '', '', 131, 'Supermarkt', 3, 0, 0, 9, 0)",
                              -1, &b, nullptr),
           db);
    const double start = toDayNumber(QDate(2006, 1, 1));
    for (int i = 0; i < buchungen; ++i) {
        sqlite3_reset(b);
        sqlite3_bind_int(b, 1, i + 1);
        // Spreads the amounts over -200.00 to 200.00: i = 0 gives -200.00, i = 1 gives (7919 -
        // 20000) / 100 = -120.81. The LL keeps the product from overflowing an int, which would
        // happen from i = 271,182 on.
        sqlite3_bind_double(b, 2, double((i * 7919LL) % 40001 - 20000) / 100.0);
        // Integer division gives whole days, 0 to 3649 after the start, never falling as i grows.
        // Matches lie 50 bookings apart, which is 1.825 days at 100,000 bookings, so up to 182,500
        // bookings each match has its own day and sorting by Valuta alone fixes their order.
        sqlite3_bind_double(b, 3, start + (i * 3650LL) / buchungen);
        const std::string empf = "Empfänger " + std::to_string(i % 500);
        // One in fifty holds the text; the others hold "10" with other characters after it, which an
        // unescaped "%" would let in.
        const std::string zweck = i % 50 == 0 ? "Sonderposten 10% Rabatt " + std::to_string(i) : "Rechnung " + std::to_string(i) + " 10 Stück";
        // SQLite must copy the text: the strings die at the end of each pass, while a binding
        // lasts until it is replaced.
        sqlite3_bind_text(b, 4, empf.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(b, 5, zweck.c_str(), -1, SQLITE_TRANSIENT);
        Pruefe(sqlite3_step(b), db);
    }
    sqlite3_finalize(b);
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Both sides fill this alike, so main can compare count and IDs directly. All three values come
// from the same run, the fastest one.
struct Ergebnis {
    int anzahl = 0;
    std::vector<int> erste;
    double ms = 0;
};

// The same fields as the search's default field list, with SQLite's own LIKE and an escape.
Ergebnis Roh(const QString& datei)
{
    sqlite3* db = OeffneRoh(datei);
    {
        sqlite3_stmt* s = nullptr;
        // Touches the file once before the clock starts, so that reading the schema is not charged
        // to the first run.
        Pruefe(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr), db);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    const std::string bedingung =
        "KontoID = 1 AND Standort = 3 AND SplittID = 0 AND (Verwendungszweck1bis8 LIKE ?1 ESCAPE '\\' OR Verwendungszweck9bis16 LIKE ?1 "
        "ESCAPE '\\' OR Notiz LIKE ?1 ESCAPE '\\' OR Empfaenger LIKE ?1 ESCAPE '\\' OR Kategorie1 LIKE ?1 ESCAPE '\\' OR Kategorie2 LIKE ?1 "
        "ESCAPE '\\' OR Kategorie3 LIKE ?1 ESCAPE '\\' OR Kategorie4 LIKE ?1 ESCAPE '\\' OR Kategorie5 LIKE ?1 ESCAPE '\\')";
    // SQLite sees %10\%%: anything, "10", a literal percent sign, anything. "Sonderposten 10%
    // Rabatt 50" matches, "Rechnung 51 10 Stück" does not.
    const char* muster = "%10\\%%";
    Ergebnis best;
    for (int lauf = 0; lauf < kLaeufe; ++lauf) {
        Ergebnis e;
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* s = nullptr;
        Pruefe(sqlite3_prepare_v2(db, ("SELECT count(*) FROM Buchung WHERE " + bedingung).c_str(), -1, &s, nullptr), db);
        sqlite3_bind_text(s, 1, muster, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW)
            e.anzahl = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        Pruefe(sqlite3_prepare_v2(db, ("SELECT * FROM Buchung WHERE " + bedingung + " ORDER BY Valuta LIMIT 40").c_str(), -1, &s, nullptr), db);
        sqlite3_bind_text(s, 1, muster, -1, SQLITE_STATIC);
        const int spalten = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Fetches every column as text, the counterpart of reading every property as a string
            // in DurchDenBericht; without it the floor would skip work the other side does.
            for (int c = 0; c < spalten; ++c)
                sqlite3_column_text(s, c);
            // Relies on BuchungID being the table's first column, because main compares these
            // values with GetID.
            e.erste.push_back(sqlite3_column_int(s, 0));
        }
        sqlite3_finalize(s);
        e.ms = double(t.nsecsElapsed()) / 1e6;
        if (lauf == 0 || e.ms < best.ms)
            best = e;
    }
    sqlite3_close(db);
    return best;
}

// Needs the database open and the report row posted. Building the filter is timed along with the
// count and the reading, as Roh times its prepares.
Ergebnis DurchDenBericht(int bericht)
{
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    Ergebnis best;
    for (int lauf = 0; lauf < kLaeufe; ++lauf) {
        // Another condition between the runs, as another view would leave it.
        buchung->SetWhere(QStringLiteral("BuchungID = 0"));
        buchung->Refresh();
        Ergebnis e;
        QElapsedTimer t;
        t.start();
        TBerichtFilter f;
        berichte->BuildFilterSqlEx(bericht, false, f, true);
        buchung->SetOrderBy(QStringLiteral("Valuta"));
        f.Anwenden(buchung);
        e.anzahl = buchung->GetRecordCount();
        buchung->First();
        // Stops early when fewer rows match: 1,000 bookings hold only 20 matches.
        for (int i = 0; i < kBildschirm && !buchung->GetEof(); ++i) {
            for (int c = 0; c < buchung->Props().GetCount(); ++c)
                buchung->Props().GetItem(c)->GetAsString();
            e.erste.push_back(buchung->GetID());
            buchung->Next();
        }
        e.ms = double(t.nsecsElapsed()) / 1e6;
        if (lauf == 0 || e.ms < best.ms)
            best = e;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    // An unset, non-numeric, zero or negative variable falls through to the default size.
    const int buchungen = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN") > 0 ? qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN")
                                                                              : px::bench::Size(100000, 1000);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("suche.pxd"));
    Baue(datei, buchungen);
    // Runs before the program opens the file; Roh closes its own connection, so the two
    // measurements never share the file.
    const Ergebnis roh = Roh(datei);

    entities::RegisterGlobalDzoFactories();
    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    berichte->New();
    const int bericht = berichte->GetID();
    berichte->SetBerichtTitel(QStringLiteral("Girokonto"));
    berichte->SetBerichtTyp(3);
    berichte->SetKonto(QStringLiteral("(%1)").arg(kKonto));
    berichte->SetZeitraum(0);
    berichte->SetHorizontal2(0);
    // Handed over unescaped, as a user would type it; treating "%" as plain text is left to the
    // search being measured.
    berichte->SetFreitext(QString::fromUtf8(kSuche));
    berichte->SetFreitexttyp(QStringLiteral("(1,2,3,4)"));
    berichte->Post();
    const Ergebnis suche = DurchDenBericht(bericht);
    CloseDatenbank();

    // Counts the multiples of 50 from 0 to buchungen - 1, rounding up because i = 0 is a match:
    // 100,000 gives 2,000, and 101 gives 3 (0, 50, 100).
    const int erwartet = (buchungen + 49) / 50;
    bool falsch = false;
    // Each side is held against the computed count, not just against the other, so an error common
    // to both still shows.
    if (roh.anzahl != erwartet || suche.anzahl != erwartet) {
        bench::Druck("  WRONG: %d rows found, %d by the floor, %d hold the text\n", suche.anzahl, roh.anzahl, erwartet);
        falsch = true;
    }
    // Compares IDs and their order, which equal counts alone would not prove.
    if (suche.erste != roh.erste) {
        bench::Druck("  WRONG: the first screen differs from the floor's\n");
        falsch = true;
    }
    bench::Druck("%-52s %10s %10s %8s %8s\n", "free-text search", "ms", "floor ms", "ratio", "found");
    bench::Druck("%-52s %10.1f %10.1f %8.2f %8d\n",
                qPrintable(QStringLiteral("\"%1\" in %2 bookings, count + first screen").arg(QString::fromUtf8(kSuche)).arg(buchungen)), suche.ms,
                roh.ms, roh.ms > 0 ? suche.ms / roh.ms : 0.0, suche.anzahl);
    ziele.Ergebnis("free-text search", !falsch);
    // The time is held to 300 ms; the ratio above is printed only.
    ziele.Zeit(QStringLiteral("free-text search in %1 bookings").arg(buchungen).toStdString(), suche.ms, 300);
    return ziele.Ende();
}
