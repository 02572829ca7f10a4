// The send run end to end on the sample database through the program's own wiring: a transfer saved
// for the demo bank's Girokonto goes out with "Senden" of the online centre and turns provisional;
// account management's "Umsatzabfrage" answered with "Direkt ausführen" fetches the statement
// through the driver (its progress lines in the notice window), which confirms the transfer and
// writes an "Ok" protocol row; a balance query the bank refuses ends on the protocol page with
// "Fehler".
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "../../../bookings/tests/DialogAntworten.h"
#include "../../../online/inbox/tests/GiroAbruf.h"

#include "accounts/manage/frmKontoverwaltung.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "online/protocol/frmOnlineHistory.h"
#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "payments/uAuftragSpeichern.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/global/uHinweis.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cmath>

using namespace px;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

// Answers the run's dialogs: "Direkt ausführen" in the direct-or-queue question, OK elsewhere.
struct Dialoge : px::bookings::e2e::DialogAntworten {
    Dialoge()
        : DialogAntworten([](QDialog* d) {
              auto* f = qobject_cast<online::TFormDirektOderOnlinecenter*>(d);
              if (f)
                  f->btnDirekt->click();
              return f != nullptr;
          })
    {
    }
};

class SendenAmBeispiel : public test::GiroAbruf {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        Neu();
    }
    // Runs a command of account management on the Girokonto.
    void KontoBefehl(const QString& name)
    {
        ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
        QApplication::processEvents();
        accounts::TFormKontoBearbeiten* f = accounts::FormKontoBearbeiten();
        ASSERT_NE(f, nullptr);
        f->ShowPage(kGiro);
        ASSERT_EQ(f->SelectedKontoIDs(), QList<int>{kGiro});
        f->Befehl(name);
        QApplication::processEvents();
    }
};

TEST_F(SendenAmBeispiel, TransferSentProvisionalThenConfirmedByTheDirectStatementAndARefusalShowsTheProtocol)
{
    // The Girokonto takes its statements over by itself and keeps sent orders until the statement
    // confirms them; the transaction protocol is shown before a run.
    Exec(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE, Abgleichgenauigkeit=0 WHERE KontoID=1"));
    ObjUser().SetTransaktProtokoll(true);
    Exec(QStringLiteral("DELETE FROM OnlineHistory"));

    // A transfer as the order dialog saves it, sent with the online centre's "Senden".
    payments::TAuftragEingabe e;
    e.Art = payments::Auftragsart::Ueberweisung;
    e.Ausfuehrungsart = payments::Ausfuehrung::Online;
    e.KontoID = kGiro;
    e.Empfaenger = QStringLiteral("Hausverwaltung Lindner");
    e.EmpfKontonummer = QStringLiteral("532013000");
    e.EmpfBLZ = QStringLiteral("37040044");
    e.Zweck1 = QStringLiteral("Nebenkosten 2006");
    e.Betrag = 123.45;
    e.Datum = todayDayNumber();
    payments::TAuftragSpeichern s;
    const payments::TAuftragSpeichern::TErgebnis gespeichert = s.Speichern(e);
    ASSERT_TRUE(gespeichert.Gespeichert);
    const int ak = gespeichert.AkID;
    const int buchung = Wert(QStringLiteral("SELECT BuchungID FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt();
    ASSERT_GT(buchung, 0);
    {
        Dialoge d;
        ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
        QApplication::processEvents();
        ASSERT_NE(payments::FormAusgangskorb(), nullptr);
        payments::FormAusgangskorb()->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
        QApplication::processEvents();
        EXPECT_TRUE(d.namen.contains(QStringLiteral("px::payments::TFormAkSendPreView"))) << d.namen.join(QLatin1Char(',')).toStdString();
    }
    {
        platform::SimulatedBank bank(platform::SimBankStateDir());
        EXPECT_EQ(bank.acceptedOrders(QString::number(ak)), 1);
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt(), 0);
    // Sent but not yet on a statement: provisional, drawn in italics.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(buchung)).toInt(), 2);

    // "Umsatzabfrage" of account management, answered with "Direkt ausführen".
    QStringList zeilen;
    bool imFenster = true;
    const QMetaObject::Connection c =
        QObject::connect(online::Trandor(), &online::TTrandor::Fortschritt, online::Trandor(), [&](const QString& z) {
            zeilen << z;
            imFenster = imFenster && shell::HinweisTerminateFenster() && shell::HinweisTerminateFenster()->isVisible();
        });
    {
        Dialoge d;
        KontoBefehl(QStringLiteral("mUmsatzAbfrage"));
        EXPECT_TRUE(d.namen.contains(QStringLiteral("px::online::TFormDirektOderOnlinecenter"))) << d.namen.join(QLatin1Char(',')).toStdString();
    }
    QObject::disconnect(c);
    EXPECT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(imFenster);
    // The bank's turnover of the transfer confirms the provisional booking, nothing is left waiting.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(buchung)).toInt(), 3);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND BetragEUR=-123.45")).toInt(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM OnlineHistory WHERE FehlerStatus='Ok' AND Aktion LIKE 'Umsatz%'")).toInt(), 1)
        << Wert(QStringLiteral("SELECT Aktion FROM OnlineHistory")).toString().toStdString();

    // A balance query the bank refuses: the run reports failure and the protocol page opens.
    {
        platform::SimulatedBank bank(platform::SimBankStateDir());
        platform::SimFault f;
        f.kind = platform::SimFault::PartialError;
        f.jobs = {QStringLiteral("KONTOSTAND")};
        f.text = QStringLiteral("Abfrage derzeit nicht möglich");
        bank.injectFault(f);
        ASSERT_TRUE(bank.save());
    }
    Neu();
    {
        Dialoge d;
        KontoBefehl(QStringLiteral("mSaldoAbfrage"));
    }
    online::TFormOnlineHistory* seite = online::FormOnlineHistory();
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->PanelForm->isVisible());
    QStringList status;
    for (int r = 0; r < seite->Zeilen(); ++r)
        status << seite->TextIn(r, 5);
    EXPECT_TRUE(status.contains(QStringLiteral("Fehler"))) << status.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Ok")));
#ifdef PX_SCREENS_DIR
    Grab(w.get(), QStringLiteral("sendelauf-protokoll.png"));
#endif
}

} // namespace
