// End to end on the sample database through the program's own wiring: the budget planner opened for
// the first time through "mBudget", "Autobudget" filling both pages from the sample's bookings, the
// steps to "&Fertigstellen" with a savings goal and the summary's charts, the overview with a one-off
// amount, its chart and PDF; deferred command 6 opening the expense page directly.
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "planning/tests/PdfAusgabe.h"
#include "planning/budget/frmBudgetDialoge.h"
#include "planning/budget/frmPlanspielmodus.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uShellGlobals.h"

#include <QAbstractButton>

#include <QApplication>
#include <QAction>
#include <QBarSeries>
#include <QLocale>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPieSeries>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include "planning/budget/frmBudgetGrafik.h"
#include "shell/pdf/PdfExport.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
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
    // account, then 200 a month; a savings goal of 2,400 in a year; a one-off amount of 1,000 today
    // on the first category offered; the savings chart closed.
    static void DialogeBeantworten(QObject* eltern, int einmalKategorie = 0)
    {
        auto* timer = new QTimer(eltern);
        QObject::connect(timer, &QTimer::timeout, timer, [einmalKategorie] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* s = qobject_cast<TFormSparziele*>(modal)) {
                s->edBeschreibung->setText(QStringLiteral("Neues Fahrrad"));
                s->edEnde->setDate(s->edStart->date().addYears(1));
                s->edZiel->setValue(2400);
                s->btnOk->click();
            } else if (auto* g = qobject_cast<TFormGrafikSparziele*>(modal)) {
                g->accept();
            } else if (auto* e = qobject_cast<TFormEinmalBetrag*>(modal)) {
                e->SetKategorie(einmalKategorie, QStringLiteral("Einmal"));
                e->SetBetrag(1000);
                e->btnOk->click();
            }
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
    const int kat = f->GridBudgetPlanung->item(0, 0)->data(Qt::UserRole).toInt();
    DialogeBeantworten(f, kat);
    f->GridBudgetPlanung->selectRow(0);
    Klick(f, "btnBudgetEdit");
    EXPECT_EQ(Wert(QStringLiteral("SELECT BAM FROM Kategorie WHERE KategorieID = %1").arg(kat)).toDouble(), -200.0);
    Klick(f, "btnAddTransfer");
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = -2 AND BAM = -200 AND ZeitraumBAM = 1 AND "
                                  "KategorieIDBaum2 <> KategorieIDBaum3")),
              1);
    // Every category name fits its column (the sample has long ones such as "Kinderbetreuung").
    f->pnlFormWindow->resize(1300, 900);
    QApplication::processEvents();
    for (int r = 0; r < f->GridBudgetPlanung->rowCount(); ++r) {
        const QString name = f->GridBudgetPlanung->item(r, 0)->text();
        EXPECT_GE(f->GridBudgetPlanung->columnWidth(0), f->GridBudgetPlanung->fontMetrics().horizontalAdvance(name)) << name.toStdString();
    }
    bool transfer = false;
    for (int r = 0; r < f->GridBudgetPlanung->rowCount(); ++r)
        transfer = transfer || f->GridBudgetPlanung->item(r, 0)->text().startsWith(QStringLiteral("Transfer "));
    EXPECT_TRUE(transfer);
    bookings::e2e::Grab(f->pnlFormWindow, QStringLiteral("budget-vergabe.png"));
    EXPECT_EQ(ObjUser().GetBudgetAssistent(), 2);

    Klick(f, "btnWeiter");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Sparziele);
    EXPECT_TRUE(f->LabelSparziele->text().contains(QStringLiteral("Kapital")));
    EXPECT_FALSE(f->LabelSparziele->text().contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d €")))) << f->LabelSparziele->text().toStdString();
    // A savings goal through its dialog, then the chart of all goals from the grid's context menu.
    Klick(f, "btnAddSparziel");
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Sparziele WHERE Bezeichnung = 'Neues Fahrrad' AND Betrag = 2400")), 1);
    ASSERT_EQ(f->GridSparziele->rowCount(), 1);
    QAction* grafik = f->GridSparziele->findChild<QAction*>(QStringLiteral("pmbtnGrafikSparziele"));
    ASSERT_TRUE(grafik);
    grafik->trigger();
    Klick(f, "btnWeiter");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Zusammenfassung);
    EXPECT_TRUE(f->LabelErgebnis->text().contains(QStringLiteral("budgettierten Einnahmen im Schnitt monatlich")));
    EXPECT_TRUE(f->LabelSparzieleZusammenfassung->text().contains(QStringLiteral("Neues Fahrrad 2400,00 € bis ")));
    // Pies first; "Balken" turns both charts into bars of the same points and is kept.
    ASSERT_EQ(f->ChartAusgaben->chart()->series().size(), 1);
    auto* kreis = qobject_cast<QPieSeries*>(f->ChartAusgaben->chart()->series().first());
    ASSERT_TRUE(kreis);
    EXPECT_EQ(kreis->count(), int(f->Berechnung()->DiagrammAus().size()));
    EXPECT_LE(kreis->count(), 6);
    f->CBChartEinAusStyle->setCurrentText(QStringLiteral("Balken"));
    auto* balken = qobject_cast<QBarSeries*>(f->ChartEinnahmen->chart()->series().first());
    ASSERT_TRUE(balken);
    EXPECT_EQ(balken->count(), int(f->Berechnung()->DiagrammEin().size()));
    EXPECT_TRUE(ObjUser().GetBudgetSettings().contains(QStringLiteral("CEA=Balken")));
    QApplication::processEvents();
    bookings::e2e::Grab(f->pnlFormWindow, QStringLiteral("budget-zusammenfassung.png"));
    Klick(f, "btnFertigstellen");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Uebersicht);
    EXPECT_EQ(ObjUser().GetBudgetAssistent(), 5);
    f->rbUAusgaben->setChecked(true);
    QApplication::processEvents();
    EXPECT_GT(f->GridAuswertung->rowCount(), 0);
    bool gebucht = false;
    for (int r = 0; r < f->GridAuswertung->rowCount(); ++r)
        gebucht = gebucht || f->GridAuswertung->item(r, 1)->text() != QStringLiteral("0,00 €");
    EXPECT_TRUE(gebucht);
    EXPECT_TRUE(f->LabelStatus->text().contains(QStringLiteral("Sie haben im aktuellen Monat ")));
    // The footer's blanks are entities: shown as markup whatever the signs of its sums.
    EXPECT_TRUE(f->LabelFusszeile->text().contains(QStringLiteral("&nbsp;")));
    EXPECT_EQ(f->LabelFusszeile->textFormat(), Qt::RichText);
    EXPECT_TRUE(f->LabelSparzieleUebersicht->text().contains(QStringLiteral("Neues Fahrrad")));
    const QString budgetVorher = f->LabelWerte[1][1]->text();

    // A one-off amount of 1,000 today through the one-off page raises the expense budget by 1,000.
    Klick(f, "btnEinmalbetrag");
    EXPECT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Einmal);
    Klick(f, "btnEinmalBetragAdd");
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Budget WHERE Art = %1 AND Betrag = -1000").arg(kat)), 1);
    EXPECT_EQ(f->GridEinmalBetrag->rowCount(), 1);
    f->OnAnchor(QStringLiteral("Uebersicht"));
    EXPECT_TRUE(f->LabelDetail->text().contains(QStringLiteral("<b>1000,00 € </b>als <a href=\"EinmalBetrag\">Einmalbetrag</a>")));
    const auto euro = [](const QString& t) { return QLocale(QLocale::German).toDouble(QString(t).remove(QStringLiteral(" €")).remove(QLatin1Char('.'))); };
    EXPECT_NEAR(euro(f->LabelWerte[1][1]->text()) - euro(budgetVorher), 1000.0, 0.001);

    // "Grafik": the bars of the grid's rows in place of the grid.
    f->CBGrafik->setChecked(true);
    EXPECT_TRUE(f->ChartDetail->isVisibleTo(f->pnlFormWindow));
    EXPECT_FALSE(f->GridAuswertung->isVisibleTo(f->pnlFormWindow));
    auto* sollIst = qobject_cast<QBarSeries*>(f->ChartDetail->chart()->series().first());
    ASSERT_TRUE(sollIst);
    ASSERT_EQ(sollIst->count(), 2);
    EXPECT_EQ(sollIst->barSets().at(0)->count(), f->GridAuswertung->rowCount());
    QApplication::processEvents();
    bookings::e2e::Grab(f->pnlFormWindow, QStringLiteral("budget-uebersicht.png"));
    f->CBGrafik->setChecked(false);

    // The work area's PDF: status, grid, chart and savings goals read back.
    {
        const QString text = px::planning::test::PdfAusgabeAlsText([f] { f->OnAnchor(QStringLiteral("mPdfAusgabe")); });
        for (const char* t : {"Status", "Betrachteter Zeitraum: Aktueller Monat", "Budget-Details", "Budgetiert [€]", "Sparziele", "Neues Fahrrad",
                              "Differenz"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.left(600).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("<br>")));
        EXPECT_FALSE(text.contains(QStringLiteral("&nbsp;")));
    }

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

// Reached from the accounts page, the setup's introduction leaves neither that page's bar mark nor
// its work area behind.
TEST_F(BudgetE2E, TheSetupLeavesNothingOfThePageBefore)
{
    ObjUser().SetBudgetAssistent(0);
    const shell::TCommandSource konten = shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("btnKontoverwaltung"));
    ASSERT_EQ(shell::ExecuteProgrammbefehl(konten), shell::TCommandResult::Ran);
    QApplication::processEvents();
    QWidget* main = shell::MainWindow();
    ASSERT_TRUE(main);
    auto* knopf = main->findChild<QAbstractButton*>(QStringLiteral("btnKontoverwaltung"));
    ASSERT_TRUE(knopf);
    ASSERT_TRUE(knopf->font().underline());
    ASSERT_FALSE(shell::TObjArbeitsbereich::Instance().Elements().empty());

    TFormPlanspielmodus* f = Oeffnen();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->AktuelleAnsicht(), TFormPlanspielmodus::Einleitung);
    EXPECT_FALSE(knopf->font().underline());
    EXPECT_TRUE(shell::TObjArbeitsbereich::Instance().Elements().empty());
}
