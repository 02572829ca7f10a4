// The rule list page on the shared test database, docked as the page history does it: the column
// layout kept in report row 27 across a leave and a new visit, "Standardansicht", sorting by a click
// on a column title, the rows' colours and the work area's menu on the grid.
#include "bookings/rules/frmRegeln.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uPXForm.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

using namespace px;
using namespace px::bookings;
using namespace px::test;

namespace {

// The page belongs to the page history, so seite is only borrowed and is valid from Oeffnen until
// Verlassen or TearDown.
struct RegelnSeite : TestDbFixture {
    QWidget host;
    TFormRegeln* seite = nullptr;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        host.setLayout(new QVBoxLayout);
        // A fixed size and a shown window give the columns real widths and the rows real pixels,
        // which the tests measure and click.
        host.resize(800, 500);
        shell::TObjHistory::Instance().SetHost(&host);
        host.show();
        Oeffnen();
    }
    void TearDown() override
    {
        // Leaving the page writes its layout to the database, so this has to happen while the
        // database and the host still exist.
        shell::TObjHistory::Instance().Clear();
        // deleteLater takes effect only in an event loop, which a test does not return to. Sending
        // the deferred deletions by hand destroys the form here, before its host is taken away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::TObjHistory::Instance().SetHost(nullptr);
        TestDbFixture::TearDown();
    }
    void Oeffnen()
    {
        frmRegeln::generateForm();
        frmRegeln::showForm(0);
        seite = FormRegeln();
        ASSERT_NE(seite, nullptr);
        // Lets the pending layout and paint events run, so that widths and positions are final
        // when a test uses them.
        QApplication::processEvents();
    }
    // Leaving the page stores the layout; the next visit builds a new form.
    void Verlassen()
    {
        shell::TObjHistory::Instance().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Proves that the old form is really gone. Otherwise the next visit could show the layout
        // from memory instead of the stored one.
        ASSERT_EQ(FormRegeln(), nullptr);
        seite = nullptr;
    }
    controls::TOutLookDBGrid* grid() const { return seite->DBGridRegeln; }
    static QString Zeile27(const char* spalte)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Berichte WHERE BerichtID = 27").arg(QLatin1String(spalte))).toString();
    }
    // The shown columns' IDs, left to right.
    QList<int> Spalten() const
    {
        // c is a position that changes when columns are moved; ColumnId stays with its column: 0
        // is the name, 1 the account, 2 the active state.
        QList<int> ids;
        for (int c = 0; c < grid()->ColCount(); ++c)
            if (grid()->ColVisible(c))
                ids << grid()->ColumnId(c);
        return ids;
    }
    QStringList Texte(int id) const
    {
        QStringList out;
        // If no column has this ID, col stays -1 and the invalid index yields an empty text for
        // every row.
        int col = -1;
        for (int c = 0; c < grid()->ColCount(); ++c)
            if (grid()->ColumnId(c) == id)
                col = c;
        for (int r = 0; r < seite->Zeilen(); ++r)
            out << grid()->model()->index(r, col).data().toString();
        return out;
    }
    QList<int> Ids() const
    {
        QList<int> ids;
        for (int r = 0; r < seite->Zeilen(); ++r)
            ids << seite->RegelIdIn(r);
        return ids;
    }
    static QList<int> NachSortID()
    {
        // Asks the database directly, so the expected order does not depend on the page under
        // test.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT RegelID FROM Regeln ORDER BY SortID"));
        q->Open();
        QList<int> ids;
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            ids << q->GetDataSet()->FieldAt(r, 0).AsInteger();
        return ids;
    }
    void KlickeTitel(int id)
    {
        for (int c = 0; c < grid()->ColCount(); ++c)
            if (grid()->ColumnId(c) == id) {
                QHeaderView* h = grid()->horizontalHeader();
                // The middle of the title, because a press close to a section's border starts
                // resizing instead of sorting.
                const int x = h->sectionViewportPosition(c) + h->sectionSize(c) / 2;
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
                return;
            }
        FAIL() << "no column " << id;
    }
};

} // namespace

