#pragma once
// The captured table of the web-copy and CSV import: rows of named text cells, read from the
// clipboard's HTML or from a CSV file, reshaped by the edit commands before the rows are booked.
// Every row carries its own names; the table's column names are those of the first row.
// A row keeps its cells as one UTF-8 text and shares its list of names with the rows named alike,
// so that a table holds little more than the file it was read from.
#include "exchange/tablecapture/uChecker.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace px::exchange {

struct TSpaltenName {
    QString Name;
    int CheckerArt = 0;
    bool operator==(const TSpaltenName& o) const { return Name == o.Name && CheckerArt == o.CheckerArt; }
};

class THTMLTable {
public:
    static inline const QString kUmbruch = QStringLiteral("<BR>");
    // Limits of what one capture reads; beyond them the capture is refused with its reason.
    static constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;
    static constexpr int kMaxZellen = 1000;
    static constexpr int kMaxZeilen = 2'000'000;

    // Replaces all rows by the first table of the HTML (the whole text, or the fragment between
    // the markers when it has them).
    void ParseHtml(const QString& html);
    // Replaces all rows by the records of a CSV file (";" or tab; UTF-8, Windows-1252 or UTF-16 with
    // its byte order mark; lines ended by LF, CR LF or CR); no rows with the reason in
    // Fehler() when it cannot be read. ueberspringen: leading lines left out (-1: as many as come
    // before the lines that hold the table's columns).
    void LoadCsvFile(const QString& fileName, int ueberspringen = -1);
    void LoadCsvText(const QString& text, int ueberspringen = -1);
    // The same from UTF-8 bytes.
    void LoadCsvUtf8(const QByteArray& utf8, int ueberspringen = -1);
    // UTF-16 after its byte order mark; else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static QString DecodeCsv(const QByteArray& bytes);
    // Why the last read gave no rows (empty when it gave some, or found no table).
    QString Fehler() const { return m_fehler; }
    // The leading lines the last CSV read left out.
    int UebersprungeneZeilen() const { return m_uebersprungen; }

    void Clear();
    int RowCount() const { return int(m_rows.size()); }
    int ColCount() const { return m_rows.empty() ? 0 : m_rows.front().Zellen(); }
    int ColCountOfRow(int row) const;
    QString Name(int row, int col) const;
    QString Value(int row, int col) const;
    // A CSV row with more cells than the first row, both as the commands have left them: shown
    // red, never booked as it stands.
    bool ZuLang(int row) const;
    // A CSV line with fewer fields than the first, followed by a line that is a record of its own
    // or by the end of the file: never booked as it stands either (its fields may stand in the
    // wrong columns), until the user has edited one of its cells.
    bool ZuKurz(int row) const;
    // The fields of the row's CSV record (0 for a web copy).
    int FelderDerZeile(int row) const;
    // The fields of the file's first table line (0 for a web copy).
    int FelderDerErstenZeile() const { return m_sollFelder; }
    // The line of the file the row's record starts on (0 for a web copy).
    int QuellZeile(int row) const;
    QStringList RowValues(int row) const;
    // The row's cells as UTF-8, joined by the unit separator (RowValues joined and encoded), appended
    // to out; false (nothing appended) when the row is out of range or its bytes need decoding first.
    bool RowUtf8(int row, QByteArray& out) const;
    // The bytes the cells take (as UTF-8).
    qint64 Umfang() const;
    QList<TSpaltenName> ColumnNames() const;
    bool HasColumnName(const QString& name) const;
    bool AllColumnsNamed() const;
    // The decimal mark the cells of an amount column agree on (null when none decides).
    QChar Dezimalzeichen(int col) const;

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

    // A row of cells named "Spalte_1", ... as a reader appends it.
    void AppendRow(const QStringList& werte, int felder = 0, int quellZeile = 0);

private:
    // A row: its cells in UTF-8, each followed by the unit separator (the count of separators is its
    // count of cells), in the table's store; its names as an entry of the table's name lists, which
    // rows named alike share.
    struct TZeile {
        const char* daten = nullptr;
        qint32 laenge = 0;
        qint32 quellZeile = 0; // where its record starts in the file
        qint32 namen = 0;
        // The fields of its CSV line (at most kMaxZellen), and whether it ended before its fields
        // because the next line is a whole record; one word, so that a row takes 24 bytes.
        quint32 felder : 31 = 0;
        quint32 kurz : 1 = 0;
        QByteArrayView Bytes() const { return QByteArrayView(daten, laenge); }
        int Zellen() const;
    };
    static_assert(sizeof(void*) != 8 || sizeof(TZeile) == 24);
    // The rows' bytes in large pieces, not an allocation per row: a row written again takes new
    // room, and the store is copied afresh once most of it is no longer used.
    class TSpeicher {
    public:
        const char* Ablegen(QByteArrayView b);
        void Clear();
        qint64 Belegt() const { return m_belegt; }

    private:
        static constexpr size_t kStueck = 1 << 20;
        std::vector<std::unique_ptr<char[]>> m_stuecke, m_einzeln;
        char* m_pos = nullptr;
        size_t m_frei = 0;
        qint64 m_belegt = 0;
    };
    friend class TCsvSatzLeser;
    // Hands the CSV text over piece by piece, for the first pass (its lines) or the second (its
    // records); false with the reason when it cannot.
    using TCsvDurchgang = std::function<bool(bool erster, const std::function<void(QByteArrayView)>& stueck, QString& fehler)>;
    // The one reader of a CSV text, from a file or from memory.
    void LiesCsv(int ueberspringen, const TCsvDurchgang& durchgang);
    QStringList Werte(const TZeile& z) const;
    static QByteArrayView Zelle(const TZeile& z, int col);
    void Setze(TZeile& z, const QStringList& werte);
    void SetzeBytes(TZeile& z, const QByteArray& bytes);
    int StandardNamen(int n);
    int NamenListe(const QList<TSpaltenName>& namen);
    const QList<TSpaltenName>& Namen(const TZeile& z) const { return m_namenListen[z.namen]; }
    template <class F>
    void Aendern(F f);
    void Ablehnen(const QString& grund);

    // Copies the rows into a new store when the old one holds more unused than used bytes.
    void Verdichten();

    std::vector<TZeile> m_rows;
    TSpeicher m_speicher;
    qint64 m_genutzt = 0; // the rows' bytes
    QList<QList<TSpaltenName>> m_namenListen;
    QHash<int, int> m_standardNamen; // cells -> the list "Spalte_1" ... of that many
    QString m_fehler;
    int m_uebersprungen = 0;
    int m_sollFelder = 0;
};

} // namespace px::exchange
