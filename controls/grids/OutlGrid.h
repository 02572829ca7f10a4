#pragma once
// The program's grids on QTableView: the grid core with the outlook layout, banding, highlight
// colours and text options, and the string grid that screens fill cell by cell.
#include "controls/grids/OutlookLayout.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <stdexcept>
#include <vector>

namespace px::controls {

class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A model whose columns the grid may move; both grids' models derive from it.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Moves one column with its data to another position (both in column order).
    virtual void MoveColumn(int from, int to) = 0;

protected:
    // Begins a model column move and says whether the caller goes on.
    bool BeginMove(int from, int to);
};

class TNewCustomGrid;

// Title row of both grids: drawn by the grid so the fixed font, colour and margins apply.
class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeader(TNewCustomGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TNewCustomGrid* m_grid;
};

class TNewCustomGrid : public QTableView {
    Q_OBJECT
public:
    explicit TNewCustomGrid(QWidget* parent = nullptr);
    ~TNewCustomGrid() override;

    void setModel(QAbstractItemModel* model) override;

    // The outlook layout: the non-fixed columns always fill the client width.
    bool BeOutlook() const { return m_beOutlook; }
    void SetBeOutlook(bool on);
    int MinColSize() const { return m_minColSize; }
    void SetMinColSize(int v) { m_minColSize = v; }
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style);
    bool AdjustColSize() const { return false; }
    // Either value spreads the column widths evenly (outside the outlook layout).
    void SetAdjustColSize(bool);
    // Every column gets the width, with the width-change notification.
    void SetDefaultColWidth(int width);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int w);
    bool BorderSingle() const { return m_borderSingle; }
    void SetBorderSingle(bool on);

    // Colours and fonts.
    bool MultiColor() const { return m_multiColor; }
    void SetMultiColor(bool on);
    QColor Color1() const { return m_color1; }
    void SetColor1(const QColor& c);
    QColor Color2() const { return m_color2; }
    void SetColor2(const QColor& c);
    QColor HighBackColor() const { return m_highBack; }
    void SetHighBackColor(const QColor& c);
    QColor HighTextColor() const { return m_highText; }
    void SetHighTextColor(const QColor& c);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor& c);
    const QFont& FixedFont() const { return m_fixedFont; }
    QColor FixedFontColor() const { return m_fixedFontColor; }
    void SetFixedFont(const QFont& font, const QColor& color);
    // Only the style repaints, as with the fixed font's own setter.
    void SetFixedFontStyle(bool bold, bool italic);
    TTxtOptions DefaultTxtOptions() const { return m_defaultTxt; }
    void SetDefaultTxtOptions(TTxtOptions o) { SetTxt(m_defaultTxt, o); }
    TTxtOptions FixedColTxtOptions() const { return m_fixedColTxt; }
    void SetFixedColTxtOptions(TTxtOptions o) { SetTxt(m_fixedColTxt, o); }
    TTxtOptions FixedRowTxtOptions() const { return m_fixedRowTxt; }
    void SetFixedRowTxtOptions(TTxtOptions o) { SetTxt(m_fixedRowTxt, o); }
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool on);
    int RepaintCount() const { return m_repaints; }

    // Columns in column order. A width of 0 hides a column; hidden columns keep their width.
    int ColCount() const { return int(m_widths.size()); }
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);
    int ColWidth(int col) const;
    // Sets a width with the width-change notification (which fits in the outlook layout).
    void SetColWidth(int col, int width);
    // Sets a width without notification: no fitting, no scroll range update.
    void SetColWidthQuiet(int col, int width);
    std::vector<int> ColWidths() const { return m_widths; }
    bool ColVisible(int col) const;
    void SetColVisible(int col, bool visible);
    int ColumnId(int col) const;
    void SetColumnId(int col, int id);
    // 0 not sorted, 1 ascending, 2 descending.
    int SortState(int col) const;
    void SetSortState(int col, int state);
    QString ColumnCaption(int col) const;
    // The field a column shows (the caption where a column has no field).
    virtual QString ColumnFieldName(int col) const { return ColumnCaption(col); }
    // The width a column keeps when the columns share the grid's width (0: none).
    virtual int ColLeastWidth(int) const { return 0; }
    // Moves a column; the selection stays on the same grid positions.
    void MoveColumn(int from, int to);
    void FitColumnsToWidth();
    int ClientWidth() const;
    // Effective widths: hidden columns count as 0.
    std::vector<int> EffectiveWidths() const;

    // Asked before a cell becomes current (grid coordinates); false keeps the current cell.
    std::function<bool(int col, int row)> OnSelectCell;

    // Drawing hook: called after the default drawing of a cell with the text rectangle (full
    // rectangle without default drawing).
    std::function<void(QPainter*, int col, int row, const QRect&, bool selected)> OnDrawCell;

    // Draws one data cell; the delegate calls it.
    virtual void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    // Draws one title; the header calls it.
    virtual void PaintTitle(QPainter* painter, const QRect& rect, int col) const;

signals:
    void ColSized(int index, int oldSize, int newSize);
    void ColumnMoved(int from, int to);
    // The first visible row or column changed.
    void TopLeftChanged();

