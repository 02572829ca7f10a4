// The schedule grid on the shared test database: interval and execution texts, the amount of an
// order held at the bank, planning-only rows hidden on the start page and the block's height.
#include "planning/pages/frmFrameTermin.h"

#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "planning/pages/uPagesInstall.h"
#include "planning/pages/uTerminModell.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDate>
#include <QHeaderView>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

// Each test starts from nine known schedules that replace whatever the shared database held. The
// expectations name them by TerminID, so the same nine rows serve the text, icon, sorting, height
// and PDF tests.
struct FrameTermin : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Termine"));
        // id, kind, interval, weekly, manual, due, held at the bank, amount
        const struct {
            // The interval counts months, or weeks when the weekly flag is set: 2 without the flag
            // reads "Alle 2 Monate", 3 with it "Alle 3 Wochen". 12 months read "Jährlich" and 0
            // "Einmalig".
            int id, art, turnus;
            bool woche, manuell;
            int noch;
            bool extern_;
            double betrag;
        } zeilen[] = {
            {1, 10, 1, false, false, 0, false, -700},  {2, 10, 2, false, false, 0, false, -20}, {3, 10, 3, true, false, 0, false, -5},
            {4, 39, -1, true, false, 0, false, -400},  {5, 12, 0, false, false, 0, false, -99}, {6, 10, 1, false, true, 3, false, -30},
            {7, 11, 1, false, false, 0, true, -50},    {8, 36, 1, false, false, 0, false, -15}, {9, 10, 12, false, true, 1, false, 100},
        };
        // QString::arg fills the lowest-numbered marker still left, so the calls must stay in the
        // order %1 to %10. The ID fills %1 twice, as key and in the payee's name. Flags are stored
        // as -1 and 0, and LetzteAusfuehrung stays 0, which the grid shows as "n/a".
        for (const auto& z : zeilen)
            exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, LetzteAusfuehrung, Turnus, WocheMonat, "
                                "AnfangsTag, Nachfragen, NochFaellige, Extern, Empfaenger, BetragEUR, Status) "
                                "VALUES (%1, %2, %3, 0, %4, 0, %5, %6, 1, %7, %8, %9, 'Empfänger %1', %10, 0)")
                     .arg(z.id)
                     .arg(db::Giro)
                     .arg(z.art)
                     .arg(toDayNumber(QDate(2024, 6, 1)))
                     .arg(z.turnus)
                     .arg(z.woche ? -1 : 0)
                     .arg(z.manuell ? -1 : 0)
                     .arg(z.noch)
                     .arg(z.extern_ ? -1 : 0)
                     .arg(z.betrag, 0, 'f', 2));
    }
    void TearDown() override
    {
        // The start page test switches this setting on. Resetting it here keeps it from reaching
        // the next test, even when a test ends early.
        ObjUser().SetVirtuell(false);
        TestDbFixture::TearDown();
    }
    static QString Text(const TTerminModell& m, int terminId, int spalte)
    {
        // Looks the row up by schedule ID, so the caller does not depend on the load order.
        // ZeileVon gives -1 for a schedule that is not loaded, so ask only for loaded ones.
        return m.data(m.index(m.ZeileVon(terminId), spalte)).toString();
    }
};

} // namespace

