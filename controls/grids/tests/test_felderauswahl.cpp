// The column chooser on a real grid: columns told apart by ID, adding in reverse order, moving,
// hidden internal columns.
#include "controls/grids/OutlGrid.h"
#include "controls/grids/frmFelderAuswahl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace px::controls;

namespace {

struct Chooser : ::testing::Test {
    TOutlookGrid g;
    TFormFelderauswahl dlg;
    void SetUp() override
    {
        g.SetColCount(5);
        g.SetFixedCols(0);
        const char* captions[] = {"Datum", "Betrag", "Betrag", "_intern", "Notiz"};
        for (int c = 0; c < 5; ++c) {
            g.SetCells(c, 0, QString::fromUtf8(captions[c]));
            g.SetColumnId(c, 10 + c);
        }
        g.SetColVisible(4, false);
        dlg.LoadColumns(&g);
    }
    static QStringList Texts(QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // IDs of the visible grid columns in display order.
    QList<int> Shown()
    {
        QList<int> out;
        for (int c = 0; c < g.ColCount(); ++c)
            if (g.ColVisible(c))
                out << g.ColumnId(c);
        return out;
    }
};

} // namespace

TEST_F(Chooser, ListsSkipInternalColumnsWhichHideAtTheFirstChange)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Anzuzeigende Felder auswählen"));
    EXPECT_EQ(Texts(dlg.ListBoxAnzeigen()), (QStringList{"Datum", "Betrag", "Betrag"}));
    EXPECT_EQ(Texts(dlg.ListBoxAuswahl()), (QStringList{"Notiz"}));
    EXPECT_TRUE(g.ColVisible(3));
    dlg.ListBoxAnzeigen()->setCurrentRow(0);
    dlg.btndownClick();
    EXPECT_FALSE(g.ColVisible(g.ColCount() - 1) && g.ColumnId(g.ColCount() - 1) == 13);
    EXPECT_EQ(Shown(), (QList<int>{11, 10, 12}));
}

TEST_F(Chooser, ColumnsWithTheSameCaptionStaySeparate)
{
    dlg.ListBoxAnzeigen()->setCurrentRow(2);
    dlg.btnwegClick();
    EXPECT_EQ(Shown(), (QList<int>{10, 11})) << "only the second Betrag column is hidden";
    dlg.ListBoxAuswahl()->setCurrentRow(1);
    dlg.btnHinzuClick();
    EXPECT_EQ(Shown(), (QList<int>{10, 11, 12}));
    dlg.ListBoxAnzeigen()->setCurrentRow(2);
    dlg.btnUpClick();
    EXPECT_EQ(Shown(), (QList<int>{10, 12, 11}));
    EXPECT_EQ(dlg.ListBoxAnzeigen()->currentRow(), 1) << "the moved entry stays selected";
}

TEST_F(Chooser, SeveralEntriesArriveInReverseOrder)
{
    dlg.ListBoxAnzeigen()->setCurrentRow(1);
    dlg.btnwegClick();
    EXPECT_EQ(Texts(dlg.ListBoxAuswahl()), (QStringList{"Notiz", "Betrag"}));
    dlg.ListBoxAuswahl()->item(0)->setSelected(true);
    dlg.ListBoxAuswahl()->item(1)->setSelected(true);
    dlg.btnHinzuClick();
    EXPECT_EQ(Texts(dlg.ListBoxAnzeigen()), (QStringList{"Datum", "Betrag", "Betrag", "Notiz"}));
    EXPECT_EQ(Shown(), (QList<int>{10, 12, 11, 14}));
}

TEST_F(Chooser, DoubleClickAndDropsMoveEntries)
{
    dlg.show();
    QApplication::processEvents();
    QListWidget* shown = dlg.ListBoxAnzeigen();
    shown->setCurrentRow(0);
    emit shown->itemDoubleClicked(shown->item(0));
    EXPECT_EQ(Texts(dlg.ListBoxAuswahl()), (QStringList{"Notiz", "Datum"}));
    // A drop of the shown list's entry on its first row moves it there.
    shown->setCurrentRow(1);
    dlg.ListBoxAnzeigenDragDrop(shown, 0);
    EXPECT_EQ(Shown(), (QList<int>{12, 11}));
    // Everything to the choice list leaves no visible column.
    for (int i = 0; i < shown->count(); ++i)
        shown->item(i)->setSelected(true);
    dlg.ListBoxAuswahlDragDrop(shown);
    EXPECT_TRUE(Shown().isEmpty());
}
