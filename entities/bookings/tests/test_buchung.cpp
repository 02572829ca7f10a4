/*
 * Runs booking actions and plain SQL against a test database, then compares what the booking
 * object keeps or computes with an independent result, mostly a sum taken over the Buchung rows
 * themselves. Requests and answers travel as key=value records: a test builds one, hands it to
 * ExecuteAktion, checks the RC of the answer and then reads the row back by SQL. The fixture opens
 * the database, fixes the clock at one moment and supplies two accounts, and the tests share its
 * helpers for adding, deleting and checking. Several calls need a fixed order: amount and date of
 * a booking are read before an edit or deletion, and the balance call follows it. Later tests
 * cover the kept month sums and search texts, which must survive batches, rollbacks and files of
 * an older shape.
 */
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uBuchungSuche.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/IdList.h"
#include "base/NumberDate.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <tuple>

using namespace px;
using namespace px::test;

namespace {

// The query plan's details, one line a step.
QString Plan(const QString& sql)
{
    // The caller owns the statement that CreateSql returns, so it goes into a unique_ptr at once
    // and is released on each way out.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    q->Open();
    QString plan;
    // The fourth column of EXPLAIN QUERY PLAN holds the readable detail, such as the index used;
    // the columns before it only number and nest the steps.
    for (TVXDataSet* p = q->GetDataSet(); !p->Eof(); p->Next())
        plan += p->Field(3).AsString() + QLatin1Char('\n');
    return plan;
}

// Midnight of the given date as a day number. The time of day is the fraction added to it, so
// Tag(2024, 3, 10) + 0.5 is noon of that day and std::floor leads back to midnight.
double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
// One second as a fraction of a day. New bookings are spaced by two of these, about 0.000023 of a
// day, so the tolerance of 1e-9 used for times, roughly a tenth of a millisecond, can't confuse
// neighbouring bookings.
constexpr double kSek = 1.0 / 86400.0;
// A day number as statement text for the test's own rows, to the second.
QString N(double v) { return QString::number(v, 'f', 10); }

// Fixture shared by the tests: an open database, a fixed clock, the accounts giro and spar and the
// helpers that send requests. The helpers that only read or build something are static, so the
// captureless lambdas in the case table can use them through the enclosing test class.
struct Buchungen : EntitiesDb {
    // Fetched from the global objects in SetUp and not deleted here. A test that closes and
    // reopens the database must fetch them again before it goes on, as the old pointers belong to
    // the closed file.
    TDzoBuchung* b = nullptr;
    TDzoKontoIntern* k = nullptr;
    // Account IDs, not objects: they are stored in the file and so remain valid after it has been
    // reopened.
    int giro = 0, spar = 0;

    void SetUp() override
    {
        // The base class comes first, because the global objects and the accounts below need the
        // database it sets up.
        EntitiesDb::SetUp();
        // Noon of 15 June 2024 becomes the present for code that asks the platform clock. Without
        // it the tests that book "today" or compare with nowDayNumber would depend on the day and
        // the moment they run.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        // A fatal failure here ends SetUp before the accounts are created through objects that
        // don't exist.
        ASSERT_NE(b, nullptr);
        ASSERT_NE(k, nullptr);
        giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto);
        spar = konto(QStringLiteral("Spar"), KontoTyp::Sparbuch);
    }
    void TearDown() override
    {
        // The fixed time outlives the fixture object, so it has to be taken back here or later
        // tests would run on 15 June 2024.
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // The smallest complete request for a new booking, with value date and booking date alike.
    // Tests derive their cases from it by removing or replacing a key. As the first entry of a key
    // counts, a value already given here must be replaced with SetString or SetFloat; a second Add
    // for the same key would have no effect.
    static tKeyValueBearbeitung neu(int kontoId, double betrag, double valuta, int standort = Standort::Real)
    {
        tKeyValueBearbeitung r;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), kontoId);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), valuta);
        r.AddFloat(QStringLiteral("Buchungsdatum"), valuta);
        r.AddInteger(QStringLiteral("Standort"), standort);
        // Keeps a refused request from opening a message box; the tests read the reason from
        // RCText in the answer instead.
        r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        return r;
    }
    // Sends one request and returns the answer record. It checks nothing itself, so a caller that
    // relies on success has to compare RC with 0, and one that expects a refusal can look at the
    // code and text.
    tKeyValueBearbeitung run(const tKeyValueBearbeitung& r)
    {
        tKeyValueBearbeitung a;
        b->ExecuteAktion(r, a);
        return a;
    }
    // Adds a booking, expects success and returns its ID. The time of day in valuta generally
    // doesn't survive: an ordinary new booking is placed two seconds after the latest one of its
    // account and day, so the first one given for noon is stored at 00:00:02. Only the day can be
    // relied on, unless the request is for an opening balance.
    int add(int kontoId, double betrag, double valuta, int standort = Standort::Real)
    {
        const tKeyValueBearbeitung a = run(neu(kontoId, betrag, valuta, standort));
        // A non-fatal check, since this function returns a value; the answer's text is printed to
        // show why the booking was refused.
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
        return a.GetInteger(QStringLiteral("BuchungID"));
    }
    // Request for the actions that work on a list of bookings. Other keys, such as the new
    // category of a MultiEdit, are added by the caller.
    static tKeyValueBearbeitung ids(const QString& aktion, const QList<int>& liste)
    {
        tKeyValueBearbeitung r;
        r.AddString(QStringLiteral("Aktion"), aktion);
        r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        // The keys are numbered from 1, not from 0, so a list of three IDs becomes the entries 1,
        // 2 and 3 of "Id".
        for (int i = 0; i < liste.size(); ++i)
            r.AddIntegerIdx(QStringLiteral("Id"), liste[i], i + 1);
        return r;
    }
    // Reads one column straight from the table, past the booking object, so a test sees what was
    // stored and not what an open data set still holds. The column name goes into the statement as
    // text and must be a plain name or expression.
    static QVariant col(int id, const QString& c)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID=%2").arg(c).arg(id));
    }
    // The running balance as the readers take it: the stored one plus its day's shifts.
    static double stand(int id)
    {
        // The Stand column alone isn't the balance while day shifts are pending, so tests read it
        // through this expression and not with col.
        return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID=%2").arg(entities::StandAusdruck()).arg(id)).toDouble();
    }
    // The bookings as the list reads them before it deletes them.
    QList<TDzoBuchung::TGeloeschteBuchung> geloeschte(const QList<int>& liste)
    {
        // Has to run before the deletion: account, state, split parent, date and amount all come
        // from rows that are gone afterwards, and StandNachLoeschen works from this copy.
        QList<TDzoBuchung::TGeloeschteBuchung> zeilen;
        for (int w : liste) {
            TDzoBuchung::TGeloeschteBuchung g;
            g.id = w;
            g.kontoId = col(w, QStringLiteral("KontoID")).toInt();
            g.standort = col(w, QStringLiteral("Standort")).toInt();
            g.splittId = col(w, QStringLiteral("SplittID")).toInt();
            double betrag = 0;
            // Writes the value date directly into the record; only the amount takes a detour, as
            // the record keeps it in whole cents.
            b->GetBetragUndValuta(w, betrag, g.valuta);
            g.cents = toCents(betrag);
            zeilen << g;
        }
        return zeilen;
    }
    // The condition is put into the statement as it stands. Without one, 1=1 makes it count the
    // whole table.
    static int count(const QString& where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + where).toInt();
    }
    // A split parent with two parts; returns the parent.
    int splittung(int kontoId, double valuta)
    {
        // The parent carries the full -100 and the two parts -60 and -40 add up to it. Only the
        // parent counts in balances, since these take rows with SplittID 0; counting the parts as
        // well would double the amount.
        const int parent = add(kontoId, -100, valuta);
        // The parent is added as an ordinary booking and then marked as a split one by statement.
        // The marks Art 24 and category 1 are what the MultiEdit case looks for later.
        exec(QStringLiteral("UPDATE Buchung SET KategorieID1=1, Kategorie1='Splittbuchung', Art=24 WHERE BuchungID=%1").arg(parent));
        // The parts are added right after their parent, so in a fresh sequence they get the next
        // two IDs. The test of the large deletion relies on that when it takes parent + 1 as the
        // first part.
        for (double teil : {-60.0, -40.0}) {
            tKeyValueBearbeitung r = neu(kontoId, teil, valuta);
            // Replaces the type that neu has already entered; adding a second entry would leave
            // the first one in force.
            r.SetString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
            r.AddInteger(QStringLiteral("SplittID"), parent);
            EXPECT_EQ(run(r).GetInteger(QStringLiteral("RC")), 0);
        }
        return parent;
    }
    // Every real unsplit booking's Stand equals the sum of its account up to it in (Valuta, BuchungID) order.
    void expectRunningBalances()
    {
        // Computes the balances anew in one pass over the rows and compares each with the one the
        // readers would get. Bookings with the same Valuta are told apart by their ID, so the
        // order is total and each row has exactly one right balance.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT KontoID, BuchungID, BetragEUR, %1 FROM Buchung WHERE Standort=3 AND SplittID=0 "
                                     "ORDER BY KontoID, Valuta, BuchungID")
                          .arg(entities::StandAusdruck()));
        q->Open();
        std::map<int, std::int64_t> summe;
        TVXDataSet* d = q->GetDataSet();
        // The rows arrive grouped by account, and the map keeps a separate sum for each, starting
        // at zero when an account first appears.
        for (int r = 0; r < d->RecordCount(); ++r) {
            const int konto = d->FieldAt(r, 0).AsInteger();
            // Summed in whole cents, because adding hundreds of amounts as doubles would collect
            // rounding errors and make the exact comparison below fail.
            summe[konto] += toCents(d->FieldAt(r, 2).AsFloat());
            // Stops at the first wrong row, as one wrong balance usually makes all later ones of
            // the account wrong too. The ID in the message names the place where it begins. The
            // assertion leaves only this helper, not the calling test.
            ASSERT_EQ(toCents(d->FieldAt(r, 3).AsFloat()), summe[konto]) << "booking " << d->FieldAt(r, 1).AsInteger();
        }
        // Stored to the cent: exactly the double nearest to the sum in cents.
        for (const auto& [konto, cents] : summe)
            EXPECT_EQ(k->GetKontostandByID(konto), double(cents) / 100.0) << "account " << konto;
    }
};

} // namespace

// ---- the action interface ----

struct AktionsFall {
    // Shown with each failure through SCOPED_TRACE, as all cases run within a single test.
    const char* name;
    // Prepares the data and returns the request.
    std::function<tKeyValueBearbeitung(Buchungen&)> request;
    // The expected RC. In the cases below 0 is success, -1 a statement the database refused, -2 a
    // booking not found, -3 missing or unreadable data and -4 a date outside the years 1 to 9999.
    int rc;
    // Runs after the answer's RC has been compared, on the same database the request has changed,
    // and may send further requests of its own.
    std::function<void(Buchungen&, const tKeyValueBearbeitung& answer)> check;
};

