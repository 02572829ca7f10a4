// The blocks as the start page shows them, on a real data file with a fixed clock: what each kind
// builds, and what its clicks, links and settings pictures run.
#include "shell/start/StartBlockWidgets.h"

#include "entities/categories/uDzoKategorie.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/info/frmInfoCentereinstellungen.h"
#include "shell/checks/TaxviewLoader.h"
#include "shell/dbfile/uDbState.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "shell/startpage/uStartBlockContent.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QProcess>
#include <QScatterSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace px::shell {
namespace {

// Gives a date as a whole day number, the form the database's date columns hold. A time of day
// goes in as a fraction on top, so Day(2005, 5, 30) + 0.5 is noon on that day.
double Day(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Fixture for the block tests. It sets process-wide state (clock, database state, command
// registry, message handler), so whatever SetUp or a test body changes has to be put back before
// the next test runs.
class BlockWidgets : public test::EntitiesDb {
protected:
    // The base class goes first because file() and exec() below need its open data file. Tests
    // then adjust rows with further SQL before they build a block.
    void SetUp() override
    {
        EntitiesDb::SetUp();
        // Fixes "now" at noon on 1 June 2005, so anything that depends on the current date gives
        // the same result on every run. TearDown releases the clock again.
        platform::setFixedNow(QDateTime(QDate(2005, 6, 1), QTime(12, 0)));
        const QFileInfo fi(file());
        // The folder is stored with its trailing slash and the name without its extension; the two
        // are kept apart like this in the shared state.
        DbState().folder = fi.absolutePath() + QLatin1Char('/');
        DbState().name = fi.completeBaseName();
        DbState().open = true;
        // The tax calculation is reached through a hook. This one loads the library whose path is
        // built in as PX_TAXVIEW_LIB and returns its two results through b1 and b2.
        ShellDienste().RunSteuerCalcEx = [](const QString&, int jahr, double& b1, double& b2) {
            return LadeSteuerCalcEx(QStringLiteral(PX_TAXVIEW_LIB), jahr, b1, b2);
        };
        // The registry is emptied before the start blocks are registered; the other way round,
        // anything they enter there would be lost. Starting empty also lets the click test see
        // what a missing command does.
        TProgrammbefehle::Instance().ResetForTests();
        RegisterStartBlockContents();
        // Account 1 is an online account whose own balance (0) and bank balance (250) differ on
        // purpose: the click test expects 250,00 € in the grid, which shows that the bank's figure
        // is the one displayed.
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, Kontostand, Bankkontostand, "
                            "SaldoVom) VALUES (1, 'Giro', 100, 1, 0, 250, %1)")
                 .arg(Day(2005, 5, 30)));
    }
    // Clears the hooks and handlers that tests install. Several of them are lambdas holding
    // references to local variables of a test body, so one left registered would refer to
    // variables that no longer exist. The base class closes last, mirroring SetUp.
    void TearDown() override
    {
        SetStartOnlineJobs({});
        ShellDienste().RunSteuerCalcEx = nullptr;
        DbState() = TDbShellState{};
        RegisterMainAction(action::ShowBuchungscenter, {});
        TProgrammbefehle::Instance().ResetForTests();
        ObjUser().SetSteuerJahr(0);
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // Builds a block the way the page does, from a context and a parent widget. The caller owns
    // the result, and SQL or user settings must be changed before this call for the block to be
    // built from them.
    std::unique_ptr<IStartBlockContent> Block(int kind, bool hideLinks = false, QList<int> konten = {})
    {
        StartBlockContext ctx;
        ctx.kind = kind;
        // The evaluation block needs a report to show. Report 3 is the row that the evaluation
        // tests rewrite with WHERE BerichtID = 3, so both places have to name the same id.
        ctx.berichtId = kind == 2 ? 3 : 0;
        ctx.titel = QStringLiteral("Block");
        ctx.kontoIds = konten;
        ctx.hideLinks = hideLinks;
        return CreateStartBlockContent(ctx, &host);
    }
    // Returns the footer's labels in the order of the widget tree. Tests address links by that
    // position, so adding or reordering links in a block shifts the indexes used further down.
    static QList<QLabel*> Links(IStartBlockContent& c)
    {
        QWidget* footer = c.Widget()->findChild<QWidget*>(QStringLiteral("FooterPanel"));
        return footer ? footer->findChildren<QLabel*>() : QList<QLabel*>{};
    }
    // Collects the texts of the message boxes requested so far, oldest first, so last() is the
    // latest one. It reads the handler currently held in boxes, which a test may replace.
    QStringList Meldungen() const
    {
        QStringList texte;
        for (const MsgBoxRequest& r : boxes->requests())
            texte << r.text;
        return texte;
    }
    // Parent handed to the blocks. As a fixture member it outlives the blocks, which are locals of
    // the test bodies.
    QWidget host;
};

// Goes through the block kinds with links shown and with links hidden. The link texts are compared
// in both cases: hiding the links hides the footer panel, but its labels are still built.
TEST_F(BlockWidgets, EveryKindBuildsItsBodyAndHidesItsLinksWhenAsked)
{
    ObjUser().SetSteuerJahr(2005);
    // Each row pairs a block kind with its footer texts in display order. The texts are literal,
    // so a change of wording in a block has to be repeated here.
    struct Case {
        int kind;
        QStringList links;
    } cases[] = {
        {0, {"Neuen Dauerauftrag erstellen", "Neue regelmäßige Zahlung erstellen", "In die Zahlungsverwaltung wechseln",
             "Planungsbuchungen verbergen"}},
        {7, {"Neues Konto/Depot anlegen", "In die Kontoverwaltung wechseln", "Datentresor öffnen"}},
        {2, {"In die Finanz-Analyse wechseln", "In das Buchungscenter wechseln"}},
        {4, {"Nach Zahlungsverwaltung wechseln"}},
        {5, {"Hilfe"}},
        {6, {"Einstellungen"}},
        {10, {"Kategorien auswählen"}},
        {11, {"Neues Konto/Depot anlegen", "In die Kontoverwaltung wechseln", "Datentresor öffnen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (bool hide : {false, true}) {
            std::unique_ptr<IStartBlockContent> block = Block(c.kind, hide, {1});
            ASSERT_EQ(block->Widget()->objectName(), QStringLiteral("PanelForm")) << "no placeholder";
            QStringList texte;
            // Link labels hold HTML, so the markup is stripped before the visible words are
            // compared.
            for (QLabel* l : Links(*block))
                texte << QTextDocumentFragment::fromHtml(l->text()).toPlainText();
            EXPECT_EQ(texte, c.links);
            QWidget* footer = block->Widget()->findChild<QWidget*>(QStringLiteral("FooterPanel"));
            // isHidden() reports an explicit hide. The block is never shown in this test, so
            // isVisible() would be false in both cases and could not tell them apart.
            EXPECT_EQ(footer->isHidden(), hide);
        }
    }
    // Heights: the tax block 100 and the evaluation 250, each with its visible footer.
    EXPECT_EQ(Block(5, true)->NeededHeight(), 100);
    EXPECT_EQ(Block(2, true)->NeededHeight(), 250);
    // With the footer hidden the evaluation needs exactly its body height of 250; showing the
    // footer must add to that. The exact sum is left open because it depends on the height of the
    // footer.
    EXPECT_GT(Block(2, false)->NeededHeight(), 250);
    EXPECT_TRUE(Block(5)->HasSettings());
    EXPECT_TRUE(Block(2)->HasSettings());
    EXPECT_FALSE(Block(7)->HasSettings());
}

// Both accounts have a fraction in their stored date, but just one may show it. Account 1 is an
// online account and shows 12:00; account 2 has no online access and shows the bare day.
TEST_F(BlockWidgets, AccountDatesShowATimeOnlyForTheBanksBalance)
{
    // The online account's balance came with the time of its query; the cash account's date is its
    // latest value date, whose seconds only order that day's bookings.
    exec(QStringLiteral("UPDATE KontoIntern SET SaldoVom = %1 WHERE KontoID = 1").arg(Day(2005, 5, 30) + 0.5));
    // A day has 86400 seconds, so 4.0 / 86400 puts the date four seconds past midnight. Were the
    // time shown for this account too, its text would no longer be the plain 28.05.2005.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, Kontostand, SaldoVom) VALUES "
                        "(2, 'Bargeld', 103, 0, 185, %1)")
             .arg(Day(2005, 5, 28) + 4.0 / 86400));
    std::unique_ptr<IStartBlockContent> block = Block(7, false, {1, 2});
    auto* view = block->Widget()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* m = view->model();
    // The column is looked up by its heading, so the test does not depend on the column order. It
    // stays at -1 when no heading matches, which the assertion below catches.
    int spalte = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Datum"))
            spalte = c;
    ASSERT_GE(spalte, 0);
    QStringList daten;
    for (int r = 0; r < m->rowCount(); ++r)
        daten << m->index(r, spalte).data().toString();
    // Sorting takes the row order out of the comparison. It sorts text, not dates, which is enough
    // here because 28 comes before 30 either way.
    daten.sort();
    EXPECT_EQ(daten, (QStringList{QStringLiteral("28.05.2005"), QStringLiteral("30.05.2005, 12:00")}));
}

// The figure is computed in a second step: the block first shows dots, and SteuerBerechnen() then
// fills the label from the taxviewer row of the year set here.
TEST_F(BlockWidgets, TaxBlockComputesAfterTheBuildFromTheStoredYear)
{
    ObjUser().SetSteuerJahr(2005);
    // The inputs go into the stored row before the block is built. An UPDATE adds nothing, so the
    // data file must already hold a row for 2005.
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 7000, geburtstag1 = 25689 WHERE steuerjahr = 2005"));
    std::unique_ptr<IStartBlockContent> block = Block(5);
    auto* wert = block->Widget()->findChild<QLabel*>(QStringLiteral("LabelWert1"));
    ASSERT_NE(wert, nullptr);
    EXPECT_EQ(wert->text(), QStringLiteral("...")) << "shown until the calculation ran";
    block->SteuerBerechnen(); // the page asks for it once it is built
    // The tax preview library computes the stored year.
    EXPECT_EQ(wert->text(), QStringLiteral("1512 EUR"));
    EXPECT_EQ(block->Widget()->findChild<QLabel*>(QStringLiteral("LabelBezeichnung"))->text(),
              QStringLiteral("Zu erwartende Steuernachzahlung:"));
    // The result is an additional payment, so the caption says so and the figure is red.
    EXPECT_TRUE(wert->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mSteuerVorschau")));

    // In a PDF: the heading between rules, the explanation, and the figure on its label's line.
    QTemporaryDir dir;
    TEinfachesPdf doc;
    ASSERT_TRUE(doc.Open(dir.filePath(QStringLiteral("steuer.pdf"))));
    EXPECT_TRUE(block->ExportPdf(doc));
    // The document is closed before the text is extracted, because pdftotext reads the finished
    // file from disk.
    doc.Close();
    QProcess p;
    // The -layout option keeps a label and its figure on one line, and the final dash sends the
    // text to standard output. simplified() below reduces the padding between them to one space,
    // so the expected strings can be written plainly.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("steuer.pdf")), QStringLiteral("-")});
    // Waits up to 30 seconds. It also returns false when pdftotext could not be started, so the
    // tool has to be installed for this test to pass.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Steuervorschau"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Einkommensteuer 2005."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zu erwartende Steuernachzahlung: 1512 EUR"))) << text.toStdString();
    // The footer link belongs to the screen and must not reach the PDF.
    EXPECT_FALSE(text.contains(QStringLiteral("Hilfe"))) << text.toStdString();
}

// Follows clicks in the account list by column: 0 goes to the bookings, 3 asks for the account's
// transactions and 4 opens a new order. Each is tried for what it does once its target is
// registered; columns 0 and 3 are also tried without one.
TEST_F(BlockWidgets, ClicksRunTheirPagesOrSaySoPlainly)
{
    std::unique_ptr<IStartBlockContent> block = Block(7, false, {1});
    auto* grid = block->Widget()->findChild<QTableView*>(QStringLiteral("GridKontenliste"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("250,00 €"));
    EXPECT_EQ(grid->model()->index(0, 3).data(Qt::ToolTipRole).toString(), QStringLiteral("Eine Umsatzabfrage ausführen"));

    // Without the booking centre its command says it is not in this build.
    emit grid->clicked(grid->model()->index(0, 0));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen().last(), kNichtVerfuegbar + QStringLiteral("Wechseln zu › Buchungen")) << "named as in the menu";

    // With the page: it gets the account, after the click has finished.
    int gezeigt = 0;
    // The page is stood in for by a lambda that notes the account it is given. From here on the
    // same click must reach it instead of raising a message.
    RegisterMainAction(action::ShowBuchungscenter, [&gezeigt](int konto) {
        gezeigt = konto;
        return 1;
    });
    emit grid->clicked(grid->model()->index(0, 0));
    // Still 0 right after the signal: the call is queued and not made inside the click. Processing
    // the pending events delivers it with account 1. A direct call would fail here.
    EXPECT_EQ(gezeigt, 0);
    QApplication::processEvents();
    EXPECT_EQ(gezeigt, 1);

    // Online jobs go to the online part; without it, a plain message.
    emit grid->clicked(grid->model()->index(0, 3));
    EXPECT_EQ(Meldungen().last(), kNichtVerfuegbar + QStringLiteral("Onlinecenter"));
    QList<std::pair<TKontoKlick, int>> jobs;
    // Replaces the missing online part. Unlike the page change above, the job arrives during the
    // click itself, so the list is checked without processing events first.
    SetStartOnlineJobs([&jobs](TKontoKlick k, int konto) { jobs.append({k, konto}); });
    emit grid->clicked(grid->model()->index(0, 3));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].first, TKontoKlick::Umsatzabfrage);
    EXPECT_EQ(jobs[0].second, 1);

