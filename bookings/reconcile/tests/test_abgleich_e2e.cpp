// End to end on the sample database through the program's own wiring, with the simulated demo bank:
// a statement fetched for the Girokonto holds one turnover paying a planned booking and two new
// ones; the reconciliation page (opened through the shell's hook, as the online centre does) shows
// the three tables, the planned booking is assigned by hand and the others become new bookings, and
// the bank balance equals the program's. Then the booking test of the same account, after one of the
// new bookings was deleted in the program, lists the bank's turnover for take-over and its link adds
// it again. The statement request of the booking test goes through the send hooks, which the outbox
// fills; here they are the driver's run of the job against the simulator.
#include "bookings/check/frmBuchungTest.h"
#include "bookings/reconcile/frmAbgleich.h"
#include "bookings/centre/uModellGrid.h"

#include "base/NumberDate.h"
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "online/answers/uAntwortHandler.h"
#include "online/uBTBuilder.h"
#include "online/uTrandor.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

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

struct AbgleichAmBeispiel : ProgrammAmBeispiel {
    void TearDown() override
    {
        shell::ShellDienste().QueueKontoAbfrage = {};
        shell::ShellDienste().SendAusgangskorb = {};
        ProgrammAmBeispiel::TearDown();
    }
};

TEST_F(AbgleichAmBeispiel, HandAssignmentThenBookingTestTakesTheMissingTurnoverOver)
{
    const double heute = std::floor(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID=1 AND Standort=3")).toDouble()) + 1;
    platform::setFixedNow(QDateTime(dateFromDayNumber(heute), QTime(10, 0)));
    const int kursiv = Wert(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID=1 AND Standort=2 ORDER BY Buchungsdatum DESC")).toInt();
    ASSERT_GT(kursiv, 0);
    const double kursivBetrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble();
    const double kursivTag = std::min(heute, std::floor(Wert(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble()));
    const double vorher = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=1 AND Standort=3 AND SplittID=0")).toDouble();
    const double bank = vorher + kursivBetrag - 27.45 - 58.00;
    online::RemoveOnline();
    {
        platform::SimulatedBank sim(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        platform::SimAccount* a = sim.state().account(QStringLiteral("33355555"), QStringLiteral("12345678"));
        ASSERT_NE(a, nullptr);
        for (platform::SimAccount& x : sim.state().accounts)
            x.orders.clear();
        // The planned booking's payment comes four days off with another payee text: only the hand
        // assignment joins them.
        a->turnovers = {Umsatz(kursivTag - 4, kursivBetrag, QStringLiteral("Lastschrift Einzug")),
                        Umsatz(heute - 1, -27.45, QStringLiteral("Drogeriemarkt Klar")), Umsatz(heute - 1, -58.00, QStringLiteral("Tankstelle Nord"))};
        a->balance = toCents(bank);
        sim.state().lastRun = dateFromDayNumber(heute);
        ASSERT_TRUE(sim.save());
    }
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
        EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Standort=3 AND Empfaenger='%1' AND Buchungsdatum>=%2")
                            .arg(QString::fromUtf8(name))
                            .arg(heute - 1))
                      .toInt(),
                  1)
            << name;
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=1")).toDouble(),
                Wert(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=1")).toDouble(), 0.005);
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=1")).toDouble(), bank, 0.005);

    // ---- the booking test, one of the new bookings deleted in the program ----
    Sql(QStringLiteral("DELETE FROM Buchung WHERE KontoID=1 AND Empfaenger='Tankstelle Nord' AND Buchungsdatum>=%1").arg(heute - 1));
    // The test asks the bank for the last 30 days.
    Sql(QStringLiteral("UPDATE KontoIntern SET OnlineZeitraum=30 WHERE KontoID=1"));
    shell::ShellDienste().QueueKontoAbfrage = [](int konto, bool sofort) { return konto == kGiro && sofort; };
    shell::ShellDienste().SendAusgangskorb = [] {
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
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Standort=3 AND Empfaenger='Tankstelle Nord' AND Buchungsdatum>=%1")
                       .arg(heute - 1))
                  .toInt(),
              1);
    dlg.Abschliessen();
}

} // namespace
