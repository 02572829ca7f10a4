// Documents of the export object written through the shell's PDF driver and read back with
// pdftotext -bbox, pdfinfo, pdffonts, pdfimages and qpdf.
#include "reports/print/uExportToPdf.h"
#include "reports/print/tests/PdfLesen.h"
#include "reports/print/tests/TestChart.h"

#include "base/MsgBox.h"
#include "controls/grids/OutlGrid.h"
#include "entities/settings/uObjUser.h"

#include <gtest/gtest.h>
#include <poppler/qt6/poppler-qt6.h>

#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

namespace px::reports {
namespace {

using namespace test;

// Runs the PDF export from its start to the finished file and judges the result with external PDF
// tools and Poppler. The fixture replaces the shell's dialog and viewer with its own functions, so
// a test picks file and options without a user. A test calls Start, adds controls, texts or tables
// to the object behind shell::PdfExport(), and must call ExportPdfEnd before it reads the file.
// Pruefen then checks structure, fonts and PDF version, while word positions show alignment and
// page breaks. The hooks outlive a single test, so TearDown empties them again.
class ExportToPdfTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Collects the paths passed to the viewer, so a test can tell whether the document was opened
    // after the export.
    QStringList gezeigt;
    void SetUp() override
    {
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("PX_KEEP_PDF"));
        InstallPdfExport();
        // The function captures this fixture, so it has to be removed in TearDown before the
        // fixture is destroyed.
        shell::SetPdfViewer([this](const QString& f) { gezeigt << f; });
    }
    void TearDown() override
    {
        shell::SetPdfExportDialog({});
        shell::SetPdfViewer({});
        shell::SetPdfDokumentFabrik({});
    }
    // Opens an export with the given options and returns the path of the coming PDF. The file is
    // ready to read after ExportPdfEnd.
    QString Start(const QString& name, int optionen)
    {
        const QString datei = dir.filePath(name);
        // The hook stays installed after this function returns, so it captures path and options by
        // value.
        shell::SetPdfExportDialog([=](int, int) { return shell::TPdfDialogResult{true, datei, optionen}; });
        EXPECT_TRUE(shell::ExportPdfStart(0));
        EXPECT_NE(dynamic_cast<TObjExportToPDF*>(shell::PdfExport()), nullptr);
        return datei;
    }
    // Expects a finished file. qpdf exits with 0 when it finds neither errors nor warnings;
    // otherwise its output is shown with the failure.
    static void Pruefen(const QString& datei)
    {
        const TAusgabe q = Lauf(QStringLiteral("qpdf"), {QStringLiteral("--check"), datei});
        EXPECT_EQ(q.code, 0) << qPrintable(q.text);
        const TAusgabe f = Lauf(QStringLiteral("pdffonts"), {datei});
        // Every font line says "yes" in the emb column; no Arial stand-in without its file.
        for (const QString& zeile : f.text.split(QLatin1Char('\n')).mid(2)) {
            // The two header lines of the table were skipped above. The output ends in a line
            // break, which leaves an empty last piece to pass over.
            if (!zeile.trimmed().isEmpty()) {
                EXPECT_TRUE(zeile.contains(QLatin1String(" yes "))) << qPrintable(zeile);
            }
        }
        const TAusgabe i = Lauf(QStringLiteral("pdfinfo"), {datei});
        // The spaces are pdfinfo's column padding and have to match exactly.
        EXPECT_TRUE(i.text.contains(QLatin1String("PDF version:     1.4"))) << qPrintable(i.text);
    }
};