// Runs a table of requests one by one. For each case the first function prepares rows and returns
// the request, the loop at the end sends it, and the second function inspects answer and table.
// The lambdas refer to local variables of this test, which is possible because the loop runs
// before they go out of scope.
TEST_F(Buchungen, ActionInterfaceCases)
{
    const double tag = Tag(2024, 3, 10);
    // Carries the ID list of the big MultiEdit from the function that builds the request to the
    // one that checks the order of the statements.
    QList<int> multiListe;
    const std::vector<AktionsFall> faelle = {
        {"New without Standort writes nothing",
         [&](Buchungen& t) {
             // Starts from a complete request and takes out one key, so the missing Standort is
             // the only possible reason for the refusal.
             tKeyValueBearbeitung r = neu(t.giro, 10, tag);
             r.RemoveKey(QStringLiteral("Standort"));
             return r;
         },
         -3, [](Buchungen&, const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Zum Erzeugen der Buchung fehlen Daten."));
             EXPECT_EQ(count(), 0);
         }},
        {"New with an unreadable date is refused, not dated now",
         [&](Buchungen& t) {
             // The key is present but holds no date. It must count as missing data, and the table
             // must stay empty; falling back to the present would book the amount on a day nobody
             // gave.
             tKeyValueBearbeitung r = neu(t.giro, 10, tag);
             r.SetString(QStringLiteral("Valuta"), QStringLiteral("gestern"));
             return r;
         },
         -3, [](Buchungen&, const tKeyValueBearbeitung&) { EXPECT_EQ(count(), 0); }},
        // Outside the calendar the kept month sums would file it under a month it is not in.
        {"New dated before the year 1 is refused with its reason",
         [&](Buchungen& t) {
             tKeyValueBearbeitung r = neu(t.giro, 10, tag);
             // One day before 1 January of the year 1, the first day that is allowed. Valuta alone
             // is wrong here; the booking date is still the good one from neu.
             r.SetFloat(QStringLiteral("Valuta"), toDayNumber(QDate(1, 1, 1)) - 1);
             return r;
         },
         -4, [](Buchungen&, const tKeyValueBearbeitung& a) {
             // The text names the last allowed day, so the user learns the limit and not only that
             // something failed.
             EXPECT_TRUE(a.GetString(QStringLiteral("RCText")).contains(QStringLiteral("31.12.9999")));
             EXPECT_EQ(count(), 0);
         }},
        {"New with a booking date after the year 9999 is refused",
         [&](Buchungen& t) {
             tKeyValueBearbeitung r = neu(t.giro, 10, tag);
             // The other end of the range and the other date: one day past 31 December 9999 in
             // Buchungsdatum, with a valid Valuta. Both dates are therefore checked, each by
             // itself.
             r.SetFloat(QStringLiteral("Buchungsdatum"), toDayNumber(QDate(9999, 12, 31)) + 1);
             return r;
         },
         -4, [](Buchungen&, const tKeyValueBearbeitung&) { EXPECT_EQ(count(), 0); }},
        {"New on the last day of the year 9999 is booked",
         [&](Buchungen& t) { return neu(t.giro, 10, toDayNumber(QDate(9999, 12, 31)) + 0.5); }, 0,
         [](Buchungen&, const tKeyValueBearbeitung&) { EXPECT_EQ(count(), 1); }},
        {"split part without its parent is refused",
         [&](Buchungen& t) {
             tKeyValueBearbeitung r = neu(t.giro, 10, tag);
             // A split part needs the SplittID of its parent; without that key the request is
             // incomplete and answered like any other missing value.
             r.SetString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
             return r;
         },
         -3, [](Buchungen&, const tKeyValueBearbeitung&) { EXPECT_EQ(count(), 0); }},
        {"three same-day News at +2 s steps",
         [&](Buchungen& t) {
             // The three requests name 12:00, 02:24 and 21:36 in that order. The stored times
             // follow the order of entry and not these fractions, which keeps the bookings of a
             // day in the sequence in which they were made.
             t.add(t.giro, 1, tag + 0.5);
             t.add(t.giro, 2, tag + 0.1);
             return neu(t.giro, 3, tag + 0.9);
         },
         0, [&](Buchungen& t, const tKeyValueBearbeitung& a) {
             std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
             q->SetSqlText(QStringLiteral("SELECT Valuta, Buchungsdatum FROM Buchung WHERE KontoID=%1 ORDER BY BuchungID").arg(t.giro));
             q->Open();
             ASSERT_EQ(q->GetRecordCount(), 3);
             for (int r = 0; r < 3; ++r) {
                 // For r = 0, 1, 2 this expects 2, 4 and 6 seconds after midnight, in the value
                 // date here and in the booking date below.
                 EXPECT_NEAR(q->GetDataSet()->FieldAt(r, 0).AsFloat(), tag + 2 * (r + 1) * kSek, 1e-9) << r;
                 EXPECT_NEAR(q->GetDataSet()->FieldAt(r, 1).AsFloat(), tag + 2 * (r + 1) * kSek, 1e-9) << r;
             }
             EXPECT_GT(a.GetInteger(QStringLiteral("BuchungID")), 0);
         }},
        {"a New without Buchungsdatum is booked now, the texts it does not give stay empty",
         [&](Buchungen& t) {
             tKeyValueBearbeitung r = neu(t.giro, 10, tag);
             r.RemoveKey(QStringLiteral("Buchungsdatum"));
             return r;
         },
         0, [&](Buchungen&, const tKeyValueBearbeitung& a) {
             const int id = a.GetInteger(QStringLiteral("BuchungID"));
             // An exact comparison is possible only because the fixture holds the clock still
             // between the booking and this line.
             EXPECT_DOUBLE_EQ(col(id, QStringLiteral("Buchungsdatum")).toDouble(), nowDayNumber());
             // The value date was given, so it still gets its place in the day, two seconds after
             // midnight.
             EXPECT_NEAR(col(id, QStringLiteral("Valuta")).toDouble(), tag + 2 * kSek, 1e-9);
             // Texts that weren't given are stored as NULL and not as empty strings, whereas a
             // category that wasn't given gets the name "Keine".
             for (const char* c : {"Empfaenger", "Vorgang", "Verwendungszweck1bis8", "BuchNummer", "Inhaberkontoname"})
                 EXPECT_TRUE(col(id, QLatin1String(c)).isNull()) << c;
             EXPECT_EQ(col(id, QStringLiteral("Kategorie5")).toString(), QStringLiteral("Keine"));
             EXPECT_EQ(col(id, QStringLiteral("Standort")).toInt(), Standort::Real);
         }},
        {"an opening balance keeps its time",
         [&](Buchungen& t) {
             // Asks for 18:00. An opening balance is the exception to the two-second rule, so
             // exactly this time must be stored.
             tKeyValueBearbeitung r = neu(t.giro, 500, tag + 0.75);
             r.AddInteger(QStringLiteral("Art"), BuchungsArt::Eroeffnungssaldo);
             return r;
         },
         0, [&](Buchungen&, const tKeyValueBearbeitung& a) {
             EXPECT_DOUBLE_EQ(col(a.GetInteger(QStringLiteral("BuchungID")), QStringLiteral("Valuta")).toDouble(), tag + 0.75);
         }},
        {"amounts rounded commercially, VAT rate read as a number",
         [&](Buchungen& t) {
             // 10.125 can be held exactly in binary, so it is a true tie between two cents.
             // Rounding away from zero gives 10.13 and -10.13; rounding to the even cent would
             // give 10.12.
             t.add(t.giro, -10.125, tag);
             tKeyValueBearbeitung r = neu(t.giro, 10.125, tag);
             r.AddFloat(QStringLiteral("MwstSatz"), 7.5);
             return r;
         },
         0, [&](Buchungen& t, const tKeyValueBearbeitung& a) {
             const int id = a.GetInteger(QStringLiteral("BuchungID"));
             EXPECT_EQ(toCents(col(id, QStringLiteral("BetragEUR")).toDouble()), 1013);
             // The booking added while preparing the case, one ID before the one in the answer.
             EXPECT_EQ(toCents(col(id - 1, QStringLiteral("BetragEUR")).toDouble()), -1013);
             EXPECT_DOUBLE_EQ(col(id, QStringLiteral("MwstSatz")).toDouble(), 7.5);
             // An edit whose amount rounds to the stored one is no change; another amount is.
             tKeyValueBearbeitung e;
             e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
             e.AddInteger(QStringLiteral("BuchungID"), id);
             // Rounds to 10.13, the amount already stored, so the booking must not be marked as
             // changed although the numbers differ as doubles. 10.14 further down is a different
             // cent and sets the mark.
             e.AddFloat(QStringLiteral("BetragEur"), 10.1271);
             EXPECT_EQ(t.run(e).GetInteger(QStringLiteral("RC")), 0);
             EXPECT_FALSE(col(id, QStringLiteral("changed")).toBool());
             e.SetFloat(QStringLiteral("BetragEur"), 10.14);
             EXPECT_EQ(t.run(e).GetInteger(QStringLiteral("RC")), 0);
             EXPECT_TRUE(col(id, QStringLiteral("changed")).toBool());
             EXPECT_EQ(toCents(col(id, QStringLiteral("BetragEUR")).toDouble()), 1014);
         }},
        {"Edit of a missing booking",
         [&](Buchungen&) {
             tKeyValueBearbeitung r;
             r.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
             // An ID that a fresh file doesn't hold. The request leaves out FehlerNichtAnzeigen on
             // purpose, so the check can find the message box as well as the text in the answer.
             r.AddInteger(QStringLiteral("BuchungID"), 4711);
             r.AddFloat(QStringLiteral("BetragEur"), 1);
             return r;
         },
         -2, [](Buchungen& t, const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Die Buchung konnte nicht gefunden werden!"));
             // Without "FehlerNichtAnzeigen" the user sees it.
             ASSERT_FALSE(t.boxes->requests().isEmpty());
             EXPECT_EQ(t.boxes->requests().last().text, QStringLiteral("Die Buchung konnte nicht gefunden werden!"));
             EXPECT_EQ(count(), 0);
         }},
        {"Read of a missing booking answers not found, not the current row",
         [&](Buchungen& t) {
             // Gives the table a row, which could be the current one of the data set. Without it
             // the case couldn't tell a proper refusal from fields read off the wrong booking.
             t.add(t.giro, 5, tag);
             tKeyValueBearbeitung r;
             r.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
             r.AddInteger(QStringLiteral("BuchungID"), 999);
             // The key is given with an empty value. The check finds no message box, so it is the
             // presence of the key that counts and not its text.
             r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QString());
             return r;
         },
         -2, [](Buchungen& t, const tKeyValueBearbeitung& a) {
             // Not a single account ID may appear in the answer: had the fields of the existing
             // booking been copied, KontoId would be there.
             EXPECT_FALSE(a.KeyExists(QStringLiteral("KontoId")));
             EXPECT_TRUE(t.boxes->requests().isEmpty());
         }},
        {"Read answers the fields, the attachment without its tag",
         [&](Buchungen& t) {
             tKeyValueBearbeitung n = neu(t.giro, -42.5, tag);
             n.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Stadtwerke"));
             n.AddString(QStringLiteral("Dateiattachment"), QStringLiteral("beleg.pdf"));
             const int id = t.run(n).GetInteger(QStringLiteral("BuchungID"));
             // Puts a tag in front of the file name, up to and including the # character. Read
             // must return the bare name, while an Edit that changes the name must put the tag
             // back in front of it.
             exec(QStringLiteral("UPDATE Buchung SET DateiAttachment='OpNummer=77#beleg.pdf' WHERE BuchungID=%1").arg(id));
             tKeyValueBearbeitung r;
             r.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
             r.AddInteger(QStringLiteral("BuchungID"), id);
             return r;
         },
         0, [&](Buchungen& t, const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetInteger(QStringLiteral("KontoId")), t.giro);
             EXPECT_EQ(a.GetString(QStringLiteral("Empfaenger")), QStringLiteral("Stadtwerke"));
             EXPECT_DOUBLE_EQ(a.GetFloat(QStringLiteral("BetragEur"), 0), -42.5);
             EXPECT_EQ(a.GetString(QStringLiteral("Dateiattachment")), QStringLiteral("beleg.pdf"));
             // The request gave no category, so the answer shows the default name.
             EXPECT_EQ(a.GetString(QStringLiteral("Kategorie1")), QStringLiteral("Keine"));
             // A new attachment keeps the tag.
             tKeyValueBearbeitung e;
             e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
             e.AddInteger(QStringLiteral("BuchungID"), a.GetInteger(QStringLiteral("BuchungID")));
             e.AddString(QStringLiteral("Dateiattachment"), QStringLiteral("neu.pdf"));
             t.run(e);
             EXPECT_EQ(col(a.GetInteger(QStringLiteral("BuchungID")), QStringLiteral("DateiAttachment")).toString(),
                       QStringLiteral("OpNummer=77#neu.pdf"));
         }},
        {"a recategorised transfer becomes a plain booking",
         [&](Buchungen& t) {
             const int id = t.add(t.giro, -100, tag);
             // Gives the plain booking the marks of a transfer: category 2, Art 15, a matching
             // Vorgang and the other account.
             exec(QStringLiteral("UPDATE Buchung SET KategorieID1=2, Art=15, Vorgang='Umbuchung Spar', GegenkontoID=%1 WHERE BuchungID=%2")
                      .arg(t.spar)
                      .arg(id));
             tKeyValueBearbeitung r;
             r.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
             r.AddInteger(QStringLiteral("BuchungID"), id);
             // Any category other than the transfer's ends the link. Art and GegenkontoID must go
             // back to 0 and Vorgang to its neutral text, or the booking would still be taken for
             // one half of a transfer.
             r.AddInteger(QStringLiteral("KategorieID1"), 105);
             return r;
         },
         0, [](Buchungen&, const tKeyValueBearbeitung& a) {
             const int id = a.GetInteger(QStringLiteral("BuchungID"));
             EXPECT_EQ(col(id, QStringLiteral("Art")).toInt(), 0);
             EXPECT_EQ(col(id, QStringLiteral("Vorgang")).toString(), QStringLiteral("Unbekannt"));
             EXPECT_EQ(col(id, QStringLiteral("GegenkontoID")).toInt(), 0);
             EXPECT_EQ(col(id, QStringLiteral("KategorieID1")).toInt(), 105);
         }},
        {"MultiEdit over 450 IDs in three statements; split parents keep their tree-1 category",
         [&](Buchungen& t) {
             // Builds 450 IDs, more than fit into one statement of the action, with a split parent
             // in the middle. The log written by the trigger then shows which IDs went together.
             QList<int> liste;
             {
                 // As an import adds them: one transaction, one refresh.
                 TVXTransaction tx(GlobalDatabase);
                 // Holds back the refresh of the data set while 449 bookings are added, and lets
                 // it happen once, before the commit.
                 t.b->LockRefresh(true);
                 for (int i = 0; i < 449; ++i)
                     liste << t.add(t.giro, -1 - i, tag + i % 30);
                 t.b->LockRefresh(false);
                 tx.Commit();
             }
             // The parent goes in at position 200, which makes 450 IDs. Its two parts are not in
             // the list.
             liste.insert(200, t.splittung(t.giro, tag));
             multiListe = liste;
             // The rows in the order the statements change them.
             exec(QStringLiteral("CREATE TABLE Protokoll (id INTEGER)"));
             // The trigger logs each row whose Kategorie3 is set, and the log's rowid gives the
             // sequence. A row that a statement skips leaves no entry.
             exec(QStringLiteral("CREATE TRIGGER Protokollieren AFTER UPDATE OF Kategorie3 ON Buchung BEGIN INSERT INTO Protokoll (id) "
                                 "VALUES (NEW.BuchungID); END"));
             tKeyValueBearbeitung r = ids(QStringLiteral("MultiEdit"), liste);
             r.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Haushalt"));
             r.AddInteger(QStringLiteral("KategorieID1"), 120);
             r.AddString(QStringLiteral("Kategorie3"), QStringLiteral("Werbungskosten"));
             r.AddFloat(QStringLiteral("MwstSatz"), 7.5);
             // Gives a payee as text but no address ID, so the check can make sure that no booking
             // ends up linked to an address.
             r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Markt"));
             return r;
         },
         0, [&](Buchungen&, const tKeyValueBearbeitung& a) {
             // Three statements of 201, 201 and 48 IDs, taken from the end of the list.
             std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
             q->SetSqlText(QStringLiteral("SELECT id FROM Protokoll ORDER BY rowid"));
             q->Open();
             // The split parent (position 200, second statement) is left out by its condition.
             ASSERT_EQ(q->GetRecordCount(), 449);
             QList<int> folge;
             // The log is read in rowid order, so neighbouring entries come from the same
             // statement and the list can be cut at its borders.
             for (int r = 0; r < 449; ++r)
                 folge << q->GetDataSet()->FieldAt(r, 0).AsInteger();
             // Within one statement the database is free to choose the order of the rows, so the
             // groups are compared as sorted lists.
             auto sortiert = [](QList<int> l) {
                 std::sort(l.begin(), l.end());
                 return l;
             };
             // The list is used up from its end: positions 249 to 449 come first, 48 to 248 second
             // and 0 to 47 last, which makes 201 + 201 + 48 = 450.
             EXPECT_EQ(sortiert(folge.mid(0, 201)), sortiert(multiListe.mid(249, 201)));
             QList<int> zweite = multiListe.mid(48, 201);
             // Position 200 lies in the second group, so that group leaves only 200 entries in the
             // log. The third therefore starts at entry 401.
             zweite.removeOne(multiListe[200]);
             EXPECT_EQ(sortiert(folge.mid(201, 200)), sortiert(zweite));
             EXPECT_EQ(sortiert(folge.mid(401)), sortiert(multiListe.mid(0, 48)));
             EXPECT_EQ(count(QStringLiteral("KategorieID1=120 AND Kategorie1='Haushalt'")), 449);
             const int parent = scalar(QStringLiteral("SELECT BuchungID FROM Buchung WHERE Art=24")).toInt();
             // The parent still has category 1. Overwriting it would remove the mark by which it
             // is known as a split booking.
             EXPECT_EQ(col(parent, QStringLiteral("KategorieID1")).toInt(), 1);
             EXPECT_EQ(count(QStringLiteral("MwstSatz=7.5")), 449);
             // Payee given without an address: no address, and the parts follow their parent.
             EXPECT_EQ(count(QStringLiteral("EmpfAdressID<>0")), 0);
             EXPECT_EQ(count(QStringLiteral("SplittID<>0 AND Empfaenger='Markt'")), 0);
             EXPECT_GT(a.GetInteger(QStringLiteral("BuchungID")), 0);
         }},
        {"MultiEdit with tree 3 only changes the split parent too",
         [&](Buchungen& t) {
             // The counterpart to the case above: without a tree-1 category in the request there
             // is nothing to protect, so the parent is changed like other bookings. The list has
             // one ID, and the answer names it.
             const int parent = t.splittung(t.giro, tag);
             tKeyValueBearbeitung r = ids(QStringLiteral("MultiEdit"), {parent});
             r.AddString(QStringLiteral("Kategorie3"), QStringLiteral("Werbungskosten"));
             r.AddInteger(QStringLiteral("KategorieID3"), 7);
             return r;
         },
         0, [](Buchungen&, const tKeyValueBearbeitung& a) {
             EXPECT_EQ(col(a.GetInteger(QStringLiteral("BuchungID")), QStringLiteral("KategorieID3")).toInt(), 7);
         }},
        {"Delete removes split parts and clears address references",
         [&](Buchungen& t) {
             // Four bookings in all: the parent, its two parts and an unrelated one. Only the
             // parent is named in the request, and one row must remain.
             const int parent = t.splittung(t.giro, tag);
             const int andere = t.add(t.giro, 7, tag);
             exec(QStringLiteral("INSERT INTO Adressen (AdressID, Nachname, BuchungID) VALUES (1, 'Meier', %1)").arg(parent));
             // A control: this address points to the booking that stays, so its reference must not
             // be cleared with the other one.
             exec(QStringLiteral("INSERT INTO Adressen (AdressID, Nachname, BuchungID) VALUES (2, 'Kunz', %1)").arg(andere));
             return ids(QStringLiteral("Delete"), {parent});
         },
         0, [](Buchungen&, const tKeyValueBearbeitung&) {
             EXPECT_EQ(count(), 1);
             EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID=1")).toInt(), 0);
             EXPECT_NE(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID=2")).toInt(), 0);
         }},
        {"a failure in the middle of a MultiEdit leaves nothing changed",
         [&](Buchungen& t) {
             // Again 450 IDs, so the change needs the same three groups. The refused row at
             // position 100 lies in the second one, which covers positions 48 to 248.
             QList<int> liste;
             t.b->LockRefresh(true);
             for (int i = 0; i < 450; ++i)
                 liste << t.add(t.giro, -1, tag);
             t.b->LockRefresh(false);
             // The engine refuses one row of the second statement; the first has run by then.
             exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE UPDATE ON Buchung WHEN NEW.BuchungID = %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                      .arg(liste[100]));
             tKeyValueBearbeitung r = ids(QStringLiteral("MultiEdit"), liste);
             r.AddString(QStringLiteral("Notiz"), QStringLiteral("geändert"));
             return r;
         },
         -1, [](Buchungen&, const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Die Buchung konnte nicht geändert werden!"));
             // RAISE(ABORT) undoes only the statement it occurs in. That no row has the new note
             // shows that the action takes back the finished first statement as well, by way of a
             // transaction around all of them.
             EXPECT_EQ(count(QStringLiteral("Notiz='geändert'")), 0);
         }},
        {"a failure in the middle of a Delete keeps the split parts",
         [&](Buchungen& t) {
             const int parent = t.splittung(t.giro, tag);
             // Refuses the parent alone. Its parts could be deleted without trouble, so all three
             // rows being there afterwards shows that the deletion is one unit.
             exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE DELETE ON Buchung WHEN OLD.BuchungID = %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                      .arg(parent));
             return ids(QStringLiteral("Delete"), {parent});
         },
         -1, [](Buchungen&, const tKeyValueBearbeitung&) { EXPECT_EQ(count(), 3); }},
    };
    for (const AktionsFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case starts on a fresh copy of the file.
        TearDown();
        // TearDown has to close the database first; only then can the file go and SetUp begin
        // again with empty tables, where IDs and triggers of the previous case are gone.
        ASSERT_TRUE(QFile::remove(file()));
        SetUp();
        // A new handler for each case, so that a box recorded earlier isn't counted in the cases
        // that expect none.
        boxes = std::make_shared<ScriptedMsgBoxHandler>();
        setMsgBoxHandler(boxes);
        // Preparing the request also writes the rows the case needs, so it must be finished before
        // the request is sent.
        const tKeyValueBearbeitung request = f.request(*this);
        const tKeyValueBearbeitung answer = run(request);
        EXPECT_EQ(answer.GetInteger(QStringLiteral("RC")), f.rc) << answer.GetText().toStdString();
        f.check(*this, answer);
        // The object is usable afterwards and holds no lock.
        EXPECT_FALSE(b->HasEditLock());
    }
}

