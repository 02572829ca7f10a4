// End to end on the sample database through the program's own wiring: "Finanzierung" from the bar
// button, a new plan on the sample property, a fixed-rate mortgage through its wizard, a
// building-savings contract through its wizard and then its calculator with a tariff taken over, an
// insurance-backed loan through its wizard, an interest-only loan from a stored template, the blocks
// with their sums, the plan's course and back, a copy made and deleted, and the same
// course after the sample file was closed and opened again.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/defaults/frmLoadKredits.h"
#include "financing/calculators/forms/frmHypothek.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "financing/wizards/TilgPlanFrame.h"
#include "financing/wizards/frmBSVAssi.h"
#include "financing/wizards/frmBauspDa.h"
#include "financing/wizards/frmHypoAssi.h"
#include "financing/wizards/frmKredit.h"
#include "controls/inputs/FltInput.h"
#include "financing/wizards/frmLVAssi.h"
#include "financing/wizards/frmTilgFrei.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace px;

namespace {

// Fixture for the tests below. It builds on the program started on the sample database: the tests
// reach the main window as w and the recorded message boxes as boxes, and steer the financing page
// through FormKredit() and FinanzState().panelClick().
class KreditE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    // Planung › Finanzierung, the first plan loaded: its blocks, or none.
    TFPBausteineFrame* BausteineDesErstenPlans()
    {
        // A menu path that cannot be clicked, or a page showing something other than the overview,
        // gives nullptr, so callers check the result with ASSERT_NE before they use it.
        if (!px::test::ClickMenu(*w, {QStringLiteral("Planung"), QStringLiteral("Finanzierung")}))
            return nullptr;
        auto* uebersicht = qobject_cast<TFPUebersicht*>(FormKredit()->Inhalt());
        if (!uebersicht)
            return nullptr;
        // The row is selected before "Load" because the command carries no plan of its own; the
        // selection tells it which one is meant.
        uebersicht->Grid->selectRow(0);
        FinanzState().panelClick(QStringLiteral("Load"));
        // Lets queued events run before the content is read again; by then the block frame should
        // have taken the overview's place.
        QApplication::processEvents();
        return qobject_cast<TFPBausteineFrame*>(FormKredit()->Inhalt());
    }
};

// Finds an open window by its type, since the windows are created inside the program and no test
// holds a pointer to them. Hidden windows of the same type are skipped, the first visible one
// wins, and nullptr means none is open. T must be a QObject class with its own meta object, or
// qobject_cast cannot tell it apart.
template <class T> T* offen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Runs a command by its component name through the program's command table, so a test sees the
// same outcome code the shell gets, for example Ran.
shell::TCommandResult befehl(const char* name)
{
    return shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QString::fromLatin1(name)));
}

