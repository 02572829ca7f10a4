/*
 * Turns a grid's column layout into three parallel lists and back, stores them in a report row,
 * and exports the shown columns as a spreadsheet or HTML. Saving goes from GridLayoutLists to the
 * UPDATE, loading from the SELECT to ApplyGridLayoutLists. ResetGridLayout depends on an earlier
 * KeepDesignedLayout, whose snapshot sits in a property of the grid. Exports run from
 * ExportGridToFile through ExportGridReplacing to one of the two writers, and pass an error text
 * back up, where empty means success. Column numbers are display positions, so they shift when a
 * column is moved; the stored IDs do not.
 */
#include "controls/grids/GridLayouts.h"
#include "base/ProgramPaths.h"

#include "base/CZahlenLocale.h"
#include "controls/grids/Outldbgr.h"
#include "data/sql/uVXSqlBase.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberHelpers.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace px::controls {

namespace {

// Turns the trailing comma left by Append into the closing bracket: "(3,7," becomes "(3,7)". A
// list without entries stays an empty string, not "()".
QString Close(QString list)
{
    if (!list.isEmpty())
        list[list.size() - 1] = QLatin1Char(')');
    return list;
}

// Leaves a comma after the value, which Close relies on.
void Append(QString& list, int value)
{
    if (list.isEmpty())
        list = QStringLiteral("(");
    list += QString::number(value) + QLatin1Char(',');
}

// Reads entry i, counted from 1. A negative result, be it stored or the sign of a missing entry,
// gives way to the default.
int Item(const QString& list, int i, int def)
{
    const int v = IndexInListe(list, i);
    return v < 0 ? def : v;
}

struct TFormatRule {
    const char* caption; // nullptr: the caption contains the euro sign
    const char* code;
};

// Looks the grid up by its lower-cased name, so new keys must be written in lower case;
// "dbGridAdressen" is the exception and is matched exactly. An unlisted grid gets just the euro
// rule. The tables are static, so the returned reference stays valid.
const std::vector<TFormatRule>& RulesOf(const QString& gridName)
{
    static const std::vector<TFormatRule> euroOnly{{nullptr, "BE"}};
    static const std::map<QString, std::vector<TFormatRule>> rules{
        {QStringLiteral("dbGridAdressen"), {{"Empfängerstatus", "I"}, {"Summe [€]", "BE"}}},
        {QStringLiteral("dbgridtermine"), {{nullptr, "BE"}, {"zuletzt ausgeführt", "D"}, {"Nächste Ausführung", "D"}}},
        {QStringLiteral("dbgridprognose"),
         {{nullptr, "BE"}, {"Netto", "B"}, {"Wertstellung", "D"}, {"Mwst", "F0"}, {"Mwst-Satz", "F2"}}},
        {QStringLiteral("dbgridbuchungsliste"),
         {{nullptr, "BE"}, {"Netto", "I"}, {"Art", "I"}, {"Wertstellung", "D"}, {"Buchungsdatum", "D"}, {"Mwst", "I"},
          {"Status", "I"}, {"Mwst-Satz", "F2"}}},
        {QStringLiteral("dbgridausgangskorb"),
         {{nullptr, "BE"}, {"Betrag", "BE"}, {"Datum", "D"}, {"Zugang", "I"}, {"Auftrag", "I"}, {"Status", "I"}}},
        {QStringLiteral("dbgridsammler"), {{nullptr, "BE"}, {"Betrag", "BE"}, {"Datum", "D"}, {"Auftrag", "I"}, {"Status", "I"}}},
        {QStringLiteral("gridkontenliste"), {{nullptr, "BE"}, {"Name", "T"}, {"Nummer", "T"}, {"Datum", "D"}, {" ", "I"}}},
        {QStringLiteral("dbgridkontenliste"), {{nullptr, "BE"}, {"Kontostand", "BE"}}},
        {QStringLiteral("gridgrundwerte"),
         {{nullptr, "BE"}, {"Grundpreis / Jahr", "BE"}, {"Abschlag / Monat", "BE"}, {"Preis / Einheit", "F"}}},
        {QStringLiteral("griddaten"), {{nullptr, "BE"}, {"Versorgerablese", "C"}, {"Verbrauch", "F2"}, {"Zählerstand", "F2"}}},
        {QStringLiteral("gridbenzin"),
         {{nullptr, "BE"}, {"Trip [km]", "F1"}, {"Gesamt [km]", "F0"}, {"Tankfüllung [l]", "F2"}, {"l/100 [l]", "F2"},
          {"Vollgetankt?", "C"}}},
    };
    if (gridName == QLatin1String("dbGridAdressen"))
        return rules.at(gridName);
    const auto it = rules.find(gridName.toLower());
    return it == rules.end() || it->first == QLatin1String("dbGridAdressen") ? euroOnly : it->second;
}

// A database grid's data model knows its own codes; other grids go by their object name and
// caption.
QString FormatOf(const TNewCustomGrid& grid, int col)
{
    if (auto* db = qobject_cast<const TOutLookDBGrid*>(&grid))
        return db->DataModel()->FormatOf(col);
    return GridColumnFormatCode(grid.objectName(), grid.ColumnCaption(col));
}

// A column of width 0 counts as hidden, for stored layouts as well as for exports.
bool Shown(const TNewCustomGrid& grid, int col)
{
    return grid.ColVisible(col) && grid.ColWidth(col) > 0;
}

// The caller owns the query, which is released on leaving its scope, also when a database call
// throws.
std::unique_ptr<TVXSqlBase> Sql(TVXDatabase& db, const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(db.CreateSql());
    q->SetSqlText(text);
    return q;
}

// Translates a format code into a spreadsheet number format. Codes such as "I", "T" and "C" give
// an empty string, which the export takes as no number format.
QString NumberFormat(const QString& code)
{
    if (code == QLatin1String("D"))
        return QStringLiteral("dd.mm.yyyy");
    if (code == QLatin1String("DT"))
        return QStringLiteral("dd.mm.yyyy hh:mm");
    if (code == QLatin1String("BE"))
        return QStringLiteral("#,##0.00 \"€\"");
    if (code == QLatin1String("B"))
        return QStringLiteral("#,##0.00");
    if (code.startsWith(QLatin1Char('F'))) {
        // The digits after F are the decimals: "F2" gives "0.00", "F0" gives "0", and a bare "F"
        // gives four decimals, "0.0000".
        const int decimals = code.size() > 1 ? code.mid(1).toInt() : 4;
        return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    }
    return QString();
}

bool IsAmountOrNumber(const QString& code)
{
    return code == QLatin1String("BE") || code == QLatin1String("B") || code.startsWith(QLatin1Char('F'));
}

// The number in a shown amount, NaN when the text is none.
double ExportNumber(QString text)
{
    // The euro sign goes before the trimming, so that the blank in front of it is at the end and
    // goes too: "1.234,56 €" becomes "1.234,56".
    text.remove(QChar(0x20AC));
    text = text.trimmed();
    if (text.isEmpty())
        return std::nan("");
    return StrToFloatDefTS(text, std::nan(""));
}

} // namespace

