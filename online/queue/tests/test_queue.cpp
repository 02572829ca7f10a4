// The job queue on the test database: one pending job per kind and account, the balance-only
// accounts, the quote job's checks, the message dialog and the clean-up before an account goes.
#include "online/dialogs/frmNeueMitteilung.h"
#include "online/dialogs/frmSicherheitsAgb.h"
#include "online/queue/uOnlineAuftraege.h"

#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "controls/set/uVeltrumControls.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QTimer>

using namespace px;
using namespace px::online;

namespace {

struct Queue : test::TestDbFixture {
    static int Zeilen(const QString& where) { return scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE ") + where).toInt(); }
};

TEST_F(Queue, RequeuingReplacesThePendingJobButKeepsResults)
{
    const int k = test::testdb::OnlineGiro;
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, AkAktiv, AkViewState) VALUES (900, 102, %1, 8, 1)").arg(k));
    for (auto* f : {&QueueKontoAbfrage, &QueueKontoAbfrage, &QueueKontostandAbfrage, &QueueKontostandAbfrage, &QueueBestandsabfrage,
                    &QueueBestandsabfrage, &QueueDepotAbfrage})
        EXPECT_TRUE(f(k, false));
    EXPECT_TRUE(QueueKontoAbfrage(k, true));
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=102 AND AkAktiv=2")), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=102 AND AkAktiv=8")), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=101 AND AkAktiv=2 AND AkViewState=1")), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=110")), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=150")), 1);
    // Only the last statement job asked to go at once.
    EXPECT_EQ(Zeilen(QStringLiteral("DirektSenden=TRUE")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkKontoBLZ FROM Ausgangskorb WHERE Vorgang=101")).toString(), QStringLiteral("33355555"));
    // An unknown account is refused without a row.
    EXPECT_FALSE(QueueKontostandAbfrage(9999, false));
    EXPECT_EQ(Zeilen(QStringLiteral("KontoID=9999")), 0);
}

TEST_F(Queue, BalanceOnlyAccountGetsABalanceJob)
{
    exec(QStringLiteral("UPDATE KontoIntern SET AbgleichArt=2 WHERE KontoID=%1").arg(test::testdb::OnlineGiro));
    EXPECT_TRUE(QueueKontoAbfrage(test::testdb::OnlineGiro, false));
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=101")), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=102")), 0);
}

TEST_F(Queue, QuoteJobNeedsHeldSecuritiesAndWarnsAboveTheLimit)
{
    exec(QStringLiteral("DELETE FROM DepotOrder"));
    exec(QStringLiteral("DELETE FROM Wertpapiere"));
    EXPECT_FALSE(QueueKursAktualisierung(false));
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=200")), 0);
    // 120 securities rows, of which 101 are held and one was sold off again.
    for (int i = 1; i <= 120; ++i)
        exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiername, WKN, ISIN, Waehrung) VALUES (%1, 'WP%1', 'W%1', 'DE%1', 'EUR')").arg(i));
    auto order = [](int id, int wp, double n) {
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, Nennwert) VALUES (%1, %2, %3, 9, %4)")
                 .arg(id).arg(test::testdb::Wertpapierdepot).arg(wp).arg(n));
    };
    for (int i = 1; i <= 100; ++i)
        order(i, i, 10);
    order(101, 101, 5);
    order(102, 101, -5);
    EXPECT_EQ(GehalteneWertpapiere(), 100);
    EXPECT_TRUE(QueueKursAktualisierung(true));
    EXPECT_TRUE(boxes->requests().size() == 1) << "only the no-position notice of the first call";
    order(103, 102, 1);
    EXPECT_TRUE(QueueKursAktualisierung(false));
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Sie haben mehr als 100 Wertpapiere angelegt")));
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=200 AND KontoID=0 AND AkAktiv=2")), 1);
}

TEST_F(Queue, MessageDialogCutsAt255AndNamesTheAccount)
{
    TFormNeueMitteilung dlg;
    EXPECT_EQ(dlg.Frage()->text(), QStringLiteral("Bitte geben Sie für das Konto \"das ausgewählte Konto\" Ihren Mitteilungstext ein:"));
    EXPECT_EQ(dlg.Zaehler()->text(), QStringLiteral("(noch 255 Zeichen)"));
    dlg.Memo()->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(dlg.GetMitteilung().size(), 255);
    EXPECT_EQ(dlg.Zaehler()->text(), QStringLiteral("(noch 0 Zeichen)"));
    dlg.Memo()->setPlainText(QStringLiteral("Bitte Karte sperren"));
    EXPECT_EQ(dlg.Zaehler()->text(), QStringLiteral("(noch 236 Zeichen)"));
}

