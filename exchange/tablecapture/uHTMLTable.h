#pragma once
// The captured table of the web-copy and CSV import: rows of named text cells, read from the
// clipboard's HTML or from a CSV file, reshaped by the edit commands before the rows are booked.
// Every row carries its own names; the table's column names are those of the first row.
#include "exchange/tablecapture/uChecker.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace px::exchange {

struct THTMLTableCol {
    QString Name;
    QString Value;
    int CheckerArt = 0;
};

struct THTMLTableRow {
    QList<THTMLTableCol> Cols;
    // A CSV line with more fields than the first line: shown red, never booked as it stands.
    bool ZuLang = false;
};

struct TSpaltenName {
    QString Name;
    int CheckerArt = 0;
};

class THTMLTable {
public:
    static inline const QString kUmbruch = QStringLiteral("<BR>");
    // Limits of what one capture reads.
    static constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;
    static constexpr int kMaxZellen = 1000;

    // Replaces all rows by the first table of the HTML (the whole text, or the fragment between
    // the markers when it has them).
    void ParseHtml(const QString& html);
    // Replaces all rows by the records of a CSV file (";" or tab); no rows when it cannot be read.
    void LoadCsvFile(const QString& fileName);
    void LoadCsvText(const QString& text);
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static QString DecodeCsv(const QByteArray& bytes);

    void Clear() { m_rows.clear(); }
    int RowCount() const { return int(m_rows.size()); }
    int ColCount() const { return m_rows.isEmpty() ? 0 : int(m_rows.first().Cols.size()); }
    int ColCountOfRow(int row) const;
    QString Name(int row, int col) const;
    QString Value(int row, int col) const;
    bool ZuLang(int row) const { return row >= 0 && row < RowCount() && m_rows[row].ZuLang; }
    QStringList RowValues(int row) const;
    const THTMLTableRow& Row(int row) const { return m_rows[row]; }
    QList<TSpaltenName> ColumnNames() const;
    bool HasColumnName(const QString& name) const;
    bool AllColumnsNamed() const;

    // Column operations on every row; a row without the column is left alone.
    void DeleteColumn(int col);
    void ConcatColumns(int first, int second);
    void RemoveLineBreaks(int col);
    void SplitColumn(int col);
    void AppendText(int col, const QString& text);
    void AddColumn(const QString& name, const QString& value);
    void SetName(int col, const QString& name, int checkerArt);
    void CopyColumn(int col);
    void NegateColumn(int col);
    // Row operations; ignored out of range.
    void SetValue(int row, int col, const QString& value);
    void DeleteRow(int row);

    void AppendRow(THTMLTableRow row) { m_rows.append(std::move(row)); }

private:
    QList<THTMLTableRow> m_rows;
};

} // namespace px::exchange
