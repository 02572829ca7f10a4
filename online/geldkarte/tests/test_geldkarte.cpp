// The chip money card behind the simulated bank's offline service: the card check with its retry,
// the balance in DEM, the times of one day's transactions, booking each transaction once and the
// opening balance of a new account.
#include "online/geldkarte/uGeldkarte.h"
#include "online/answers/tests/AntwortFixture.h"
#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "online/tests/FortschrittBlick.h"

using namespace px;
using namespace px::online;

namespace {

// Each test gets one account prepared as a money card account and a simulated bank whose card the
// test describes through Karte. Answers then supplies the replies to the message boxes in the
// order they appear.
struct Geldkarte : test::AntwortFixture {
    const int k = test::testdb::GeldKarte;

    void SetUp() override
    {
        AntwortFixture::SetUp();
        // The base set-up has to run first, because the driver installed here is handed the plain
        // pointer of the bank.
        InstallOnline(std::make_unique<test::BankWeiche>(bank.get()));
        // Number and BLZ must equal those of the card in the reader, or the import stops at the
        // card check. Karte writes this same BLZ into its scenario, so only the card number can
        // differ.
        exec(QStringLiteral("UPDATE KontoIntern SET Kartennummer='4711', BLZ='33355555' WHERE KontoID=%1").arg(k));
        // Without bookings the account counts as new, which makes the import write an opening
        // balance instead of a correction.
        exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID=%1").arg(k));
    }
    void TearDown() override
    {
        // The driver refers to the bank by plain pointer, so it is removed before the base class
        // tears down.
        RemoveOnline();
        AntwortFixture::TearDown();
    }
    // Loads a scenario with one bank and one card. The amounts are in the given currency, and
    // umsaetze is pasted in as the inner part of a JSON array, so its objects are separated by
    // commas.
    void Karte(const QString& nummer, const QString& waehrung, const QString& saldo, const QString& umsaetze)
    {
        const QString json = QStringLiteral(R"({"banks": [{"blz": "33355555", "name": "Demobank", "accessKinds": [{"key": "%1"}]}],
            "customers": [], "accounts": [],
            "card": {"number": "%2", "blz": "33355555", "currency": "%3", "balance": "%4", "transactions": [%5]}})")
                                 .arg(ZugangsartName(3), nummer, waehrung, saldo, umsaetze);
        QString error;
        ASSERT_TRUE(bank->loadScenarioJson(json.toUtf8(), &error)) << error.toStdString();
    }
    // Counts the account's bookings; the condition follows an AND, so the default 1=1 keeps the
    // statement valid.
    int Buchungen(const QString& where = QStringLiteral("1=1")) const
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND ").arg(k) + where).toInt();
    }
};

// Four transactions, of which three can be booked: the last has no terminal. The bookable ones add
// up to -2.50 - 1.20 + 20.00 = 16.30.
const QString kDrei = QStringLiteral(
    R"({"date": "2026-03-02", "amount": "-2.50", "id": 11, "kind": "gkZahlung", "terminal": "Kiosk Nord"},
       {"date": "2026-03-02", "amount": "-1.20", "id": 12, "kind": "gkZahlung", "terminal": "Kiosk Nord"},
       {"date": "2026-03-02", "amount": "20.00", "id": 13, "kind": "gkAufladung", "terminal": "Automat 7"},
       {"date": "2026-03-03", "amount": "-3.00", "id": 14, "kind": "gkZahlung", "terminal": ""})");

TEST_F(Geldkarte, WrongCardAsksAgainAndCancelChangesNothing)
{
    Karte(QStringLiteral("9999"), QStringLiteral("EUR"), QStringLiteral("10.00"), kDrei);
    // OK answers the request to insert the card, Retry the first mismatch and Cancel the second.
    // Retry reads the card again without repeating the first request, hence three boxes.
    Answers({mrOk, mrRetry, mrCancel});
    EXPECT_EQ(ImportGeldkarteUmsaetze(k), 0);
    ASSERT_EQ(boxes->requests().size(), 3);
    EXPECT_TRUE(boxes->requests()[1].text.startsWith(QStringLiteral("Die Kartennummer der eingelegten Geldkarte")));
    EXPECT_EQ(Buchungen(), 0);
    // The bank balance is written only after the card has passed the check, so a cancelled import
    // leaves it at zero.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=%1").arg(k)).toDouble(), 0.0);
}

