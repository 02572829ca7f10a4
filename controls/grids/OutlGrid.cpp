#include "controls/grids/OutlGrid.h"

#include "controls/grids/GridStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

namespace px::controls {

namespace {

const QString kIndexError = QStringLiteral("Gitterindex außerhalb des zulässigen Bereichs");
constexpr int kDefaultColWidth = 64;

class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TNewCustomGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        m_grid->PaintCell(painter, option, index);
        painter->restore();
    }

private:
    TNewCustomGrid* m_grid;
};

template <typename T>
void MoveItem(std::vector<T>& v, int from, int to)
{
    T item = v[size_t(from)];
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, item);
}

template <typename T>
void Trim(QHash<int, QHash<int, T>>& rows, int cols, int rowCount)
{
    for (auto it = rows.begin(); it != rows.end();) {
        if (it.key() >= rowCount) {
            it = rows.erase(it);
            continue;
        }
        for (auto c = it->begin(); c != it->end();)
            c = c.key() >= cols ? it->erase(c) : std::next(c);
        ++it;
    }
}

// Moves one column's entries in every row of a sparse table.
template <typename T>
void MoveInRows(QHash<int, QHash<int, T>>& rows, int cols, int from, int to)
{
    for (auto& row : rows) {
        std::vector<std::optional<T>> cells(static_cast<size_t>(cols));
        for (auto c = row.cbegin(); c != row.cend(); ++c)
            cells[size_t(c.key())] = c.value();
        MoveItem(cells, from, to);
        row.clear();
        for (int c = 0; c < cols; ++c)
            if (cells[size_t(c)])
                row.insert(c, *cells[size_t(c)]);
    }
}

} // namespace

bool TGridModel::BeginMove(int from, int to)
{
    if (from == to)
        return false;
    return beginMoveColumns(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
}

TGridHeader::TGridHeader(TNewCustomGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setStretchLastSection(false);
    setDefaultSectionSize(kDefaultColWidth + 1);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    m_grid->PaintTitle(painter, rect, logicalIndex);
    painter->restore();
}

TNewCustomGrid::TNewCustomGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new TGridHeader(this));
    setItemDelegate(new TGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setMinimumSectionSize(1);
    m_highBack = palette().color(QPalette::Highlight);
    m_highText = palette().color(QPalette::HighlightedText);
    // The grid look of every header; a caller may still set its own colours.
    const TKopfFarben kopf = GridKopfFarben();
    m_fixedColor = kopf.hintergrund;
    m_fixedFontColor = kopf.text;
    m_fixedFont = font();
    m_fixedFont.setBold(true);
    setWordWrap(false);
    SetBorderSingle(true);
    SetScrollBars(TScrollStyle::ssBoth);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TNewCustomGrid::OnSectionResized);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &TNewCustomGrid::OnSectionMoved);
}

TNewCustomGrid::~TNewCustomGrid() = default;

void TNewCustomGrid::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &TNewCustomGrid::SyncColumns);
        connect(model, &QAbstractItemModel::columnsInserted, this, &TNewCustomGrid::SyncColumns);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &TNewCustomGrid::SyncColumns);
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { if (m_beOutlook) FitColumnsToWidth(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { if (m_beOutlook) FitColumnsToWidth(); });
    }
    SyncColumns();
}

void TNewCustomGrid::SyncColumns()
{
    const int n = model() ? model()->columnCount() : 0;
    const int old = int(m_widths.size());
    m_widths.resize(size_t(n), kDefaultColWidth);
    m_visible.resize(size_t(n), true);
    m_sorts.resize(size_t(n), 0);
    m_ids.resize(size_t(n));
    for (int i = old; i < n; ++i)
        m_ids[size_t(i)] = i;
    if (m_fixedCols >= n)
        m_fixedCols = std::max(0, n - 1);
    ApplyWidths();
    ColWidthsChanged();
}

void TNewCustomGrid::SetBeOutlook(bool on)
{
    m_beOutlook = on;
    if (on) {
        if (m_scrollBars == TScrollStyle::ssHorizontal)
            m_scrollBars = TScrollStyle::ssNone;
        else if (m_scrollBars == TScrollStyle::ssBoth)
            m_scrollBars = TScrollStyle::ssVertical;
        SetScrollBars(m_scrollBars);
        ColWidthsChanged();
    } else {
        ApplyWidths();
    }
}

