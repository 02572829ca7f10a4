// The filter condition and the grouping query, run on a small set of bookings with known answers.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

#include <functional>
#include <map>
#include <random>

using namespace px;
using namespace px::test;

namespace {

// Checks that a report's settings pick the right bookings and add them up correctly, against a
// real database under a pinned clock. A fixture inserts twelve bookings whose answers can be
// worked out by hand; a test stores a report row, lets the reports object turn it into a filter of
// SQL text plus parameters, and compares the bookings or grouped sums that come back. Further
// tests hold two faster routes, the kept month sums and the separate search text table, to the
// answers given by the bookings themselves. Tests also change the stored data or drop triggers and
// tables, so each relies on SetUp starting anew.
double Tag(int d, int m, int y) { return toDayNumber(QDate(y, m, d)); }

// The fixture. The IDs in the tests' expected lists are the ones given to buchung() in SetUp, so
// changing an amount, date or category there shifts lists and sums in several tests at once.
struct Buchungen : EntitiesDb {
    TDzoBerichte* b = nullptr;
    int giro = 0, karte = 0, punkte = 0;

    // The base SetUp has to run first, as it provides the database that the inserts below write
    // to. The clock stands at 15 May 2026, which is why "last month" means April and "current
    // year" means 2026 in the expected results.
    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 30)));
        b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on with a null b.
        ASSERT_NE(b, nullptr);
        giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto);
        karte = konto(QStringLiteral("Karte"), KontoTyp::Kreditkarte);
        punkte = konto(QStringLiteral("Punkte"), KontoTyp::Punktekonto);
        exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (1001, 0, 1, 'Lebensmittel')"));
        exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (1002, 0, 1, 'Miete')"));
        exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (1003, 0, 1, 'Gehalt')"));
        // id, account, valuta, amount, payee, category, state, split parent, number, note
        buchung(1, giro, Tag(5, 1, 2026), -50, 5, QStringLiteral("Aldi"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QStringLiteral("9"), QStringLiteral("Wocheneinkauf"));
        buchung(2, giro, Tag(20, 1, 2026), -30.25, 7, QStringLiteral("Rewe"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QStringLiteral("10"), QStringLiteral("100% Bio"));
        buchung(3, giro, Tag(1, 2, 2026), -800, 9, QStringLiteral("Vermieter"), 1002, QStringLiteral("Miete"), 3, 0, QStringLiteral("11"), QString());
        buchung(4, giro, Tag(28, 2, 2026), 2500, 0, QString(), 1003, QStringLiteral("Gehalt"), 3, 0, QStringLiteral("100"), QString());
        buchung(5, karte, Tag(10, 3, 2026), -19.99, 5, QStringLiteral("Aldi"), 1001, QStringLiteral("Lebensmittel"), 2, 0, QString(), QString());
        // The one booking of SetUp outside 2026: it shows up only where the period is lifted,
        // reaches back into 2025 or is the second period.
        buchung(6, giro, Tag(15, 12, 2025), -100, 5, QStringLiteral("Aldi"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(), QString());
        buchung(7, giro, Tag(4, 3, 2026), -200, 0, QString(), 2, QStringLiteral("Umbuchung"), 3, 0, QString(), QString());
        // A split booking of -60 with its two parts, 9 (-40) and 10 (-20), tied to it by the split
        // parent 8. The parts add up to the parent, so a sum must take either the parent or the
        // parts; taking both would count -120.
        buchung(8, giro, Tag(12, 3, 2026), -60, 0, QString(), 1, QStringLiteral("Splittbuchung"), 3, 0, QString(), QString());
        buchung(9, giro, Tag(12, 3, 2026), -40, 0, QString(), 1001, QStringLiteral("Lebensmittel"), 3, 8, QString(), QString());
        buchung(10, giro, Tag(12, 3, 2026), -20, 0, QString(), 1002, QStringLiteral("Miete"), 3, 8, QString(), QString());
        // The only booking on the points account. Its 500 would be noticed at once in any list or
        // sum that let such accounts in.
        buchung(11, punkte, Tag(10, 1, 2026), 500, 0, QString(), 1003, QStringLiteral("Gehalt"), 3, 0, QString(), QString());
        // Category ID 0 with an empty name is the uncategorised case; the category cases and the
        // group "Keine" rest on this booking.
        buchung(12, giro, Tag(2, 4, 2026), -5, 0, QString(), 0, QString(), 3, 0, QString(), QString());
    }
    // The clock is process-wide state, so it is reset here; otherwise tests that run later in the
    // same program would still see May 2026.
    void TearDown() override
    {
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // Inserts one booking through bound parameters, so texts such as "100% Bio" need no quoting.
    // The booking date is set two days before the value date: booking 1 has value date 5 January
    // and booking date 3 January, which lets a test tell the two date bases apart.
    void buchung(int id, int konto, double valuta, double betrag, int adresse, const QString& empf, int kat, const QString& katName,
                 int standort, int splitt, const QString& nummer, const QString& notiz, int art = 1)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral(
            "INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, EmpfAdressID, Empfaenger, "
            "KategorieID1, Kategorie1, Standort, SplittID, BuchNummer, Notiz, Art, MwstSatz) VALUES (:id, :konto, 'K', :valuta, "
            ":valuta2, :betrag, :adresse, :empf, :kat, :katname, :standort, :splitt, :nummer, :notiz, :art, 19)"));
        q->Prepare();
        q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("konto"), konto, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("valuta"), valuta, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("valuta2"), valuta - 2, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("betrag"), betrag, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("adresse"), adresse, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("empf"), empf, TFieldType::ftString);
        q->SetParam(QStringLiteral("kat"), kat, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("katname"), katName, TFieldType::ftString);
        q->SetParam(QStringLiteral("standort"), standort, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("splitt"), splitt, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("nummer"), nummer, TFieldType::ftString);
        q->SetParam(QStringLiteral("notiz"), notiz, TFieldType::ftString);
        q->SetParam(QStringLiteral("art"), art, TFieldType::ftInteger);
        q->ExecSql();
    }
    // A new report row shaped by the case; its ID.
    int bericht(const std::function<void(TDzoBerichte&)>& shape)
    {
        b->New();
        const int id = b->GetID();
        b->SetBerichtTitel(QStringLiteral("Test"));
        shape(*b);
        b->Post();
        return id;
    }
    // Gives the sum that the kept sums are checked against, read straight from the bookings. Each
    // amount is rounded to whole cents before adding, so the result is an exact integer: for {3,
    // 4} it is -80000 + 250000 = 170000.
    static std::int64_t cents(const QList<int>& buchungen)
    {
        // The leading 0 matches no booking here but keeps the IN list filled when a case expects
        // no bookings; Sum then gives NULL, which IFNULL turns into 0.
        QStringList liste{QStringLiteral("0")};
        for (int id : buchungen)
            liste << QString::number(id);
        return scalar(QStringLiteral("SELECT IFNULL(Sum(Round(BetragEUR * 100)), 0) FROM Buchung WHERE BuchungID IN (%1)").arg(liste.join(QLatin1Char(','))))
            .toLongLong();
    }
    // Runs the condition as the WHERE clause of a plain query. The text holds placeholders, so the
    // values come from Bind on the same query after Prepare. Sorting by ID lets the result be
    // compared directly with an ascending list.
    QList<int> ids(const TBerichtFilter& f)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT BuchungID FROM Buchung WHERE ") + f.sql + QStringLiteral(" ORDER BY BuchungID"));
        q->Prepare();
        f.Bind(q.get());
        q->Open();
        QList<int> out;
        for (q->First(); !q->GetEof(); q->Next())
            out << q->GetDataSet()->Field(0).AsInteger();
        return out;
    }
};

