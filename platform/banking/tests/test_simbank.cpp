// The simulated bank per job kind: what it answers and how its books change.
#include "platform/banking/tests/SimBankFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

using namespace px;
using namespace px::platform;
using px::test::SimBankTest;

TEST_F(SimBankTest, BalanceAndTurnoversFromTheAskedDate)
{
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>")) +
                               Bt(QStringLiteral("2"), QStringLiteral("<UMSAETZE><Von>2026-03-03</Von><Bis>2026-03-10</Bis></UMSAETZE>"))));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    const XmlNode* saldo = Job(a, QStringLiteral("1"));
    ASSERT_TRUE(saldo);
    EXPECT_EQ(saldo->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(saldo->childText(QStringLiteral("KONTOSTAND/gebuchterSaldo")), QStringLiteral("1000.00"));
    EXPECT_EQ(saldo->child(QStringLiteral("KONTOSTAND/gebuchterSaldo"))->attribute(QStringLiteral("Waehrung")), QStringLiteral("EUR"));
    EXPECT_EQ(saldo->childText(QStringLiteral("KONTOSTAND/Datum")), QStringLiteral("2026-03-10"));
    EXPECT_EQ(saldo->childText(QStringLiteral("KONTOSTAND/Dispolimit")), QStringLiteral("500.00"));

    const XmlNode* ums = Job(a, QStringLiteral("2"));
    ASSERT_TRUE(ums);
    const XmlNode* list = ums->child(QStringLiteral("UMSAETZE"));
    ASSERT_TRUE(list);
    const auto entries = list->childrenNamed(QStringLiteral("Umsatz"));
    ASSERT_EQ(entries.size(), 1); // the one of 2 March lies before the asked date
    EXPECT_EQ(list->childText(QStringLiteral("Anfangssaldo")), QStringLiteral("900.00"));
    EXPECT_EQ(list->childText(QStringLiteral("Endsaldo")), QStringLiteral("1000.00"));
    EXPECT_EQ(entries[0]->childText(QStringLiteral("Buchungsdatum")), QStringLiteral("2026-03-05"));
    EXPECT_EQ(entries[0]->childText(QStringLiteral("Betrag")), QStringLiteral("100.00"));
    EXPECT_EQ(entries[0]->childText(QStringLiteral("Auftraggeber-Empfaenger/Name")), QStringLiteral("Arbeitgeber"));
    EXPECT_EQ(entries[0]->childrenNamed(QStringLiteral("Zeile")).size(), 3);
    // Reading does not change the books; the state is saved in the bank's own folder.
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 100000);
    EXPECT_TRUE(QFile::exists(bank->stateFile()));
}
