// A loan account's instalment split from its linked block, on a data file opened as the program does.
#include "entities/tests/EntitiesDb.h"
#include "financing/store/uKreditKontoWerte.h"
#include "platform/Clock.h"

#include <QDate>
#include <cmath>

using namespace px;
using namespace px::financing;

namespace {

// Links an internal account to a saved mortgage block and asks for its instalment split, its next
// payment rows and its balance by account number alone. Each test builds the same loan, saves it
// in the current plan and writes a KontoIntern row holding the plan's and the block's numbers. The
// clock is fixed before the base fixture sets up its database and released only after that is torn
// down, so results do not depend on the day of the run.
struct KontoWerte : test::EntitiesDb {
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 1, 30), QTime(10, 0)));
        EntitiesDb::SetUp();
    }
    void TearDown() override
    {
        EntitiesDb::TearDown();
        platform::resetClock();
    }
};

// Day number counted from 30 December 1899, so 1 January 1900 is 2. Whole numbers are midnights,
// and a time of day is added as a fraction.
double Dn(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

} // namespace

TEST_F(KontoWerte, InstalmentSplitOfTheLinkedBlock)
{
    auto& mod = data::financing::DBMod();
    // Makes the lowest-numbered plan current. The block is saved into it, and AktFPlanIndex below
    // supplies the same plan for the account's link.
    ASSERT_TRUE(mod.LocateFPlan(mod.Db().Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master")).toInt()));
    TKreditSpeicher store(mod);
    TKreditHypoObject h(QStringLiteral("Bank"), false);
    h.NominalBetrag = 100000;
    h.NominalZins = 4;
    h.AnfangstilgungProz = 2;
    h.VertragAbDate = Dn(2024, 1, 31);
    h.ErsteRateDate = Dn(2024, 2, 29);
    // Called once the loan's terms are set and before saving, so the stored block is complete.
    h.FillHypo();
    const int block = store.SaveKreditObject(0, h);
    // The block number returned by the save goes into KreditId. Categories 31 and 32 are there to
    // be handed back with the split.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KreditFPlanId, KreditId, KreditTyp, ZinskategorieID, "
                        "TilgungskategorieID) VALUES (50, 'Baukredit', 304, %1, %2, 0, 31, 32)")
             .arg(mod.AktFPlanIndex)
             .arg(block));
    double tilgung = 0, zins = 0, rate = 0;
    int zk = 0, tk = 0;
    // The date sits between tilgung and zins, and all of them are doubles, so swapped arguments
    // would still compile.
    ASSERT_TRUE(GetKreditRatenAnteile(GlobalDatabase, store, 50, tilgung, Dn(2024, 6, 30), zins, rate, zk, tk, 1));
    // 6 % of 100000 a year as monthly instalment, split into interest and repayment.
    EXPECT_EQ(std::llround(std::fabs(rate) * 100), 50000);
    // The shares shift from month to month while their sum stays. A first month at 4 % would be
    // about 333.33 interest and 166.67 repayment, together 500.
    EXPECT_EQ(std::llround((std::fabs(zins) + std::fabs(tilgung)) * 100), 50000);
    EXPECT_EQ(zk, 31);
    EXPECT_EQ(tk, 32);
    EXPECT_TRUE(boxes->requests().isEmpty());

    // Part 2 of this loan yields nothing and raises no message. The variables still hold the
    // earlier results, so the zero shows that they are cleared on failure too.
    EXPECT_FALSE(GetKreditRatenAnteile(GlobalDatabase, store, 50, tilgung, Dn(2024, 6, 30), zins, rate, zk, tk, 2));
    EXPECT_EQ(rate, 0);
    // Account 77 has no KontoIntern row. Unlike part 2 this is reported, and the single request
    // counted below belongs to it.
    EXPECT_FALSE(GetKreditRatenAnteile(GlobalDatabase, store, 77, tilgung, Dn(2024, 6, 30), zins, rate, zk, tk, 1));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().front().text, QStringLiteral("Fehler: Hypo Kontointern (seek)"));
    EXPECT_EQ(tilgung + zins + rate + zk + tk, 0);
}