// Builds a bookings model with a date, a name, an amount and an internal column. The cells hold
// raw texts, so the tests can see what a column code makes of them. The caller owns the model and
// has to keep it alive as long as a view uses it.
std::unique_ptr<QStandardItemModel> Buchungen(int zeilen)
{
    auto m = std::make_unique<QStandardItemModel>(zeilen, 4);
    m->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Empfänger"), QStringLiteral("Betrag"), QStringLiteral("Intern")});
    for (int r = 0; r < zeilen; ++r) {
        // Row 0 holds 30.12.1899, day zero of the TDateTime count, which a D column prints as n/a.
        // The other days stay between 01 and 28: row 1 gives 02.05.2006, and row 29 gives 29 % 28
        // + 1 = 2 again.
        m->setItem(r, 0, new QStandardItem(r == 0 ? QStringLiteral("30.12.1899") : QStringLiteral("%1.05.2006 12:00:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0'))));
        m->setItem(r, 1, new QStandardItem(QStringLiteral("Empfänger %1").arg(r)));
        m->setItem(r, 2, new QStandardItem(QStringLiteral("%1,5").arg(r * 10)));
        m->setItem(r, 3, new QStandardItem(QStringLiteral("geheim%1").arg(r)));
    }
    return m;
}

TEST_F(ExportToPdfTest, DataGridByItsCodesWithEmbeddedFonts)
{
    const QString datei = Start(QStringLiteral("grid.pdf"), 0);
    auto model = Buchungen(3);
    QTableView view;
    view.setModel(model.get());
    view.setColumnWidth(0, 80);
    view.setColumnWidth(1, 150);
    view.setColumnWidth(2, 90);
    shell::PdfExport()->AddText(QStringLiteral("Umsätze Mai 2006"));
    EXPECT_TRUE(shell::PdfExport()->AddControl(&view, QStringLiteral("D,T,BE,I"), QStringLiteral("Buchungen")));
    shell::ExportPdfEnd();
    EXPECT_TRUE(gezeigt.isEmpty());
    Pruefen(datei);

    const QList<QSizeF> seiten = PdfSeiten(datei);
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0], QSizeF(595, 842));
    const QList<TWort> w = PdfWoerter(datei);
    ASSERT_NE(Finde(w, QStringLiteral("n/a")), nullptr);
    EXPECT_NE(Finde(w, QStringLiteral("02.05.2006")), nullptr);
    EXPECT_EQ(Finde(w, QStringLiteral("12:00:00")), nullptr) << "the time of a D cell is dropped";
    EXPECT_EQ(Finde(w, QStringLiteral("geheim1")), nullptr) << "an I column is left out";
    EXPECT_EQ(Finde(w, QStringLiteral("Intern")), nullptr);
    EXPECT_EQ(Finde(w, QStringLiteral("Buchungen")), nullptr) << "element headings only with the contents";
    // Amounts right-aligned: their right edges meet.
    const TWort* a = Finde(w, QStringLiteral("0,50"));
    // The model holds 0,5 and 20,5; the amount column fills both up to two decimals.
    const TWort* b = Finde(w, QStringLiteral("20,50"));
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->xMax, b->xMax, 12); // "€" follows both
    // The shorter number starts further right, which rules out a left-aligned column.
    EXPECT_GT(a->xMin, b->xMin);
    EXPECT_TRUE(PdfText(datei).contains(QStringLiteral("20,50 €")));
    const TAusgabe f = Lauf(QStringLiteral("pdffonts"), {datei});
    EXPECT_TRUE(f.text.contains(QLatin1String("LiberationSans"))) << qPrintable(f.text);
}

TEST_F(ExportToPdfTest, NarrowEuroCellDropsTheSign)
{
    const QString datei = Start(QStringLiteral("schmal.pdf"), 0);
    QStandardItemModel m(1, 1);
    m.setHorizontalHeaderLabels({QStringLiteral("Betrag")});
    m.setItem(0, 0, new QStandardItem(QStringLiteral("123456,78")));
    QTableView view;
    view.setModel(&m);
    // 40 leaves no room for both number and sign; the sign gives way so that the amount stays
    // whole.
    view.setColumnWidth(0, 40);
    shell::PdfExport()->AddControl(&view, QStringLiteral("BE"));
    shell::ExportPdfEnd();
    const QString text = PdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("123456,78"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("€"))) << qPrintable(text);
}

