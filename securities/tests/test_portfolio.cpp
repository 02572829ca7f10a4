// The portfolio routines: type texts, the stored balance of asset accounts per type, and the page
// switch by account type.
#include "entities/accounts/uDzoKontoIntern.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uPortfolio.h"

#include <gtest/gtest.h>
#include <cmath>

namespace px::securities {
namespace {

using test::SecuritiesFixture;
namespace db = test::testdb;

TEST(OrderTypText, TableTextsAndCodesOutsideLeaveTheTextAlone)
{
    // The texts run from code 0 to 24. For codes on either side, 25 and -1, the variable must keep
    // what the caller put in, here "vorher", so the prefilled text is part of the contract.
    const struct {
        int code;
        const char* text;
    } faelle[] = {{0, "Bareinlage"},  {9, "Ankauf"},  {12, "Nennwertumstellung"}, {16, "BR Abschlag einbuchen"},
                  {20, "Stückzinsen"}, {24, "Festgeld Zins"}, {25, "vorher"}, {-1, "vorher"}};
    for (const auto& f : faelle) {
        QString text = QStringLiteral("vorher");
        GetOrderTypText(f.code, text);
        EXPECT_EQ(text, QString::fromUtf8(f.text)) << f.code;
    }
    // The object holding has no text: lists show its code.
    EXPECT_EQ(OrderTypAnzeige(25), QStringLiteral("25"));
    EXPECT_EQ(OrderTypAnzeige(10), QStringLiteral("Verkauf"));
    // The argument is an account type, not an account id. 501 is the type of a securities depot.
    EXPECT_TRUE(IstAssetKonto(501));
    EXPECT_FALSE(IstAssetKonto(601));
    EXPECT_FALSE(IstAssetKonto(303));
}

// Prepares one order per asset depot and marks all accounts with the balance 777 and the date 0,
// so each test can tell a written account from an untouched one.
struct Depotstand : SecuritiesFixture {
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=777, SaldoVom=0"));
        // The current price of 60 and an exchange rate of 1 make the fixture's 10 shares worth
        // 600.
        exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs=60, AktExchRate=1 WHERE WPID=%1").arg(db::WertpapierAktie));
        // An insurance valued by its last cash flow, a tangible asset likewise.
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, CashFlow) "
                            "VALUES (950, %1, 901, 25, 45000, 45000, 1, 1234.5)").arg(db::Versicherungsdepot));
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, CashFlow) "
                            "VALUES (951, %1, 900, 25, 45000, 45000, 1, 8000)").arg(db::Sachwertdepot));
    }
    static double Stand(int konto) { return Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(konto)); }
    static double SaldoVom(int konto) { return Double(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID=%1").arg(konto)); }
};

TEST_F(Depotstand, EachDepotKindByItsOwnRuleOtherAccountsUntouched)
{
    // 0 updates all depots in one call.
    ASSERT_TRUE(UpdateDepotstand(0));
    EXPECT_DOUBLE_EQ(Stand(db::Wertpapierdepot), 600);  // 10 shares at the current 60
    EXPECT_DOUBLE_EQ(Stand(db::Versicherungsdepot), 1234.5);
    EXPECT_DOUBLE_EQ(Stand(db::Sachwertdepot), 8000);
    // The stored date may carry a time of day as its fraction, so it is cut to the day before
    // comparing.
    EXPECT_EQ(std::floor(SaldoVom(db::Wertpapierdepot)), Tag(2025, 1, 15));
    // Accounts that are not valued from orders keep both marks. GirokontoDepot is among them in
    // spite of its name.
    for (int k : {db::Punktekonto, db::GirokontoDepot, db::Giro}) {
        EXPECT_DOUBLE_EQ(Stand(k), 777) << k;
        EXPECT_EQ(SaldoVom(k), 0) << k;
    }
}

TEST_F(Depotstand, OneAccountAndTheBanksDateOfAnOnlineDepot)
{
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang=3 WHERE KontoID=%1").arg(db::Wertpapierdepot));
    ASSERT_TRUE(UpdateDepotstand(db::Wertpapierdepot));
    EXPECT_DOUBLE_EQ(Stand(db::Wertpapierdepot), 600);
    // With online access the date belongs to the bank: the balance is recomputed, but the date
    // must stay at 0.
    EXPECT_EQ(SaldoVom(db::Wertpapierdepot), 0);
    EXPECT_DOUBLE_EQ(Stand(db::Sachwertdepot), 777);
    // An existing account without a depot valuation is no error: the call succeeds and writes
    // nothing. An unknown id, as in the last check, returns false.
    ASSERT_TRUE(UpdateDepotstand(db::Punktekonto));
    EXPECT_DOUBLE_EQ(Stand(db::Punktekonto), 777);
    EXPECT_FALSE(UpdateDepotstand(4711));
}

// Replaces two pages by recorders that note which page was chosen and with which account, so the
// routing is tested without opening a form.
struct Seitenwechsel : SecuritiesFixture {
    QList<std::pair<QString, int>> wege;
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        // The registration is global and the lambda captures this fixture, so TearDown() has to
        // remove it before the object dies.
        SetPfSeite(TPfSeite::Portfolio, 501, [this](int k) { wege.append({QStringLiteral("Vermögen"), k}); });
        SetPfSeite(TPfSeite::Portfolio, 402, [this](int k) { wege.append({QStringLiteral("Sachwerte"), k}); });
        // Records whether the insurance type 401 has a page. The last case of the test needs it to
        // have none.
        gesichert = HasPfSeite(TPfSeite::Portfolio, 401);
    }
    void TearDown() override
    {
        SetPfSeite(TPfSeite::Portfolio, 501, nullptr);
        SetPfSeite(TPfSeite::Portfolio, 402, nullptr);
        // The shared depot type is set back as well, because the test changes it and later tests
        // would start from it.
        AktDepotTyp() = 501;
        SecuritiesFixture::TearDown();
    }
    bool gesichert = false;
};

TEST_F(Seitenwechsel, ByTheAccountsTypeOrTheKindShownLast)
{
    EXPECT_TRUE(ShowPortfolioPage(db::Wertpapierdepot));
    EXPECT_TRUE(ShowPortfolioPage(db::Sachwertdepot));
    // Without an account the type shown last picks the page, and the page receives 0, meaning all
    // depots of that kind.
    AktDepotTyp() = 402;
    EXPECT_TRUE(ShowPortfolioPage(0));
    AktDepotTyp() = 501;
    EXPECT_TRUE(ShowPortfolioPage(0));
    const QList<std::pair<QString, int>> erwartet{
        {QStringLiteral("Vermögen"), db::Wertpapierdepot}, {QStringLiteral("Sachwerte"), db::Sachwertdepot},
        {QStringLiteral("Sachwerte"), 0}, {QStringLiteral("Vermögen"), 0}};
    EXPECT_EQ(wege, erwartet);
    // A money account selects no page; a page not in this build says so.
    EXPECT_FALSE(ShowPortfolioPage(db::Giro));
    // An account that is no depot is turned down silently, while a depot whose page is absent
    // brings a message.
    EXPECT_TRUE(boxes->requests().isEmpty());
    ASSERT_FALSE(gesichert);
    EXPECT_FALSE(ShowPortfolioPage(db::Versicherungsdepot));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.contains(QStringLiteral("nicht verfügbar")));
}

} // namespace
} // namespace px::securities