void TNewCustomGrid::SetScrollBars(TScrollStyle style)
{
    const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    if (horizontal)
        m_beOutlook = false;
    m_scrollBars = style;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical || VerticalBarByData() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ApplyWidths();
}

void TNewCustomGrid::SetAdjustColSize(bool)
{
    if (m_beOutlook)
        return;
    TSpreadInput in;
    in.OuterWidth = width();
    for (int i = 0; i < m_fixedCols; ++i)
        in.FixedColsWidth += m_widths[size_t(i)];
    in.ColCount = ColCount();
    in.FixedCols = m_fixedCols;
    in.GridLineWidth = m_gridLineWidth;
    in.BorderSingle = m_borderSingle;
    in.VerticalScrollShown = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && verticalScrollBar()->maximum() > 0;
    const std::vector<int> spread = SpreadColumnsEvenly(in);
    for (size_t i = 0; i < spread.size(); ++i)
        m_widths[size_t(m_fixedCols) + i] = spread[i];
    ApplyWidths();
}

void TNewCustomGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(std::max(1, width + m_gridLineWidth));
    for (int& w : m_widths)
        w = std::max(0, width);
    ApplyWidths();
    ColWidthsChanged();
}

void TNewCustomGrid::SetGridLineWidth(int w)
{
    m_gridLineWidth = std::max(0, w);
    setShowGrid(m_gridLineWidth > 0);
    ApplyWidths();
    ColWidthsChanged();
}

