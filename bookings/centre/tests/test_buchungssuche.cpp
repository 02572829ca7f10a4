// The booking centre's free-text search on the real test database: the text a user types reaches
// the booking object's statement only as a bound value, with every wildcard taken literally.
#include "base/NumberDate.h"
#include "bookings/centre/uBuchungslisteErgebnis.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace px;

namespace {

// The account row, the inserted bookings and the report's account list share this id, so a search
// runs over just the rows below and the expected id lists can be exact.
constexpr int kSuchKonto = 40;

// Suche stores a text in the one report row, builds that report's condition and puts it on the
// shared booking object. Ids runs the same kind of condition as a plain SELECT, so a test can
// compare the two ways or check a condition without touching the booking object.
class Buchungssuche : public px::test::TestDbFixture {
protected:
    // Id of the report row made in SetUp. The report object is shared, so Bedingung seeks this row
    // again before each edit.
    int bericht = 0;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        // Held at a day after all the bookings below, which lie between 2 and 14 June 2024, so the
        // results do not depend on when the test runs.
        platform::setFixedNow(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, Bankkontostand) "
                            "VALUES (%1, 'Suchkonto', 101, 'EUR', 0, 0, 0)")
                 .arg(kSuchKonto));
        // id, purpose (lines 1-8), purpose 9-16, note, payee: the texts holding a search text literally,
        // and those a wildcard or a broken quote would let in.
        const struct {
            // Several rows come in pairs: 9001 holds "10%" and 9002 only "10 ", so a % read as a
            // wildcard would find both. 9011, 9012 and 9013 hold their special characters in
            // purpose 9-16, the note and the payee, so they turn up only if those columns are
            // searched as well.
            int id;
            const char *zweck, *zweck2, *notiz, *empf;
        } rows[] = {
            {9001, "Rabatt 10% Sommer", "", "", "Laden"},
            {9002, "Rabatt 10 Sommer", "", "", "Laden"},
            {9003, "Konto_Nr 12", "", "", "Bank"},
            {9004, "KontoXNr 12", "", "", "Bank"},
            {9005, "O'Brien Pub", "", "", "Pub"},
            {9006, "OBrien Pub", "", "", "Pub"},
            {9007, "Buch \"Faust\"", "", "", "Buchladen"},
            {9008, "Buch Faust", "", "", "Buchladen"},
            {9009, "Stern * Kreis", "", "", "Zirkus"},
            {9010, "Frage? Nummer # Klammer [x]", "", "", "Quiz"},
            {9011, "", "'; DROP TABLE Buchung; --", "", "Angreifer"},
            {9012, "Notiz trägt es", "", "Preis 5%", "Laden"},
            {9013, "Empfänger trägt es", "", "", "A_B GmbH"},
        };
        for (const auto& r : rows) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            // The texts are bound because some hold quotes that would end an SQL literal. :pTag
            // stands twice in the statement and fills both dates from one value. The day is 1 June
            // plus the id modulo 100: 9001 falls on 2 June, 9012 on 13 June and 9013 on 14 June,
            // which decides the newest booking in the tests below.
            entities::ExecBound(
                q.get(),
                QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                               "Verwendungszweck1bis8, Verwendungszweck9bis16, Notiz, KategorieID1, Kategorie1, Standort, Status, SplittID, "
                               "Stand, Art, MwstSatz) VALUES (:pID, :pKonto, :pTag, :pTag, -10, 'EUR', :pEmpf, :pZweck, :pZweck2, :pNotiz, "
                               "0, '', 3, 0, 0, 0, 9, 0)"),
                QList<entities::TBoundValue>{entities::BindInt(QStringLiteral("pID"), r.id), entities::BindInt(QStringLiteral("pKonto"), kSuchKonto),
                                             entities::BindDate(QStringLiteral("pTag"), toDayNumber(QDate(2024, 6, 1)) + r.id % 100),
                                             entities::BindText(QStringLiteral("pEmpf"), QString::fromUtf8(r.empf)),
                                             entities::BindText(QStringLiteral("pZweck"), QString::fromUtf8(r.zweck)),
                                             entities::BindText(QStringLiteral("pZweck2"), QString::fromUtf8(r.zweck2)),
                                             entities::BindText(QStringLiteral("pNotiz"), QString::fromUtf8(r.notiz))});
        }
        auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        berichte->New();
        bericht = berichte->GetID();
        berichte->SetBerichtTitel(QStringLiteral("Suchkonto"));
        berichte->SetBerichtTyp(3);
        // The account list is stored as text in brackets, here "(40)", in the same form as the
        // list of free-text kinds below.
        berichte->SetKonto(QStringLiteral("(%1)").arg(kSuchKonto));
        berichte->SetZeitraum(0);
        berichte->SetHorizontal2(0);
        berichte->SetFreitexttyp(QStringLiteral("(1,2,3,4)"));
        berichte->Post();
    }
    void TearDown() override
    {
        // Without this the fixed time would carry over into the tests that run next in the same
        // process.
        platform::resetClock();
        TestDbFixture::TearDown();
    }

    // The text takes the way through the stored report: it is written to the row and posted, and
    // only then is the condition built for that report id. Each call overwrites the text of the
    // one before, but the filter is returned as a value, so an earlier one stays usable.
    TBerichtFilter Bedingung(const QString& text)
    {
        auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        // EXPECT rather than ASSERT, since gtest's fatal checks can only stand in functions that
        // return void.
        EXPECT_TRUE(berichte->Seek(bericht));
        berichte->Edit();
        berichte->SetFreitext(text);
        berichte->Post();
        TBerichtFilter f;
        berichte->BuildFilterSqlEx(bericht, false, f, true);
        return f;
    }
    // The condition's SQL and its bound values must travel together: f.sql holds only placeholders
    // for the text. Sorting by id lets the result be compared directly with a written list.
    QList<int> Ids(const TBerichtFilter& f)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        EXPECT_TRUE(entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE ") + f.sql + QStringLiteral(" ORDER BY BuchungID"),
                                        f.params));
        QList<int> ids;
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            ids << q->GetDataSet()->FieldAt(r, 0).AsInteger();
        return ids;
    }
    // As the centre's list refresh does: the row's condition on the booking object, then its rows.
    QList<int> Suche(const QString& text)
    {
        const TBerichtFilter f = Bedingung(text);
        auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        // The condition stays on the shared object after Suche returns; the tests read the sum and
        // the newest booking from it afterwards.
        f.Anwenden(buchung);
        QList<int> ids;
        for (buchung->First(); !buchung->GetEof(); buchung->Next())
            ids << buchung->GetID();
        // The list has an order of its own, so the ids are sorted to match the ascending expected
        // lists.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(Buchungssuche, FindsTheLiteralTextAndNothingElse)
{
    // Read as a wildcard, % would find all thirteen rows; taken literally it is only in 9001
    // ("10%") and in the note of 9012 ("5%"). The last two cases show that case is ignored:
    // "faust" finds "Faust" with and without quotes around it.
    const struct {
        const char* text;
        QList<int> erwartet;
    } cases[] = {
        {"'", {9005, 9011}},
        {"\"", {9007}},
        {"%", {9001, 9012}},
        {"_", {9003, 9013}},
        {"'; DROP TABLE Buchung; --", {9011}},
        {"*", {9009}},
        {"?", {9010}},
        {"#", {9010}},
        {"[x]", {9010}},
        {"10%", {9001}},
        {"o'brien", {9005}},
        {"faust", {9007, 9008}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Suche(QString::fromUtf8(c.text)), c.erwartet);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Buchung'")).toInt(), 1);
    // At least 13, because this counts the bookings of every account and not only those of the
    // test's own.
    EXPECT_GE(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), 13);
}

TEST_F(Buchungssuche, SumAndNewestBookingFollowTheSearch)
{
    ASSERT_EQ(Suche(QStringLiteral("%")), (QList<int>{9001, 9012}));
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // Two hits of -10.00 each make -2000 cents.
    EXPECT_EQ(toCents(buchung->GetFilterSumme()), -2000);
    // 9012 lies on 13 June and 9001 on 2 June.
    EXPECT_EQ(buchung->GetLetzteBuchungID(), 9012);
    // The next search binds its own text on the same statement.
    ASSERT_EQ(Suche(QStringLiteral("_")), (QList<int>{9003, 9013}));
    EXPECT_EQ(buchung->GetLetzteBuchungID(), 9013);
}

TEST_F(Buchungssuche, ListKeepsTheSearchAcrossAnEdit)
{
    ASSERT_EQ(Suche(QStringLiteral("%")), (QList<int>{9001, 9012}));
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // The action puts the list's condition aside and back; its values come back with it.
    tKeyValueBearbeitung e, antwort;
    e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    e.AddInteger(QStringLiteral("BuchungID"), 9001);
    // 9001 goes from -10 to -12.50, so the sum over both hits must become -22.50.
    e.AddFloat(QStringLiteral("BetragEur"), -12.5);
    buchung->ExecuteAktion(e, antwort);
    ASSERT_EQ(antwort.GetInteger(QStringLiteral("RC")), 0);
    // Suche is not called again here, since it would set the condition anew and hide that the
    // action had lost it. The rows are walked by hand for the same reason.
    buchung->Refresh();
    QList<int> ids;
    for (buchung->First(); !buchung->GetEof(); buchung->Next())
        ids << buchung->GetID();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{9001, 9012}));
    EXPECT_EQ(toCents(buchung->GetFilterSumme()), -2250);
}

