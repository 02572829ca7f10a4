// End to end on the sample database through the program's own wiring, with the simulated demo bank:
// a statement fetched for the Girokonto holds one turnover paying a planned booking and two new
// ones; the reconciliation page (opened through the shell's hook, as the online centre does) shows
// the three tables, the planned booking is assigned by hand and the others become new bookings, and
// the bank balance equals the program's. Then the booking test of the same account, after one of the
// new bookings was deleted in the program, lists the bank's turnover for take-over and its link adds
// it again. The statement request of the booking test goes through the send hooks, which the outbox
// fills; here they are the driver's run of the job against the simulator. The second test takes the
// user's road: the query queued through the program's hook, sent from the online centre, and its
// result row opening the page. Saves abgleich.png, abgleich-abruf.png, buchungstest-beispiel.png.
#include "bookings/check/frmBuchungTest.h"
#include "bookings/reconcile/frmAbgleich.h"
#include "bookings/centre/uModellGrid.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uBaseDZO.h"
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "bookings/tests/DialogAntworten.h"
#include "online/answers/uAntwortHandler.h"
#include "online/inbox/tests/DemoBankUmsaetze.h"
#include "online/uBTBuilder.h"
#include "online/uTrandor.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/commands/uHistory.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

using namespace px;
using namespace px::bookings;
using namespace px::bookings::e2e;

namespace {

constexpr int kGiro = 1;

platform::SimTurnover Umsatz(double tag, double betrag, const QString& name)
{
    platform::SimTurnover t;
    t.booked = t.value = dateFromDayNumber(tag);
    t.cents = toCents(betrag);
    t.name = name;
    t.blz = QStringLiteral("10020030");
    t.account = QStringLiteral("445566");
    t.purpose = {QStringLiteral("Zahlung")};
    t.textKey = 5;
    t.gvCode = QStringLiteral("005");
    return t;
}

void Sql(const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(text);
    q->ExecSql();
}

// The statement job of the outbox row, sent through the driver to the simulated bank.
bool Abrufen(int akId, double periodeStart)
{
    Sql(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, AkKontoName) "
                       "VALUES (%1, 102, 1, 0, 2, 1, 0, 'Girokonto Demobank')")
            .arg(akId));
    QDomDocument doc;
    QDomElement root;
    online::CreateBCRequest(doc, root);
    online::TAuftrag job;
    job.AkID = akId;
    job.Vorgang = 102;
    job.KontoID = kGiro;
    job.AkKontoBLZ = QStringLiteral("33355555");
    job.AkKontoNr = QStringLiteral("12345678");
    online::TAuftragKonto konto;
    konto.BLZ = job.AkKontoBLZ;
    konto.Kontonummer = job.AkKontoNr;
    konto.OnlineZugang = Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=1")).toInt();
    konto.OnlinePeriodeStart = periodeStart;
    if (online::AddBusinessTransaction(doc, root, job, konto) != 1)
        return false;
    const QString antwort = online::Trandor()->BusinessTransaction(online::RequestText(root));
    online::TBCAntwort a;
    online::TSendeLauf lauf;
    const bool ok = a.Laden(antwort) && online::HandleAuftragAntwort(a, akId, lauf) && lauf.alleOk;
    return ok;
}

// The demo bank's Girokonto with these turnovers and balance, no orders waiting.
void Bank(const QList<platform::SimTurnover>& umsaetze, double saldo, double heute)
{
    px::test::DemoBankHaelt(umsaetze, dateFromDayNumber(heute), toCents(saldo));
}