void TNewCustomGrid::SetBorderSingle(bool on)
{
    m_borderSingle = on;
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

void TNewCustomGrid::SetMultiColor(bool on)
{
    if (on != m_multiColor) {
        m_multiColor = on;
        Repainted();
    }
}

void TNewCustomGrid::SetColor1(const QColor& c)
{
    if (c != m_color1) {
        m_color1 = c;
        if (m_multiColor)
            Repainted();
    }
}

void TNewCustomGrid::SetColor2(const QColor& c)
{
    if (c != m_color2) {
        m_color2 = c;
        if (m_multiColor)
            Repainted();
    }
}

void TNewCustomGrid::SetHighBackColor(const QColor& c)
{
    if (c != m_highBack) {
        m_highBack = c;
        Repainted();
    }
}

void TNewCustomGrid::SetHighTextColor(const QColor& c)
{
    if (c != m_highText) {
        m_highText = c;
        Repainted();
    }
}

void TNewCustomGrid::SetColor(const QColor& c)
{
    m_color = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
    Repainted();
}

void TNewCustomGrid::SetFixedColor(const QColor& c)
{
    m_fixedColor = c;
    // A header colour of the caller's own keeps a title text that reads on it.
    if (Kontrast(c, m_fixedFontColor) < kKopfKontrast)
        m_fixedFontColor = Kontrast(c, Qt::black) >= Kontrast(c, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    Repainted();
}

void TNewCustomGrid::SetFixedFont(const QFont& font, const QColor& color)
{
    m_fixedFont = font;
    m_fixedFontColor = color;
    horizontalHeader()->setFont(font);
    Repainted();
}

void TNewCustomGrid::SetFixedFontStyle(bool bold, bool italic)
{
    m_fixedFont.setBold(bold);
    m_fixedFont.setItalic(italic);
    horizontalHeader()->setFont(m_fixedFont);
    Repainted();
}

void TNewCustomGrid::SetTxt(TTxtOptions& slot, TTxtOptions o)
{
    if (o == slot)
        return;
    slot = NormaliseTxtOptions(o);
    Repainted();
}

void TNewCustomGrid::SetDefaultDrawing(bool on)
{
    m_defaultDrawing = on;
    Repainted();
}

void TNewCustomGrid::CheckCol(int col) const
{
    if (col < 0 || col >= ColCount())
        throw EInvalidGridOperation(kIndexError);
}

void TNewCustomGrid::SetFixedCols(int n)
{
    if (n < 0)
        throw EInvalidGridOperation(kIndexError);
    if (n >= ColCount())
        throw EInvalidGridOperation(QStringLiteral("Die Anzahl fester Spalten muß kleiner sein als die Spaltenanzahl"));
    m_fixedCols = n;
    ColWidthsChanged();
    Repainted();
}

int TNewCustomGrid::ColWidth(int col) const
{
    CheckCol(col);
    return m_widths[size_t(col)];
}

void TNewCustomGrid::SetColWidth(int col, int width)
{
    CheckCol(col);
    m_widths[size_t(col)] = std::max(0, width);
    ApplyWidths();
    ColWidthsChanged();
}

void TNewCustomGrid::SetColWidthQuiet(int col, int width)
{
    CheckCol(col);
    if (m_widths[size_t(col)] == width)
        return;
    m_widths[size_t(col)] = std::max(0, width);
    ApplyWidths();
}

bool TNewCustomGrid::ColVisible(int col) const
{
    CheckCol(col);
    return m_visible[size_t(col)];
}

void TNewCustomGrid::SetColVisible(int col, bool visible)
{
    CheckCol(col);
    if (m_visible[size_t(col)] == visible)
        return;
    m_visible[size_t(col)] = visible;
    ApplyWidths();
    ColWidthsChanged();
}

int TNewCustomGrid::ColumnId(int col) const
{
    CheckCol(col);
    return m_ids[size_t(col)];
}

void TNewCustomGrid::SetColumnId(int col, int id)
{
    CheckCol(col);
    m_ids[size_t(col)] = id;
}

int TNewCustomGrid::SortState(int col) const
{
    CheckCol(col);
    return m_sorts[size_t(col)];
}

void TNewCustomGrid::SetSortState(int col, int state)
{
    CheckCol(col);
    m_sorts[size_t(col)] = std::clamp(state, 0, 2);
    horizontalHeader()->viewport()->update();
}

QString TNewCustomGrid::ColumnCaption(int col) const
{
    return model() ? model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

std::vector<int> TNewCustomGrid::EffectiveWidths() const
{
    std::vector<int> eff = m_widths;
    for (size_t i = 0; i < eff.size(); ++i)
        if (!m_visible[i])
            eff[i] = 0;
    return eff;
}

int TNewCustomGrid::ClientWidth() const
{
    return viewport()->width();
}

void TNewCustomGrid::FitColumnsToWidth()
{
    if (!m_beOutlook)
        return;
    std::vector<int> eff = EffectiveWidths();
    // Hidden sections take no room here, not even their grid line.
    int hidden = 0;
    for (int w : eff)
        hidden += w == 0 ? 1 : 0;
    std::vector<int> least(eff.size(), 0);
    for (size_t i = 0; i < eff.size(); ++i)
        least[i] = eff[i] == 0 ? 0 : ColLeastWidth(int(i));
    if (!px::controls::FitColumnsToWidth(eff, m_fixedCols, ClientWidth() + hidden * m_gridLineWidth, m_gridLineWidth, least))
        return;
    for (size_t i = 0; i < eff.size(); ++i)
        if (m_visible[i])
            m_widths[i] = eff[i];
    ApplyWidths();
}

void TNewCustomGrid::ColWidthsChanged()
{
    FitColumnsToWidth();
}

void TNewCustomGrid::ApplyWidths()
{
    QHeaderView* h = horizontalHeader();
    if (h->count() != ColCount())
        return;
    m_applying = true;
    int lastVisible = -1;
    for (int c = 0; c < ColCount(); ++c) {
        const bool shown = m_visible[size_t(c)] && m_widths[size_t(c)] > 0;
        if (!shown) {
            h->hideSection(c);
            continue;
        }
        lastVisible = c;
        h->showSection(c);
        h->resizeSection(c, std::max(m_widths[size_t(c)], ColLeastWidth(c)) + m_gridLineWidth);
    }
    // In the outlook layout the right border of the last column cannot be grabbed.
    for (int c = 0; c < ColCount(); ++c)
        h->setSectionResizeMode(c, m_beOutlook && c == lastVisible ? QHeaderView::Fixed : QHeaderView::Interactive);
    m_applying = false;
    viewport()->update();
}

void TNewCustomGrid::OnSectionResized(int logical, int, int newSize)
{
    if (m_applying || logical >= ColCount())
        return;
    if (m_beOutlook && m_headerPressed) {
        m_dragCol = logical;
        m_dragNew = newSize - m_gridLineWidth;
        return;
    }
    if (newSize - m_gridLineWidth > 1) {
        m_widths[size_t(logical)] = newSize - m_gridLineWidth;
        ColWidthsChanged();
    }
}

bool TNewCustomGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_headerPressed = true;
            m_pressWidths = m_widths;
            m_dragCol = -1;
            if (m_beOutlook) {
                // The sizing line never comes closer than the minimum to the column's left edge.
                m_applying = true;
                horizontalHeader()->setMinimumSectionSize(std::max(1, m_minColSize + m_gridLineWidth));
                m_applying = false;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_headerPressed = false;
            m_applying = true;
            horizontalHeader()->setMinimumSectionSize(1);
            m_applying = false;
            if (m_beOutlook && m_dragCol >= 0) {
                m_widths = m_pressWidths;
                std::vector<int> eff = EffectiveWidths();
                const TColSizedArgs args = RedistributeAfterDrag(eff, m_fixedCols, m_dragCol, m_dragNew, m_minColSize);
                emit ColSized(args.Index, args.OldSize, args.NewSize);
                for (size_t i = 0; i < eff.size(); ++i)
                    if (m_visible[i])
                        m_widths[i] = eff[i];
            }
            if (m_beOutlook)
                ApplyWidths();
            m_dragCol = -1;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TNewCustomGrid::OnSectionMoved(int, int oldVisual, int newVisual)
{
    if (m_applying)
        return;
    // Columns move in the model, so visual and logical order stay one.
    m_applying = true;
    horizontalHeader()->moveSection(newVisual, oldVisual);
    m_applying = false;
    MoveColumn(oldVisual, newVisual);
}

void TNewCustomGrid::MoveColumn(int from, int to)
{
    CheckCol(from);
    CheckCol(to);
    if (from == to)
        return;
    auto* gm = qobject_cast<TGridModel*>(model());
    if (!gm)
        return;
    // Selection as grid positions before the move.
    int top = -1, left = -1, bottom = -1, right = -1;
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    for (const QModelIndex& i : sel) {
        top = top < 0 ? i.row() : std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = left < 0 ? i.column() : std::min(left, i.column());
        right = std::max(right, i.column());
    }
    const QModelIndex current = currentIndex();
    gm->MoveColumn(from, to);
    MoveItem(m_widths, from, to);
    std::vector<bool> vis(m_visible.begin(), m_visible.end());
    MoveItem(vis, from, to);
    m_visible.assign(vis.begin(), vis.end());
    MoveItem(m_ids, from, to);
    MoveItem(m_sorts, from, to);
    ApplyWidths();
    ColWidthsChanged();
    if (top >= 0) {
        const QModelIndex tl = model()->index(top, left);
        const QModelIndex br = model()->index(bottom, right);
        selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(br, QItemSelectionModel::NoUpdate);
    } else if (current.isValid()) {
        selectionModel()->setCurrentIndex(model()->index(current.row(), current.column()), QItemSelectionModel::NoUpdate);
    }
    emit ColumnMoved(from, to);
    Repainted();
}

bool TNewCustomGrid::viewportEvent(QEvent* event)
{
    const bool r = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize && m_beOutlook)
        FitColumnsToWidth();
    return r;
}

bool TNewCustomGrid::SelectCell(const QModelIndex& index) const
{
    return !OnSelectCell || !index.isValid() || OnSelectCell(index.column(), GridRowOf(index.row()));
}

void TNewCustomGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at != currentIndex() && !SelectCell(at)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

QModelIndex TNewCustomGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    return next != currentIndex() && !SelectCell(next) ? currentIndex() : next;
}

void TNewCustomGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    emit TopLeftChanged();
}

bool TNewCustomGrid::IsHighlighted(const QModelIndex& index) const
{
    if (!selectionModel() || !selectionModel()->isSelected(index))
        return false;
    return selectionBehavior() == QAbstractItemView::SelectRows || index != currentIndex();
}

void TNewCustomGrid::PaintTitle(QPainter* painter, const QRect& rect, int col) const
{
    painter->fillRect(rect, m_fixedColor);
    painter->setPen(m_fixedColor.lighter(130));
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->setPen(m_fixedColor.darker(130));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    const QRect text = rect.adjusted(2, 2, -6, -2);
    painter->setFont(m_fixedFont);
    painter->setPen(m_fixedFontColor);
    const TTxtOptions o = col < m_fixedCols ? m_fixedColTxt : m_fixedRowTxt;
    painter->drawText(text, TxtOptionsToFlags(o), ColumnCaption(col));
    PaintSortMark(painter, rect, col);
}

void TNewCustomGrid::PaintSortMark(QPainter* painter, const QRect& rect, int col) const
{
    if (col < 0 || col >= ColCount() || m_sorts[size_t(col)] == 0 || rect.width() < 16)
        return;
    const int x = rect.right() - 8;
    const int y = rect.center().y();
    const bool up = m_sorts[size_t(col)] == 1;
    const QPoint tri[3] = {QPoint(x - 3, up ? y + 2 : y - 2), QPoint(x + 3, up ? y + 2 : y - 2), QPoint(x, up ? y - 2 : y + 2)};
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_fixedFontColor);
    painter->drawPolygon(tri, 3);
}