TEST_F(RegelnSeite, ColumnLayoutIsKeptInRow27AcrossAVisitAndReset)
{
    EXPECT_EQ(Spalten(), (QList<int>{0, 1, 2})) << "the template's layout";
    // The user puts "Aktiv" first, hides the account and widens the name.
    grid()->MoveColumn(2, 0);
    // After the move the positions hold the IDs 2, 0, 1. The account is therefore found by its ID;
    // its old position 1 now holds the name, which is widened below.
    for (int c = 0; c < grid()->ColCount(); ++c)
        if (grid()->ColumnId(c) == 1)
            grid()->SetColVisible(c, false);
    grid()->SetColWidth(1, grid()->ColWidth(1) + 120);
    const controls::TGridLayoutLists vorher = controls::GridLayoutLists(*grid());
    // The list holds the IDs of the shown columns only, from left to right; the hidden account is
    // missing.
    ASSERT_EQ(vorher.Felder, QStringLiteral("(2,0)"));
    Verlassen();
    EXPECT_EQ(Zeile27("Felder"), QStringLiteral("(2,0)"));
    EXPECT_EQ(Zeile27("Felderbreite"), vorher.Felderbreite);

    Oeffnen();
    EXPECT_EQ(Spalten(), (QList<int>{2, 0}));
    const controls::TGridLayoutLists nachher = controls::GridLayoutLists(*grid());
    EXPECT_EQ(nachher.Felder, vorher.Felder);
    // Widths come back in their proportions (to a pixel of rounding per hundred), fitted to the same width.
    const auto breite = [](const QString& liste, int i) { return liste.mid(1, liste.size() - 2).split(QLatin1Char(',')).value(i).toInt(); };
    const int summe = breite(vorher.Felderbreite, 0) + breite(vorher.Felderbreite, 1);
    EXPECT_EQ(breite(nachher.Felderbreite, 0) + breite(nachher.Felderbreite, 1), summe);
    // The allowed difference is one hundredth of the total in whole pixels: with a total of 700
    // each width may be off by 7.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(breite(nachher.Felderbreite, i), breite(vorher.Felderbreite, i), summe / 100) << i;
    EXPECT_EQ(Texte(2).value(0).isEmpty(), false);

    // "Standardansicht": the built-in layout, stored at once.
    EXPECT_TRUE(seite->OnAnchor(QStringLiteral("m_Standardansicht")));
    EXPECT_EQ(Spalten(), (QList<int>{0, 1, 2}));
    // The page is still open here, so the reset itself must have written the row and not the
    // leaving.
    EXPECT_EQ(Zeile27("Felder"), QStringLiteral("(0,1,2)"));
    EXPECT_EQ(Zeile27("Sort"), QStringLiteral("(0,0,0)")) << "the list shows the order of application";
    EXPECT_EQ(Ids(), NachSortID());
}

