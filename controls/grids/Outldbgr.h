#pragma once
// The data-bound grid: one record per row, one field per column, over a dataset of the data layer.
// The model reads only the rows the view asks for, so a large result opens at once.
#include "controls/grids/OutlGrid.h"
#include "data/sql/uVXTableDataSet.h"

#include <vector>

namespace px::controls {

enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// One grid column bound to a field by name.
struct TColumn {
    QString FieldName;
    QString Caption;          // empty: the field name
    TTextAlign Alignment = TTextAlign::Left;
    bool AlignmentSet = false; // otherwise numbers go right, the rest left
    int Width = 64;
    // Display and export format: "T" text, "D" date, "DT" date and time, "BE"/"B" amounts,
    // "F" + decimals, "C" check mark; empty: from the field's type.
    QString Format;
    int Id = -1;               // identifies the column in stored layouts; -1: its position
    bool ReadOnly = false;     // also read-only when the grid or the field is
    QStringList PickList = {}; // edited with a drop-down list of these texts
    TColumnButtonStyle ButtonStyle = TColumnButtonStyle::cbsAuto; // cbsEllipsis: the editor has a "..." button
};

// A column as most pages declare theirs: field, caption, width and format.
inline TColumn Spalte(const char* feld, const char* titel, int breite, const char* format = "T")
{
    TColumn c;
    c.FieldName = QString::fromLatin1(feld);
    c.Caption = QString::fromUtf8(titel);
    c.Width = breite;
    c.Format = QString::fromLatin1(format);
    return c;
}

// Rows of a dataset as an item model. Nothing is copied: each cell is read from the dataset when the
// view asks for it. Over a writable dataset, cells of columns that may change are editable.
class TDataSetModel : public TGridModel, private TVXDataSetObserver {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr) : TGridModel(parent) {}
    ~TDataSetModel() override;

    // The dataset stays the caller's; columns empty: one column per field.
    void SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns = {});
    void SetTableDataSet(TVXTableDataSet* dataSet, std::vector<TColumn> columns = {});
    TVXDataSet* DataSet() const { return m_ds; }
    TVXTableDataSet* TableDataSet() const { return m_table; }
    // Whether cells may be edited at all (the grid's editing option and read-only flag).
    void SetEditable(bool on);
    // The column may be changed: editable, the column and its field not read-only.
    bool ColumnEditable(int col) const;
    // The field type of a column; ftUnknown without a field.
    TFieldType ColumnFieldType(int col) const;
    int ColumnFieldSize(int col) const;
    // The rows of the lookup on a column's key field; nullptr without a lookup.
    const std::vector<TVXTableDataSet::TLookupRow>* ColumnLookup(int col) const;
    // Rows of the writable dataset are being inserted, removed or read again.
    bool Changing() const { return m_changing > 0; }
    // After the dataset was opened again: the row count is read once per opening.
    void Refresh();
    // A read-only dataset opened in the reverse of the order shown: its last rows come first, so
    // a list that opens at its end reads only what it shows there.
    void SetReversed(bool on);
    bool Reversed() const { return m_reversed; }
    // The dataset's row behind a shown row.
    int SourceRow(int row) const { return m_reversed ? m_rows - 1 - row : row; }
    // A second read-only result of the same rows that reads them in the shown order from shown row
    // `ersteZeile` on: a list reached far from both its ends shows the rows there without stepping
    // over the ones before. Dropped with every new result or reading of it.
    void SetAnker(TVXDataSet* anker, int ersteZeile);
    // A shown row's field, from the second result where it reaches the row.
    TVXField ZeilenFeld(int row, int field) const;
    // Whether the second result reaches the row (the first is then not moved to it).
    bool AnkerHaelt(int row) const;
    const std::vector<TColumn>& Columns() const { return m_columns; }
    TColumn& Column(int i) { return m_columns[size_t(i)]; }
    // The format code a column is shown with.
    QString FormatOf(int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the display text; EditRole: the value (number, day number or text).
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole: a value entered in a cell; a value the field refuses is reported and not taken.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void MoveColumn(int from, int to) override;

private:
    void Bind(std::vector<TColumn> columns);
    void Detach();
    int SourceRows() const;
    const std::vector<TVXFieldDef>* SourceFields() const;
    TVXField SourceField(int row, int field) const;
    void RowAboutToBeInserted(int row) override;
    void RowInserted(int row) override;
    void RowAboutToBeRemoved(int row) override;
    void RowRemoved(int row) override;
    void RowChanged(int row) override;
    void AboutToReset() override;
    void ResetDone() override;

    TVXDataSet* m_ds = nullptr;
    TVXTableDataSet* m_table = nullptr;
    bool m_editable = true;
    int m_changing = 0;
    bool m_reversed = false;
    int m_rows = 0;
    TVXDataSet* m_anker = nullptr;
    int m_ankerErste = 0;
    std::vector<TColumn> m_columns;
    std::vector<int> m_fieldIndex; // column -> field of the dataset, -1 when missing
};