TEST_F(KontoWerte, PaymentRowsOfTheFirstPaymentDayAfterTheDate)
{
    auto& mod = data::financing::DBMod();
    ASSERT_TRUE(mod.LocateFPlan(mod.Db().Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master")).toInt()));
    TKreditSpeicher store(mod);
    TKreditHypoObject h(QStringLiteral("Bank"), false);
    h.NominalBetrag = 100000;
    h.NominalZins = 4;
    h.AnfangstilgungProz = 2;
    h.VertragAbDate = Dn(2024, 1, 31);
    h.ErsteRateDate = Dn(2024, 2, 29);
    h.FillHypo();
    const int block = store.SaveKreditObject(0, h);
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KreditFPlanId, KreditId, KreditTyp) VALUES (51, 'Baukredit', 304, %1, %2, 0)")
             .arg(mod.AktFPlanIndex)
             .arg(block));

    // Goes in as the day to search from and comes back as the payment day found.
    double date = Dn(2024, 6, 15);
    std::vector<TPlanZeile> rows;
    ASSERT_TRUE(CalcKreditWerte(GlobalDatabase, store, 51, 1, date, rows));
    ASSERT_FALSE(rows.empty());
    // The first payment day after the date, every row of that day with an amount.
    EXPECT_GT(date, Dn(2024, 6, 15));
    EXPECT_LE(date, Dn(2024, 7, 1));
    // Every row belongs to the returned day, and rows whose three amounts are all zero have been
    // left out.
    for (const TPlanZeile& z : rows) {
        EXPECT_EQ(z.Datum, date);
        EXPECT_FALSE(z.Zahlung == 0 && z.Zinsen == 0 && z.Aenderung == 0);
    }
    double sum = 0;
    for (const TPlanZeile& z : rows)
        sum += std::fabs(z.Zahlung);
    // One instalment may be spread over several rows, so their payments are added before comparing
    // with 500.00.
    EXPECT_EQ(std::llround(sum * 100), 50000);
    EXPECT_TRUE(boxes->requests().isEmpty());

    // No schedule part 2 for a mortgage, no payment after the loan's end, no account: nothing.
    struct Case {
        const char* name;
        int konto;
        int part;
        double date;
    };
    // rows still holds the result of the successful call, so each failure has to empty it, while
    // the date must come back unchanged.
    for (const Case& c : {Case{"Teil 2", 51, 2, Dn(2024, 6, 15)}, Case{"nach dem Ende", 51, 1, Dn(2200, 1, 1)}, Case{"kein Konto", 77, 1, Dn(2024, 6, 15)}}) {
        SCOPED_TRACE(c.name);
        double d = c.date;
        EXPECT_FALSE(CalcKreditWerte(GlobalDatabase, store, c.konto, c.part, d, rows));
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(d, c.date);
    }
    // One message for three failures: the missing account is reported, the other two stay silent.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().front().text, QStringLiteral("Fehler: Hypo Kontointern (seek)"));
}

TEST_F(KontoWerte, LoanValueAtADateIsTheLinkedBlocksBalance)
{
    auto& mod = data::financing::DBMod();
    ASSERT_TRUE(mod.LocateFPlan(mod.Db().Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master")).toInt()));
    TKreditSpeicher store(mod);
    TKreditHypoObject h(QStringLiteral("Bank"), false);
    h.NominalBetrag = 100000;
    h.NominalZins = 4;
    h.AnfangstilgungProz = 2;
    h.VertragAbDate = Dn(2024, 1, 31);
    h.ErsteRateDate = Dn(2024, 2, 29);
    h.FillHypo();
    const int block = store.SaveKreditObject(0, h);
    // Account 51 is a loan account without a link, marked by -1 for both plan and block.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KreditFPlanId, KreditId, KreditTyp) VALUES "
                        "(50, 'Baukredit', 304, %1, %2, 0), (51, 'Ohne Plan', 304, -1, -1, 0)")
             .arg(mod.AktFPlanIndex)
             .arg(block));
    // Only the account number goes in; plan and block are looked up from it. The store's own
    // balance for that block must agree to the cent.
    const double spaeter = GetKreditStand(GlobalDatabase, 50, Dn(2030, 6, 30));
    EXPECT_EQ(std::llround(spaeter * 100), std::llround(store.GetKreditStandAm(mod.AktFPlanIndex, block, Dn(2030, 6, 30), 0) * 100));
    // Repaid over the years: less owed in 2030 than in 2025, and something still owed.
    const double frueher = GetKreditStand(GlobalDatabase, 50, Dn(2025, 6, 30));
    // Compared by size, so the test does not depend on the sign in which a debt is given.
    EXPECT_GT(std::fabs(frueher), std::fabs(spaeter));
    EXPECT_NE(std::llround(spaeter * 100), 0);
    // An unlinked account and an unknown one both give exactly 0.
    EXPECT_EQ(GetKreditStand(GlobalDatabase, 51, Dn(2030, 6, 30)), 0);
    EXPECT_EQ(GetKreditStand(GlobalDatabase, 77, Dn(2030, 6, 30)), 0);

    // The instalments fall on the months' last days. The balance at the end of a day counts the
    // instalment of its month once that last day has come, not on the 30th of a 31-day month.
    const auto cent = [](const QDate& d) { return std::llround(GetKreditStand(GlobalDatabase, 50, Dn(d.year(), d.month(), d.day()) + 0.99999) * 100); };
    struct Tag {
        QDate tag, wieAm;
        bool gleich;
    };
    // Each entry compares a day with an earlier one. 30 December 2025 equals 30 November because
    // December's instalment falls on the 31st, and the 31st then differs from the 30th. In
    // February the 28th is already the last day, so it differs from the 27th. The January pair
    // checks the same across a year's end.
    for (const Tag& t : {Tag{QDate(2025, 12, 30), QDate(2025, 11, 30), true}, Tag{QDate(2025, 12, 31), QDate(2025, 12, 30), false},
                         Tag{QDate(2025, 1, 30), QDate(2024, 12, 31), true}, Tag{QDate(2025, 2, 28), QDate(2025, 2, 27), false},
                         Tag{QDate(2025, 6, 29), QDate(2025, 5, 31), true}, Tag{QDate(2025, 6, 30), QDate(2025, 6, 29), false}}) {
        SCOPED_TRACE(t.tag.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(cent(t.tag) == cent(t.wieAm), t.gleich) << cent(t.tag) << " / " << cent(t.wieAm);
    }
}