// The new-block dialog with a kind and a name; the wizard it starts is driven by `assistent`.
void neuerBaustein(int art, const QString& name, std::function<void()> assistent)
{
    // The timer is set before "New" is triggered because that call opens the dialog and returns
    // after it has closed. The zero timeout fires in the dialog's own event loop, where the lambda
    // can operate it. The captures are copies, so they do not depend on the caller's variables. A
    // failed ASSERT in here leaves the lambda, not the test.
    QTimer::singleShot(0, [=] {
        TDLGNewKredit* d = offen<TDLGNewKredit>();
        ASSERT_NE(d, nullptr);
        d->RGKreditArt->button(art)->click();
        d->EditKreditBez->setText(name);
        // Queued before the click for the same reason: BtnOk starts the wizard within the click,
        // and the assistent callback has to be waiting when the wizard's event loop begins.
        QTimer::singleShot(0, assistent);
        d->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    FinanzState().panelClick(QStringLiteral("New"));
}

// Key figures of a plan's course, with the amounts as whole cents, so that two runs can be
// compared with EXPECT_EQ instead of a tolerance.
struct Verlauf {
    int engines = 0;
    qint64 zahlungen = 0, zinsen = 0;
};

// Computes the course from the database with a newly built TFinanzPlaene, independent of open
// frames, which is why it can be called before and after the file is reopened. Amounts are rounded
// to cents: 1234.56 becomes 123456.
Verlauf verlauf(int plan)
{
    TFinanzPlaene p(data::financing::DBMod(), KreditSpeicher());
    auto fp = p.PlanVerlauf(plan, QStringLiteral("x"));
    const TFPlanKennzahlen k = fp->GetKennzahlen();
    return {fp->HypoCount(), std::llround(k.Zahlungen * 100), std::llround(k.Zinsen * 100)};
}

} // namespace

// The overview offers the properties: the sample's at first, a second one chosen with the keyboard
// shows its own plans and becomes current.
TEST_F(KreditE2E, TheOverviewOffersTheProperties)
{
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Planung"), QStringLiteral("Finanzierung")}));
    ASSERT_NE(FormKredit(), nullptr);
    auto* u = qobject_cast<TFPUebersicht*>(FormKredit()->Inhalt());
    ASSERT_NE(u, nullptr);
    // One property at the start is the baseline for the count of 2 after the insert below.
    ASSERT_EQ(u->cbObjekt->count(), 1);
    EXPECT_EQ(u->cbObjekt->currentText(), QStringLiteral("Reihenhaus Lindenweg (Familie Muster)"));
    ASSERT_EQ(u->Grid->rowCount(), 1);
    EXPECT_EQ(u->Grid->item(0, 0)->text(), QStringLiteral("Finanzierung Reihenhaus"));
    EXPECT_EQ(u->Grid->item(0, 1)->text(), QStringLiteral("330.000,00 EUR"));
    QApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("finanzierung-objektwahl.png"));

    // A second property of the household with a plan of its own.
    auto& mod = data::financing::DBMod();
    // The new property gets the current user's index, which makes it part of the same household
    // and lets the overview offer it.
    mod.Db().Exec(QStringLiteral("INSERT INTO Object_Master (UserIndex, HausType, Bezeichnung) VALUES (?, 0, 'Ferienwohnung')"), {mod.AktUserIndex});
    // The highest index is taken as that of the row just inserted; the plan below is attached to
    // it, and the selection is checked against it.
    const int zweites = mod.Db().Value(QStringLiteral("SELECT max(ObjectIndex) FROM Object_Master")).toInt();
    mod.Db().Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung, Eigenkapital) VALUES (?, 'Plan Ferienwohnung', 0)"), {zweites});
    mod.RefreshTables();
    // The page is opened again after the refresh, and u is fetched anew, because the earlier
    // pointer may belong to content that has been replaced.
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Planung"), QStringLiteral("Finanzierung")}));
    u = qobject_cast<TFPUebersicht*>(FormKredit()->Inhalt());
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->cbObjekt->count(), 2);
    u->cbObjekt->setFocus();
    // One step down moves from the first entry to the second. The key goes through the combo box's
    // own handling, so the test covers the change a user triggers, including the plan list and the
    // current property that follow from it.
    QTest::keyClick(u->cbObjekt, Qt::Key_Down);
    EXPECT_EQ(u->Objekt(), zweites);
    EXPECT_EQ(mod.AktObjectIndex, zweites);
    ASSERT_EQ(u->Grid->rowCount(), 1);
    EXPECT_EQ(u->Grid->item(0, 0)->text(), QStringLiteral("Plan Ferienwohnung"));
}

