// A collective order formed by the commands goes to the simulated bank as one collective transfer:
// its members once each, a member taken out as a single order, a deferred order left behind.
#include "payments/collective/uSammler.h"
#include "payments/send/tests/SendeFixture.h"

using namespace px;
using namespace px::test;

namespace {

struct SammlerSenden : SendeFixture {};

int Anzahl(const QString& where) { return TestDbFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE ") + where).toInt(); }

} // namespace

TEST_F(SammlerSenden, TheBankGetsTheCollectiveOnceAndTheRemovedOrderSingly)
{
    const int ids[] = {601, 602, 603, 604};
    double betrag = -10;
    for (int id : ids) {
        Auftrag(id, 20, Buchung(betrag, 1), betrag, QStringLiteral("Empfänger %1").arg(id));
        betrag -= 10;
    }
    Answers({mrYes});
    const payments::TSammlerAntwort s = payments::SammlerErstellen({601, 602, 603});
    ASSERT_TRUE(s.ok()) << qPrintable(s.text);
    ASSERT_TRUE(payments::SammlerEntfernen(s.kopfId, {603}).ok());
    GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)->SetAkAktivById(604, 4);
    EXPECT_EQ(toCents(scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(s.kopfId)).toDouble()), -3000);

    const payments::TSendeErgebnis e = Lauf(false);
    EXPECT_TRUE(e.gesendet) << qPrintable(Meldungen().join(QLatin1Char('#')));
    EXPECT_EQ(bank->acceptedOrders(QString::number(s.kopfId)), 1);
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("603")), 1);
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("604")), 0);
    // Sent rows are gone; the deferred order waits.
    // (the result rows the run adds may take the head's freed number)
    EXPECT_EQ(Anzahl(QStringLiteral("Vorgang IN (20, 22)")), 1);
    EXPECT_EQ(Aktiv(604), 4);
    // A second run sends nothing again.
    Lauf(false);
    EXPECT_EQ(bank->acceptedOrders(QString::number(s.kopfId)), 1);
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("603")), 1);
}
