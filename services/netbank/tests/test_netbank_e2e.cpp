// The service libraries beside the running program on the sample database: another program's
// transfer, written through the data-exchange library's outbox order, waits for release in the
// online centre; the netbank library's order path sends a transfer only after the user typed PIN
// and TAN into the banking layer's own dialog.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "../../../bookings/tests/DialogAntworten.h"
#include "services/netbank/tests/NetbankTestHilfen.h"

#include "data/dzo/uKeyValue.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "online/uTrandor.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "platform/banking/SimulatedBank.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "services/dataxchg/DxAuftrag.h"
#include "services/netbank/NbFunktionen.h"
#include "services/netbank/NbGeheimnis.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>


using namespace px;
using px::bookings::e2e::Wert;

namespace {

const QChar kSep(3);

using AlwaysOnline = px::test::AlwaysOnline;

// Types the user's answers into the banking layer's PIN/TAN dialog; the first one is pictured.
struct Tastatur {
    Tastatur()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d == letzter)
                return;
            letzter = d;
            const QString frage = d->labelText();
            gefragt << frage;
            if (gefragt.size() == 1) {
#ifdef PX_SCREENS_DIR
                bookings::e2e::Grab(d, QStringLiteral("netbank-pin.png"));
#endif
                versteckt = d->textEchoMode() == QLineEdit::Password;
                QStringList knoepfe;
                for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
                    knoepfe << b->text();
                knoepfe.sort();
                beschriftet = knoepfe;
                titelGanz = d->width() > 2 * d->fontMetrics().horizontalAdvance(d->windowTitle());
            }
            d->setTextValue(frage.startsWith(QLatin1String("PIN")) ? QStringLiteral("24680") : QStringLiteral("111111"));
            d->accept();
        });
        timer.start();
    }
    QTimer timer;
    QPointer<QInputDialog> letzter;
    QStringList gefragt;
    bool versteckt = false;
    QStringList beschriftet;
    bool titelGanz = false;
};

// Confirms the send run's dialogs with OK; the notice window of the bank call is left to the driver.
using Bestaetiger = px::bookings::e2e::DialogAntworten;

class DiensteAmBeispiel : public bookings::e2e::ProgrammAmBeispiel {
protected:
    static tKeyValueBearbeitung Anfrage(services::netbank::TNetbank& nb, const QStringList& eintraege)
    {
        return test::RunRequest(nb.Protocol(), eintraege, 64 * 1024);
    }
};