TEST_F(KreditE2E, PlanWithBlocksFromTheBarButton)
{
    ASSERT_EQ(befehl("btnFinanzierung"), shell::TCommandResult::Ran);
    ASSERT_NE(FormKredit(), nullptr);
    // The sample file names no last property: the overview starts on the household's property.
    EXPECT_EQ(data::financing::DBMod().AktObjectIndex, 2);
    // Walks through the message boxes recorded so far: the command must not have complained about
    // a missing property.
    for (const auto& r : boxes->requests())
        EXPECT_NE(r.text, QStringLiteral("Sie müssen erst ein Objekt anlegen!"));

    // The sample property chosen, the menu item shows its plans.
    data::financing::DBMod().SelectUserObjectPlan(1, 2, -1);
    ASSERT_EQ(befehl("mFinanzierungen"), shell::TCommandResult::Ran);
    auto* uebersicht = qobject_cast<TFPUebersicht*>(FormKredit()->Inhalt());
    ASSERT_NE(uebersicht, nullptr);
    EXPECT_EQ(uebersicht->Grid->rowCount(), 1);
    EXPECT_EQ(FormKredit()->lbFrameTitle->text(), QStringLiteral("Finanzierungspläne:"));

    // panelClick acts on the frame currently shown. On the overview "New" creates a plan at once
    // and moves to its blocks; on the block frame the same word opens the new-block dialog.
    FinanzState().panelClick(QStringLiteral("New"));
    QApplication::processEvents();
    auto* frame = qobject_cast<TFPBausteineFrame*>(FormKredit()->Inhalt());
    ASSERT_NE(frame, nullptr);
    // Kept for the rest of the test: the queries below filter by this index, and the course is
    // computed for it again after the file has been reopened.
    const int plan = data::financing::DBMod().AktFPlanIndex;
    EXPECT_EQ(frame->DBFPlanBezeichnung->text(), QStringLiteral("Neuer Finanzplan"));

    // Kind 0 is the fixed-rate mortgage, as the type "Hypo (fest)" confirms afterwards.
    neuerBaustein(0, QStringLiteral("Hypothek Neubau"), [] {
        TfrmHypoAssi* a = offen<TfrmHypoAssi>();
        ASSERT_NE(a, nullptr);
        a->Feld<QLineEdit>(QStringLiteral("EDNominalBetrag"))->setText(QStringLiteral("150000"));
        a->btnWeiter->click();
        a->Feld<QLineEdit>(QStringLiteral("EDNominalZins"))->setText(QStringLiteral("4,5"));
        // Goes through the remaining pages with their defaults. The loop ends on the last step, or
        // earlier if a page disables the button, so a rejected entry cannot keep it running for
        // ever. The click after the loop finishes the wizard.
        while (a->Logik().Aktuell() != THypoAssiLogik::Fertig && a->btnWeiter->isEnabled())
            a->btnWeiter->click();
        a->btnWeiter->click();
    });
    ASSERT_EQ(frame->Bausteine().size(), 1u);
    EXPECT_EQ(frame->Bausteine()[0].Typ, QStringLiteral("Hypo (fest)"));
    EXPECT_NEAR(frame->Bausteine()[0].Betrag, 150000, 0.005);

    neuerBaustein(2, QStringLiteral("BSV Neubau"), [] {
        TfrmBSVAssi* a = offen<TfrmBSVAssi>();
        ASSERT_NE(a, nullptr);
        a->btnWeiter->click(); // new contract
        a->Feld<QLineEdit>(QStringLiteral("Summe"))->setText(QStringLiteral("50000"));
        a->btnWeiter->click();
        a->Feld<QLineEdit>(QStringLiteral("Sparrate"))->setText(QStringLiteral("300"));
        while (a->Logik().Aktuell() != TBSVAssiLogik::Fertig && a->btnWeiter->isEnabled())
            a->btnWeiter->click();
        a->btnWeiter->click();
    });
    ASSERT_EQ(frame->Bausteine().size(), 2u);

    // A mortgage from the stored template of the sample's default owner, through the mortgage form.
    QTimer::singleShot(0, [] {
        // With CBVorlage ticked, the path leads through the template list to the mortgage form
        // instead of the wizard. That makes three windows, one inside the other, so there are
        // three nested timers, each queued just before the click that opens the next window.
        TDLGNewKredit* d = offen<TDLGNewKredit>();
        ASSERT_NE(d, nullptr);
        d->RGKreditArt->button(0)->click();
        d->EditKreditBez->setText(QStringLiteral("Aus Vorlage"));
        d->CBVorlage->setChecked(true);
        QTimer::singleShot(0, [] {
            TLoadKreditsFR* l = offen<TLoadKreditsFR>();
            ASSERT_NE(l, nullptr);
            ASSERT_GT(l->DBGrid->rowCount(), 0);
            QTimer::singleShot(0, [] {
                THypoDarlehenVarForm* f = offen<THypoDarlehenVarForm>();
                ASSERT_NE(f, nullptr);
                f->btnOk->click();
            });
            l->btnLaden->click();
        });
        d->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    FinanzState().panelClick(QStringLiteral("New"));
    ASSERT_EQ(frame->Bausteine().size(), 3u);
    EXPECT_EQ(data::financing::DBMod().Db().Value(QStringLiteral("SELECT count(*) FROM Hypoth WHERE FPlanIndex = ? AND Bezeichnung = 'Aus Vorlage'"),
                                                  {plan}).toInt(), 1);

    // The contract through its calculator, with a tariff of the conditions file taken over.
    int bsv = 0;
    // Looks for the contract by its type instead of assuming a position. The index is then used as
    // a grid row, which relies on the list and the grid having the same order, and the loop relies
    // on the contract added above being present.
    while (frame->Bausteine()[static_cast<std::size_t>(bsv)].Typ != QLatin1String("Bausparvertrag"))
        ++bsv;
    frame->Grid->selectRow(bsv);
    QString institut;
    // institut is captured by reference and filled while the calculator is open. "Load" below
    // returns after the form has closed, so the variable is set by the time it is compared.
    QTimer::singleShot(0, [&institut] {
        TBauspDaForm* f = offen<TBauspDaForm>();
        ASSERT_NE(f, nullptr);
        QTimer::singleShot(0, [] {
            TBSVKonditionen* k = offen<TBSVKonditionen>();
            ASSERT_NE(k, nullptr);
            ASSERT_GT(k->Liste->rowCount(), 0);
            k->Liste->setCurrentCell(0, 0);
            k->findChild<QPushButton*>(QStringLiteral("btnUebernehmen"))->click();
        });
        // This click returns after the conditions window has closed, with its timer having picked
        // the first tariff. The number read on the next line is therefore the one taken over.
        f->btnTarif->click();
        institut = f->EDBausparnummer->text();
        EXPECT_FALSE(institut.isEmpty());
        f->PageControl1->setCurrentIndex(TBausparRechner::Uebersicht);
        px::bookings::e2e::Grab(f, QStringLiteral("bausparvertrag.png"));
        f->btnOk->click();
    });
    // On the block frame "Load" opens the calculator of the selected block. The count stays at 3
    // because the contract is edited, not added, and the number is then read back from the table
    // to show that it was saved.
    FinanzState().panelClick(QStringLiteral("Load"));
    ASSERT_EQ(frame->Bausteine().size(), 3u);
    const QString gespeichert = data::financing::DBMod().Db().Value(QStringLiteral("SELECT Bausparnummer FROM Bauspar WHERE FPlanIndex = ?"), {plan}).toString();
    EXPECT_EQ(gespeichert, institut);

    // An insurance-backed loan through its wizard.
    neuerBaustein(3, QStringLiteral("LV Neubau"), [] {
        TfrmLVAssi* a = offen<TfrmLVAssi>();
        ASSERT_NE(a, nullptr);
        // If an ASSERT leaves the lambda early or the wizard stays on a page, the guard cancels
        // it. Otherwise the wizard would remain open and the "New" call waiting on it would not
        // return.
        const auto zu = qScopeGuard([a] {
            if (a->isVisible())
                a->btnAbbrechen->click();
        });
        a->EDNominalBetrag->setText(QStringLiteral("70000"));
        a->btnWeiter->click();
        a->EDNominalZins->setText(QStringLiteral("4,2"));
        // The fixed-interest date is set relative to the contract date in the wizard, 15 years
        // later, so the entry does not depend on the day the test runs.
        a->DPZinsfestschreibung->setDate(a->VertragsabsDate->date().addYears(15));
        // Here the last page is recognised by the button's caption, which changes to "&Fertig",
        // and not by a step of the wizard's logic as in the two wizards above.
        while (a->btnWeiter->text() != QLatin1String("&Fertig") && a->btnWeiter->isEnabled())
            a->btnWeiter->click();
        a->btnWeiter->click();
    });
    ASSERT_EQ(frame->Bausteine().size(), 4u);
    // The file keeps its amounts in its own currency.
    const double faktor = data::financing::DBMod().Waehrungsfaktor;
    // The stored amount is divided by the currency factor to get back to the amount typed. With a
    // factor of 2, for instance, 140000 in the table would stand for 70000.
    EXPECT_NEAR(data::financing::DBMod().Db().Value(QStringLiteral("SELECT NominalBetrag FROM Lebens WHERE FPlanIndex = ? AND Bezeichnung = 'LV Neubau'"),
                                                    {plan}).toDouble() / faktor, 70000, 0.01);

    // An interest-only loan from the sample's stored template, through its calculator.
    QTimer::singleShot(0, [] {
        TDLGNewKredit* d = offen<TDLGNewKredit>();
        ASSERT_NE(d, nullptr);
        d->RGKreditArt->button(5)->click();
        d->EditKreditBez->setText(QStringLiteral("Endfällig aus Vorlage"));
        d->CBVorlage->setChecked(true);
        QTimer::singleShot(0, [] {
            TLoadKreditsFR* l = offen<TLoadKreditsFR>();
            ASSERT_NE(l, nullptr);
            // The list is expected to show just the template of the chosen kind; kind 5 is the
            // interest-only loan. The amount in the form, 30.000,00, must come back from the
            // database further down.
            ASSERT_EQ(l->DBGrid->rowCount(), 1);
            EXPECT_EQ(l->DBGrid->item(0, 0)->text(), QStringLiteral("Vorlage tilgungsfreies Darlehen"));
            l->DBGrid->selectRow(0);
            QTimer::singleShot(0, [] {
                THypoTilgFreiForm* f = offen<THypoTilgFreiForm>();
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->EDNominalBetrag->text(), QStringLiteral("30.000,00"));
                f->btnOk->click();
            });
            l->btnLaden->click();
        });
        d->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    FinanzState().panelClick(QStringLiteral("New"));
    ASSERT_EQ(frame->Bausteine().size(), 5u);
    EXPECT_NEAR(data::financing::DBMod().Db().Value(QStringLiteral("SELECT NominalBetrag FROM Hypoth WHERE FPlanIndex = ? AND Bezeichnung = ?"),
                                                    {plan, QStringLiteral("Endfällig aus Vorlage")}).toDouble() / faktor, 30000, 0.01);

    // The sums of the list.
    EXPECT_FALSE(frame->findChild<QLabel*>(QStringLiteral("DBFPSum"))->text().isEmpty());
    EXPECT_FALSE(frame->findChild<QLabel*>(QStringLiteral("LFRest"))->text().isEmpty());
    px::bookings::e2e::Grab(w.get(), QStringLiteral("finanzierung.png"));

    // The plan's course in the schedule frame, and back.
    FinanzState().panelClick(QStringLiteral("Plan"));
    ASSERT_NE(TilgFrameInstanz(), nullptr);
    px::bookings::e2e::Grab(w.get(), QStringLiteral("zahlungsverlauf.png"));
    FinanzState().panelClick(QStringLiteral("Back"));
    // A frame released with deleteLater() is not reliably destroyed by processEvents() at this
    // loop level. Sending the deferred deletions explicitly makes it go now, so the instance
    // pointer can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TilgFrameInstanz(), nullptr);
    // The same block frame must come back, not a new one: the schedule was shown over it and left
    // it alive.
    EXPECT_EQ(FormKredit()->Inhalt(), frame);
    const Verlauf vorher = verlauf(plan);
    EXPECT_GE(vorher.engines, 3);

    // Back to the overview: the plan copied and the copy deleted.
    FinanzState().panelClick(QStringLiteral("Back"));
    QApplication::processEvents();
    uebersicht = qobject_cast<TFPUebersicht*>(FormKredit()->Inhalt());
    ASSERT_NE(uebersicht, nullptr);
    // Two rows: the sample's plan and the new one. The new plan is in row 1, which is why that row
    // is selected for the copy.
    ASSERT_EQ(uebersicht->Grid->rowCount(), 2);
    uebersicht->Grid->selectRow(1);
    QTimer::singleShot(0, [] {
        // The name dialog is found by its button, not by its type. The visibility check keeps
        // hidden windows with a button of the same name out of it.
        for (QWidget* d : QApplication::topLevelWidgets())
            if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("btnUebernehmen")); ok && d->isVisible()) {
                EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EdName"))->text(), QStringLiteral("Kopie: Neuer Finanzplan"));
                ok->click();
            }
    });
    FinanzState().panelClick(QStringLiteral("Copy"));
    ASSERT_EQ(uebersicht->Grid->rowCount(), 3);
    EXPECT_EQ(uebersicht->Grid->item(2, 0)->text(), QStringLiteral("Kopie: Neuer Finanzplan"));
    {
        // The scripted answer confirms the deletion. The handler applies within this block, so
        // later message boxes go to the fixture's own handling again.
        auto ja = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
        ScopedMsgBoxHandler s(ja);
        uebersicht->Grid->selectRow(2);
        FinanzState().panelClick(QStringLiteral("Kill"));
    }
    EXPECT_EQ(uebersicht->Grid->rowCount(), 2);

    // Closed and opened again: the same course.
    shell::CloseDatenbankUI(true, false);
    // Closing the database takes the financing page with it. The frame and overview pointers from
    // above must not be used from here on.
    EXPECT_EQ(FormKredit(), nullptr);
    ASSERT_TRUE(shell::OpenBeispielDatenbank());
    // The start's own follow-ups (start page, notices) are not this test's.
    QCoreApplication::removePostedEvents(w.get(), shell::TMenuCommandEvent::EventType());
    w->setEnabled(true);
    // Computed from the reopened file, so equal cents show that the blocks were stored completely
    // and not just held in memory.
    const Verlauf nachher = verlauf(plan);
    EXPECT_EQ(nachher.engines, vorher.engines);
    EXPECT_EQ(nachher.zahlungen, vorher.zahlungen);
    EXPECT_EQ(nachher.zinsen, vorher.zinsen);

    // A loan account linked to the sample plan opens the page on that plan's blocks.
    const int konto = px::bookings::e2e::Wert(QStringLiteral("SELECT Min(KontoID) FROM KontoIntern")).toInt();
    {
        // Writes the link through the program's main database connection, where the accounts are
        // kept, and not through the financing module used for the plans. The unique_ptr frees the
        // query at the end of the block.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = 2 WHERE KontoID = %1").arg(konto));
        q->ExecSql();
    }
    // The hook is checked before it is called, as calling an empty one would end the test with an
    // exception instead of a clear failure.
    ASSERT_TRUE(shell::ShellDienste().ShowKreditSeite);
    shell::ShellDienste().ShowKreditSeite(konto);
    QApplication::processEvents();
    ASSERT_NE(FormKredit(), nullptr);
    EXPECT_NE(qobject_cast<TFPBausteineFrame*>(FormKredit()->Inhalt()), nullptr);
    EXPECT_EQ(data::financing::DBMod().AktFPlanIndex, 2);
}

TEST_F(KreditE2E, SampleFileHoldsATemplateOfEachKind)
{
    auto& mod = data::financing::DBMod();
    // The position in this array is the template kind passed to LadeVorlagen and VorlagenArt. It
    // is not the numbering of the new-block dialog: building savings is 0 here but button 2 there.
    const char* const namen[] = {"Vorlage Bausparvertrag", "Autokredit Demobank", "Vorlage variables Darlehen", "Vorlage Versicherungsdarlehen",
                                 "Vorlage Tilgungsdarlehen", "Vorlage tilgungsfreies Darlehen"};
    for (int art = 0; art < 6; ++art) {
        SCOPED_TRACE(art);
        // Created before the templates are read and alive until the end of the pass, so it also
        // covers loading the block by its index below.
        TVorlagenBesitzer besitzer(mod);
        const std::vector<TKreditVorlage> v = LadeVorlagen(mod, art);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].Bezeichnung, QString::fromUtf8(namen[art]));
        EXPECT_GT(v[0].Betrag, 0);
        // Each loads as its kind.
        std::unique_ptr<TKreditBase> b = KreditSpeicher().LoadKreditObject(v[0].Index, VorlagenArt(art)->LadeCode);
        ASSERT_TRUE(b);
        // The load code is passed in and checked on the result, so a template stored under the
        // wrong kind shows up here.
        EXPECT_EQ(b->LadeCode(), VorlagenArt(art)->LadeCode);
        EXPECT_EQ(b->Bezeichnung, QString::fromUtf8(namen[art]));
    }
}

