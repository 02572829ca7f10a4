// The online centre end to end on the sample database through the program's own wiring: orders
// saved as the order dialog saves them, three combined into a collective order and one taken out
// again, one deferred, a statement result row opening the reconciliation page, "Senden" against the
// simulated bank, and the deferred one written into a DTA file in a chosen folder and read back.
#include "platform/Clock.h"
#include "testsupport/Lesbarkeit.h"
#include "../../../bookings/tests/ProgrammAmBeispiel.h"

#include "base/NumberDate.h"
#include "controls/grids/Outldbgr.h"
#include "payments/dtaus/frmDta.h"
#include "payments/dtaus/uDTAObject.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "payments/outbox/uAusgangskorbBefehle.h"
#include "payments/print/uDrucker.h"
#include "payments/uAuftragSpeichern.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/commands/uHistory.h"
#include "shell/dbfile/uDbState.h"
#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"

#include <QListWidget>
#include <QPushButton>
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <cmath>

using namespace px;
using namespace px::payments;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

constexpr int kDemoGiro = 1;

using OnlinecenterE2E = bookings::e2e::ProgrammAmBeispiel;

int Ueberweisung(const QString& empfaenger, double betrag)
{
    TAuftragEingabe e;
    e.Art = Auftragsart::Ueberweisung;
    e.Ausfuehrungsart = Ausfuehrung::Online;
    e.KontoID = kDemoGiro;
    e.Empfaenger = empfaenger;
    e.EmpfKontonummer = QStringLiteral("532013000");
    e.EmpfBLZ = QStringLiteral("37040044");
    e.Zweck1 = QStringLiteral("Rechnung ") + empfaenger;
    e.Betrag = betrag;
    e.Datum = todayDayNumber();
    TAuftragSpeichern s;
    const TAuftragSpeichern::TErgebnis r = s.Speichern(e);
    EXPECT_TRUE(r.Gespeichert) << empfaenger.toStdString();
    return r.AkID;
}

