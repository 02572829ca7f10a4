/*
 * Shows the captured table in a grid and passes edits on. It holds only a reference, so the table
 * must outlive the model, and changes made to it elsewhere need a call of Neu.
 */
#include "exchange/csvimport/uCaptureModel.h"

#include <QColor>

namespace px::exchange {

int TCaptureModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_table.RowCount(); }

// The widest row decides, so surplus fields stay visible: with 5 columns and one row of 7 fields
// the grid has 7. An empty table still has one column.
int TCaptureModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    int n = 1;
    for (int r = 0; r < m_table.RowCount(); ++r)
        n = std::max(n, m_table.ColCountOfRow(r));
    return n;
}

// Beyond the table's columns only fields that exist are red, not the gaps of shorter rows. A
// column without a checker is never red.
bool TCaptureModel::Rot(int row, int col) const
{
    if (col >= m_table.ColCount())
        return m_table.ColCountOfRow(row) > col;
    const QList<TSpaltenName> namen = m_table.ColumnNames();
    std::unique_ptr<TChecker> c = TCheckerFactory::CreateChecker(namen.value(col).CheckerArt);
    return c && !c->CheckOnly(m_table.Value(row, col));
}

QVariant TCaptureModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.RowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_table.Value(index.row(), index.column());
    if (role == Qt::ForegroundRole && Rot(index.row(), index.column()))
        return QColor(Qt::red);
    return {};
}

QVariant TCaptureModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    QString name = m_table.ColumnNames().value(section).Name;
    const QString marke = section == m_erste ? QStringLiteral("(1)") : section == m_zweite ? QStringLiteral("(2)") : QString();
    // A name that already contains a parenthesis gets no mark.
    if (!marke.isEmpty() && !name.contains(QLatin1Char('(')))
        name += marke;
    return name;
}

Qt::ItemFlags TCaptureModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < m_table.ColCountOfRow(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TCaptureModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_table.ColCountOfRow(index.row()))
        return false;
    // With a handler set, the model does not write the value itself; the handler has to.
    if (OnEdit)
        OnEdit(index.row(), index.column(), value.toString());
    else
        m_table.SetValue(index.row(), index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

// An index of -1 matches no column and so removes the mark.
void TCaptureModel::SetMarken(int erste, int zweite)
{
    m_erste = erste;
    m_zweite = zweite;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace px::exchange
