#include "controls/grids/Outldbgr.h"

#include "data/sql/uVXSqlBase.h"
#include "base/NumberDate.h"

#include <QDateTime>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace px::controls {

namespace {

bool IsNumeric(TFieldType t)
{
    switch (t) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftFloat:
    case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftAutoInc: case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

QString FormatForType(TFieldType t)
{
    switch (t) {
    case TFieldType::ftFloat: case TFieldType::ftBCD:
        return QStringLiteral("F2");
    case TFieldType::ftCurrency:
        return QStringLiteral("B");
    case TFieldType::ftDate:
        return QStringLiteral("D");
    case TFieldType::ftDateTime:
        return QStringLiteral("DT");
    case TFieldType::ftBoolean:
        return QStringLiteral("C");
    default:
        return QStringLiteral("T");
    }
}

QString DisplayText(const TVXField& f, const QString& format)
{
    if (f.IsNull())
        return QString();
    if (format == QLatin1String("D"))
        return formatDate(f.AsFloat());
    if (format == QLatin1String("DT"))
        return germanLocale().toString(dateTimeFromDayNumber(f.AsFloat()), QStringLiteral("dd.MM.yyyy hh:mm"));
    if (format == QLatin1String("BE") || format == QLatin1String("B"))
        return germanLocale().toString(f.AsFloat(), 'f', 2);
    if (format == QLatin1String("C"))
        return f.AsBoolean() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    if (format.startsWith(QLatin1Char('F'))) {
        const int decimals = format.size() > 1 ? format.mid(1).toInt() : 4;
        return germanLocale().toString(f.AsFloat(), 'f', decimals);
    }
    return f.AsString();
}

} // namespace

void TDataSetModel::SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns)
{
    beginResetModel();
    m_ds = dataSet;
    m_rows = dataSet ? dataSet->RecordCount() : 0;
    m_columns = std::move(columns);
    if (m_columns.empty() && m_ds) {
        for (int i = 0; i < m_ds->FieldCount(); ++i) {
            TColumn c;
            c.FieldName = m_ds->Field(i).FieldName();
            m_columns.push_back(c);
        }
    }
    m_fieldIndex.clear();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        TColumn& c = m_columns[i];
        const int field = m_ds ? m_ds->FieldIndex(c.FieldName) : -1;
        m_fieldIndex.push_back(field);
        if (c.Id < 0)
            c.Id = int(i);
        if (field >= 0) {
            const TFieldType t = m_ds->Field(field).DataType();
            if (c.Format.isEmpty())
                c.Format = FormatForType(t);
            if (!c.AlignmentSet)
                c.Alignment = IsNumeric(t) && c.Format != QLatin1String("T") ? TTextAlign::Right : TTextAlign::Left;
        } else if (c.Format.isEmpty()) {
            c.Format = QStringLiteral("T");
        }
    }
    endResetModel();
}

void TDataSetModel::Refresh()
{
    beginResetModel();
    m_rows = m_ds ? m_ds->RecordCount() : 0;
    endResetModel();
}

QString TDataSetModel::FormatOf(int col) const
{
    return m_columns[size_t(col)].Format;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds)
        return {};
    const int field = m_fieldIndex[size_t(index.column())];
    const TColumn& col = m_columns[size_t(index.column())];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment h = col.Alignment == TTextAlign::Right ? Qt::AlignRight
            : col.Alignment == TTextAlign::Center                  ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignTop);
    }
    // A dataset closed or opened again behind the model's back has no such row until Refresh.
    if (field < 0 || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= m_ds->RecordCount())
        return {};
    const TVXField f = m_ds->FieldAt(index.row(), field);
    if (role == Qt::DisplayRole)
        return DisplayText(f, col.Format);
    if (f.IsNull())
        return {};
    const TFieldType t = f.DataType();
    if (IsNumeric(t) || t == TFieldType::ftDate || t == TFieldType::ftDateTime || t == TFieldType::ftTime) {
        if (t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord
            || t == TFieldType::ftAutoInc || t == TFieldType::ftLargeint)
            return f.AsLargeInt();
        return f.AsFloat();
    }
    if (t == TFieldType::ftBoolean)
        return f.AsBoolean();
    return f.AsString();
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(m_columns.size()))
        return {};
    const TColumn& c = m_columns[size_t(section)];
    return c.Caption.isEmpty() ? c.FieldName : c.Caption;
}