// One filter case: shape sets up the report, the two flags go to BuildFilterSqlEx, and expected
// holds the booking IDs in ascending order, as ids() returns them.
struct FilterCase {
    const char* name;
    std::function<void(TDzoBerichte&)> shape;
    // Asks for the report's second period in place of its first: with Zeitraum2 set to 9 the
    // filter finds booking 6 of December 2025, while the first period would give 2026.
    bool zweiterZeitraum;
    // Keeps planned bookings (state 2) out even if the report lists that state. With the state
    // list "(2)" the flag yields the bookings of state 3, and without it booking 5 alone.
    bool echteBuchungen;
    QList<int> expected;
};

TEST_F(Buchungen, FilterSelectsTheExpectedBookings)
{
    // Period 0 means no period, so booking 6 of 2025 comes in. Cases that don't call this or set a
    // period keep what a new report starts with: whole bookings of the current year.
    const auto typ1 = [](TDzoBerichte& r) {
        r.SetBerichtTyp(1);
        r.SetZeitraum(0);
    };
    const FilterCase cases[] = {
        {"kind 1 counts split parts, not their parent; points accounts never", typ1, false, false, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12}},
        {"kind 3 takes whole bookings of the current year", [](TDzoBerichte&) {}, false, false, {1, 2, 3, 4, 5, 7, 8, 12}},
        {"expenses only", [](TDzoBerichte& r) { r.SetBetragEinAus(1); }, false, false, {1, 2, 3, 5, 7, 8, 12}},
        {"income only", [](TDzoBerichte& r) { r.SetBetragEinAus(0); }, false, false, {4}},
        {"amount between -100 and -20",
         [](TDzoBerichte& r) {
             // Amount type 4 uses both bounds: -50, -30.25 and -60 fit, while -19.99 and -200 do
             // not. Booking 6 at -100 is left out by the year, and part 10 at -20 because this
             // report kind counts its parent 8.
             r.SetBetragTyp(4);
             r.SetBetragMin(-100);
             r.SetBetragMax(-20);
         },
         false, false, {1, 2, 8}},
        {"amount up to -500", [](TDzoBerichte& r) { r.SetBetragTyp(1); r.SetBetragMax(-500); }, false, false, {3}},
        {"payee list keeps bookings without payee", [](TDzoBerichte& r) { r.SetEmpfaenger(QStringLiteral("(5,7)")); }, false, false, {1, 2, 4, 5, 7, 8, 12}},
        {"payee list with payees only",
         [](TDzoBerichte& r) {
             // With the payee filter at 1, bookings whose payee ID is 0 no longer pass: 4, 7, 8
             // and 12 drop out compared with the case before.
             r.SetEmpfaenger(QStringLiteral("(5,7)"));
             r.SetEmpfaengerFilter(1);
         },
         false, false, {1, 2, 5}},
        {"account list", [&](TDzoBerichte& r) { r.SetKonto(QStringLiteral("(%1)").arg(karte)); r.SetHorizontal2(0); }, false, false, {5}},
        {"account list ignored under Horizontal2 2",
         [&](TDzoBerichte& r) {
             // The same list as in the case before, which left booking 5 alone. Under Horizontal2
             // 2 it must have no effect, so the whole current year comes back.
             r.SetKonto(QStringLiteral("(%1)").arg(karte));
             r.SetHorizontal2(2);
         },
         false, false, {1, 2, 3, 4, 5, 7, 8, 12}},
        {"category list adds none, split parent and transfer",
         [](TDzoBerichte& r) {
             // Only 1, 2, 5, 6 and 9 carry category 1001. Transfer 7 and uncategorised booking 12
             // pass as well unless they are switched off; split parent 8 is missing because kind 1
             // counts its parts instead.
             r.SetBerichtTyp(1);
             r.SetZeitraum(0);
             r.SetKategorie1(QStringLiteral("(1001)"));
         },
         false, false, {1, 2, 5, 6, 7, 9, 12}},
        {"category list without transfers and uncategorised",
         [](TDzoBerichte& r) {
             // Switching off transfers removes 7 and switching off uncategorised bookings removes
             // 12; what is left is exactly category 1001.
             r.SetBerichtTyp(1);
             r.SetZeitraum(0);
             r.SetKategorie1(QStringLiteral("(1001)"));
             r.SetZeigeUmbuchung(false);
             r.SetZeigeKategorieKeine(false);
         },
         false, false, {1, 2, 5, 6, 9}},
        {"without split bookings", [](TDzoBerichte& r) { r.SetBerichtTyp(1); r.SetZeitraum(0); r.SetZeigeSplitbuchung(false); }, false, false, {1, 2, 3, 4, 5, 6, 7, 12}},
        {"real bookings drop planned ones", [](TDzoBerichte& r) { r.SetStandort(QStringLiteral("(2,3)")); }, false, true, {1, 2, 3, 4, 7, 8, 12}},
        {"state list without the flag", [](TDzoBerichte& r) { r.SetStandort(QStringLiteral("(2)")); }, false, false, {5}},
        {"real bookings with only planned ones listed", [](TDzoBerichte& r) { r.SetStandort(QStringLiteral("(2)")); }, false, true, {1, 2, 3, 4, 7, 8, 12}},
        {"free text in the note, case ignored",
         [](TDzoBerichte& r) {
             // The text type chooses the fields to search, here the note. Booking 2 has the note
             // "100% Bio", so the lower-case search word also proves that case is ignored.
             r.SetFreitext(QStringLiteral("bio"));
             r.SetFreitexttyp(QStringLiteral("(2)"));
         },
         false, false, {2}},
        {"free text with a percent sign is taken literally",
         [](TDzoBerichte& r) {
             r.SetFreitext(QStringLiteral("0% B"));
             r.SetFreitexttyp(QStringLiteral("(2)"));
         },
         false, false, {2}},
        {"free text star matches only a star", [](TDzoBerichte& r) { r.SetFreitext(QStringLiteral("*")); }, false, false, {}},
        {"free text with quotes stays text", [](TDzoBerichte& r) { r.SetFreitext(QStringLiteral("\" OR 1=1 OR \"")); }, false, false, {}},
        {"free text over payees and categories",
         [](TDzoBerichte& r) {
             r.SetFreitext(QStringLiteral("ald"));
             r.SetFreitexttyp(QStringLiteral("(3,4)"));
         },
         false, false, {1, 5}},
        {"booking numbers compare as numbers",
         [](TDzoBerichte& r) {
             // Numbers are stored as text. Compared as text, "9" sorts after "11" and the range
             // would be empty; compared as numbers, 9, 10 and 11 lie inside and 100 of booking 4
             // outside.
             r.SetBuchNummerVon(QStringLiteral("9"));
             r.SetBuchNummerBis(QStringLiteral("11"));
         },
         false, false, {1, 2, 3}},
        {"own period includes its last day",
         [](TDzoBerichte& r) {
             // Period 11 takes its two ends from DatumMin and DatumMax. Booking 3 lies on the
             // first day and booking 4 on the last, so both ends have to be inclusive.
             r.SetZeitraum(11);
             r.SetDatumMin(Tag(1, 2, 2026));
             r.SetDatumMax(Tag(28, 2, 2026));
         },
         false, false, {3, 4}},
        {"own period cutting its months",
         [](TDzoBerichte& r) {
             // February is covered whole, January and March only in part. Bookings 2 and 7 sit
             // exactly on the ends; booking 1 on 5 January and bookings 5 and 8 later in March
             // belong to the cut months but not to the period.
             r.SetZeitraum(11);
             r.SetDatumMin(Tag(20, 1, 2026));
             r.SetDatumMax(Tag(4, 3, 2026));
         },
         false, true, {2, 3, 4, 7}},
        {"last month", [](TDzoBerichte& r) { r.SetZeitraum(5); }, false, false, {12}},
        {"booking date as date basis", [](TDzoBerichte& r) { r.SetZeitraum(11); r.SetDatumMin(Tag(3, 1, 2026)); r.SetDatumMax(Tag(3, 1, 2026)); r.SetDatum(0); }, false, false, {1}},
        {"second period", [](TDzoBerichte& r) { r.SetZeitraum2(9); }, true, false, {6}},
        {"balances run from day zero to the key date",
         [](TDzoBerichte& r) {
             // Only the upper end is set. Booking 6 of December 2025 must still count, because a
             // balance is made of everything before the key date and not just of the year's
             // bookings.
             r.SetBerichtTyp(20);
             r.SetDatumMax(Tag(31, 1, 2026));
         },
         false, false, {1, 2, 6}},
    };
    // The lists the booking centre counts from the kept month sums (by their whole months and the
    // bookings of the months a period cuts).
    const QStringList ausSummen{QStringLiteral("kind 3 takes whole bookings of the current year"), QStringLiteral("account list"),
                                QStringLiteral("real bookings drop planned ones"), QStringLiteral("state list without the flag"),
                                QStringLiteral("own period includes its last day"), QStringLiteral("own period cutting its months")};
    // Each case adds its own report row, and nothing is removed between cases; they stay apart
    // because a filter is always built from the ID just returned.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = bericht(c.shape);
        TBerichtFilter f;
        b->BuildFilterSqlEx(id, c.zweiterZeitraum, f, c.echteBuchungen);
        EXPECT_EQ(ids(f), c.expected) << f.sql.toStdString();
        // A negative count means that the kept sums cannot answer this filter, which is allowed
        // except for the cases named in ausSummen. Those must give a real count, so a filter that
        // silently stops using the sums fails here.
        const int anzahl = f.AnzahlAusSummen(GlobalDatabase);
        if (anzahl >= 0 || ausSummen.contains(QLatin1String(c.name))) {
            EXPECT_EQ(anzahl, c.expected.size()) << f.sql.toStdString();
        }
        // The sum the booking centre shows under a view, from the kept sums wherever they answer.
        const std::optional<std::int64_t> summe = f.SummeAusSummen(GlobalDatabase);
        // The sum has to be present exactly when the filter marks itself as answerable from the
        // month sums. A mismatch would mean that the flag and the answer follow different rules.
        EXPECT_EQ(summe.has_value(), f.monatsSummen);
        if (summe) {
            EXPECT_EQ(*summe, cents(c.expected)) << f.sql.toStdString();
        }
    }
}