    // A registered dispatcher command runs; the order dialog of an online account is one. It opens on
    // the row's account, after the click has finished.
    int auftraege = 0, konto = -1;
    // The command takes no argument, so it learns the account from AktuellesKonto(). The click
    // therefore has to set the current account before the command runs, and the lambda records
    // what it finds at that moment.
    TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mNeuerAuftrag"), [&] {
        ++auftraege;
        konto = AktuellesKonto();
    });
    // Cleared first, so that the 1 expected below can only come from the clicked row. The recorded
    // value starts at -1, which keeps "never ran" apart from "ran without an account".
    SetAktuellesKonto(0);
    emit grid->clicked(grid->model()->index(0, 4));
    EXPECT_EQ(auftraege, 0);
    QApplication::processEvents();
    EXPECT_EQ(auftraege, 1);
    EXPECT_EQ(konto, 1);
    // The current account is shared state that TearDown does not reset, so the test puts it back
    // itself.
    SetAktuellesKonto(0);

    // Links and the evaluation's settings picture.
    const int vorher = int(Meldungen().size());
    // Index 1 is the second footer link of the account block, the one leading to the account
    // management.
    emit Links(*block)[1]->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(Meldungen().last(), kNichtVerfuegbar + QStringLiteral("Konten"));
    Block(2)->Settings(3, nullptr);
    EXPECT_EQ(Meldungen().last(), kNichtVerfuegbar + QStringLiteral("Auswertung anpassen"));
    std::unique_ptr<IStartBlockContent> termine = Block(4);
    emit Links(*termine)[0]->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(Meldungen().last(), kNichtVerfuegbar + QStringLiteral("Zahlungen")) << "reached through its menu alias";
    // Three actions since the count was taken (accounts, evaluation settings, payments) give
    // exactly three messages, so none of them reports twice.
    EXPECT_EQ(Meldungen().size(), vorher + 3);
}