TEST_F(RegelnSeite, TitleClicksSortAscendingDescendingAndBackToTheOrderOfApplication)
{
    exec(QStringLiteral("UPDATE Regeln SET Benennung = 'zahnarzt' WHERE RegelID = %1").arg(testdb::RegelTierarzt));
    // With one rule switched off, the state column has two different texts and its sort can be
    // observed.
    exec(QStringLiteral("UPDATE Regeln SET Aktiv = 0 WHERE RegelID = %1").arg(testdb::RegelSupermarkt));
    // The two updates went past the page, which has to read the rules again.
    seite->LoadRegeln();
    const QList<int> anwendung = NachSortID();
    ASSERT_EQ(Ids(), anwendung);
    ASSERT_TRUE(seite->Waehle(testdb::RegelSupermarkt));

    QStringList namen = Texte(0);
    const auto ohneFall = [](const QString& a, const QString& b) { return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0; };
    // A stable sort keeps equal names in their order of application, which the page is expected to
    // do as well.
    std::stable_sort(namen.begin(), namen.end(), ohneFall);
    KlickeTitel(0);
    EXPECT_EQ(Texte(0), namen) << "letter case does not split the order";
    EXPECT_EQ(Texte(0).last(), QStringLiteral("zahnarzt"));
    // The sort states are 1 for ascending, 2 for descending and 0 for unsorted; each click on the
    // same title moves one step on.
    EXPECT_EQ(grid()->SortState(0), 1);
    EXPECT_EQ(seite->Ausgewaehlt(), QList<int>{testdb::RegelSupermarkt}) << "the selection follows its rule";
    EXPECT_EQ(seite->AktuelleID(), testdb::RegelSupermarkt);

    KlickeTitel(0);
    EXPECT_EQ(Texte(0).first(), QStringLiteral("zahnarzt"));
    EXPECT_EQ(grid()->SortState(0), 2);

    // Another column: its shown text decides, and the earlier column loses its sort.
    KlickeTitel(2);
    EXPECT_EQ(grid()->SortState(0), 0);
    EXPECT_EQ(Texte(2).first(), QStringLiteral("Aktiviert"));
    EXPECT_EQ(Texte(2).last(), QStringLiteral("Nicht aktiviert"));
    // The second click sorts descending, the third removes the sort, which brings back the order
    // by SortID.
    KlickeTitel(2);
    KlickeTitel(2);
    EXPECT_EQ(grid()->SortState(2), 0);
    EXPECT_EQ(Ids(), anwendung);

    // A sort lasts for the visit: the next visit shows the order of application again.
    KlickeTitel(1);
    Verlassen();
    Oeffnen();
    EXPECT_EQ(grid()->SortState(1), 0);
    EXPECT_EQ(Ids(), anwendung);
}

TEST_F(RegelnSeite, RowsInTheProgramsColoursAndTheWorkAreaMenuOnTheGrid)
{
    ASSERT_GE(seite->Zeilen(), 3);
    // Row 2 is the selected one, so rows 0 and 1 show the two alternating plain colours.
    seite->Waehle(seite->RegelIdIn(2));
    QApplication::processEvents();
    const QImage bild = grid()->viewport()->grab().toImage();
    QColor schrift;
    const auto farbe = [&](int row) {
        const QRect r = grid()->visualRect(grid()->model()->index(row, 0));
        // A point in the lower right corner of the cell shows the background, clear of the text
        // that starts at the left. visualRect and the grabbed picture both use viewport
        // coordinates.
        return bild.pixelColor(r.right() - 3, r.bottom() - 2);
    };
    EXPECT_EQ(farbe(0), shell::GetGridRowColor(0, false, schrift));
    EXPECT_EQ(farbe(1), shell::GetGridRowColor(1, false, schrift));
    EXPECT_EQ(farbe(2), shell::GetGridRowColor(2, true, schrift)) << "the selected row";

    QMenu kontext;
    shell::TObjArbeitsbereich& w = shell::TObjArbeitsbereich::Instance();
    // The work area now fills this local menu. It must be detached again at the end, because the
    // work area outlives the menu and would keep a dangling pointer.
    w.SetMenus(&kontext, nullptr, nullptr, nullptr, nullptr);
    // Row 1 has a rule before and after it.
    seite->Waehle(seite->RegelIdIn(1));
    w.Render();
    QStringList eintraege;
    for (QAction* a : kontext.actions())
        if (!a->isSeparator())
            eintraege << a->text();
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Neu"), QStringLiteral("Bearbeiten"), QStringLiteral("Löschen"), QStringLiteral("Kopieren"),
                                      QStringLiteral("Priorität erhöhen"), QStringLiteral("Priorität verringern")}));
    // Sends what a right click on the row would send, with a position in viewport coordinates.
    emit grid()->customContextMenuRequested(grid()->visualRect(grid()->model()->index(1, 0)).center());
    EXPECT_EQ(QApplication::activePopupWidget(), &kontext) << "the grid shows the work area's menu";
    kontext.close();
    w.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr);
}