// Compares the text character by character, spaces included, so any change in how the condition is
// put together shows up here even if it selects the same bookings.
TEST_F(Buchungen, FilterTextKeepsItsForm)
{
    const int id = bericht([](TDzoBerichte& r) {
        r.SetBerichtTyp(1);
        r.SetZeitraum(0);
        r.SetZeigeKategorieKeine(true);
    });
    TBerichtFilter f;
    b->BuildFilterSql(id, f);
    // The unary plus before a column leaves its value alone but keeps SQLite from using an index
    // on it. Kind 1 appears as the exclusion of category 1, the split parent. With no period,
    // amount or text set there is nothing to bind.
    EXPECT_EQ(f.sql, QStringLiteral(" (+Buchung.KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoIntern.Kontotyp <> 601)) AND "
                                    "((Buchung.KategorieID1<>1))  AND ([Buchung].[Standort] > 1) "));
    EXPECT_TRUE(f.params.isEmpty());
}

// Compares the two forms of one filter in three ways: by text, by the bookings they select, and by
// the query plan SQLite chooses for them.
TEST_F(Buchungen, WithoutTheDateIndexThePeriodSelectsTheSameBookings)
{
    const int id = bericht([](TDzoBerichte& r) {
        r.SetBerichtTyp(1);
        r.SetZeitraum(4);
    });
    TBerichtFilter f;
    b->BuildFilterSql(id, f);
    // Fatal on purpose: without a date condition OhneDatumsIndex has nothing to alter, and the
    // comparisons below would say nothing.
    ASSERT_FALSE(f.datumBedingung.isEmpty());
    const QString ohne = f.OhneDatumsIndex();
    // The two texts may differ only in plus signs, so these are removed from both sides. The next
    // check wants exactly two on the value date, one for each end of the period.
    EXPECT_EQ(QString(ohne).remove(QLatin1Char('+')), QString(f.sql).remove(QLatin1Char('+')));
    EXPECT_EQ(ohne.count(QStringLiteral("+[Buchung].[Valuta]")), 2);
    // Runs the query itself or, with plan set, asks SQLite how it would run it. A plan row has the
    // columns id, parent, an unused one and the detail text, so field 3 is read for the plan and
    // field 0, the booking ID, for the data.
    const auto lesen = [&](const QString& wo, bool plan) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText((plan ? QStringLiteral("EXPLAIN QUERY PLAN ") : QString()) + QStringLiteral("SELECT BuchungID FROM Buchung WHERE ") + wo +
                      QStringLiteral(" ORDER BY BuchungID"));
        q->Prepare();
        f.Bind(q.get());
        q->Open();
        QStringList zeilen;
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next())
            zeilen << d->Field(plan ? 3 : 0).AsString();
        return zeilen;
    };
    // Two empty results would also be equal, so the period first has to find something.
    EXPECT_FALSE(lesen(f.sql, false).isEmpty());
    EXPECT_EQ(lesen(ohne, false), lesen(f.sql, false));
    // The two plans prove that the plus really matters: the normal form goes through the value
    // date index, and the altered form must not.
    EXPECT_TRUE(lesen(f.sql, true).join(QLatin1Char('\n')).contains(QStringLiteral("IX_Buchung_Valuta")));
    EXPECT_FALSE(lesen(ohne, true).join(QLatin1Char('\n')).contains(QStringLiteral("IX_Buchung_Valuta")));
    // No period: nothing to change.
    const int alle = bericht([](TDzoBerichte& r) {
        r.SetBerichtTyp(1);
        r.SetZeitraum(0);
    });
    // Fills the same filter object again. The date condition left from the first report has to
    // disappear, or the check below would still see it.
    b->BuildFilterSql(alle, f);
    EXPECT_TRUE(f.datumBedingung.isEmpty());
    EXPECT_EQ(f.OhneDatumsIndex(), f.sql);
}

