// The reconciliation matcher: its points table over named cases, and the loading from a real data
// file with the account's threshold (an account at -1 matches nothing).
#include "base/PaymentTexts.h"
#include "bookings/rules/uObjAbgleich.h"
#include "testsupport/TestDb.h"

#include <vector>

using namespace px;
using namespace px::bookings;
using namespace px::test;

namespace {

// Whole days count as 1 here and the fraction is the time of day, so a case writes a distance as
// kTag + 3 and two times on one day as kTag + 0.1 and kTag + 0.9.
constexpr double kTag = 45000;

// Serves both for a booking and for the bank entry; the trailing defaults let a case leave out the
// payee address, collector GUID and purpose when they play no part.
struct Zeile {
    int id;
    double betrag;
    double tag;
    int adresse = 0;
    QString guid = {};
    QString zweck = {};
};

// punkte lists the expected points in the order of buchungen, so its size is also the expected
// booking count. A treffer of 0 means that no booking reached the threshold.
struct Fall {
    const char* name;
    std::vector<Zeile> buchungen;
    Zeile eintrag;
    bool sammlerSeparat;
    std::vector<int> punkte;
    int treffer;
    bool eindeutig;
    bool sammlerTreffer;
};

// Booking date and value date get the same day, so no case here depends on which of the two the
// matcher compares.
TOneBuchung Als(const Zeile& z)
{
    TOneBuchung b;
    b.BuchungID = z.id;
    b.Betrag = z.betrag;
    b.Buchungsdatum = z.tag;
    b.Valuta = z.tag;
    b.EmpfAdressId = z.adresse;
    b.SammlerGUID = z.guid;
    b.Verwendungszweck1bis8 = z.zweck;
    return b;
}

QString Zeilen(std::initializer_list<const char*> zeilen)
{
    QString s;
    for (const char* z : zeilen)
        s += PadVerwendungszweck(QString::fromUtf8(z));
    return s;
}

TEST(ObjAbgleichPunkte, TableOfCases)
{
    const QString g = QStringLiteral("{G-1}");
    // The points can be read off the cases: a matching amount gives 3, the same day 2 or up to
    // three days' distance 1, and the same payee address 1. With the threshold at 5, amount and
    // day suffice. In the first collector case each part has 2 + 1 = 3; 30 + 70 = 100 lifts the
    // first part to 5 and leaves the second at 3. A single booking over 100 earns 3 + 2 + 1 = 6
    // and so beats the collector. A difference of 0.009 still passes for a single amount, but not
    // for a collector sum.
    const std::vector<Fall> faelle = {
        {"AmountWithin0009IsInclusive", {{1, 100.009, kTag}, {2, 100.010, kTag}}, {0, 100.0, kTag}, false, {5, 2}, 1, true, false},
        {"TwoEqualBookingsTheEarlierIsReportedNotUnique", {{1, -30, kTag}, {2, -30, kTag}}, {0, -30, kTag}, false, {5, 5}, 1, false, false},
        {"ThreeDayWindowAndTimeOfDay", {{1, 1, kTag + 3}, {2, 2, kTag - 4}, {3, 3, kTag + 0.1}}, {0, 9, kTag + 0.9}, false, {1, 0, 2}, 0, false,
         false},
        {"PayeeAddressCounts", {{1, 9, kTag, 77}, {2, 9, kTag, 78}}, {0, 9, kTag, 77}, false, {6, 5}, 1, true, false},
        {"SecondPurposePassOnlyWithoutFirstPassHit",
         {{1, 1, kTag + 10, 0, {}, Zeilen({"ABC", "", "miete mai"})}, {2, 2, kTag + 10, 0, {}, Zeilen({"MIETE", "", "MAI"})}},
         {0, 9, kTag, 0, {}, Zeilen({"Miete", "Mai"})}, false, {2, 1}, 0, false, false},
        {"EmptyPurposeLineEarnsNothing", {{1, 1, kTag + 10, 0, {}, Zeilen({"ABC", "DEF"})}}, {0, 9, kTag, 0, {}, Zeilen({"   ", ""})}, false, {0}, 0,
         false, false},
        {"CollectorOrderFirstReachesTheThreshold", {{1, 30, kTag, 5, g}, {2, 70, kTag, 5, g}}, {0, 100, kTag, 5}, false, {5, 3}, 1, true, true},
        {"CollectorSumWithin0009IsStrict", {{1, 60, kTag, 5, g}, {2, 40.009, kTag, 5, g}}, {0, 100, kTag, 5}, false, {3, 3}, 0, false, false},
        {"CollectorSumJustInside", {{1, 60, kTag, 5, g}, {2, 40.008, kTag, 5, g}}, {0, 100, kTag, 5}, false, {5, 3}, 1, true, true},
        {"CollectorSeparateGivesNoCollectorPoints", {{1, 30, kTag, 5, g}, {2, 70, kTag, 5, g}}, {0, 100, kTag, 5}, true, {3, 3}, 0, false, false},
        {"LaterBetterBookingBeatsTheCollector", {{1, 30, kTag, 5, g}, {2, 70, kTag, 5, g}, {3, 100, kTag, 5}}, {0, 100, kTag, 5}, false,
         {5, 3, 6}, 3, true, false},
        {"NoBookings", {}, {0, 100, kTag}, false, {}, 0, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TObjAbgleich m;
        m.SetSammlerSeparat(f.sammlerSeparat);
        for (const Zeile& z : f.buchungen)
            m.AddBuchung(Als(z));
        m.AddEintrag(Als(f.eintrag));
        m.MatchEintrag(0);
        // Must be an ASSERT, because the loop below indexes the bookings by the size of punkte and
        // would read past a shorter list. A failure here ends the whole test, so later cases do
        // not run.
        ASSERT_EQ(m.GetCount(), int(f.punkte.size()));
        for (size_t i = 0; i < f.punkte.size(); ++i)
            EXPECT_EQ(m.Buchungen()[i].Punkte, f.punkte[i]) << "booking " << i + 1;
        EXPECT_EQ(m.TrefferID(), f.treffer);
        EXPECT_EQ(m.Eindeutig(), f.eindeutig);
        EXPECT_EQ(m.SammlerTreffer(), f.sammlerTreffer);
    }
}

TEST(ObjAbgleichPunkte, CollectorSumAndPositionsWithoutEntry)
{
    TObjAbgleich m;
    m.AddBuchung(Als({1, 0.10, kTag, 0, QStringLiteral("a")}));
    m.AddBuchung(Als({2, 0.20, kTag, 0, QStringLiteral("a")}));
    m.AddBuchung(Als({3, 5, kTag, 0, QStringLiteral("A")}));
    // Summed in thousandths: 0.1 + 0.2 is exactly 0.3, and the GUID compares with case.
    EXPECT_EQ(TObjAbgleich::Tausendstel(m.SummeSammler(QStringLiteral("a"))), 300);
    EXPECT_DOUBLE_EQ(m.SummeSammler(QStringLiteral("A")), 5);
    // No entry was added, so there is nothing at position 0; the call has to cope with that and
    // report neither a match nor uniqueness.
    m.MatchEintrag(0);
    EXPECT_EQ(m.TrefferID(), 0);
    EXPECT_FALSE(m.Eindeutig());
}

struct ObjAbgleichDb : TestDbFixture {};

TEST_F(ObjAbgleichDb, LoadsTheAccountAndItsEntryAndHonoursTheThreshold)
{
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = 0, SammlerSeparat = 0 WHERE KontoID = %1").arg(testdb::OnlineGiro));
    // Builds a new matcher for each call, so an UPDATE made between two calls is picked up by
    // LoadKontoParameter. The account has to be set first, since without one the loading calls
    // fetch nothing, and matching comes last, when bookings and entry are both there.
    const auto match = [](int tmpId) {
        auto m = std::make_unique<TObjAbgleich>();
        m->SetKonto(testdb::OnlineGiro);
        m->LoadKontoParameter();
        m->LoadBuchungen();
        m->LoadEingangskorb(tmpId, true);
        m->MatchEintrag(0);
        return m;
    };
    {
        auto m = match(testdb::Eingang1); // -30 on the day of the first planned row
        EXPECT_EQ(m->MinPunkte(), 5);
        EXPECT_EQ(m->GetCount(), 2);
        EXPECT_EQ(m->TrefferID(), testdb::Kursiv1);
        EXPECT_TRUE(m->Eindeutig());
    }
    EXPECT_EQ(match(testdb::Eingang2)->TrefferID(), 0);
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = 1 WHERE KontoID = %1").arg(testdb::OnlineGiro));
    // The same entry matched while the setting was 0; at 1 its points must no longer be enough.
    EXPECT_EQ(match(testdb::Eingang1)->TrefferID(), 0);
    // -1: the account takes no part, not "any booking will do".
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = -1 WHERE KontoID = %1").arg(testdb::OnlineGiro));
    {
        auto m = match(testdb::Eingang1);
        EXPECT_EQ(m->MinPunkte(), -1);
        EXPECT_FALSE(m->Teilnahme());
        // A booking without any agreement has 0 points, and 0 would pass a plain comparison with
        // -1. Taking part therefore has to be decided apart from the threshold.
        EXPECT_EQ(m->TrefferID(), 0);
        EXPECT_FALSE(m->Eindeutig());
    }
    // No entry: FromTemp false, or a row that is gone.
    TObjAbgleich m;
    m.SetKonto(testdb::OnlineGiro);
    m.LoadEingangskorb(testdb::Eingang1, false);
    m.LoadEingangskorb(99999, true);
    EXPECT_TRUE(m.Eintraege().empty());
    // Without an account nothing is loaded.
    TObjAbgleich ohne;
    ohne.LoadKontoParameter();
    ohne.LoadBuchungen();
    EXPECT_EQ(ohne.GetCount(), 0);
    // The default threshold stays in place when there is no account to read one from.
    EXPECT_EQ(ohne.MinPunkte(), 5);
}

} // namespace