TEST_F(OnlinecenterE2E, CollectiveOrderDeferralSendResultRowAndDtaFile)
{
    // The demo bank books a new turnover on the account (as the tool pxsimbank would) ...
    {
        platform::SimulatedBank bank(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        platform::SimTurnover t;
        t.booked = t.value = platform::now().date();
        t.cents = -4250;
        t.name = QStringLiteral("Stadtwerke Beispielstadt");
        t.purpose = {QStringLiteral("Abschlag Maerz")};
        ASSERT_TRUE(bank.addTurnover(QStringLiteral("33355555"), Wert(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID=1")).toString(), t));
        ASSERT_TRUE(bank.save());
        online::InstallOnline(platform::CreateSimulatedBank());
        online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    }
    // ... and a statement query sent at once leaves its entries waiting as a result row.
    ASSERT_TRUE(shell::ShellDienste().QueueKontoAbfrage(kDemoGiro, true));
    {
        shell::test::ModalCounter schliessen(mrOk);
        const bool ok = shell::ShellDienste().SendAusgangskorb();
        EXPECT_TRUE(ok);
    }
    const QList<int> ids = {Ueberweisung(QStringLiteral("Anna Arendt"), 11), Ueberweisung(QStringLiteral("Bernd Brecht"), 22),
                            Ueberweisung(QStringLiteral("Carla Conrad"), 33), Ueberweisung(QStringLiteral("Dora Dietz"), 44),
                            Ueberweisung(QStringLiteral("Emil Ernst"), 55)};
    ASSERT_EQ(ids.size(), 5);

    // The bar button's command shows the centre with the orders and the result row.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
    QApplication::processEvents();
    TFormAusgangskorb* page = FormAusgangskorb();
    ASSERT_TRUE(page);
    EXPECT_EQ(shell::RunMainAction(shell::action::IsOnlinecenterOffen, 0, 0), 1);
    for (int id : ids) {
        ASSERT_GE(page->ZeileVon(id), 0) << id;
        EXPECT_EQ(page->TextIn(page->ZeileVon(id), AkSpalte::Auftrag), QStringLiteral("Überweisung"));
        EXPECT_EQ(page->TextIn(page->ZeileVon(id), AkSpalte::Status), QStringLiteral("Aktiv"));
    }
    // The order the sample database holds is listed with the new ones.
    const int spende = Wert(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE AkEmpfName='Kinderhilfe e.V.'")).toInt();
    ASSERT_GE(page->ZeileVon(spende), 0);
    EXPECT_EQ(page->TextIn(page->ZeileVon(spende), AkSpalte::Betrag), QStringLiteral("-75,00 €"));
    // Result rows are rebuilt from the inbox on every refresh: found by kind each time.
    const auto ergebnisZeile = [&page] {
        for (int r = 0; r < page->Zeilen(); ++r)
            if (page->Zeile(r).akAktiv == 8 && page->Zeile(r).vorgang == 102)
                return page->Zeile(r).akId;
        return 0;
    };
    ASSERT_GT(ergebnisZeile(), 0) << "the statement query left a result row";
    EXPECT_EQ(page->TextIn(page->ZeileVon(ergebnisZeile()), AkSpalte::EmpfInfo), QStringLiteral("1 Eintrag"));

    // Three transfers become a collective order; one is taken out of it again.
    page->WaehleAkIds({ids[0], ids[1], ids[2]});
    QApplication::processEvents();
    EXPECT_TRUE(page->Menue().Enabled(QStringLiteral("mSammlerErstellen")));
    page->OnAnchor(QStringLiteral("mSammlerErstellen"));
    QApplication::processEvents();
    const int kopf = Wert(QStringLiteral("SELECT AkSammlerId FROM Ausgangskorb WHERE AkID=%1").arg(ids[0])).toInt();
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE AkID=%1").arg(kopf)).toInt(), 22);
    EXPECT_EQ(page->ZeileVon(ids[0]), -1) << "members are listed below their head only";
    page->WaehleAkIds({kopf});
    ASSERT_TRUE(page->MitgliederSichtbar());
    EXPECT_EQ(page->dbGridSammler->model()->rowCount(), 3);
    page->WaehleMitglieder({ids[2]});
    page->OnAnchor(QStringLiteral("mSammlerEntfernen"));
    QApplication::processEvents();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkSammlerId=%1 AND AkViewState=0").arg(kopf)).toInt(), 2);
    EXPECT_EQ(std::llround(Wert(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(kopf)).toDouble() * 100), -3300);
    ASSERT_GE(page->ZeileVon(ids[2]), 0);

    // One order deferred, and the sample's donation with it.
    page->WaehleAkIds({ids[4], spende});
    page->OnAnchor(QStringLiteral("mAuftragZurueckstellen"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(ids[4])).toInt(), 4);
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(spende)).toInt(), 4);

    // The picture: an open collective order and a result row.
    page->WaehleAkIds({kopf});
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("onlinecenter.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Onlinecenter"));

    // A click on the statement result opens reconciliation; the centre stays alive behind it.
    page->WaehleAkIds({ergebnisZeile()}, true);
    QApplication::processEvents();
    const shell::TObjHistory& h = shell::TObjHistory::Instance();
    EXPECT_EQ(h.Entry(h.CurrentIndex()).Name, QStringLiteral("OnlinecenterAbgleich")) << [&] {
        QStringList t;
        for (const auto& r : boxes->requests())
            t << r.text;
        return t.join(QLatin1Char('|')).toStdString();
    }() << page->AusgewaehlteZeilen().size();
    ASSERT_EQ(FormAusgangskorb(), page);
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
    QApplication::processEvents();
    page = FormAusgangskorb();
    ASSERT_TRUE(page);

    // "Senden": the collective order, the transfer taken out of it and the fourth order go; the deferred one stays.
    {
        shell::test::ModalCounter schliessen(mrOk);
        page->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
        QApplication::processEvents();
    }
    ASSERT_EQ(FormAusgangskorb(), page) << [&] {
        QStringList t;
        for (const auto& r : boxes->requests())
            t << r.text;
        return t.join(QLatin1Char('|')).toStdString() + " / " + Wert(QStringLiteral("SELECT Max(MText) FROM OnlineHistory WHERE FehlerStatus<>'Ok'")).toString().toStdString();
    }();
    platform::SimulatedBank bank(platform::SimBankStateDir());
    EXPECT_EQ(bank.acceptedOrders(QString::number(kopf)), 1);
    EXPECT_EQ(bank.acceptedOrders(QString::number(ids[2])), 1);
    EXPECT_EQ(bank.acceptedOrders(QString::number(ids[3])), 1);
    EXPECT_EQ(bank.acceptedOrders(QString::number(ids[4])), 0);
    for (int id : {kopf, ids[0], ids[2], ids[3]})
        EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID=%1").arg(id)).toInt(), 0) << id;
    ASSERT_GE(page->ZeileVon(ids[4]), 0);

    // The deferred order into a DTA file in a chosen folder; the question about it answered with yes.
    QTemporaryDir ordner;
    QTemporaryDir druck;
    SetDruckDatei(druck.filePath(QStringLiteral("begleitzettel.pdf")));
    shell::test::OnModal<TFormDTA>([&](TFormDTA* d) {
        d->SetOrdner(ordner.path());
        d->BtnOKClick();
    });
    page->WaehleAkIds({ids[4]});
    // Asked whether all transfers of the account go into the file: only the marked one.
    scoped.reset();
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrYes});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    page->OnAnchor(QStringLiteral("mExportDta"));
    SetDruckDatei(QString());
    TDTAUeberweisung datei;
    ASSERT_EQ(datei.LoadFile(ordner.filePath(dta::kDateiName)), 0);
    ASSERT_EQ(datei.GetCount(), 1);
    EXPECT_EQ(datei.GetItem(0).Name, QStringLiteral("EMIL ERNST"));
    EXPECT_EQ(std::llround(datei.GetItem(0).Betrag * 100), 5500);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID=%1").arg(ids[4])).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM OnlineHistory WHERE Aktion='DTA-Export: Überweisung'")).toInt(), 1);
}

} // namespace

