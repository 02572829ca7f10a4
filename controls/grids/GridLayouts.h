#pragma once
// Column layouts of grids stored in the report table, the column format codes for exports, and the
// small grid routines of the list pages (sort text, locating a row, exporting a grid).
#include <QString>
#include <functional>

namespace px {
class TVXDatabase;
}

namespace px::controls {

class TNewCustomGrid;
class TOutLookDBGrid;

// The three bracketed lists of a stored layout: column IDs, widths and sort states of the visible
// columns in display order.
struct TGridLayoutLists {
    QString Felder;
    QString Felderbreite;
    QString Sort;
};

TGridLayoutLists GridLayoutLists(const TNewCustomGrid& grid);
// Hides every column, then shows the listed ones in the listed order. An ID the grid does not know
// is skipped.
void ApplyGridLayoutLists(TNewCustomGrid& grid, const TGridLayoutLists& lists);

// Store and apply a layout in the report row (table Berichte); false after the error message when
// the row is missing or the database fails.
bool SaveGridToDB(TVXDatabase& db, const TNewCustomGrid& grid, int reportId);
bool LoadGridFromDB(TVXDatabase& db, TNewCustomGrid& grid, int reportId);

// Remembers the layout a screen gave its grid, for ResetGridLayout.
void KeepDesignedLayout(TNewCustomGrid& grid);
// Has the report object reset its row's stored layouts to the built-in defaults (the callback, which
// knows the report table object), restores the remembered layout and applies the row again.
bool ResetGridLayout(TVXDatabase& db, TNewCustomGrid& grid, int reportId, const std::function<void(int reportId)>& resetReportRow);

// The format code of one column by the grid's name and the column's caption.
QString GridColumnFormatCode(const QString& gridName, const QString& caption);
// The codes of the visible columns joined by ","; empty when none is visible.
QString GetGridLayout(const TNewCustomGrid& grid);
// The sorted column's field name (" DESC" when descending); the last sorted column wins.
QString GetGridSortText(const TNewCustomGrid& grid);
void ClearGridSort(TNewCustomGrid& grid);

// Makes the row whose key field equals the value current and selected; false when there is none.
bool LocateGridRow(TOutLookDBGrid& grid, const QString& keyField, qlonglong value);
void SelectFocusedRow(TOutLookDBGrid& grid);
void GridUpdateLock(bool on, TNewCustomGrid& grid);

// A column's number format for the spreadsheet (the model's horizontal header data), in place of
// the one its format code gives: a price per litre keeps its third decimal.
inline constexpr int kExportNumberFormatRole = Qt::UserRole + 0x5801;

// Writes the visible columns in display order with their captions, values and number formats; a
// QDate or QDateTime value becomes a date cell. Returns the error text, empty on success.
QString ExportGridToXlsx(const TNewCustomGrid& grid, const QString& fileName);
QString ExportGridToHtml(const TNewCustomGrid& grid, const QString& fileName);

// The same written beside the file and renamed over it once complete: an existing file is never
// left half written. Returns the error text, empty on success.
QString ExportGridReplacing(const TNewCustomGrid& grid, bool html, const QString& fileName);

struct TExportHooks {
    // Asks for the file name (empty: cancelled); default: a save dialog that confirms overwriting.
    std::function<QString(bool html)> AskFile;
    // Opens the written file; default: the desktop's associated application.
    std::function<void(const QString&)> Open;
};
// Asks for a file, writes the grid as HTML or spreadsheet and opens the file. A failed export is
// reported through the message box.
void ExportGridToFile(TNewCustomGrid& grid, bool html, const TExportHooks& hooks = {});

} // namespace px::controls