// The fourth link of the due payments toggles a user setting, and its text names the action that
// would come next. Starting from false, a click sets true, and a newly built block then offers to
// show the planned bookings again.
TEST_F(BlockWidgets, DuePaymentsLinkSwitchesPlannedBookings)
{
    ObjUser().SetVirtuell(false);
    std::unique_ptr<IStartBlockContent> block = Block(0);
    emit Links(*block)[3]->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(ObjUser().GetVirtuell());
    std::unique_ptr<IStartBlockContent> neu = Block(0);
    EXPECT_EQ(QTextDocumentFragment::fromHtml(Links(*neu)[3]->text()).toPlainText(), QStringLiteral("Planungsbuchungen anzeigen"));
    // The setting belongs to the shared user object, and TearDown resets nothing there but the tax
    // year.
    ObjUser().SetVirtuell(false);
}

// Startseite holds three states here: 0 for not watched, 1 for watched as income and -1 for
// watched as an expense limit. The tick box knows just on and off, so the dialog must leave the
// sign of an already watched category alone.
TEST_F(BlockWidgets, BudgetCategoryChoiceWatchesTheTickedCategories)
{
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    ASSERT_NE(kat, nullptr);
    exec(QStringLiteral("UPDATE Kategorie SET Startseite = 0"));
    // After all rows are set to 0, a single category, the lowest positive id in tree 1, is marked
    // as watched income. The dialog should therefore open with one box ticked.
    exec(QStringLiteral("UPDATE Kategorie SET Startseite = 1 WHERE KategorieID IN (SELECT MIN(KategorieID) FROM Kategorie WHERE BaumID = 1 "
                        "AND KategorieID > 0)"));
    // Reads the value straight from the table, so the checks see what was written and not what the
    // dialog holds in memory.
    const auto startseite = [](int id) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Startseite FROM Kategorie WHERE KategorieID = %1").arg(id));
        q->Open();
        return q->GetDataSet()->Field(0).AsInteger();
    };
    TFormKategorieAuswahlBudget dlg;
    QList<QTreeWidgetItem*> items;
    // The iterator visits nested items as well as top-level ones, so the watched category is found
    // at any depth.
    for (QTreeWidgetItemIterator it(dlg.Liste); *it; ++it)
        items << *it;
    ASSERT_GE(items.size(), 2);
    QTreeWidgetItem* beobachtet = nullptr;
    QTreeWidgetItem* neu = nullptr;
    for (QTreeWidgetItem* i : items) {
        if (i->checkState(1) == Qt::Checked)
            beobachtet = i;
        else if (!neu)
            neu = i;
    }
    ASSERT_NE(beobachtet, nullptr);
    ASSERT_NE(neu, nullptr);
    // Column 0 carries the category id as user data, while the tick box sits in column 1.
    const int idAlt = beobachtet->data(0, Qt::UserRole).toInt(), idNeu = neu->data(0, Qt::UserRole).toInt();
    // First pass: the old category stays ticked and keeps 1, the new one goes from 0 to -1. In the
    // second pass, on the same dialog, the old one is unticked and falls to 0.
    neu->setCheckState(1, Qt::Checked);
    dlg.Fertigstellen();
    EXPECT_EQ(startseite(idAlt), 1) << "a watched category keeps its income mode";
    EXPECT_EQ(startseite(idNeu), -1) << "a new one starts as expense limit";
    beobachtet->setCheckState(1, Qt::Unchecked);
    dlg.Fertigstellen();
    EXPECT_EQ(startseite(idAlt), 0);
}