TEST_F(FrameTermin, IntervalAndExecutionTextsAndTheBankOrdersAmount)
{
    TFrameTermin frame;
    // Init's first argument picks the form: 1 gives the full, sortable grid, 2 the start page's
    // block with four columns and no sorting.
    frame.Init(1, 0);
    TTerminModell& m = *frame.Modell;
    // The tester watches the model's signals as long as it lives and aborts the run on the first
    // breach of the item model contract.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(m.rowCount(), 9);
    const std::tuple<int, const char*> intervalle[] = {{1, "Monatlich"}, {2, "Alle 2 Monate"}, {3, "Alle 3 Wochen"},
                                                       {4, "Autom."},    {5, "Einmalig"},      {9, "Jährlich"}};
    for (const auto& [id, text] : intervalle)
        EXPECT_EQ(Text(m, id, TTerminModell::Frequenz), QString::fromUtf8(text)) << id;
    // The flag says whether the text is red. Manual schedules with executions due are: 3 due gives
    // "Noch 3 Ausführungen fällig", 1 due just "Fällig". Schedule 7 is not manual either, but its
    // bank flag gives it a text of its own.
    const std::tuple<int, const char*, bool> zustaende[] = {{6, "Noch 3 Ausführungen fällig", true},
                                                            {9, "Fällig", true},
                                                            {1, "Automatische Ausführung", false},
                                                            {7, "Externe Ausführung", false}};
    for (const auto& [id, text, rot] : zustaende) {
        const QModelIndex i = m.index(m.ZeileVon(id), TTerminModell::Beschreibung);
        EXPECT_EQ(m.data(i).toString(), QString::fromUtf8(text)) << id;
        // A cell without a foreground yields a default brush, which is black, so the comparison
        // holds for the uncoloured rows too.
        EXPECT_EQ(m.data(i, Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red), rot) << id;
    }
    // Held at the bank: the account's view with reversed sign, in black.
    const QModelIndex bank = m.index(m.ZeileVon(7), TTerminModell::Betrag);
    EXPECT_EQ(m.data(bank).toString(), QStringLiteral("50,00"));
    EXPECT_FALSE(m.data(bank, Qt::ForegroundRole).isValid());
    EXPECT_EQ(m.data(m.index(m.ZeileVon(1), TTerminModell::Betrag), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(Text(m, 1, TTerminModell::LetzteAusf), QStringLiteral("n/a"));
    EXPECT_EQ(Text(m, 1, TTerminModell::NextDate), QStringLiteral("01.06.2024"));
    // The hint is the cell's own text.
    EXPECT_EQ(m.data(m.index(m.ZeileVon(6), TTerminModell::Beschreibung), Qt::ToolTipRole).toString(),
              QStringLiteral("Noch 3 Ausführungen fällig"));
}

TEST_F(FrameTermin, OfflineAccountsStandingAndBankOrdersTakeThePlanningIcons)
{
    // The flag decides for kind 11, which moves from icon 16 to 18 with it. Kinds 10 and 12 are
    // checked without it.
    EXPECT_EQ(TTerminModell::ArtIcon(10, false), 18);
    EXPECT_EQ(TTerminModell::ArtIcon(11, false), 16);
    EXPECT_EQ(TTerminModell::ArtIcon(11, true), 18);
    EXPECT_EQ(TTerminModell::ArtIcon(12, false), 16);
}

TEST_F(FrameTermin, TheStartPageBlockHidesPlanningRowsAndAsksForItsHeight)
{
    // Must be set before Init, which loads the rows; schedule 8 of kind 36 then drops out and
    // eight of nine remain.
    ObjUser().SetVirtuell(true);
    TFrameTermin block;
    block.Init(2, 0);
    EXPECT_EQ(block.Modell->ZeileVon(8), -1) << "planning-only schedule";
    EXPECT_EQ(block.Modell->rowCount(), 8);
    using S = TTerminModell;
    for (int c = 0; c < S::Spalten; ++c)
        EXPECT_EQ(block.DBGridTermine->isColumnHidden(c), c != S::Empfaenger && c != S::Betrag && c != S::NextDate && c != S::Konto) << c;
    ObjUser().SetVirtuell(false);
    exec(QStringLiteral("DELETE FROM Termine WHERE TerminID > 4"));
    // A second Init on the same frame loads again, so the height below follows the four rows left.
    block.Init(2, 0);
    ASSERT_EQ(block.Modell->rowCount(), 4);
    const int footer = block.FooterPanel->sizeHint().height();
    // Four rows plus one more line at 20 pixels, and 20 on top, make 120 plus the footer. Hiding
    // the footer leaves exactly 120.
    EXPECT_EQ(block.GetPanelHeight(), (4 + 1) * 20 + footer + 20);
    block.SetFooterVersteckt(true);
    EXPECT_EQ(block.GetPanelHeight(), (4 + 1) * 20 + 20);
}

TEST_F(FrameTermin, TheBookingCentresUpcomingPaymentsAreTheCompactGridOfItsAccounts)
{
    // Moves one schedule to the other account, so the account filter has a single match among nine
    // rows.
    exec(QStringLiteral("UPDATE Termine SET KontoId = %1 WHERE TerminID = 3").arg(db::Festgeld));
    InstallPlanningPages();
    QWidget parent;
    // The accounts are passed as a list already in parentheses.
    QWidget* w = shell::ShellDienste().ZahlungenFrame(&parent, QStringLiteral("(%1)").arg(db::Festgeld), 4, 7);
    // The hook lives in a shared object, so it is cleared before the first ASSERT can leave the
    // test.
    shell::ShellDienste().ZahlungenFrame = nullptr;
    auto* frame = qobject_cast<TFrameTermin*>(w);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parent(), &parent);
    ASSERT_EQ(frame->Modell->rowCount(), 1);
    EXPECT_EQ(frame->Modell->Zeilen().first().TerminID, 3);
    // The parent is never shown, so isVisible would be false in any case; isHidden tells that the
    // footer itself was hidden.
    EXPECT_TRUE(frame->FooterPanel->isHidden());
    EXPECT_TRUE(frame->DBGridTermine->horizontalHeader()->isHidden());
}

TEST_F(FrameTermin, TitleClicksSortByValueAndTheOrderOutlivesAReload)
{
    TFrameTermin frame;
    frame.Init(1, 0);
    TTerminModell& m = *frame.Modell;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QHeaderView* kopf = frame.DBGridTermine->horizontalHeader();
    // Opened in the loaded order, without an arrow.
    EXPECT_EQ(kopf->sortIndicatorSection(), -1);
    EXPECT_TRUE(kopf->isSortIndicatorShown());
    // Reads the schedule IDs in displayed order from the user role of the first column.
    const auto ids = [&m] {
        QList<int> r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.data(m.index(i, 0), Qt::UserRole).toInt();
        return r;
    };
    const QList<int> geladen = ids();
    // Amounts by value (as the account sees them: the bank's order 7 is +50), not by their text.
    frame.DBGridTermine->selectRow(m.ZeileVon(6));
    frame.DBGridTermine->sortByColumn(TTerminModell::Betrag, Qt::AscendingOrder);
    // By value the order is -700, -400, -99, -30, -20, -15, -5, 50, 100. With its stored -50,
    // schedule 7 would stand between 5 and 6.
    EXPECT_EQ(ids(), (QList<int>{1, 4, 5, 6, 2, 8, 3, 7, 9}));
    EXPECT_EQ(kopf->sortIndicatorSection(), int(TTerminModell::Betrag));
    // The selection stays on its schedule.
    EXPECT_EQ(frame.AktuelleTerminID(), 6);
    frame.DBGridTermine->sortByColumn(TTerminModell::Betrag, Qt::DescendingOrder);
    EXPECT_EQ(ids().first(), 9);
    EXPECT_EQ(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
    // Texts by collation; a reload keeps the chosen order.
    frame.DBGridTermine->sortByColumn(TTerminModell::Empfaenger, Qt::DescendingOrder);
    exec(QStringLiteral("UPDATE Termine SET Empfaenger = 'Zoo' WHERE TerminID = 5"));
    // The reload must apply the payee order again: "Zoo" comes first when descending, then
    // "Empfänger 9" down to "Empfänger 1" without 5.
    m.Laden(0);
    EXPECT_EQ(ids().first(), 5);
    EXPECT_EQ(ids().mid(1), (QList<int>{9, 8, 7, 6, 4, 3, 2, 1}));
    EXPECT_NE(geladen, ids());
    // The start page's block keeps the loaded order and shows no arrows.
    TFrameTermin block;
    block.Init(2, 0);
    EXPECT_FALSE(block.DBGridTermine->isSortingEnabled());
}

TEST_F(FrameTermin, PdfHasTheTitleBetweenDashesAndTheCaptionedColumns)
{
    TFrameTermin frame;
    frame.Init(2, 0);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("termine.pdf"));
    {
        // The inner scope closes and destroys the writer before pdftotext reads the file.
        shell::TEinfachesPdf pdf;
        ASSERT_TRUE(pdf.Open(datei));
        frame.ExportPDF(pdf, QStringLiteral("Anstehende Zahlungen"));
        pdf.Close();
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    // Also fails when pdftotext is not installed, since the process then never starts.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QString(64, QLatin1Char('-')) + QStringLiteral("\nAnstehende Zahlungen\n") + QString(64, QLatin1Char('-'))))
        << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Empfänger 6")));
    // The block's own columns only: payee, amount, next date, account.
    EXPECT_TRUE(text.contains(QStringLiteral("01.06.2024")));
    // The execution text belongs to a column the block hides, so its absence shows that the export
    // follows the visible columns.
    EXPECT_FALSE(text.contains(QStringLiteral("Noch 3 Ausführungen fällig")));
}