// Sends one request written as text, with oddly formed entries, and reads off the stored row how
// each of them was understood.
TEST_F(Buchungen, ARequestIsReadAsTheRecordReadsIt)
{
    // The request as text: the first entry of a key counts, keys are whole and exact, integers are
    // read with or without sign and spaces, many entries are all found.
    const double tag = Tag(2024, 3, 10);
    // The pairs to watch: 12,5 with a decimal comma must win over the later 99. KategorieID=7 and
    // kategorieid1=8 resemble the key KategorieID1 but must not be taken for it, so 105 is stored.
    // 0042 is 42, "keine" counts as 0 for the address, and "A=B" keeps its second equals sign
    // because only the first one separates key and value. The two last entries have no key or no
    // equals sign and must not disturb the others.
    QStringList e = {QStringLiteral("Aktion=New"), QStringLiteral("Typ=Buchung"), QStringLiteral("KontoId= %1 ").arg(giro),
                     QStringLiteral("EmpfAdressID=keine"), QStringLiteral("Waehrung=EUR"), QStringLiteral("BetragEur=12,5"),
                     QStringLiteral("BetragEur=99"), QStringLiteral("Valuta=%1").arg(tKeyValueBearbeitung::FloatToText(tag)),
                     QStringLiteral("Standort=3"), QStringLiteral("KategorieID=7"), QStringLiteral("kategorieid1=8"),
                     QStringLiteral("KategorieID1=+105"), QStringLiteral("KategorieID2=0042"), QStringLiteral("KategorieID3=-7"),
                     QStringLiteral("KategorieID4=12345678901"), QStringLiteral("Kategorie1=Haushalt"), QStringLiteral("Empfaenger=A=B"),
                     QStringLiteral("=ohne Schlüssel"), QStringLiteral("ohne Gleichheitszeichen")};
    // Two hundred keys that mean nothing to the action push the last two entries far to the back,
    // where they must still be found.
    for (int i = 0; i < 200; ++i)
        e << QStringLiteral("Zusatz%1=%1").arg(i);
    e << QStringLiteral("Art=4") << QStringLiteral("FehlerNichtAnzeigen=1");
    tKeyValueBearbeitung r;
    r.SetText(e.join(QChar(tKeyValueBearbeitung::Separator)));
    const tKeyValueBearbeitung a = run(r);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    const int id = a.GetInteger(QStringLiteral("BuchungID"));
    EXPECT_EQ(col(id, QStringLiteral("KontoID")).toInt(), giro);
    EXPECT_EQ(col(id, QStringLiteral("EmpfAdressID")).toInt(), 0);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("BetragEUR")).toDouble(), 12.5);
    EXPECT_EQ(col(id, QStringLiteral("KategorieID1")).toInt(), 105);
    EXPECT_EQ(col(id, QStringLiteral("KategorieID2")).toInt(), 42);
    EXPECT_EQ(col(id, QStringLiteral("KategorieID3")).toInt(), -7);
    // Too long for an integer: the record's missing number.
    EXPECT_EQ(col(id, QStringLiteral("KategorieID4")).toInt(), tKeyValueBearbeitung::NoInteger);
    // No entry for this one, although its neighbours are there: a category ID that isn't given is
    // stored as 0 and not as the missing number.
    EXPECT_EQ(col(id, QStringLiteral("KategorieID5")).toInt(), 0);
    EXPECT_EQ(col(id, QStringLiteral("Kategorie1")).toString(), QStringLiteral("Haushalt"));
    EXPECT_EQ(col(id, QStringLiteral("Empfaenger")).toString(), QStringLiteral("A=B"));
    // The last entry, behind the many: an opening balance keeps its time.
    EXPECT_EQ(col(id, QStringLiteral("Art")).toInt(), BuchungsArt::Eroeffnungssaldo);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("Valuta")).toDouble(), tag);
}

// Replaces the interest calculation by functions of its own, so the amounts are known. First an
// instalment must bring its interest booking with it, then a special repayment must change the
// amount of that booking.
TEST_F(Buchungen, LoanInstalmentAddsTheScheduleInterest)
{
    const int kredit = konto(QStringLiteral("Darlehen"), KontoTyp::Kredit);
    exec(QStringLiteral("UPDATE KontoIntern SET KreditAnlageBetrag=10000, Laufenderbetrag=200, HabenZins=5, ZinskategorieID=0 WHERE KontoID=%1")
             .arg(kredit));
    // Called with the date of the instalment, which it may move, and returns the interest. The
    // booking takes both, the amount and the moved date.
    SetKreditZinsAm([&](double& datum, int id) {
        EXPECT_EQ(id, kredit);
        // Moves the date to the end of its month: for 10 March it adds 31 - 10 = 21 days and
        // arrives at 31 March.
        datum = toDayNumber(dateFromDayNumber(datum).addDays(dateFromDayNumber(datum).daysInMonth() - dateFromDayNumber(datum).day()));
        return 41.666;
    });
    // The instalment is an ordinary new booking on the loan account apart from its Art, which is
    // what triggers the interest.
    tKeyValueBearbeitung r = neu(kredit, 200, Tag(2024, 3, 10));
    r.AddInteger(QStringLiteral("Art"), BuchungsArt::KreditRate);
    EXPECT_EQ(run(r).GetInteger(QStringLiteral("RC")), 0);
    const int zins = scalar(QStringLiteral("SELECT BuchungID FROM Buchung WHERE Art=31")).toInt();
    ASSERT_GT(zins, 0);
    // 41.666 is rounded to whole cents, 4167.
    EXPECT_EQ(toCents(col(zins, QStringLiteral("BetragEUR")).toDouble()), 4167);
    // The interest sits at a fixed time of the last day of the month, 0.2 of a day or 04:48, and
    // doesn't take part in the two-second steps.
    EXPECT_DOUBLE_EQ(col(zins, QStringLiteral("Valuta")).toDouble(), Tag(2024, 3, 31) + 0.2);
    EXPECT_EQ(col(zins, QStringLiteral("Vorgang")).toString(), QStringLiteral("Zinszahlung"));
    expectRunningBalances();

    // A special repayment changes the schedule: later interest bookings follow it, balances too.
    SetKreditZinsAm([](double&, int) { return 40.0; });
    // Dated 20 March, between the instalment and the interest of 31 March, so the interest lies
    // after it and has to be computed again, from 41.67 to 40.00.
    tKeyValueBearbeitung sonder = neu(kredit, 1000, Tag(2024, 3, 20));
    sonder.AddInteger(QStringLiteral("Art"), BuchungsArt::KreditSonder);
    EXPECT_EQ(run(sonder).GetInteger(QStringLiteral("RC")), 0);
    // The function is registered globally and would otherwise answer for loan bookings of later
    // tests too.
    SetKreditZinsAm({});
    EXPECT_EQ(toCents(col(zins, QStringLiteral("BetragEUR")).toDouble()), 4000);
    expectRunningBalances();
}

// ---- running balances ----