protected:
    // After widths changed: fit (outlook layout).
    virtual void ColWidthsChanged();
    // The data-bound grid shows its vertical scroll bar whatever ScrollBars says.
    virtual bool VerticalBarByData() const { return false; }
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // The grid row of a model row (the string grid counts its title row).
    virtual int GridRowOf(int modelRow) const { return modelRow; }
    bool SelectCell(const QModelIndex& index) const;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SyncColumns();
    void ApplyWidths();
    bool IsHighlighted(const QModelIndex& index) const;
    // A small triangle at the right of a sorted column's title.
    void PaintSortMark(QPainter* painter, const QRect& rect, int col) const;
    void Repainted() { ++m_repaints; viewport()->update(); horizontalHeader()->viewport()->update(); }

private:
    void SetTxt(TTxtOptions& slot, TTxtOptions o);
    void OnSectionResized(int logical, int oldSize, int newSize);
    void OnSectionMoved(int logical, int oldVisual, int newVisual);
    void CheckCol(int col) const;

    bool m_beOutlook = false;
    int m_minColSize = 5;
    TScrollStyle m_scrollBars = TScrollStyle::ssBoth;
    int m_gridLineWidth = 1;
    bool m_borderSingle = true;
    bool m_multiColor = true;
    QColor m_color1 = Qt::white;
    QColor m_color2 = QColor(192, 192, 192);
    QColor m_highBack;
    QColor m_highText;
    QColor m_color = Qt::white;
    QColor m_fixedColor;
    QFont m_fixedFont;
    QColor m_fixedFontColor = Qt::black;
    TTxtOptions m_defaultTxt = goLeft;
    TTxtOptions m_fixedColTxt = goLeft;
    TTxtOptions m_fixedRowTxt = goLeft;
    bool m_defaultDrawing = true;
    int m_repaints = 0;
    int m_fixedCols = 0;
    std::vector<int> m_widths;
    std::vector<bool> m_visible;
    std::vector<int> m_ids;
    std::vector<int> m_sorts;
    bool m_applying = false;
    bool m_headerPressed = false;
    std::vector<int> m_pressWidths;
    int m_dragCol = -1;
    int m_dragNew = 0;
};

// Cells of the string grid: a sparse table of texts, row 0 being the title row when the grid has one.
class TOutlookGridModel : public TGridModel {
    Q_OBJECT
public:
    explicit TOutlookGridModel(QObject* parent = nullptr) : TGridModel(parent) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // From the in-place editor: the cell changes only when the text differs.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void MoveColumn(int from, int to) override;

    // Editor hooks in grid coordinates: the text the editor starts with, and the text it set.
    std::function<QString(int col, int row, const QString& text)> OnGetEditText;
    std::function<void(int col, int row, const QString& text)> OnSetEditText;
    bool Editing = false;

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // A value the screen attaches to a cell; the grid never owns or frees it.
    QVariant Object(int col, int row) const;
    void SetObject(int col, int row, const QVariant& value);
    // While updating, cell writes only note that a repaint is due; the end repaints once.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();
    void SetSize(int cols, int rows, int fixedRows);
    int GridRowCount() const { return m_rows; }
    int FixedRows() const { return m_fixedRows; }

private:
    QHash<int, QHash<int, QString>> m_cells; // row -> column -> text
    QHash<int, QHash<int, QVariant>> m_objects;
    int m_cols = 5;
    int m_rows = 5;
    int m_fixedRows = 1;
    int m_updating = 0;
    bool m_pending = false;
};

// The string grid the screens fill cell by cell.
class TOutlookGrid : public TNewCustomGrid {
    Q_OBJECT
public:
    explicit TOutlookGrid(QWidget* parent = nullptr);

    QString Cells(int col, int row) const { return m_model.Cell(col, row); }
    void SetCells(int col, int row, const QString& text);
    QVariant Objects(int col, int row) const { return m_model.Object(col, row); }
    void SetObjects(int col, int row, const QVariant& value) { m_model.SetObject(col, row, value); }
    QStringList Cols(int col) const;
    QStringList Rows(int row) const;
    // Writes a whole column or row (from row or column 0) with one repaint at the end.
    void SetCols(int col, const QStringList& texts);
    void SetRows(int row, const QStringList& texts);
    int RowCount() const { return m_model.GridRowCount(); }
    void SetRowCount(int n);
    void SetColCount(int n);
    int FixedRows() const { return m_model.FixedRows(); }
    // In-place editing (F2, double click or typing) of data cells.
    void SetEditing(bool on);
    // Columns may be dragged by their titles to another place.
    void SetColMoving(bool on) { horizontalHeader()->setSectionsMovable(on); }
    // The title row is row 0; a grid has at most one.
    void SetFixedRows(int n);
    // Current cell in grid coordinates (rows count the title row).
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);
    QRect CellRect(int col, int row) const;
    // The cell under a point of the viewport; (-1, -1) outside the cells.
    QPoint MouseToCell(const QPoint& pos) const;
    int TopRow() const { return std::max(0, rowAt(0)) + FixedRows(); }
    int VisibleRowCount() const;
    TOutlookGridModel* CellModel() { return &m_model; }

    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    int GridRowOf(int modelRow) const override { return modelRow + FixedRows(); }

private:
    TOutlookGridModel m_model;
};

} // namespace px::controls
