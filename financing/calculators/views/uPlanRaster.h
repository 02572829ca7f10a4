#pragma once
// The string grids of the plan windows as a model: cell texts as the window shows them, beside each
// cell the number it was made from and beside each row its 30/360 day, so nothing is parsed back
// from display text. Row 0 is the header, as in the grids the calculators draw.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace px {

class TPlanRaster : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's 30/360 day (int) or nothing for rows without one.
    static constexpr int TagRole = Qt::UserRole + 1;
    // The number behind the cell text, when the cell holds one.
    static constexpr int WertRole = Qt::UserRole + 2;

    explicit TPlanRaster(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Header row and column count in one; data rows stay as they are (a refill clears them first, so
    // that a new column count moves no old rows).
    void SetHeader(const QStringList& captions);
    int ColCount() const { return m_cols; }
    // Grid rows including the header (row 0).
    int RowCount() const { return int(m_tage.size()); }
    void SetRowCount(int rows);
    void SetCols(int cols);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // A cell that holds a number: the text and the value.
    void SetZahl(int col, int row, const QString& text, double value);
    // An amount ("1.234,56") and a date ("DD.MM.YYYY" of a day number): their text is made when it
    // is read, so a plan of hundreds of rows formats only the rows the view shows.
    void SetBetrag(int col, int row, double value);
    void SetDatum(int col, int row, double dayNumber);
    // A 30/360 plan day shown as the calendar date it stands for (day 30 the month's last day).
    void SetPlanDatum(int col, int row, std::int32_t tag);
    static QString BetragText(double value);
    std::optional<double> Zahl(int col, int row) const;
    std::optional<std::int32_t> Tag(int row) const;
    void SetTag(int row, std::int32_t day);
    // Drops the trailing empty row when more than `keep` rows remain.
    void EntferneLeereEndzeile(int keep = 2);
    // The column whose header is exactly the text, -1 when none.
    int Spalte(const QString& caption) const;

    // Columns hidden by the column menu; the spreadsheet leaves their column empty.
    bool Versteckt(int col) const;
    void SetVersteckt(int col, bool hidden);

    // Bulk changes: one reset for the whole refill.
    void BeginFill();
    void EndFill();

private:
    enum class Art : unsigned char { Text, Betrag, Datum, PlanDatum };
    // text: the cell's own text, or for an amount or a date the text once it was read.
    struct Zelle {
        mutable QString text;
        double zahl = 0; // amount, day number or plan day by art
        Art art = Art::Text;
        bool hatWert = false;
    };
    // One block of rows x m_cols cells: a refill reuses its memory instead of a vector per row.
    Zelle& zelle(int col, int row);
    const Zelle& zelle(int col, int row) const { return m_zellen[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)]; }
    void setze(int col, int row, Zelle z);
    void tauscheZeilen(int a, int b);
    std::vector<Zelle> m_zellen;
    std::vector<std::optional<std::int32_t>> m_tage;
    std::vector<bool> m_hidden;
    int m_cols = 0;
    int m_fill = 0;
    friend void ClearGridRows(TPlanRaster& grid);
    friend void SortGridByDate(TPlanRaster& grid, int col);
    friend void LimitGridDates(TPlanRaster& grid, int col, bool lower, double limit);
};

// Empties every data row and leaves the header and one empty row.
void ClearGridRows(TPlanRaster& grid);
// Sorts the data rows by the date in the column, ascending; rows keep their order among equal or
// empty dates. A cell that is no date "DD.MM.YYYY" throws std::invalid_argument.
void SortGridByDate(TPlanRaster& grid, int col);
// Dates before (lower) or after the limit (a day number) become the limit; unreadable cells count
// as today.
void LimitGridDates(TPlanRaster& grid, int col, bool lower, double limit);

} // namespace px