TEST_F(Buchungen, RunningBalanceFullIncrementalAndEdit)
{
    // Three real bookings of 100, -30 and 50 give the balances 100, 70 and 120. The provisional
    // 999 and the order of 555 lie between them with large amounts, so counting either one would
    // show at once.
    const int a = add(giro, 100, Tag(2024, 3, 1));
    add(giro, 999, Tag(2024, 3, 1) + 0.5, Standort::Kursiv);
    add(giro, 555, Tag(2024, 3, 2), Standort::Auftrag);
    const int c = add(giro, -30, Tag(2024, 3, 3));
    const int d = add(giro, 50, Tag(2024, 3, 5));
    // Provisional bookings and unsent orders neither get a running balance nor shift later ones.
    EXPECT_DOUBLE_EQ(stand(a), 100);
    EXPECT_DOUBLE_EQ(stand(c), 70);
    EXPECT_DOUBLE_EQ(stand(d), 120);
    EXPECT_EQ(count(QStringLiteral("Standort<3 AND Stand<>0")), 0);

    // Wipes the stored balances by statement, so what is found later can only come from the
    // recomputation.
    exec(QStringLiteral("UPDATE Buchung SET Stand=0"));
    exec(QStringLiteral("CREATE TABLE Zaehler (n INTEGER)"));
    exec(QStringLiteral("INSERT INTO Zaehler VALUES (0)"));
    // Counts each write to the Stand column, which makes it visible whether a recomputation
    // touches rows whose balance is already right.
    exec(QStringLiteral("CREATE TRIGGER Zaehlen AFTER UPDATE OF Stand ON Buchung BEGIN UPDATE Zaehler SET n = n + 1; END"));
    QStringList fortschritt;
    // Records the progress calls as text: the two titles with the maximum, each position, and the
    // end.
    SetBuchungFortschritt({[] { return false; },
                           [&](const QString& t1, const QString& t2, int max) { fortschritt << t1 << t2 << QString::number(max); },
                           [&](int pos) { fortschritt << QString::number(pos); }, [&] { fortschritt << QStringLiteral("aus"); }});
    // The full form: with booking 0 and date 0 it starts at the account's first booking and adds
    // up from there.
    b->RecalcStand(giro, 0, true, false, 0, 0);
    // The functions refer to the local list, so they must be taken out before the test ends.
    SetBuchungFortschritt({});
    // The maximum is 3 and not 5, since only the real bookings are counted. The positions run from
    // 0 to 3, and "aus" closes the display.
    EXPECT_EQ(fortschritt, (QStringList{QStringLiteral("Neuberechnung des Kontosaldenverlaufs"), QStringLiteral("Konto: Giro"),
                                        QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                        QStringLiteral("3"), QStringLiteral("aus")}));
    EXPECT_DOUBLE_EQ(stand(a), 100);
    EXPECT_DOUBLE_EQ(stand(c), 70);
    EXPECT_DOUBLE_EQ(stand(d), 120);
    // One write for each of the three real bookings; the other two were already right at 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT n FROM Zaehler")).toInt(), 3);
    // A second run over unchanged data writes nothing, also from a day on.
    b->RecalcStand(giro, 0, true, false, 0, 0);
    // Starts at the third of March with booking c, a shorter way through the same data. Neither
    // run raises the counter, so a balance is compared before it is written.
    b->RecalcStand(giro, c, true, false, 0, Tag(2024, 3, 3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT n FROM Zaehler")).toInt(), 3);

    // The booking centre's edit: the amount through the action interface, the difference onwards.
    tKeyValueBearbeitung e;
    e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    e.AddInteger(QStringLiteral("BuchungID"), c);
    // From -30 to -25, a difference of +5 for this booking and the ones after it.
    e.AddFloat(QStringLiteral("BetragEur"), -25);
    EXPECT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
    double betrag = 0, valuta = 0;
    b->GetBetragUndValuta(c, betrag, valuta);
    // The incremental form: the third argument is false and the fifth gives the difference. From c
    // onwards 70 becomes 75 and 120 becomes 125, while the booking before it stays at 100. The
    // Edit action itself leaves this step to its caller.
    b->RecalcStand(giro, c, false, false, 5, valuta);
    EXPECT_DOUBLE_EQ(stand(a), 100);
    EXPECT_DOUBLE_EQ(stand(c), 75);
    EXPECT_DOUBLE_EQ(stand(d), 125);
    EXPECT_DOUBLE_EQ(k->GetKontostandByID(giro), 125);
}

// Moves bookings in time and checks that a recomputation from the right day repairs all balances.
// The right day is the earlier of the old and the new one, as the rows between the two change too.
TEST_F(Buchungen, RecomputationAfterAnEditFollowsTheMovedBooking)
{
    const int a = add(giro, 100, Tag(2024, 3, 1));
    const int c = add(giro, -30, Tag(2024, 3, 3));
    const int d = add(giro, 50, Tag(2024, 3, 5));
    const int spaet = add(giro, 7, Tag(2024, 3, 9));
    // A booking in the other account, in the middle of the dates used here. A recomputation that
    // ignored the account would show up in its balance.
    add(spar, 1000, Tag(2024, 3, 4));
    const auto bearbeiten = [&](int id, double betrag, double valuta) {
        double alt = 0, altValuta = 0;
        // The old date has to be read before the edit, since the row holds only the new one
        // afterwards.
        b->GetBetragUndValuta(id, alt, altValuta);
        tKeyValueBearbeitung e;
        e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        e.AddInteger(QStringLiteral("BuchungID"), id);
        e.AddFloat(QStringLiteral("BetragEur"), betrag);
        e.AddFloat(QStringLiteral("Valuta"), valuta);
        EXPECT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
        // MinValuta compares the date now stored with the old one and returns the earlier. When c
        // moves from 3 to 6 March, the booking of 5 March goes from 120 to 150; starting at 6
        // March would leave it wrong.
        return b->MinValuta(id, altValuta);
    };
    // Later past another booking, earlier before the first, on the same day: each followed by the
    // centre's full recomputation from the earlier day.
    struct Fall {
        const char* name;
        int id;
        // The first case passes the booking of 5 March, the second puts the last but one before
        // the first, and the third changes only the amount within its day.
        double betrag, valuta;
    } faelle[] = {{"later", c, -25, Tag(2024, 3, 6)}, {"earlier", d, 70, Tag(2024, 2, 20)}, {"same day", a, 80, Tag(2024, 3, 1)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The edit happens while the arguments are evaluated, so it is complete, and its starting
        // day known, before RecalcStand begins.
        b->RecalcStand(giro, f.id, true, false, 0, bearbeiten(f.id, f.betrag, f.valuta));
        expectRunningBalances();
    }
    // Another action in between: the recomputation reads every later booking again and mends them.
    const double ab = bearbeiten(c, -40, Tag(2024, 3, 6));
    // Spoils the balance of the last booking by 1. Adding a difference would carry the error
    // along; reading the amounts again from the starting day removes it.
    exec(QStringLiteral("UPDATE Buchung SET Stand = Stand + 1 WHERE BuchungID = %1").arg(spaet));
    add(spar, 5, Tag(2024, 3, 7));
    b->RecalcStand(giro, c, true, false, 0, ab);
    expectRunningBalances();
}

// Applies 400 random changes, each with the balance call that belongs to it, and compares the
// result once at the end. An error in any step therefore has to survive the later ones to be seen,
// or shows because a later one builds on it.
TEST_F(Buchungen, RunningBalanceHoldsAfterARandomMix)
{
    // The generator has a prescribed sequence, so with this seed a failure can be repeated. zufall
    // takes the remainder and not a library distribution, whose results may differ between
    // implementations.
    std::mt19937 rng(19);
    std::vector<int> lebend;
    auto zufall = [&](int n) { return int(rng() % unsigned(n)); };
    for (int schritt = 0; schritt < 400; ++schritt) {
        // Out of ten, 0 to 5 add a booking, 6 edits amount and date, 7 deletes by ID or, half of
        // the time, edits the amount only, and 8 and 9 delete through the action. With no booking
        // left the step adds one.
        const int wahl = zufall(10);
        if (wahl < 6 || lebend.empty()) {
            const int konto = zufall(2) ? giro : spar;
            const double valuta = Tag(2024, 1, 1) + zufall(120) + zufall(86400) * kSek;
            // About one in eight is provisional and one in twelve of the rest an order; these may
            // never influence a balance.
            const int standort = zufall(8) == 0 ? Standort::Kursiv : zufall(12) == 0 ? Standort::Auftrag : Standort::Real;
            // Amounts from -200.00 to 200.00 in whole cents, zero included.
            tKeyValueBearbeitung r = neu(konto, (zufall(40001) - 20000) / 100.0, valuta, standort);
            if (zufall(10) == 0) // opening balances keep their time, so ties in Valuta happen
                r.AddInteger(QStringLiteral("Art"), BuchungsArt::Eroeffnungssaldo);
            const tKeyValueBearbeitung a = run(r);
            ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
            lebend.push_back(a.GetInteger(QStringLiteral("BuchungID")));
        } else if (wahl == 6) {
            // The booking centre's edit of amount and date: the running balances from the earlier day on.
            const int id = lebend[size_t(zufall(int(lebend.size())))];
            double alt = 0, altValuta = 0;
            b->GetBetragUndValuta(id, alt, altValuta);
            const double valuta = Tag(2024, 1, 1) + zufall(120) + 0.5;
            tKeyValueBearbeitung e;
            e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
            e.AddInteger(QStringLiteral("BuchungID"), id);
            e.AddFloat(QStringLiteral("BetragEur"), (zufall(40001) - 20000) / 100.0);
            e.AddFloat(QStringLiteral("Valuta"), valuta);
            ASSERT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
            // Provisional bookings get the same call, which then recomputes the account without
            // finding a difference.
            b->RecalcStand(col(id, QStringLiteral("KontoID")).toInt(), id, true, false, 0, b->MinValuta(id, altValuta));
        } else if (wahl == 7 && zufall(2)) {
            const size_t i = size_t(zufall(int(lebend.size())));
            // This way of deleting keeps the balances itself, so no recomputation follows, unlike
            // after the Delete action below.
            ASSERT_TRUE(b->DeleteBuchungByID(lebend[i]));
            lebend.erase(lebend.begin() + long(i));
        } else if (wahl < 8) {
            const int id = lebend[size_t(zufall(int(lebend.size())))];
            double alt = 0, valuta = 0;
            b->GetBetragUndValuta(id, alt, valuta);
            // Kept in a variable because both the request and the difference need it: the balances
            // move by the new amount minus the old one.
            const double neuBetrag = (zufall(40001) - 20000) / 100.0;
            tKeyValueBearbeitung e;
            e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
            e.AddInteger(QStringLiteral("BuchungID"), id);
            e.AddFloat(QStringLiteral("BetragEur"), neuBetrag);
            ASSERT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
            // Only a real booking may shift balances. Passing on the difference of a provisional
            // one would move the later bookings by an amount that was never in them.
            if (col(id, QStringLiteral("Standort")).toInt() == Standort::Real)
                b->RecalcStand(col(id, QStringLiteral("KontoID")).toInt(), id, false, false, neuBetrag - alt, valuta);
        } else {
            const size_t i = size_t(zufall(int(lebend.size())));
            const int id = lebend[i];
            // Account and date are read while the row exists; the recomputation needs both after
            // the deletion.
            const int konto = col(id, QStringLiteral("KontoID")).toInt();
            double betrag = 0, valuta = 0;
            b->GetBetragUndValuta(id, betrag, valuta);
            ASSERT_EQ(run(ids(QStringLiteral("Delete"), {id})).GetInteger(QStringLiteral("RC")), 0);
            lebend.erase(lebend.begin() + long(i));
            // Names a booking that is already gone. The account and the date of the deleted row
            // are enough to find the place from which the sums change.
            b->RecalcStand(konto, id, true, false, 0, valuta);
        }
    }
    expectRunningBalances();
}

// The running balances that day shifts keep (uStandVerschiebung.h) against the sums of the rows:
// after new bookings at the start, today and between, edits of amount and date, deletions, an import
// batch and a reopened file; the balance up to a moment and the start page's days agree as well. A
// full recomputation folds every shift back into the rows.
TEST_F(Buchungen, KeptRunningBalancesMatchTheRowsAfterEveryKindOfChange)
{
    // A seed of its own and only real bookings. The comparison runs after each round of changes
    // and again after reopening the file, so it covers shifts held in memory as well as those read
    // back.
    std::mt19937 rng(7);
    auto zufall = [&](int n) { return int(rng() % unsigned(n)); };
    const double start = Tag(2024, 1, 1);
    std::vector<int> lebend;
    // Sixty bookings two days apart, from 1 January to 28 April, two thirds of them in giro.
    for (int i = 0; i < 60; ++i)
        lebend.push_back(add(i % 3 ? giro : spar, (zufall(40001) - 20000) / 100.0, start + i * 2 + 0.5));
    // Checks the account's balances in three ways, always against sums over the rows: each
    // booking's own balance, the balance at random moments, and the balances day by day.
    const auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        expectRunningBalances();
        for (const int konto : {giro, spar}) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(QStringLiteral("SELECT Valuta, BetragEUR FROM Buchung WHERE KontoID=%1 AND Standort=3 AND SplittID=0 ORDER BY Valuta, BuchungID")
                              .arg(konto));
            q->Open();
            // Date and cents of the account's real unsplit bookings, read once, so the many sums
            // below need no further statements.
            std::vector<std::pair<double, std::int64_t>> zeilen;
            for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next())
                zeilen.emplace_back(d->Field(0).AsFloat(), toCents(d->Field(1).AsFloat()));
            // The plain reference: all amounts dated at or before the moment. It is slow but has
            // no state that could be wrong.
            const auto bis = [&](double moment) {
                std::int64_t c = 0;
                for (const auto& [v, cents] : zeilen)
                    c += v <= moment ? cents : 0;
                return c;
            };
            for (int n = 0; n < 20; ++n) {
                // From five days before the first day to well past the last of the initial
                // bookings, at any second, so moments before the first and after the last booking
                // occur too.
                const double moment = start - 5 + zufall(200) + zufall(86400) * kSek;
                EXPECT_EQ(toCents(b->GetStandBis(konto, moment)), bis(moment)) << formatDate(moment).toStdString();
            }
            std::int64_t davor = 0;
            QList<TDzoBuchung::TTagesStand> tage;
            ASSERT_TRUE(b->GetTagesStaende(konto, start + 20, start + 400, false, davor, tage));
            // The balance before the period must not contain its first day. 1e-7 of a day is under
            // a hundredth of a second, which ends the sum just before midnight.
            EXPECT_EQ(davor, bis(start + 20 - 1e-7));
            // Each returned day is compared with the balance at its end, again just short of the
            // next midnight, so a booking at 00:00 belongs to its own day.
            for (const TDzoBuchung::TTagesStand& t : tage)
                EXPECT_EQ(t.Real, bis(t.Tag + 1 - 1e-7)) << formatDate(t.Tag).toStdString();
        }
    };
    // A null pointer for the date leaves Valuta out of the request, so only the amount is edited
    // and the booking stays where it is.
    const auto bearbeiten = [&](int id, double betrag, const double* valuta) {
        tKeyValueBearbeitung e;
        e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        e.AddInteger(QStringLiteral("BuchungID"), id);
        e.AddFloat(QStringLiteral("BetragEur"), betrag);
        if (valuta)
            e.AddFloat(QStringLiteral("Valuta"), *valuta);
        ASSERT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
    };
    for (int runde = 0; runde < 3; ++runde) {
        for (int schritt = 0; schritt < 40; ++schritt) {
            const int wahl = zufall(6);
            const size_t i = size_t(zufall(int(lebend.size())));
            const int id = lebend[i];
            const int konto = col(id, QStringLiteral("KontoID")).toInt();
            // Old amount and date, read before the change. Most branches need them for the
            // difference or the starting day.
            double alt = 0, valuta = 0;
            b->GetBetragUndValuta(id, alt, valuta);
            if (wahl == 0) { // at the start, today or in between
                // Each kind has a chance of one third: up to ten days before the first booking,
                // which moves almost the whole account, today, which moves little, or somewhere
                // between.
                const double v = zufall(3) == 0 ? start - 10 + zufall(86400) * kSek : zufall(2) ? todayDayNumber() : start + zufall(150) + 0.25;
                lebend.push_back(add(zufall(2) ? giro : spar, (zufall(40001) - 20000) / 100.0, v));
            } else if (wahl == 1) { // the amount, then its difference onwards
                const double neu = (zufall(40001) - 20000) / 100.0;
                bearbeiten(id, neu, nullptr);
                // The amount changed but not the date, so the difference can be applied from the
                // booking's own date on.
                b->RecalcStand(konto, id, false, false, neu - alt, valuta);
            } else if (wahl == 2) { // amount and date, then the centre's recomputation (the edit's trace)
                const double v = start - 8 + zufall(160) + 0.75;
                bearbeiten(id, (zufall(40001) - 20000) / 100.0, &v);
                b->RecalcStand(konto, id, true, false, 0, b->MinValuta(id, valuta));
            } else if (wahl == 3 && lebend.size() > 10) {
                ASSERT_TRUE(b->DeleteBuchungByID(id));
                lebend.erase(lebend.begin() + long(i));
            } else if (wahl == 4 && lebend.size() > 10) { // the list's deletion of one or two, then their day shifts
                QList<int> weg{id};
                if (zufall(2))
                    weg << lebend[size_t(zufall(int(lebend.size())))];
                // Two picks can hit the same booking. It is taken out, because a row listed twice
                // would be subtracted twice.
                if (weg.size() == 2 && weg[0] == weg[1])
                    weg.removeLast();
                // Copied before the deletion; the action removes the rows, and the call after it
                // brings the balances into line from the copy.
                const QList<TDzoBuchung::TGeloeschteBuchung> zeilen = geloeschte(weg);
                for (int w : weg)
                    lebend.erase(std::find(lebend.begin(), lebend.end(), w));
                ASSERT_EQ(run(ids(QStringLiteral("Delete"), weg)).GetInteger(QStringLiteral("RC")), 0);
                b->StandNachLoeschen(zeilen);
            } else { // an import batch in one transaction, its running balances from its first day
                // Later than any date used, so the first booking of the batch replaces it.
                double fruehest = 1e9;
                {
                    TVXTransaction tx(GlobalDatabase);
                    // Declared after the transaction and so destroyed before it; the commit below
                    // takes place while the batch is still open.
                    TBuchungsStapel stapel(b);
                    for (int n = 0; n < 5; ++n) {
                        const double v = start + zufall(150) + 0.1;
                        fruehest = std::min(fruehest, v);
                        tKeyValueBearbeitung r = neu(giro, (zufall(40001) - 20000) / 100.0, v);
                        r.AddBoolean(QStringLiteral("Import"), true);
                        const tKeyValueBearbeitung a = run(r);
                        ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
                        lebend.push_back(a.GetInteger(QStringLiteral("BuchungID")));
                    }
                    tx.Commit();
                }
                // Starts at midnight of the earliest day and not at the date given. A new booking
                // can be stored seconds after midnight, earlier than the 0.1 of a day in the
                // request, and would otherwise lie before the starting point.
                b->RecalcStandAb(giro, std::floor(fruehest));
            }
        }
        pruefen("after the changes");
        // Closing drops whatever was held in memory, so the second comparison rests on the file
        // alone. The objects have to be fetched again for it.
        CloseDatenbank();
        ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        pruefen("after reopening the file");
    }
    // Makes sure that shifts were in use at all. If none were left, the comparisons above would
    // say nothing about them.
    EXPECT_GT(scalar(QStringLiteral("SELECT Count(*) FROM StandVerschiebung")).toInt(), 0);
    b->RecalcAlleKontostaende();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM StandVerschiebung")).toInt(), 0);
    // Folded: the column alone carries every running balance again.
    EXPECT_EQ(count(QStringLiteral("Standort=3 AND SplittID=0 AND Round(Stand*100) <> Round((SELECT Sum(v.BetragEUR) FROM Buchung v WHERE "
                                   "v.KontoID=Buchung.KontoID AND v.Standort=3 AND v.SplittID=0 AND (v.Valuta < Buchung.Valuta OR "
                                   "(v.Valuta = Buchung.Valuta AND v.BuchungID <= Buchung.BuchungID)))*100)")),
              0);
    pruefen("after the full recomputation");
}

