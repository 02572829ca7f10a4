// The tool buttons of the loan forms and wizards on the sample database through the program's own
// wiring: each opens its dialog, the dialog is worked once its own exec() runs, and afterwards the
// calling form is still open with what was typed, hands its result over on OK, and the main window
// takes a mouse click again.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/defaults/frmLoadKredits.h"
#include "financing/calculators/forms/frmHypothek.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/frmZinswaage.h"
#include "financing/wizards/frmBSVAssi.h"
#include "financing/wizards/frmBauspDa.h"
#include "financing/wizards/frmHypoAssi.h"
#include "financing/wizards/frmKredit.h"
#include "financing/wizards/frmLVAssi.h"
#include "financing/wizards/frmLVKonditionen.h"
#include "financing/wizards/frmLebensver.h"
#include "financing/wizards/frmTilgFrei.h"
#include "shell/dialogs/frmMPInfo.h"
#include "platform/Paths.h"
#include "testsupport/MenuWalk.h"
#include "testsupport/NestedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace px;

namespace {

// A click on the box of a check box or radio button itself (the centre of a wide row lies beside its text).
void haken(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2)); }

class WerkzeugE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void TearDown() override
    {
        test::DropPendingSteps();
        ProgrammAmBeispiel::TearDown();
    }

    QTextBrowser* pane() const { return w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")); }

    // "Finanzierung" from the bar, the sample property's plan "Finanzierung Reihenhaus" loaded.
    TFPBausteineFrame* bausteine()
    {
        auto* bar = w->findChild<QToolButton*>(QStringLiteral("btnFinanzierung"));
        if (!bar) {
            ADD_FAILURE() << "no bar button Finanzierung";
            return nullptr;
        }
        QTest::mouseClick(bar, Qt::LeftButton);
        // The sample file names no last property; the sample's own one is taken.
        data::financing::DBMod().SelectUserObjectPlan(1, 2, -1);
        QTest::mouseClick(bar, Qt::LeftButton);
        auto* uebersicht = FormKredit() ? qobject_cast<TFPUebersicht*>(FormKredit()->Inhalt()) : nullptr;
        if (!uebersicht) {
            ADD_FAILURE() << "no plan overview";
            return nullptr;
        }
        for (int r = 0; r < uebersicht->Grid->rowCount(); ++r)
            if (uebersicht->Grid->item(r, 0)->text() == QLatin1String("Finanzierung Reihenhaus"))
                uebersicht->Grid->selectRow(r);
        test::ClickLink(pane(), QStringLiteral("Laden"));
        QApplication::processEvents();
        auto* frame = qobject_cast<TFPBausteineFrame*>(FormKredit()->Inhalt());
        if (!frame)
            ADD_FAILURE() << "no building blocks";
        return frame;
    }

    // The row of the block with this name chosen with the mouse.
    void waehle(TFPBausteineFrame* frame, const QString& name)
    {
        for (int r = 0; r < frame->Grid->rowCount(); ++r)
            if (frame->Grid->item(r, 1)->text() == name) {
                QTest::mouseClick(frame->Grid->viewport(), Qt::LeftButton, {}, frame->Grid->visualItemRect(frame->Grid->item(r, 1)).center());
                return;
            }
        ADD_FAILURE() << "no block " << name.toStdString();
    }

    // A new block of a kind through the new-block dialog: kind and name chosen, "Aus Vorlage" ticked
    // when asked for, OK pressed; `weiter` runs on what opens next.
    void neuerBaustein(int art, const QString& name, bool vorlage)
    {
        test::WhenModal<TDLGNewKredit>([art, name, vorlage](TDLGNewKredit* d) {
            haken(d->RGKreditArt->button(art));
            d->EditKreditBez->clear();
            QTest::keyClicks(d->EditKreditBez, name);
            if (vorlage)
                haken(d->CBVorlage);
            if (vorlage)
                test::WhenModal<TLoadKreditsFR>([](TLoadKreditsFR* l) {
                    ASSERT_GT(l->DBGrid->rowCount(), 0);
                    l->DBGrid->selectRow(0);
                    QTest::mouseClick(l->btnLaden, Qt::LeftButton);
                });
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton);
        });
        test::ClickLink(pane(), QStringLiteral("Neu"));
    }

    bool hauptfensterNimmtKlick() { return test::TakesClick(w->statusBar()); }
};

