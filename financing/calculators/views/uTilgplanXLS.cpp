/*
 * Writes the schedule that a TTilgPlanDaten currently holds, with its title and summary figures,
 * into an .xlsx workbook. The overload with a parent widget asks for the target, calls the
 * overload that takes a file name and shows the message it returns. That one only reads the
 * selected view, interval, grid and summaries, so these must be set before the call. The workbook
 * is built under a temporary name and renamed onto the target once it has closed without error, so
 * a failed write leaves an existing file as it was.
 */
#include "financing/calculators/views/uTilgplanXLS.h"
#include "base/ProgramPaths.h"

#include "base/CZahlenLocale.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "financing/calculators/views/uTilgPlanDaten.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>
#include <xlsxwriter.h>

namespace px {

namespace {

// Shared by every failure exit of the export, so the text does not tell which step failed.
const QString kFehler = QStringLiteral("Datei bereits offen oder schreibgeschüzt!");

QByteArray u8(const QString& s) { return s.toUtf8(); }

} // namespace

// Returns an empty string on success, otherwise the message to show. The order argument lists grid
// columns from left to right as they should appear in the sheet; an empty one means the grid's own
// order.
QString ExportTilgplanXLS(TTilgPlanDaten& daten, const QString& file, const std::vector<int>& order)
{
    // Has to stay a named local: libxlsxwriter writes the XML in workbook_close, so the object
    // must live until then.
    const TCZahlenLocale punkt; // numbers in the sheet's XML take the decimal point
    const QFileInfo ziel(file);
    // Lies in the target's own directory because rename cannot move a file across file systems;
    // plan.xlsx is built as .plan.xlsx.tmp.
    const QString tmp = ziel.absolutePath() + QStringLiteral("/.") + ziel.fileName() + QStringLiteral(".tmp");
    // The target must be writable too: the rename would replace a write-protected file otherwise.
    if (ziel.exists() && !ziel.isWritable())
        return kFehler;
    lxw_workbook_options opt{};
    opt.constant_memory = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(u8(tmp).constData(), &opt);
    if (!wb)
        return kFehler;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Pennox");
    // Index 0 is null, which libxlsxwriter takes as the default format. The formats belong to the
    // workbook and are freed with it.
    lxw_format* stil[4] = {nullptr, workbook_add_format(wb), workbook_add_format(wb), workbook_add_format(wb)};
    format_set_bold(stil[1]);
    format_set_bottom(stil[1], LXW_BORDER_THIN);
    format_set_bold(stil[2]);
    format_set_bold(stil[3]);
    format_set_font_size(stil[3], 14);
    format_set_bg_color(stil[3], 0xDDE4EE);
    lxw_format* tag = workbook_add_format(wb);
    format_set_num_format(tag, "dd.mm.yyyy");
    worksheet_set_column(ws, 0, 7, 4550.0 / 256.0, nullptr);

    const auto text = [&](int row, int col, const QString& t, int s) {
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), u8(t).constData(), stil[s]);
    };
    QString titel;
    // Gesamt() implies a plan, so Plan() is not null in the first two branches; in engine mode it
    // would be.
    if (daten.Gesamt())
        titel = daten.Plan()->Name;
    else if (daten.PlanModus())
        titel = daten.Ansichten().value(daten.Ansicht()) + QStringLiteral(" aus Finanzplan ") + daten.Plan()->Name;
    else
        titel = daten.Ansichten().value(0);
    text(0, 0, titel, 3);
    for (int c = 1; c <= 3; ++c)
        worksheet_write_blank(ws, 0, lxw_col_t(c), stil[3]);
    text(0, 4, QStringLiteral("Erstellt: ") + formatDate(todayDayNumber()), 0);
    text(3, 0, QStringLiteral("Darstellung:"), 2);
    text(3, 1, daten.IntervallText(), 0);
    const TTilgSummen& s = daten.Summen();
    text(5, 0, s.LNomb, 2);
    text(5, 1, s.lNombetrag, 0);
    text(7, 0, QStringLiteral("Gesamtaufwand"), 2);
    text(7, 1, s.LGesAufw, 0);

    TPlanRaster& g = daten.Tilg();
    std::vector<int> spalten = order;
    if (spalten.empty())
        for (int c = 0; c < g.ColCount(); ++c)
            spalten.push_back(c);
    // Holds a position in spalten, not a grid column: with the order {2, 0, 1} and the date in
    // grid column 0 it becomes 1. The last matching header wins.
    int datum = 0;
    for (std::size_t x = 0; x < spalten.size(); ++x)
        if (g.Cell(spalten[x], 0).contains(QLatin1String("Datum")))
            datum = int(x);
    const int letzte = g.RowCount() - 1;
    for (int r = 0; r <= letzte; ++r) {
        for (std::size_t x = 0; x < spalten.size(); ++x) {
            const int c = spalten[x];
            if (g.Versteckt(c))
                continue;
            // Sheet rows count from 0, so the grid header lands in row 12 and the first data row
            // in 13, below the summary block at the top.
            const lxw_row_t row = lxw_row_t(r + 12);
            const QString t = g.Cell(c, r);
            if (r == 0)
                text(int(row), int(x), t, 1);
            else if (int(x) == datum) {
                // A date cell sorts and computes in the spreadsheet; a text that is no date stays text.
                const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
                if (d.isValid()) {
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, row, lxw_col_t(x), &dt, tag);
                } else
                    text(int(row), int(x), t, 0);
            }
            else if (const auto v = g.Zahl(c, r))
                worksheet_write_number(ws, row, lxw_col_t(x), *v, nullptr);
            else
                text(int(row), int(x), t, 0);
        }
    }
    const std::pair<QString, QString> unten[] = {{s.LPangV, s.LEffzPangV}, {s.LISMA, s.LEffzISMA}, {QStringLiteral("Barwert"), s.LBarwert},
                                                 {QStringLiteral("Zinsen"), s.LZinsen}, {QStringLiteral("Gebühren"), s.LGeb},
                                                 {QStringLiteral("Restschuld"), s.LRest}};
    // First row after the grid: with three data rows letzte is 3, the grid ends in row 15 and the
    // summaries start in 16, two rows apart.
    int row = letzte + 13;
    for (const auto& [caption, wert] : unten) {
        text(row, 0, caption, 2);
        text(row, 1, wert, 0);
        row += 2;
    }
    // The file is assembled here, so write errors such as a full disk show up only now. The call
    // frees the workbook even when it fails; wb, ws and the formats must not be used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR) {
        QFile::remove(tmp);
        return kFehler;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(ziel.absoluteFilePath()).constData()) != 0) {
        QFile::remove(tmp);
        return kFehler;
    }
    return {};
}

void ExportTilgplanXLS(TTilgPlanDaten& daten, QWidget* parent, const std::vector<int>& order)
{
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Tilgungsplan exportieren"), GetExportPfad(),
                                                      QStringLiteral("Excel-Tabelle (*.xlsx)"));
    if (file.isEmpty())
        return;
    SaveExportPfad(file);
    // The check ignores case: Plan.XLSX stays as it is, while Plan becomes Plan.xlsx.
    const QString f = file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".xlsx");
    const QString fehler = ExportTilgplanXLS(daten, f, order);
    if (!fehler.isEmpty())
        MsgBox(fehler, mtError, mbOk);
}

} // namespace px