TEST_F(DiensteAmBeispiel, AForeignOrderWaitsInTheOnlineCentreAndNetbankSendsOnlyWithTheUsersPin)
{
    // Another program's transfer from the demo bank's Girokonto, as the data-exchange library writes it.
    // The Girokonto keeps sent orders until a statement confirms them.
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE, Abgleichgenauigkeit=0 WHERE KontoID=1"));
        q->ExecSql();
    }
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")).toInt();
    tKeyValueBearbeitung r;
    r.SetText(QStringList{QStringLiteral("Funktion=OnlinecenterUeberweisung"),
                          QStringLiteral("Blz=") + Wert(QStringLiteral("SELECT BLZ FROM KontoIntern WHERE KontoID=1")).toString(),
                          QStringLiteral("KontoNr=") + Wert(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID=1")).toString(),
                          QStringLiteral("EzName=Hausverwaltung Lindner"), QStringLiteral("EzBlz=37040044"),
                          QStringLiteral("EzKontoNr=532013000"), QStringLiteral("Betrag=123,45"), QStringLiteral("BWaehrung=EUR"),
                          QStringLiteral("VZweck1=Nebenkosten 2006")}
                  .join(kSep));
    tKeyValueBearbeitung a;
    services::dataxchg::InsertOutboxOrder(GlobalDatabase, false, r, a);
    ASSERT_EQ(a.GetText(), QStringLiteral("RC=0"));
    ASSERT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")).toInt(), vorher + 1);
    // It waits for the user's release, not sent by itself.
    const int ak = Wert(QStringLiteral("SELECT Max(AkID) FROM Ausgangskorb")).toInt();
    const int buchung = Wert(QStringLiteral("SELECT BuchungID FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt(), 4);

    ASSERT_TRUE(shell::DispatchCommand(QStringLiteral("mAusgangskorb")));
    QApplication::processEvents();
    payments::TFormAusgangskorb* centre = payments::FormAusgangskorb();
    ASSERT_NE(centre, nullptr);
    bool gezeigt = false;
    for (int z = 0; z < centre->Zeilen(); ++z)
        for (int s = 0; s < 8; ++s)
            gezeigt = gezeigt || centre->TextIn(z, s).contains(QStringLiteral("Hausverwaltung Lindner"));
    EXPECT_TRUE(gezeigt);
    centre->WaehleAkIds({ak});
    QApplication::processEvents();
#ifdef PX_SCREENS_DIR
    bookings::e2e::Grab(w.get(), QStringLiteral("onlinecenter-fremdauftrag.png"));
#endif

    // The netbank library's order path while the program runs: the bank's PIN and TAN come only
    // from the user's dialog, never from the request.
    QTemporaryDir bankDir;
    ASSERT_TRUE(bankDir.isValid());
    platform::SimulatedBank* bank = nullptr;
    services::netbank::NetbankUmgebung env;
    env.probe = std::make_shared<AlwaysOnline>();
    env.fileVersion = QStringLiteral("6.1.0.12");
    env.secretEntry = services::netbank::DialogSecretEntry;
    env.createComponent = [&](services::netbank::SecretEntry bankEntry) -> std::unique_ptr<platform::IBankingComponent> {
        auto b = std::make_unique<platform::SimulatedBank>(bankDir.path());
        QString error;
        EXPECT_TRUE(b->loadScenarioJson(test::kSmallScenario, &error)) << error.toStdString();
        b->OnSecret = std::move(bankEntry);
        bank = b.get();
        return b;
    };
    services::netbank::TNetbank nb(std::move(env));
    Tastatur t;
    ASSERT_EQ(Anfrage(nb, {QStringLiteral("Funktion=CreateOnline"), QStringLiteral("AppHandle=77")}).GetInteger(QStringLiteral("RC")), 0);
    const tKeyValueBearbeitung e = Anfrage(
        nb, {QStringLiteral("Funktion=UeLaEinreichungEinzel"), QStringLiteral("Blz=33355555"), QStringLiteral("KontoNr=12345678"),
             QStringLiteral("Waehrung=EUR"), QStringLiteral("ZugangsArt=CAT"), QStringLiteral("AuftragsTyp=1"), QStringLiteral("BWaehrung=EUR"),
             QStringLiteral("EzName_1=Erika Beispiel"), QStringLiteral("EzBlz_1=33355555"), QStringLiteral("EzKontoNr_1=5550001"),
             QStringLiteral("Betrag_1=10,00"), QStringLiteral("BWaehrung_1=EUR"), QStringLiteral("VZweck0_1=Rechnung 1")});
    EXPECT_EQ(e.GetIntegerIdx(QStringLiteral("RC"), 1), 0) << e.GetText().toStdString();
    EXPECT_TRUE(e.GetBooleanIdx(QStringLiteral("TanUsed"), 1));
    ASSERT_FALSE(t.gefragt.isEmpty());
    EXPECT_TRUE(t.gefragt.first().startsWith(QStringLiteral("PIN")));
    EXPECT_TRUE(t.versteckt);
    EXPECT_EQ(t.beschriftet, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));
    EXPECT_TRUE(t.titelGanz);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->state().accepted.size(), 1);
    // The foreign order still waits: the library sends only what it was asked to.
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt(), 4);

    // The user releases it in the online centre and sends it; the booking turns provisional and its
    // account's booking centre opens.
    online::InstallOnline(platform::CreateSimulatedBank());
    online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    centre->WaehleAkIds({ak});
    centre->OnAnchor(QStringLiteral("mAuftragAktivieren"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt(), 2);
    {
        Bestaetiger b;
        centre->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
        QApplication::processEvents();
    }
    {
        platform::SimulatedBank installed(platform::SimBankStateDir());
        EXPECT_EQ(installed.acceptedOrders(QString::number(ak)), 1);
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID=%1").arg(ak)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(buchung)).toInt(), 2);
    const int konto = Wert(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID=%1").arg(buchung)).toInt();
    w->RunMenuCommand(8, konto);
    QApplication::processEvents();
    bookings::TFormBuchungscenter* bc = bookings::FormBuchungscenter();
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->KontoID(), konto);
    EXPECT_TRUE(bc->PanelForm->isVisible());
    online::RemoveOnline();
}

} // namespace