// Presses a tool of the running form with the mouse. `innen` works the dialog it opens once that
// dialog runs; once control is back in the form's own event loop, `danach` runs on the form (it
// never does when the form ended meanwhile) and sets `zurueck`.
template <class Form, class Innen>
void werkzeug(QAbstractButton* knopf, std::function<void(Innen*)> innen, std::function<void(Form*)> danach, bool& zurueck)
{
    test::WhenModal<Innen>(std::move(innen));
    QTest::mouseClick(knopf, Qt::LeftButton);
    test::WhenModal<Form>(
        [&zurueck, danach = std::move(danach)](Form* f) {
            zurueck = true;
            danach(f);
        },
        3000);
}

// Typed into the field as a user does: the field's window active and the field focused first (a
// number field keeps its own text only while it has the focus).
void tippe(QLineEdit* e, const QString& text)
{
    QApplication::setActiveWindow(e->window());
    e->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(e->hasFocus()) << e->objectName().toStdString();
    e->selectAll();
    QTest::keyClicks(e, text);
}

void escape(QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }

// The first offer of a conditions list taken over with the mouse.
template <class Liste>
void uebernimmErstes(Liste* d, QTableView* tabelle, QAbstractButton* uebernehmen)
{
    ASSERT_GT(tabelle->model()->rowCount(), 0);
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, tabelle->visualRect(tabelle->model()->index(0, 0)).center());
    QTest::mouseClick(uebernehmen, Qt::LeftButton);
    (void)d;
}

void seite(QTabWidget* tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
}

QString hypothekName(const QString& alt)
{
    return data::financing::DBMod().Db().Value(QStringLiteral("SELECT Bezeichnung FROM Hypoth WHERE Bezeichnung = ?"), {alt}).toString();
}

} // namespace

// "Kritischer Zins", "Aktuelle Zinskonditionen einlesen..." and the commitment-interest tool of the
// sample plan's fixed-rate mortgage: the form stays open with the new name and the tariff taken over.
TEST_F(WerkzeugE2E, MortgageFormToolsKeepTheFormAndItsEdits)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    waehle(frame, QStringLiteral("Hypothek Stadtsparkasse"));
    bool nachZinswaage = false, nachKonditionen = false, nachBereitstellung = false;
    QString institut;
    test::WhenModal<THypoDarlehenVarForm>([&](THypoDarlehenVarForm* f) {
        tippe(f->EDBezeichnung, QStringLiteral("Umschuldung 2026"));
        werkzeug<THypoDarlehenVarForm, TDlgZinswaage>(f->btZinswaage, escape, [&](THypoDarlehenVarForm* f) {
            EXPECT_EQ(f->EDBezeichnung->text(), QStringLiteral("Umschuldung 2026"));
            werkzeug<THypoDarlehenVarForm, THypoKonditionen>(
                f->btnEinlesen,
                [&](THypoKonditionen* d) {
                    ASSERT_FALSE(d->Tarife().empty());
                    uebernimmErstes(d, d->OutLookDBGrid1, d->btnUebernehmen);
                    institut = d->Tarife().front().Institut;
                },
                [&](THypoDarlehenVarForm* f) {
                    EXPECT_EQ(f->EDInsitut->text(), institut);
                    EXPECT_EQ(f->EDBezeichnung->text(), QStringLiteral("Umschuldung 2026"));
                    seite(f->PageControl1, THypoDarlehenVarForm::Teilauszahlungen);
                    werkzeug<THypoDarlehenVarForm, TDlgBereitstZinsen>(f->TransparentButton9, escape, [&](THypoDarlehenVarForm* f) {
                        EXPECT_EQ(f->EDInsitut->text(), institut);
                        QTest::mouseClick(f->btnOk, Qt::LeftButton);
                    }, nachBereitstellung);
                },
                nachKonditionen);
        }, nachZinswaage);
    });
    test::ClickLink(pane(), QStringLiteral("Bearbeiten"));
    EXPECT_TRUE(nachZinswaage);
    EXPECT_TRUE(nachKonditionen);
    EXPECT_TRUE(nachBereitstellung);
    EXPECT_FALSE(institut.isEmpty());
    EXPECT_EQ(hypothekName(QStringLiteral("Umschuldung 2026")), QStringLiteral("Umschuldung 2026"));
    EXPECT_EQ(data::financing::DBMod().Db().Value(QStringLiteral("SELECT Institut FROM Hypoth WHERE Bezeichnung = ?"),
                                                  {QStringLiteral("Umschuldung 2026")}).toString(),
              institut);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The new-block dialog hides for its wizard: a cancelled wizard brings the dialog back with its name,
