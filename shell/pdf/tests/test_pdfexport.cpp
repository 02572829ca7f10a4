// Exports read back with poppler's pdftotext.
#include "shell/pdf/PdfExport.h"

#include "entities/settings/uObjUser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace px::shell {
namespace {

// Runs pdftotext with "-" as its output, so the text comes back over stdout and no second file is
// made. A wait of more than 30 seconds, a missing program or a non-zero exit code gives a marker
// string instead, which then shows up in the message of a failed expectation.
QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfExportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList shown;
    int dialogs = 0;
    void SetUp() override { SetPdfViewer([this](const QString& f) { shown << f; }); }
    void TearDown() override
    {
        // Both hooks hold lambdas that captured this fixture; left installed, they would refer to
        // a destroyed object in the next test.
        SetPdfExportDialog({});
        SetPdfViewer({});
    }
    void Answer(bool ok, const QString& name, int options)
    {
        // The lambda runs after Answer has returned, so the arguments are captured by copy; dir
        // and dialogs are reached through this. A cancelled answer carries an empty file name.
        SetPdfExportDialog([=, this](int, int) {
            ++dialogs;
            return TPdfDialogResult{ok, ok ? dir.filePath(name) : QString(), options};
        });
    }
};

TEST_F(PdfExportTest, CancelCreatesNothing)
{
    Answer(false, QStringLiteral("x.pdf"), 0);
    EXPECT_FALSE(ExportPdfStart(0));
    // A cancelled start must leave neither an export object nor a file behind.
    EXPECT_EQ(PdfExport(), nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PdfExportTest, ContentsHeaderPageNumbersAndTableOfContentsReadBack)
{
    Answer(true, QStringLiteral("konten.pdf"), pdfBlattkopf | pdfInhalt | pdfSeitenzahlen);
    ASSERT_TRUE(ExportPdfStart(1));
    ASSERT_NE(PdfExport(), nullptr);
    PdfExport()->Titel = QStringLiteral("Startseite");
    PdfExport()->AddHeading(QStringLiteral("Kontenübersicht"));
    PdfExport()->AddTable({QStringLiteral("Name"), QStringLiteral("Wert [€]")},
                          {{QStringLiteral("Girokonto"), QStringLiteral("1.234,56 €")},
                           {QStringLiteral("Sparbuch"), QStringLiteral("-7,00 €")}});
    PdfExport()->AddText(QStringLiteral("Summe: 1227,56 €"));
    ExportPdfEnd();
    EXPECT_EQ(PdfExport(), nullptr);
    EXPECT_TRUE(shown.isEmpty()) << "bit 8 off: not opened";

    const QString text = PdfText(dir.filePath(QStringLiteral("konten.pdf")));
    // The last string is the entry in the table of contents: the heading must be listed with the
    // page it stands on. "Seite 2" shows that a second page was numbered as well.
    for (const char* expected : {"Kontenübersicht", "Girokonto", "1.234,56 €", "Sparbuch", "-7,00 €",
                                 "Summe: 1227,56 €", "Seite 1", "Seite 2", "Inhaltsverzeichnis",
                                 "Kontenübersicht ... Seite 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
}

TEST_F(PdfExportTest, SeparatorLinesFrameTheTextLineByLine)
{
    Answer(true, QStringLiteral("trenn.pdf"), 0);
    ASSERT_TRUE(ExportPdfStart(0));
    PdfExport()->AddTrennlinien(QStringLiteral("Budget\r\nzweite Zeile"));
    PdfExport()->AddText(QStringLiteral("danach"));
    ExportPdfEnd();
    QStringList lines;
    // Blank lines and indentation come from the page layout, so they are dropped and just the
    // texts and their order are compared.
    for (const QString& l : PdfText(dir.filePath(QStringLiteral("trenn.pdf"))).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    // The "\r\n" must split the text into two lines, framed by one rule above and one below, each
    // 64 dashes long.
    const QString dashes(64, QLatin1Char('-'));
    EXPECT_EQ(lines, (QStringList{dashes, QStringLiteral("Budget"), QStringLiteral("zweite Zeile"), dashes,
                                  QStringLiteral("danach")}));
}

TEST_F(PdfExportTest, SecondExportStartsAfreshAndBit8ShowsTheFile)
{
    Answer(true, QStringLiteral("eins.pdf"), 0);
    ASSERT_TRUE(ExportPdfStart(0));
    PdfExport()->AddText(QStringLiteral("Erster Export"));
    ExportPdfEnd();

    Answer(true, QStringLiteral("zwei.pdf"), pdfAnzeigen | pdfQuerformat);
    ASSERT_TRUE(ExportPdfStart(0));
    PdfExport()->AddText(QStringLiteral("Zweiter Export"));
    ExportPdfEnd();
    EXPECT_EQ(ObjUser().GetExportPDF(), pdfAnzeigen | pdfQuerformat);
    EXPECT_EQ(dialogs, 2);
    // The first export ran without pdfAnzeigen, so two exports give one entry. ASSERT stops here
    // on a mismatch, because shown.first() needs an entry.
    ASSERT_EQ(shown, QStringList{dir.filePath(QStringLiteral("zwei.pdf"))});
    const QString second = PdfText(shown.first());
    EXPECT_TRUE(second.contains(QStringLiteral("Zweiter Export")));
    EXPECT_FALSE(second.contains(QStringLiteral("Erster Export")));
    EXPECT_FALSE(second.contains(QStringLiteral("Seite 1"))) << "no page numbers asked for";
}

} // namespace
} // namespace px::shell



namespace px::shell {
namespace {

TEST_F(PdfExportTest, PicturesFitThePageAndKeepTheirCaption)
{
    const QString datei = dir.filePath(QStringLiteral("bild.pdf"));
    {
        // The document is written directly, without dialog or viewer; the inner block ends its
        // life before the file is read.
        TEinfachesPdf doc;
        ASSERT_TRUE(doc.Open(datei));
        doc.AddText(QStringLiteral("Vorher\n\n\n\n\n\n\n\n\n\nnoch Text"));
        doc.AddPicture(QImage(), QStringLiteral("ohne Bild"));
        // Taller than a page: shrunk onto the next page, never cut.
        QImage hoch(100, 4000, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before use.
        hoch.fill(Qt::red);
        doc.AddPicture(hoch, QStringLiteral("Verlauf"));
        doc.Close();
    }
    const QString text = PdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("Vorher")));
    EXPECT_TRUE(text.contains(QStringLiteral("Verlauf")));
    EXPECT_FALSE(text.contains(QStringLiteral("ohne Bild"))) << "an empty picture writes nothing";
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list prints two heading lines and then one line per image, so 3 lines mean 1
    // image.
    ASSERT_EQ(zeilen.size(), 3) << "header, rule and one picture";
    // The first column is the page number: 2 means that the tall picture moved to the page after
    // the text.
    EXPECT_EQ(zeilen[2].simplified().section(QLatin1Char(' '), 0, 0), QStringLiteral("2")) << zeilen[2].toStdString();
}

} // namespace
} // namespace px::shell