// One loop fills the three lists, so entry n of each belongs to the same column. Columns with ID
// 3, width 80, unsorted and ID 7, width 120, descending give "(3,7)", "(80,120)" and "(0,2)". With
// no column shown, the three strings are empty.
TGridLayoutLists GridLayoutLists(const TNewCustomGrid& grid)
{
    TGridLayoutLists out;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (!Shown(grid, c))
            continue;
        Append(out.Felder, grid.ColumnId(c));
        Append(out.Felderbreite, grid.ColWidth(c));
        Append(out.Sort, grid.SortState(c));
    }
    out.Felder = Close(out.Felder);
    out.Felderbreite = Close(out.Felderbreite);
    out.Sort = Close(out.Sort);
    return out;
}

void ApplyGridLayoutLists(TNewCustomGrid& grid, const TGridLayoutLists& lists)
{
    // Widths are set with the layout off and fitted once at the end, in their stored proportions.
    const bool outlook = grid.BeOutlook();
    grid.SetBeOutlook(false);
    // Columns missing from the lists stay hidden and unsorted, so an empty Felder list leaves the
    // grid without a visible column.
    for (int c = 0; c < grid.ColCount(); ++c) {
        grid.SetColVisible(c, false);
        grid.SetSortState(c, 0);
    }
    const int count = lists.Felder.trimmed().isEmpty() ? 0 : CountListenElemente(lists.Felder);
    // Advances just for columns that were found, so a skipped ID leaves no gap in the order.
    int position = 0;
    for (int i = 1; i <= count; ++i) {
        const int id = IndexInListe(lists.Felder, i);
        int col = -1;
        // Searched anew for each entry, because the moves of earlier entries have changed the
        // column numbers.
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.ColumnId(c) == id) {
                col = c;
                break;
            }
        // A column that no longer exists is skipped; taking the first column in its place would
        // show that column twice over in the wrong place.
        if (col < 0)
            continue;
        // Sort state, width and visibility are set before the move, after which col may stand for
        // another column. A missing width keeps the column's present one.
        grid.SetSortState(col, Item(lists.Sort, i, 0));
        grid.SetColWidthQuiet(col, Item(lists.Felderbreite, i, grid.ColWidth(col)));
        grid.SetColVisible(col, true);
        grid.MoveColumn(col, position);
        ++position;
    }
    if (outlook)
        grid.SetBeOutlook(true);
}

