// Upkeep of the quote history: trends, turning old-form exchange rates round and the clean-up, on
// euro reference rates (US dollars per euro, the form the currency page stores).
#include "entities/securities/uDzoKurse.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uKursPflege.h"

#include <gtest/gtest.h>

namespace px::securities {
namespace {

using test::SecuritiesFixture;
namespace db = test::testdb;

TEST(KursTendenz, EachRowAgainstTheNextOlderOne)
{
    std::vector<TKursZeile> z{{1, 3, 10.5, {}, 9}, {2, 2, 10.0, {}, 9}, {3, 1, 10.0, {}, 9}, {4, 0, 12.0, {}, 9}};
    SetzeTendenzen(z);
    EXPECT_EQ(z[0].Tendenz, 2);
    EXPECT_EQ(z[1].Tendenz, 0);
    EXPECT_EQ(z[2].Tendenz, 1);
    EXPECT_EQ(z[3].Tendenz, 0) << "the oldest row has nothing to compare with";
}

struct KursPflege : SecuritiesFixture {
    int usd = 0;
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        usd = Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp=7 AND WKN='USD'"));
        exec(QStringLiteral("DELETE FROM Kurs WHERE WertpapierID=%1").arg(usd));
        // Reference rates of the first days of January 2025 (dollars per euro).
        const struct {
            int id, tag;
            double kurs;
        } ezb[] = {{70001, 2, 1.0321}, {70002, 3, 1.0299}, {70003, 6, 1.0426}, {70004, 7, 1.0393}};
        for (const auto& k : ezb)
            Kurs(k.id, usd, Tag(2025, 1, k.tag), k.kurs, QStringLiteral("USD"));
    }
    void Kurs(int id, int wpid, double tag, double kurs, const QString& w = QStringLiteral("EUR"))
    {
        exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (%1, %2, %3, %4, '%5', 0)")
                 .arg(id)
                 .arg(wpid)
                 .arg(tag, 0, 'f', 6)
                 .arg(kurs, 0, 'f', 6)
                 .arg(w));
    }
    double KursVon(int id) { return Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE KursID=%1").arg(id)); }
};

TEST_F(KursPflege, HistoryNewestFirstWithTrendAndTheRateBetweenTwoDays)
{
    const std::vector<TKursZeile> z = KursHistorie(usd, false);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].KursID, 70004);
    EXPECT_EQ(z[0].Tendenz, 1);
    EXPECT_EQ(z[1].Tendenz, 2);
    EXPECT_EQ(z[3].Tendenz, 0);
    EXPECT_EQ(z[0].Waehrung, QStringLiteral("USD"));
    // Saturday the 4th lies a third of the way from the 3rd to the 6th.
    bool geschaetzt = false;
    EXPECT_NEAR(DzoKurse()->GetKursAmDatum(usd, geschaetzt, Tag(2025, 1, 4)), 1.0299 + (1.0426 - 1.0299) / 3, 0.5e-5) << "to 5 decimals";
    EXPECT_TRUE(geschaetzt);
}

TEST_F(KursPflege, InversionTurnsEveryRateRoundAndTheCurrentRateFollows)
{
    exec(QStringLiteral("UPDATE Kurs SET Kurs=0.8 WHERE KursID=70003"));
    exec(QStringLiteral("UPDATE Kurs SET Kurs=0.86 WHERE KursID=70004"));
    QString fehler;
    ASSERT_TRUE(InvertiereKurse({70003, 70004}, fehler)) << fehler.toStdString();
    EXPECT_DOUBLE_EQ(KursVon(70003), 1.25);
    EXPECT_DOUBLE_EQ(KursVon(70004), 1.16279);
    EXPECT_DOUBLE_EQ(KursVon(70002), 1.0299) << "a quote not selected stays";
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(usd)), 1.16279);
}

TEST_F(KursPflege, AZeroRateRefusesTheWholeSelection)
{
    exec(QStringLiteral("UPDATE Kurs SET Kurs=0 WHERE KursID=70004"));
    QString fehler;
    // The zero comes last: the rates before it must not have been turned round.
    EXPECT_FALSE(InvertiereKurse({70001, 70002, 70004}, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_DOUBLE_EQ(KursVon(70001), 1.0321);
    EXPECT_DOUBLE_EQ(KursVon(70002), 1.0299);
    EXPECT_FALSE(InvertiereKurse({70001, 4711}, fehler)) << "a vanished quote";
    EXPECT_DOUBLE_EQ(KursVon(70001), 1.0321);
}

TEST_F(KursPflege, CleanUpThinsOnlyTheQuotesOfUsedEntries)
{
    const int aktie = db::WertpapierAktie;
    ASSERT_GT(Int(QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE WertpapierID=%1").arg(aktie)), 0);
    exec(QStringLiteral("DELETE FROM Kurs WHERE WertpapierID=%1").arg(aktie));
    const double heute = Tag(2025, 1, 15);
    Kurs(80001, aktie, heute - 400, 50);       // too old
    Kurs(80002, aktie, heute - 181, 51);       // too old
    Kurs(80003, aktie, heute - 180, 52);       // the oldest kept
    Kurs(80004, aktie, heute - 10 + 0.70, 60); // the newest of its day
    Kurs(80005, aktie, heute - 10 + 0.25, 59);
    Kurs(80006, aktie, heute - 10 + 0.25, 58);
    Kurs(80007, aktie, heute - 9 + 0.25, 61);
    Kurs(80008, aktie, heute - 9 + 0.25, 62); // same time: the later entered stays
    // The currency keeps two years of quotes, duplicates included; so does an unused security.
    Kurs(70010, usd, heute - 700, 1.1, QStringLiteral("USD"));
    Kurs(70011, usd, Tag(2025, 1, 7) + 0.5, 1.04, QStringLiteral("USD"));
    const int unbenutzt = db::WertpapierFonds + 50;
    exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, Waehrung, Kursfaktor) VALUES (%1, 1, 'Ohne Order', 'X1', 'EUR', 1)")
             .arg(unbenutzt));
    Kurs(80100, unbenutzt, heute - 500, 5);

    QStringList schritte;
    BereinigeKurse([&](const QString& name) { schritte << name; });
    EXPECT_EQ(schritte.size(), Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere")));
    const auto ids = [&](int wpid) {
        QList<int> l;
        for (const TKursZeile& z : KursHistorie(wpid, true))
            l << z.KursID;
        return l;
    };
    EXPECT_EQ(ids(aktie), (QList<int>{80008, 80004, 80003}));
    EXPECT_EQ(ids(usd).size(), 6);
    EXPECT_EQ(ids(unbenutzt), QList<int>{80100});
}

} // namespace
} // namespace px::securities