namespace {

void exec(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

// "Regeln anwenden" on a statement result: the account's entries with what the rules made of each
// in the rule panel below; a double click switches an entry's rule result off and on again.
TEST_F(OnlinecenterE2E, TheRulePanelShowsWhatTheRulesMadeOfAStatementEntry)
{
    const int strom = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Strom' AND BaumID = 1")).toInt();
    ASSERT_GT(strom, 0);
    exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, Benennung, SystemRegel, RegelFlag) "
                        "VALUES (9901, 9901, 8, -1, 0, 'Stadtwerke', '', '', %1, 'Stadtwerke', 0, '')")
             .arg(strom));
    const double tag = todayDayNumber();
    exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, VZweckB, "
                        "RegelAnwenden, BuchungId) VALUES (9901, %1, 102, %2, %2, 'Stadtwerke Beispielstadt', -42.5, 'EUR', 'Abschlag Strom', '', 0, 0), "
                        "(9902, %1, 102, %3, %3, 'Baeckerei Korn', -3.2, 'EUR', 'Brot', '', 0, 0)")
             .arg(kDemoGiro)
             .arg(tag)
             .arg(tag + 0.1));
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Onlinecenter")}));
    QApplication::processEvents();
    TFormAusgangskorb* page = FormAusgangskorb();
    ASSERT_TRUE(page);
    int zeile = -1;
    for (int r = 0; r < page->Zeilen(); ++r)
        if (page->Zeile(r).akAktiv == 8 && page->Zeile(r).vorgang == 102 && page->Zeile(r).kontoId == kDemoGiro)
            zeile = r;
    ASSERT_GE(zeile, 0) << "the statement entries wait as a result row";

    // A right click on the result row opens the popup with the statements' items.
    QAbstractItemView* g = page->dbGridAusgangskorb;
    g->scrollTo(g->model()->index(zeile, 0));
    const QPoint p = g->visualRect(g->model()->index(zeile, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, g->viewport()->mapToGlobal(p));
    QApplication::sendEvent(g->viewport(), &e);
    QMenu* m = page->PopupMenuAusgangskorb;
    ASSERT_TRUE(m->isVisible());
    QAction* regeln = m->findChild<QAction*>(QStringLiteral("mUmsatzRegelWerk"));
    ASSERT_NE(regeln, nullptr);
    ASSERT_TRUE(regeln->isEnabled());
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(regeln).center());
    QApplication::processEvents();

    ASSERT_TRUE(page->panelRegelErgebnis->isVisible());
    ASSERT_EQ(page->EingangZeilen(), 2);
    QAbstractItemView* u = page->dbGridEingangskorb;
    const auto waehle = [u](int r) {
        QTest::mouseClick(u->viewport(), Qt::LeftButton, Qt::NoModifier, u->visualRect(u->model()->index(r, 7)).center());
    };
    waehle(0);
    EXPECT_TRUE(page->panelRegelErgebnis->text().contains(QStringLiteral("Eine Regel wurde angewendet."))) << page->panelRegelErgebnis->text().toStdString();
    EXPECT_TRUE(page->panelRegelErgebnis->text().contains(QStringLiteral("Kategorie: Strom")));
    EXPECT_TRUE(page->panelRegelErgebnis->text().contains(QStringLiteral("wird übernommen")));
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("onlinecenter-regelergebnis.png"));
    waehle(1);
    EXPECT_TRUE(page->panelRegelErgebnis->text().startsWith(QStringLiteral("Keine Regel trifft"))) << page->panelRegelErgebnis->text().toStdString();

    // Switched off by a double click, and on again.
    const auto doppelklick = [u, &waehle](int r) {
        waehle(r);
        QTest::mouseDClick(u->viewport(), Qt::LeftButton, Qt::NoModifier, u->visualRect(u->model()->index(r, 7)).center());
    };
    doppelklick(0);
    EXPECT_FALSE(Wert(QStringLiteral("SELECT RegelAnwenden FROM Eingangskorb WHERE EkID = 9901")).toBool());
    EXPECT_TRUE(page->panelRegelErgebnis->text().contains(QStringLiteral("wird nicht übernommen"))) << page->panelRegelErgebnis->text().toStdString();
    doppelklick(0);
    EXPECT_TRUE(Wert(QStringLiteral("SELECT RegelAnwenden FROM Eingangskorb WHERE EkID = 9901")).toBool());
}