// A large deletion in one account is one pass over it from its earliest day, a small one in another
// account day shifts, in the same call; a split part and a provisional row move nothing.
TEST_F(Buchungen, ALargeDeletionAndASmallOneKeepTheRunningBalancesOfBothAccounts)
{
    // The list passed on mixes both accounts and both kinds of rows that don't count, so
    // StandNachLoeschen has to sort them out by account, state and split parent.
    const double start = Tag(2024, 1, 1);
    QList<int> giroIds, sparIds;
    // The division is a whole one, so three bookings share each day, spread over 44 days, with
    // amounts between -20 and 36.
    for (int i = 0; i < 130; ++i)
        giroIds << add(giro, (i % 17) * 3.5 - 20, start + i / 3 + 0.5);
    for (int i = 0; i < 12; ++i)
        sparIds << add(spar, 10 + i, start + i * 7 + 0.25);
    // Shifts pending from earlier changes in both accounts.
    add(giro, -7.25, start + 0.1);
    add(spar, 3.5, start + 0.1);
    // The first part has the ID after its parent. Neither it nor the provisional -99 was ever in a
    // balance, so removing them must not shift one.
    const int teil = splittung(giro, start + 30.5) + 1, kursiv = add(spar, -99, start + 20.5, Standort::Kursiv);
    ASSERT_GT(scalar(QStringLiteral("SELECT Count(*) FROM StandVerschiebung")).toInt(), 0);
    // 110 of the 130 giro bookings against two of spar, with some left in front of and behind the
    // gap, where the balances are checked.
    QList<int> weg = giroIds.mid(5, 110);
    weg << sparIds[3] << sparIds[4] << teil << kursiv;
    const QList<TDzoBuchung::TGeloeschteBuchung> zeilen = geloeschte(weg);
    ASSERT_EQ(run(ids(QStringLiteral("Delete"), weg)).GetInteger(QStringLiteral("RC")), 0);
    // Must follow the deletion, as a recomputation that reads the account has to find the
    // remaining rows only.
    b->StandNachLoeschen(zeilen);
    expectRunningBalances();
}

// Begins with the answers for an empty table, then adds five rows placed around one midnight and
// asks for balances, sums and dates at its edges.
TEST_F(Buchungen, BalancesAndDates)
{
    // Without bookings there is a fixed first date instead of zero.
    EXPECT_DOUBLE_EQ(b->GetErstesLetztesDatum(true), Tag(2001, 1, 1));
    // With no booking on the day the answer is the day's first time, two seconds after midnight;
    // the 0.7 given with the date is ignored.
    EXPECT_DOUBLE_EQ(b->GetMaxValutaAmTag(giro, Tag(2024, 3, 15) + 0.7), Tag(2024, 3, 15) + 2 * kSek);
    // For the whole account there is no day to fall back on, so an account without bookings
    // answers 0.
    EXPECT_EQ(b->GetMaxValutaByKonto(giro), 0);
    // Rows 1, 3, 4 and 5 lie at 23:59:58 on 15 March, row 2 four seconds later on the 16th. Row 3
    // belongs to spar, row 4 is provisional and row 5 a split part. Being plain inserts, they have
    // no running balance yet.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID) VALUES "
                        "(1, %1, 10, %2, %2, 3, 0), (2, %1, 20, %3, %3, 3, 0), (3, %4, 5, %2, %2, 3, 0), (4, %1, 7, %2, %2, 2, 0), "
                        "(5, %1, 3, %2, %2, 3, 1)")
             .arg(giro)
             .arg(N(Tag(2024, 3, 15) + 86398 * kSek))
             .arg(N(Tag(2024, 3, 16) + 2 * kSek))
             .arg(spar));
    struct Fall {
        // "0" stands for all accounts; otherwise a single ID or a list, with or without brackets.
        QString konten;
        // The whole day counts, including 23:59:58, and 0 means no limit. For 15 March the
        // accounts give 10 + 5 = 15, and the next day adds 20.
        double datum;
        double saldo;
    } faelle[] = {
        {QStringLiteral("0"), Tag(2024, 3, 14), 0},
        {QStringLiteral("0"), Tag(2024, 3, 15), 15},
        {QStringLiteral("0"), Tag(2024, 3, 16), 35},
        {QStringLiteral("0"), 0, 35},
        // After the last booking, however far: the balance of that booking.
        {QStringLiteral("0"), Tag(2024, 3, 17), 35},
        {QStringLiteral("0"), Tag(9999, 12, 31), 35},
        {QString::number(giro), Tag(2200, 1, 1), 30},
        {QString::number(giro), Tag(2024, 3, 15), 10},
        {QStringLiteral("(%1,%2)").arg(giro).arg(spar), Tag(2024, 3, 16), 35},
        {QStringLiteral("%1,%2").arg(giro).arg(spar), Tag(2024, 3, 15), 15},
    };
    // The balances sum the bookings: the same before the running balances of these plain inserts were
    // ever kept as after they were computed.
    for (bool gerechnet : {false, true}) {
        // The first pass runs on rows whose balances were never kept, the second after a full
        // recomputation; the figures must agree.
        if (gerechnet)
            b->RecalcAlleKontostaende();
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.konten.toStdString() + (gerechnet ? " with running balances" : " without"));
            EXPECT_DOUBLE_EQ(b->GetSaldoBis(f.konten, f.datum), f.saldo);
        }
        SCOPED_TRACE(gerechnet ? "with running balances" : "without");
        // Provisional bookings count in the sum up to a moment, split parts never.
        EXPECT_DOUBLE_EQ(b->GetSummeBisDatum(giro, Tag(2024, 3, 16)), 17);
        EXPECT_DOUBLE_EQ(b->GetSummeBisDatum(giro, Tag(2024, 3, 16) + 1), 37);
        EXPECT_DOUBLE_EQ(b->GetSummeBisDatum(giro, Tag(9999, 12, 31)), 37);
        EXPECT_DOUBLE_EQ(b->GetSummeBisDatum(0, Tag(9999, 12, 31)), 42);
        // Noon of the 15th is before the first booking, so the balance is 0 although the day has
        // bookings later on.
        EXPECT_DOUBLE_EQ(b->GetStandBis(giro, Tag(2024, 3, 15) + 0.5), 0) << "before the first booking's moment";
        EXPECT_DOUBLE_EQ(b->GetStandBis(giro, Tag(2024, 3, 16)), 10);
        EXPECT_DOUBLE_EQ(b->GetStandBis(giro, Tag(3000, 1, 1)), 30);
    }
    // The sum reads the account index alone.
    EXPECT_TRUE(Plan(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = 1) AND (Standort = 3) AND (SplittID = 0) AND "
                                    "(Valuta < 50000);"))
                    .contains(QStringLiteral("COVERING INDEX IX_Buchung_KontoBetrag")));
    // The account list is text, so anything that isn't a list of numbers raises an exception, and
    // so does an empty text.
    EXPECT_THROW(b->GetSaldoBis(QStringLiteral("1) OR (1=1"), 0), EConvertError);
    EXPECT_THROW(b->GetSaldoBis(QString(), 0), EConvertError);
    // The same question for the two other forms: Standort > 1 takes provisional and real bookings,
    // Standort = 3 only the real ones. A covering index means the table rows themselves aren't
    // read.
    for (const QString& sql : {QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = 1) AND (Standort > 1) AND "
                                               "(SplittID = 0) AND (Valuta <= 50000);"),
                               QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = 1) AND (Standort = 3) AND "
                                               "(SplittID = 0) AND (Valuta <= 50000);")})
        EXPECT_TRUE(Plan(sql).contains(QStringLiteral("COVERING INDEX IX_Buchung_KontoBetrag"))) << Plan(sql).toStdString();
    // Two seconds after the latest booking of the day. With that one at 86398 seconds the result
    // is 86400, which is already midnight of the 16th.
    EXPECT_NEAR(b->GetMaxValutaAmTag(giro, Tag(2024, 3, 15)), Tag(2024, 3, 15) + 86400 * kSek, 1e-9);
    // For the whole account the latest value date is returned as it is, without the two seconds.
    EXPECT_NEAR(b->GetMaxValutaByKonto(giro), Tag(2024, 3, 16) + 2 * kSek, 1e-9);
    double datum = Tag(2024, 3, 15) + 0.5;
    int id = 0;
    // Asked from noon of the 15th. Three giro rows share the next moment, and the answer is the
    // real unsplit one.
    b->GetNaechsteBuchung(giro, datum, id);
    EXPECT_EQ(id, 1);
    double von = 0, bis = 0;
    b->GetMinMaxValuta(von, bis);
    EXPECT_NEAR(von, Tag(2024, 3, 15) + 86398 * kSek, 1e-9);
    // The stored date is earlier than the one passed in and wins. For an unknown booking the
    // passed date comes back, so a recomputation still has a starting day.
    EXPECT_NEAR(b->MinValuta(2, Tag(2030, 1, 1)), Tag(2024, 3, 16) + 2 * kSek, 1e-9);
    EXPECT_DOUBLE_EQ(b->MinValuta(99, Tag(2030, 1, 1)), Tag(2030, 1, 1));
    // The filter stays set on the object and decides what the next two calls see.
    b->SetWhere(QStringLiteral("KontoID=%1").arg(giro));
    // The latest by date, not the highest ID, which would be 5.
    EXPECT_EQ(b->GetLetzteBuchungID(), 2);
    // All giro rows of the filter count, 10 + 20 + 7 + 3 = 40, including the provisional one and
    // the split part.
    EXPECT_DOUBLE_EQ(b->GetFilterSumme(), 40);
    // Takes the filter off again before the object is used for the recomputation.
    b->SetWhere(QString());
    b->RecalcAlleKontostaende();
    EXPECT_DOUBLE_EQ(k->GetKontostandByID(giro), 30);
    EXPECT_DOUBLE_EQ(stand(2), 30);
}

// ---- evaluation sums and category upkeep ----

TEST_F(Buchungen, TaxSumsCountRealBookingsOfThePeriod)
{
    // Five rows of 119 that differ in one property each. Only the first may count, so a wrong
    // condition doubles the result instead of changing it slightly.
    struct Zeile {
        double valuta;
        double betrag;
        int art, kat1, standort;
    } zeilen[] = {
        {Tag(2024, 3, 31) + 86340 * kSek, 119, 0, 0, 3}, // counts
        {Tag(2024, 3, 10), 119, 4, 0, 3},                // opening balance
        {Tag(2024, 3, 10), 119, 0, 2, 3},                // transfer
        {Tag(2024, 3, 10), 119, 0, 0, 2},                // provisional
        {Tag(2024, 4, 1), 119, 0, 0, 3},                 // next period
    };
    int id = 0;
    for (const Zeile& z : zeilen)
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, MwstSatz, Valuta, Art, KategorieID1, KategorieID3, Standort, "
                            "SplittID) VALUES (%1, %2, %3, 19, %4, %5, %6, 7, %7, 0)")
                 .arg(++id)
                 .arg(giro)
                 .arg(z.betrag)
                 .arg(N(z.valuta))
                 .arg(z.art)
                 .arg(z.kat1)
                 .arg(z.standort));
    // With 19 percent included in 119, the first argument selects the net amount of 100, the tax
    // of 19 or the whole 119; 4 yields 0 here. The row at 23:59 of 31 March counts, so the last
    // day is taken in full.
    EXPECT_DOUBLE_EQ(b->GetKategorieSumme(1, 7, Tag(2024, 3, 1), Tag(2024, 3, 31)), 100);
    EXPECT_DOUBLE_EQ(b->GetKategorieSumme(2, 7, Tag(2024, 3, 1), Tag(2024, 3, 31)), 19);
    EXPECT_DOUBLE_EQ(b->GetKategorieSumme(3, 7, Tag(2024, 3, 1), Tag(2024, 3, 31)), 119);
    EXPECT_DOUBLE_EQ(b->GetKategorieSumme(4, 7, Tag(2024, 3, 1), Tag(2024, 3, 31)), 0);
    // Budget actuals: real bookings only (the provisional one stays out), and no opening balance
    // even in a category.
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1=990 WHERE KategorieID1=0"));
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, BaumID, SortierID, Kategoriename) VALUES (990, 1, -1, 'Gehalt')"));
    TVXDataSet* ist = b->QtBudgetIstWerte(true, true, Tag(2024, 3, 1), Tag(2024, 3, 31));
    // Looks the row up by its category ID in the first column, as the result may hold further
    // categories.
    const int zeile = ist->Find(0, 990);
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(ist->FieldAt(zeile, 1).AsString(), QStringLiteral("Gehalt"));
    EXPECT_DOUBLE_EQ(ist->FieldAt(zeile, 2).AsFloat(), 119);
    // The end date is 1 April here, yet the booking of that day isn't in the 119, so this period
    // ends before its second date.
    TVXDataSet* plan = b->QtGroupByKategorie(0, 1, Tag(2024, 3, 1), Tag(2024, 4, 1));
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(plan->FieldByName(QStringLiteral("Einnahmen")).AsFloat(), 119);
    double ein = 0, aus = 0;
    // The real booking and the provisional one of March give 2 * 119 = 238; the opening balance in
    // the same category is left out.
    b->GetEinnahmenAusgabenMonat(3, 2024, 1, 990, ein, aus);
    EXPECT_DOUBLE_EQ(ein, 238); // provisional bookings count here
    EXPECT_DOUBLE_EQ(aus, 0);
    try {
        // Tree 0 doesn't exist and is refused by an exception with a text for the user. The line
        // after it is reached only if that doesn't happen.
        b->GetEinnahmenAusgabenMonat(3, 2024, 0, 990, ein, aus);
        ADD_FAILURE() << "tree 0 accepted";
    } catch (const EVXError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Bitte Baum angeben!"));
    }
    EXPECT_EQ(b->QtByKategorie(1, 990)->RecordCount(), 1); // only Art above 1
}