// ---- string grid ----

int TOutlookGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows - m_fixedRows;
}

int TOutlookGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant TOutlookGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row() + m_fixedRows;
    const QString text = Cell(index.column(), row);
    if (role == Qt::EditRole && OnGetEditText)
        return OnGetEditText(index.column(), row, text);
    return text;
}

QVariant TOutlookGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_fixedRows > 0 ? Cell(section, 0) : QString();
    return QString::number(section + m_fixedRows);
}

Qt::ItemFlags TOutlookGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TGridModel::flags(index);
    if (Editing && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TOutlookGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !Editing)
        return false;
    const int row = index.row() + m_fixedRows;
    const QString text = value.toString();
    if (text != Cell(index.column(), row))
        SetCell(index.column(), row, text);
    if (OnSetEditText)
        OnSetEditText(index.column(), row, text);
    return true;
}

QVariant TOutlookGridModel::Object(int col, int row) const
{
    const auto r = m_objects.constFind(row);
    return r == m_objects.constEnd() ? QVariant() : r->value(col);
}

void TOutlookGridModel::SetObject(int col, int row, const QVariant& value)
{
    if (col < 0 || col >= m_cols || row < 0 || row >= m_rows)
        throw EInvalidGridOperation(kIndexError);
    m_objects[row][col] = value;
}

