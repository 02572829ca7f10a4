// End to end on the sample database through the program's own wiring: the budget planner opened for
// the first time through "mBudget", "Autobudget" filling both pages from the sample's bookings, the
// steps to "&Fertigstellen" and the overview; deferred command 6 opening the expense page directly.
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "planning/budget/frmBudgetDialoge.h"
#include "planning/budget/frmPlanspielmodus.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTimer>
#include <cmath>

using namespace px;
using namespace px::planning;
using px::bookings::e2e::Wert;

namespace {

class BudgetE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    TFormPlanspielmodus* Oeffnen()
    {
        const shell::TCommandSource quelle = shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mBudget"));
        EXPECT_EQ(shell::ExecuteProgrammbefehl(quelle), shell::TCommandResult::Ran);
        QApplication::processEvents();
        return FormPlanspielmodus();
    }
    static void Klick(TFormPlanspielmodus* f, const char* name)
    {
        auto* b = f->pnlFormWindow->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(b->isVisibleTo(f->pnlFormWindow)) << name;
        b->click();
        QApplication::processEvents();
    }
    static int Zahl(const QString& sql) { return Wert(sql).toInt(); }
    // Answers the planner's modal dialogs as they come: the transfer from the first to the second
    // account, then 200 a month.
    static void DialogeBeantworten(QObject* eltern)
    {
        auto* timer = new QTimer(eltern);
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* t = qobject_cast<TFormTransfer*>(modal)) {
                t->cbVon->setCurrentIndex(0);
                t->cbNach->setCurrentIndex(1);
                t->btnOk->click();
            } else if (auto* z = qobject_cast<TFormBudgetZeit*>(modal)) {
                z->edMonat->setValue(200);
                z->SetZeitraum(1);
                z->btnOk->click();
            }
        });
        timer->start(20);
    }
};

} // namespace

TEST_F(BudgetE2E, FirstOpeningRunsTheSetupWithAutobudget)
{
    ASSERT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE ZeitraumBEM <> 0 OR ZeitraumBAM <> 0")), 0);
    // The sample's own today: the day of its newest booking, so that the overview's month has bookings.
    const QDate heute = dateFromDayNumber(std::floor(Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble()));
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ObjUser().SetBudgetAssistent(0);
    TFormPlanspielmodus* f = Oeffnen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Einleitung);
    EXPECT_EQ(f->LabelUeberschrift->text(), QStringLiteral("Lernen Sie mehr über Budgets"));
    EXPECT_TRUE(f->rbJa->isChecked());

    Klick(f, "btnWeiter");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Einnahmen);
    EXPECT_GT(f->GridBudgetPlanung->rowCount(), 0);
    EXPECT_GT(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BEM > 0 AND ZeitraumBEM > 0")), 0);
    EXPECT_EQ(f->GridBudgetPlanung->rowCount(), Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BEM > 0 AND BaumID = 1")));

    Klick(f, "btnWeiter");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Ausgaben);
    EXPECT_GT(f->GridBudgetPlanung->rowCount(), 0);
    EXPECT_GT(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BAM < 0 AND ZeitraumBAM > 0")), 0);
    EXPECT_TRUE(f->LabelSummen->text().contains(QStringLiteral("Übrig")));
    // A budget of 200 a month set on the first row and a transfer budget between two own accounts.
    DialogeBeantworten(f);
    const int kat = f->GridBudgetPlanung->item(0, 0)->data(Qt::UserRole).toInt();
    f->GridBudgetPlanung->selectRow(0);
    Klick(f, "btnBudgetEdit");
    EXPECT_EQ(Wert(QStringLiteral("SELECT BAM FROM Kategorie WHERE KategorieID = %1").arg(kat)).toDouble(), -200.0);
    Klick(f, "btnAddTransfer");
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = -2 AND BAM = -200 AND ZeitraumBAM = 1 AND "
                                  "KategorieIDBaum2 <> KategorieIDBaum3")),
              1);
    bool transfer = false;
    for (int r = 0; r < f->GridBudgetPlanung->rowCount(); ++r)
        transfer = transfer || f->GridBudgetPlanung->item(r, 0)->text().startsWith(QStringLiteral("Transfer "));
    EXPECT_TRUE(transfer);
    bookings::e2e::Grab(f->pnlFormWindow, QStringLiteral("budget-vergabe.png"));
    EXPECT_EQ(ObjUser().GetBudgetAssistent(), 2);

    Klick(f, "btnWeiter");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Sparziele);
    EXPECT_TRUE(f->LabelSparziele->text().contains(QStringLiteral("Kapital")));
    Klick(f, "btnWeiter");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Zusammenfassung);
    EXPECT_TRUE(f->LabelErgebnis->text().contains(QStringLiteral("Monatlich budgetierte Einnahmen")));
    Klick(f, "btnFertigstellen");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Uebersicht);
    EXPECT_EQ(ObjUser().GetBudgetAssistent(), 5);
    EXPECT_GT(f->GridAusgaben->rowCount(), 0);
    bool gebucht = false;
    for (int r = 0; r < f->GridAusgaben->rowCount(); ++r)
        gebucht = gebucht || f->GridAusgaben->item(r, 1)->text() != QStringLiteral("0,00 €");
    EXPECT_TRUE(gebucht);
    EXPECT_FALSE(f->LabelStatus->text().isEmpty());
    bookings::e2e::Grab(f->pnlFormWindow, QStringLiteral("budget-uebersicht.png"));

    // Opened again, the planner resumes on the overview; no automatic fill runs twice.
    const int bem = Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE ZeitraumBEM <> 0"));
    f = Oeffnen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Uebersicht);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE ZeitraumBEM <> 0")), bem);
}

TEST_F(BudgetE2E, DeferredCommandSixOpensTheExpensePage)
{
    ObjUser().SetBudgetAssistent(0);
    w->RunMenuCommand(6, 2);
    QApplication::processEvents();
    TFormPlanspielmodus* f = FormPlanspielmodus();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Ausgaben);
    EXPECT_FALSE(f->NaviBar->isVisibleTo(f->pnlFormWindow));
    EXPECT_TRUE(boxes->requests().isEmpty());
}