// A variable-rate mortgage as a user makes one: from the menu to the sample plan's blocks, the kind
// chosen with the arrow key and its name typed in "Kreditart auswählen", the wizard's amounts with
// their currency, and the block in the list under that name with its amount. The plan's totals,
// which start from a property price the program keeps nowhere, stay out of sight.
TEST_F(KreditE2E, VariableMortgageFromTheMenuKeepsItsNameAndShowsItsCurrency)
{
    auto* frame = BausteineDesErstenPlans();
    ASSERT_NE(frame, nullptr);
    for (const char* summe : {"EdEigenkapital", "lObjectPreis", "LFRest"})
        EXPECT_FALSE(frame->findChild<QWidget*>(QLatin1String(summe))->isVisible()) << summe;
    // The sample plan brings its own blocks, so the test compares with this count plus one and not
    // with a fixed number.
    const std::size_t vorher = frame->Bausteine().size();

    // Filled inside the nested lambdas and checked after "New" has returned. If a lambda stops
    // early they stay empty, and the comparisons below fail.
    QString nameImAssistenten, waehrung, rateWaehrung;
    QDate vertragGetippt;
    QTimer::singleShot(0, [&] {
        TDLGNewKredit* d = offen<TDLGNewKredit>();
        ASSERT_NE(d, nullptr);
        // Keyboard focus takes effect in the active window, and a test run does not reliably
        // activate a new dialog by itself. Without this the arrow key and the typing might miss
        // their fields.
        QApplication::setActiveWindow(d);
        QAbstractButton* fest = d->RGKreditArt->button(0);
        fest->setFocus();
        QTest::keyClick(fest, Qt::Key_Down);
        EXPECT_TRUE(d->RGKreditArt->button(1)->isChecked());
        QTest::keyClicks(d->EditKreditBez, QStringLiteral("Variabel Neubau"));
        QTimer::singleShot(0, [&] {
            TfrmHypoAssi* a = offen<TfrmHypoAssi>();
            ASSERT_NE(a, nullptr);
            const auto zu = qScopeGuard([a] {
                if (a->isVisible())
                    a->btnAbbrechen->click();
            });
            EXPECT_EQ(a->windowTitle(), QStringLiteral("Variables Hypothekendarlehen"));
            QApplication::setActiveWindow(a);
            auto* betrag = a->Feld<QLineEdit>(QStringLiteral("EDNominalBetrag"));
            betrag->setFocus();
            // Typing replaces the selected content. Without the selection the digits would be
            // inserted into the default: "0,00" could become "0,00200000".
            betrag->selectAll();
            QTest::keyClicks(betrag, QStringLiteral("200000"));
            // The label is searched under the field's own parent, so it is the currency beside
            // this field and not one from elsewhere in the wizard.
            if (auto* l = betrag->parentWidget()->findChild<QLabel*>(QStringLiteral("Waehrung")))
                waehrung = l->text();
            // Clicked into the day and typed whole, as in every date field.
            auto* vertrag = a->Feld<QDateEdit>(QStringLiteral("VertragsabsDate"));
            auto* vertragText = vertrag->findChild<QLineEdit*>();
            // The click lands two pixels from the left edge at mid height, which puts the cursor
            // in the day section. From there the whole date can be typed with its dots, and the
            // value is read at once, before a page change could alter it.
            QTest::mouseClick(vertragText, Qt::LeftButton, {}, QPoint(2, vertragText->height() / 2));
            QTest::keyClicks(vertrag, QStringLiteral("01.03.2025"));
            vertragGetippt = vertrag->date();
            QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
            auto* zins = a->Feld<QLineEdit>(QStringLiteral("EDNominalZins"));
            zins->setFocus();
            zins->selectAll();
            QTest::keyClicks(zins, QStringLiteral("3,5"));
            if (auto* l = a->Feld<QLineEdit>(QStringLiteral("EDAnfangsTilgungDEM"))->parentWidget()->findChild<QLabel*>(QStringLiteral("Waehrung")))
                rateWaehrung = l->text();
            while (a->Logik().Aktuell() != THypoAssiLogik::Fertig && a->btnWeiter->isEnabled())
                QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
            // Read on the last page, before the final click closes the wizard: the name typed in
            // the dialog must have arrived here.
            nameImAssistenten = a->Feld<QLineEdit>(QStringLiteral("EDBezeichnung"))->text();
            QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        });
        // Return in the name field confirms the dialog as a user would, in place of a click on
        // BtnOk. The timer for the wizard is already queued at this point.
        QTest::keyClick(d->EditKreditBez, Qt::Key_Return);
    });
    FinanzState().panelClick(QStringLiteral("New"));
    EXPECT_EQ(waehrung, QStringLiteral("EUR"));
    EXPECT_EQ(rateWaehrung, QStringLiteral("EUR"));
    EXPECT_EQ(nameImAssistenten, QStringLiteral("Variabel Neubau"));
    EXPECT_EQ(vertragGetippt, QDate(2025, 3, 1));
    ASSERT_EQ(frame->Bausteine().size(), vorher + 1);
    // Searches the row by the name in column 1, as the position of the new block is not fixed. If
    // it is missing, -1 remains and the ASSERT stops before the cells are read.
    int zeile = -1;
    for (int r = 0; r < frame->Grid->rowCount(); ++r)
        if (frame->Grid->item(r, 1)->text() == QLatin1String("Variabel Neubau"))
            zeile = r;
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(frame->Grid->item(zeile, 0)->text(), QStringLiteral("Hypo (variabel)"));
    EXPECT_EQ(frame->Grid->item(zeile, 2)->text(), QStringLiteral("200.000,00 EUR"));
}