TEST_F(OnlinecenterE2E, UpdateButtonQueuesTheTickedAccountsIntoTheOnlineCentre)
{
    exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE Vorgang=102"));
    QStringList eintraege;
    shell::test::OnModal<online::TFormKontenauswahl>([&](online::TFormKontenauswahl* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Konten- & Depotaktualisierung"));
        for (int i = 0; i < d->ChLiBxKonten->count(); ++i) {
            QListWidgetItem* item = d->ChLiBxKonten->item(i);
            eintraege << item->text();
            item->setCheckState(item->data(Qt::UserRole).toInt() == kDemoGiro ? Qt::Checked : Qt::Unchecked);
        }
        d->btnAusgangskorb->click();
    });
    shell::test::ModalCounter notiz(mrOk);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontenAbrufen")));
    EXPECT_TRUE(eintraege.contains(QStringLiteral("Wertpapier-Kursaktualisierung")));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang=102 AND AkAktiv=2 AND DirektSenden=FALSE AND KontoID=%1")
                       .arg(kDemoGiro))
                  .toInt(),
              1);
    EXPECT_EQ(notiz.count, 1) << "the notice that the query waits in the online centre";
    // The tick is remembered for the next update.
    EXPECT_TRUE(Wert(QStringLiteral("SELECT Aktualisieren FROM KontoIntern WHERE KontoID=%1").arg(kDemoGiro)).toBool());
}

TEST_F(OnlinecenterE2E, TheProtocolShowsItsHintAndItsLinkLeadsBackToTheCentre)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
    QApplication::processEvents();
    auto* pane = w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel"));
    ASSERT_TRUE(pane);
    const shell::TObjHistory& h = shell::TObjHistory::Instance();
    // The links of the work area as a click on them hands them on.
    const auto klick = [pane](const char* anker) {
        ASSERT_TRUE(pane->toHtml().contains(QLatin1String(anker))) << anker;
        emit pane->anchorClicked(QUrl(QString::fromLatin1(anker)));
        QApplication::processEvents();
    };
    klick("mOnlineHistoryAnzeigen");
    ASSERT_EQ(h.Entry(h.CurrentIndex()).Name, QStringLiteral("OnlineHistory"));
    const QString text = pane->toPlainText();
    for (const char* zeile : {"Hinweis", "Tage gespeichert", "TAN möglicherweise", "verbraucht!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(zeile))) << zeile << " in " << text.toStdString();

    klick("mAusgangskorbAnzeigen");
    EXPECT_EQ(h.Entry(h.CurrentIndex()).Name, QStringLiteral("Onlinecenter"));
    EXPECT_TRUE(FormAusgangskorb());
}

} // namespace