// Choice 3 is carried out at once and stores option 1. Choice 4 asks first, and a No leaves the
// dialog without a result.
TEST_F(BlockWidgets, InfoCentreSettingsCarryOutTheChoice)
{
    ObjUser().SetInfoCenterOption(0);
    {
        TFormInfoCentereinstellungen dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Einstellungen Informationscenter"));
        dlg.Waehle(3);
        EXPECT_EQ(dlg.Wahl(), 3);
        EXPECT_EQ(ObjUser().GetInfoCenterOption(), 1);
    }
    // The scripted handler answers the question with No. It is stored in boxes and also installed,
    // so that the fixture keeps looking at the handler in use.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    setMsgBoxHandler(boxes);
    TFormInfoCentereinstellungen dlg;
    dlg.Waehle(4);
    EXPECT_EQ(dlg.Wahl(), 0) << "declined: the dialog stays open";
    ObjUser().SetInfoCenterOption(0);
}

// Rewrites one report row step by step and rebuilds the block after each change. BerichtForm picks
// the drawing: 2 gives a pie, 1 bars, 3 lines and 0 the plain table.
TEST_F(BlockWidgets, EvaluationDrawsItsChartKind)
{
    // The filter columns are emptied and the period set to 0, so both bookings below enter the
    // evaluation whatever the data file had stored for this report.
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, BerichtForm = 2, Vertikal = 0, Horizontal = 2, Horizontal2 = 0, "
                        "BetragEinAus = 2, BetragFilterBuchung = 0, Restsumme = 0, BerichtSort = 2, Zeitraum = 0, Konto = '', "
                        "Empfaenger = '', Art = '', Kategorie1 = '', Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', "
                        "Kategorie5 = '', Mwst = '', Freitext = '', Sort = '', DiagrammLegende = 7 WHERE BerichtID = 3"));
    // One income of 2000 in March and one expense of 900 in April, in different categories and
    // months, so that grouping by category and grouping by month each give two groups.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, KategorieID1, "
                        "Kategorie1) VALUES (1, 1, 2000, %1, %1, 3, 0, 501, 'Gehalt'), (2, 1, -900, %2, %2, 3, 0, 500, 'Miete')")
             .arg(Day(2005, 3, 1))
             .arg(Day(2005, 4, 2)));
    // Yields null when the block has no chart, which is how the table case at the end is
    // recognised.
    const auto chartOf = [](IStartBlockContent& c) { return c.Widget()->findChild<QChartView*>(QStringLiteral("ChartOben")); };

    // Pie: one slice per group with its size, legend hidden above 6; the grid stays hidden.
    std::unique_ptr<IStartBlockContent> block = Block(2);
    QChartView* view = chartOf(*block);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(block->Widget()->findChild<QTableView*>(QStringLiteral("DBGridOben"))->isHidden());
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(view->chart()->series()[0]);
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->label(), QStringLiteral("Gehalt"));
    EXPECT_EQ(pie->slices()[0]->value(), 2000);
    EXPECT_EQ(pie->slices()[1]->label(), QStringLiteral("Miete"));
    // The expense is stored as -900, but a slice needs a positive size, so the pie shows its
    // amount without the sign. The bars further down keep it.
    EXPECT_EQ(pie->slices()[1]->value(), 900);
    EXPECT_NE(pie->slices()[0]->color(), pie->slices()[1]->color());
    EXPECT_FALSE(view->chart()->legend()->isVisible());

    // A click opens the evaluation after the click has finished.
    int gezeigt = 0;
    RegisterMainAction(action::ShowAuswertung, [&gezeigt](int id) {
        gezeigt = id;
        return 1;
    });
    // The size is fixed so that the point (150, 100) is the middle of the view. Press and release
    // go to the viewport, because that is the widget a graphics view takes its mouse events from.
    view->resize(300, 200);
    const QPointF mitte(150, 100);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, view->viewport()->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, view->viewport()->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &druck);
    QApplication::sendEvent(view->viewport(), &los);
    QApplication::processEvents();
    EXPECT_EQ(gezeigt, 3);
    // The handler refers to a local variable and TearDown does not clear this action, so it is
    // removed here.
    RegisterMainAction(action::ShowAuswertung, {});

    // Bars by category: one coloured set per group, each standing in its own column.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 1, DiagrammLegende = 0, LegendePosition = 3 WHERE BerichtID = 3"));
    block = Block(2);
    // The view has to be fetched again: it belongs to the block just built, and the earlier
    // pointer must not be used any more.
    view = chartOf(*block);
    ASSERT_NE(view, nullptr);
    // value(0) gives null for an empty list, so a chart without series fails the assertion below
    // instead of reading past the end.
    auto* bars = qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), QStringLiteral("Gehalt"));
    // Each set has a value for both columns and 0 where it does not belong: Gehalt holds 2000 and
    // 0, Miete holds 0 and -900. Stacking on a 0 leaves one visible bar per column.
    EXPECT_EQ(bars->barSets()[0]->at(0), 2000);
    EXPECT_EQ(bars->barSets()[0]->at(1), 0);
    EXPECT_EQ(bars->barSets()[1]->at(1), -900);
    EXPECT_TRUE(view->chart()->legend()->isVisible());
    EXPECT_EQ(view->chart()->legend()->alignment(), Qt::AlignBottom);

    // Lines by month split into income and expenses: two series drawn as stairs.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 3, Horizontal = 9, Horizontal2 = 8 WHERE BerichtID = 3"));
    block = Block(2);
    view = chartOf(*block);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->chart()->series().size(), 2);
    auto* ein = qobject_cast<QLineSeries*>(view->chart()->series()[0]);
    ASSERT_NE(ein, nullptr);
    EXPECT_EQ(ein->name(), QStringLiteral("Einnahmen"));
    const QList<QPointF> stufen = ein->points();
    // Two months need three points: 2000 in March, 2000 again at April's position, then 0 at that
    // same position. The middle point is what turns the slope into a step.
    ASSERT_EQ(stufen.size(), 3) << "a step before the second month";
    EXPECT_EQ(stufen[0].y(), 2000);
    EXPECT_EQ(stufen[1], QPointF(stufen[2].x(), 2000));
    EXPECT_EQ(stufen[2].y(), 0);
    EXPECT_EQ(view->chart()->series()[1]->name(), QStringLiteral("Ausgaben"));

    // A table report keeps its grid and draws no chart.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 0 WHERE BerichtID = 3"));
    block = Block(2);
    EXPECT_EQ(chartOf(*block), nullptr);
    EXPECT_FALSE(block->Widget()->findChild<QTableView*>(QStringLiteral("DBGridOben"))->isHidden());
}