QString TOutlookGridModel::Cell(int col, int row) const
{
    const auto r = m_cells.constFind(row);
    return r == m_cells.constEnd() ? QString() : r->value(col);
}

void TOutlookGridModel::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= m_cols || row < 0 || row >= m_rows)
        throw EInvalidGridOperation(kIndexError);
    m_cells[row][col] = text;
    if (m_updating > 0) {
        m_pending = true;
        return;
    }
    if (row < m_fixedRows)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - m_fixedRows, col), index(row - m_fixedRows, col), {Qt::DisplayRole});
}

void TOutlookGridModel::EndUpdate()
{
    if (m_updating == 0 || --m_updating > 0 || !m_pending)
        return;
    m_pending = false;
    if (m_fixedRows > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), {Qt::DisplayRole});
}

void TOutlookGridModel::SetSize(int cols, int rows, int fixedRows)
{
    beginResetModel();
    m_cols = std::max(1, cols);
    m_rows = std::max(1, rows);
    m_fixedRows = std::clamp(fixedRows, 0, 1);
    Trim(m_cells, m_cols, m_rows);
    Trim(m_objects, m_cols, m_rows);
    endResetModel();
}

void TOutlookGridModel::MoveColumn(int from, int to)
{
    if (!BeginMove(from, to))
        return;
    MoveInRows(m_cells, m_cols, from, to);
    MoveInRows(m_objects, m_cols, from, to);
    endMoveColumns();
}

TOutlookGrid::TOutlookGrid(QWidget* parent) : TNewCustomGrid(parent)
{
    setModel(&m_model);
    SetFixedCols(1);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    SetEditing(false);
}

