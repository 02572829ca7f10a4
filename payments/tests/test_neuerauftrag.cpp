// The order dialog's fields on the shared test database: pre-filling, the purpose lines, the payee
// take-over of open mode 3 and the loading of an offline booking.
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "payments/frmNeuerAuftrag.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

struct Dialog : test::TestDbFixture {
    void SetUp() override
    {
        // The clock is fixed before the database is set up and released only after it is taken
        // down, the reverse order of TearDown, so the database is used at one fixed time
        // throughout.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // A dialog as the opening sets it up, shown so that focus moves.
    std::unique_ptr<TFormNeuerAuftrag> Oeffnen(int art, int konto, int modus = Modus::Neu, int datensatz = 0)
    {
        // Kind, account, record and mode are all set before Initialisieren runs, because the
        // pages, the title and a copied booking depend on them. An account that is not online gets
        // the execution "only in the account".
        auto d = std::make_unique<TFormNeuerAuftrag>();
        d->m.Ausfuehrungsart = Konten(konto) ? Ausfuehrung::Online : Ausfuehrung::NurKonto;
        d->SetAuftragsart(art);
        d->FKontoID = konto;
        d->FDatensatzID = datensatz;
        d->m.Modus = modus;
        d->m.Online = Konten(konto);
        d->Initialisieren(true, true);
        d->show();
        // Focus counts only in the active window; the key tests below check
        // QApplication::focusWidget().
        QApplication::setActiveWindow(d.get());
        return d;
    }
    static bool Konten(int konto) { return konto == db::OnlineGiro; }
};

TEST_F(Dialog, PrefilledPurposeOfThirtyCharactersFillsBothLines)
{
    auto d = Oeffnen(Auftragsart::Ueberweisung, db::OnlineGiro);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Überweisung an die Bank versenden"));
    EXPECT_EQ(d->tsetAuftrag->currentIndex(), 0);
    tKeyValueBearbeitung l;
    l.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
    l.AddFloat(QStringLiteral("BetragEur"), -42.5);
    l.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Stadtwerke"));
    d->Vorbelegen(l);
    EXPECT_EQ(d->EditVerwendungszweck1->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1"));
    EXPECT_EQ(d->EditVerwendungszweck2->text(), QStringLiteral("234").leftJustified(27));
    EXPECT_EQ(d->EditVerwendungszweckOffline->toPlainText(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
    // The field shows the amount without its sign, so -42.5 turns into 42.50.
    EXPECT_EQ(toCents(d->EditBetrag->Zahl()), 4250);
    EXPECT_EQ(d->EditEmpfaengerOffline->text(), QStringLiteral("Stadtwerke"));
}

TEST_F(Dialog, TheTwentyEighthCharacterContinuesInLineTwo)
{
    auto d = Oeffnen(Auftragsart::Ueberweisung, db::OnlineGiro);
    d->EditVerwendungszweck1->setText(QString(27, QLatin1Char('a')));
    d->EditVerwendungszweck2->setText(QStringLiteral("bc"));
    d->EditVerwendungszweck1->setFocus();
    d->EditVerwendungszweck1->end(false);
    QTest::keyClick(d->EditVerwendungszweck1, Qt::Key_X);
    EXPECT_EQ(d->EditVerwendungszweck1->text(), QString(27, QLatin1Char('a')));
    EXPECT_EQ(d->EditVerwendungszweck2->text(), QStringLiteral("xbc"));
    // The cursor follows the carried character and stands behind the "x", ready for the next key
    // before "bc".
    EXPECT_EQ(d->EditVerwendungszweck2->cursorPosition(), 1);
    // Backspace at the start of line 2 goes back to the end of line 1.
    d->EditVerwendungszweck2->setCursorPosition(0);
    QTest::keyClick(d->EditVerwendungszweck2, Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), d->EditVerwendungszweck1);
}

TEST_F(Dialog, ACopiedBookingTakesItsPayeeOnlyOnce)
{
    // Picks an unsplit expense; the expected "S" on the sign button at the end depends on the
    // amount being negative.
    const int id = scalar(QStringLiteral("SELECT MIN(BuchungID) FROM Buchung WHERE KontoID = %1 AND SplittID = 0 AND BetragEUR < 0")
                              .arg(db::OnlineGiro))
                       .toInt();
    // MIN over no rows gives null, which reads as 0, so a database without such a booking stops
    // the test here.
    ASSERT_GT(id, 0);
    auto d = Oeffnen(Auftragsart::Ueberweisung, db::OnlineGiro, Modus::AusBuchung, id);
    const QString name = scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID = %1").arg(id)).toString();
    EXPECT_EQ(d->EditEmpfaenger->text(), name);
    // This flag is set once the copied booking's payee is in; the take-over that follows must then
    // leave name and amount alone.
    EXPECT_TRUE(d->FEmpfaengerGeladen);
    // A second take-over (the payee's last booking) does not replace the copied booking's data.
    d->EmpfaengerUebernehmen(QStringLiteral("Jemand anderes"), QString(), true, QString());
    EXPECT_EQ(d->EditEmpfaenger->text(), name);
    const double betrag = scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble();
    // The stored amount is negative, the field shows it as positive, and the sign button carries
    // the direction.
    EXPECT_EQ(toCents(d->EditBetrag->Zahl()), toCents(std::fabs(betrag)));
    EXPECT_EQ(d->btnPlusMinus->text(), QStringLiteral("S"));
}

TEST_F(Dialog, AnOfflineAccountOffersItsOwnPagesAndKinds)
{
    auto d = Oeffnen(Auftragsart::Ueberweisung, db::Giro);
    EXPECT_TRUE(d->PanelOfflineAuftrag->isVisible());
    EXPECT_FALSE(d->PanelOnlineAuftrag->isVisible());
    EXPECT_EQ(d->tsetAuftrag->currentIndex(), 4);
    // Pages 0 to 3 belong to online orders and are hidden here; pages 4 and 5 are the offline
    // ones.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d->tsetAuftrag->isTabVisible(i), i >= 4) << i;
    EXPECT_EQ(d->cbTyp->count(), 1);
    EXPECT_EQ(d->cbTyp->itemText(0), QStringLiteral("Nur im Konto erstellen"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Nur im Konto erstellen"));
    // A monthly interval adds the forecast and shows the end date.
    d->PickEditZeiteinheit->setCurrentText(kJedenMonat);
    // Choosing an interval alone turns the transfer into a standing order, which brings the second
    // entry in the type list and the new title.
    EXPECT_EQ(d->m.Art, Auftragsart::Dauer);
    EXPECT_EQ(d->cbTyp->count(), 2);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Regelmäßig nur im Konto erstellen"));
}

} // namespace