// and cancelling that adds nothing.
TEST_F(WerkzeugE2E, NewBlockDialogComesBackAfterACancelledWizard)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    const std::size_t vorher = frame->Bausteine().size();
    bool zurueck = false;
    test::WhenModal<TDLGNewKredit>([&](TDLGNewKredit* d) {
        QTest::keyClicks(d->EditKreditBez, QStringLiteral("Zweite Hypothek"));
        werkzeug<TDLGNewKredit, TfrmHypoAssi>(d->findChild<QPushButton*>(QStringLiteral("BtnOk")),
                                              [](TfrmHypoAssi* a) { QTest::mouseClick(a->btnAbbrechen, Qt::LeftButton); },
                                              [](TDLGNewKredit* d) {
                                                  EXPECT_EQ(d->EditKreditBez->text(), QStringLiteral("Zweite Hypothek"));
                                                  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnTransCancel")), Qt::LeftButton);
                                              },
                                              zurueck);
    });
    test::ClickLink(pane(), QStringLiteral("Neu"));
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(frame->Bausteine().size(), vorher);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The fixed-rate mortgage wizard's "Zinskonditionen": the tariff taken over stays in the wizard and
// reaches the stored block.
TEST_F(WerkzeugE2E, FixedRateWizardKeepsTheTariffTakenOver)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    const std::size_t vorher = frame->Bausteine().size();
    bool zurueck = false;
    QString institut;
    test::WhenModal<TfrmHypoAssi>([&](TfrmHypoAssi* a) {
        tippe(a->Feld<QLineEdit>(QStringLiteral("EDNominalBetrag")), QStringLiteral("120000"));
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        werkzeug<TfrmHypoAssi, THypoKonditionen>(
            a->Feld<QPushButton>(QStringLiteral("SCButton1")),
            [&](THypoKonditionen* d) {
                ASSERT_FALSE(d->Tarife().empty());
                institut = d->Tarife().front().Institut;
                uebernimmErstes(d, d->OutLookDBGrid1, d->btnUebernehmen);
            },
            [&](TfrmHypoAssi* a) {
                EXPECT_EQ(a->Logik().Aktuell(), THypoAssiLogik::Zins);
                EXPECT_EQ(a->Logik().K().Institut, institut);
                EXPECT_NEAR(a->Logik().K().NominalBetrag, 120000, 0.005);
                while (a->isVisible() && a->Logik().Aktuell() != THypoAssiLogik::Fertig && a->btnWeiter->isEnabled())
                    QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
                QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
            },
            zurueck);
    });
    neuerBaustein(0, QStringLiteral("Hypothek mit Tarif"), false);
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(frame->Bausteine().size(), vorher + 1);
    EXPECT_EQ(data::financing::DBMod().Db().Value(QStringLiteral("SELECT Institut FROM Hypoth WHERE Bezeichnung = ?"),
                                                  {QStringLiteral("Hypothek mit Tarif")}).toString(),
              institut);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The building-savings wizard's "Zinskonditionen" -> "Übernehmen".
