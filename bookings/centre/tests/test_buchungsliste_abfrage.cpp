// The booking centre's list statements on the real test database: the end a list is read from, the
// row the database counts for a booking (same-day bookings by their key), the second reading from a
// place far from both ends, and a refused condition.
#include "bookings/centre/uBuchungslisteAbfrage.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "testsupport/TestDb.h"

#include <gtest/gtest.h>

#include <vector>

using namespace px;
using bookings::TBuchungslisteAbfrage;
using bookings::TListenLesung;

namespace {

constexpr int kKonto = 40, kAnderes = 41;
// Far enough from both ends in its middle for a second reading.
constexpr int kZeilen = 6000;

class BuchungslisteAbfrage : public px::test::TestDbFixture {
protected:
    TBerichtFilter filter;
    std::vector<int> aufsteigend; // the account's bookings by value date, then key

    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, Bankkontostand) "
                            "VALUES (%1, 'Listenkonto', 101, 'EUR', 0, 0, 0), (%2, 'Nebenkonto', 101, 'EUR', 0, 0, 0), "
                            "(%3, 'Punkte', 450, 'EUR', 0, 0, 0)")
                 .arg(kKonto)
                 .arg(kAnderes)
                 .arg(kAnderes + 1));
        // Two bookings a day, the later key first on its day; every third row in the other account.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, Verwendungszweck1bis8, "
                            "Verwendungszweck9bis16, Notiz, KategorieID1, Kategorie1, Standort, Status, SplittID, Stand, Art, MwstSatz) "
                            "SELECT 200000 + i + 1 - 2 * (i % 2), CASE WHEN i % 3 = 2 THEN %2 ELSE %3 END, 40000 + i / 2, 40000 + i / 2, -1, 'EUR', "
                            "'E', '', '', '', 0, '', 3, 0, 0, 0, 9, 0 FROM n")
                 .arg(kZeilen * 3 / 2 - 1)
                 .arg(kAnderes)
                 .arg(kKonto));
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = %1 ORDER BY Valuta, BuchungID").arg(kKonto), {});
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            aufsteigend.push_back(q->GetDataSet()->FieldAt(r, 0).AsInteger());
        ASSERT_EQ(int(aufsteigend.size()), kZeilen);
        filter.sql = QStringLiteral("KontoID = :pKonto AND Standort = 3 AND SplittID = 0");
        filter.params = {entities::BindInt(QStringLiteral("pKonto"), kKonto)};
    }

    // The booking at a row of the list in its order.
    int An(bool ab, int zeile) const { return ab ? aufsteigend[size_t(kZeilen - 1 - zeile)] : aufsteigend[size_t(zeile)]; }
    static int Id(TVXDataSet* d, int zeile) { return d->FieldAt(zeile, d->FieldIndex(QStringLiteral("BuchungID"))).AsInteger(); }
};

TEST_F(BuchungslisteAbfrage, CountsTheRowOfABookingInTheOrderByValueDate)
{
    // The first and second booking of one day, one in the middle, the last.
    for (const char* ordnung : {"", "Valuta", "Valuta DESC"}) {
        const bool ab = QLatin1String(ordnung) == QLatin1String("Valuta DESC");
        for (const int zeile : {0, 1, kZeilen / 2, kZeilen / 2 + 1, kZeilen - 1})
            EXPECT_EQ(TBuchungslisteAbfrage::ZeileVon(GlobalDatabase, filter, QLatin1String(ordnung), An(ab, zeile)), zeile)
                << "order \"" << ordnung << "\", row " << zeile;
    }
    EXPECT_EQ(TBuchungslisteAbfrage::ZeileVon(GlobalDatabase, filter, QStringLiteral("Empfaenger"), aufsteigend[5]), -1);
    EXPECT_EQ(TBuchungslisteAbfrage::ZeileVon(GlobalDatabase, filter, QString(), 999999), -1);
    EXPECT_EQ(TBuchungslisteAbfrage::NeuesteBuchungID(GlobalDatabase, filter), aufsteigend.back());
}

TEST_F(BuchungslisteAbfrage, ReadsFromTheEndTheRowToShowIsNearestAndFromItsPlaceFarFromBoth)
{
    const struct {
        const char* ordnung;
        int fokusZeile;
        bool umgekehrt, anker;
    } faelle[] = {
        {"", -1, true, false},                // opens at its newest booking
        {"Valuta", 10, false, false},         // a back-dated booking
        {"Valuta", kZeilen - 5, true, false}, // near the end
        {"Valuta", kZeilen / 2, true, true},  // far from both ends
        {"Valuta DESC", kZeilen / 2 - 1, false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.ordnung) + " row " + std::to_string(f.fokusZeile));
        const bool ab = QLatin1String(f.ordnung) == QLatin1String("Valuta DESC");
        TBuchungslisteAbfrage abfrage;
        const int fokusId = f.fokusZeile >= 0 ? An(ab, f.fokusZeile) : 0;
        const TListenLesung l = abfrage.Lese(GlobalDatabase, filter, QLatin1String(f.ordnung), {QStringLiteral("Empfaenger")}, f.fokusZeile, kZeilen, fokusId);
        ASSERT_TRUE(l.liste && l.fehler.isEmpty());
        EXPECT_TRUE(l.neu);
        EXPECT_EQ(l.umgekehrt, f.umgekehrt);
        EXPECT_EQ(l.liste->RecordCount(), kZeilen);
        // The first row read is the list's last when it is turned around.
        EXPECT_EQ(Id(l.liste, 0), An(ab, f.umgekehrt ? kZeilen - 1 : 0));
        EXPECT_GE(l.liste->FieldIndex(QStringLiteral("Empfaenger")), 0);
        ASSERT_EQ(l.anker != nullptr, f.anker);
        if (l.anker) {
            ASSERT_LT(l.ankerZeile, f.fokusZeile);
            EXPECT_EQ(Id(l.anker, 0), An(ab, l.ankerZeile));
            EXPECT_EQ(Id(l.anker, f.fokusZeile - l.ankerZeile), fokusId);
        }
        // Read again, the statement stays the list's.
        EXPECT_FALSE(abfrage.Lese(GlobalDatabase, filter, QLatin1String(f.ordnung), {}, f.fokusZeile, kZeilen, fokusId).neu);
    }
}

TEST_F(BuchungslisteAbfrage, HandsBackTheRefusalOfACondition)
{
    TBuchungslisteAbfrage abfrage;
    TBerichtFilter kaputt;
    kaputt.sql = QStringLiteral("KeineSolcheSpalte = 1");
    const TListenLesung l = abfrage.Lese(GlobalDatabase, kaputt, QString(), {}, -1, -1, 0);
    EXPECT_FALSE(l.fehler.isEmpty());
    EXPECT_EQ(l.anker, nullptr);
}

TEST_F(BuchungslisteAbfrage, ListsTheAccountsButPointsAccounts)
{
    const QList<int> konten = TBuchungslisteAbfrage::Konten(GlobalDatabase);
    EXPECT_TRUE(konten.contains(kKonto) && konten.contains(kAnderes));
    EXPECT_FALSE(konten.contains(kAnderes + 1));
}

} // namespace