// List and sort settings are stored as text and end up inside SQL, where parameters cannot stand
// in for them. The test expects an exception for text that is not in the plain form, instead of a
// repaired or shortened version of it.
TEST_F(Buchungen, StoredListsAndSortTextsCannotCarrySql)
{
    // Pairs of a report property and a text that is no plain list of numbers in parentheses. Even
    // "1,2" is refused, because it lacks the parentheses.
    const struct {
        const char* column;
        const char* text;
    } boese[] = {
        {"Konto", "(1) OR 1=1"},
        {"Kategorie2", "(1);DROP TABLE Buchung"},
        {"Empfaenger", "(5,7) UNION SELECT 1"},
        {"Art", "(1,(SELECT 2))"},
        {"Mwst", "1,2"},
        {"Freitexttyp", "(2) OR 1"},
    };
    for (const auto& c : boese) {
        SCOPED_TRACE(c.column);
        const int id = bericht([&](TDzoBerichte& r) { r.PropByName(QString::fromLatin1(c.column))->SetAsString(QString::fromLatin1(c.text)); });
        TBerichtFilter f;
        try {
            b->BuildFilterSql(id, f);
            // Reached only if no exception came. It records the failure without leaving the loop,
            // so the remaining columns are still tried.
            ADD_FAILURE() << "accepted: " << f.sql.toStdString();
        } catch (const EVXError& e) {
            // The prefix ties the error to the check in the reports code; an error raised later by
            // the database for broken SQL would not pass.
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("uDzoBerichte01: "))) << e.Message().toStdString();
        }
    }
    // Apart from plain injected statements, the list has near misses: a column of another table, a
    // function outside the accepted ones, and "DESCX", which starts like a valid direction but
    // must not be read as one.
    for (const char* sort : {"SumBetragEUR; DROP TABLE Buchung", "(SELECT 1)", "Datum DESC, 1=1", "Kategorie.Kategoriename",
                             "Sum(Kategorie.SortierID)", "randomblob(10)", "Datum DESCX"}) {
        SCOPED_TRACE(sort);
        EXPECT_THROW(berichte::SortSql(QString::fromLatin1(sort)), EVXError);
    }
    // Accepted text is rewritten, not passed through: brackets go, the direction becomes upper
    // case and the blank after the comma disappears. First, an aggregate SQLite does not have,
    // becomes Min in the next check.
    EXPECT_EQ(berichte::SortSql(QStringLiteral("[SumBetragEUR] desc, Buchung.Kategorie1")), QStringLiteral("SumBetragEUR DESC,Buchung.Kategorie1"));
    EXPECT_EQ(berichte::SortSql(QStringLiteral("First([Buchung].[Valuta])")), QStringLiteral("Min(Buchung.Valuta)"));
    // The column name is placed in the statement as well, so a name with anything after it has to
    // be refused before an update runs.
    EXPECT_THROW(b->UpdateColumn(1, QStringLiteral("Konto=1 --"), QStringLiteral("x")), EVXError);
    // Still the twelve bookings of SetUp, so none of the DROP TABLE texts above was carried out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), 12);
}

// ---------------------------------------------------------------- grouping query

struct Gruppe {
    QVariant schluessel; // grouping value
    double summe;
};

// One grouping case: the report settings, the two grouping codes, the result column that holds the
// key, and the groups in the order the sort must produce.
struct QueryCase {
    const char* name;
    std::function<void(TDzoBerichte&)> shape;
    int horizontal, horizontal2;
    const char* schluesselSpalte;
    QList<Gruppe> expected; // in the order of the result
};