void TDataSetModel::MoveColumn(int from, int to)
{
    if (!BeginMove(from, to))
        return;
    TColumn c = m_columns[size_t(from)];
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, c);
    const int f = m_fieldIndex[size_t(from)];
    m_fieldIndex.erase(m_fieldIndex.begin() + from);
    m_fieldIndex.insert(m_fieldIndex.begin() + to, f);
    endMoveColumns();
}

TIndicatorHeader::TIndicatorHeader(TOutLookDBGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    setMinimumSectionSize(1);
}

QSize TIndicatorHeader::sizeHint() const
{
    return QSize(12, QHeaderView::sizeHint().height());
}

void TIndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, m_grid->FixedColor());
    painter->setPen(m_grid->FixedColor().darker(130));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const bool current = m_grid->currentIndex().isValid() && m_grid->currentIndex().row() == logicalIndex;
    const bool selected = (m_grid->Options() & dgMultiSelect)
        && m_grid->selectionModel()->isRowSelected(logicalIndex, QModelIndex());
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_grid->FixedFontColor());
    const int cy = rect.center().y();
    const int right = rect.right() - 2;
    if (current) {
        const QPoint arrow[3] = {QPoint(right - 4, cy - 4), QPoint(right - 4, cy + 4), QPoint(right, cy)};
        painter->drawPolygon(arrow, 3);
    }
    if (selected)
        painter->drawEllipse(QPoint(current ? right - 7 : right - 2, cy), 2, 2);
    painter->restore();
}

TOutLookDBGrid::TOutLookDBGrid(QWidget* parent) : TNewCustomGrid(parent)
{
    setVerticalHeader(new TIndicatorHeader(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TOutLookDBGrid::TitleClick);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit CellClick(i.column()); });
    SetScrollBars(TScrollStyle::ssHorizontal);
    m_titleFont = font();
    setModel(&m_model);
    SetOptions(m_options);
}

void TOutLookDBGrid::SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns)
{
    // The new columns bring their own widths: nothing of the old layout is written into them.
    m_inLayout = true;
    m_model.SetDataSet(dataSet, std::move(columns));
    for (int c = 0; c < ColCount(); ++c) {
        SetColumnId(c, m_model.Columns()[size_t(c)].Id);
        SetSortState(c, 0);
        SetColVisible(c, true);
    }
    m_inLayout = false;
    LayoutChanged();
    if (m_model.rowCount() > 0)
        setCurrentIndex(m_model.index(0, 0));
}

