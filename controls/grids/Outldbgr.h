#pragma once
// The data-bound grid: one record per row, one field per column, over a dataset of the data layer.
// The model reads only the rows the view asks for, so a large result opens at once.
#include "controls/grids/OutlGrid.h"

#include <vector>

namespace px {
class TVXDataSet;
}

namespace px::controls {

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
};

// Rows of a dataset as an item model. Nothing is copied: each cell is read from the dataset when the
// view asks for it.
class TDataSetModel : public TGridModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr) : TGridModel(parent) {}

    // The dataset stays the caller's; columns empty: one column per field.
    void SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns = {});
    TVXDataSet* DataSet() const { return m_ds; }
    // After the dataset was opened again: the row count is read once per opening.
    void Refresh();
    const std::vector<TColumn>& Columns() const { return m_columns; }
    TColumn& Column(int i) { return m_columns[size_t(i)]; }
    // The format code a column is shown with.
    QString FormatOf(int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the display text; EditRole: the value (number, day number or text).
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void MoveColumn(int from, int to) override;

private:
    TVXDataSet* m_ds = nullptr;
    int m_rows = 0;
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
    // The current record (row of the dataset), -1 without records.
    int CurrentRecord() const;
    void SetCurrentRecord(int row);
    // Writes the columns' widths into the grid, one notification per column (as a layout rebuild).
    void LayoutChanged();

    QString ColumnFieldName(int col) const override { return m_model.Columns()[size_t(col)].FieldName; }
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void PaintTitle(QPainter* painter, const QRect& rect, int col) const override;
    // The record is highlighted: multi-selected, or current while the grid shows its selection.
    bool HighlightCell(const QModelIndex& index) const;

signals:
    void TitleClick(int col);
    void CellClick(int col);

protected:
    void ColWidthsChanged() override;
    bool VerticalBarByData() const override { return true; }
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TDataSetModel m_model;
    TDBGridOptions m_options = kDefaultDBGridOptions;
    int m_spaceLeft = 0;
    int m_spaceRight = 0;
    QFont m_titleFont;
    bool m_inLayout = false;
};

} // namespace px::controls
