#pragma once
// The item list of one tax category behind a page's "..." button, and the dialog that assigns one item
// to the taxpayer, the spouse or nobody and spreads an acquisition over its useful life. Both work on
// copies: the page's items change only when the list is left with "Übernehmen".
#include "taxview/core/uSteuerItems.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace px::taxview {

class TSteuerSeite;

// The items of one category of a list, in list order; an empty category shows one empty row.
class TSteuerItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte { Bezeichnung = 0, Kaufdatum, Preis, Steuerrelevanz, Ansetzbar, Abschreibung, SpaltenAnzahl };
    TSteuerItemModel(TSteuerItemList* liste, int kategorie, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Reads the list again (after a sort or an edit).
    void Neu();
    bool Leer() const { return m_zeilen.isEmpty(); }
    int Anzahl() const { return int(m_zeilen.size()); }
    // The item of a row, or null for the empty row and rows out of range.
    TSteuerItem* Item(int row) const;

private:
    void Lesen();
    TSteuerItemList* m_liste;
    int m_kategorie;
    QList<int> m_zeilen; // list positions of the category's items
};

class TSteuerItemDlg : public QDialog {
    Q_OBJECT
public:
    TSteuerItemDlg(TSteuerItem* item, int jahr, bool ehepartnerErlaubt, bool verheiratet, bool onTop, QWidget* parent = nullptr);

    const TSteuerItem& Arbeitskopie() const { return m_kopie; }
    bool Abschreibbar() const { return m_abschreibbar; }
    bool Editierbar() const { return m_editierbar; }

    QLineEdit* SCEditBezeichnung = nullptr;
    QLineEdit* dxCurEdtBetrag = nullptr;
    QLineEdit* SCEditAnschaffung = nullptr;
    QComboBox* SCCmboBoxRelevanz = nullptr;
    QLabel* LabelAbschreibung = nullptr;
    QCheckBox* SCCheckboxAbschreibung = nullptr;
    QComboBox* SCComboboxDauer = nullptr;
    QLabel* LabelAnsetzbar = nullptr;
    QPushButton* SCButtonConfirm = nullptr;
    QPushButton* SCButtonCancel = nullptr;

    // "Übernehmen": refuses a one-off write-off above the low-value limit.
    void Uebernehmen();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Fuellen();
    void Geaendert();

    TSteuerItem* m_item;
    TSteuerItem m_kopie;
    int m_jahr;
    bool m_abschreibbar = false;
    bool m_editierbar = false;
    bool m_fuellen = false;
};

class TSteuerDetailsDlg : public QDialog {
    Q_OBJECT
public:
    // seitenItems is the calling page's list: replaced by the dialog's copy on "Übernehmen".
    TSteuerDetailsDlg(TSteuerItemList* seitenItems, int kategorie, int jahr, bool ehepartnerErlaubt, bool verheiratet, bool onTop,
                      QWidget* parent = nullptr);
    ~TSteuerDetailsDlg() override;

    // Opens the item dialog for the current row; true when it returned OK.
    bool Bearbeiten();
    // A press on the header of a column: sorts by it (the same column again reverses).
    void Sortieren(int spalte);
    void Uebernehmen();

    const TSteuerItemList& EigeneItems() const { return m_eigene; }
    TSteuerItemModel* Modell() const { return m_modell; }
    int SortSpalte() const { return m_sortSpalte; }
    bool Aufsteigend() const { return m_aufsteigend; }

    QTableView* OutlookGridSteuer = nullptr;
    QPushButton* SCButtonEdit = nullptr;
    QPushButton* SCButtonCancel = nullptr;
    QPushButton* SCButtonConfirm = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Fuellen(bool breiten);

    TSteuerItemList* m_seitenItems;
    TSteuerItemList m_eigene;
    TSteuerItemModel* m_modell = nullptr;
    int m_kategorie;
    int m_jahr;
    bool m_ehepartnerErlaubt;
    bool m_verheiratet;
    bool m_onTop;
    int m_sortSpalte = -1;
    bool m_aufsteigend = true;
};

// The "..." button of a page: the list of the category over the page's items; on OK the page counts its
// items as changed and shows them. True when the list was taken over.
bool ItemListeZeigen(TSteuerSeite* seite, int kategorie, bool ehepartnerErlaubt, bool onTop);

} // namespace px::taxview