// A text column that the grid right-aligns (a figure column without a number code) stands right in
// the PDF with its screen text: thousands point and decimal comma as shown.
TEST_F(ExportToPdfTest, TextColumnKeepsTheGridsRightAlignment)
{
    const QString datei = Start(QStringLiteral("rechts.pdf"), 0);
    QStandardItemModel m(3, 2);
    m.setHorizontalHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Summe")});
    const QStringList namen{QStringLiteral("Miete"), QStringLiteral("Lebensmittel"), QStringLiteral("Kino")};
    const QStringList summen{QStringLiteral("5.423,25"), QStringLiteral("12,00"), QStringLiteral("-1.000.000,10")};
    for (int r = 0; r < 3; ++r) {
        m.setItem(r, 0, new QStandardItem(namen[r]));
        auto* zahl = new QStandardItem(summen[r]);
        // The alignment is set on the cells of this column alone; the names keep the default, so
        // the two columns must come out differently although both have the code T.
        zahl->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m.setItem(r, 1, zahl);
    }
    QTableView view;
    view.setModel(&m);
    view.setColumnWidth(0, 120);
    view.setColumnWidth(1, 120);
    shell::PdfExport()->AddControl(&view, QStringLiteral("T,T"));
    shell::ExportPdfEnd();
    const QString text = PdfText(datei);
    // Character positions in the extracted text where each figure ends and each name begins, in
    // the order the lines appear.
    QList<qsizetype> enden, namenAnfang;
    for (const QString& zeile : text.split(QLatin1Char('\n')))
        for (int r = 0; r < 3; ++r)
            if (zeile.contains(summen[r]) && zeile.contains(namen[r])) {
                // Position just behind the last character, so figures of different length can be
                // compared by their right edge.
                enden << zeile.indexOf(summen[r]) + summen[r].size();
                namenAnfang << zeile.indexOf(namen[r]);
            }
    ASSERT_EQ(enden.size(), 3) << "each figure in its screen form beside its name:\n" << qPrintable(text);
    // The layout text maps proportional glyphs to character cells: ends meet within one cell.
    EXPECT_LE(std::abs(enden[0] - enden[1]), 1) << qPrintable(text);
    EXPECT_LE(std::abs(enden[0] - enden[2]), 1) << qPrintable(text);
    EXPECT_EQ(namenAnfang[0], namenAnfang[1]) << "a left-aligned column stays left:\n" << qPrintable(text);
    const QList<TWort> w = PdfWoerter(datei);
    const TWort* lang = Finde(w, summen[2]);
    const TWort* kurz = Finde(w, summen[1]);
    ASSERT_TRUE(lang && kurz);
    // The word boxes are finer than the character cells above: the right edges meet within one
    // point, while -1.000.000,10 starts more than 20 points left of 12,00.
    EXPECT_NEAR(lang->xMax, kurz->xMax, 1);
    EXPECT_LT(lang->xMin, kurz->xMin - 20);
}