TEST_F(Buchungen, GroupingQueryGivesTheExpectedGroupsAndSums)
{
    // Takes in the bookings of both years and clears the sort. The cases call it first and then
    // override single settings, so calling it later would undo them.
    const auto alle = [](TDzoBerichte& r) {
        r.SetBerichtTyp(1);
        r.SetZeitraum(0);
        r.SetSort(QString());
    };
    const QueryCase cases[] = {
        {"expenses by category",
         [&](TDzoBerichte& r) {
             // With expenses alone the sums come back positive. Category 1001 is 50 + 30.25 +
             // 19.99 + 100 + 40 = 240.24, the last 40 being split part 9; category 1002 is 800 +
             // 20 with part 10.
             alle(r);
             r.SetBetragEinAus(1);
             r.SetSort(QStringLiteral("KategorieID1"));
         },
         2, 0, "KategorieID1", {{0, 5}, {2, 200}, {1001, 240.24}, {1002, 820}}},
        {"category names come back as text",
         [&](TDzoBerichte& r) {
             alle(r);
             r.SetBetragEinAus(1);
             r.SetSort(QStringLiteral("Kategorie1 DESC"));
         },
         // The bookings without a category are the group "Keine".
         2, 0, "Kategorie1", {{QStringLiteral("Umbuchung"), 200}, {QStringLiteral("Miete"), 820}, {QStringLiteral("Lebensmittel"), 240.24}, {QStringLiteral("Keine"), 5}}},
        {"payees by sum",
         [&](TDzoBerichte& r) {
             // The sort is ascending by signed sum, so the largest expense comes first. Bookings
             // without a payee form one group with an empty key: 2500 - 200 - 40 - 20 - 5 = 2235.
             alle(r);
             r.SetSort(QStringLiteral("SumBetragEUR"));
         },
         1, 0, "Empfaenger", {{QStringLiteral("Vermieter"), -800}, {QStringLiteral("Aldi"), -169.99}, {QStringLiteral("Rewe"), -30.25}, {QString(), 2235}}},
        {"months of the current year, ordered by date", [](TDzoBerichte& r) { r.SetBerichtTyp(1); r.SetSort(QString()); }, 9, 0, "Datum",
         {{Tag(1, 1, 2026), -80.25}, {Tag(1, 2, 2026), 1700}, {Tag(1, 3, 2026), -279.99}, {Tag(1, 4, 2026), -5}}},
        {"accounts", [&](TDzoBerichte& r) { alle(r); r.SetSort(QStringLiteral("Buchung.KontoID")); }, 0, 0, "KontoID",
         {{giro, 1254.75}, {karte, -19.99}}},
        {"days split by payee", [&](TDzoBerichte& r) { alle(r); r.SetZeitraum(11); r.SetDatumMin(Tag(12, 3, 2026)); r.SetDatumMax(Tag(12, 3, 2026)); },
         7, 2, "Datum", {{Tag(12, 3, 2026), -60}}},
        {"years", alle, 10, 0, "Datum", {{Tag(1, 1, 2025), -100}, {Tag(1, 1, 2026), 1334.76}}},
        {"Jet weeks: 5 and 20 January 2026 lie in weeks 2 and 4",
         [&](TDzoBerichte& r) {
             // Month and year groups carry the first day of their period as key, but these week
             // groups carry a booking's day: 5 January, not Sunday 4 January, on which that week
             // begins.
             alle(r);
             r.SetZeitraum(11);
             r.SetDatumMin(Tag(1, 1, 2026));
             r.SetDatumMax(Tag(31, 1, 2026));
         },
         8, 0, "Datum", {{Tag(5, 1, 2026), -50}, {Tag(20, 1, 2026), -30.25}}},
        {"days", [&](TDzoBerichte& r) { alle(r); r.SetZeitraum(1); r.SetZeitraum(5); }, 7, 0, "Datum", {{Tag(2, 4, 2026), -5}}},
        {"group sums from 100 on", [&](TDzoBerichte& r) { alle(r); r.SetBetragFilterBuchung(true); r.SetBetragTyp(3); r.SetBetragMax(100); }, 2, 0,
         "KategorieID1", {{1003, 2500}}},
        {"group sums of income", [&](TDzoBerichte& r) { alle(r); r.SetBetragFilterBuchung(true); r.SetBetragEinAus(0); }, 2, 0, "KategorieID1",
         {{1003, 2500}}},
        {"group expenses turned positive",
         [&](TDzoBerichte& r) {
             // BetragFilterBuchung applies the amount condition to the group's sum and not to
             // single bookings. The salary group is positive and drops out; the others are turned
             // positive first and then sorted, which puts 820 at the top.
             alle(r);
             r.SetBetragFilterBuchung(true);
             r.SetBetragEinAus(1);
             r.SetSort(QStringLiteral("SumBetragEUR DESC"));
         },
         2, 0, "KategorieID1", {{1002, 820}, {1001, 240.24}, {2, 200}, {0, 5}}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = bericht(c.shape);
        TBerichtFilter f;
        b->BuildFilterSql(id, f);
        // GetBetragEinAus below reads the current row, so the object has to stand on this case's
        // report.
        ASSERT_TRUE(b->Seek(id));
        // The second grouping code goes before the first in this call, the reverse of their order
        // in QueryCase. Both are plain ints, so swapping them would compile without a warning.
        TVXDataSet* ds = b->QtBericht(f, 0, b->GetBetragEinAus(), c.horizontal2, c.horizontal);
        QList<Gruppe> got;
        for (int row = 0; row < ds->RecordCount(); ++row) {
            ds->MoveTo(row);
            const TVXField k = ds->FieldByName(QString::fromLatin1(c.schluesselSpalte));
            // A missing key is read as an empty string, which is how the group without a payee is
            // written in the expected lists.
            QVariant key = k.IsNull() ? QVariant(QString()) : k.Value();
            got.append({key, ds->FieldByName(QStringLiteral("SumBetragEUR")).AsFloat()});
        }
        // Fatal because the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.expected.size());
        for (int i = 0; i < got.size(); ++i) {
            // Number keys may come back as an integer or a floating-point value depending on the
            // column, so they are compared as doubles; only text keys are compared as text.
            if (c.expected[i].schluessel.typeId() == QMetaType::QString)
                EXPECT_EQ(got[i].schluessel.toString(), c.expected[i].schluessel.toString()) << i;
            else
                EXPECT_DOUBLE_EQ(got[i].schluessel.toDouble(), c.expected[i].schluessel.toDouble()) << i;
            // Sums such as 240.24 have no exact binary form and may differ in the last digits with
            // the order of adding, so both sides are rounded to cents.
            EXPECT_EQ(toCents(got[i].summe), toCents(c.expected[i].summe)) << i;
        }
    }
}

TEST_F(Buchungen, CategoriesByMonthSplitIntoIncomeAndExpenses)
{
    // Shown, but neither income nor expense: the transfer (7), an opening balance, a carry-forward
    // of archived bookings and a correction.
    buchung(20, giro, Tag(3, 4, 2026), 2000, 0, QString(), 0, QStringLiteral("Keine"), 3, 0, QString(), QString(), 4);
    buchung(21, giro, Tag(3, 4, 2026), 700, 0, QString(), 0, QStringLiteral("Keine"), 3, 0, QString(), QString(), 16);
    buchung(22, giro, Tag(3, 4, 2026), -12, 0, QString(), 0, QStringLiteral("Keine"), 3, 0, QString(), QString(), 3);
    const int id = bericht([](TDzoBerichte& r) {
        r.SetBerichtTyp(1);
        r.SetSort(QStringLiteral("Datum, KategorieID1"));
    });
    TBerichtFilter f;
    b->BuildFilterSql(id, f);
    b->Seek(id);
    // Asks for income and expenses together (2), grouped by month (9) and within it by category
    // (3).
    TVXDataSet* ds = b->QtBericht(f, 0, 2, 3, 9);
    struct Row {
        double monat;
        int kat;
        double summe, ein, aus;
    };
    // The sum takes in every booking of the group, the income and expense columns only real ones.
    // The transfer shows -200 with 0 and 0. April without a category sums -5 + 2000 + 700 - 12 =
    // 2683, yet counts only the 5 as an expense.
    const Row expected[] = {{Tag(1, 1, 2026), 1001, -80.25, 0, 80.25}, {Tag(1, 2, 2026), 1002, -800, 0, 800},
                            {Tag(1, 2, 2026), 1003, 2500, 2500, 0},    {Tag(1, 3, 2026), 2, -200, 0, 0},
                            {Tag(1, 3, 2026), 1001, -59.99, 0, 59.99}, {Tag(1, 3, 2026), 1002, -20, 0, 20},
                            {Tag(1, 4, 2026), 0, 2683, 0, 5}};
    ASSERT_EQ(ds->RecordCount(), int(std::size(expected)));
    for (int i = 0; i < ds->RecordCount(); ++i) {
        SCOPED_TRACE(i);
        ds->MoveTo(i);
        EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Datum")).AsFloat(), expected[i].monat);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("KategorieID1")).AsInteger(), expected[i].kat);
        EXPECT_EQ(toCents(ds->FieldByName(QStringLiteral("SumBetragEUR")).AsFloat()), toCents(expected[i].summe));
        EXPECT_EQ(toCents(ds->FieldByName(QStringLiteral("Einnahmen")).AsFloat()), toCents(expected[i].ein));
        EXPECT_EQ(toCents(ds->FieldByName(QStringLiteral("Ausgaben")).AsFloat()), toCents(expected[i].aus));
    }
}

// Covers report kind 29, whose result is a number of days instead of an amount, and then the call
// form that returns the grouping columns without any sums.
TEST_F(Buchungen, ReserveInDaysAndGroupingColumnsAlone)
{
    const int id = bericht([](TDzoBerichte& r) {
        r.SetBerichtTyp(29);
        r.SetZeitraum(11);
        r.SetDatumMin(Tag(1, 2, 2026));
        r.SetDatumMax(Tag(28, 2, 2026));
        r.SetSort(QString());
    });
    TBerichtFilter f;
    b->BuildFilterSql(id, f);
    b->Seek(id);
    TVXDataSet* ds = b->QtBericht(f, 0, 2, 0, 9);
    ASSERT_EQ(ds->RecordCount(), 1);
    // 2500 income against 800 expenses in a month of 28 days: 2500/800 x 28 - 28 = 59.5.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SumBetragEUR")).AsFloat(), 60);
    // The expense column carries the same number of days as the sum column, not the 800 spent.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Ausgaben")).AsFloat(), 60);

    // With 1 as second argument the grouping by category lists just the categories found in the
    // period: February holds 1002 and 1003, hence two rows.
    ds = b->QtBericht(f, 1, 2, 0, 2);
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldCount(), 3);
}

