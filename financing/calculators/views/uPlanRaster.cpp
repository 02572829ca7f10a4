/*
 * Holds a table as one row-major block of cells with an optional 30/360 day per row, and serves it
 * to Qt views with grid row 0 as the header. The setters store a value together with the way to
 * show it, and Cell turns it into text. Changes of shape and bulk refills run inside a counted
 * BeginFill and EndFill pair, so nested calls reach the views as a single model reset, while a
 * cell changed outside such a pair emits dataChanged. The free functions at the end clear a grid,
 * sort it by a date column and clip its dates; the last two work on the displayed text.
 */
#include "financing/calculators/views/uPlanRaster.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

namespace px {

namespace {

// Gives the day number counted from 30.12.1899, so "01.01.1900" becomes 2. Text that is no valid
// date gives nothing and leaves the decision to the caller: SortGridByDate throws, LimitGridDates
// takes today.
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
    // Starts in the same shape ClearGridRows leaves: the header and one empty row, still without
    // columns.
    m_tage.resize(2);
}

int TPlanRaster::rowCount(const QModelIndex& parent) const
{
    // The header is no model row, so model row 0 is grid row 1; data, headerData and setze keep to
    // this shift by one.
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
        // A row without a day gives an invalid QVariant, which a view can tell from day 0.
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

// Writing access grows the grid to reach the row, but the column is not checked here; setze does
// that before it calls.
TPlanRaster::Zelle& TPlanRaster::zelle(int col, int row)
{
    if (row < 0)
        throw std::out_of_range("Zeile außerhalb des Rasters");
    if (row >= RowCount())
        SetRowCount(row + 1);
    return m_zellen[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)];
}

void TPlanRaster::setze(int col, int row, Zelle z)
{
    // A column outside the grid is ignored without an error, whereas a row behind the end makes
    // the grid longer.
    if (col < 0 || col >= m_cols)
        return;
    zelle(col, row) = std::move(z);
    // During a fill the closing reset makes the views read everything again, so single signals
    // would be wasted. The header has no model index and is left out.
    if (m_fill == 0 && row > 0)
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void TPlanRaster::tauscheZeilen(int a, int b)
{
    // Row r occupies the cells from r * m_cols on, so with 7 columns row 2 is cells 14 to 20. The
    // day has to move with them, or Tag would answer for the wrong row.
    const auto n = std::ptrdiff_t(m_cols);
    std::swap_ranges(m_zellen.begin() + a * n, m_zellen.begin() + (a + 1) * n, m_zellen.begin() + b * n);
    std::swap(m_tage[std::size_t(a)], m_tage[std::size_t(b)]);
}

void TPlanRaster::BeginFill()
{
    // Only the outermost call starts the reset. Each BeginFill needs its EndFill, otherwise the
    // model stays in the reset and the views never refresh.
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
    cols = std::max(0, cols);
    BeginFill();
    // A new width moves every cell behind row 0: going from 7 to 8 columns, the first cell of row
    // 1 moves from index 7 to 8. The old width must stay in m_cols until all cells are copied,
    // because zelle calculates with it.
    if (cols != m_cols) {
        std::vector<Zelle> neu(std::size_t(RowCount()) * std::size_t(cols));
        const int kopie = std::min(cols, m_cols);
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < kopie; ++c)
                neu[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = std::move(zelle(c, r));
        m_zellen = std::move(neu);
        m_cols = cols;
    }
    m_hidden.resize(std::size_t(m_cols), false);
    EndFill();
}

void TPlanRaster::SetHeader(const QStringList& captions)
{
    BeginFill();
    SetCols(int(captions.size()));
    // New captions mean new columns, so hidden marks of the former layout are dropped and each
    // column shows again.
    std::fill(m_hidden.begin(), m_hidden.end(), false);
    for (int c = 0; c < captions.size(); ++c)
        zelle(c, 0) = {captions[c], 0, Art::Text, false};
    EndFill();
}

void TPlanRaster::SetRowCount(int rows)
{
    BeginFill();
    // The header row always remains, even for 0 or a negative count. As rows lie one after the
    // other, resizing at the end keeps the remaining rows in place and adds empty ones.
    const std::size_t n = std::size_t(std::max(1, rows));
    m_tage.resize(n);
    m_zellen.resize(n * std::size_t(m_cols));
    EndFill();
}

QString TPlanRaster::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_cols)
        return {};
    // The text can be kept in the cell because setze replaces the whole cell: a new value comes
    // with a null text and is formatted afresh.
    const Zelle& z = zelle(col, row);
    // Made once when first read: a repaint shows the same text without formatting it again.
    if (z.art != Art::Text && z.text.isNull()) {
        switch (z.art) {
        case Art::Betrag:
            z.text = BetragText(z.zahl);
            break;
        case Art::Datum:
            z.text = formatDate(z.zahl);
            break;
        case Art::PlanDatum:
            z.text = formatDate(Day360ToDateEOM(std::int32_t(z.zahl)));
            break;
        case Art::Text:
            break;
        }
    }
    return z.text;
}