bool SaveGridToDB(TVXDatabase& db, const TNewCustomGrid& grid, int reportId)
{
    try {
        // Looked up first because an UPDATE that matches no row is no database error and would
        // pass for a successful save.
        auto seek = Sql(db, QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtID = :id"));
        seek->SetParam(QStringLiteral("id"), reportId, TFieldType::ftInteger);
        seek->Open();
        if (seek->GetRecordCount() <= 0) {
            MsgBox(QStringLiteral("Fehler bei Bericht speichern!!!!!!!"), mtError, mbOk);
            return false;
        }
        const TGridLayoutLists lists = GridLayoutLists(grid);
        auto upd = Sql(db, QStringLiteral("UPDATE Berichte SET Felder = :felder, Felderbreite = :breite, Sort = :sort "
                                          "WHERE BerichtID = :id"));
        upd->SetParam(QStringLiteral("felder"), lists.Felder, TFieldType::ftString);
        upd->SetParam(QStringLiteral("breite"), lists.Felderbreite, TFieldType::ftString);
        upd->SetParam(QStringLiteral("sort"), lists.Sort, TFieldType::ftString);
        upd->SetParam(QStringLiteral("id"), reportId, TFieldType::ftInteger);
        upd->ExecSql();
        return true;
    } catch (const EVXError& e) {
        MsgBox(QStringLiteral("Fehler bei Bericht speichern!!!!!!!\r\n") + e.Message(), mtError, mbOk);
        return false;
    }
}

// The three fields are read before the grid is touched, so a missing row or a failing query leaves
// its layout as it was.
bool LoadGridFromDB(TVXDatabase& db, TNewCustomGrid& grid, int reportId)
{
    try {
        auto q = Sql(db, QStringLiteral("SELECT Felder, Felderbreite, Sort FROM Berichte WHERE BerichtID = :id"));
        q->SetParam(QStringLiteral("id"), reportId, TFieldType::ftInteger);
        q->Open();
        if (q->GetRecordCount() <= 0) {
            MsgBox(QStringLiteral("Fehler bei seek in LoadGridFromDB"), mtError, mbOk);
            return false;
        }
        TGridLayoutLists lists;
        lists.Felder = q->FieldByName(QStringLiteral("Felder")).AsString();
        lists.Felderbreite = q->FieldByName(QStringLiteral("Felderbreite")).AsString();
        lists.Sort = q->FieldByName(QStringLiteral("Sort")).AsString();
        ApplyGridLayoutLists(grid, lists);
        return true;
    } catch (const EVXError& e) {
        MsgBox(QStringLiteral("Fehler bei seek in LoadGridFromDB\r\n") + e.Message(), mtError, mbOk);
        return false;
    }
}

namespace {
// Name of the dynamic property that KeepDesignedLayout writes and ResetGridLayout reads.
const char* const kDesigned = "pxDesignedLayout";
}

// Records ID, visibility, width and sort state of the columns, hidden ones included, in their
// present order. A further call replaces the snapshot, so it belongs before any stored layout is
// applied.
void KeepDesignedLayout(TNewCustomGrid& grid)
{
    QVariantList columns;
    // The inner list is wrapped in a QVariant because streaming a list into a list would append
    // its four values one by one.
    for (int c = 0; c < grid.ColCount(); ++c)
        columns << QVariant(QVariantList{grid.ColumnId(c), grid.ColVisible(c), grid.ColWidth(c), grid.SortState(c)});
    grid.setProperty(kDesigned, columns);
}

// The order counts: the callback resets the stored row, the snapshot is put back, and then the row
// is loaded over it. If that load fails, the grid still shows the remembered layout, though the
// result is false. Without a snapshot the loop does nothing.
bool ResetGridLayout(TVXDatabase& db, TNewCustomGrid& grid, int reportId, const std::function<void(int reportId)>& resetReportRow)
{
    if (resetReportRow)
        resetReportRow(reportId);
    const QVariantList columns = grid.property(kDesigned).toList();
    const bool outlook = grid.BeOutlook();
    grid.SetBeOutlook(false);
    for (int pos = 0; pos < columns.size() && pos < grid.ColCount(); ++pos) {
        const QVariantList c = columns[pos].toList();
        // The places before pos are already settled, so the search starts there. With 5, 3, 8
        // remembered and 3, 8, 5 in the grid, the first pass brings 5 from place 2 to place 0.
        for (int col = pos; col < grid.ColCount(); ++col) {
            if (grid.ColumnId(col) != c.value(0).toInt())
                continue;
            grid.MoveColumn(col, pos);
            // From here on the column is addressed by pos, its place after the move.
            grid.SetColWidthQuiet(pos, c.value(2).toInt());
            grid.SetColVisible(pos, c.value(1).toBool());
            grid.SetSortState(pos, c.value(3).toInt());
            break;
        }
    }
    if (outlook)
        grid.SetBeOutlook(true);
    return LoadGridFromDB(db, grid, reportId);
}

QString GridColumnFormatCode(const QString& gridName, const QString& caption)
{
    // The first matching rule wins. In tables that begin with the euro rule, a caption containing
    // the sign gets "BE" whatever the later rules say. Other captions must match in full,
    // regardless of case, and one without a rule gets "T".
    for (const TFormatRule& r : RulesOf(gridName)) {
        if (!r.caption) {
            if (caption.contains(QChar(0x20AC)))
                return QString::fromLatin1(r.code);
        } else if (caption.compare(QString::fromUtf8(r.caption), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(r.code);
        }
    }
    return QStringLiteral("T");
}

// Goes by the name tables for database grids too, unlike the export, which asks their data model.
QString GetGridLayout(const TNewCustomGrid& grid)
{
    QStringList codes;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (Shown(grid, c))
            codes << GridColumnFormatCode(grid.objectName(), grid.ColumnCaption(c));
    return codes.join(QLatin1Char(','));
}

QString GetGridSortText(const TNewCustomGrid& grid)
{
    QString out;
    for (int c = 0; c < grid.ColCount(); ++c) {
        // 0 means unsorted and 2 descending; any other state is written as ascending, with the
        // bare field name.
        const int s = grid.SortState(c);
        if (s != 0)
            out = grid.ColumnFieldName(c) + (s == 2 ? QStringLiteral(" DESC") : QString());
    }
    return out;
}

void ClearGridSort(TNewCustomGrid& grid)
{
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetSortState(c, 0);
}

bool LocateGridRow(TOutLookDBGrid& grid, const QString& keyField, qlonglong value)
{
    TVXDataSet* ds = grid.DataModel()->DataSet();
    if (!ds || ds->RecordCount() == 0)
        return false;
    // An unknown key field ends the search before the dataset's position is changed.
    const int field = ds->FieldIndex(keyField);
    if (field < 0)
        return false;
    ds->First();
    const int row = ds->Find(field, QVariant(value));
    if (row < 0)
        return false;
    // Find yields a row of the dataset, which SourceRow converts for the grid. The record must be
    // current before SelectFocusedRow, which marks whatever row the current index is in.
    grid.SetCurrentRecord(grid.DataModel()->SourceRow(row));
    SelectFocusedRow(grid);
    grid.setFocus();
    return true;
}

void SelectFocusedRow(TOutLookDBGrid& grid)
{
    const QModelIndex cur = grid.currentIndex();
    // Adds the row to the selection without clearing it, so rows marked earlier stay marked.
    if (cur.isValid())
        grid.selectionModel()->select(cur, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A plain switch, not a counter: after nested locks the first unlock turns repainting on again.
void GridUpdateLock(bool on, TNewCustomGrid& grid)
{
    grid.setUpdatesEnabled(!on);
}

QString ExportGridToXlsx(const TNewCustomGrid& grid, const QString& fileName)
{
    // Has to live until workbook_close, because that is where the numbers are written out as XML.
    const TCZahlenLocale punkt; // numbers in the sheet's XML take the decimal point
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(fileName);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    lxw_format* datumZeit = workbook_add_format(wb);
    format_set_num_format(datumZeit, "dd.mm.yyyy hh:mm");
    const QAbstractItemModel* model = grid.model();

    // Links a shown grid column to its code and format; its index in cols is the column in the
    // sheet.
    struct Out {
        int col;
        QString code;
        lxw_format* format;
    };
    std::vector<Out> cols;
    // One format object per distinct format string, shared by the columns that use it.
    std::map<QString, lxw_format*> formats;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (!Shown(grid, c))
            continue;
        const QString code = FormatOf(grid, c);
        // A format supplied by the model comes before the one derived from the code.
        const QString eigen = model ? model->headerData(c, Qt::Horizontal, kExportNumberFormatRole).toString() : QString();
        const QString nf = eigen.isEmpty() ? NumberFormat(code) : eigen;
        lxw_format* f = nullptr;
        if (!nf.isEmpty()) {
            auto it = formats.find(nf);
            if (it == formats.end()) {
                f = workbook_add_format(wb);
                format_set_num_format(f, nf.toUtf8().constData());
                formats[nf] = f;
            } else {
                f = it->second;
            }
        }
        // Hidden columns leave no gap: if grid column 4 is the second one shown, it becomes sheet
        // column 1.
        const lxw_col_t x = lxw_col_t(cols.size());
        worksheet_write_string(ws, 0, x, grid.ColumnCaption(c).toUtf8().constData(), bold);
        // The sheet measures widths in characters, hence the division: a grid width of 140 becomes
        // 20.
        worksheet_set_column(ws, x, x, grid.ColWidth(c) / 7.0, nullptr);
        cols.push_back({c, code, f});
    }
    const int rows = model ? model->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        // Row 0 holds the captions, so grid row 0 goes to sheet row 1.
        const lxw_row_t y = lxw_row_t(r + 1);
        for (size_t x = 0; x < cols.size(); ++x) {
            const QModelIndex idx = model->index(r, cols[x].col);
            // The edit role gives the typed value that the choices below depend on; the display
            // text is just the fallback.
            const QVariant v = model->data(idx, Qt::EditRole);
            const QString& code = cols[x].code;
            // Empty values leave the cell unwritten instead of storing an empty text.
            if (!v.isValid() || v.isNull())
                continue;
            const auto type = v.typeId();
            // Dates go by the value's type, not by the column's code, so a date in a text column
            // still becomes a date cell.
            if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
                const QDateTime t = v.toDateTime();
                // A QDateTime at exactly midnight is shown as a date without time.
                const bool zeit = type == QMetaType::QDateTime && t.time() != QTime(0, 0);
                lxw_datetime d{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), double(t.time().second())};
                worksheet_write_datetime(ws, y, lxw_col_t(x), &d, zeit ? datumZeit : datum);
                continue;
            }
            const bool number = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
            // The order of these cases decides the cell type. A number is written as one if its
            // column has a format or the code is "T"; with code "I" and no format from the model
            // it falls through to the displayed text. Text in an amount column becomes a number if
            // it can be read as one, and otherwise stays text.
            if (code == QLatin1String("C") && type == QMetaType::Bool)
                worksheet_write_boolean(ws, y, lxw_col_t(x), v.toBool(), nullptr);
            else if (number && cols[x].format)
                worksheet_write_number(ws, y, lxw_col_t(x), v.toDouble(), cols[x].format);
            else if (number && code == QLatin1String("T"))
                worksheet_write_number(ws, y, lxw_col_t(x), v.toDouble(), nullptr);
            else if (cols[x].format && type == QMetaType::QString && IsAmountOrNumber(code)
                     && !std::isnan(ExportNumber(v.toString())))
                // String grids hold amounts as shown ("1.234,56 €"); the sheet gets the number.
                worksheet_write_number(ws, y, lxw_col_t(x), ExportNumber(v.toString()), cols[x].format);
            else
                worksheet_write_string(ws, y, lxw_col_t(x), model->data(idx, Qt::DisplayRole).toString().toUtf8().constData(), nullptr);
        }
    }
    // Closing writes the file and frees the workbook, so wb, ws and the formats must not be used
    // afterwards.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(fileName, QString::fromUtf8(lxw_strerror(err)));
    return QString();
}

