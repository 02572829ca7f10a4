// The rules engine over 10,000 received entries with 200 active rules of every kind, beside the raw
// SQLCipher read of the same entries and rules; and the reconciliation matcher, 2,000 entries against
// 2,000 planned bookings, beside the raw read of the same rows (aim: under 1 s). Sizes shrink under
// PX_BENCH_SMOKE. Prints times, floors and ratios; fails when a result differs from what the file
// was built to give.
#include "bookings/rules/uObjAbgleich.h"
#include "bookings/rules/uObjRegeln.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using namespace px;
using namespace px::bookings;

namespace {

// The accounts keep the two benchmarks apart. The rules run over the entries of kKonto, rules made
// for kAndereKonto are read but never apply to them, and the matcher works on kAbgleichKonto
// alone.
constexpr int kKonto = 1, kAndereKonto = 2, kAbgleichKonto = 3;
constexpr int kZahler = 500;        // distinct payees of the entries
constexpr int kBekannt = 250;       // of them with an address already
constexpr int kAdresse0 = 10000;    // first AdressID
constexpr int kKategorie = 131;     // category the rules give
// IDs of the three model bookings. They must stay below kPlanErste, because the raw loop loads
// model bookings with BuchungID < kPlanErste.
constexpr int kBuchungKat = 1, kBuchungSplitt = 2, kBuchungUmbuchung = 3;
constexpr int kKind8 = 60;          // kind-8 rules, each naming one payee without an address
constexpr int kPlanErste = 1000;    // first planned booking of the matcher

using px::bench::OeffneRoh;
using px::bench::Pruefe;

// A prepared statement that finalizes itself. It has to go out of scope before its connection is
// closed, since sqlite3_close refuses while statements are open; the inner blocks in Baue and
// RohAbgleich see to that. Do not copy one, as both copies would finalize the same handle.
struct Stmt {
    sqlite3* db;
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* d, const char* sql) : db(d) { Pruefe(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db); }
    ~Stmt() { sqlite3_finalize(s); }
    // The binders take SQLite's parameter numbers, which start at 1, and return the statement, so
    // that a row reads as one chain ending in Run.
    Stmt& Int(int i, int v)
    {
        sqlite3_bind_int(s, i, v);
        return *this;
    }
    Stmt& Dbl(int i, double v)
    {
        sqlite3_bind_double(s, i, v);
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local UTF-8 buffer
    // is gone when this returns. A null QString is bound as empty text, not as NULL.
    Stmt& Txt(int i, const QString& v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps once and resets, so the same statement can take the next row. Bindings survive the
    // reset: a parameter that is not bound again keeps the value of the row before.
    void Run()
    {
        Pruefe(sqlite3_step(s), db);
        sqlite3_reset(s);
    }
};

// The number is padded to three digits, so 7 gives "Laden 007". Kind-8 rules look for the name as
// a part of the payee's name, and without the padding "Laden 25" would also be found in "Laden
// 250".
QString Zahler(int j) { return QStringLiteral("Laden %1").arg(j, 3, 10, QLatin1Char('0')); }

// Fills a new file with raw statements instead of the program's own classes. The expected counts
// in main are derived from the patterns used here, so a change to a modulus or a range has to be
// made in both places.
void Baue(const QString& datei, int eintraege, int geplant)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create the file");
    // The program's connection is closed before the raw one opens the file; main opens it again
    // once the floors have been measured.
    CloseDatenbank();
    sqlite3* db = OeffneRoh(datei);
    // One transaction around all inserts spares a commit per row. Rules that the new file may
    // already hold are deleted, so that IDs from 1 are free and exactly the 200 rules below are
    // active.
    Pruefe(sqlite3_exec(db, "BEGIN; DELETE FROM Regeln;", nullptr, nullptr, nullptr), db);
    const double tag = toDayNumber(QDate(2024, 6, 3));
    {
        // Model bookings: a categorised one, a split head and a transfer.
        Stmt b(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, Verwendungszweck1bis8, "
                   "KategorieID1, Kategorie1, Standort, Status, SplittID, Art) VALUES (?1, 1, -10, ?2, ?2, 'EUR', 'Modell', '', ?3, '', 3, 0, 0, 0)");
        // The category decides what a model booking stands for: 131 is a category to hand on, 1
        // marks a split and 2 a transfer. Kinds 3, 4 and 5 tell them apart by this value alone.
        for (const auto& [id, kat] : {std::pair{kBuchungKat, kKategorie}, std::pair{kBuchungSplitt, 1}, std::pair{kBuchungUmbuchung, 2}})
            b.Int(1, id).Dbl(2, tag).Int(3, kat).Run();
    }
    {
        // Known payees hold the bank pair their entries bring.
        Stmt a(db, "INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, BLZ1, Kontonummer1, BuchungID) "
                   "VALUES (?1, ?2, 2, -1, '10020030', ?3, ?4)");
        // Payee j gets account number 1000 + j, the same as in its entries, or it would not be
        // found as known. The remainder of j by 3 picks the model booking: payee 3 gives a
        // category, payee 4 a split, payee 5 a transfer.
        for (int j = 0; j < kBekannt; ++j)
            a.Int(1, kAdresse0 + j).Txt(2, Zahler(j)).Txt(3, QString::number(1000 + j))
                .Int(4, j % 3 == 0 ? kBuchungKat : j % 3 == 1 ? kBuchungSplitt : kBuchungUmbuchung).Run();
    }
    {
        // 4 system rules and 196 user rules of kinds 6 to 12.
        Stmt r(db, "INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, Benennung, SystemRegel, RegelFlag) "
                   "VALUES (?1, ?1, ?2, -1, ?3, ?4, ?5, ?6, ?7, 'Regel', 0, ?8)");
        int id = 1;
        // The running id is bound to both RegelID and SortID, so the rules are applied in the
        // order of the calls below.
        const auto add = [&](int typ, int konto, const QString& t1, const QString& t2, const QString& t3, int e1, const QString& flag) {
            r.Int(1, id++).Int(2, typ).Int(3, konto).Txt(4, t1).Txt(5, t2).Txt(6, t3).Int(7, e1).Txt(8, flag).Run();
        };
        // Kind 3, 4 and 5 rules come first and use the payee's model booking. The raw loop has no
        // case for kind 1 and passes over it.
        for (int typ : {3, 4, 5, 1})
            add(typ, 0, {}, {}, {}, 0, {});
        add(6, kKonto, QStringLiteral("3"), QStringLiteral("4"), {}, 0, {});
        for (int i = 1; i < 20; ++i)
            add(6, kAndereKonto, QStringLiteral("1"), QStringLiteral("2"), {}, 0, {});
        for (int i = 0; i < 20; ++i)
            add(7, kAndereKonto, QStringLiteral("17"), {}, {}, 0, {});
        // These rules name payees 250 to 309, which have no address at first and so no model
        // booking; their category can come from here alone.
        for (int i = 0; i < kKind8; ++i)
            add(8, 0, Zahler(kBekannt + i), {}, {}, kKategorie, QStringLiteral("UU11(0)"));
        // 24 rounds of four rules make 96. With 4 system rules, 20 of kind 6, 20 of kind 7 and 60
        // of kind 8 that gives the 200 of the printed title.
        for (int i = 0; i < 24; ++i) {
            // Purpose texts that never occur, each rule its own.
            const QString nie = QStringLiteral("XYZ-NIE-%1").arg(i);
            add(9, 0, QString::number(kAdresse0 + i), nie, QStringLiteral("-12,50"), kBuchungSplitt, QStringLiteral("UU13(1,00)"));
            add(10, 0, QString::number(kAdresse0 + i), nie, {}, kBuchungUmbuchung, QStringLiteral("UO12(0)"));
            add(11, 0, {}, nie, {}, kAdresse0, QStringLiteral("10"));
            // The amount rules this one out as well: entries run from -0.01 to -90.00, so -99.00
            // does not occur among them.
            add(12, 0, QStringLiteral("-1"), nie, QStringLiteral("-99,00"), kAndereKonto, QStringLiteral("UU11(0)"));
        }
    }
    {
        Stmt e(db, "INSERT INTO EingangskorbTemp (TmpId, EkId, KontoId, Vorgang, HasChanged, EkDtBuchung, EkDtValuta, EmpfName, EmpfBLZ, "
                   "EmpfKtoNr, EmpfAdressId, Betrag, Waehrung, VZweckA, VZweckB, TextSchluessel, Umbuchen, GegenKontoId, Splitten, "
                   "SpUmBuchId, KategorieId1, Kategorie1, KategorieId2, KategorieId3, KategorieId4, KategorieId5, MwstSatz) "
                   "VALUES (?1, ?1, ?2, 102, 0, ?3, ?3, ?4, '10020030', ?5, 0, ?6, 'EUR', ?7, '', '005', 0, 0, 0, 0, 0, 'Keine', 0, 0, 0, 0, 0)");
        // Payees repeat every 500 entries, so at 10,000 entries each has 20. Entry 500 belongs to
        // payee 0 again and carries account number 1000 like entry 0.
        for (int i = 0; i < eintraege; ++i) {
            const QString zweck = PadVerwendungszweck(QStringLiteral("Rechnung %1").arg(i)) + PadVerwendungszweck(QStringLiteral("Kunde 4711")) +
                                  QStringLiteral("Filiale Nord");
            // The amount falls by one cent per entry and starts over after 9,000: entry 0 has
            // -0.01, entry 8999 has -90.00, entry 9000 has -0.01 again.
            e.Int(1, i + 1).Int(2, kKonto).Dbl(3, tag + i % 28).Txt(4, Zahler(i % kZahler)).Txt(5, QString::number(1000 + i % kZahler))
                .Dbl(6, -double(i % 9000 + 1) / 100.0).Txt(7, zweck).Run();
        }
        // Matcher: entry k pays planned booking k; dates spread over a year.
        for (int k = 0; k < geplant; ++k)
            e.Int(1, eintraege + k + 1).Int(2, kAbgleichKonto).Dbl(3, tag + k % 365).Txt(4, QStringLiteral("Versorger"))
                .Txt(5, QStringLiteral("1")).Dbl(6, -double(k + 100) / 100.0).Txt(7, QStringLiteral("Abschlag %1").arg(k)).Run();
    }
    {
        // Planned bookings carry Standort 2, the value RohAbgleich selects by, while the model
        // bookings carry 3 and stay out.
        Stmt b(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, Verwendungszweck1bis8, "
                   "KategorieID1, Kategorie1, Standort, Status, SplittID, Art, EmpfAdressId, SammlerGUID) "
                   "VALUES (?1, ?2, ?3, ?4, ?4, 'EUR', 'Versorger', ?5, 0, 'Keine', 2, 1, 0, 9, 0, ?6)");
        // Booking k repeats the amount, day and purpose of matcher entry k. Amounts start at -1.00
        // and differ by a cent each, so a single booking lies within the tolerance. Every tenth
        // booking joins a collector, two to a group: k = 0 and k = 10 share {S0}, 20 and 30 share
        // {S1}.
        for (int k = 0; k < geplant; ++k)
            b.Int(1, kPlanErste + k).Int(2, kAbgleichKonto).Dbl(3, -double(k + 100) / 100.0).Dbl(4, tag + k % 365)
                .Txt(5, QStringLiteral("Abschlag %1").arg(k)).Txt(6, k % 10 == 0 ? QStringLiteral("{S%1}").arg(k / 20) : QString()).Run();
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Folds the letters a to z and leaves other bytes alone, so umlauts in UTF-8 keep their case. A
// null pointer, which SQLite returns for NULL, gives an empty string.
std::string RohGross(const unsigned char* t, int n)
{
    std::string s(reinterpret_cast<const char*>(t ? t : reinterpret_cast<const unsigned char*>("")), size_t(t ? n : 0));
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return s;
}

// Takes off spaces at both ends and no other white space. A string of nothing but spaces becomes
// empty, which the scoring treats as no line at all.
std::string RohTrim(std::string s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The engine's floor: the same rules over the same entries in a plain loop on the raw file (a copy,
// as it adds the new payees too): rules and entries read once, texts folded to upper case, payees
// found in a hash and the new ones inserted one statement each, the model bookings' categories in a
// hash; each rule tests what the engine tests. Counts the results as the engine's run does.
struct TRohErgebnis {
    double ms = 0;
    int kategorie = 0, splitten = 0, umbuchen = 0, kredit = 0;
};

// Runs in one transaction, and its time includes loading the rules and payees as well as the
// commit. Called twice on the same file, it inserts the missing payees in the first run and finds
// them all in the second.
TRohErgebnis RohRegeln(sqlite3* db)
{
    // A rule prepared for the loop, so that no text has to be parsed per entry. cents counts only
    // if betragAn is set, t1Zahl is T1 read as an address ID, and jeder says that T1 is "-1".
    struct R {
        int typ, konto, e1;
        std::string t1, t2;
        bool betragAn;
        long long cents;
        int t1Zahl;
        bool bankBevorzugt, jeder;
    };
    QElapsedTimer t;
    t.start();
    TRohErgebnis erg;
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    std::vector<R> regeln;
    {
        // The order matters: kinds 3 and 8 give a category only while none is set, so the earlier
        // rule wins.
        Stmt r(db, "SELECT TypNr, KontoID, T1, T2, T3, E1, RegelFlag FROM Regeln WHERE Aktiv <> 0 ORDER BY SortID, RegelID");
        while (sqlite3_step(r.s) == SQLITE_ROW) {
            const auto txt = [&](int c) { return RohGross(sqlite3_column_text(r.s, c), sqlite3_column_bytes(r.s, c)); };
            const std::string t3 = txt(4), flag = txt(6);
            // T3 is written with a decimal comma. "-12,50" becomes "-12.50" and then -1250 cents,
            // which can be compared exactly.
            std::string zahl = t3;
            for (char& c : zahl)
                if (c == ',')
                    c = '.';
            // The values follow the order of R's fields, not that of the columns: E1 is column 5
            // but comes third. The second character of the flag sets bankBevorzugt, so "10" sets
            // it and "UU11(0)" does not.
            regeln.push_back(R{sqlite3_column_int(r.s, 0), sqlite3_column_int(r.s, 1), sqlite3_column_int(r.s, 5), txt(2), txt(3), !t3.empty(),
                               t3.empty() ? 0 : std::llround(px::bench::Wert(zahl) * 100), std::atoi(txt(2).c_str()), flag.size() > 1 && flag[1] == '0',
                               txt(2) == "-1"});
        }
    }
    struct A {
        int adresse, buchung;
    };
    std::unordered_map<std::string, A> zahler;
    int naechste = 0;
    {
        Stmt a(db, "SELECT SpeichernUnter, BLZ1, Kontonummer1, AdressID, BuchungID FROM Adressen");
        while (sqlite3_step(a.s) == SQLITE_ROW) {
            // The key is name, bank code and account number, each closed by a NUL byte, so that no
            // two different triples run together into the same key. bekannt() has to build its key
            // in exactly the same way.
            std::string k;
            for (int c = 0; c < 3; ++c) {
                if (const unsigned char* x = sqlite3_column_text(a.s, c))
                    k += reinterpret_cast<const char*>(x);
                k += '\0';
            }
            zahler[k] = A{sqlite3_column_int(a.s, 3), sqlite3_column_int(a.s, 4)};
            // Keeps the highest AdressID, from which new payees are numbered on.
            naechste = std::max(naechste, sqlite3_column_int(a.s, 3));
        }
    }
    std::unordered_map<int, int> kat1;
    {
        // The limit keeps the planned bookings out of the map, so that it holds the model bookings
        // alone.
        Stmt b(db, "SELECT BuchungID, KategorieID1 FROM Buchung WHERE BuchungID < ?1");
        sqlite3_bind_int(b.s, 1, kPlanErste);
        while (sqlite3_step(b.s) == SQLITE_ROW)
            kat1[sqlite3_column_int(b.s, 0)] = sqlite3_column_int(b.s, 1);
    }
    // New payees get BuchungID 0, for which katVon finds no category; kinds 3 to 5 therefore give
    // them nothing.
    Stmt neu(db, "INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, BLZ1, Kontonummer1, BuchungID) VALUES (?1, ?2, 2, -1, ?3, ?4, 0)");
    Stmt e(db, "SELECT TmpId, EmpfName, EmpfBLZ, EmpfKtoNr, VZweckA, VZweckB, TextSchluessel, Betrag FROM EingangskorbTemp "
               "WHERE KontoId = ?1 AND Vorgang = 102 ORDER BY TmpId");
    sqlite3_bind_int(e.s, 1, kKonto);
    std::string zeilen[16];
    while (sqlite3_step(e.s) == SQLITE_ROW) {
        // Returns the text in its original case, because the payee key and the inserted address
        // need it unfolded. NULL becomes an empty string.
        const auto roh = [&](int c) {
            const unsigned char* x = sqlite3_column_text(e.s, c);
            return std::string(x ? reinterpret_cast<const char*>(x) : "", x ? size_t(sqlite3_column_bytes(e.s, c)) : 0);
        };
        const std::string name = roh(1), blz = roh(2), kto = roh(3), za = roh(4), zb = roh(5);
        const long long cents = std::llround(sqlite3_column_double(e.s, 7) * 100);
        const std::string nameGross = RohGross(reinterpret_cast<const unsigned char*>(name.data()), int(name.size()));
        // Each purpose field holds up to eight lines of 27 bytes: index 2 is read from byte 54 of
        // VZweckA, index 9 from byte 27 of VZweckB. Lines that start beyond the end are empty.
        for (int i = 0; i < 16; ++i) {
            const std::string& q = i < 8 ? za : zb;
            const size_t von = size_t(i % 8) * 27;
            zeilen[i] = von < q.size() ? RohGross(reinterpret_cast<const unsigned char*>(q.data() + von), int(std::min<size_t>(27, q.size() - von))) : std::string();
        }
        std::string alle;
        const auto falten = [&] {
            alle.clear();
            for (const std::string& z : zeilen)
                if (!z.empty())
                    alle += z + '\n';
            alle += zeilen[0] + std::string(zeilen[0].size() < 27 ? 27 - zeilen[0].size() : 0, ' ') + zeilen[1];
        };
        falten();
        int adresse = 0, buchung = 0, kategorie = 0;
        bool splitten = false, umbuchen = false;
        // Looks the payee up on first need and inserts it if it is unknown; a later call for the
        // same entry finds adresse set and does nothing. Conditions that call it first therefore
        // create the address even if their other tests fail.
        const auto bekannt = [&] {
            if (adresse == 0) {
                const std::string k = name + '\0' + blz + '\0' + kto + '\0';
                auto it = zahler.find(k);
                if (it == zahler.end()) {
                    ++naechste;
                    neu.Int(1, naechste).Txt(2, QString::fromStdString(name)).Txt(3, QString::fromStdString(blz)).Txt(4, QString::fromStdString(kto)).Run();
                    // The new payee goes into the map too, so that its next entry finds it: entry
                    // 250 inserts, entry 750 does not.
                    it = zahler.emplace(k, A{naechste, 0}).first;
                }
                adresse = it->second.adresse;
                buchung = it->second.buchung;
            }
            return adresse != 0;
        };
        const auto katVon = [&](int b) {
            auto it = kat1.find(b);
            return it == kat1.end() ? 0 : it->second;
        };
        for (const R& r : regeln) {
            // The conditions shared by several kinds: account 0 means all accounts, an empty
            // purpose text fits every entry, and amounts are compared in whole cents.
            const bool konto = r.konto == 0 || r.konto == kKonto;
            const bool zweck = r.t2.empty() || alle.find(r.t2) != std::string::npos;
            const bool betrag = !r.betragAn || r.cents == cents;
            switch (r.typ) {
            case 3:
                // Takes over the model booking's category. Values below 100 are left out, which
                // keeps the split and transfer marks 1 and 2 from being given as categories.
                if (bekannt() && kategorie == 0 && katVon(buchung) >= 100)
                    kategorie = katVon(buchung);
                break;
            case 4:
            case 5:
                // typ - 3 is the mark looked for: kind 4 wants 1, kind 5 wants 2. The flag is
                // assigned in both cases, so a booking without the mark sets it to false.
                if (bekannt())
                    (r.typ == 4 ? splitten : umbuchen) = katVon(buchung) == r.typ - 3;
                break;
            case 6:
                if (konto) {
                    // T1 and T2 count lines from 1, so "3" and "4" swap indexes 2 and 3. The
                    // search text has to be built again, or later rules would search the old
                    // order.
                    std::swap(zeilen[std::atoi(r.t1.c_str()) - 1], zeilen[std::atoi(r.t2.c_str()) - 1]);
                    falten();
                }
                break;
            case 8:
                if (konto && kategorie == 0 && nameGross.find(r.t1) != std::string::npos && zweck && betrag)
                    kategorie = r.e1;
                break;
            case 9:
            case 10:
                // Here the category is that of the rule's own model booking, r.e1, not of the
                // payee's: typ - 8 gives 1 for kind 9 and 2 for kind 10.
                if (bekannt() && konto && r.t1Zahl == adresse && zweck && betrag && katVon(r.e1) == r.typ - 8)
                    (r.typ == 9 ? splitten : umbuchen) = true;
                break;
            case 11:
                // With bankBevorzugt set, an entry whose payee is known by its bank details keeps
                // that address.
                if (!(r.bankBevorzugt && bekannt()) && konto && zweck)
                    adresse = r.e1;
                break;
            case 12:
                if ((bekannt() || r.jeder) && konto && zweck && betrag)
                    ++erg.kredit;
                break;
            default: break;
            }
        }
        // Counts entries that got the category the rules are built to give, the same test as in
        // the engine's run.
        erg.kategorie += kategorie == kKategorie;
        erg.splitten += splitten;
        erg.umbuchen += umbuchen;
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    erg.ms = double(t.nsecsElapsed()) / 1e6;
    return erg;
}

// The matcher's floor: the same rows read raw, and the same scoring in a plain loop over standard
// strings (amount within 0.009, days apart, payee, the first two purpose lines found in the planned
// booking's lines or purpose, the collector sum); returns the entries that found their booking.
struct TRohZeile {
    // Amounts are held in thousandths and dates in whole days, so all comparisons are made on
    // integers.
    long long betrag = 0, tag = 0;
    int id = 0, adresse = 0;
    std::string z0, z1, v, sammler;
};

// Both SELECTs in RohAbgleich have to deliver their columns in the order read here: amount,
// purpose, date, ID, address, collector.
TRohZeile RohLies(sqlite3_stmt* s)
{
    TRohZeile z;
    // Thousandths let the tolerance of 0.009 be written as 9; -1.00 becomes -1000.
    z.betrag = std::llround(sqlite3_column_double(s, 0) * 1000.0);
    const std::string v = RohGross(sqlite3_column_text(s, 1), sqlite3_column_bytes(s, 1));
    z.tag = (long long)std::floor(sqlite3_column_double(s, 2));
    z.id = sqlite3_column_int(s, 3);
    z.adresse = sqlite3_column_int(s, 4);
    if (const unsigned char* g = sqlite3_column_text(s, 5))
        z.sammler = reinterpret_cast<const char*>(g);
    // The first two purpose lines are cut at 27 bytes. "Abschlag 7" fits in the first, so z1 stays
    // empty and earns no points.
    z.z0 = RohTrim(v.substr(0, std::min<size_t>(27, v.size())));
    z.z1 = v.size() > 27 ? RohTrim(v.substr(27, 27)) : std::string();
    z.v = RohTrim(v);
    return z;
}

double RohAbgleich(const QString& datei, int eintraege, int& treffer)
{
    sqlite3* db = OeffneRoh(datei);
    // The first statement on a connection makes SQLite read the schema. Running one here keeps
    // that, and the opening of the file, out of the measured time.
    Stmt(db, "SELECT count(*) FROM sqlite_master").Run();
    QElapsedTimer t;
    t.start();
    std::vector<TRohZeile> bu, ei;
    {
        Stmt b(db, "SELECT BetragEUR, Verwendungszweck1bis8, Buchungsdatum, BuchungID, EmpfAdressId, SammlerGUID FROM Buchung "
                   "WHERE KontoID = ?1 AND Standort = 2 ORDER BY Valuta");
        sqlite3_bind_int(b.s, 1, kAbgleichKonto);
        while (sqlite3_step(b.s) == SQLITE_ROW)
            bu.push_back(RohLies(b.s));
        Stmt e(db, "SELECT Betrag, VZweckA, EkDtBuchung, TmpId, EmpfAdressId, '' FROM EingangskorbTemp WHERE KontoId = ?1 ORDER BY TmpId");
        sqlite3_bind_int(e.s, 1, kAbgleichKonto);
        while (sqlite3_step(e.s) == SQLITE_ROW)
            ei.push_back(RohLies(e.s));
    }
    // Sum per collector. {S0} holds bookings 0 and 10, so -1000 and -1100 give -2100.
    std::unordered_map<std::string, long long> sammler;
    for (const TRohZeile& b : bu)
        if (!b.sammler.empty())
            sammler[b.sammler] += b.betrag;
    std::vector<int> punkte(bu.size());
    treffer = 0;
    for (const TRohZeile& e : ei) {
        int max = 0;
        for (size_t i = 0; i < bu.size(); ++i) {
            const TRohZeile& b = bu[i];
            const long long diff = std::llabs(e.betrag - b.betrag);
            // An entry's own booking scores 6: 3 for the amount, 2 for the same day and 1 for the
            // first purpose line. Addresses are 0 here and add nothing.
            int p = diff <= 9 ? 3 : 0;
            const long long tage = std::llabs(e.tag - b.tag);
            p += tage == 0 ? 2 : tage <= 3 ? 1 : 0;
            p += e.adresse != 0 && e.adresse == b.adresse;
            int t0 = 0;
            if (!e.z0.empty() && b.z0.find(e.z0) != std::string::npos)
                ++p, ++t0;
            if (!e.z1.empty() && b.z1.find(e.z1) != std::string::npos)
                ++p, ++t0;
            // The whole purpose is searched only if neither line was found in its own place, so a
            // line does not score twice.
            if (t0 == 0) {
                p += !e.z0.empty() && b.v.find(e.z0) != std::string::npos;
                p += !e.z1.empty() && b.v.find(e.z1) != std::string::npos;
            }
            // max is the best score among the bookings before this one. Once it has reached 5, the
            // collector sum is no longer considered for the rest.
            if (max < 5 && diff > 9 && !b.sammler.empty() && std::llabs(e.betrag - sammler[b.sammler]) < 9)
                p += 2;
            punkte[i] = p;
            max = std::max(max, p);
        }
        int anzahl = 0, id = 0;
        // At least 5 points are needed. Bookings that share the top score are counted, and the
        // first one's ID is kept.
        for (size_t i = 0; i < bu.size(); ++i)
            if (punkte[i] == max && max >= 5 && anzahl++ == 0)
                id = bu[i].id;
        // A hit needs a single best booking, and the right one. Entry IDs begin after the rules'
        // entries: with 10,000 of those, entry 10008 is k = 7 and must find booking 1007.
        treffer += anzahl == 1 && id == kPlanErste + (e.id - eintraege - 1);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

} // namespace

// The order of the steps matters. The floors run while the program has the file closed, and the
// raw rules write to a copy, so the engine still meets 250 unknown payees in its first pass.
int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    const int eintraege = px::bench::Size(10000, 600);
    const int geplant = px::bench::Size(2000, 100);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("regeln.pxd"));
    Baue(datei, eintraege, geplant);
    // The floor works on a copy: it adds the new payees as the engine does.
    const QString kopie = temp.filePath(QStringLiteral("roh.pxd"));
    QFile::copy(datei, kopie);
    sqlite3* roh = OeffneRoh(kopie);
    Stmt(roh, "SELECT count(*) FROM sqlite_master").Run();
    // Both runs use the same copy: the first inserts the unknown payees, the second finds them
    // there.
    const TRohErgebnis rohKalt = RohRegeln(roh);
    const TRohErgebnis rohWarm = RohRegeln(roh);
    sqlite3_close(roh);
    int rohTreffer = 0;
    const double rohAbgleichMs = RohAbgleich(datei, eintraege, rohTreffer);

    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    bool falsch = false;

    // ---- engine: the caller reads the entries, one run applies the rules to each. The first pass
    // creates the addresses of the payees not yet known; the second finds every payee known. ----
    struct TErgebnis {
        double ms = 0;
        int kategorie = 0, splitten = 0, umbuchen = 0, geaendert = 0;
    };
    // One pass of the engine over all entries, timed from the start of the transaction to the end
    // of its commit, as the raw loop is.
    const auto durchlauf = [&] {
        TErgebnis e;
        QElapsedTimer t;
        t.start();
        TVXTransaction tx(GlobalDatabase);
        auto sql = entities::NamedSql(GlobalDatabase, QStringLiteral("bench"));
        TObjRegeln& engine = ObjRegeln();
        TRegelLauf lauf(engine);
        if (entities::OpenBound(sql.get(),
                                QStringLiteral("SELECT EmpfName, EmpfBLZ, EmpfKtoNr, VZweckA, VZweckB, TextSchluessel, Betrag FROM EingangskorbTemp "
                                               "WHERE KontoId = :konto AND Vorgang = 102 ORDER BY TmpId"),
                                {entities::BindInt(QStringLiteral("konto"), kKonto)})) {
            for (TVXDataSet* ds = sql->GetDataSet(); !ds->Eof(); ds->Next()) {
                // The engine object is reused for every entry, so it is reset before the new
                // values are set; results are read after Apply and before the next Reset.
                engine.Reset();
                engine.SetKontoID(kKonto);
                engine.SetEmpfName(ds->Field(0).AsString());
                engine.SetEmpfBlz(ds->Field(1).AsString());
                engine.SetEmpfKtoNr(ds->Field(2).AsString());
                engine.SetVZweckA(ds->Field(3).AsString());
                engine.SetVZweckB(ds->Field(4).AsString());
                engine.SetTextSchluessel(ds->Field(5).AsString());
                engine.SetBetrag(ds->Field(6).AsFloat());
                engine.SetWaehrung(QStringLiteral("EUR"));
                for (int n = 1; n <= 5; ++n)
                    engine.SetKategorieN(n, QStringLiteral("Keine"));
                engine.Apply(false);
                e.geaendert += engine.HasChanged();
                e.kategorie += engine.KategorieID() == kKategorie;
                e.splitten += engine.Splitten();
                e.umbuchen += engine.Umbuchen();
            }
        }
        tx.Commit();
        e.ms = double(t.nsecsElapsed()) / 1e6;
        return e;
    };
    // The two passes cannot be swapped: the first commits the new addresses that the second relies
    // on.
    const TErgebnis kalt = durchlauf();
    const TErgebnis warm = durchlauf();
    // Per payee j (each has eintraege / kZahler entries): kind 3 gives the category for j < 250 and
    // j % 3 == 0, the kind-8 rules for 250 <= j < 310; kinds 4 and 5 split or transfer the rest below 250.
    const auto jeZahler = [&](auto bedingung) {
        int n = 0;
        for (int i = 0; i < eintraege; ++i)
            n += bedingung(i % kZahler);
        return n;
    };
    // At 10,000 entries 84 payees below 250 are divisible by 3; with the 60 of kind 8 that makes
    // 144 payees of 20 entries each, or 2,880. Splits and transfers have 83 payees each, or 1,660
    // entries.
    const int sollKat = jeZahler([](int j) { return (j < kBekannt && j % 3 == 0) || (j >= kBekannt && j < kBekannt + kKind8); });
    const int sollSplitt = jeZahler([](int j) { return j < kBekannt && j % 3 == 1; });
    const int sollUmb = jeZahler([](int j) { return j < kBekannt && j % 3 == 2; });
    // Counts the addresses after both passes. 250 were built and 250 created, so more than 500
    // would mean that a known payee was inserted again.
    const int adressen = [] {
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("bench"));
        entities::OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM Adressen WHERE AdressID >= :a OR SpeichernUnter LIKE 'Laden %'"),
                            {entities::BindInt(QStringLiteral("a"), kAdresse0)});
        return q->GetDataSet()->Field(0).AsInteger();
    }();
    for (const TErgebnis& e : {kalt, warm})
        if (e.kategorie != sollKat || e.splitten != sollSplitt || e.umbuchen != sollUmb || e.geaendert != eintraege) {
            px::bench::Druck("  WRONG: category %d/%d, split %d/%d, transfer %d/%d, changed %d/%d\n", e.kategorie, sollKat, e.splitten, sollSplitt,
                        e.umbuchen, sollUmb, e.geaendert, eintraege);
            falsch = true;
        }
    // The raw loop keeps no count of changed entries, so its check covers the three results alone.
    for (const TRohErgebnis& e : {rohKalt, rohWarm})
        if (e.kategorie != sollKat || e.splitten != sollSplitt || e.umbuchen != sollUmb) {
            px::bench::Druck("  WRONG floor: category %d/%d, split %d/%d, transfer %d/%d\n", e.kategorie, sollKat, e.splitten, sollSplitt, e.umbuchen,
                        sollUmb);
            falsch = true;
        }
    if (adressen != std::min(kZahler, eintraege)) {
        px::bench::Druck("  WRONG: %d addresses, expected %d\n", adressen, std::min(kZahler, eintraege));
        falsch = true;
    }

    // ---- matcher: one load of the planned bookings, each entry matched ----
    QElapsedTimer t;
    // Loading is part of the measured time, as in RohAbgleich, whose clock also covers reading the
    // rows.
    t.start();
    int treffer = 0;
    {
        TObjAbgleich m;
        m.SetKonto(kAbgleichKonto);
        m.LoadKontoParameter();
        m.LoadBuchungen();
        // Entries are loaded in the order of k, because the loop below addresses them by their
        // position.
        for (int k = 0; k < geplant; ++k)
            m.LoadEingangskorb(eintraege + k + 1, true);
        for (int k = 0; k < geplant; ++k) {
            m.MatchEintrag(k);
            // The same test as in the raw matcher: the hit must be unique and must be the entry's
            // own booking.
            treffer += m.Eindeutig() && m.TrefferID() == kPlanErste + k;
        }
    }
    const double abgleichMs = double(t.nsecsElapsed()) / 1e6;
    if (treffer != geplant || rohTreffer != geplant) {
        px::bench::Druck("  floor: %d of %d\n", rohTreffer, geplant);
        px::bench::Druck("  WRONG: %d of %d entries matched their planned booking\n", treffer, geplant);
        falsch = true;
    }

    px::bench::Druck("%-52s %10s %10s %8s %8s\n", "", "ms", "floor ms", "ratio", "aim");
    // The ratio is engine time over floor time, with 0 shown if the floor measured nothing.
    px::bench::Druck("%-52s %10.1f %10.1f %8.2f %8s\n",
                qPrintable(QStringLiteral("rules engine: %1 entries, 200 rules, %2 new payees").arg(eintraege).arg(kZahler - kBekannt)),
                kalt.ms, rohKalt.ms, rohKalt.ms > 0 ? kalt.ms / rohKalt.ms : 0.0, "3x");
    px::bench::Druck("%-52s %10.1f %10.1f %8.2f %8s\n", qPrintable(QStringLiteral("rules engine: %1 entries, 200 rules, payees known").arg(eintraege)),
                warm.ms, rohWarm.ms, rohWarm.ms > 0 ? warm.ms / rohWarm.ms : 0.0, "3x");
    px::bench::Druck("%-52s %10.1f %10.1f %8.2f %8s\n",
                qPrintable(QStringLiteral("matcher: %1 entries x %1 planned bookings").arg(geplant)), abgleichMs, rohAbgleichMs,
                rohAbgleichMs > 0 ? abgleichMs / rohAbgleichMs : 0.0, "3x");
    // The database is closed while its temporary directory still exists; the directory is removed
    // when main returns.
    CloseDatenbank();
    ziele.Ergebnis("rules engine and matcher", !falsch);
    ziele.Verhaeltnis(QStringLiteral("rules engine, %1 entries, new payees").arg(eintraege).toStdString(), kalt.ms, rohKalt.ms, 3);
    ziele.Verhaeltnis(QStringLiteral("rules engine, %1 entries, payees known").arg(eintraege).toStdString(), warm.ms, rohWarm.ms, 3);
    ziele.Verhaeltnis(QStringLiteral("matcher, %1 entries").arg(geplant).toStdString(), abgleichMs, rohAbgleichMs, 3);
    ziele.Zeit(QStringLiteral("matcher time, %1 entries").arg(geplant).toStdString(), abgleichMs, 1000);
    return ziele.Ende();
}