// The kept month sums answer the groupings they can exactly as the bookings do: after inserts,
// changes of every kept column and deletions by plain SQL (the triggers keep them, whoever writes),
// for periods that cut months, names differing only in case and the earliest booking of a sum
// deleted. A booking the sums cannot hold sends the evaluation back to the bookings; a file whose
// table went is filled again on opening.
TEST_F(Buchungen, MonthSumsAnswerLikeTheBookings)
{
    // A fixed seed, so that a failing run can be repeated. Any added or removed call of zufall
    // shifts the values drawn after it.
    std::mt19937 rng(11);
    // Gives 0 to n - 1, so n must be at least 1.
    const auto zufall = [&](int n) { return int(rng() % unsigned(n)); };
    // Runs parallel to kats: one index picks a name and its category ID. The first two names
    // differ only in case and share ID 1001, so they have to fall into one group.
    const QStringList namen{QStringLiteral("Lebensmittel"), QStringLiteral("lebensmittel"), QStringLiteral("Miete"), QStringLiteral("Gehalt"),
                            QStringLiteral("Umbuchung")};
    const int kats[] = {1001, 1001, 1002, 1003, 2};
    // Random bookings start at 100, clear of the twelve fixed ones, and aendern picks its targets
    // from there up.
    int naechste = 100;
    // Now and then a balance (a correction, an opening balance, a carry-forward), kept apart by the sums.
    const int arten[] = {1, 1, 1, 1, 1, 3, 4, 16};
    // Inserts one booking with a value date in the 500 days from 1 January 2025, including a
    // fraction of a day, an amount between -200.00 and 200.00, and state 3 in about three of four
    // cases, otherwise state 2.
    const auto neu = [&] {
        const int k = zufall(5);
        buchung(naechste++, zufall(3) ? giro : karte, Tag(1, 1, 2025) + zufall(500) + zufall(100) / 100.0, (zufall(40001) - 20000) / 100.0,
                0, QString(), kats[k], namen[k], zufall(4) ? 3 : 2, 0, QString(), QString(), arten[zufall(8)]);
    };
    for (int i = 0; i < 300; ++i)
        neu();
    const auto aendern = [&](int runden) {
        for (int i = 0; i < runden; ++i) {
            // The ID may belong to a booking deleted earlier; the statement then changes nothing,
            // which does no harm to the comparison.
            const int id = 100 + zufall(naechste - 100);
            switch (zufall(6)) {
            case 0: neu(); break;
            case 1: exec(QStringLiteral("UPDATE Buchung SET BetragEUR = %1 WHERE BuchungID = %2").arg((zufall(40001) - 20000) / 100.0).arg(id)); break;
            case 2: exec(QStringLiteral("UPDATE Buchung SET Valuta = %1 WHERE BuchungID = %2").arg(Tag(1, 1, 2025) + zufall(500)).arg(id)); break;
            // Changes category, name and account together, so the amount has to leave one sum and
            // enter another.
            case 3: {
                const int k = zufall(5);
                exec(QStringLiteral("UPDATE Buchung SET KategorieID1 = %1, Kategorie1 = '%2', KontoID = %3 WHERE BuchungID = %4")
                         .arg(kats[k]).arg(namen[k]).arg(zufall(2) ? giro : karte).arg(id));
                break;
            }
            case 4: exec(QStringLiteral("UPDATE Buchung SET Standort = %1 WHERE BuchungID = %2").arg(2 + zufall(2)).arg(id)); break;
            default: exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(id)); break;
            }
        }
        // The earliest booking of some sums goes.
        exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID IN (SELECT BuchungID FROM Buchung b WHERE b.BuchungID >= 100 AND b.Valuta = "
                            "(SELECT Min(c.Valuta) FROM Buchung c WHERE c.KontoID = b.KontoID AND c.KategorieID1 = b.KategorieID1 AND "
                            "c.BuchungID >= 100) LIMIT 5)"));
    };
    struct Form {
        const char* name;
        int horizontal, horizontal2, einAus;
        std::function<void(TDzoBerichte&)> shape;
    };
    // Starts on 10 February 2025 and ends on 17 March 2026, so the first and the last month are
    // cut. Whole-month sums cannot cover those two alone; their days have to come from the
    // bookings.
    const auto zeitraum = [](TDzoBerichte& r) {
        r.SetZeitraum(11);
        r.SetDatumMin(Tag(10, 2, 2025));
        r.SetDatumMax(Tag(17, 3, 2026));
    };
    const Form formen[] = {
        {"categories", 2, 0, 2, [](TDzoBerichte&) {}},
        {"category expenses", 2, 0, 1, [](TDzoBerichte&) {}},
        {"months by category", 9, 3, 2, [](TDzoBerichte&) {}},
        {"months by category, a period cutting months", 9, 3, 2, zeitraum},
        {"years", 10, 0, 2, zeitraum},
        {"days the income lasts, by month", 9, 0, 2, [](TDzoBerichte& r) { r.SetBerichtTyp(29); }},
        {"days the income lasts, by year and a period cutting months", 10, 0, 2,
         [&](TDzoBerichte& r) {
             r.SetBerichtTyp(29);
             zeitraum(r);
         }},
        {"categories of one account and state", 2, 0, 2,
         [&](TDzoBerichte& r) {
             r.SetKonto(QStringLiteral("(%1)").arg(giro));
             r.SetStandort(QStringLiteral("(3)"));
         }},
        {"month sums from 100 on", 9, 3, 2,
         [](TDzoBerichte& r) {
             r.SetBetragFilterBuchung(true);
             r.SetBetragTyp(3);
             r.SetBetragMax(100);
         }},
    };
    // A group of names that differ in case shows one of them, whichever: compared without case.
    const auto zeilen = [](TVXDataSet* ds) {
        QStringList out;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            ds->MoveTo(r);
            QStringList z;
            for (int f = 0; f < ds->FieldCount(); ++f) {
                const TVXField v = ds->Field(f);
                // Makes values comparable across both routes: a null becomes "-", a floating-point
                // number is rounded to cents, and text is put in lower case.
                z << (v.IsNull() ? QStringLiteral("-") : v.Value().typeId() == QMetaType::Double ? QString::number(toCents(v.AsFloat())) : v.AsString().toLower());
            }
            out << z.join(QLatin1Char('|'));
        }
        // The reports here set no sort, so the order of the rows is no part of the comparison.
        out.sort();
        return out;
    };
    // Runs each form twice, once through QtBericht and once through SQL built on the bookings, and
    // compares the rows. summenErwartet says whether the month sums should be able to answer at
    // all.
    const auto vergleichen = [&](bool summenErwartet) {
        for (const Form& fo : formen) {
            SCOPED_TRACE(fo.name);
            const int id = bericht([&](TDzoBerichte& r) {
                // These are common starting values. The form's own shape runs last, so it can
                // replace the report kind or the period.
                r.SetBerichtTyp(1);
                r.SetDatum(1);
                r.SetZeitraum(0);
                r.SetSort(QString());
                r.SetHorizontal(fo.horizontal);
                r.SetHorizontal2(fo.horizontal2);
                r.SetBetragEinAus(fo.einAus);
                fo.shape(r);
            });
            TBerichtFilter f;
            b->BuildFilterSql(id, f);
            ASSERT_TRUE(b->Seek(id));
            // Without this check a report that quietly fell back to the bookings would compare the
            // bookings with themselves and always agree.
            EXPECT_EQ(b->AusMonatssummen(f, 0, fo.horizontal2, fo.horizontal), summenErwartet);
            const QStringList kept = zeilen(b->QtBericht(f, 0, fo.einAus, fo.horizontal2, fo.horizontal));
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            // This query names the bookings directly and so never goes through the choice that
            // QtBericht makes; it is the reference for both outcomes.
            q->SetSqlText(b->BuildBerichtSql(f.sql, 0, fo.einAus, fo.horizontal2, fo.horizontal));
            q->Prepare();
            f.Bind(q.get());
            q->Open();
            const QStringList roh = zeilen(q->GetDataSet());
            EXPECT_FALSE(roh.isEmpty());
            EXPECT_EQ(kept, roh);
        }
    };
    vergleichen(true);
    aendern(200);
    vergleichen(true);

    // A single booking with a null category is enough to turn the sums off for all forms, and
    // giving it a category again turns them back on. Booking 100 has to survive the random
    // deletions for this step, so a different seed or number of rounds can break it.
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1 = NULL WHERE BuchungID = 100"));
    vergleichen(false);
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1 = 1001 WHERE BuchungID = 100"));
    vergleichen(true);

    // A file whose sums are in place keeps them on opening (a marker row survives).
    exec(QStringLiteral("INSERT INTO BuchungMonatSumme (KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, Betrag, Anzahl) "
                        "VALUES (999999, 0, 0, 'x', 3, 0, 1, 0, 1)"));
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    // No booking uses account 999999, so refilling from the bookings could never bring this row
    // back. Finding it after reopening proves that the table was left as it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM BuchungMonatSumme WHERE KontoID = 999999")).toInt(), 1);
    exec(QStringLiteral("DELETE FROM BuchungMonatSumme WHERE KontoID = 999999"));

    // Sums of a file whose triggers keep other kinds apart are made anew.
    exec(QStringLiteral("DROP TRIGGER BuchungMonatSumme_Neu"));
    exec(QStringLiteral("CREATE TRIGGER BuchungMonatSumme_Neu AFTER INSERT ON Buchung BEGIN SELECT 1; END"));
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'BuchungMonatSumme_Neu'")).toString().contains(QStringLiteral("IN (3, 4, 16, 29)")));
    // Fetched again because the database was closed and reopened since b was last set.
    b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    vergleichen(true);

    exec(QStringLiteral("DROP TABLE BuchungMonatSumme"));
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // Changing bookings after the refill shows that the triggers are working again too; comparing
    // at once would only prove the filling.
    aendern(50);
    vergleichen(true);
}

