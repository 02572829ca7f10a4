// A sent order as the user follows it on the sample database: the Kinderhilfe transfer waiting in
// the online centre goes out with "Aktive Auftr. senden", stays in the Girokonto's list as a
// provisional booking, and the bank's turnover fetched with "Kontoauszüge holen" confirms that
// booking instead of adding a second one; each run says what it sent.
#include "../../../bookings/tests/DialogAntworten.h"
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "../../../online/inbox/tests/DemoBankUmsaetze.h"
#include "../../../online/inbox/tests/GiroAbruf.h"

#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/dialogs/tests/DialogDriver.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace px;
using px::bookings::e2e::Wert;

namespace {

class GesendetAmBeispiel : public test::GiroAbruf {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The bank holds no turnover yet: the fetch brings only what this test sends.
        online::RemoveOnline();
        ASSERT_NO_FATAL_FAILURE(test::DemoBankHaelt({}, platform::now().date()));
        Neu();
        akSpende = Wert(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE AkEmpfName='Kinderhilfe e.V.'")).toInt();
        spende = Wert(QStringLiteral("SELECT BuchungID FROM Ausgangskorb WHERE AkID=%1").arg(akSpende)).toInt();
        ASSERT_GT(spende, 0);
    }
    // The messages shown since the last call, one text each.
    QStringList Meldungen()
    {
        QStringList out;
        for (qsizetype i = gesehen; i < boxes->requests().size(); ++i)
            out << boxes->requests()[i].text;
        gesehen = boxes->requests().size();
        return out;
    }
    // "Aktive Auftr. senden" of the online centre reached through the menu.
    void Senden()
    {
        bookings::e2e::DialogAntworten antworten;
        ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
        QApplication::processEvents();
        ASSERT_NE(payments::FormAusgangskorb(), nullptr);
        payments::FormAusgangskorb()->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
        QApplication::processEvents();
    }
    int Spenden(const QString& standorte) const
    {
        return Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND BetragEUR=-75 AND Empfaenger='Kinderhilfe e.V.' "
                                   "AND Standort IN (%1)")
                        .arg(standorte))
            .toInt();
    }
    int akSpende = 0, spende = 0;
    qsizetype gesehen = 0;
};

TEST_F(GesendetAmBeispiel, ASentTransferStaysInTheListUntilTheBanksTurnoverConfirmsIt)
{
    // The Girokonto takes its statements over by itself.
    Exec(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE WHERE KontoID=1"));
    Meldungen();
    Senden();
    {
        platform::SimulatedBank bank(platform::SimBankStateDir());
        ASSERT_EQ(bank.acceptedOrders(QString::number(akSpende)), 1);
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID=%1").arg(akSpende)).toInt(), 0);
    // Sent, not yet on a statement: the booking stays in the list, provisional.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(spende)).toInt(), 2);
    const QStringList gesendet = Meldungen();
    EXPECT_TRUE(gesendet.filter(QStringLiteral("Kinderhilfe e.V.")).size() == 1 && !gesendet.filter(QStringLiteral("Überweisung")).isEmpty())
        << gesendet.join(QLatin1Char('|')).toStdString();

    Neu();
    Holen();
    // The bank's turnover of the transfer confirms the provisional booking: one booking, booked.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(spende)).toInt(), 3);
    EXPECT_EQ(Spenden(QStringLiteral("1,2,3")), 1);
    const QStringList geholt = Meldungen();
    EXPECT_FALSE(geholt.filter(QStringLiteral("Umsatzabfrage")).isEmpty()) << geholt.join(QLatin1Char('|')).toStdString();

    // A second fetch finds the turnover booked already.
    Neu();
    Holen();
    EXPECT_EQ(Spenden(QStringLiteral("1,2,3")), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1")).toInt(), 0);
}

} // namespace
