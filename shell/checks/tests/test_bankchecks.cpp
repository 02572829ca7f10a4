// Checked against the Bundesbank bank-code file that ktoblzcheck ships.
#include "shell/checks/BankChecks.h"

#include "entities/settings/uObjUser.h"

#include <gtest/gtest.h>

namespace px::shell {
namespace {

// One row of the account table. The name becomes the last part of the generated test's name, so it
// has to be unique and made of letters and digits; a blank or hyphen in it would make GoogleTest
// reject the row.
struct KontoCase {
    const char* name;
    const char* blz;
    const char* konto;
    bool ok;
};

class CheckKontoNrTest : public ::testing::TestWithParam<KontoCase> {
protected:
    // The switch sits in the user object that the tests share. With it off the pairs expected to
    // fail would be accepted, so it is set before each row.
    void SetUp() override { ObjUser().SetBLZKtoNrPruefen(true); }
};

TEST_P(CheckKontoNrTest, AgainstTheBankDirectory)
{
    const KontoCase& c = GetParam();
    EXPECT_EQ(CheckKontoNr(QString::fromLatin1(c.blz), QString::fromLatin1(c.konto)), c.ok);
}

// Both 10010010 numbers differ in the last digit alone, so the check digit decides between them.
// Blanks in either field must not matter, and a bank code the directory does not list expects
// true.
INSTANTIATE_TEST_SUITE_P(
    Bundesbank, CheckKontoNrTest,
    ::testing::Values(KontoCase{"PostbankGood", "10010010", "532013002", true},
                      KontoCase{"PostbankWrongCheckDigit", "10010010", "532013000", false},
                      KontoCase{"PostbankBlanksIgnored", "100 100 10", "5320 13002", true},
                      KontoCase{"IngGood", "50010517", "0648489890", true},
                      KontoCase{"IngWrongCheckDigit", "50010517", "532013000", false},
                      KontoCase{"UnknownBankAccepted", "12345678", "1234", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same wrong pair is tried with the switch off and then on, which proves the switch made the
// difference. It ends switched on.
TEST(CheckKontoNr, SwitchedOffAcceptsEveryPair)
{
    ObjUser().SetBLZKtoNrPruefen(false);
    EXPECT_TRUE(CheckKontoNr(QStringLiteral("10010010"), QStringLiteral("532013000")));
    ObjUser().SetBLZKtoNrPruefen(true);
    EXPECT_FALSE(CheckKontoNr(QStringLiteral("10010010"), QStringLiteral("532013000")));
}

TEST(BankDirectory, NamesListedBanksOnly)
{
    EXPECT_EQ(BankNameByBLZ(QStringLiteral("37040044")), QStringLiteral("Commerzbank"));
    EXPECT_TRUE(BankNameByBLZ(QStringLiteral("12345678")).isEmpty());
}

TEST(Kreditkarte, KindsMapToTheCheckNames)
{
    EXPECT_EQ(KreditkartenArt(QStringLiteral("visa gold")), QStringLiteral("Visa-Card"));
    EXPECT_EQ(KreditkartenArt(QStringLiteral("EuroCard/MasterCard")), QStringLiteral("Eurocard"));
    EXPECT_EQ(KreditkartenArt(QStringLiteral("American Express")), QStringLiteral("American Express"));
    EXPECT_EQ(KreditkartenArt(QStringLiteral("Diners")), QString());
}

// Worked example: in 4111 1111 1111 1111 the doubled digits give 8 + 7 * 2 = 22 and the others 8,
// together 30, a multiple of ten. Ending in 2 the sum is 31 and the number fails.
TEST(Kreditkarte, LuhnPrefixAndLength)
{
    struct Case {
        const char* kind;
        const char* number;
        bool ok;
    } cases[] = {
        {"Visa", "4111 1111 1111 1111", true},
        {"Visa", "4111 1111 1111 1112", false},     // Luhn
        {"Visa", "5555 5555 5555 4444", false},     // a Mastercard number under Visa
        {"Eurocard", "5555 5555 5555 4444", true},
        {"American Express", "3782 822463 10005", true},
        {"Diners", "3056 9309 0259 04", true},      // unknown kind: Luhn only
        {"Visa", "4111-1111-1111-1111", false},     // only digits and blanks
        {"Visa", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.number);
        // Starts with old text, so an accepted number has to clear the message and not merely
        // leave it alone.
        QString meldung = QStringLiteral("alt");
        EXPECT_EQ(CheckKreditkartennummer(QString::fromLatin1(c.kind), QString::fromLatin1(c.number), meldung), c.ok);
        EXPECT_EQ(meldung.isEmpty(), c.ok);
    }
}

// An IBAN passes when its first four characters are moved to the end, letters are counted from A =
// 10, and the resulting number leaves 1 when divided by 97. The row ending in "!" has the full 22
// characters, so the character itself must fail it.
TEST(IBAN, Mod97AndGermanLength)
{
    struct Case {
        const char* iban;
        bool ok;
    } cases[] = {
        {"DE89 3704 0044 0532 0130 00", true},
        {"de89370400440532013000", true},
        {"DE88 3704 0044 0532 0130 00", false}, // check digits
        {"DE89 3704 0044 0532 0130 0", false},  // too short for DE
        {"GB82 WEST 1234 5698 7654 32", true},
        {"GB82 WEST 1234 5698 7654 33", false},
        {"DE89 3704 0044 0532 0130 0!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iban);
        EXPECT_EQ(CheckIBAN(QString::fromLatin1(c.iban)), c.ok);
    }
}

} // namespace
} // namespace px::shell