TEST_F(ExportToPdfTest, AccountsListBalanceAsANumber)
{
    // The accounts list shows balance, access kind and type as texts; its PDF the balance alone.
    QStandardItemModel m(3, 4);
    m.setHorizontalHeaderLabels({QStringLiteral("Kontoname"), QStringLiteral("Kontostand"), QStringLiteral("Online Zugang"), QStringLiteral("Kontotyp")});
    // Three shapes of balance: a thousands point with currency and source behind it, leading
    // blanks before a negative number, and no number at all.
    const QStringList zeilen[] = {{QStringLiteral("Giro"), QStringLiteral("1.234,56 EUR (Bank)"), QStringLiteral("HBCI"), QStringLiteral("Girokonto")},
                                  {QStringLiteral("Kasse"), QStringLiteral("  -7,50 EUR (Prog)"), QStringLiteral("Offline"), QStringLiteral("Bargeld")},
                                  {QStringLiteral("Neu"), QStringLiteral("EUR (Prog)"), QStringLiteral("Offline"), QStringLiteral("Sparbuch")}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m.setItem(r, c, new QStandardItem(zeilen[r][c]));
    // Model and codes are the same in both passes; the object name alone decides whether the
    // balance column is turned into a number.
    for (const bool kontenliste : {true, false}) {
        SCOPED_TRACE(kontenliste);
        const QString datei = Start(kontenliste ? QStringLiteral("konten.pdf") : QStringLiteral("andere.pdf"), 0);
        QTableView view;
        view.setObjectName(kontenliste ? QStringLiteral("DBGRIDKONTENLISTE") : QStringLiteral("dbGridAndere"));
        view.setModel(&m);
        for (int c = 0; c < 4; ++c)
            view.setColumnWidth(c, 140);
        shell::PdfExport()->AddControl(&view, QStringLiteral("T,T,T,T"));
        shell::ExportPdfEnd();
        const QString text = PdfText(datei);
        // As a number the balance loses its thousands point; the other grid prints 1.234,56, which
        // does not contain 1234,56.
        EXPECT_EQ(text.contains(QStringLiteral("1234,56")), kontenliste) << qPrintable(text);
        EXPECT_EQ(text.contains(QStringLiteral("-7,50")), true) << qPrintable(text);
        // The text EUR (Prog) has no figure and counts as zero in the accounts list.
        EXPECT_EQ(text.contains(QStringLiteral("0,00")), kontenliste) << qPrintable(text);
        EXPECT_EQ(text.contains(QStringLiteral("(Bank)")), !kontenliste) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Girokonto")) && text.contains(QStringLiteral("HBCI"))) << qPrintable(text);
    }
}

TEST_F(ExportToPdfTest, WideGridWidensThePageOrIsScaledDown)
{
    // Without the option the page grows to the table; with pdfGroesseAnpassen the page stays A4
    // wide and the table shrinks.
    for (const bool anpassen : {false, true}) {
        const QString datei = Start(anpassen ? QStringLiteral("skaliert.pdf") : QStringLiteral("breit.pdf"),
                                    anpassen ? shell::pdfGroesseAnpassen : 0);
        auto model = Buchungen(60);
        QTableView view;
        view.setModel(model.get());
        for (int c = 0; c < 4; ++c)
            view.setColumnWidth(c, 200);
        // The fourth column is exported as T here instead of being left out, so all four widths
        // count towards the table.
        shell::PdfExport()->AddControl(&view, QStringLiteral("D,T,B,T"));
        shell::ExportPdfEnd();
        Pruefen(datei);
        const QList<QSizeF> seiten = PdfSeiten(datei);
        ASSERT_GE(seiten.size(), 2) << "60 rows break onto a second page";
        // Table width: 4 * (200 + 3) + 3 = 815; widened page 815 + 80.
        for (const QSizeF& s : seiten)
            EXPECT_EQ(s.width(), anpassen ? 595 : 895) << anpassen;
        // An 815 wide table drawn unscaled on a 595 page would fail here, as its last column
        // starts beyond the edge.
        for (const TWort& w : PdfWoerter(datei))
            EXPECT_LE(w.xMax, anpassen ? 595 : 895) << qPrintable(w.text);
        const QString text = PdfText(datei);
        // Row 59 is the last one and must survive the page break.
        EXPECT_TRUE(text.contains(QStringLiteral("Empfänger 59"))) << anpassen;
        // The header row repeats on the second page.
        int koepfe = 0;
        // Datum is a heading and occurs in no cell, so the count equals the number of header rows.
        for (const TWort& w : PdfWoerter(datei))
            koepfe += w.text == QStringLiteral("Datum");
        EXPECT_EQ(koepfe, int(seiten.size()));
    }
}

TEST_F(ExportToPdfTest, StringGridBreaksWithItsOwnPageWidths)
{
    const QString datei = Start(QStringLiteral("tabelle.pdf"), 0);
    QTableWidget t(70, 3);
    t.setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Stand"), QStringLiteral("Notiz")});
    for (int c = 0; c < 3; ++c)
        t.setColumnWidth(c, 220); // S = 660, wider than the page
    for (int r = 0; r < 70; ++r)
        for (int c = 0; c < 3; ++c)
            t.setItem(r, c, new QTableWidgetItem(QStringLiteral("Z%1S%2").arg(r).arg(c)));
    // 70 rows of 18 make 1260, more than the 842 points of an A4 page, so the table has to break.
    t.verticalHeader()->setDefaultSectionSize(18);
    shell::PdfExport()->AddControl(&t);
    shell::ExportPdfEnd();
    Pruefen(datei);
    const QList<QSizeF> seiten = PdfSeiten(datei);
    ASSERT_GE(seiten.size(), 2);
    // The first page is as wide as the column sum plus 80, the second as the sum plus 65: 740 and
    // 725.
    EXPECT_EQ(seiten[0].width(), 660 + 80);
    EXPECT_EQ(seiten[1].width(), 660 + 65);
    const QList<TWort> w = PdfWoerter(datei);
    ASSERT_NE(Finde(w, QStringLiteral("Z69S2")), nullptr);
    // Words carry their page counted from 1, so the last cell's page equals the number of pages.
    EXPECT_EQ(Finde(w, QStringLiteral("Z69S2"))->seite, int(seiten.size()));
}

TEST_F(ExportToPdfTest, ProgramStringGridWithItsTitleRow)
{
    const QString datei = Start(QStringLiteral("outlook.pdf"), 0);
    controls::TOutlookGrid g;
    g.SetColCount(2);
    g.SetRowCount(3);
    // Row 0 of this grid carries the titles, and the export sets it in bold.
    g.SetRows(0, {QStringLiteral("Konto"), QStringLiteral("Saldo")});
    g.SetRows(1, {QStringLiteral("Girokonto"), QStringLiteral("1.234,56")});
    g.SetRows(2, {QStringLiteral("Sparbuch"), QStringLiteral("-7,00")});
    g.SetColWidthQuiet(0, 120);
    g.SetColWidthQuiet(1, 90);
    // Called without column codes: the cells go out as the text they show, thousands point
    // included.
    EXPECT_TRUE(shell::PdfExport()->AddControl(&g));
    shell::ExportPdfEnd();
    const QList<TWort> w = PdfWoerter(datei);
    for (const char* t : {"Konto", "Saldo", "Girokonto", "1.234,56", "Sparbuch", "-7,00"})
        EXPECT_NE(Finde(w, QString::fromUtf8(t)), nullptr) << t;
    const TAusgabe f = Lauf(QStringLiteral("pdffonts"), {datei});
    EXPECT_TRUE(f.text.contains(QLatin1String("Bold"))) << "the title row is bold";
}

TEST_F(ExportToPdfTest, EmptyGridAddsNothing)
{
    // The contents option is on so that an entry for the empty grid would show up if one were
    // written.
    const QString datei = Start(QStringLiteral("leer.pdf"), shell::pdfInhalt);
    // Two columns but no rows: neither the grid nor its heading may be printed.
    QStandardItemModel m(0, 2);
    QTableView view;
    view.setModel(&m);
    shell::PdfExport()->AddControl(&view, QStringLiteral("T,T"), QStringLiteral("Leere Liste"));
    shell::ExportPdfEnd();
    EXPECT_FALSE(PdfText(datei).contains(QStringLiteral("Leere Liste")));
    EXPECT_EQ(PdfSeiten(datei).size(), 2) << "the contents page and one empty page";
}

TEST_F(ExportToPdfTest, EveryOptionBitAlone)
{
    // Each entry describes one export: the option, the text that proves it, the size of the first
    // page and the page count. A null text means that the option adds no text of its own.
    struct Fall {
        int bit;
        const char* sieht;      // a text only this option brings
        QSizeF seite;
        int seiten;
    };
    const Fall faelle[] = {
        {0, nullptr, {595, 842}, 1},
        {shell::pdfBlattkopf, "Pennox", {595, 842}, 1},
        {shell::pdfInhalt, "Inhaltsverzeichnis", {595, 842}, 2},
        {shell::pdfSeitenzahlen, "-1-", {595, 842}, 1},
        {shell::pdfAnzeigen, nullptr, {595, 842}, 1},
        {shell::pdfQuerformat, nullptr, {842, 595}, 1},
        {shell::pdfGroesseAnpassen, nullptr, {595, 842}, 1},
    };
    // All three texts are looked for in every case, so an option that also brings in the text of
    // another is caught.
    const QStringList nurMitOption{QStringLiteral("Pennox"), QStringLiteral("Inhaltsverzeichnis"), QStringLiteral("-1-")};
    for (const Fall& f : faelle) {
        // The list belongs to the fixture and would otherwise carry the path from the pdfAnzeigen
        // pass into the next ones.
        gezeigt.clear();
        const QString datei = Start(QStringLiteral("bit%1.pdf").arg(f.bit), f.bit);
        QPlainTextEdit memo(QStringLiteral("Notizen zum Konto"));
        shell::PdfExport()->AddControl(&memo, QStringLiteral("Notizen"));
        shell::ExportPdfEnd();
        Pruefen(datei);
        // The memo's own text contains Notizen once, which the count below subtracts: with the
        // contents 3 - 1 = 2, otherwise 1 - 1 = 0.
        const QString text = PdfText(datei);
        EXPECT_TRUE(text.contains(QStringLiteral("Notizen zum Konto"))) << f.bit;
        // Extraction may put blanks between characters, so they are removed before the search.
        // Where sieht is null, none of the three texts may appear.
        for (const QString& t : nurMitOption)
            EXPECT_EQ(QString(text).remove(QLatin1Char(' ')).contains(t), f.sieht && t == QString::fromUtf8(f.sieht)) << f.bit << " " << qPrintable(t);
        // The memo's heading and its contents entry appear only with the contents.
        EXPECT_EQ(text.count(QStringLiteral("Notizen")) - 1, f.bit == shell::pdfInhalt ? 2 : 0) << f.bit;
        const QList<QSizeF> seiten = PdfSeiten(datei);
        EXPECT_EQ(seiten.size(), f.seiten) << f.bit;
        // value(0) yields a default size instead of failing hard when the PDF has no page.
        EXPECT_EQ(seiten.value(0), f.seite) << f.bit;
        EXPECT_EQ(gezeigt.size(), f.bit == shell::pdfAnzeigen ? 1 : 0) << f.bit;
    }
}

TEST_F(ExportToPdfTest, HtmlPanelCentresItsParagraphAndKeepsLinksAsText)
{
    const QString datei = Start(QStringLiteral("html.pdf"), 0);
    // Mixes what the export has to tell apart: bold text, a centred paragraph with tags in mixed
    // case, a link, and escaped brackets.
    QLabel panel(QStringLiteral("<b>Hinweis</b><br><P align=\"center\">Mittig</p>"
                                "Mehr unter <a href=\"http://example.invalid\">Hilfeseite</a> &lt;b&gt;roh"));
    panel.setTextFormat(Qt::RichText);
    shell::PdfExport()->AddControl(&panel);
    shell::ExportPdfEnd();
    Pruefen(datei);
    const QList<TWort> w = PdfWoerter(datei);
    const TWort* mitte = Finde(w, QStringLiteral("Mittig"));
    ASSERT_NE(mitte, nullptr);
    // The middle of the word has to meet the middle of an A4 page: 595 / 2 = 297.5, give or take 3
    // points.
    EXPECT_NEAR((mitte->xMin + mitte->xMax) / 2, 595.0 / 2, 3);
    EXPECT_NE(Finde(w, QStringLiteral("Hilfeseite")), nullptr);
    // Resolving the escaped brackets before reading the tags would turn this into a bold tag and
    // lose the text.
    EXPECT_NE(Finde(w, QStringLiteral("<b>roh")), nullptr) << "escaped markup stays text";
    EXPECT_FALSE(PdfText(datei).contains(QStringLiteral("href")));
    const TAusgabe fonts = Lauf(QStringLiteral("pdffonts"), {datei});
    EXPECT_TRUE(fonts.text.contains(QLatin1String("Bold"))) << qPrintable(fonts.text);
}

TEST_F(ExportToPdfTest, ChartAsVectorsAndImage)
{
    const QString datei = Start(QStringLiteral("chart.pdf"), 0);
    QChart* chart = BalkenChart(QStringLiteral("Ausgaben"), {120, 80, 95}, {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März")});
    // The view takes ownership of the chart and deletes it.
    QChartView view(chart);
    view.resize(400, 260);
    // Divided by 2.54, these pixels give the 100 x 50 points the image takes up on the page.
    QImage bild(254, 127, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(bild));
    shell::PdfExport()->AddControl(&view);
    shell::PdfExport()->AddControl(&label);
    shell::PdfExport()->AddText(QStringLiteral("Ende"));
    shell::ExportPdfEnd();
    Pruefen(datei);
    const QList<TWort> w = PdfWoerter(datei);
    // The axis labels are text in the PDF: the chart is drawn, not pasted as a picture.
    for (const char* t : {"Januar", "Februar", "März", "Ausgaben"})
        EXPECT_NE(Finde(w, QString::fromUtf8(t)), nullptr) << t;
    const TAusgabe bilder = Lauf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei});
    const QStringList zeilen = bilder.text.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 3) << qPrintable(bilder.text); // two header lines, one image
    // The PDF keeps the image's own pixel count although it is placed smaller.
    EXPECT_TRUE(zeilen[2].contains(QRegularExpression(QStringLiteral("\\s254\\s+127\\s")))) << qPrintable(zeilen[2]);
    // The image is placed at 100 x 50 points below the chart, the text after it.
    const TWort* ende = Finde(w, QStringLiteral("Ende"));
    const TWort* januar = Finde(w, QStringLiteral("Januar"));
    ASSERT_TRUE(ende && januar);
    // y grows downwards, so the text has to start more than the image's 50 points below the axis
    // labels.
    EXPECT_GT(ende->yMin, januar->yMax + 50);
}

