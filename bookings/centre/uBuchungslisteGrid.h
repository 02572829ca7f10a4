#pragma once
// The booking list of the booking centre: a data-bound grid over the centre's query whose columns,
// cell texts and row fonts come from the list's column table; sorting by a title click and the list's
// keys, which the page turns into its commands.
#include "bookings/centre/uBuchungslisteSpalten.h"
#include "controls/grids/Outldbgr.h"

#include <QColor>
#include <QList>
#include <array>
#include <functional>

namespace px::bookings {

class TBuchungslisteGrid : public controls::TOutLookDBGrid {
    Q_OBJECT
public:
    explicit TBuchungslisteGrid(QWidget* parent = nullptr);

    // The columns in design order; their IDs in stored layouts are their tags.
    void SetSpalten(const std::vector<TBuchungsSpalte>& spalten);
    // Binds the result of the centre's query (the grid reads rows as it shows them).
    void SetErgebnis(TVXDataSet* ergebnis);
    // The column of a component name ("gcolWertstellung") in the present order; -1 when missing.
    int SpalteVon(const QString& name) const;
    const TBuchungsSpalte* SpalteAn(int col) const;
    const std::vector<TBuchungsSpalte>& Spalten() const { return m_spalten; }
    // The five category columns take the names of trees 1..5.
    void SetBaumNamen(const QStringList& namen);

    // The row's BuchungID; 0 when there is none.
    int BuchungIDAn(int row) const;
    int FokusBuchungID() const;
    // Selected bookings in the order they were selected.
    QList<int> MarkierteBuchungIDs() const;
    int MarkierteAnzahl() const { return int(m_auswahl.size()); }
    // The selected rows in the order they were selected, and the same rows selected again (after the
    // list was read anew in the same order).
    QList<int> MarkierteZeilen() const { return m_auswahl; }
    void ZeilenWaehlen(const QList<int>& zeilen);
    void AuswahlLeeren();
    void AllesAuswaehlen();
    // Puts the focus (and the selection) on the booking; false when the list does not hold it. A row
    // the caller expects it in is tried first (the list then need not be searched).
    bool GeheZuBuchung(int buchungId, int vermuteteZeile = -1);
    // The row's field as text ("" when missing), and as a number (0 when missing).
    QString FeldText(int row, const QString& feld) const;
    double FeldWert(int row, const QString& feld) const;

    // A title click: refuses columns the list cannot sort by (with the notice), else sorts by that
    // column alone, ascending, or descending when it was ascending. True when the order changed.
    bool SortiereNachSpalte(int col);

    bool ChangedMarker = false;
    QColor NegativFarbe = QColor(Qt::red);

    // The page's command for a key ("mLoeschen", ...).
    std::function<void(const QString& befehl)> OnBefehl;
    // Ctrl+G turned the marker of changed rows over.
    std::function<void()> OnChangedMarker;
    // A key went down (the page holds back the details until it is released), or came up.
    std::function<void()> OnTasteGedrueckt;
    std::function<void()> OnTasteLos;
    std::function<void()> OnMausLos;
    // The sort changed: the page reloads the list on the booking it stood on.
    std::function<void(int buchungId)> OnSortiert;
    // Ctrl+Home (anfang) or Ctrl+End: true when the page took the list to that end itself.
    std::function<bool(bool anfang)> OnZumEnde;

    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Widens the shown columns in proportion until they fill the list (never narrows them).
    void FuelleBreite();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AuswahlGeaendert(const QItemSelection& neu, const QItemSelection& weg);
    TBuchungsZeile Zeile(int row) const;
    // The text of a row's field by its place in the result (-1: none).
    QString FeldTextAn(int row, int f) const;

    std::vector<TBuchungsSpalte> m_spalten;
    // The places of the fields a row is drawn with, for the result and layout they were found in:
    // every cell drawn asks for them.
    mutable const TVXDataSet* m_zeilenDaten = nullptr;
    mutable quint64 m_zeilenLayout = 0;
    mutable std::array<int, 11> m_zeilenFelder{};
    QList<int> m_auswahl; // rows in the order they were selected
};

} // namespace px::bookings