// Here the values run along the booking dates instead of standing per group. Lines show running
// balances, while the bars in the second half show the single amounts.
TEST_F(BlockWidgets, EvaluationOverTimeDrawsSeriesPerItemTheTotalAsAreaAndMarks)
{
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, BerichtForm = 3, Vertikal = 0, Horizontal = 9, Horizontal2 = 1, "
                        "Gesamtverlauf = 1, Marks = 1, Gestuft = 0, b3D = 0, BetragEinAus = 2, BetragFilterBuchung = 0, "
                        "Restsumme = 0, BerichtSort = 0, Zeitraum = 0, Konto = '', Empfaenger = '', Art = '', Kategorie1 = '', "
                        "Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', Kategorie5 = '', Mwst = '', Freitext = '', Sort = '', "
                        "DiagrammLegende = 0 WHERE BerichtID = 3"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (2, 'Spar', 100)"));
    // Giro gets 2000 and later -900, Spar gets 100 on the first date. The payee ids 7 and 8 split
    // the same bookings in the same way for the bars per payee.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, EmpfAdressID, "
                        "KategorieID1) VALUES (1, 1, 2000, %1, %1, 3, 0, 7, 501), (2, 2, 100, %1, %1, 3, 0, 8, 501), "
                        "(3, 1, -900, %2, %2, 3, 0, 7, 500)")
             .arg(Day(2005, 3, 1))
             .arg(Day(2005, 4, 2)));
    const auto chartOf = [](IStartBlockContent& c) { return c.Widget()->findChild<QChartView*>(QStringLiteral("ChartOben")); };

    // A line per account, the total as an area filled down to 0, each with its marks.
    std::unique_ptr<IStartBlockContent> block = Block(2);
    QChartView* view = chartOf(*block);
    ASSERT_NE(view, nullptr) << block->Widget()->findChild<QLabel*>(QStringLiteral("PanelObenTabChart"))->text().toStdString();
    const QList<QAbstractSeries*> serien = view->chart()->series();
    // Two accounts and the total make three curves, and each is followed directly by its scatter
    // series for the marks, hence six series in a fixed order.
    ASSERT_EQ(serien.size(), 6);
    const QList<QAbstractSeries::SeriesType> arten = {QAbstractSeries::SeriesTypeLine, QAbstractSeries::SeriesTypeScatter,
                                                      QAbstractSeries::SeriesTypeLine, QAbstractSeries::SeriesTypeScatter,
                                                      QAbstractSeries::SeriesTypeArea, QAbstractSeries::SeriesTypeScatter};
    for (qsizetype i = 0; i < serien.size(); ++i)
        EXPECT_EQ(serien[i]->type(), arten[i]) << i;
    auto* giro = qobject_cast<QLineSeries*>(serien[0]);
    EXPECT_EQ(giro->name(), QStringLiteral("Giro"));
    EXPECT_EQ(giro->pen().width(), 1) << "thin lines beside the total";
    // 2000 - 900 = 1100, the balance after Giro's last booking.
    EXPECT_EQ(giro->points().constLast().y(), 1100) << "running balance";
    auto* gesamt = qobject_cast<QAreaSeries*>(serien[4]);
    EXPECT_EQ(gesamt->name(), QStringLiteral("Alle angezeigten Konten"));
    EXPECT_EQ(gesamt->color(), QColor(122, 161, 230));
    const QList<QPointF> verlauf = gesamt->upperSeries()->points();
    // One point per booking. The curve starts at 2000 and ends at 2000 + 100 - 900 = 1200; drawn
    // as stairs it would have additional points.
    ASSERT_EQ(verlauf.size(), 3) << "the total runs as stairs only when asked to";
    EXPECT_EQ(verlauf[0].y(), 2000);
    EXPECT_EQ(verlauf[2].y(), 1200);
    EXPECT_EQ(gesamt->lowerSeries()->points().constFirst().y(), 0);
    EXPECT_TRUE(qobject_cast<QScatterSeries*>(serien[1])->pointLabelsVisible());
    // One mark for each of Giro's two bookings.
    EXPECT_EQ(qobject_cast<QScatterSeries*>(serien[1])->count(), 2);

    // Bars per payee: one set per payee over the dates of all of them, 0 where a payee has none.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 1, Horizontal2 = 2, Marks = 0 WHERE BerichtID = 3"));
    block = Block(2);
    view = chartOf(*block);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->chart()->series().size(), 1);
    // The cast also tells the kind of bars: a stacked series is not a QBarSeries and would give
    // null here.
    auto* bars = qobject_cast<QBarSeries*>(view->chart()->series()[0]);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->at(0), 2000);
    // The second date holds the booking itself, -900, and not the balance of 1100 that the line
    // showed.
    EXPECT_EQ(bars->barSets()[0]->at(1), -900);
    EXPECT_EQ(bars->barSets()[1]->at(0), 100);
    EXPECT_EQ(bars->barSets()[1]->at(1), 0);
}