// Two rows with different entries in trees 2 and 4, so each call can be seen to change the rows it
// means and no others.
TEST_F(Buchungen, CategoryUpkeep)
{
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, KategorieID4, Kategorie4, KategorieID2, Kategorie2) VALUES "
                        "(1, %1, 9, 'Alt', 5, 'Fünf'), (2, %1, 8, 'Acht', 6, 'Sechs')")
             .arg(giro));
    // The apostrophe would end a text constant in SQL, so the name has to arrive in the row
    // unchanged.
    b->RenameKategorie(2, 5, QStringLiteral("O'Neill"));
    EXPECT_EQ(col(1, QStringLiteral("Kategorie2")).toString(), QStringLiteral("O'Neill"));
    // Clearing a single category leaves the name "Keine" and ID 0, as for a booking that never had
    // one.
    b->ClearKategorieByID(2, 6);
    EXPECT_EQ(col(2, QStringLiteral("Kategorie2")).toString(), QStringLiteral("Keine"));
    EXPECT_EQ(col(2, QStringLiteral("KategorieID2")).toInt(), 0);
    // Clearing a whole tree affects both rows whatever their category was, and leaves an empty
    // name instead of "Keine".
    b->ClearKategorieStufe(4);
    EXPECT_EQ(count(QStringLiteral("Kategorie4='' AND KategorieID4=0")), 2);
}

// ---- account queries, provisional bookings, status marks ----

TEST_F(Buchungen, StatusMarksKeepTheMark)
{
    // The units digit is the part that modes 0 and 1 set, the tens digit is a mark that has to
    // stay: 10 becomes 11 and 11 goes back to 10. Mode 2 leaves the status 1 as it is.
    struct Fall {
        int vorher, modus, nachher;
    } faelle[] = {{10, 1, 11}, {0, 1, 1}, {11, 0, 10}, {1, 2, 1}};
    for (const Fall& f : faelle) {
        // A fresh row for each case, as the previous one has left its own status behind.
        exec(QStringLiteral("DELETE FROM Buchung"));
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Status, Standort) VALUES (1, %1, %2, 2)").arg(giro).arg(f.vorher));
        b->SetStatusBuchung(1, f.modus);
        EXPECT_EQ(col(1, QStringLiteral("Status")).toInt(), f.nachher) << f.vorher << " mode " << f.modus;
        // Puts the old status back, so the call for a whole account and state starts from the same
        // value as the call for one booking.
        exec(QStringLiteral("UPDATE Buchung SET Status=%1").arg(f.vorher));
        b->SetStatusKonto(giro, 2, f.modus);
        EXPECT_EQ(col(1, QStringLiteral("Status")).toInt(), f.nachher) << f.vorher << " mode " << f.modus;
    }
}

// Two provisional bookings and a real one in giro and a provisional one in spar. The calls count,
// sum, filter and delete by account, and the other account serves as a control.
TEST_F(Buchungen, ProvisionalBookings)
{
    const int a = add(giro, -5, Tag(2024, 4, 19), Standort::Kursiv);
    add(giro, -6, Tag(2024, 4, 18), Standort::Kursiv);
    add(giro, -7, Tag(2024, 5, 12), Standort::Real);
    add(spar, -8, Tag(2024, 5, 12), Standort::Kursiv);
    exec(QStringLiteral("UPDATE Buchung SET Status=11 WHERE BuchungID=%1").arg(a));
    EXPECT_EQ(b->GetAnzahlKursiv(giro), 2);
    EXPECT_DOUBLE_EQ(b->GetSummeKursive(giro), -11);
    EXPECT_EQ(b->CountNichtKursive(giro), 1);
    // One account gives its two rows; an empty text means all accounts and gives three.
    EXPECT_EQ(b->QtKursiveBuchungen(QString::number(giro))->RecordCount(), 2);
    EXPECT_EQ(b->QtKursiveBuchungen(QString())->RecordCount(), 3);
    EXPECT_THROW(b->QtKursiveBuchungen(QStringLiteral("1) OR (1=1")), EConvertError);
    // Finds the April booking that was given status 11 above, though the period asked for is in
    // May. The real booking of 12 May and the one in spar don't count.
    EXPECT_EQ(b->FilterKursiveImZeitraum(giro, false, Tag(2024, 5, 10), Tag(2024, 5, 20)), 1);
    EXPECT_EQ(b->GetID(), a);
    EXPECT_EQ(b->FilterKursiveImZeitraum(giro, true, Tag(2024, 5, 10), Tag(2024, 5, 20)), 1);
    // The filter of the calls above would otherwise still restrict the object.
    b->SetWhere(QString());
    // Account 0 isn't "all accounts" for a deletion: nothing is removed, although each of the
    // bookings lies before 2030.
    b->DeleteKursiveVor(0, Tag(2030, 1, 1));
    EXPECT_EQ(count(QStringLiteral("Standort=2")), 3);
    // Strictly before the date: the booking of 18 April goes, the one of the 19th stays.
    b->DeleteKursiveVor(giro, Tag(2024, 4, 19));
    EXPECT_EQ(b->GetAnzahlKursiv(giro), 1);
    b->DeleteKursiveByKonto(giro);
    EXPECT_EQ(b->GetAnzahlKursiv(giro), 0);
    EXPECT_EQ(b->GetAnzahlKursiv(spar), 1);
}

// Compares figures that may come from kept month sums with plain sums over the rows. It does so
// twice, once with complete month sums and once after a row has been put in that they can't hold.
TEST_F(Buchungen, SumsUpToAMomentAndCountsReadTheMonthSumsAsTheBookingsSumUp)
{
    // Bookings over three years of two accounts, of every state, split parts among them, at times
    // within their days; each figure is compared with the plain sum over the bookings.
    std::mt19937 zufall(7);
    QStringList zeilen;
    for (int i = 1; i <= 600; ++i) {
        const int kontoId = i % 3 == 0 ? spar : giro;
        // 1096 days are the three years 2022 to 2024 with the leap day, so the months before, in
        // and after the current one are all filled.
        const double valuta = Tag(2022, 1, 1) + double(zufall() % 1096) + double(zufall() % 86400) * kSek;
        // The three states are equally frequent, and about one row in seven is a split part. Both
        // must be left out or counted in agreement with the statements below.
        const int standort = 1 + int(zufall() % 3), splitt = zufall() % 7 == 0 ? 1 : 0;
        zeilen << QStringLiteral("(%1, %2, %3, %4, %4, %5, %6, %7, 'Kategorie %7')")
                      .arg(i)
                      .arg(kontoId)
                      .arg(double(int(zufall() % 20001) - 10000) / 100.0, 0, 'f', 2)
                      .arg(N(valuta))
                      .arg(standort)
                      .arg(splitt)
                      .arg(int(zufall() % 5));
    }
    // The month of today in part: earlier today, late today, tomorrow, a split part and a provisional row.
    const double heute = todayDayNumber(), ersterHeute = toDayNumber(QDate(dateFromDayNumber(heute).year(), dateFromDayNumber(heute).month(), 1));
    int id = 600;
    // The second row lies in the last second of today and has to count in the present balance,
    // while the third, at midnight of tomorrow, must not.
    for (const auto& [valuta, standort, splitt] : {std::tuple{ersterHeute + 0.1, 3, 0}, std::tuple{heute + 0.99999, 3, 0},
                                                   std::tuple{heute + 1, 3, 0}, std::tuple{heute, 3, 1}, std::tuple{heute, 2, 0}}) {
        ++id;
        // The amounts differ, from 0.25 to 6.25, so a row counted by mistake changes the result by
        // an amount that points to it.
        zeilen << QStringLiteral("(%1, %2, %3, %4, %4, %5, %6, 1, 'Kategorie 1')").arg(id).arg(giro).arg(id % 7 + 0.25).arg(N(valuta)).arg(standort).arg(splitt);
    }
    // A single insert for all rows, made past the booking actions, so the times stay exactly as
    // given.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, KategorieID1, Kategorie1) "
                        "VALUES ") + zeilen.join(QLatin1Char(',')));
    // The reference for sums up to a moment: provisional and real bookings, each rounded to cents
    // before it is added.
    const auto roh = [&](int kontoId, double moment) {
        return scalar(QStringLiteral("SELECT IFNULL(Sum(Round(BetragEUR * 100)), 0) FROM Buchung WHERE KontoID = %1 AND Standort > 1 AND "
                                     "SplittID = 0 AND Valuta <= %2")
                          .arg(kontoId)
                          .arg(N(moment)))
            .toLongLong();
    };
    // The reference for balances: the same, but real bookings only.
    const auto real = [&](int kontoId, double moment) {
        return scalar(QStringLiteral("SELECT IFNULL(Sum(Round(BetragEUR * 100)), 0) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND "
                                     "SplittID = 0 AND Valuta <= %2")
                          .arg(kontoId)
                          .arg(N(moment)))
            .toLongLong();
    };
    const auto cent = [](double euro) { return std::llround(euro * 100); };
    // The edges are what matters: before the first row, the first midnight, the last second of a
    // month, the first instant of another, the end of a leap day, and dates behind all rows.
    // Moments inside a month need the whole months before plus a part of this one.
    const QList<double> momente{Tag(2021, 12, 31), Tag(2022, 1, 1), Tag(2022, 1, 31) + 0.5, Tag(2022, 2, 1) - kSek, Tag(2023, 7, 1),
                                Tag(2023, 7, 14) + 0.25, Tag(2024, 2, 29) + 1 - kSek, Tag(2024, 12, 31) + 1, Tag(9999, 12, 31)};
    for (bool vollstaendig : {true, false}) {
        if (!vollstaendig) // a booking the month sums cannot hold: the bookings themselves are read
            exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID) VALUES "
                                "(1000, %1, 1.5, %2, %2, 3, 0)")
                     .arg(giro)
                     .arg(N(Tag(2022, 5, 5))));
        for (double moment : momente) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(vollstaendig ? "complete" : "incomplete").arg(moment).toStdString());
            EXPECT_EQ(cent(b->GetSummeBisDatum(giro, moment)), roh(giro, moment));
            EXPECT_EQ(cent(b->GetSummeBisDatum(spar, moment)), roh(spar, moment));
            EXPECT_EQ(cent(b->GetSummeBisDatum(0, moment)), roh(giro, moment) + roh(spar, moment));
            // The balance of real bookings up to the day's end, and of all of them.
            const double tagesende = std::floor(moment) + 1 - kSek / 2;
            EXPECT_EQ(cent(b->GetSaldoBis(QString::number(giro), moment)), real(giro, tagesende));
            EXPECT_EQ(cent(b->GetSaldoBis(QStringLiteral("0"), moment)), real(giro, tagesende) + real(spar, tagesende));
        }
        // Date 0 asks for no limit; the reference uses a day number far beyond the calendar for
        // the same effect.
        EXPECT_EQ(cent(b->GetSaldoBis(QStringLiteral("0"), 0)), real(giro, 1e8) + real(spar, 1e8));
        // The balance up to today: real unsplit bookings dated before tomorrow.
        for (const int konto : {giro, spar})
            EXPECT_EQ(cent(k->RecalcKontostandJetzt(konto)),
                      scalar(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 AND "
                                            "Valuta < %2")
                                 .arg(konto)
                                 .arg(N(heute + 1)))
                          .toLongLong());
        // With an account list the count is restricted to it, with an empty text it covers all
        // accounts.
        EXPECT_EQ(b->CountBuchungenFuerBericht(QStringLiteral("(%1)").arg(spar)), count(QStringLiteral("KontoID=%1 AND Standort=3 AND SplittID=0").arg(spar)));
        EXPECT_EQ(b->CountBuchungenFuerBericht(QString()), count(QStringLiteral("Standort=3 AND SplittID=0")));
    }
}

// Goes through the queries for a single account, mostly with one booking that matches and one that
// doesn't, and ends with the deletion of an account's bookings.
TEST_F(Buchungen, AccountQueries)
{
    tKeyValueBearbeitung r = neu(giro, -12, Tag(2024, 5, 2));
    // The blanks around the two parts are there to be trimmed; the joined text must have just the
    // one between them.
    r.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("  Miete "));
    r.AddString(QStringLiteral("Verwendungszweck9bis16"), QStringLiteral("Juni  "));
    r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Vermieter"));
    r.AddString(QStringLiteral("EmpfBLZ"), QStringLiteral("10020030"));
    r.AddString(QStringLiteral("SammlerGuid"), QStringLiteral("{G-1}"));
    const int id = run(r).GetInteger(QStringLiteral("BuchungID"));
    const int ohne = add(giro, 3, Tag(2024, 5, 3));
    // With the second part NULL, a plain SQL concatenation would make the whole text NULL; the
    // first part has to come back alone.
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck9bis16=NULL WHERE BuchungID=%1").arg(ohne));
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8='Zins' WHERE BuchungID=%1").arg(ohne));
    // The two purpose fields joined as text: one blank between them, none outside.
    EXPECT_EQ(b->GetVerwendungszweckByID(id), QStringLiteral("Miete Juni"));
    EXPECT_EQ(b->GetVerwendungszweckByID(ohne), QStringLiteral("Zins"));
    EXPECT_EQ(b->GetVerwendungszweckByID(0), QString());
    // A value that must still be there after asking for a booking that doesn't exist. The call
    // returns true in that case too, so its result doesn't tell whether something was found.
    QString empf = QStringLiteral("x"), blz, kto;
    EXPECT_TRUE(b->GetEmpfaengerDaten(999, empf, blz, kto));
    EXPECT_EQ(empf, QStringLiteral("x"));
    EXPECT_TRUE(b->GetEmpfaengerDaten(id, empf, blz, kto));
    EXPECT_EQ(blz, QStringLiteral("10020030"));
    EXPECT_EQ(b->QtBySammlerGuid(giro, QStringLiteral("{G-1}"))->RecordCount(), 1);
    // Puts the second booking into the same collection, so the sum below is -12 + 3 = -9 and the
    // count rises to two.
    b->SetSammlerGuidById(ohne, QStringLiteral("{G-1}"));
    TVXDataSet* summen = b->QtSammlerSummenByKonto(giro);
    ASSERT_EQ(summen->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(summen->FieldByName(QStringLiteral("BetragEUR")).AsFloat(), -9);
    EXPECT_EQ(b->QtBySammlerGuid2(giro, QStringLiteral("{G-1}"))->RecordCount(), 2);
    EXPECT_EQ(b->CountByKonto(giro), 2);
    // The time in the argument doesn't matter: the booking of 2 May is counted although 0.9 of the
    // day has passed.
    EXPECT_EQ(b->CountByKontoDatum(giro, Tag(2024, 5, 2) + 0.9), 1);
    EXPECT_EQ(b->CountBuchungenFuerBericht(QStringLiteral("(%1)").arg(spar)), 0);
    EXPECT_EQ(b->CountBuchungenFuerBericht(QString()), 2);
    EXPECT_THROW(b->CountBuchungenFuerBericht(QStringLiteral("(1) OR (1=1)")), EConvertError);
    EXPECT_EQ(b->OpenBuchungenZeitraum(giro, true, Tag(2024, 5, 2), Tag(2024, 5, 3))->RecordCount(), 1);
    EXPECT_EQ(b->QtRealeNachValuta(giro, Tag(2024, 5, 3))->RecordCount(), 2);
    // Nothing to export from June on yields a null pointer and not an empty data set, so a caller
    // has to check it.
    EXPECT_EQ(b->QtFuerQIFExport(giro, Tag(2024, 6, 1)), nullptr);
    EXPECT_EQ(b->GetKontoIDByBuchungID(id), giro);
    EXPECT_TRUE(b->BuchungExistiert(id));
    EXPECT_FALSE(b->BuchungExistiert(4711));

    // The first number is stored with a minus sign and is still found by the positive one; the
    // second must match as it stands.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, ZAst, SolZ, Art) VALUES (50, %1, -4711, 22, 0)").arg(giro));
    EXPECT_TRUE(b->GkBuchungExistiert(giro, 4711, 22));
    EXPECT_FALSE(b->GkBuchungExistiert(giro, 4711, 21));

    // Both dates lie in 2031, far beyond a horizon counted in days from the fixed June 2024.
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, Extern, BetragEUR, Empfaenger) VALUES "
                        "(1, %1, 11, 0, %2, -1, 50, 'Bausparkasse'), (2, %1, 35, 0, %2, 0, 9, 'x')")
             .arg(giro)
             .arg(N(Tag(2031, 1, 1))));
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, AkADatum, AkAktiv, AkViewState, AkBetrag, AkEmpfName) VALUES "
                        "(1, 20, %1, %2, 2, 1, -30, 'Versand')")
             .arg(giro)
             .arg(N(Tag(2019, 1, 1))));
    // Without a horizon two payments are pending. The amount of 50 is shown as -50.
    TVXDataSet* anstehend = b->QtAnstehendeZahlungen(QString(), 0, true, false);
    ASSERT_EQ(anstehend->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(anstehend->FieldAt(1, anstehend->FieldIndex(QStringLiteral("BetragDisp"))).AsFloat(), -50);
    // With a horizon: from 1990 to 30 days ahead.
    EXPECT_EQ(b->QtAnstehendeZahlungen(QStringLiteral("(%1)").arg(giro), 30, true, true)->RecordCount(), 1);
    EXPECT_THROW(b->QtAnstehendeZahlungen(QStringLiteral("(1); DROP TABLE Buchung"), 0, true, true), EConvertError);

    // Deleting an account's bookings dissolves the transfers pointing to it.
    exec(QStringLiteral("UPDATE Buchung SET GegenkontoID=%1, Art=15, KategorieID1=2, Kategorie1='Umbuchung' WHERE BuchungID=50").arg(spar));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID) VALUES (60, %1)").arg(spar));
    b->DeleteByKonto(spar);
    EXPECT_EQ(count(QStringLiteral("KontoID=%1").arg(spar)), 0);
    // The booking itself stays in giro, but as a plain one without category and without the other
    // account, as its counterpart no longer exists.
    EXPECT_EQ(col(50, QStringLiteral("Art")).toInt(), 0);
    EXPECT_EQ(col(50, QStringLiteral("Kategorie1")).toString(), QStringLiteral("Keine"));
    EXPECT_EQ(col(50, QStringLiteral("GegenkontoID")).toInt(), 0);
}