// An evaluation's chart is the size of its window: it is drawn smaller onto the first page under its
// heading, on a page of the paper's size; the table after it stands with its amounts right-aligned.
TEST_F(ExportToPdfTest, AWindowSizedChartFitsTheFirstPageAndAmountsStandRight)
{
    const QString datei = Start(QStringLiteral("auswertung.pdf"), 0);
    QChart* chart = BalkenChart(QStringLiteral("Ausgaben"), {120, 80, 95}, {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März")});
    QChartView view(chart);
    // More than twice the 595 points of an A4 page in width, so the chart cannot fit without being
    // scaled down.
    view.resize(1340, 760);
    shell::PdfExport()->AddTextSized(QStringLiteral("Monatsvergleich"), 14);
    shell::PdfExport()->AddControl(&view);
    shell::PdfExport()->AddTable({QStringLiteral("Kategorie"), QStringLiteral("Summe")},
                                 {{QStringLiteral("Miete"), QStringLiteral("-12.000,00")}, {QStringLiteral("Keine"), QStringLiteral("5,25")}});
    shell::ExportPdfEnd();
    const QList<TWort> w = PdfWoerter(datei);
    const TWort* titel = Finde(w, QStringLiteral("Monatsvergleich"));
    const TWort* januar = Finde(w, QStringLiteral("Januar"));
    ASSERT_TRUE(titel && januar);
    EXPECT_EQ(januar->seite, titel->seite);
    // Unlike a wide grid, the chart must not widen the page.
    for (const QSizeF& s : PdfSeiten(datei))
        EXPECT_EQ(s, QSizeF(595, 842));
    const TWort* gross = Finde(w, QStringLiteral("-12.000,00"));
    const TWort* klein = Finde(w, QStringLiteral("5,25"));
    ASSERT_TRUE(gross && klein);
    EXPECT_NEAR(gross->xMax, klein->xMax, 1.0);
    // Where the heading is found as a word, it has to end at the same right edge as the figures.
    if (const TWort* kopf = Finde(w, QStringLiteral("Summe"))) {
        EXPECT_NEAR(kopf->xMax, klein->xMax, 1.0);
    }
    // The shorter figure starts more than 10 points further right, so the equal ends above come
    // from right alignment.
    EXPECT_GT(klein->xMin, gross->xMin + 10);
}

TEST_F(ExportToPdfTest, UnwritableTargetShowsTheErrorAndOpensNothing)
{
    // Takes the place of the message box and records the requests, so that their number, kind and
    // text can be checked.
    auto msg = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(msg);
    // The folders do not exist, so the file cannot be created. Start is not used here because it
    // expects the export to open.
    const QString datei = dir.filePath(QStringLiteral("fehlt/ordner/x.pdf"));
    // pdfAnzeigen is set on purpose: without it, an unused viewer would prove nothing.
    shell::SetPdfExportDialog([=](int, int) { return shell::TPdfDialogResult{true, datei, shell::pdfAnzeigen}; });
    EXPECT_FALSE(shell::ExportPdfStart(0));
    // A failed start leaves no export object behind, so there is nothing to add to or to end.
    EXPECT_EQ(shell::PdfExport(), nullptr);
    ASSERT_EQ(msg->requests().size(), 1);
    EXPECT_TRUE(msg->requests()[0].text.contains(QStringLiteral("kann nicht angelegt werden"))) << qPrintable(msg->requests()[0].text);
    EXPECT_EQ(msg->requests()[0].kind, mtError);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_TRUE(gezeigt.isEmpty());
}

TEST_F(ExportToPdfTest, UnsupportedControlIsReportedAndSkipped)
{
    auto msg = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(msg);
    const QString datei = Start(QStringLiteral("typ.pdf"), 0);
    // A plain QObject is no control the export can draw.
    QObject fremd;
    EXPECT_FALSE(shell::PdfExport()->AddControl(&fremd));
    // The refused control must leave the open document usable, so this text still has to reach the
    // PDF.
    shell::PdfExport()->AddText(QStringLiteral("weiter"));
    shell::ExportPdfEnd();
    ASSERT_EQ(msg->requests().size(), 1);
    EXPECT_EQ(msg->requests()[0].text, QStringLiteral("Nicht unterstützter Typ"));
    EXPECT_TRUE(PdfText(datei).contains(QStringLiteral("weiter")));
}

// The contents page's entries are bookmarks and links, each to the page its element starts on;
// without the contents the document has neither.
TEST_F(ExportToPdfTest, ContentsEntriesAreBookmarksAndLinksToTheirPages)
{
    // The cast gives both elements the type int, since a braced list in a range-for needs one
    // common type.
    for (const int optionen : {int(shell::pdfInhalt), 0}) {
        SCOPED_TRACE(optionen);
        const QString datei = Start(QStringLiteral("gliederung%1.pdf").arg(optionen), optionen);
        QStringList zeilen;
        // 150 lines fill more than one page, so the second memo starts on a later page than the
        // first.
        for (int i = 0; i < 150; ++i)
            zeilen << QStringLiteral("Zeile %1").arg(i);
        QPlainTextEdit lang(zeilen.join(QLatin1Char('\n')));
        QPlainTextEdit kurz(QStringLiteral("Zum Schluss"));
        shell::PdfExport()->AddControl(&lang, QStringLiteral("Lange Notiz"));
        shell::PdfExport()->AddControl(&kurz, QStringLiteral("Kurze Notiz"));
        shell::ExportPdfEnd();
        Pruefen(datei);

        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(datei);
        ASSERT_NE(doc, nullptr);
        QStringList namen;
        QList<int> seiten;
        for (const Poppler::OutlineItem& e : doc->outline()) {
            namen << e.name();
            // Poppler counts a destination's page from 1; -1 marks a bookmark without a target and
            // would fail the comparison below.
            seiten << (e.destination() ? e.destination()->pageNumber() : -1);
        }
        // Document::page counts from 0, unlike the destinations, so this is the contents page when
        // there is one.
        const std::unique_ptr<Poppler::Page> erste(doc->page(0));
        QList<int> ziele;
        // Goto links lead to a place in a document; the type is checked before the cast to
        // LinkGoto, which has no check of its own.
        for (const std::unique_ptr<Poppler::Link>& l : erste->links())
            if (l->linkType() == Poppler::Link::Goto)
                ziele << static_cast<const Poppler::LinkGoto&>(*l).destination().pageNumber();
        if (optionen == 0) {
            EXPECT_TRUE(namen.isEmpty());
            EXPECT_TRUE(ziele.isEmpty());
            continue;
        }
        ASSERT_GE(doc->numPages(), 3) << "the long memo runs over a page";
        // The contents page has a bookmark of its own but no link to itself, hence three names and
        // two link targets.
        EXPECT_EQ(namen, (QStringList{QStringLiteral("Inhalt"), QStringLiteral("Lange Notiz"), QStringLiteral("Kurze Notiz")}));
        EXPECT_EQ(seiten, (QList<int>{1, 2, doc->numPages()}));
        EXPECT_EQ(ziele, (QList<int>{2, doc->numPages()}));
        // The last page shows what the bookmark names.
        const std::unique_ptr<Poppler::Page> letzte(doc->page(doc->numPages() - 1));
        // An empty rectangle makes Poppler return the text of the whole page.
        EXPECT_TRUE(letzte->text(QRectF()).contains(QStringLiteral("Kurze Notiz")));
    }
}

} // namespace
} // namespace px::reports