// Writes the displayed text of the shown columns. Captions and cells are escaped, so that "<" or
// "&" in the data does not turn into markup.
QString ExportGridToHtml(const TNewCustomGrid& grid, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(fileName, file.errorString());
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table border=\"1\">\n<tr>";
    std::vector<int> cols;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (Shown(grid, c)) {
            cols.push_back(c);
            out << "<th>" << grid.ColumnCaption(c).toHtmlEscaped() << "</th>";
        }
    out << "</tr>\n";
    const QAbstractItemModel* model = grid.model();
    const int rows = model ? model->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        out << "<tr>";
        for (int c : cols)
            out << "<td>" << model->data(model->index(r, c), Qt::DisplayRole).toString().toHtmlEscaped() << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n</body></html>\n";
    // The stream buffers its output; without the flush a write error could still be pending when
    // the file's status is read.
    out.flush();
    return file.error() == QFile::NoError ? QString() : file.errorString();
}

QString ExportGridReplacing(const TNewCustomGrid& grid, bool html, const QString& fileName)
{
    // The temporary file goes into the target's own directory because a rename cannot replace a
    // file across file systems.
    const QFileInfo target(fileName);
    // Written under a name of our own beside the target, which it replaces once complete.
    QTemporaryFile tmp(target.absoluteDir().filePath(QStringLiteral(".pxexport-XXXXXX")));
    if (!tmp.open())
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(fileName, tmp.errorString());
    const QString name = tmp.fileName();
    // Closed so that the writer can open it by name. The object still removes the file when the
    // function returns early.
    tmp.close();
    const QString error = html ? ExportGridToHtml(grid, name) : ExportGridToXlsx(grid, name);
    // The writer knows just the temporary name, so its message is changed to show the name the
    // user chose.
    if (!error.isEmpty())
        return QString(error).replace(name, fileName);
    if (std::rename(QFile::encodeName(name).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(fileName);
    // After the rename nothing is left under the temporary name, so the object must no longer try
    // to remove it.
    tmp.setAutoRemove(false);
    // QTemporaryFile creates its file for the owner alone, and the rename keeps those rights; this
    // lets group and others read the export.
    QFile::setPermissions(target.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return QString();
}

void ExportGridToFile(TNewCustomGrid& grid, bool html, const TExportHooks& hooks)
{
    QString fileName;
    // With this hook set, neither the dialog nor the remembered export path is used.
    if (hooks.AskFile) {
        fileName = hooks.AskFile(html);
    } else {
        QFileDialog dlg(&grid, QString(), GetExportPfad());
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // Completes a name typed without an ending: "liste" becomes "liste.xlsx" or "liste.htm".
        dlg.setDefaultSuffix(html ? QStringLiteral("htm") : QStringLiteral("xlsx"));
        dlg.setNameFilter(html ? QStringLiteral("HTML-Datei (*.htm *.html)") : QStringLiteral("Excel-Tabelle (*.xlsx)"));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
            fileName = dlg.selectedFiles().constFirst();
            SaveExportPfad(fileName);
        }
    }
    // Empty after a cancelled dialog or an empty answer from the hook, and ends without a message.
    if (fileName.isEmpty())
        return;
    const QString error = ExportGridReplacing(grid, html, fileName);
    if (!error.isEmpty()) {
        MsgBox(error, mtError, mbOk);
        return;
    }
    // Reached just after a successful export, so a failed one opens nothing.
    if (hooks.Open)
        hooks.Open(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

} // namespace px::controls
