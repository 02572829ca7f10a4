/*
 * Shows selected columns of an existing item model in a grid and lets their order change without
 * touching that model. TSpaltenModell translates grid columns to source columns through m_spalten
 * and leaves row numbers as they are, so a grid row is also the source row. It relays the source's
 * change signals, and TModellGrid paints from the roles that come through it. SetQuelle has to run
 * before there is anything to show; until then the accessors of the grid return empty values.
 */
#include "bookings/centre/uModellGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace px::bookings {

// The source is held by plain pointer and not owned, so it must outlive this model. The
// connections have this model as their context and end when it is deleted.
TSpaltenModell::TSpaltenModell(QAbstractItemModel* quelle, const QList<int>& spalten, QObject* parent)
    : controls::TGridModel(parent), m_quelle(quelle), m_spalten(spalten)
{
    // Row changes pass through as they are; anything that reorders rows resets the view.
    connect(quelle, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(quelle, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // Only top-level rows count, since this model is flat. The begin and end handlers test the
    // same condition; if they differed, a begin call could be left without its end.
    connect(quelle, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& p, int first, int last) { if (!p.isValid()) beginInsertRows(QModelIndex(), first, last); });
    connect(quelle, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& p) { if (!p.isValid()) endInsertRows(); });
    connect(quelle, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& p, int first, int last) { if (!p.isValid()) beginRemoveRows(QModelIndex(), first, last); });
    connect(quelle, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& p) { if (!p.isValid()) endRemoveRows(); });
    // A new sort order arrives as a layout change. Treating it as a reset spares mapping
    // persistent indexes, but the view drops its selection and current cell.
    connect(quelle, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
    connect(quelle, &QAbstractItemModel::layoutChanged, this, [this] { endResetModel(); });
    connect(quelle, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { beginResetModel(); });
    connect(quelle, &QAbstractItemModel::rowsMoved, this, [this] { endResetModel(); });
    connect(quelle, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
        if (m_spalten.isEmpty() || !a.isValid() || !b.isValid())
            return;
        // The changed source columns can lie anywhere in the grid, so the full width is reported.
        // With m_spalten {5, 0, 2} a change in source column 5 is at position 0, and the signal
        // covers 0 to 2.
        emit dataChanged(index(a.row(), 0), index(b.row(), int(m_spalten.size()) - 1), roles);
    });
    connect(quelle, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (!m_spalten.isEmpty())
            emit headerDataChanged(o, 0, int(m_spalten.size()) - 1);
    });
}

int TSpaltenModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_quelle->rowCount(); }

int TSpaltenModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_spalten.size()); }

QVariant TSpaltenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_spalten.size())
        return {};
    // With m_spalten {3, 0, 7}, grid column 1 reads source column 0. Each role is passed on,
    // including keys and colours.
    return m_quelle->index(index.row(), m_spalten[index.column()]).data(role);
}

QVariant TSpaltenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_spalten.size() ? m_quelle->headerData(m_spalten[section], orientation, role) : QVariant();
    // Rows are not remapped, so a vertical section goes to the source unchanged.
    return m_quelle->headerData(section, orientation, role);
}

Qt::ItemFlags TSpaltenModell::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= m_spalten.size())
        return Qt::NoItemFlags;
    // The source's own flags are not asked, so an editable source stays read-only in this grid.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TSpaltenModell::MoveColumn(int from, int to)
{
    // The list may change only between the begin and end calls, and not at all when the move is
    // refused. Moving 0 to 2 turns {3, 0, 7} into {0, 7, 3}.
    if (!BeginMove(from, to))
        return;
    m_spalten.move(from, to);
    endMoveColumns();
}

TModellGrid::TModellGrid(QWidget* parent) : controls::TNewCustomGrid(parent)
{
    SetMultiColor(false);
    // Cells are selected by whole rows and editing is off. The alternating row colours stay off
    // until a page turns them on.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TModellGrid::SetQuelle(QAbstractItemModel* quelle, const QList<int>& spalten, const QList<int>& ids)
{
    TSpaltenModell* alt = m_spalten;
    m_spalten = new TSpaltenModell(quelle, spalten, this);
    setModel(m_spalten);
    // The old model is deleted only after the view has switched to the new one, so the view never
    // points at a deleted model.
    delete alt;
    // A column without an entry in ids falls back to its source number: columns {4, 7} with ids
    // {100} get the IDs 100 and 7.
    for (int c = 0; c < spalten.size(); ++c)
        SetColumnId(c, c < ids.size() ? ids[c] : spalten[c]);
}

QString TModellGrid::Text(int row, int quellSpalte) const
{
    // Asks the source directly, so it also reads columns the grid does not show and is not
    // affected by moved columns.
    return m_spalten ? m_spalten->Quelle()->index(row, quellSpalte).data().toString() : QString();
}

// 0 stands for no source as well as for a row without a key.
int TModellGrid::Id(int row) const { return m_spalten ? m_spalten->Quelle()->index(row, 0).data(kIdRole).toInt() : 0; }

void TModellGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    if (ColWidth(col) <= 0)
        return;
    const QRect rect = option.rect;
    const bool markiert = IsHighlighted(index);
    const QVariant hinten = index.data(Qt::BackgroundRole);
    // Selection wins over the model's background, which wins over the alternating colours; the
    // plain grid colour is what remains.
    QColor back = Color();
    if (markiert)
        back = HighBackColor();
    else if (hinten.canConvert<QBrush>() && hinten.value<QBrush>().style() != Qt::NoBrush)
        back = hinten.value<QBrush>().color();
    else if (MultiColor())
        back = index.row() % 2 == 0 ? Color1() : Color2();
    painter->fillRect(rect, back);
    // With default drawing off, the handler gets the whole cell with just the background filled.
    // Otherwise it runs last, over the finished text, and gets the smaller text area.
    if (!DefaultDrawing()) {
        if (OnDrawCell)
            OnDrawCell(painter, col, index.row(), rect, markiert);
        return;
    }
    QRect text = rect.adjusted(2, 2, -6, -2);
    const QVariant haken = index.data(Qt::CheckStateRole);
    // A valid check state is what makes the box appear; a partly checked one is drawn as off. In a
    // cell starting at x = 100 the box spans 104 to 116 and the text starts at 120 instead of 102.
    if (haken.isValid()) {
        QStyleOptionButton box;
        box.rect = QRect(0, 0, 13, 13);
        box.rect.moveCenter(QPoint(rect.left() + 10, rect.center().y()));
        box.state = QStyle::State_Enabled | (haken.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
        text.setLeft(box.rect.right() + 4);
    }
    const QVariant schrift = index.data(Qt::FontRole);
    painter->setFont(schrift.isValid() ? schrift.value<QFont>() : font());
    const QVariant vorne = index.data(Qt::ForegroundRole);
    QColor pen = palette().color(QPalette::Text);
    if (markiert)
        pen = HighTextColor();
    else if (vorne.canConvert<QBrush>() && vorne.value<QBrush>().style() != Qt::NoBrush)
        pen = vorne.value<QBrush>().color();
    else if (vorne.canConvert<QColor>() && vorne.value<QColor>().isValid())
        pen = vorne.value<QColor>();
    painter->setPen(pen);
    const QVariant lage = index.data(Qt::TextAlignmentRole);
    const int flags = lage.isValid() ? lage.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    // Single-line drawing turns line breaks into spaces, so a multi-line text stays within its
    // row.
    painter->drawText(text, flags | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    if (OnDrawCell)
        OnDrawCell(painter, col, index.row(), text, markiert);
}

} // namespace px::bookings
