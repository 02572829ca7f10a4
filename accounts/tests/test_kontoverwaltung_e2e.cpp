// Account management end to end on the sample database through the program's own wiring: opened
// by the bar button's command, an account renamed and its overdraft limit changed, the save seen
// in the list and on the start page; an edit abandoned by going to another page after "Nein"; the
// loan account's financing block edited in the mortgage form and stored under its new index.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "accounts/frames/frmKontoFrames.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/forms/frmHypothek.h"
#include "shell/commands/uHilfe.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlockContent.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::accounts;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

class KontoverwaltungAmBeispiel : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    static void WaehleZeile(TFormKontoBearbeiten* f, int konto)
    {
        QAbstractItemModel* m = f->dbGridKontenliste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::UserRole).toInt() == konto) {
                const QRect zelle = f->dbGridKontenliste->visualRect(m->index(r, 0));
                QTest::mouseClick(f->dbGridKontenliste->viewport(), Qt::LeftButton, {}, zelle.center());
                return;
            }
        ADD_FAILURE() << "no row for account " << konto;
    }
    static void Tab(TFormKontoBearbeiten* f, int index)
    {
        QTest::mouseClick(f->tsetBearbeiten, Qt::LeftButton, {}, f->tsetBearbeiten->tabRect(index).center());
    }
    static void Tippe(QWidget* feld, const QString& text)
    {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
    }
    static QStringList Startseitenkonten()
    {
        QStringList namen;
        shell::TFormSchaltzentrale* s = shell::FormSchaltzentrale();
        if (!s)
            return namen;
        for (int i = 0; i < s->Controller()->Count(); ++i)
            if (QWidget* w = s->Controller()->Content(i)->Widget())
                for (QTableView* v : w->findChildren<QTableView*>())
                    for (int r = 0; r < v->model()->rowCount(); ++r)
                        namen << v->model()->index(r, 0).data().toString();
        return namen;
    }
};

} // namespace

TEST_F(KontoverwaltungAmBeispiel, RenameAndOverdraftSavedAndShownInListAndStartPage)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    ASSERT_NE(shell::FormSchaltzentrale(), nullptr);
    const double gesamt = shell::FormSchaltzentrale()->Total();
    ASSERT_TRUE(Startseitenkonten().contains(QStringLiteral("Girokonto Demobank")));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
    TFormKontoBearbeiten* f = FormKontoBearbeiten();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(shell::TObjHistory::Instance().IsCurrentPanel(f->PanelForm));
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Kontoverwaltung"));
    // The page's own help page is found by its topic.
    EXPECT_EQ(shell::LastHelpTopic(), QStringLiteral("Kontoverwaltung"));
    EXPECT_TRUE(shell::HilfeSeite(QStringLiteral("pennox::/Kontoverwaltung.htm")).endsWith(QStringLiteral("hilfe_Kontoverwaltung.htm")));
    const int anzahl = Wert(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE KontoID > 0")).toInt();
    EXPECT_EQ(f->dbGridKontenliste->model()->rowCount(), anzahl);

    WaehleZeile(f, 1);
    ASSERT_EQ(f->ShownKontoID(), 1);
    EXPECT_TRUE(f->TabSichtbar(Seite::OnlineParameter));
    Tippe(f->FraKd->edKontoName, QStringLiteral("Girokonto Familie"));
    Tab(f, Seite::Kontofuehrung);
    ASSERT_EQ(f->CurrentPage(), Seite::Kontofuehrung);
    Tippe(f->FraKf->edDispoLimit, QStringLiteral("2500"));
    QTest::keyClick(f->FraKf->edDispoLimit, Qt::Key_Tab);
    ASSERT_TRUE(f->btnUebernehmen->isEnabled());
    QTest::mouseClick(f->btnUebernehmen, Qt::LeftButton);

    EXPECT_EQ(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString(), QStringLiteral("Girokonto Familie"));
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT Dispolimit FROM KontoIntern WHERE KontoID = 1")).toDouble(), 2500.0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = 1")).toInt(), 1);
    EXPECT_FALSE(f->btnUebernehmen->isEnabled());
    QStringList liste;
    for (int r = 0; r < f->dbGridKontenliste->model()->rowCount(); ++r)
        liste << f->dbGridKontenliste->model()->index(r, 0).data().toString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Girokonto Familie")));
    EXPECT_FALSE(liste.contains(QStringLiteral("Girokonto Demobank")));
    for (const MsgBoxRequest& r : boxes->requests())
        ADD_FAILURE() << "unexpected message: " << r.text.toStdString();

    // The picture: the list with its balances and the bank tab of the online account.
    Tab(f, Seite::BankUndKontoDaten);
    QApplication::processEvents();
    Grab(f->PanelForm, QStringLiteral("kontoverwaltung.png"));

    // The start page lists the account under its new name; the balances and the total stay.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    ASSERT_NE(shell::FormSchaltzentrale(), nullptr);
    const QStringList start = Startseitenkonten();
    EXPECT_TRUE(start.contains(QStringLiteral("Girokonto Familie"))) << start.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(start.contains(QStringLiteral("Girokonto Demobank")));
    EXPECT_NEAR(shell::FormSchaltzentrale()->Total(), gesamt, 0.005);
}

