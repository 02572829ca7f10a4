#pragma once
// The item models of the evaluation grids: a table over a result copy (upper grid and the bookings of
// the lower grid, with an exact-match restriction and a sum footer) and the category tree with its
// group footers and the grand total.
#include "reports/evaluation/uAuswertungDaten.h"

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <functional>

namespace px::reports {

enum class TSpaltenArt { Text, Datum, Monat, Jahr, Betrag };

struct TErgebnisSpalte {
    QString feld;
    QString titel;
    TSpaltenArt art = TSpaltenArt::Text;
};

class TErgebnisModell : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ZeileRole = Qt::UserRole + 1; // the result row behind a model row, -1 for the footer

    explicit TErgebnisModell(QObject* parent = nullptr);
    void Setze(TErgebnis ergebnis, QList<TErgebnisSpalte> spalten, const QString& summenFeld);
    // Only the rows whose field equals the value exactly; an empty field lifts the restriction.
    void Einschraenken(const QString& feld, const QVariant& wert);
    // Rows in the order of a report's sort code: 0 as read, 1 ascending, 2 descending by the field.
    void Sortieren(const QString& feld, int berichtSort);
    // A head row (bold, its text in the first column) before each run of rows whose field gives the
    // same head text; an empty function takes the heads away.
    void Gruppieren(const QString& feld, std::function<QString(const QVariant&)> kopf);
    const TErgebnis& Ergebnis() const { return m_ergebnis; }
    const QList<TErgebnisSpalte>& Spalten() const { return m_spalten; }
    int ErgebnisZeile(int modellZeile) const;
    // Result rows shown, without heads and footer.
    int Datenzeilen() const { return int(m_zeilen.size()); }
    // The model row of the first shown result row whose field holds this day, -1 when none does.
    int ErsteZeileAmTag(const QString& feld, double tag) const;
    qint64 SummeCent() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Filtern();
    TErgebnis m_ergebnis;
    QList<TErgebnisSpalte> m_spalten;
    QString m_summenFeld, m_filterFeld, m_sortFeld, m_gruppenFeld;
    QVariant m_filterWert;
    int m_sort = 0;
    std::function<QString(const QVariant&)> m_kopf;
    std::vector<int> m_zeilen;
    // Shown rows: a result row, or for a head -1 - the result row it stands above.
    std::vector<int> m_anzeige;
};

class TKategorieBaumModell : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int KategorieRole = Qt::UserRole + 1; // the category ID; invalid for footers
    static constexpr int FussRole = Qt::UserRole + 2;      // true on footer rows

    explicit TKategorieBaumModell(QObject* parent = nullptr);
    void Setze(TKategorieBaumDaten daten);
    const TKategorieBaumDaten& Daten() const { return m_daten; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The model index of a category, invalid when it is not shown.
    QModelIndex IndexVon(int kategorieId) const;

private:
    enum class Art { Kategorie, Fuss, Gesamt };
    struct Eintrag {
        Art art = Art::Kategorie;
        int knoten = -1; // category node (for a footer: the node it closes)
        int eltern = -1; // entry index of the parent, -1 on top
        int zeile = 0;
        QList<int> kinder;
    };
    void Aufbauen();
    int Anhaengen(Art art, int knoten, int eltern);
    TKategorieBaumDaten m_daten;
    std::vector<Eintrag> m_eintraege;
    QList<int> m_oben;
};

// The head of a date group in the upper grid by the grouping code (7 day, 8 week, 9 month, 10 year):
// "Werte am 05.03.2006", "Werte in KW 9.2006", "Werte im Monat März 2006", "Werte im Jahr 2006";
// empty when the value is no date.
QString WerteGruppenText(int horizontal, const QVariant& datum);

// "1.234,56" from cents.
QString BetragText(qint64 cent);

} // namespace px::reports