// Week 1 is the one containing 1 January, however short, and a new week starts each Sunday. ISO
// weeks would differ: 1 January 2023 belongs to ISO week 52 of the year before.
TEST_F(Buchungen, JetWeeksBeginOnSundayWithTheWeekOfFirstJanuary)
{
    // 1 January 2026 is a Thursday, so week 1 ends on Saturday the 3rd and the 4th is already in
    // week 2. 1 January 2023 is a Sunday, which gives a full first week up to the 7th. The
    // December dates fall in week 53 and are not moved into the next year's week 1.
    const struct {
        QDate tag;
        int woche;
    } cases[] = {
        {{2026, 1, 1}, 1},   {{2026, 1, 3}, 1},   {{2026, 1, 4}, 2},  {{2026, 12, 31}, 53}, {{2023, 1, 1}, 1},
        {{2023, 1, 7}, 1},   {{2023, 1, 8}, 2},   {{2022, 12, 31}, 53}, {{2024, 2, 29}, 9}, {{2021, 1, 2}, 1},
        {{2021, 1, 3}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.toString(Qt::ISODate).toStdString());
        const QString sql = QStringLiteral("SELECT ") + berichte::JetWeekSql(QString::number(toDayNumber(c.tag)));
        EXPECT_EQ(scalar(sql).toInt(), c.woche);
    }
}

} // namespace

namespace {

// Building the filter also writes to the report here. The title matches the name of an account, so
// the stored list "(1,2)" gives way to that account's ID, and the lone ")" in the state list is
// stored as empty.
TEST_F(Buchungen, PerAccountReportFindsItsAccountByTitle)
{
    const int id = bericht([](TDzoBerichte& r) {
        r.SetBerichtTitel(QStringLiteral("Karte"));
        r.SetKonto(QStringLiteral("(1,2)"));
        r.SetHorizontal2(0);
        r.SetStandort(QStringLiteral(")"));
    });
    TBerichtFilter f;
    b->BuildFilterSql(id, f);
    EXPECT_EQ(ids(f), (QList<int>{5}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID=%1").arg(id)).toString(), QStringLiteral("(%1)").arg(karte));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Berichte WHERE BerichtID=%1").arg(id)).toString(), QString());
}