TEST_F(WerkzeugE2E, BuildingSavingsWizardKeepsTheTariffTakenOver)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    const std::size_t vorher = frame->Bausteine().size();
    bool zurueck = false;
    test::WhenModal<TfrmBSVAssi>([&](TfrmBSVAssi* a) {
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton); // a new contract
        tippe(a->Feld<QLineEdit>(QStringLiteral("Summe")), QStringLiteral("50000"));
        werkzeug<TfrmBSVAssi, TBSVKonditionen>(
            a->Feld<QPushButton>(QStringLiteral("btnZinskonditionen")),
            [](TBSVKonditionen* k) {
                ASSERT_GT(k->Liste->rowCount(), 0);
                QTest::mouseClick(k->Liste->viewport(), Qt::LeftButton, {}, k->Liste->visualItemRect(k->Liste->item(0, 0)).center());
                QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("btnUebernehmen")), Qt::LeftButton);
            },
            [](TfrmBSVAssi* a) {
                EXPECT_EQ(a->Logik().Aktuell(), TBSVAssiLogik::Neu);
                EXPECT_NEAR(a->Logik().W.Summe, 50000, 0.005);
                QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
                tippe(a->Feld<QLineEdit>(QStringLiteral("Sparrate")), QStringLiteral("300"));
                while (a->isVisible() && a->Logik().Aktuell() != TBSVAssiLogik::Fertig && a->btnWeiter->isEnabled())
                    QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
                QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
            },
            zurueck);
    });
    neuerBaustein(2, QStringLiteral("Bausparvertrag mit Tarif"), false);
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(frame->Bausteine().size(), vorher + 1);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The insurance-backed loan wizard's "Zinskonditionen".
TEST_F(WerkzeugE2E, InsuranceLoanWizardKeepsTheTariffTakenOver)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    const std::size_t vorher = frame->Bausteine().size();
    bool zurueck = false;
    QString institut;
    test::WhenModal<TfrmLVAssi>([&](TfrmLVAssi* a) {
        tippe(a->EDNominalBetrag, QStringLiteral("70000"));
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        werkzeug<TfrmLVAssi, TLVKonditionen>(
            a->SCButton1,
            [&](TLVKonditionen* d) {
                ASSERT_FALSE(d->Tarife().empty());
                uebernimmErstes(d, d->OutLookDBGrid1, d->btnUebernehmen);
                institut = d->Tarife().front().Basis.Institut;
            },
            [&](TfrmLVAssi* a) {
                EXPECT_EQ(a->Logik().Institut, institut);
                EXPECT_NEAR(a->Logik().Nominal, 70000, 0.005);
                while (a->isVisible() && a->btnWeiter->text() != QLatin1String("&Fertig") && a->btnWeiter->isEnabled())
                    QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
                QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
                if (a->isVisible()) {
                    ADD_FAILURE() << "the wizard did not finish";
                    QTest::mouseClick(a->btnAbbrechen, Qt::LeftButton);
                    test::WhenModal<TDLGNewKredit>(escape, 3000);
                }
            },
            zurueck);
    });
    neuerBaustein(3, QStringLiteral("LV mit Tarif"), false);
    EXPECT_TRUE(zurueck);
    EXPECT_FALSE(institut.isEmpty());
    EXPECT_EQ(frame->Bausteine().size(), vorher + 1);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The building-savings form from the sample's template: the pre-loan's "Details" runs the