TEST_F(Buchungssuche, TheKeptResultIsWhatAFreshSearchFindsAfterEachChange)
{
    const TBerichtFilter suche = Bedingung(QStringLiteral("sommer"));
    // An empty search text is not worth keeping a result for. This call also rewrites the report's
    // text, which leaves the filter in suche as it was.
    EXPECT_FALSE(bookings::TListenErgebnis::Lohnt(GlobalDatabase, Bedingung(QString())));
    bookings::TListenErgebnis e;
    ASSERT_TRUE(e.Fuelle(GlobalDatabase, suche));
    // The kept result offers a filter of its own, which runs through Ids just like the original
    // condition.
    EXPECT_EQ(Ids(e.Filter()), (QList<int>{9001, 9002}));
    EXPECT_EQ(e.Anzahl(), 2);
    // Each change as the centre sees it: what was written, then the booking the list is to show.
    const struct {
        const char* was;
        const char* sql;
        // The booking id handed to Pruefe. In the last step it is 9003 while 9001 is the one
        // deleted, so a vanished row must drop out without being named.
        int fokus;
        QList<int> erwartet;
    } schritte[] = {
        {"a found booking's amount", "UPDATE Buchung SET BetragEUR = -99 WHERE BuchungID = 9001", 9001, {9001, 9002}},
        {"a found booking's text no longer holds it", "UPDATE Buchung SET Verwendungszweck1bis8 = 'Rabatt Winter' WHERE BuchungID = 9002", 9002, {9001}},
        {"another booking's text comes to hold it", "UPDATE Buchung SET Verwendungszweck1bis8 = 'Sommerfest' WHERE BuchungID = 9003", 9003, {9001, 9003}},
        {"a found booking deleted", "DELETE FROM Buchung WHERE BuchungID = 9001", 9003, {9003}},
    };
    // The steps build on each other and cannot be reordered: 9002 leaves, 9003 joins, then 9001
    // goes, which leaves 9003 alone.
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.was);
        exec(QString::fromUtf8(s.sql));
        ASSERT_TRUE(e.Pruefe(GlobalDatabase, {s.fokus}));
        EXPECT_EQ(Ids(e.Filter()), s.erwartet);
        // The original condition runs again on the changed table; the written list above keeps
        // both from being wrong in the same way.
        EXPECT_EQ(Ids(e.Filter()), Ids(suche));
        EXPECT_EQ(e.Anzahl(), s.erwartet.size());
    }
    e.Vergessen();
    // False although 9003 still exists and still matches: after Vergessen there is no kept result
    // to bring up to date.
    EXPECT_FALSE(e.Pruefe(GlobalDatabase, {9003}));
}

} // namespace