// Compares the German text shown to the user in three modes: 0 describes the filter, 1 the course
// of accounts and 2 the course of balances.
TEST_F(Buchungen, FilterDescriptions)
{
    const struct {
        const char* expected;
        int modus;
        std::function<void(TDzoBerichte&)> shape;
    } cases[] = {
        {"Filter:  Aktuelles Jahr", 0, [](TDzoBerichte&) {}},
        {"Es ist kein Filter aktiv", 0, [](TDzoBerichte& r) { r.SetZeitraum(0); }},
        {"Filter:  01.02.2026 bis 28.02.2026, Beträge (Nur Ausgaben zwischen -100,00 und -20,00)", 0,
         [](TDzoBerichte& r) {
             // An own period is written as its two dates, and the amount conditions are gathered
             // in one pair of brackets with German number format.
             r.SetZeitraum(11);
             r.SetDatumMin(Tag(1, 2, 2026));
             r.SetDatumMax(Tag(28, 2, 2026));
             r.SetBetragEinAus(1);
             r.SetBetragTyp(4);
             r.SetBetragMin(-100);
             r.SetBetragMax(-20);
         }},
        {"Filter:  Beträge (größer gleich 1.000,50), Empfänger, Kategorien, Buchungsart (Überweisung,Lastschrift)", 0,
         [](TDzoBerichte& r) {
             // Amount type 3 takes its lower limit from BetragMax, not from BetragMin. In the kind
             // list "(1,99,2)" the entry 99 adds no name, while the other two keep their order.
             r.SetZeitraum(0);
             r.SetBetragTyp(3);
             r.SetBetragMax(1000.5);
             r.SetEmpfaenger(QStringLiteral("(5)"));
             r.SetKategorie3(QStringLiteral("(7)"));
             r.SetArt(QStringLiteral("(1,99,2)"));
         }},
        {"Filter:  Aktuelles Jahr", 0, [](TDzoBerichte& r) { r.SetEmpfaenger(QStringLiteral("(5)")); r.SetHorizontal2(3); }},
        {"Suchergebnis für: Miete", 0, [](TDzoBerichte& r) { r.SetFreitext(QStringLiteral("Miete")); }},
        {"Ausgewählte Konten mit Gesamtverlauf im Aktuelles Jahr", 1, [](TDzoBerichte& r) { r.SetKonto(QStringLiteral("(1)")); }},
        {"Gesamtverlauf aller Konten im Letzten 12 Monate", 1, [](TDzoBerichte& r) { r.SetGesamtverlauf(2); r.SetZeitraum(12); }},
        {"Kontosaldenverlauf des Letztes Jahr", 2, [](TDzoBerichte& r) { r.SetZeitraum(9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const int id = bericht(c.shape);
        QString text;
        // The report is passed by ID, and the text comes back through the last argument.
        b->GetFilterBeschreibung(id, c.modus, text);
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
    }
}

} // namespace

// The free-text search reads the bookings' texts from their narrow table; it finds exactly what the
// same search over the booking rows' fields finds: a table of search words (short ones, umlauts and
// other folded letters, the LIKE wildcards as plain text) over every field group, the current year
// and all bookings, by value date (a period of booking dates reads the bookings).
TEST_F(Buchungen, FreeTextFromTheTextTableFindsWhatTheBookingFieldsFind)
{
    // Adds texts to columns that buchung does not fill. The assignments are pasted into the
    // statement as they are, so quotes within them must already be valid SQL.
    const auto texte = [&](int id, const QString& spalten) { exec(QStringLiteral("UPDATE Buchung SET %1 WHERE BuchungID = %2").arg(spalten).arg(id)); };
    buchung(20, giro, Tag(3, 3, 2026), -10, 0, QStringLiteral("Müller & Söhne"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(),
            QStringLiteral("a_b*c?d#e[f]"));
    // Together with the note this gives booking 20 the wildcard characters %, _, * and ?, which a
    // search must find as plain characters.
    texte(20, QStringLiteral("Verwendungszweck1bis8 = 'Rechnung 10% Rabatt', Verwendungszweck9bis16 = 'Straße 5'"));
    buchung(21, karte, Tag(4, 3, 2026), -11, 0, QStringLiteral("MÜLLER"), 1002, QStringLiteral("Miete"), 3, 0, QString(), QString());
    texte(21, QStringLiteral("Verwendungszweck1bis8 = 'REWE sagt danke', Kategorie2 = 'Steuer Ä', Kategorie5 = 'Keine'"));
    buchung(22, giro, Tag(5, 3, 2026), -12, 0, QString(), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(), QString());
    texte(22, QString::fromUtf8("Verwendungszweck1bis8 = 'x', Kategorie3 = 'KÄSE', Kategorie4 = 'Grad \u212A'"));
    buchung(23, giro, Tag(6, 3, 2026), -13, 0, QString::fromUtf8("\u0130stanbul"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(), QString());
    texte(23, QStringLiteral("Verwendungszweck9bis16 = 'ßtraße'"));
    // A part of split booking 8. New reports count whole bookings, so this payee should not turn
    // up although "mü" would match it.
    buchung(24, giro, Tag(12, 3, 2026), -5, 0, QStringLiteral("Müll"), 1001, QStringLiteral("Lebensmittel"), 3, 8, QString(), QString());
    // Lies in 2025, so it is found only when the period is lifted.
    buchung(25, giro, Tag(7, 6, 2025), -14, 0, QStringLiteral("Müller"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(), QStringLiteral("alt"));
    buchung(26, giro, Tag(8, 3, 2026), -15, 0, QStringLiteral("Bäcker"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(), QString());
    // bytes that are no UTF-8, as an old import may have left them
    texte(26, QStringLiteral("Verwendungszweck1bis8 = CAST(X'4DFC6C6C6572' AS TEXT), Notiz = CAST(X'61C3' AS TEXT)"));
    buchung(27, giro, Tag(9, 3, 2026), -16, 0, QStringLiteral("Müller"), 1001, QStringLiteral("Lebensmittel"), 3, 0, QString(), QString());
    // Without a value date the booking falls outside every period by value date but is still found
    // when there is none.
    texte(27, QStringLiteral("Valuta = NULL"));

    const char* const woerter[] = {"a",  "ü",  "Ü",     "mü",   "MÜLLER", "müller", "10%",  "%",   "_",   "a_b", "*",
                                   "?",  "#",  "[",     "[f]",  "ß",      "ss",     "k",    "K",   "Ä",   "ä",   "i",
                                   " ",  "e s", "Rechnung 10", "straße", "STRASSE", "ẞ", "keine", "x", "zz", "\u0130", "c?d"};
    const char* const gruppen[] = {"(1,2,3,4)", "(1)", "(2)", "(3)", "(4)", "(2,3)"};
    struct Zeit {
        int zeitraum, datum;
    };
    // Current year by value date, no period, and current year by booking date. The last one cannot
    // be answered from the text table.
    const Zeit zeiten[] = {{4, 1}, {0, 1}, {4, 0}};
    const auto suche = [&](const char* wort, const char* gruppe, Zeit z, bool tabelle) {
        const int id = bericht([&](TDzoBerichte& r) {
            r.SetFreitext(QString::fromUtf8(wort));
            r.SetFreitexttyp(QString::fromLatin1(gruppe));
            r.SetZeitraum(z.zeitraum);
            r.SetDatum(z.datum);
        });
        TBerichtFilter f;
        b->BuildFilterSqlEx(id, false, f, true);
        // Checks the route as well as the result: tabelle says whether the SQL must name the text
        // table. Without this, two runs over the booking fields could agree and prove nothing.
        EXPECT_EQ(f.sql.contains(QLatin1String("BuchungSuche")), tabelle) << f.sql.toStdString();
        return ids(f);
    };
    std::map<std::string, QList<int>> neu;
    int treffer = 0;
    for (const char* w : woerter)
        for (const char* g : gruppen)
            for (const Zeit z : zeiten) {
                // The key joins word, field group, period and date basis, as in "müller (3) 4/1".
                // The second loop has to build it in the same way, because looking up an unknown
                // key in the map yields an empty list.
                const std::string fall = std::string(w) + ' ' + g + ' ' + std::to_string(z.zeitraum) + '/' + std::to_string(z.datum);
                neu[fall] = suche(w, g, z, z.datum == 1 || z.zeitraum == 0);
                treffer += int(neu[fall].size());
            }
    // The search over the booking rows, as a file without the table has it.
    exec(QStringLiteral("DROP TRIGGER BuchungSuche_Neu"));
    for (const char* w : woerter)
        for (const char* g : gruppen)
            for (const Zeit z : zeiten) {
                const std::string fall = std::string(w) + ' ' + g + ' ' + std::to_string(z.zeitraum) + '/' + std::to_string(z.datum);
                // With the trigger gone, none of the searches may use the text table any more, so
                // each lookup now runs over the booking fields and has to match the list kept from
                // the first round.
                EXPECT_EQ(neu[fall], suche(w, g, z, false)) << fall;
            }
    // Keeps the comparison from passing merely because both searches found next to nothing.
    EXPECT_GT(treffer, 300);
    EXPECT_EQ(neu["müller (3) 4/1"], (QList<int>{20, 21}));
    // Booking 2 with the note "100% Bio" must stay out. If the percent sign acted as a wildcard,
    // "10%" would match it as well.
    EXPECT_EQ(neu["10% (1,2,3,4) 0/1"], (QList<int>{20}));
    // Without a period, booking 25 of 2025 and the undated booking 27 join the two found above.
    EXPECT_EQ(neu["müller (1,2,3,4) 0/1"], (QList<int>{20, 21, 25, 27}));
}