void TOutLookDBGrid::SetOptions(TDBGridOptions options)
{
    if (options & dgRowSelect)
        options &= ~(dgEditing | dgAlwaysShowEditor);
    m_options = options;
    setShowGrid(options & (dgColLines | dgRowLines));
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    horizontalHeader()->setSectionsMovable(options & dgColumnResize);
    setSelectionBehavior(options & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (!(options & dgMultiSelect) && selectionModel())
        selectionModel()->clearSelection();
    setSelectionMode(options & dgMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setTabKeyNavigation(options & dgTabs);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    Repainted();
}

int TOutLookDBGrid::CurrentRecord() const
{
    return currentIndex().isValid() ? currentIndex().row() : (m_model.rowCount() > 0 ? 0 : -1);
}

void TOutLookDBGrid::SetCurrentRecord(int row)
{
    if (m_model.rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_model.rowCount() - 1);
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model.index(row, col));
}

void TOutLookDBGrid::LayoutChanged()
{
    m_inLayout = true;
    for (int c = 0; c < ColCount(); ++c)
        SetColWidth(c, m_model.Columns()[size_t(c)].Width);
    m_inLayout = false;
    ColWidthsChanged();
}

void TOutLookDBGrid::ColWidthsChanged()
{
    TNewCustomGrid::ColWidthsChanged();
    if (m_inLayout)
        return;
    for (int c = 0; c < ColCount() && c < m_model.columnCount(); ++c)
        m_model.Column(c).Width = ColWidth(c);
}

bool TOutLookDBGrid::HighlightCell(const QModelIndex& index) const
{
    if ((m_options & dgMultiSelect) && selectionModel()->isRowSelected(index.row(), QModelIndex()))
        return true;
    const QModelIndex cur = currentIndex();
    const bool cellSelected = (m_options & dgRowSelect) ? cur.row() == index.row() : cur == index;
    return cellSelected && ((m_options & dgAlwaysShowSelection) || hasFocus());
}

void TOutLookDBGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rect = option.rect;
    const TColumn& column = m_model.Columns()[size_t(index.column())];
    QColor brush = Color();
    QColor pen = palette().color(QPalette::Text);
    const bool highlighted = HighlightCell(index);
    if (highlighted) {
        brush = HighBackColor();
        pen = HighTextColor();
    }
    if (DefaultDrawing()) {
        // Banding follows the position in the visible window, not the record.
        const int dataRow = index.row() - std::max(0, rowAt(0));
        if (MultiColor() && !highlighted)
            brush = dataRow % 2 == 0 ? Color2() : Color1();
        painter->fillRect(rect, brush);
        painter->setFont(font());
        painter->setPen(pen);
        const QRect text = CellTextRect(rect, 2, 2, column.Alignment, m_spaceLeft, m_spaceRight);
        const int align = column.Alignment == TTextAlign::Right ? Qt::AlignRight
            : column.Alignment == TTextAlign::Center            ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        painter->drawText(text, align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, index.data().toString());
        if (OnDrawCell)
            OnDrawCell(painter, index.column(), index.row(), rect, highlighted);
        if (!(m_options & dgRowSelect) && index == currentIndex() && hasFocus()) {
            painter->setPen(QPen(pen, 1, Qt::DotLine));
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    } else if (OnDrawCell) {
        OnDrawCell(painter, index.column(), index.row(), rect, highlighted);
    }
}

void TOutLookDBGrid::PaintTitle(QPainter* painter, const QRect& rect, int col) const
{
    const bool framed = (m_options & dgRowLines) && (m_options & dgColLines);
    const QRect cell = framed ? rect.adjusted(1, 1, -1, -1) : rect;
    const int offset = framed ? 1 : 2;
    painter->fillRect(rect, FixedColor());
    if (col < 0 || col >= m_model.columnCount())
        return;
    painter->setFont(m_titleFont);
    painter->setPen(FixedFontColor());
    const QRect text = CellTextRect(cell, offset, offset, TTextAlign::Left, m_spaceLeft, m_spaceRight);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                      m_model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    PaintSortMark(painter, rect, col);
    if (framed) {
        painter->setPen(FixedColor().lighter(140));
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->setPen(FixedColor().darker(140));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }
}

void TOutLookDBGrid::wheelEvent(QWheelEvent* event)
{
    const int dy = event->angleDelta().y();
    if (!m_model.DataSet() || dy == 0) {
        TNewCustomGrid::wheelEvent(event);
        return;
    }
    // One record per wheel message, as the data set moves.
    SetCurrentRecord(CurrentRecord() + (dy < 0 ? 1 : -1));
    event->accept();
}

void TOutLookDBGrid::scrollContentsBy(int dx, int dy)
{
    TNewCustomGrid::scrollContentsBy(dx, dy);
    // The banding belongs to the window position: every scrolled row must be drawn again.
    if (dy != 0)
        viewport()->update();
}

void TOutLookDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TNewCustomGrid::currentChanged(current, previous);
    if (current.isValid() && m_model.DataSet())
        m_model.DataSet()->MoveTo(current.row());
    if (m_options & dgRowSelect)
        viewport()->update();
    verticalHeader()->viewport()->update();
}

} // namespace px::controls