enum TDBGridOption : unsigned {
    dgEditing = 1u << 0, dgAlwaysShowEditor = 1u << 1, dgTitles = 1u << 2, dgIndicator = 1u << 3,
    dgColumnResize = 1u << 4, dgColLines = 1u << 5, dgRowLines = 1u << 6, dgTabs = 1u << 7,
    dgRowSelect = 1u << 8, dgAlwaysShowSelection = 1u << 9, dgConfirmDelete = 1u << 10,
    dgCancelOnExit = 1u << 11, dgMultiSelect = 1u << 12,
};
using TDBGridOptions = unsigned;
constexpr TDBGridOptions kDefaultDBGridOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines
    | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;

class TOutLookDBGrid;
class TDBGridDelegate;

// The indicator column: an arrow at the current record, a dot at records of the multi-selection.
class TIndicatorHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TIndicatorHeader(TOutLookDBGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sizeHint() const override;

private:
    TOutLookDBGrid* m_grid;
};

class TOutLookDBGrid : public TNewCustomGrid {
    Q_OBJECT
public:
    explicit TOutLookDBGrid(QWidget* parent = nullptr);

    void SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns = {});
    // A writable dataset: cells are edited in place, rows inserted and deleted with the keyboard.
    void SetTableDataSet(TVXTableDataSet* dataSet, std::vector<TColumn> columns = {});
    TDataSetModel* DataModel() { return &m_model; }
    const TDataSetModel* DataModel() const { return &m_model; }
    TDBGridOptions Options() const { return m_options; }
    void SetOptions(TDBGridOptions options);
    int SpaceLeft() const { return m_spaceLeft; }
    void SetSpaceLeft(int v) { m_spaceLeft = v; Repainted(); }
    int SpaceRight() const { return m_spaceRight; }
    void SetSpaceRight(int v) { m_spaceRight = v; Repainted(); }
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont& f) { m_titleFont = f; Repainted(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    // The current record (row of the dataset), -1 without records.
    int CurrentRecord() const;
    // A pending change of the row left is posted first; false when that failed (the row stays).
    bool SetCurrentRecord(int row);

    // Commands of the writable dataset, as the keys run them. A failure is shown through the
    // message box and answered with false; the row keeps what was entered.
    bool Post();
    void Cancel();
    bool InsertRecord();
    bool AppendRecord();
    // Ctrl+Delete: asks first with dgConfirmDelete; deletes every marked row with dgMultiSelect.
    bool DeleteRecord();
    // Writes the columns' widths into the grid, one notification per column (as a layout rebuild).
    void LayoutChanged();
    // Rows as tall as the wrapped text of their cells, kept so as rows, data and widths change (short
    // lists whose texts run to a second line; off by default, rows then have the one default height).
    void SetRowsFitText(bool on);

    QString ColumnFieldName(int col) const override { return m_model.Columns()[size_t(col)].FieldName; }
    // A date column stays wide enough for its whole date: a cut date loses its year.
    int ColLeastWidth(int col) const override;
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void PaintTitle(QPainter* painter, const QRect& rect, int col) const override;
    // The record is highlighted: multi-selected, or current while the grid shows its selection.
    bool HighlightCell(const QModelIndex& index) const;

signals:
    void TitleClick(int col);
    void CellClick(int col);
    void ColEnter(int col);
    void ColExit(int col);
    // The "…" button of an editor (cbsEllipsis).
    void EditButtonClick(int col);

protected:
    void ColWidthsChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool VerticalBarByData() const override { return true; }
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TDBGridDelegate;
    bool Editable() const;
    void ApplyEditing();
    // Writes an open editor's text into the row (commit) or drops it.
    void CloseEditor(bool commit);
    // Posts or drops the pending row before the cursor leaves it; false (reported) when the post failed.
    bool LeaveRow();
    // Puts the view's current cell on the dataset's row.
    void SyncCurrent(int col);
    bool Report(int rc);
    // Ctrl+Enter: the "…" button of an editable ellipsis column; false elsewhere.
    bool EditButton(int col);

    void FitRows();

    TDataSetModel m_model;
    TDBGridDelegate* m_delegate = nullptr;
    bool m_rowsFit = false;
    bool m_rowsFitConnected = false;
    bool m_readOnly = false;
    TDBGridOptions m_options = kDefaultDBGridOptions;
    int m_spaceLeft = 0;
    int m_spaceRight = 0;
    QFont m_titleFont;
    bool m_inLayout = false;
    // The widths of the date, date-time and amount patterns in the bold font, measured once for the
    // font they were measured in: every fitting of the columns asks for them.
    mutable QFont m_musterFont;
    mutable int m_musterBreite[3] = {-1, -1, -1};
};

} // namespace px::controls
