/*
 * Exports the repayment plan to an Excel file and reads it back without a spreadsheet library: the
 * file is unpacked with the external unzip command and its XML is turned into a map from cell
 * reference to content. The tests compare single cells to check positions, types and captions,
 * including hidden and moved columns. The last one checks what stays in the folder after a failed
 * write and after a file is replaced. The unzip program has to be on the path.
 */
#include "financing/calculators/tests/TilgFixtures.h"
#include "financing/calculators/views/uTilgPlanDaten.h"
#include "financing/calculators/views/uTilgplanXLS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace px;
using px::test::fingerprint;
using px::test::makeTilgLoan;

namespace {

// Lets unzip write one archive entry to its standard output, with a limit of 30 seconds. If the
// program cannot start, the result is empty, and readSheet then finds no cells.
QByteArray unzipEntry(const QString& file, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// For a number, text holds the raw digits from the sheet, such as 45657. A default object, which
// is not a number and has no text, is also what a lookup of an absent cell gives.
struct Zelle {
    bool zahl = false;
    QString text;
};

// Cell reference ("B14") -> content, strings resolved from the shared table.
QMap<QString, Zelle> readSheet(const QString& file)
{
    QStringList shared;
    QXmlStreamReader s(unzipEntry(file, QStringLiteral("xl/sharedStrings.xml")));
    // The texts are collected in file order, so the position in the list is the number by which
    // cells refer to them. This holds as long as each shared string consists of a single t
    // element.
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            shared << s.readElementText();
    QMap<QString, Zelle> cells;
    QXmlStreamReader x(unzipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, typ;
    while (!x.atEnd()) {
        x.readNext();
        // The reference and type are kept from the cell's start tag until its v child arrives. The
        // cell is entered in the map at once, so one that has only a format and no value still
        // counts as present.
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            typ = x.attributes().value(QLatin1String("t")).toString();
            cells[ref] = {};
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // For type s the value is an index into the shared strings, and an index outside the
            // list gives an empty text. Every other type is taken as a number.
            cells[ref] = typ == QLatin1String("s") ? Zelle{false, shared.value(v.toInt())} : Zelle{true, v};
        }
    }
    return cells;
}

} // namespace

TEST(TilgplanExport, HiddenColumnLeavesAGapAndNumbersStayNumbers)
{
    QTemporaryDir dir;
    const auto loan = makeTilgLoan();
    const QString vorher = fingerprint(*loan);
    TTilgPlanDaten d;
    d.SetHypo(loan.get());
    d.WaehleAnsicht(0);
    d.WaehleIntervall(2);
    d.Tilg().SetVersteckt(2, true); // "Disagio/Geb."
    const QString file = dir.filePath(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(ExportTilgplanXLS(d, file), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".plan.xlsx.tmp"))));
    const auto cells = readSheet(file);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).text, QStringLiteral("Hypothek Muster"));
    EXPECT_TRUE(cells.value(QStringLiteral("E1")).text.startsWith(QStringLiteral("Erstellt: ")));
    EXPECT_EQ(cells.value(QStringLiteral("B4")).text, QStringLiteral("jährlich"));
    EXPECT_EQ(cells.value(QStringLiteral("A6")).text, QStringLiteral("Nominalbetrag"));
    EXPECT_EQ(cells.value(QStringLiteral("A13")).text, QStringLiteral("Datum"));
    EXPECT_EQ(cells.value(QStringLiteral("B13")).text, QStringLiteral("Zahlung"));
    // Tests for the key, not for an empty text: the sheet must have no cell element at all here.
    EXPECT_FALSE(cells.contains(QStringLiteral("C13"))); // the hidden column stays empty
    EXPECT_EQ(cells.value(QStringLiteral("D13")).text, QStringLiteral("Auszahlung"));
    // Dates as date cells (the sheet's day serial: 31.12.2024 is 45657), amounts as numbers read
    // from the model (no grouping to parse).
    const Zelle datum = cells.value(QStringLiteral("A14"));
    EXPECT_TRUE(datum.zahl);
    EXPECT_DOUBLE_EQ(datum.text.toDouble(), 45657);
    const Zelle kapital = cells.value(QStringLiteral("E14"));
    ASSERT_TRUE(kapital.zahl);
    // Column 4 counted from 0 is E. Row 0 of the model is the caption row in sheet row 13, so
    // model row 1 is sheet row 14.
    EXPECT_DOUBLE_EQ(kapital.text.toDouble(), *d.Tilg().Zahl(4, 1));
    // Catches a grouping dot taken for a decimal point: 150.000 would come back as 150.
    EXPECT_GT(kapital.text.toDouble(), 1000.0);
    // The bottom figures below the grid.
    const int d0 = d.Tilg().RowCount() - 1;
    // Model row r stands in sheet row 13 + r, so the last data row is 13 + d0 and the figures
    // start directly below. With 30 data rows that is A44, and the residual debt follows in A54.
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(d0 + 14)).text, QStringLiteral("Effektivzins (alt)"));
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(d0 + 24)).text, QStringLiteral("Restschuld"));
    EXPECT_EQ(fingerprint(*loan), vorher);
}