// The edit is sent while the refresh is held back, so it has to find a booking that was added
// since the data set was last read.
TEST_F(Buchungen, EditWithinAnImportBatchFindsTheNewBooking)
{
    b->LockRefresh(true);
    const int id = add(giro, -5, Tag(2024, 5, 2));
    tKeyValueBearbeitung e;
    e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    e.AddInteger(QStringLiteral("BuchungID"), id);
    e.AddString(QStringLiteral("Notiz"), QStringLiteral("nachgetragen"));
    const tKeyValueBearbeitung a = run(e);
    // Released before the results are checked, so the lock is gone whatever they are.
    b->LockRefresh(false);
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    EXPECT_EQ(col(id, QStringLiteral("Notiz")).toString(), QStringLiteral("nachgetragen"));
    // Only the note was in the request; the fields it doesn't name must keep their values.
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("BetragEUR")).toDouble(), -5);
}

// Runs the same sequence twice, first asking the database for each time and then with the batch's
// memory, and compares the stored times.
TEST_F(Buchungen, ABatchGivesTheBookingsOfADayTheTimesTheDatabaseWould)
{
    // Without a batch, then within one (which remembers the day's latest times): the same times.
    auto zeiten = [&](bool stapel, int konto) {
        if (stapel)
            b->StapelBeginnen();
        std::vector<double> z;
        // Three bookings of one day, which get times two seconds apart; within a batch the second
        // and third can be answered from memory.
        for (int i = 0; i < 3; ++i)
            z.push_back(col(add(konto, -1.0 - i, Tag(2024, 6, 3)), QStringLiteral("Valuta")).toDouble());
        // An edit in the batch may move a booking: what was remembered goes.
        tKeyValueBearbeitung e;
        e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        // Added on the next day and then moved by the edit to the day the batch already knows. A
        // remembered latest time would be out of date now, so the booking after it must match the
        // run without a batch.
        e.AddInteger(QStringLiteral("BuchungID"), add(konto, -9, Tag(2024, 6, 4)));
        e.AddFloat(QStringLiteral("Valuta"), Tag(2024, 6, 3) + 0.9);
        EXPECT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
        z.push_back(col(add(konto, -4, Tag(2024, 6, 3)), QStringLiteral("Valuta")).toDouble());
        if (stapel)
            b->StapelBeenden();
        return z;
    };
    const std::vector<double> ohne = zeiten(false, giro);
    // Empties the table, so the second run meets the same state as the first and the times can be
    // compared one by one.
    exec(QStringLiteral("DELETE FROM Buchung"));
    const std::vector<double> mit = zeiten(true, giro);
    ASSERT_EQ(mit.size(), ohne.size());
    for (size_t i = 0; i < mit.size(); ++i)
        EXPECT_NEAR(mit[i], ohne[i], 1e-9) << i;
    // Equal lists alone would also result if both runs gave the same time again and again; the
    // times must really increase.
    EXPECT_GT(mit[1], mit[0]);
    EXPECT_GT(mit[3], mit[2]);
}

// The longer comparison: the batch may read many days at once here, and the seeded rows show
// whether account, value date and booking date are kept apart.
TEST_F(Buchungen, ABatchReadingTheLatestTimesOfManyDaysAtOnceGivesTheTimesTheDatabaseWould)
{
    // Days of one block and the next, some with late bookings already, a value date and a booking
    // date apart, an opening balance put in at its own time: without a batch, then within one.
    const double d = Tag(2024, 6, 3);
    auto zeiten = [&](bool stapel) {
        // Each run builds its own start. Row 1 is late on day 1 for both dates, row 2 has its
        // value date on day 3 and its booking date on day 70, and row 3 is a late booking of the
        // other account on day 2.
        exec(QStringLiteral("DELETE FROM Buchung"));
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID) VALUES "
                            "(1, %1, 10, %2, %2, 3, 0), (2, %1, 20, %3, %4, 3, 0), (3, %5, 5, %6, %6, 3, 0)")
                 .arg(giro)
                 .arg(N(d + 1 + 0.9))
                 .arg(N(d + 3 + 0.25))
                 .arg(N(d + 70 + 0.8))
                 .arg(spar)
                 .arg(N(d + 2 + 0.95)));
        if (stapel)
            b->StapelBeginnen();
        std::vector<double> z;
        // Adds one booking and appends its two stored times, first Valuta and then Buchungsdatum.
        // The n-th call, counted from 0, therefore fills the entries 2n and 2n + 1.
        auto neuAm = [&](double valuta, double buchungsdatum, int art) {
            tKeyValueBearbeitung r = neu(giro, -3, valuta);
            // SetFloat must find the key that neu has entered; the check guards against a date
            // silently left as it was.
            EXPECT_TRUE(r.SetFloat(QStringLiteral("Buchungsdatum"), buchungsdatum));
            r.AddInteger(QStringLiteral("Art"), art);
            r.AddBoolean(QStringLiteral("Import"), true);
            const tKeyValueBearbeitung a = run(r);
            EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
            const int id = a.GetInteger(QStringLiteral("BuchungID"));
            z.push_back(col(id, QStringLiteral("Valuta")).toDouble());
            z.push_back(col(id, QStringLiteral("Buchungsdatum")).toDouble());
        };
        // An opening balance put in before the batch has looked at the account's days, and one after.
        neuAm(d + 200 + 0.5, d + 200 + 0.5, BuchungsArt::Eroeffnungssaldo);
        // Enough days of both blocks for the batch to read each block at once.
        for (int t = 0; t < 9; ++t) {
            // Value and booking dates alternate between the two ranges, days 10 to 18 and 59 to
            // 67, so both kinds of date need both ranges.
            neuAm(d + 10 + t, d + 59 + t, BuchungsArt::Normal);
            neuAm(d + 59 + t, d + 10 + t, BuchungsArt::Normal);
        }
        neuAm(d, d, BuchungsArt::Normal);
        neuAm(d + 1, d + 1, BuchungsArt::Normal);
        neuAm(d + 2 + 0.5, d + 2 + 0.5, BuchungsArt::Eroeffnungssaldo);
        neuAm(d + 2, d + 2, BuchungsArt::Normal);
        neuAm(d + 3, d + 70, BuchungsArt::Normal);
        neuAm(d + 3, d + 63, BuchungsArt::Normal);
        neuAm(d + 70, d + 3, BuchungsArt::Normal);
        neuAm(d, d, BuchungsArt::Normal);
        neuAm(d + 300 + 0.5, d - 100 + 0.5, BuchungsArt::Eroeffnungssaldo);
        neuAm(d + 200, d + 200, BuchungsArt::Normal);
        neuAm(d + 300, d - 100, BuchungsArt::Normal);
        if (stapel)
            b->StapelBeenden();
        return z;
    };
    const std::vector<double> ohne = zeiten(false);
    const std::vector<double> mit = zeiten(true);
    ASSERT_EQ(mit.size(), ohne.size());
    for (size_t i = 0; i < mit.size(); ++i)
        EXPECT_NEAR(mit[i], ohne[i], 1e-9) << i;
    // After the day's late booking, the opening balance and the other account's booking of that day.
    const size_t k = 38;
    EXPECT_GT(mit[k + 2], d + 1 + 0.9);
    EXPECT_GT(mit[k + 6], d + 2 + 0.5);
    // The other account has a booking at 0.95 of this day. Were it taken into account, the time
    // would lie after that one and above this limit.
    EXPECT_LT(mit[k + 6], d + 2 + 0.9);
    // The booking date of the fifth call in this row: on day 70 it has to come after the one
    // seeded at 0.8, though no value date of the account was there at the start.
    EXPECT_GT(mit[k + 9], d + 70 + 0.8);
    // After the opening balances, on days the account had no booking before.
    EXPECT_GT(mit[k + 18], d + 200 + 0.5);
    EXPECT_GT(mit[k + 20], d + 300 + 0.5);
    EXPECT_GT(mit[k + 21], d - 100 + 0.5);
}

// Adds 150 bookings in one transaction for each case, disturbs the batch in a different way each
// time and compares the kept sums with sums built anew from the rows.
TEST_F(Buchungen, ALargeBatchKeepsTheMonthSumsAsTheTriggersWould)
{
    // The kept sums as text, and the same built anew from the bookings.
    const auto summen = [] {
        // The whole table as sorted lines of text, so two states can be compared at once and a
        // failure prints the lines that differ.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, Betrag, Anzahl, MinValuta FROM "
                                     "BuchungMonatSumme ORDER BY 1, 2, 3, 4, 5, 6, 7"));
        q->Open();
        QStringList z;
        for (q->First(); !q->GetEof(); q->Next()) {
            QStringList f;
            for (int c = 0; c < 10; ++c)
                f << q->GetDataSet()->Field(c).AsString();
            z << f.join(QLatin1Char('|'));
        }
        return z;
    };
    // Drops the sums and lets them be built from the bookings as they are now. The new table stays
    // in place, so this call is also the clean start of each case.
    const auto neuAufgebaut = [&] {
        exec(QStringLiteral("DROP TABLE BuchungMonatSumme"));
        entities::EnsureBuchungMonatSumme(GlobalDatabase);
        return summen();
    };
    const auto ausloeser = [] { return scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'BuchungMonatSumme%'")).toInt(); };
    struct Fall {
        // Each flag stands for one event within the batch: a new row changed, a new row deleted, a
        // row without category columns, no commit, or a recomputation of the balances.
        const char* name;
        bool aendern, loeschen, ohneSpalte, zurueck, staende = false;
    };
    for (const Fall& f : {Fall{"new bookings alone", false, false, false, false}, Fall{"a new one changed again", true, false, false, false},
                          Fall{"a new one deleted again", false, true, false, false}, Fall{"a row without a category", false, false, true, false},
                          Fall{"rolled back", false, false, false, true},
                          Fall{"running balances recomputed in the batch", false, false, false, false, true}}) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Buchung"));
        neuAufgebaut();
        // Sums before the batch, which it adds to.
        add(giro, -12.5, Tag(2024, 3, 4));
        add(spar, 100, Tag(2024, 4, 30));
        // The state to which a rollback must return.
        const QStringList vorher = summen();
        std::vector<int> ids;
        {
            TVXTransaction tx(GlobalDatabase);
            // Lives inside the transaction's scope, so when the block is left the batch ends first
            // and the transaction after it, committed or not.
            TBuchungsStapel stapel(b);
            for (int i = 0; i < 150; ++i) {
                // Amounts of both signs and zero, six months, two accounts and four categories,
                // which fill many separate sums with several bookings each.
                tKeyValueBearbeitung r = neu(i % 3 ? giro : spar, (i % 7 - 3) * 1.25, Tag(2024, 1 + i % 6, 1 + i % 28));
                r.AddBoolean(QStringLiteral("Import"), true);
                r.AddInteger(QStringLiteral("KategorieID1"), 100 + i % 4);
                r.AddString(QStringLiteral("Kategorie1"), i % 2 ? QStringLiteral("Lebensmittel") : QStringLiteral("lebensmittel"));
                const tKeyValueBearbeitung a = run(r);
                ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
                ids.push_back(a.GetInteger(QStringLiteral("BuchungID")));
            }
            // Past the batch's first bookings the insert triggers are gone until the commit.
            EXPECT_EQ(ausloeser(), 6);
            EXPECT_FALSE(entities::BuchungMonatSummeVollstaendig(GlobalDatabase));
            // One of the last bookings added, so its amount isn't in the sums yet. Taking its old
            // value out as for any changed row would leave a wrong remainder after the commit.
            if (f.aendern)
                exec(QStringLiteral("UPDATE Buchung SET BetragEUR = 77, Valuta = %1 WHERE BuchungID = %2").arg(N(Tag(2024, 2, 1))).arg(ids[140]));
            // The same for a deletion: the row is gone before its amount was ever added, so
            // nothing may be subtracted for it.
            if (f.loeschen)
                exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(ids[140]));
            if (f.staende)
                b->RecalcStand(giro, 0, true, false, 0, 0);
            // Leaves the category columns out. The sums can't hold such a row, which makes them
            // incomplete from then on.
            if (f.ohneSpalte)
                exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, BetragEUR, Standort, SplittID) VALUES (%1, %2, %3, 5, 3, 0)")
                         .arg(ids.back() + 1)
                         .arg(giro)
                         .arg(N(Tag(2024, 2, 2))));
            if (!f.zurueck)
                tx.Commit();
        }
        // Back to the full number after a commit and after a rollback alike.
        EXPECT_EQ(ausloeser(), 8);
        const QStringList danach = summen();
        if (f.zurueck)
            EXPECT_EQ(danach, vorher);
        else
            EXPECT_NE(danach, vorher);
        // Complete again in all cases but the one with the row the sums can't hold.
        EXPECT_EQ(entities::BuchungMonatSummeVollstaendig(GlobalDatabase), !f.ohneSpalte);
        // The triggers count again after the commit.
        add(giro, -3, Tag(2024, 5, 5));
        // Taken before the rebuild, which replaces the table. Including the booking added after
        // the batch, the kept sums must equal the rebuilt ones.
        const QStringList gefuehrt = summen();
        EXPECT_EQ(gefuehrt, neuAufgebaut());
    }
}