TEST_F(KontoverwaltungAmBeispiel, ChangeAbandonedBySwitchingPagesAfterNein)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
    TFormKontoBearbeiten* f = FormKontoBearbeiten();
    ASSERT_NE(f, nullptr);
    WaehleZeile(f, 2);
    Tippe(f->FraKd->edKontoName, QStringLiteral("Nicht gespeichert"));
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    ScopedMsgBoxHandler skript(antworten);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKategorien")));
    QApplication::processEvents();
    ASSERT_EQ(antworten->requests().size(), 1);
    EXPECT_EQ(antworten->requests().first().text, QStringLiteral("Möchten Sie die Änderungen übernehmen?"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 2")).toString(), QStringLiteral("Tagesgeld Demobank"));
    EXPECT_NE(shell::TObjHistory::Instance().PageName(), QStringLiteral("Kontoverwaltung"));
    // Back on the page nothing is pending.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
    EXPECT_FALSE(FormKontoBearbeiten()->HasPendingChanges());
    EXPECT_EQ(antworten->requests().size(), 1);
}

TEST_F(KontoverwaltungAmBeispiel, LoanAccountEditsItsBlockInTheMortgageForm)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
    TFormKontoBearbeiten* f = FormKontoBearbeiten();
    ASSERT_NE(f, nullptr);
    const QString kredit = QStringLiteral("SELECT KreditId FROM KontoIntern WHERE KontoID = 5");
    const int alt = Wert(kredit).toInt();
    const int plan = Wert(QStringLiteral("SELECT KreditFPlanId FROM KontoIntern WHERE KontoID = 5")).toInt();
    data::financing::TFinanzDb& fin = data::financing::DBMod().Db();
    auto hypoth = [&](const char* spalte, int index) {
        return fin.Value(QStringLiteral("SELECT %1 FROM Hypoth WHERE HypothIndex = ?").arg(QLatin1String(spalte)), {index});
    };
    const QString name = hypoth("Bezeichnung", alt).toString();
    ASSERT_FALSE(name.isEmpty());

    WaehleZeile(f, 5);
    ASSERT_TRUE(f->TabSichtbar(Seite::Kredit));
    Tab(f, Seite::Kredit);
    QPushButton* knopf = f->FraKr1v2->btnBausteinBearbeiten;
    ASSERT_TRUE(knopf->isVisible());
    ASSERT_TRUE(knopf->isEnabled());
    auto formular = [] { return qobject_cast<THypoDarlehenVarForm*>(QApplication::activeModalWidget()); };

    // Cancelled: the block keeps its rows and the account its link.
    bool offen = false;
    QTimer::singleShot(0, [&] {
        THypoDarlehenVarForm* h = formular();
        ASSERT_NE(h, nullptr);
        offen = true;
        EXPECT_EQ(h->EDBezeichnung->text(), name);
        h->btnAbbrechen->click();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_TRUE(offen);
    EXPECT_EQ(Wert(kredit).toInt(), alt);
    EXPECT_EQ(hypoth("Bezeichnung", alt).toString(), name);

    // OK: the edited block replaces the old rows; the account and the page's list follow it.
    QTimer::singleShot(0, [&] {
        THypoDarlehenVarForm* h = formular();
        ASSERT_NE(h, nullptr);
        Tippe(h->EDBezeichnung, QStringLiteral("Autokredit umgeschuldet"));
        Tippe(h->EDNominalZins, QStringLiteral("5"));
        QTest::keyClick(h->EDNominalZins, Qt::Key_Tab);
        QApplication::processEvents();
        Grab(h, QStringLiteral("kreditbaustein-formular.png"));
        QTest::mouseClick(h->btnOk, Qt::LeftButton);
        if (h->isVisible()) {
            ADD_FAILURE() << "OK was refused: " << h->ErrorString->text().toStdString();
            h->btnAbbrechen->click();
        }
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    const int neu = Wert(kredit).toInt();
    EXPECT_NE(neu, alt);
    EXPECT_EQ(Wert(QStringLiteral("SELECT KreditFPlanId FROM KontoIntern WHERE KontoID = 5")).toInt(), plan);
    EXPECT_FALSE(hypoth("Bezeichnung", alt).isValid());
    EXPECT_EQ(hypoth("Bezeichnung", neu).toString(), QStringLiteral("Autokredit umgeschuldet"));
    EXPECT_NEAR(hypoth("NominalZins", neu).toDouble(), 5.0, 1e-9);
    EXPECT_EQ(hypoth("FPlanIndex", neu).toInt(), plan);
    EXPECT_EQ(f->FraKr1v2->cbKreditId->currentText(), QStringLiteral("Autokredit umgeschuldet"));
    EXPECT_TRUE(knopf->isEnabled());
    for (const MsgBoxRequest& r : boxes->requests())
        ADD_FAILURE() << "unexpected message: " << r.text.toStdString();
    Grab(f->PanelForm, QStringLiteral("kontoverwaltung-kredit.png"));
}

// Coming from an account of another type, every tab of the account shown is there to click: the
// tabs the loan account hid come back in their places.
TEST_F(KontoverwaltungAmBeispiel, TabsHiddenForALoanAccountComeBackForTheCurrentAccount)
{
    const int kredit = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Autokredit Demobank'")).toInt();
    ASSERT_GT(kredit, 0);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
    TFormKontoBearbeiten* f = FormKontoBearbeiten();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    // A changed overdraft on the current account's own tab, saved by "Ja" on leaving for the loan.
    WaehleZeile(f, 1);
    Tab(f, Seite::Kontofuehrung);
    ASSERT_EQ(f->CurrentPage(), Seite::Kontofuehrung);
    Tippe(f->FraKf->edDispoLimit, QStringLiteral("1500"));
    QTest::keyClick(f->FraKf->edDispoLimit, Qt::Key_Tab);
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
    ScopedMsgBoxHandler skript(antworten);
    WaehleZeile(f, kredit);
    ASSERT_EQ(antworten->requests().size(), 1);
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT Dispolimit FROM KontoIntern WHERE KontoID = 1")).toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT Dispolimit FROM KontoIntern WHERE KontoID = %1").arg(kredit)).toDouble(), 0.0);
    ASSERT_EQ(f->ShownKontoID(), kredit);
    ASSERT_FALSE(f->TabSichtbar(Seite::Kontofuehrung));
    WaehleZeile(f, 1);
    ASSERT_EQ(f->ShownKontoID(), 1);
    QApplication::processEvents();
    QTabBar* tabs = f->tsetBearbeiten;
    for (int i : {int(Seite::BankUndKontoDaten), int(Seite::Kontofuehrung), int(Seite::OnlineParameter)}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(f->TabSichtbar(i));
        EXPECT_FALSE(tabs->tabRect(i).isEmpty());
        EXPECT_EQ(tabs->tabAt(tabs->tabRect(i).center()), i);
        Tab(f, i);
        EXPECT_EQ(f->CurrentPage(), i);
    }
}