struct AbgleichAmBeispiel : ProgrammAmBeispiel {
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        queue = shell::ShellDienste().QueueKontoAbfrage;
        senden = shell::ShellDienste().SendAusgangskorb;
        kontoLauf = shell::ShellDienste().SendKontoAbfrage;
        // The day after the Girokonto's last booking; its latest planned booking is paid by the bank
        // four days off with another payee text, so only the hand assignment joins them.
        heute = std::floor(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID=1 AND Standort=3")).toDouble()) + 1;
        platform::setFixedNow(QDateTime(dateFromDayNumber(heute), QTime(10, 0)));
        kursiv = Wert(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID=1 AND Standort=2 ORDER BY Buchungsdatum DESC")).toInt();
        ASSERT_GT(kursiv, 0);
        kursivBetrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble();
        const double kursivTag =
            std::min(heute, std::floor(Wert(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble()));
        const double vorher = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=1 AND Standort=3 AND SplittID=0")).toDouble();
        bank = vorher + kursivBetrag - 27.45 - 58.00;
        // The sample books the same payees every month, on days that can be yesterday.
        letzteId = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung")).toInt();
        online::RemoveOnline();
        Bank({Umsatz(kursivTag - 4, kursivBetrag, QStringLiteral("Lastschrift Einzug")), Umsatz(heute - 1, -27.45, QStringLiteral("Drogeriemarkt Klar")),
              Umsatz(heute - 1, -58.00, QStringLiteral("Tankstelle Nord"))},
             bank, heute);
    }
    void TearDown() override
    {
        shell::ShellDienste().QueueKontoAbfrage = queue;
        shell::ShellDienste().SendAusgangskorb = senden;
        shell::ShellDienste().SendKontoAbfrage = kontoLauf;
        ProgrammAmBeispiel::TearDown();
    }
    std::function<bool(int, bool)> queue;
    std::function<bool()> senden;
    std::function<bool(int, QString&)> kontoLauf;
    double heute = 0, kursivBetrag = 0, bank = 0;
    int kursiv = 0, letzteId = 0;
};

using Dialoge = px::bookings::e2e::DialogAntworten;

TEST_F(AbgleichAmBeispiel, HandAssignmentThenBookingTestTakesTheMissingTurnoverOver)
{
    online::InstallOnline(platform::CreateSimulatedBank());
    ASSERT_TRUE(Abrufen(900, heute - 30));
    ASSERT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1 AND Vorgang=102")).toInt(), 3);

    // ---- the reconciliation page, as the online centre opens it ----
    ASSERT_TRUE(bool(shell::ShellDienste().AbgleichShowForm));
    shell::ShellDienste().AbgleichGenerateForm();
    shell::ShellDienste().AbgleichShowForm(kGiro, 900);
    TFormAbgleich* seite = FormAbgleich();
    ASSERT_NE(seite, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(seite->dbGridEingangskorb->Zeilen(), 3);
    EXPECT_GE(seite->dbGridKursive->Zeilen(), 1);
    EXPECT_EQ(seite->dbGridBalanced->Zeilen(), 0);
    int ekId = 0;
    for (int r = 0; r < seite->dbGridEingangskorb->Zeilen(); ++r)
        if (seite->dbGridEingangskorb->Text(r, 2) == QLatin1String("Lastschrift Einzug"))
            ekId = seite->dbGridEingangskorb->Id(r);
    ASSERT_TRUE(seite->WaehleEintrag(ekId));
    seite->MarkiereKursive({kursiv});
    ASSERT_EQ(seite->MarkierteKursive(), QList<int>{kursiv});
    Grab(w.get(), QStringLiteral("abgleich.png"));
    QTest::mouseClick(seite->FormPanel->findChild<QPushButton*>(QStringLiteral("btnMarkierteZuweisen")), Qt::LeftButton);
    EXPECT_EQ(seite->dbGridEingangskorb->Zeilen(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toInt(), 3);
    for (const char* name : {"Drogeriemarkt Klar", "Tankstelle Nord"})
        EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Standort=3 AND Empfaenger='%1' AND Buchungsdatum>=%2 AND BuchungID>%3")
                            .arg(QString::fromUtf8(name))
                            .arg(heute - 1)
                            .arg(letzteId))
                      .toInt(),
                  1)
            << name;
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=1")).toDouble(),
                Wert(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=1")).toDouble(), 0.005);
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=1")).toDouble(), bank, 0.005);

    // ---- the booking test, one of the new bookings deleted in the program ----
    Sql(QStringLiteral("DELETE FROM Buchung WHERE KontoID=1 AND Empfaenger='Tankstelle Nord' AND Buchungsdatum>=%1 AND BuchungID>%2").arg(heute - 1).arg(letzteId));
    // The test asks the bank for the last 30 days.
    Sql(QStringLiteral("UPDATE KontoIntern SET OnlineZeitraum=30 WHERE KontoID=1"));
    shell::ShellDienste().QueueKontoAbfrage = [](int konto, bool sofort) { return konto == kGiro && sofort; };
    // The booking test fetches as the account's own run.
    shell::ShellDienste().SendKontoAbfrage = [](int, QString&) {
        return Abrufen(901, Wert(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID=1")).toDouble());
    };
    TFormBuchungTest dlg(w.get());
    dlg.show();
    dlg.WaehleKonto(kGiro);
    ASSERT_TRUE(dlg.NextPage());
    ASSERT_NE(dlg.Engine(), nullptr);
    ASSERT_TRUE(dlg.Engine()->UmsatzAbfrageOK) << dlg.LabelPunkt1->text().toStdString();
    dlg.LabelTextResultAnchorClick(dlg.LabelPunkt2, QStringLiteral("Details"));
    // The bank's turnover is listed for take-over; from the last fetch on its link is the boundary day's.
    const TBuchungstestZeile* offen = nullptr;
    for (const TBuchungstestZeile& z : dlg.Engine()->Ergebnis())
        if (z.Typ == 2 && z.EAName == QLatin1String("Tankstelle Nord"))
            offen = &z;
    ASSERT_NE(offen, nullptr);
    EXPECT_DOUBLE_EQ(offen->Betrag, -58.0);
    const QString link = offen->Link.isEmpty() ? offen->GrenzLink : offen->Link;
    EXPECT_TRUE(AnkerName(link).startsWith(QLatin1String("Umsatz=add")));
    TBPEinzelBuchung* zeile = nullptr;
    for (TBPTag* t : std::as_const(dlg.Tage))
        for (TBPEinzelBuchung* z : std::as_const(t->Zeilen))
            if ((offen->Link.isEmpty() && z->Empfaenger == QLatin1String("GRENZTAG")) ||
                (!offen->Link.isEmpty() && z->Empfaenger == QLatin1String("Tankstelle Nord") && !z->Aktion.isEmpty()))
                zeile = z;
    ASSERT_NE(zeile, nullptr);
    Grab(&dlg, QStringLiteral("buchungstest-beispiel.png"));
    zeile->LinkKlick(AnkerName(zeile->Aktion));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Standort=3 AND Empfaenger='Tankstelle Nord' AND Buchungsdatum>=%1 AND BuchungID>%2")
                       .arg(heute - 1)
                       .arg(letzteId))
                  .toInt(),
              1);
    dlg.Abschliessen();
}

// The road the user takes: the statement query queued for the Girokonto, the online centre's send run
// against the simulated bank, and the query's result row opening the reconciliation page with the
// three received turnovers; the planned booking assigned by hand, the rest entered as new bookings.
TEST_F(AbgleichAmBeispiel, StatementFetchedThroughTheQueueEndsOnTheReconciliationPage)
{
    // Statements of the Girokonto wait for the reconciliation instead of being taken over at once.
    Sql(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=FALSE, Abgleichgenauigkeit=0, OnlineZeitraum=30 WHERE KontoID=1"));
    Sql(QStringLiteral("DELETE FROM Ausgangskorb"));
    online::InstallOnline(platform::CreateSimulatedBank());
    online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));

    // Queued through the program's hook, as account management's "Umsatzabfrage" does.
    ASSERT_TRUE(bool(shell::ShellDienste().QueueKontoAbfrage));
    ASSERT_TRUE(shell::ShellDienste().QueueKontoAbfrage(kGiro, false));
    const int ak = Wert(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE KontoID=1 AND Vorgang=102")).toInt();
    ASSERT_GT(ak, 0);
    {
        Dialoge d;
        ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
        QApplication::processEvents();
        ASSERT_NE(payments::FormAusgangskorb(), nullptr);
        payments::FormAusgangskorb()->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
        QApplication::processEvents();
    }
    ASSERT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1 AND Vorgang=102")).toInt(), 3)
        << Wert(QStringLiteral("SELECT Fehler FROM OnlineHistory ORDER BY ID DESC")).toString().toStdString();
    const QString neue = QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Standort=3 AND Buchungsdatum>=%1 AND BuchungID>%2 AND Empfaenger IN "
                                        "('Drogeriemarkt Klar', 'Tankstelle Nord')")
                             .arg(heute - 1)
                             .arg(letzteId);
    EXPECT_EQ(Wert(neue).toInt(), 0) << "not yet entered";
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=1")).toDouble(), bank, 0.005);

    // The query's result row in the online centre opens the page.
    payments::TFormAusgangskorb* zentrum = payments::FormAusgangskorb();
    ASSERT_NE(zentrum, nullptr);
    ASSERT_GE(zentrum->ZeileVon(ak), 0) << "the query's row holds its result";
    zentrum->WaehleAkIds({ak});
    QApplication::processEvents();
    TFormAbgleich* seite = FormAbgleich();
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("OnlinecenterAbgleich"));
    EXPECT_EQ(seite->KontoID(), kGiro);
    ASSERT_EQ(seite->dbGridEingangskorb->Zeilen(), 3);
    QStringList namen;
    int ekId = 0;
    for (int r = 0; r < seite->dbGridEingangskorb->Zeilen(); ++r) {
        namen << seite->dbGridEingangskorb->Text(r, 2);
        if (seite->dbGridEingangskorb->Text(r, 2) == QLatin1String("Lastschrift Einzug"))
            ekId = seite->dbGridEingangskorb->Id(r);
    }
    namen.sort();
    EXPECT_EQ(namen, (QStringList{"Drogeriemarkt Klar", "Lastschrift Einzug", "Tankstelle Nord"}));
    ASSERT_TRUE(seite->WaehleEintrag(ekId));
    seite->MarkiereKursive({kursiv});
    ASSERT_EQ(seite->MarkierteKursive(), QList<int>{kursiv});
    Grab(w.get(), QStringLiteral("abgleich-abruf.png"));

    QTest::mouseClick(seite->FormPanel->findChild<QPushButton*>(QStringLiteral("btnMarkierteZuweisen")), Qt::LeftButton);
    EXPECT_EQ(seite->dbGridEingangskorb->Zeilen(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toInt(), 3);
    EXPECT_EQ(Wert(neue).toInt(), 2);
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=1")).toDouble(), bank, 0.005);

    // Freeing the page while the user is back on the online centre keeps the centre ...
    ASSERT_TRUE(seite->OnAnchor(QStringLiteral("mAusgangskorbAnzeigen")));
    QApplication::processEvents();
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Onlinecenter"));
    ASSERT_EQ(FormAbgleich(), seite) << "kept alive for the way back";
    shell::ShellDienste().AbgleichDestroyForm();
    EXPECT_EQ(FormAbgleich(), nullptr);
    EXPECT_NE(payments::FormAusgangskorb(), nullptr);
    QApplication::processEvents();

    // ... while freeing it as the current page takes the centre with it, and the account object
    // returns to the record it stood on before the page opened.
    TBaseDzo* konten = GlobalDzoObject(GlobalDzo::KontoIntern);
    ASSERT_NE(konten, nullptr);
    const int anderes = Wert(QStringLiteral("SELECT Min(KontoID) FROM KontoIntern WHERE KontoID<>1")).toInt();
    ASSERT_TRUE(konten->Seek(anderes));
    shell::ShellDienste().AbgleichGenerateForm();
    shell::ShellDienste().AbgleichShowForm(kGiro, ak);
    ASSERT_NE(FormAbgleich(), nullptr);
    EXPECT_EQ(konten->GetID(), kGiro);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("OnlinecenterAbgleich"));
    shell::ShellDienste().AbgleichDestroyForm();
    QApplication::processEvents();
    EXPECT_EQ(FormAbgleich(), nullptr);
    EXPECT_EQ(payments::FormAusgangskorb(), nullptr);
    EXPECT_EQ(konten->GetID(), anderes);
}

} // namespace