// Checks that the number of date labels follows the width of the chart: the same twelve months are
// first squeezed and then given ample room.
TEST_F(BlockWidgets, EvaluationOverTimeKeepsAsManyDateLabelsAsStandInFull)
{
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, BerichtForm = 3, Vertikal = 0, Horizontal = 9, Horizontal2 = 1, "
                        "Gesamtverlauf = 0, Marks = 0, Gestuft = 0, b3D = 0, BetragEinAus = 2, BetragFilterBuchung = 0, "
                        "Restsumme = 0, BerichtSort = 0, Zeitraum = 0, Konto = '', Empfaenger = '', Art = '', Kategorie1 = '', "
                        "Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', Kategorie5 = '', Mwst = '', Freitext = '', Sort = '', "
                        "DiagrammLegende = 0 WHERE BerichtID = 3"));
    QStringList zeilen;
    // One booking on the third of each month, 100 in January up to 1200 in December, joined into a
    // single INSERT.
    for (int m = 1; m <= 12; ++m)
        zeilen << QStringLiteral("(%1, 1, %2, %3, %3, 3, 0, 7, 501)").arg(m).arg(100 * m).arg(Day(2005, m, 3));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, EmpfAdressID, "
                        "KategorieID1) VALUES ") + zeilen.join(QStringLiteral(", ")));
    std::unique_ptr<IStartBlockContent> block = Block(2);
    auto* view = block->Widget()->findChild<QChartView*>(QStringLiteral("ChartOben"));
    ASSERT_NE(view, nullptr);
    QCategoryAxis* x = nullptr;
    // Takes the first category axis among the horizontal ones, since the chart may carry other
    // axis types beside it.
    for (QAbstractAxis* a : view->chart()->axes(Qt::Horizontal))
        x = x ? x : qobject_cast<QCategoryAxis*>(a);
    ASSERT_NE(x, nullptr);
    // Measures the widest label in the axis's own font. It is evaluated anew at each call, because
    // the labels change with the size of the chart.
    const auto breiteste = [&] {
        qreal b = 0;
        for (const QString& t : x->categoriesLabels())
            b = std::max(b, QFontMetricsF(x->labelsFont()).horizontalAdvance(t));
        return b;
    };

    // The chart as a window of its own, sized as the test says.
    view->setParent(nullptr);
    const std::unique_ptr<QChartView> fenster(view);

    // Narrow: fewer labels, each with room for its whole text ("23..." was all a crowded axis showed).
    view->resize(320, 220);
    view->show();
    // The labels are settled while the resize and show events are handled, so these must be
    // processed before the axis is read.
    QApplication::processEvents();
    const QStringList schmal = x->categoriesLabels();
    ASSERT_FALSE(schmal.isEmpty());
    EXPECT_LT(schmal.size(), 12);
    // Every label is counted with the widest text plus 12 pixels of space. Four labels 40 pixels
    // wide would need 4 * 52 = 208 pixels of the plot area.
    EXPECT_LE(schmal.size() * (breiteste() + 12), view->chart()->plotArea().width()) << schmal.join(QStringLiteral(", ")).toStdString();

    // Wide: every month is named.
    view->resize(1400, 300);
    QApplication::processEvents();
    EXPECT_EQ(x->categoriesLabels().size(), 12) << x->categoriesLabels().join(QStringLiteral(", ")).toStdString();
    // Thinning out keeps the first label, so both widths start with the same month.
    EXPECT_EQ(x->categoriesLabels().constFirst(), schmal.constFirst());
}