TEST_F(Geldkarte, BooksOnceInTwoSecondStepsWithOpeningBalance)
{
    Karte(QStringLiteral("4711"), QStringLiteral("EUR"), QStringLiteral("40.00"), kDrei);
    Answers({mrOk});
    EXPECT_EQ(ImportGeldkarteUmsaetze(k), 3);
    // The empty terminal is not booked; from the last element of the day to the first.
    EXPECT_EQ(Buchungen(QStringLiteral("Vorgang='Geldkarte'")), 3);
    const double tag = toDayNumber(QDate(2026, 3, 2));
    // The list is read backwards: 14 comes first on its own day, then 13 starts 2 March at two
    // seconds, followed by 12 and 11. Code 21 is a load, 22 a payment.
    const struct {
        int id;
        int sekunden;
        double betrag;
        int art;
    } erwartet[] = {{13, 2, 20.0, 21}, {12, 4, -1.2, 22}, {11, 6, -2.5, 22}};
    for (const auto& e : erwartet) {
        const QString w = QStringLiteral("ZAst=%1").arg(-e.id);
        // The tolerance of 1e-7 days is below a hundredth of a second, so a neighbouring
        // two-second step would fail.
        EXPECT_NEAR(scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE ") + w).toDouble(), tag + e.sekunden / 86400.0, 1e-7) << e.id;
        EXPECT_NEAR(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE ") + w).toDouble(), e.betrag, 0.001) << e.id;
        EXPECT_EQ(scalar(QStringLiteral("SELECT Art FROM Buchung WHERE ") + w).toInt(), e.art) << e.id;
    }
    // The opening balance makes the booked sum the card's.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(k)).toDouble(), 40.0, 0.005);

    // The same card again books nothing.
    Answers({mrOk});
    // The numbers are already booked, so the result is 0 although the card still lists them all.
    EXPECT_EQ(ImportGeldkarteUmsaetze(k), 0);
    EXPECT_EQ(Buchungen(QStringLiteral("Vorgang='Geldkarte'")), 3);
}

TEST_F(Geldkarte, DemBalanceAndCorrectionWithoutPayee)
{
    // 39.12 DEM are 20.00 EUR; the simulated card holds whole pfennigs.
    Karte(QStringLiteral("4711"), QStringLiteral("DEM"), QStringLiteral("39.12"),
          QStringLiteral(R"({"date": "2026-03-02", "amount": "-1.96", "id": 21, "kind": "gkZahlung", "terminal": "Bäcker"})"));
    // The account is not new: it holds one booking.
    exec(QStringLiteral("UPDATE Buchung SET KontoID=%1 WHERE BuchungID=%2").arg(k).arg(Buchung(0, 3)));
    // The payment of 1.96 DEM divided by 1.95583 is 1.002, rounded to 1.00 EUR and booked as
    // negative.
    Answers({mrOk});
    EXPECT_EQ(ImportGeldkarteUmsaetze(k), 1);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=%1").arg(k)).toDouble(), 20.0, 0.001);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE ZAst=-21")).toDouble(), -1.0, 0.001);
    // The correction is written without a payee and closes the gap to the card.
    EXPECT_EQ(Buchungen(QStringLiteral("Vorgang='Korrekturbuchung' AND EmpfAdressID=0")), 1);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(k)).toDouble(), 20.0, 0.005);
}

TEST_F(Geldkarte, ProgressWindowCountsTheTransactionsAndCloses)
{
    Karte(QStringLiteral("4711"), QStringLiteral("EUR"), QStringLiteral("40.00"), kDrei);
    Answers({mrOk});
    px::test::TFortschrittBlick blick;
    EXPECT_EQ(ImportGeldkarteUmsaetze(k), 3);
    ASSERT_FALSE(blick.gesehen.isEmpty());
    // The maximum of 5 is the four transactions plus one closing step; the one without a terminal
    // is counted too.
    EXPECT_EQ(blick.gesehen.first(), QStringLiteral("Geldkarte|Die Umsätze werden ausgewertet|5"));
    EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr);
}

} // namespace