QString TPlanRaster::BetragText(double value) { return germanLocale().toString(value, 'f', 2); }

void TPlanRaster::SetBetrag(int col, int row, double value) { setze(col, row, {QString(), value, Art::Betrag, true}); }

// Dates are stored without the value mark, so Zahl gives nothing for them although the day number
// is in the cell.
void TPlanRaster::SetDatum(int col, int row, double dayNumber) { setze(col, row, {QString(), dayNumber, Art::Datum, false}); }

void TPlanRaster::SetPlanDatum(int col, int row, std::int32_t tag) { setze(col, row, {QString(), double(tag), Art::PlanDatum, false}); }

void TPlanRaster::SetCell(int col, int row, const QString& text) { setze(col, row, {text, 0, Art::Text, false}); }

void TPlanRaster::SetZahl(int col, int row, const QString& text, double value) { setze(col, row, {text, value, Art::Text, true}); }

std::optional<double> TPlanRaster::Zahl(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_cols || !zelle(col, row).hatWert)
        return std::nullopt;
    return zelle(col, row).zahl;
}

std::optional<std::int32_t> TPlanRaster::Tag(int row) const
{
    if (row < 0 || row >= RowCount())
        return std::nullopt;
    return m_tage[std::size_t(row)];
}

void TPlanRaster::SetTag(int row, std::int32_t day)
{
    if (row < 0)
        throw std::out_of_range("Zeile außerhalb des Rasters");
    if (row >= RowCount())
        SetRowCount(row + 1);
    m_tage[std::size_t(row)] = day;
}

// A row is empty when it has no day and all its cells are plain text without content. An amount of
// 0 counts as content. With keep 2, a grid of three rows loses its empty last one, and a grid of
// two rows stays as it is.
void TPlanRaster::EntferneLeereEndzeile(int keep)
{
    if (RowCount() <= keep)
        return;
    const int letzte = RowCount() - 1;
    bool leer = !m_tage.back();
    for (int c = 0; leer && c < m_cols; ++c)
        leer = zelle(c, letzte).art == Art::Text && zelle(c, letzte).text.isEmpty();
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
    // Going down to the header first discards the old row 1; setting two rows directly would keep
    // its contents.
    grid.SetRowCount(1);
    grid.SetRowCount(2);
    grid.EndFill();
}

void SortGridByDate(TPlanRaster& grid, int col)
{
    if (col < 0 || col >= grid.ColCount())
        return;
    // Every non-empty cell must read, as the conversion error reaches the caller before any change.
    std::vector<std::optional<double>> keys(std::size_t(grid.RowCount()));
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString t = grid.Cell(col, r);
        if (t.trimmed().isEmpty())
            continue;
        keys[std::size_t(r)] = leseDatum(t);
        if (!keys[std::size_t(r)])
            throw std::invalid_argument(QStringLiteral("'%1' ist kein gültiges Datum").arg(t).toStdString());
    }
    // From here on nothing is read from text any more: the keys are swapped along with their rows
    // and stay aligned with them.
    grid.BeginFill();
    // Exchange of neighbours, as the forms sort their small tables; empty cells stay where they are.
    const int n = grid.RowCount();
    for (int pass = 1; pass < n; ++pass) {
        bool getauscht = false;
        for (int r = 1; r + 1 < n; ++r) {
            auto& a = keys[std::size_t(r)];
            auto& b = keys[std::size_t(r + 1)];
            // The strict comparison leaves equal dates in their order.
            if (a && b && *b < *a) {
                grid.tauscheZeilen(r, r + 1);
                std::swap(a, b);
                getauscht = true;
            }
        }
        // A pass without an exchange means that no later pass could change anything.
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
        // The comparison is by day number, and a changed cell becomes plain text. With a lower
        // limit of 01.01.2024, "15.12.2023" turns into "01.01.2024" while "02.01.2024" stays. An
        // unreadable cell is replaced only when today itself lies beyond the limit.
        const double d = leseDatum(t).value_or(todayDayNumber());
        if ((lower && d < limit) || (!lower && d > limit))
            grid.SetCell(col, r, limitText);
    }
}

} // namespace px
