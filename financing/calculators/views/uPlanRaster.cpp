#include "financing/calculators/views/uPlanRaster.h"

#include "base/NumberDate.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

namespace px {

namespace {

std::optional<double> leseDatum(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return double(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

TPlanRaster::TPlanRaster(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.resize(2);
}

int TPlanRaster::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, RowCount() - 1);
}

int TPlanRaster::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant TPlanRaster::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= RowCount() || index.column() >= m_cols)
        return {};
    const int r = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return Cell(index.column(), r);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case TagRole:
        if (const auto t = Tag(r))
            return int(*t);
        return {};
    case WertRole:
        if (const auto v = Zahl(index.column(), r))
            return *v;
        return {};
    default:
        return {};
    }
}

QVariant TPlanRaster::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section < m_cols)
        return Cell(section, 0);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

TPlanRaster::Zeile& TPlanRaster::zeile(int row)
{
    if (row < 0)
        throw std::out_of_range("Zeile außerhalb des Rasters");
    if (row >= RowCount())
        SetRowCount(row + 1);
    Zeile& z = m_rows[std::size_t(row)];
    if (int(z.zellen.size()) < m_cols)
        z.zellen.resize(std::size_t(m_cols));
    return z;
}

void TPlanRaster::BeginFill()
{
    if (m_fill++ == 0)
        beginResetModel();
}

void TPlanRaster::EndFill()
{
    if (--m_fill == 0)
        endResetModel();
}

void TPlanRaster::SetCols(int cols)
{
    BeginFill();
    m_cols = std::max(0, cols);
    m_hidden.resize(std::size_t(m_cols), false);
    for (Zeile& z : m_rows)
        z.zellen.resize(std::size_t(m_cols));
    EndFill();
}

void TPlanRaster::SetHeader(const QStringList& captions)
{
    BeginFill();
    SetCols(int(captions.size()));
    std::fill(m_hidden.begin(), m_hidden.end(), false);
    for (int c = 0; c < captions.size(); ++c)
        zeile(0).zellen[std::size_t(c)] = {captions[c], std::nullopt, Art::Text, 0};
    EndFill();
}

void TPlanRaster::SetRowCount(int rows)
{
    BeginFill();
    // Rows kept have their cells already: a grid filled row by row stays linear.
    const std::size_t alt = m_rows.size();
    m_rows.resize(std::size_t(std::max(1, rows)));
    for (std::size_t r = alt; r < m_rows.size(); ++r)
        m_rows[r].zellen.resize(std::size_t(m_cols));
    EndFill();
}

QString TPlanRaster::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= int(m_rows[std::size_t(row)].zellen.size()))
        return {};
    const Zelle& z = m_rows[std::size_t(row)].zellen[std::size_t(col)];
    switch (z.art) {
    case Art::Betrag:
        return BetragText(*z.wert);
    case Art::Datum:
        return formatDate(z.datum);
    case Art::Text:
        break;
    }
    return z.text;
}

QString TPlanRaster::BetragText(double value) { return germanLocale().toString(value, 'f', 2); }

void TPlanRaster::SetBetrag(int col, int row, double value)
{
    if (col < 0 || col >= m_cols)
        return;
    zeile(row).zellen[std::size_t(col)] = {QString(), value, Art::Betrag, 0};
    if (m_fill == 0 && row > 0)
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void TPlanRaster::SetDatum(int col, int row, double dayNumber)
{
    if (col < 0 || col >= m_cols)
        return;
    zeile(row).zellen[std::size_t(col)] = {QString(), std::nullopt, Art::Datum, dayNumber};
    if (m_fill == 0 && row > 0)
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void TPlanRaster::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= m_cols)
        return;
    zeile(row).zellen[std::size_t(col)] = {text, std::nullopt, Art::Text, 0};
    if (m_fill == 0 && row > 0)
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void TPlanRaster::SetZahl(int col, int row, const QString& text, double value)
{
    if (col < 0 || col >= m_cols)
        return;
    zeile(row).zellen[std::size_t(col)] = {text, value, Art::Text, 0};
    if (m_fill == 0 && row > 0)
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

std::optional<double> TPlanRaster::Zahl(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= int(m_rows[std::size_t(row)].zellen.size()))
        return std::nullopt;
    return m_rows[std::size_t(row)].zellen[std::size_t(col)].wert;
}

std::optional<std::int32_t> TPlanRaster::Tag(int row) const
{
    if (row < 0 || row >= RowCount())
        return std::nullopt;
    return m_rows[std::size_t(row)].tag;
}

void TPlanRaster::SetTag(int row, std::int32_t day) { zeile(row).tag = day; }

void TPlanRaster::EntferneLeereEndzeile(int keep)
{
    if (RowCount() <= keep)
        return;
    const Zeile& z = m_rows.back();
    const bool leer = !z.tag && std::all_of(z.zellen.begin(), z.zellen.end(), [](const Zelle& c) { return c.art == Art::Text && c.text.isEmpty(); });
    if (leer)
        SetRowCount(RowCount() - 1);
}

int TPlanRaster::Spalte(const QString& caption) const
{
    for (int c = 0; c < m_cols; ++c)
        if (Cell(c, 0) == caption)
            return c;
    return -1;
}

bool TPlanRaster::Versteckt(int col) const { return col >= 0 && col < int(m_hidden.size()) && m_hidden[std::size_t(col)]; }

void TPlanRaster::SetVersteckt(int col, bool hidden)
{
    if (col >= 0 && col < int(m_hidden.size()))
        m_hidden[std::size_t(col)] = hidden;
}

void ClearGridRows(TPlanRaster& grid)
{
    grid.BeginFill();
    grid.m_rows.resize(2);
    grid.m_rows[1] = {};
    grid.m_rows[1].zellen.resize(std::size_t(grid.m_cols));
    grid.EndFill();
}

void SortGridByDate(TPlanRaster& grid, int col)
{
    if (col < 0 || col >= grid.ColCount())
        return;
    // Every non-empty cell must read, as the conversion error reaches the caller before any change.
    std::vector<std::optional<double>> keys(grid.m_rows.size());
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString t = grid.Cell(col, r);
        if (t.trimmed().isEmpty())
            continue;
        keys[std::size_t(r)] = leseDatum(t);
        if (!keys[std::size_t(r)])
            throw std::invalid_argument(QStringLiteral("'%1' ist kein gültiges Datum").arg(t).toStdString());
    }
    grid.BeginFill();
    // Exchange of neighbours, as the forms sort their small tables; empty cells stay where they are.
    const int n = grid.RowCount();
    for (int pass = 1; pass < n; ++pass) {
        bool getauscht = false;
        for (int r = 1; r + 1 < n; ++r) {
            auto& a = keys[std::size_t(r)];
            auto& b = keys[std::size_t(r + 1)];
            if (a && b && *b < *a) {
                std::swap(grid.m_rows[std::size_t(r)], grid.m_rows[std::size_t(r + 1)]);
                std::swap(a, b);
                getauscht = true;
            }
        }
        if (!getauscht)
            break;
    }
    grid.EndFill();
}

void LimitGridDates(TPlanRaster& grid, int col, bool lower, double limit)
{
    if (col < 0 || col >= grid.ColCount())
        return;
    const QString limitText = formatDate(limit);
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString t = grid.Cell(col, r);
        if (t.trimmed().isEmpty())
            continue;
        const double d = leseDatum(t).value_or(todayDayNumber());
        if ((lower && d < limit) || (!lower && d > limit))
            grid.SetCell(col, r, limitText);
    }
}

} // namespace px