TEST(TilgplanExport, YieldCaptionAndMovedDateColumn)
{
    QTemporaryDir dir;
    auto h = makeTilgLoan();
    h->SetMode(4);
    TTilgPlanDaten d;
    d.SetHypo(h.get());
    d.WaehleAnsicht(0);
    const QString file = dir.filePath(QStringLiteral("rendite.xlsx"));
    // The user moved "Datum" behind "Text": its dates stay dates where it now stands.
    ASSERT_EQ(ExportTilgplanXLS(d, file, {1, 0, 2, 3, 4, 5, 6, 7}), QString());
    const auto cells = readSheet(file);
    const int d0 = d.Tilg().RowCount() - 1;
    // In mode 4 the third line below the grid carries this caption.
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(d0 + 16)).text, QStringLiteral("Rendite"));
    // The order list starts with 1, 0, so model column 0 lands in B and model column 1 in A.
    EXPECT_EQ(cells.value(QStringLiteral("B13")).text, QStringLiteral("Datum"));
    EXPECT_TRUE(cells.value(QStringLiteral("B14")).zahl);
    EXPECT_FALSE(cells.value(QStringLiteral("A14")).zahl); // the text column stays text
}

TEST(TilgplanExport, WriteFailureIsReportedAndNothingChanges)
{
    // A folder the file cannot be written into (this also holds for root, unlike permission bits):
    // the "folder" is a plain file.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("ordner"));
    {
        // Opening for writing creates the file, and the inner scope closes it before the export
        // runs.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto loan = makeTilgLoan();
    TTilgPlanDaten d;
    d.SetHypo(loan.get());
    d.WaehleAnsicht(0);
    // The symbols are read before the export so that a locale left altered by the failed attempt
    // would show up below.
    const QString symbol = QLocale().currencySymbol();
    const QString deSymbol = QLocale(QLocale::German, QLocale::Germany).currencySymbol();
    EXPECT_EQ(ExportTilgplanXLS(d, blocker + QStringLiteral("/plan.xlsx")), QStringLiteral("Datei bereits offen oder schreibgeschüzt!"));
    // Hidden files are listed too, because a leftover temporary file could have a name starting
    // with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("ordner")});
    EXPECT_EQ(QLocale().currencySymbol(), symbol);
    EXPECT_EQ(QLocale(QLocale::German, QLocale::Germany).currencySymbol(), deSymbol);

    // An existing file is replaced by a complete new one (its size can differ by the compressed
    // time stamp, so its cells are compared), and no temporary file stays behind.
    const QString file = dir.filePath(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(ExportTilgplanXLS(d, file), QString());
    const auto vorher = readSheet(file);
    ASSERT_FALSE(vorher.isEmpty());
    ASSERT_EQ(ExportTilgplanXLS(d, file), QString());
    const auto nachher = readSheet(file);
    // The keys are compared first, since the loop below walks only the old cells and would miss
    // additional ones in the new file.
    EXPECT_EQ(nachher.keys(), vorher.keys());
    for (auto it = vorher.begin(); it != vorher.end(); ++it)
        EXPECT_EQ(nachher.value(it.key()).text, it.value().text) << it.key().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), (QStringList{QStringLiteral("ordner"), QStringLiteral("plan.xlsx")}));
}