// interest-only calculator; its amount comes back into the still open form.
TEST_F(WerkzeugE2E, BuildingSavingsFormKeepsThePreLoanFromItsDetails)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    const std::size_t vorher = frame->Bausteine().size();
    bool zurueck = false;
    test::WhenModal<TBauspDaForm>([&](TBauspDaForm* f) {
        seite(f->PageControl1, 6);
        if (!f->cbUseVoraus->isChecked())
            haken(f->cbUseVoraus);
        werkzeug<TBauspDaForm, THypoTilgFreiForm>(
            f->btnDetails,
            [](THypoTilgFreiForm* t) {
                tippe(t->EDNominalBetrag, QStringLiteral("20000"));
                QTest::mouseClick(t->btnOk, Qt::LeftButton);
            },
            [](TBauspDaForm* f) {
                EXPECT_TRUE(f->cbUseVoraus->isChecked());
                EXPECT_EQ(f->EDVorausBetrag->text(), QStringLiteral("20.000,00"));
                QTest::mouseClick(f->btnOk, Qt::LeftButton);
            },
            zurueck);
    });
    neuerBaustein(2, QStringLiteral("Bauspar aus Vorlage"), true);
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(frame->Bausteine().size(), vorher + 1);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The interest-only calculator from the sample's template: its commitment-interest tool.
TEST_F(WerkzeugE2E, InterestOnlyFormKeepsItsEditsAfterTheCommitmentInterest)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    bool zurueck = false;
    test::WhenModal<THypoTilgFreiForm>([&](THypoTilgFreiForm* f) {
        tippe(f->EDInsitut, QStringLiteral("Hausbank"));
        seite(f->PageControl1, THypoTilgFreiForm::Teilauszahlungen);
        werkzeug<THypoTilgFreiForm, TDlgBereitstZinsen>(f->TransparentButton9, escape, [](THypoTilgFreiForm* f) {
            EXPECT_EQ(f->EDInsitut->text(), QStringLiteral("Hausbank"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        }, zurueck);
    });
    neuerBaustein(5, QStringLiteral("Tilgungsfrei mit Bank"), true);
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(data::financing::DBMod().Db().Value(QStringLiteral("SELECT Institut FROM Hypoth WHERE Bezeichnung = ?"),
                                                  {QStringLiteral("Tilgungsfrei mit Bank")}).toString(),
              QStringLiteral("Hausbank"));
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// The insurance-backed loan calculator from the sample's template: commitment interest, the premium
// dialog and the current conditions, each leaving the form open; the tariff taken over is stored.
TEST_F(WerkzeugE2E, InsuranceLoanFormKeepsTheTariffTakenOver)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    bool nachBereitstellung = false, nachBeitrag = false, nachKonditionen = false;
    QString institut;
    test::WhenModal<TLebensversicherungsForm>([&](TLebensversicherungsForm* f) {
        seite(f->PageControl, TLebensversicherungsForm::Teilauszahlungen);
        werkzeug<TLebensversicherungsForm, TDlgBereitstZinsen>(f->findChild<QPushButton*>(QStringLiteral("TransparentButton9")), escape,
            [&](TLebensversicherungsForm* f) {
                seite(f->PageControl, TLebensversicherungsForm::Beitraege);
                werkzeug<TLebensversicherungsForm, TLVBeitragLZ>(
                    f->EDGetBestZins, [](TLVBeitragLZ* d) { QTest::mouseClick(d->btnUebernehmen, Qt::LeftButton); },
                    [&](TLebensversicherungsForm* f) {
                        seite(f->PageControl, TLebensversicherungsForm::Grunddaten);
                        werkzeug<TLebensversicherungsForm, TLVKonditionen>(
                            f->TransparentButton1,
                            [&](TLVKonditionen* d) {
                                ASSERT_FALSE(d->Tarife().empty());
                                uebernimmErstes(d, d->OutLookDBGrid1, d->btnUebernehmen);
                                institut = d->Tarife().front().Basis.Institut;
                            },
                            [&](TLebensversicherungsForm* f) {
                                EXPECT_EQ(f->EDInsitut->text(), institut);
                                QTest::mouseClick(f->btnOk, Qt::LeftButton);
                            },
                            nachKonditionen);
                    },
                    nachBeitrag);
            },
            nachBereitstellung);
    });
    neuerBaustein(3, QStringLiteral("LV aus Vorlage"), true);
    EXPECT_TRUE(nachBereitstellung);
    EXPECT_TRUE(nachBeitrag);
    EXPECT_TRUE(nachKonditionen);
    EXPECT_FALSE(institut.isEmpty());
    EXPECT_EQ(data::financing::DBMod().Db().Value(QStringLiteral("SELECT Institut FROM Lebens WHERE Bezeichnung = ?"),
                                                  {QStringLiteral("LV aus Vorlage")}).toString(),
              institut);
    EXPECT_TRUE(hauptfensterNimmtKlick());
}

// "Datei › Beenden" with the building blocks open: the plan's name typed last is stored while the
// file is still open, and no error is shown.
TEST_F(WerkzeugE2E, QuittingWithTheBlocksOpenStoresThePlanName)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    tippe(frame->DBFPlanBezeichnung, QStringLiteral("Reihenhaus 2026"));
    const QString datei = data::financing::DBMod().DBPfad;
    // The sample's orders waiting to be sent: quitting all the same.
    test::WhenModal<shell::TFormMPInfo>(escape, 5000);
    ASSERT_TRUE(test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Beenden")}));
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    for (const MsgBoxRequest& q : boxes->requests())
        EXPECT_FALSE(q.text.contains(QStringLiteral("nicht gespeichert"))) << q.text.toStdString();
    data::financing::TDBMod mod;
    ASSERT_TRUE(mod.OpenDatabase(datei)) << datei.toStdString();
    EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT count(*) FROM FPlan_Master WHERE Bezeichnung = ?"), {QStringLiteral("Reihenhaus 2026")}).toInt(), 1);
}

// An interest-only loan as a new block of the sample plan: its wizard's second step tells that the
// loan is not repaid meanwhile, only its interest paid, and says nothing of a rate or a repayment.
TEST_F(WerkzeugE2E, InterestOnlyWizardExplainsItsSecondStep)
{
    TFPBausteineFrame* frame = bausteine();
    ASSERT_NE(frame, nullptr);
    QString hinweis;
    bool gesehen = false;
    test::WhenModal<TfrmHypoAssi>([&](TfrmHypoAssi* a) {
        gesehen = true;
        tippe(a->Feld<QLineEdit>(QStringLiteral("EDNominalBetrag")), QStringLiteral("40000"));
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        EXPECT_EQ(a->Logik().Aktuell(), THypoAssiLogik::Zins);
        // The page's hint shows while the control in focus has none of its own.
        a->btnAbbrechen->setFocus(Qt::TabFocusReason);
        auto* info = a->findChild<QLabel*>(QStringLiteral("apInfo"));
        ASSERT_NE(info, nullptr);
        hinweis = info->text();
        QTest::mouseClick(a->btnAbbrechen, Qt::LeftButton);
    });
    test::WhenModal<TDLGNewKredit>([](TDLGNewKredit* d) {
        haken(d->RGKreditArt->button(5));
        EXPECT_EQ(d->RGKreditArt->button(5)->text(), QStringLiteral("Tilgungsfreies Darlehen"));
        d->EditKreditBez->clear();
        QTest::keyClicks(d->EditKreditBez, QStringLiteral("Zinsdarlehen Garage"));
        // The wizard cancelled, the dialog is back and is cancelled too.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton);
        test::WhenModal<TDLGNewKredit>([](TDLGNewKredit* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnTransCancel")), Qt::LeftButton); },
                                       3000);
    });
    test::ClickLink(pane(), QStringLiteral("Neu"));
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(hinweis.contains(QStringLiteral("nur die Zinsen"))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("nicht getilgt"))) << hinweis.toStdString();
    for (const char* falsch : {"Anfangstilgung", "Monatsrate"})
        EXPECT_FALSE(hinweis.contains(QString::fromUtf8(falsch))) << falsch;
    EXPECT_TRUE(hauptfensterNimmtKlick());
}
