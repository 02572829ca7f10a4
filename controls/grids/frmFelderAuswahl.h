#pragma once
// The dialog in which the user picks which columns of a grid are shown and in which order. Every
// change applies to the grid at once. Columns are told apart by their ID, so two columns may share
// a caption.
#include <QDialog>
#include <QListWidget>
#include <functional>

class QGroupBox;
class QPushButton;

namespace px::controls {

class TNewCustomGrid;

// What the dialog reads of a grid, its columns in display order, and how it hands the choice back:
// the IDs of the columns to show, in their order.
struct TSpaltenZugriff {
    std::function<int()> anzahl;
    std::function<int(int spalte)> id;
    std::function<QString(int spalte)> titel;
    std::function<bool(int spalte)> sichtbar;
    std::function<void(const QList<int>& ids)> anwenden;
};

// A list of the dialog that hands drops to the dialog.
class TChooserList : public QListWidget {
    Q_OBJECT
public:
    explicit TChooserList(QWidget* parent = nullptr);
    // Source list and the row under the drop point (-1 below the last entry).
    std::function<void(TChooserList* source, int row)> OnDrop;
    // Colours a list for the focus it gains (true) or loses: the shell's input colours, which the
    // program installs; without them the lists keep their colour.
    static std::function<void(QWidget*, bool)>& FokusFarbe();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TFormFelderauswahl : public QDialog {
    Q_OBJECT
public:
    explicit TFormFelderauswahl(QWidget* parent = nullptr);

    void LoadColumns(TNewCustomGrid* grid);
    // Any other grid; a caption beginning with "_" is not offered.
    void LoadColumns(TSpaltenZugriff zugriff);

    void btnHinzuClick();
    void btnwegClick();
    void btnUpClick();
    void btndownClick();
    // A drop on the shown list: from the choice list it adds; from the shown list itself it moves
    // the current entry to the row (-1: the end).
    void ListBoxAnzeigenDragDrop(QListWidget* source, int row);
    void ListBoxAuswahlDragDrop(QListWidget* source);
    void ApplyColumns();

    QListWidget* ListBoxAuswahl() const { return m_auswahl; }
    QListWidget* ListBoxAnzeigen() const { return m_anzeigen; }
    QPushButton* BtnOk() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Moves the selected entries (or the current one) to the end of the other list.
    void MoveEntries(QListWidget* from, QListWidget* to);

    TSpaltenZugriff m_zugriff;
    TChooserList* m_auswahl;
    TChooserList* m_anzeigen;
    QPushButton* m_hinzu;
    QPushButton* m_weg;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_ok;
};

} // namespace px::controls
