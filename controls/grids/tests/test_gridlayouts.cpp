// Stored layouts in a real data file, the format codes, the sort text and the exports read back
// (the spreadsheet through unzip).
#include "controls/grids/GridLayouts.h"
#include "controls/grids/tests/GridDb.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace px;
using namespace px::controls;

namespace {

struct Layouts : ::testing::Test {
    test::GridDb data{3};
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
    TOutlookGrid g;

    void SetUp() override
    {
        data.Exec(QStringLiteral("CREATE TABLE Berichte (BerichtID LONG, BerichtTitel TEXT(100), Felder TEXT(255), "
                                 "Sort TEXT(255), Felderbreite TEXT(255))"));
        data.Exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel) VALUES (7, 'Liste')"));
        MakeGrid(g);
    }
    // Six columns tagged 0..5 with the captions C0..C5.
    static void MakeGrid(TOutlookGrid& grid)
    {
        grid.SetColCount(6);
        grid.SetFixedCols(0);
        for (int c = 0; c < 6; ++c) {
            grid.SetCells(c, 0, QStringLiteral("C%1").arg(c));
            grid.SetColumnId(c, c);
        }
    }
    static QList<int> Shown(const TOutlookGrid& grid)
    {
        QList<int> out;
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.ColVisible(c))
                out << grid.ColumnId(c);
        return out;
    }
    QString Stored(const QString& column)
    {
        std::unique_ptr<TVXSqlBase> q(data.db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Berichte WHERE BerichtID = 7"));
        q->Open();
        return q->GetDataSet()->Field(0).AsString();
    }
    void Store(const QString& felder, const QString& breite, const QString& sort)
    {
        std::unique_ptr<TVXSqlBase> q(data.db->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE Berichte SET Felder = :f, Felderbreite = :b, Sort = :s WHERE BerichtID = 7"));
        q->SetParam(QStringLiteral("f"), felder, TFieldType::ftString);
        q->SetParam(QStringLiteral("b"), breite, TFieldType::ftString);
        q->SetParam(QStringLiteral("s"), sort, TFieldType::ftString);
        q->ExecSql();
    }
};

QString Unzip(const QString& file, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    p.waitForFinished(20000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(Layouts, SaveAndLoadRoundTrip)
{
    // Visible: tags 3, 1, 5 in this order.
    g.MoveColumn(3, 0);
    for (int c = 0; c < g.ColCount(); ++c)
        g.SetColVisible(c, QList<int>{3, 1, 5}.contains(g.ColumnId(c)));
    g.SetColWidth(0, 120);
    g.SetColWidth(2, 80);
    g.SetColWidth(5, 60);
    g.SetSortState(2, 2);
    ASSERT_EQ(Shown(g), (QList<int>{3, 1, 5}));
    ASSERT_TRUE(SaveGridToDB(*data.db, g, 7));
    EXPECT_EQ(Stored(QStringLiteral("Felder")), QStringLiteral("(3,1,5)"));
    EXPECT_EQ(Stored(QStringLiteral("Felderbreite")), QStringLiteral("(120,80,60)"));
    EXPECT_EQ(Stored(QStringLiteral("Sort")), QStringLiteral("(0,2,0)"));

    TOutlookGrid fresh;
    MakeGrid(fresh);
    ASSERT_TRUE(LoadGridFromDB(*data.db, fresh, 7));
    EXPECT_EQ(Shown(fresh), (QList<int>{3, 1, 5}));
    EXPECT_EQ(fresh.ColumnId(0), 3);
    EXPECT_EQ(fresh.ColWidth(0), 120);
    EXPECT_EQ(fresh.ColWidth(2), 60);
    EXPECT_EQ(fresh.SortState(1), 2);
    EXPECT_EQ(GetGridSortText(fresh), QStringLiteral("C1 DESC"));
    EXPECT_TRUE(boxes->requests().isEmpty());

    // In the outlook layout the stored widths arrive in their proportions.
    TOutlookGrid outlook;
    MakeGrid(outlook);
    outlook.SetScrollBars(TScrollStyle::ssNone);
    outlook.resize(520, 200);
    outlook.SetBeOutlook(true);
    ASSERT_TRUE(LoadGridFromDB(*data.db, outlook, 7));
    const double scale = outlook.ColWidth(0) / 120.0;
    EXPECT_NEAR(outlook.ColWidth(1), 80 * scale, 1.0);
    EXPECT_NEAR(outlook.ColWidth(2), 60 * scale, 1.0);
    EXPECT_EQ(outlook.ColWidth(0) + outlook.ColWidth(1) + outlook.ColWidth(2) + 3, outlook.ClientWidth());
}

TEST_F(Layouts, StoredListsThatNoLongerFit)
{
    struct {
        const char* name;
        QString felder, breite, sort;
        QList<int> shown;
    } const cases[] = {
        {"an unknown tag is skipped, never replaced by the first column", "(9,2)", "(50,70)", "(0,0)", {2}},
        {"empty lists hide every column", "", "", "", {}},
        {"missing widths keep the column's own", "(4,0)", "(30)", "", {4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOutlookGrid grid;
        MakeGrid(grid);
        Store(c.felder, c.breite, c.sort);
        ASSERT_TRUE(LoadGridFromDB(*data.db, grid, 7));
        EXPECT_EQ(Shown(grid), c.shown);
    }
    g.SetColVisible(0, false);
    for (int col = 0; col < g.ColCount(); ++col)
        g.SetColVisible(col, false);
    ASSERT_TRUE(SaveGridToDB(*data.db, g, 7));
    EXPECT_EQ(Stored(QStringLiteral("Felder")), QString());
    EXPECT_EQ(GetGridLayout(g), QString());
}

TEST_F(Layouts, ResetGoesBackToTheDesignedLayoutAndTheResetRow)
{
    g.SetColWidth(0, 90);
    KeepDesignedLayout(g);
    g.MoveColumn(0, 5);
    g.SetColVisible(0, false);
    g.SetColWidth(5, 10);
    // The report object's reset stores its defaults: here tags 2 and 0.
    int resetFor = 0;
    ASSERT_TRUE(ResetGridLayout(*data.db, g, 7, [&](int id) {
        resetFor = id;
        Store(QStringLiteral("(2,0)"), QStringLiteral("(50,90)"), QStringLiteral("(1,0)"));
    }));
    EXPECT_EQ(resetFor, 7);
    EXPECT_EQ(Shown(g), (QList<int>{2, 0}));
    EXPECT_EQ(g.ColWidth(1), 90);
    EXPECT_EQ(g.SortState(0), 1);
    // Hidden columns stand in their designed order behind the shown ones.
    EXPECT_EQ(g.ColumnId(2), 1);
    EXPECT_EQ(g.ColumnId(5), 5);
}

TEST_F(Layouts, MissingReportRowLeavesTheGridAlone)
{
    EXPECT_FALSE(SaveGridToDB(*data.db, g, 99));
    EXPECT_FALSE(LoadGridFromDB(*data.db, g, 99));
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Fehler bei Bericht speichern!!!!!!!"));
    EXPECT_EQ(boxes->requests()[1].text, QStringLiteral("Fehler bei seek in LoadGridFromDB"));
    EXPECT_EQ(boxes->requests()[1].kind, mtError);
    EXPECT_EQ(Shown(g).size(), 6);
}

TEST_F(Layouts, FormatCodesBySortRules)
{
    struct {
        const char* grid;
        const char* caption;
        const char* code;
    } const cases[] = {
        {"dbGridBuchungsliste", "Datum", "T"},        {"dbGridBuchungsliste", "Betrag [€]", "BE"},
        {"dbGridBuchungsliste", "mwst-satz", "F2"},   {"dbGridBuchungsliste", "Mwst", "I"},
        {"dbGridAdressen", "Summe [€]", "BE"},        {"dbGridAdressen", "Saldo [€]", "T"},
        {"dbgridadressen", "Saldo [€]", "BE"},        {"GridKontenliste", " ", "I"},
        {"gridgrundwerte", "Preis / Einheit", "F"},   {"griddaten", "Versorgerablese", "C"},
        {"gridbenzin", "Trip [km]", "F1"},            {"dbGridPrognose", "Mwst", "F0"},
        {"irgendeinGrid", "Wert [€]", "BE"},          {"irgendeinGrid", "Datum", "T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridColumnFormatCode(QString::fromUtf8(c.grid), QString::fromUtf8(c.caption)), QString::fromUtf8(c.code))
            << c.grid << " / " << c.caption;
    TOutlookGrid list;
    list.setObjectName(QStringLiteral("dbGridBuchungsliste"));
    list.SetColCount(3);
    list.SetFixedCols(0);
    list.SetCells(0, 0, QStringLiteral("Datum"));
    list.SetCells(1, 0, QStringLiteral("Betrag [€]"));
    list.SetCells(2, 0, QStringLiteral("Mwst-Satz"));
    EXPECT_EQ(GetGridLayout(list), QStringLiteral("T,BE,F2"));
}

TEST_F(Layouts, SortTextTakesTheLastSortedColumn)
{
    TOutLookDBGrid grid;
    grid.SetDataSet(data.query->GetDataSet(), test::GridDb::Columns());
    EXPECT_EQ(GetGridSortText(grid), QString());
    grid.SetSortState(1, 1);
    grid.SetSortState(3, 2);
    EXPECT_EQ(GetGridSortText(grid), QStringLiteral("Datum DESC"));
    ClearGridSort(grid);
    grid.SetSortState(1, 1);
    EXPECT_EQ(GetGridSortText(grid), QStringLiteral("Name"));
    EXPECT_TRUE(LocateGridRow(grid, QStringLiteral("ID"), 3));
    EXPECT_EQ(grid.CurrentRecord(), 2);
    EXPECT_FALSE(LocateGridRow(grid, QStringLiteral("ID"), 42));
}

TEST_F(Layouts, SpreadsheetExportHoldsCellsFormatsAndColumnOrder)
{
    TOutLookDBGrid grid;
    grid.SetDataSet(data.query->GetDataSet(), test::GridDb::Columns());
    grid.MoveColumn(2, 0);                 // Betrag first
    grid.SetColVisible(2, false);          // Name hidden
    const QString file = data.dir.filePath(QStringLiteral("liste.xlsx"));
    ASSERT_EQ(ExportGridToXlsx(grid, file), QString());

    QDomDocument strings;
    ASSERT_TRUE(strings.setContent(Unzip(file, QStringLiteral("xl/sharedStrings.xml"))));
    QStringList shared;
    const QDomNodeList si = strings.elementsByTagName(QStringLiteral("si"));
    for (int i = 0; i < si.size(); ++i)
        shared << si.at(i).toElement().text();

    QDomDocument sheet;
    ASSERT_TRUE(sheet.setContent(Unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"))));
    QMap<QString, QDomElement> cells;
    const QDomNodeList cs = sheet.elementsByTagName(QStringLiteral("c"));
    for (int i = 0; i < cs.size(); ++i)
        cells[cs.at(i).toElement().attribute(QStringLiteral("r"))] = cs.at(i).toElement();
    auto text = [&](const char* ref) {
        const QDomElement c = cells.value(QString::fromLatin1(ref));
        return c.attribute(QStringLiteral("t")) == QLatin1String("s") ? shared.value(c.text().toInt()) : QStringLiteral("#");
    };
    auto number = [&](const char* ref) { return cells.value(QString::fromLatin1(ref)).text().toDouble(); };
    EXPECT_EQ(text("A1"), QStringLiteral("Betrag [€]"));
    EXPECT_EQ(text("B1"), QStringLiteral("Nr."));
    EXPECT_EQ(text("C1"), QStringLiteral("Datum"));
    EXPECT_FALSE(cells.contains(QStringLiteral("D1"))) << "the hidden column is not exported";
    EXPECT_EQ(number("A2"), -98.75);
    EXPECT_EQ(number("B4"), 3.0);
    EXPECT_EQ(number("C2"), 45001.0) << "day numbers are spreadsheet date serials";
    EXPECT_FALSE(cells.contains(QStringLiteral("A5")));

    // Number formats: the amount and date cells carry styles whose formats are the grid's.
    const QString styles = Unzip(file, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00 &quot;€&quot;\""))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
    QDomDocument st;
    ASSERT_TRUE(st.setContent(styles));
    QMap<int, QString> fmtCodes;
    const QDomNodeList nf = st.elementsByTagName(QStringLiteral("numFmt"));
    for (int i = 0; i < nf.size(); ++i)
        fmtCodes[nf.at(i).toElement().attribute(QStringLiteral("numFmtId")).toInt()] = nf.at(i).toElement().attribute(QStringLiteral("formatCode"));
    const QDomNodeList xfs = st.elementsByTagName(QStringLiteral("cellXfs")).at(0).toElement().elementsByTagName(QStringLiteral("xf"));
    auto formatOf = [&](const char* ref) {
        const int s = cells.value(QString::fromLatin1(ref)).attribute(QStringLiteral("s")).toInt();
        return fmtCodes.value(xfs.at(s).toElement().attribute(QStringLiteral("numFmtId")).toInt());
    };
    EXPECT_EQ(formatOf("A3"), QStringLiteral("#,##0.00 \"€\""));
    EXPECT_EQ(formatOf("C3"), QStringLiteral("dd.mm.yyyy"));
}

TEST_F(Layouts, StringGridAmountsBecomeNumbers)
{
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetCells(0, 0, QStringLiteral("Monat"));
    g.SetCells(1, 0, QStringLiteral("Rate [€]"));
    g.SetCells(0, 1, QStringLiteral("Januar"));
    g.SetCells(1, 1, QStringLiteral("1.234,56 €"));
    g.SetCells(0, 2, QStringLiteral("Summe"));
    g.SetCells(1, 2, QStringLiteral("k. A."));
    const QString file = data.dir.filePath(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(ExportGridToXlsx(g, file), QString());
    const QString sheet = Unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\" s=\"\\d+\"><v>1234.56</v></c>")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B3\"[^>]*t=\"s\"")))) << "a text stays a text";
}

TEST_F(Layouts, HtmlExportAndTheFileDialogFlow)
{
    g.SetCells(0, 0, QStringLiteral("<b>Titel</b>"));
    g.SetCells(1, 1, QStringLiteral("A & B"));
    QStringList opened;
    TExportHooks hooks;
    hooks.Open = [&](const QString& f) { opened << f; };
    hooks.AskFile = [](bool) { return QString(); };
    ExportGridToFile(g, true, hooks);
    EXPECT_TRUE(opened.isEmpty()) << "a cancelled dialog opens nothing";
    const QString file = data.dir.filePath(QStringLiteral("liste.htm"));
    hooks.AskFile = [&](bool html) { return html ? file : QString(); };
    ExportGridToFile(g, true, hooks);
    ASSERT_EQ(opened, QStringList{file});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<th>&lt;b&gt;Titel&lt;/b&gt;</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>A &amp; B</td>")));
    hooks.AskFile = [&](bool) { return data.dir.filePath(QStringLiteral("fehlt/liste.xlsx")); };
    opened.clear();
    ExportGridToFile(g, false, hooks);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes->requests().size(), 1) << "a failed export is reported";
}