TEST_F(Queue, MessageToTheBankAsksWhenUnsupportedAndQueuesTheText)
{
    const int k = test::testdb::OnlineGiro;
    exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><SAL/><UEB/></GVs>' WHERE KontoID=%1").arg(k));
    Answers({mrNo, mrYes});
    EXPECT_FALSE(QueueMitteilungAnBank(k));
    shell::test::OnModal<TFormNeueMitteilung>([](TFormNeueMitteilung* d) {
        EXPECT_TRUE(d->Frage()->text().contains(QStringLiteral("\"Online-Giro\"")));
        d->Memo()->setPlainText(QStringLiteral("Neue Adresse"));
        d->OkKnopf()->click();
    });
    EXPECT_TRUE(QueueMitteilungAnBank(k));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkText FROM Ausgangskorb WHERE Vorgang=10")).toString(), QStringLiteral("Neue Adresse"));
    EXPECT_TRUE(QueueMitteilung(k, QStringLiteral("Zweite")));
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=10")), 1);
}

TEST_F(Queue, AccountCleanUpRemovesWhatTheOnlineCentreHolds)
{
    const int k = test::testdb::OnlineGiro;
    EXPECT_TRUE(ConfirmKontoKorbLoeschen(test::testdb::Bargeld));
    EXPECT_TRUE(boxes->requests().isEmpty());
    QueueKontoAbfrage(k, false);
    QueueKontoAbfrage(test::testdb::Giro, false);
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, AkAktiv, AkViewState) VALUES (900, 102, %1, 8, 1)").arg(k));
    exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang) VALUES (77, %1, 102)").arg(k));
    Answers({mrNo});
    EXPECT_FALSE(ConfirmKontoKorbLoeschen(k));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Konto: Online-Giro\r\nEs befinden sich Einträge")));
    DeleteKontoKorbDaten(k);
    EXPECT_EQ(Zeilen(QStringLiteral("KontoID=%1").arg(k)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=%1").arg(k)).toInt(), 0);
    EXPECT_EQ(Zeilen(QStringLiteral("KontoID=%1").arg(test::testdb::Giro)), 1);
}

TEST(SicherheitsAgb, AcceptDeclineAndCloseSetTheComfortMode)
{
    // Accept: comfort on, Ja; decline: comfort off; closing keeps what was set.
    const struct {
        const char* name;
        bool start;
        int knopf; // 1 accept, 2 decline, 0 close the window
        bool ergebnis, komfort;
    } faelle[] = {{"accept", false, 1, true, true}, {"decline", true, 2, false, false}, {"close", true, 0, false, true},
                  {"close off", false, 0, false, false}};
    for (const auto& f : faelle) {
        SetKomfortModus(f.start);
        shell::test::OnModal<TFormSicherheitsAgb>([&f](TFormSicherheitsAgb* d) {
            if (f.knopf == 1)
                d->JaKnopf()->click();
            else if (f.knopf == 2)
                d->NeinKnopf()->click();
            else
                d->close();
        });
        EXPECT_EQ(ExecSicherheitsAgb(), f.ergebnis) << f.name;
        EXPECT_EQ(GetKomfortModus(), f.komfort ? 1 : 0) << f.name;
    }
}

TEST(SicherheitsAgb, WordingSaysNoMakerServerAndLinksGoToTheSettings)
{
    TFormSicherheitsAgb d;
    const QString text = d.Erklaerung()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Aus Sicherheitsgründen müssen wir Sie darum bitten")));
    EXPECT_TRUE(text.contains(QStringLiteral("Es gibt keinen Server des Herstellers")));
    EXPECT_TRUE(text.contains(QStringLiteral("simulierte Bank")));
    EXPECT_FALSE(text.contains(QStringLiteral("anonym")));
    EXPECT_TRUE(d.Einwilligung()->toPlainText().endsWith(QStringLiteral("wird automatisch die Standardprüfung eingestellt.")));
    QList<QUrl> geoeffnet;
    const controls::UrlOpener alt = controls::SetUrlOpener([&geoeffnet](const QUrl& u) {
        geoeffnet << u;
        return true;
    });
    EXPECT_TRUE(d.LinkClick(QStringLiteral("LinkTrandorSec")));
    EXPECT_FALSE(d.LinkClick(QStringLiteral("javascript:alert(1)")));
    controls::SetUrlOpener(alt);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.at(0).toString(), SicherheitsSeiteAdresse());
    EXPECT_TRUE(DatenschutzKontaktAdresse().contains(QLatin1Char('@')));
}

} // namespace