void TOutlookGrid::SetEditing(bool on)
{
    m_model.Editing = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TOutlookGrid::SetCells(int col, int row, const QString& text)
{
    if (m_model.Cell(col, row) == text && col < ColCount() && row < RowCount())
        return;
    m_model.SetCell(col, row, text);
}

QStringList TOutlookGrid::Cols(int col) const
{
    QStringList out;
    for (int r = 0; r < RowCount(); ++r)
        out << m_model.Cell(col, r);
    return out;
}

QStringList TOutlookGrid::Rows(int row) const
{
    QStringList out;
    for (int c = 0; c < ColCount(); ++c)
        out << m_model.Cell(c, row);
    return out;
}

void TOutlookGrid::SetCols(int col, const QStringList& texts)
{
    m_model.BeginUpdate();
    try {
        for (int r = 0; r < texts.size() && r < RowCount(); ++r)
            m_model.SetCell(col, r, texts[r]);
    } catch (...) {
        m_model.EndUpdate();
        throw;
    }
    m_model.EndUpdate();
}

void TOutlookGrid::SetRows(int row, const QStringList& texts)
{
    m_model.BeginUpdate();
    try {
        for (int c = 0; c < texts.size() && c < ColCount(); ++c)
            m_model.SetCell(c, row, texts[c]);
    } catch (...) {
        m_model.EndUpdate();
        throw;
    }
    m_model.EndUpdate();
}

void TOutlookGrid::SetRowCount(int n)
{
    n = std::max(1, n);
    if (FixedRows() >= n)
        throw EInvalidGridOperation(QStringLiteral("Die Anzahl fester Zeilen muß kleiner sein als die Zeilenanzahl"));
    m_model.SetSize(ColCount(), n, FixedRows());
}

void TOutlookGrid::SetColCount(int n)
{
    n = std::max(1, n);
    if (FixedCols() >= n)
        SetFixedCols(n - 1);
    m_model.SetSize(n, RowCount(), FixedRows());
}

void TOutlookGrid::SetFixedRows(int n)
{
    if (n < 0)
        throw EInvalidGridOperation(kIndexError);
    if (n >= RowCount())
        throw EInvalidGridOperation(QStringLiteral("Die Anzahl fester Zeilen muß kleiner sein als die Zeilenanzahl"));
    m_model.SetSize(ColCount(), RowCount(), n);
    horizontalHeader()->setVisible(n > 0);
}

int TOutlookGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : FixedCols();
}

int TOutlookGrid::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() + FixedRows() : FixedRows();
}

void TOutlookGrid::SetCurrentCell(int col, int row)
{
    if (col < 0 || col >= ColCount() || row < FixedRows() || row >= RowCount())
        throw EInvalidGridOperation(kIndexError);
    setCurrentIndex(m_model.index(row - FixedRows(), col));
}

QRect TOutlookGrid::CellRect(int col, int row) const
{
    if (row < FixedRows())
        return QRect(horizontalHeader()->sectionViewportPosition(col), 0, horizontalHeader()->sectionSize(col),
                     horizontalHeader()->height());
    return visualRect(m_model.index(row - FixedRows(), col));
}

QPoint TOutlookGrid::MouseToCell(const QPoint& pos) const
{
    const QModelIndex i = indexAt(pos);
    return i.isValid() ? QPoint(i.column(), i.row() + FixedRows()) : QPoint(-1, -1);
}

int TOutlookGrid::VisibleRowCount() const
{
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? viewport()->height() / h : 0;
}

void TOutlookGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row() + FixedRows();
    if (ColWidth(col) <= 0)
        return;
    const QRect rect = option.rect;
    const bool highlighted = IsHighlighted(index);
    if (!DefaultDrawing()) {
        if (OnDrawCell)
            OnDrawCell(painter, col, row, rect, highlighted);
        return;
    }
    const QRect text = rect.adjusted(2, 2, -6, -2);
    TTxtOptions opts = DefaultTxtOptions();
    if (col < FixedCols()) {
        painter->fillRect(rect, FixedColor());
        painter->setFont(FixedFont());
        painter->setPen(FixedFontColor());
        opts = FixedColTxtOptions();
    } else {
        QColor back = Color();
        if (highlighted)
            back = HighBackColor();
        else if (MultiColor())
            back = row % 2 == 1 ? Color1() : Color2();
        painter->fillRect(rect, back);
        painter->setFont(font());
        painter->setPen(highlighted ? HighTextColor() : palette().color(QPalette::Text));
    }
    painter->drawText(text, TxtOptionsToFlags(opts), index.data().toString());
    if (OnDrawCell)
        OnDrawCell(painter, col, row, text, highlighted);
}

void TOutlookGrid::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || m_model.rowCount() == 0) {
        TNewCustomGrid::wheelEvent(event);
        return;
    }
    const QModelIndex cur = currentIndex();
    const int row = std::clamp((cur.isValid() ? cur.row() : 0) - notches, 0, m_model.rowCount() - 1);
    const QModelIndex next = m_model.index(row, cur.isValid() ? cur.column() : FixedCols());
    if (SelectCell(next))
        setCurrentIndex(next);
    event->accept();
}

} // namespace px::controls