// The PDF follows the screen: whichever of chart and grid the report shows is the one exported.
// Both cases are read back with external tools.
TEST_F(BlockWidgets, EvaluationPdfHoldsTheChartPictureOrTheGrid)
{
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, BerichtForm = 2, Vertikal = 0, Horizontal = 2, Horizontal2 = 0, "
                        "BetragEinAus = 2, BetragFilterBuchung = 0, Restsumme = 0, BerichtSort = 0, Zeitraum = 0, Konto = '', "
                        "Empfaenger = '', Art = '', Kategorie1 = '', Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', "
                        "Kategorie5 = '', Mwst = '', Freitext = '', Sort = '', BerichtBeschreibung = 'Ausgaben nach Kategorien' "
                        "WHERE BerichtID = 3"));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, KategorieID1, "
                        "Kategorie1) VALUES (1, 1, -300, %1, %1, 3, 0, 501, 'Lebensmittel'), (2, 1, -900, %1, %1, 3, 0, 500, 'Miete')")
             .arg(Day(2005, 3, 1)));
    QTemporaryDir dir;
    // Runs a tool and returns what it printed. If it cannot be started the result is empty, which
    // the counts below then report.
    const auto run = [](const QString& prog, const QStringList& args) {
        QProcess p;
        p.start(prog, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Builds a new block for each export, so a BerichtForm changed in between takes effect, and
    // closes the document before its path is handed to the tools.
    const auto exportiere = [&](const QString& name) {
        std::unique_ptr<IStartBlockContent> block = Block(2);
        TEinfachesPdf doc;
        EXPECT_TRUE(doc.Open(dir.filePath(name)));
        EXPECT_TRUE(block->ExportPdf(doc));
        doc.Close();
        return dir.filePath(name);
    };

    // The chart goes out as a picture with the heading as its caption; the hidden grid does not.
    QString datei = exportiere(QStringLiteral("chart.pdf"));
    QString text = run(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    // The description appears twice, once as the block's heading and once as the caption of the
    // picture.
    EXPECT_EQ(text.count(QStringLiteral("Ausgaben nach Kategorien")), 2) << text.toStdString();
    // Betrag is a text of the grid, as the table case below shows, so its absence means that the
    // hidden grid was left out.
    EXPECT_FALSE(text.contains(QStringLiteral("Betrag"))) << text.toStdString();
    // The list starts with two lines of its own, the column names and a rule, so the first picture
    // is at index 2. Empty parts are skipped because the output ends with a line break.
    QStringList bilder = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(bilder.size(), 3) << "header, rule and one picture";
    // Width and height stand next to each other in the list, padded with spaces: the picture is
    // 600 by 300 pixels.
    EXPECT_TRUE(bilder[2].contains(QStringLiteral("600   300"))) << bilder[2].toStdString();

    // A table report writes its groups as a table and no picture.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 0 WHERE BerichtID = 3"));
    datei = exportiere(QStringLiteral("grid.pdf"));
    text = run(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Betrag"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Miete"))) << text.toStdString();
    bilder = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(bilder.size(), 2) << "the list's header only";
}

} // namespace
} // namespace px::shell