// An opening balance has a sum of its own beside the month's other bookings without a category, as
// the evaluations leave it out and the balances keep it; a file whose kept sums predate that has
// them built anew when its bookings are opened.
TEST_F(Buchungen, OpeningBalancesKeepASumOfTheirOwnAndOlderSumsAreBuiltAnew)
{
    // Only the columns that matter here. The value of ArtAusser separates the opening balance from
    // the month's other bookings in the same category.
    const auto zeilen = [] {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT KontoID, Monat, KategorieID1, ArtAusser, Betrag, Anzahl FROM BuchungMonatSumme WHERE Monat <> -1 "
                                     "ORDER BY 1, 2, 3, 4"));
        q->Open();
        QStringList z;
        for (q->First(); !q->GetEof(); q->Next()) {
            QStringList f;
            for (int c = 0; c < 6; ++c)
                f << q->GetDataSet()->Field(c).AsString();
            z << f.join(QLatin1Char('|'));
        }
        return z;
    };
    exec(QStringLiteral("DELETE FROM Buchung"));
    // Starts with a table of the present shape built from no bookings, so the lines below contain
    // nothing but the two bookings of this test.
    exec(QStringLiteral("DROP TABLE BuchungMonatSumme"));
    entities::EnsureBuchungMonatSumme(GlobalDatabase);
    tKeyValueBearbeitung r = neu(giro, 7700, Tag(2024, 3, 1));
    r.AddInteger(QStringLiteral("Art"), BuchungsArt::Eroeffnungssaldo);
    const tKeyValueBearbeitung a = run(r);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    const int eroeffnung = a.GetInteger(QStringLiteral("BuchungID"));
    add(giro, 45.5, Tag(2024, 3, 9));
    // A month is identified by the day number of its first day.
    const QString monat = QString::number(int(Tag(2024, 3, 1)));
    // Read as account, month, category, ArtAusser, cents and count: 45.50 in the line with 0 and
    // 7700.00 in the line with 4, each with one booking.
    const QStringList getrennt{QStringLiteral("%1|%2|0|0|4550|1").arg(giro).arg(monat), QStringLiteral("%1|%2|0|4|770000|1").arg(giro).arg(monat)};
    EXPECT_EQ(zeilen(), getrennt);
    // A kind changed later moves the amount between the two sums.
    exec(QStringLiteral("UPDATE Buchung SET Art = 0 WHERE BuchungID = %1").arg(eroeffnung));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("%1|%2|0|0|774550|2").arg(giro).arg(monat)});
    exec(QStringLiteral("UPDATE Buchung SET Art = 4 WHERE BuchungID = %1").arg(eroeffnung));
    EXPECT_EQ(zeilen(), getrennt);

    // The table as files kept it before: one sum for both, rebuilt with the column.
    exec(QStringLiteral("DROP TABLE BuchungMonatSumme"));
    // The same table without a column for the kind, and empty. The builder has to see from its
    // shape that it is outdated, since the table's name is already right.
    exec(QStringLiteral("CREATE TABLE BuchungMonatSumme (KontoID INTEGER NOT NULL, Monat INTEGER NOT NULL, KategorieID1 INTEGER NOT NULL, "
                        "Kategorie1 TEXT COLLATE BINARY NOT NULL, Standort INTEGER NOT NULL, Teil INTEGER NOT NULL, Vorzeichen INTEGER NOT NULL, "
                        "Betrag INTEGER NOT NULL, Anzahl INTEGER NOT NULL, MinValuta DOUBLE, PRIMARY KEY (KontoID, Monat, KategorieID1, Kategorie1, "
                        "Standort, Teil, Vorzeichen)) WITHOUT ROWID"));
    entities::EnsureBuchungMonatSumme(GlobalDatabase);
    EXPECT_TRUE(entities::BuchungMonatSummeVollstaendig(GlobalDatabase));
    EXPECT_EQ(zeilen(), getrennt);

    // Kept by a flag for opening balances alone, as files kept them next: built anew by the kind.
    exec(QStringLiteral("DROP TABLE BuchungMonatSumme"));
    // A second former shape, with a column that could be taken for the present one but has another
    // name. It too must be replaced and filled, not just accepted.
    exec(QStringLiteral("CREATE TABLE BuchungMonatSumme (KontoID INTEGER NOT NULL, Monat INTEGER NOT NULL, KategorieID1 INTEGER NOT NULL, "
                        "Kategorie1 TEXT COLLATE BINARY NOT NULL, Standort INTEGER NOT NULL, Teil INTEGER NOT NULL, Vorzeichen INTEGER NOT NULL, "
                        "Eroeffnung INTEGER NOT NULL DEFAULT 0, Betrag INTEGER NOT NULL, Anzahl INTEGER NOT NULL, MinValuta DOUBLE, "
                        "PRIMARY KEY (KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, Eroeffnung)) WITHOUT ROWID"));
    entities::EnsureBuchungMonatSumme(GlobalDatabase);
    EXPECT_TRUE(entities::BuchungMonatSummeVollstaendig(GlobalDatabase));
    EXPECT_EQ(zeilen(), getrennt);
}

// The search's text table holds every booking's texts under its value date, whoever writes the
// bookings and however: the booking actions, plain statements, an import batch that adds its rows
// at its commit (with a new row changed and deleted again, and rolled back), split bookings, a large deletion that builds the
// indexes anew, and reopening. An older file gets it once, built from its bookings.
TEST_F(Buchungen, TheSearchTextsFollowEveryChangeOfTheBookings)
{
    // The value date is read with a replacement for NULL, in both tables alike, so a booking
    // without a date can be compared whichever way the search table stores that.
    QStringList spalten{QStringLiteral("IFNULL(Valuta, -1e9)"), QStringLiteral("BuchungID")};
    spalten << entities::BuchungSucheFelder();
    const QString liste = spalten.join(QStringLiteral(", "));
    // The same columns in the order of the IDs, from either table. If the two lists are equal,
    // there is no row too many, none missing and no outdated text.
    const auto zeilen = [&](const QString& tabelle) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT %1 FROM %2 ORDER BY 2").arg(liste, tabelle));
        q->Open();
        QStringList z;
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next()) {
            QStringList f;
            // Shows NULL as a word of its own, so that it isn't mistaken for an empty text.
            for (int c = 0; c < spalten.size(); ++c)
                f << (d->Field(c).IsNull() ? QStringLiteral("<null>") : d->Field(c).AsString());
            z << f.join(QLatin1Char('|'));
        }
        return z;
    };
    // The comparison used after each step. The completeness check comes with it, as the search
    // would have to know whether it may rely on the table.
    const auto gleich = [&](const char* wann) {
        SCOPED_TRACE(wann);
        EXPECT_TRUE(entities::BuchungSucheVollstaendig(GlobalDatabase));
        EXPECT_EQ(zeilen(QStringLiteral("BuchungSuche")), zeilen(QStringLiteral("Buchung")));
    };
    // Adds a booking whose texts are all derived from one word, so several of the searched columns
    // are filled and can be told apart.
    const auto mitText = [&](int kontoId, double valuta, const QString& text) {
        tKeyValueBearbeitung r = neu(kontoId, -9.5, valuta);
        r.AddString(QStringLiteral("Empfaenger"), text);
        r.AddString(QStringLiteral("Verwendungszweck1bis8"), text + QStringLiteral(" Rechnung"));
        r.AddString(QStringLiteral("Notiz"), QStringLiteral("Notiz ") + text);
        const tKeyValueBearbeitung a = run(r);
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
        return a.GetInteger(QStringLiteral("BuchungID"));
    };
    // The steps below use a different one of these bookings each, so a change that isn't followed
    // up can't be hidden by a later one.
    std::vector<int> alte;
    for (int i = 0; i < 20; ++i)
        alte.push_back(mitText(i % 2 ? giro : spar, Tag(2024, 1 + i % 5, 1 + i), QStringLiteral("Müller %1").arg(i)));
    gleich("new bookings");

    tKeyValueBearbeitung e;
    e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    e.AddInteger(QStringLiteral("BuchungID"), alte[3]);
    e.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Bäckerei"));
    e.AddString(QStringLiteral("Verwendungszweck9bis16"), QStringLiteral("zweite Zeile"));
    // Texts and value date change in one request, and both are kept in the search table.
    e.AddFloat(QStringLiteral("Valuta"), Tag(2023, 12, 24));
    ASSERT_EQ(run(e).GetInteger(QStringLiteral("RC")), 0);
    exec(QStringLiteral("UPDATE Buchung SET Kategorie1 = 'Lebensmittel', Kategorie5 = 'Keine', Notiz = NULL WHERE BuchungID = %1").arg(alte[4]));
    exec(QStringLiteral("UPDATE Buchung SET Empfaenger = 'MÜLLER 5' WHERE BuchungID = %1").arg(alte[5])); // only the case differs
    // Removes the date altogether, which an action wouldn't accept but a plain statement can do.
    exec(QStringLiteral("UPDATE Buchung SET Valuta = NULL WHERE BuchungID = %1").arg(alte[6]));
    // Changes only columns that have nothing to do with the search; the texts must remain as they
    // were.
    exec(QStringLiteral("UPDATE Buchung SET Stand = 1, BetragEUR = 3 WHERE BuchungID = %1").arg(alte[7]));
    gleich("edited");

    ASSERT_TRUE(b->DeleteBuchungByID(alte[8]));
    ASSERT_EQ(run(ids(QStringLiteral("Delete"), {alte[9], alte[10]})).GetInteger(QStringLiteral("RC")), 0);
    gleich("deleted");

    splittung(giro, Tag(2024, 3, 3));
    gleich("a split booking");

    // The first pass commits and the second leaves the block without a commit. The check comes
    // after both, when the batch and the transaction have ended.
    for (const bool zurueck : {false, true}) {
        TVXTransaction tx(GlobalDatabase);
        TBuchungsStapel stapel(b);
        std::vector<int> neue;
        for (int i = 0; i < 150; ++i) {
            tKeyValueBearbeitung r = neu(giro, -1.25 * i, Tag(2024, 2, 1 + i % 28));
            r.AddBoolean(QStringLiteral("Import"), true);
            r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Import %1").arg(i));
            const tKeyValueBearbeitung a = run(r);
            ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
            neue.push_back(a.GetInteger(QStringLiteral("BuchungID")));
        }
        // A large batch adds its rows at the commit.
        EXPECT_FALSE(entities::BuchungSucheVollstaendig(GlobalDatabase));
        // Row 130 is changed and row 131 deleted before the batch has written their texts. The
        // commit must store the new text of the one and nothing for the other.
        exec(QStringLiteral("UPDATE Buchung SET Empfaenger = 'geändert', Valuta = %1 WHERE BuchungID = %2").arg(N(Tag(2024, 6, 1))).arg(neue[130]));
        exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(neue[131]));
        if (!zurueck)
            tx.Commit();
    }
    gleich("an import batch, and one rolled back");

    // Doubles the table by one statement, with new IDs, later dates and altered payees, so many
    // rows arrive at once without any action.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, BetragEUR, Standort, SplittID, Empfaenger) SELECT BuchungID + 10000, "
                        "KontoID, Valuta + 400, BetragEUR, Standort, SplittID, Empfaenger || ' Archiv' FROM Buchung"));
    gleich("rows copied by a statement");
    // Changes the ID itself, by which the rows of both tables belong together: the old entry must
    // go and a new one appear.
    exec(QStringLiteral("UPDATE Buchung SET BuchungID = BuchungID + 50000 WHERE BuchungID > 10000 AND BuchungID < 10010"));
    gleich("booking numbers changed");

    // More than half of them, more than a thousand: the indexes are built anew on the rest.
    for (int i = 0; i < 1200; ++i)
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, BetragEUR, Standort, SplittID, Empfaenger) VALUES (%1, %2, %3, 1, 3, 0, 'Weg')")
                 .arg(100000 + i)
                 .arg(spar)
                 .arg(N(Tag(2022, 1, 1) + i * 0.01)));
    entities::BuchungenLoeschen(GlobalDatabase, {QStringLiteral("Empfaenger = 'Weg'")}, {});
    gleich("a large deletion");

    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    gleich("reopened");

    // An older file: no table, or one of a former shape, is built once from the bookings.
    const auto wurzel = [] { return scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'BuchungSuche'")).toInt(); };
    const int vorher = wurzel();
    // With a complete table in place this call has nothing to do, and the page stays the same.
    entities::EnsureBuchungSuche(GlobalDatabase);
    EXPECT_EQ(wurzel(), vorher);
    // The triggers go first, as they write to the table that is dropped after them.
    const QStringList ohneTabelle{QStringLiteral("DROP TRIGGER BuchungSuche_Neu"), QStringLiteral("DROP TRIGGER BuchungSuche_Weg"),
                                  QStringLiteral("DROP TRIGGER BuchungSuche_Geaendert"), QStringLiteral("DROP TABLE BuchungSuche")};
    // One file without the table and one where only the trigger for changes is missing. The second
    // looks complete at first sight, since table and texts are there.
    for (const QStringList& alt : {ohneTabelle, QStringList{QStringLiteral("DROP TRIGGER BuchungSuche_Geaendert")}}) {
        SCOPED_TRACE(alt.join(QStringLiteral("; ")).toStdString());
        for (const QString& sql : alt)
            exec(sql);
        EXPECT_FALSE(entities::BuchungSucheVollstaendig(GlobalDatabase));
        // A change made while nothing follows it. Only texts built anew from the bookings on
        // opening can contain it, so a table that was merely completed with its trigger would fail
        // the comparison.
        exec(QStringLiteral("UPDATE Buchung SET Notiz = 'ohne Tabelle' WHERE BuchungID = %1").arg(alte[0]));
        CloseDatenbank();
        ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
        // Reopening replaces the global objects, so the pointer is fetched again for the next
        // pass.
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        gleich("the older file opened");
    }
}