// Leaving a block's schedule for another page: the closing frames give back their menus, and the
// work area keeps the next page's items.
TEST_F(KreditE2E, TheNextPageKeepsItsWorkAreaWhenTheScheduleCloses)
{
    // Reads the captions from the shared work area at the time of the call, so the same lambda
    // serves for the state before and after the page change.
    const auto beschriftungen = [] {
        QStringList out;
        for (const shell::TArbeitsbereichElement& e : shell::TObjArbeitsbereich::Instance().Elements())
            out << e.Caption;
        return out;
    };
    auto* frame = BausteineDesErstenPlans();
    ASSERT_NE(frame, nullptr);
    frame->Grid->selectRow(0);
    // "TPlan" opens the schedule of the selected block, whereas "Plan" in the test above shows the
    // course of the whole plan.
    FinanzState().panelClick(QStringLiteral("TPlan"));
    QApplication::processEvents();
    ASSERT_NE(TilgFrameInstanz(), nullptr);
    // The schedule's item must be there first; otherwise its absence after the change would prove
    // nothing.
    ASSERT_TRUE(beschriftungen().contains(QStringLiteral("Tilgungsplan...")));

    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Kategorien")}));
    QApplication::processEvents();
    const QStringList danach = beschriftungen();
    // On failure the captions actually found are printed, joined with "|".
    EXPECT_TRUE(danach.contains(QStringLiteral("Kategoriebaum"))) << danach.join(QLatin1Char('|')).toStdString();
    for (const char* finanz : {"Finanzierungspläne...", "Bausteine...", "Tilgungsplan..."})
        EXPECT_FALSE(danach.contains(QString::fromUtf8(finanz))) << finanz;
}
