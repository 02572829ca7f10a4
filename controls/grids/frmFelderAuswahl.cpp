/*
 * Lets the user choose which columns a grid shows and in what order, with one list of available
 * and one of shown columns. LoadColumns() fills both lists through a set of callbacks, so the
 * dialog works on a grid or on anything else that supplies them. Buttons, double clicks and drops
 * move entries between or within the lists and then call ApplyColumns(), which passes the ids of
 * the shown list in list order to the callback. Changes therefore take effect at once; OK merely
 * closes the dialog, and closing it otherwise undoes nothing.
 */
#include "controls/grids/frmFelderAuswahl.h"

#include "controls/grids/OutlGrid.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::controls {

namespace {
// Entries carry the column's id rather than its position, because positions shift as soon as a
// change is applied.
constexpr int kIdRole = Qt::UserRole + 1;
}

TChooserList::TChooserList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// One hook shared by all chooser lists, returned by reference so that it can be assigned. It
// starts out empty, hence the test before each call.
std::function<void(QWidget*, bool)>& TChooserList::FokusFarbe()
{
    static std::function<void(QWidget*, bool)> hook;
    return hook;
}

void TChooserList::focusInEvent(QFocusEvent* event)
{
    if (FokusFarbe())
        FokusFarbe()(this, true);
    QListWidget::focusInEvent(event);
}

void TChooserList::focusOutEvent(QFocusEvent* event)
{
    if (FokusFarbe())
        FokusFarbe()(this, false);
    QListWidget::focusOutEvent(event);
}

// Any drag is accepted here whatever it carries; dropEvent() sorts out those that do not come from
// a chooser list.
void TChooserList::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void TChooserList::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void TChooserList::dropEvent(QDropEvent* event)
{
    // The dialog moves the entries itself; the list never takes the dropped data.
    auto* source = qobject_cast<TChooserList*>(event->source());
    const QModelIndex at = indexAt(event->position().toPoint());
    // After a drag that ends as a move, Qt deletes the dragged rows from the source list. Ignoring
    // the action prevents that, since the drop handlers have already moved the entries.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // Row -1 means the drop landed below the last entry.
    if (OnDrop && source)
        OnDrop(source, at.isValid() ? at.row() : -1);
}

TFormFelderauswahl::TFormFelderauswahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFelderauswahl"));
    setWindowTitle(QStringLiteral("Anzuzeigende Felder auswählen"));
    m_auswahl = new TChooserList;
    m_auswahl->setObjectName(QStringLiteral("ListBoxAuswahl"));
    m_anzeigen = new TChooserList;
    m_anzeigen->setObjectName(QStringLiteral("ListBoxAnzeigen"));
    auto* boxAuswahl = new QGroupBox(QStringLiteral("Mögliche Felder"));
    (new QVBoxLayout(boxAuswahl))->addWidget(m_auswahl);
    auto* boxAnzeigen = new QGroupBox(QStringLiteral("Angezeigte Felder"));
    (new QVBoxLayout(boxAnzeigen))->addWidget(m_anzeigen);
    m_hinzu = new QPushButton(QStringLiteral("Hinzufügen"));
    m_weg = new QPushButton(QStringLiteral("Entfernen"));
    m_up = new QPushButton(QStringLiteral("Nach oben"));
    m_down = new QPushButton(QStringLiteral("Nach unten"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_hinzu->setObjectName(QStringLiteral("btnHinzu"));
    m_weg->setObjectName(QStringLiteral("btnweg"));
    m_up->setObjectName(QStringLiteral("btnUp"));
    m_down->setObjectName(QStringLiteral("btndown"));
    m_ok->setObjectName(QStringLiteral("BtnOk"));
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_hinzu);
    middle->addWidget(m_weg);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(m_up);
    right->addWidget(m_down);
    right->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(boxAuswahl);
    lists->addLayout(middle);
    lists->addWidget(boxAnzeigen);
    lists->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_ok);
    // Installed on the dialog itself, this layout makes the widgets of the nested layouts children
    // of the dialog, which then deletes them.
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists);
    all->addLayout(bottom);

    connect(m_hinzu, &QPushButton::clicked, this, &TFormFelderauswahl::btnHinzuClick);
    connect(m_weg, &QPushButton::clicked, this, &TFormFelderauswahl::btnwegClick);
    connect(m_up, &QPushButton::clicked, this, &TFormFelderauswahl::btnUpClick);
    connect(m_down, &QPushButton::clicked, this, &TFormFelderauswahl::btndownClick);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_auswahl, &QListWidget::itemDoubleClicked, this, [this] { btnHinzuClick(); });
    connect(m_anzeigen, &QListWidget::itemDoubleClicked, this, [this] { btnwegClick(); });
    m_anzeigen->OnDrop = [this](TChooserList* source, int row) { ListBoxAnzeigenDragDrop(source, row); };
    m_auswahl->OnDrop = [this](TChooserList* source, int) { ListBoxAuswahlDragDrop(source); };
    m_up->setFocus();
}

void TFormFelderauswahl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_up->setFocus();
}

// The callbacks keep the bare grid pointer, so the grid must outlive their use by the dialog.
void TFormFelderauswahl::LoadColumns(TNewCustomGrid* grid)
{
    TSpaltenZugriff z;
    z.anzahl = [grid] { return grid->ColCount(); };
    z.id = [grid](int c) { return grid->ColumnId(c); };
    z.titel = [grid](int c) { return grid->ColumnCaption(c); };
    // A column of width 0 counts as hidden even if its visible flag is set.
    z.sichtbar = [grid](int c) { return grid->ColVisible(c) && grid->ColWidth(c) > 0; };
    z.anwenden = [grid](const QList<int>& shown) {
        for (int c = grid->ColCount() - 1; c >= 0; --c)
            grid->SetColVisible(c, shown.contains(grid->ColumnId(c)));
        // Shown columns first, in the list's order; hidden ones keep their order behind them.
        for (int pos = 0; pos < shown.size(); ++pos) {
            // Positions before pos are already settled, so the search starts there. Ids 1, 2, 3, 4
            // with 3 and 1 shown become 3, 1, 2, 4.
            for (int c = pos; c < grid->ColCount(); ++c) {
                if (grid->ColumnId(c) == shown[pos]) {
                    grid->MoveColumn(c, pos);
                    break;
                }
            }
        }
        grid->FitColumnsToWidth();
    };
    LoadColumns(std::move(z));
}

// Only anwenden may be empty; the other callbacks are called without a check. Entries keep the
// column order in both lists.
void TFormFelderauswahl::LoadColumns(TSpaltenZugriff zugriff)
{
    m_auswahl->clear();
    m_anzeigen->clear();
    m_zugriff = std::move(zugriff);
    for (int c = 0; c < m_zugriff.anzahl(); ++c) {
        const QString caption = m_zugriff.titel(c);
        // Such columns appear in neither list, so their ids are not among the shown ones, and the
        // grid version of anwenden hides them.
        if (caption.startsWith(QLatin1Char('_')))
            continue;
        auto* item = new QListWidgetItem(caption);
        item->setData(kIdRole, m_zugriff.id(c));
        (m_zugriff.sichtbar(c) ? m_anzeigen : m_auswahl)->addItem(item);
    }
}

// With several entries selected all of them move, otherwise the current one does, selected or not.
// takeItem() gives up ownership and addItem() passes it to the other list.
void TFormFelderauswahl::MoveEntries(QListWidget* from, QListWidget* to)
{
    if (from->selectedItems().size() > 1) {
        // Runs backwards because taking an entry shifts the rows after it. The entries are
        // therefore appended in reverse: A, B, C arrive as C, B, A, which is also their column
        // order.
        for (int i = from->count() - 1; i >= 0; --i)
            if (from->item(i)->isSelected())
                to->addItem(from->takeItem(i));
    } else if (from->currentRow() >= 0) {
        to->addItem(from->takeItem(from->currentRow()));
    }
}

void TFormFelderauswahl::btnHinzuClick()
{
    MoveEntries(m_auswahl, m_anzeigen);
    ApplyColumns();
    m_auswahl->setFocus();
}

void TFormFelderauswahl::btnwegClick()
{
    MoveEntries(m_anzeigen, m_auswahl);
    ApplyColumns();
    m_anzeigen->setFocus();
}

void TFormFelderauswahl::btnUpClick()
{
    const int row = m_anzeigen->currentRow();
    if (row <= 0)
        return;
    // Cleared so that only the moved entry is selected afterwards; a leftover selection would make
    // the next Remove take several entries.
    m_anzeigen->clearSelection();
    m_anzeigen->insertItem(row - 1, m_anzeigen->takeItem(row));
    ApplyColumns();
    m_anzeigen->setFocus();
    m_anzeigen->setCurrentRow(row - 1);
}

void TFormFelderauswahl::btndownClick()
{
    const int row = m_anzeigen->currentRow();
    if (row < 0 || row >= m_anzeigen->count() - 1)
        return;
    m_anzeigen->clearSelection();
    // The entry is taken out before the insertion, so row + 1 lies behind its former successor: A,
    // B, C with row 0 becomes B, A, C.
    m_anzeigen->insertItem(row + 1, m_anzeigen->takeItem(row));
    ApplyColumns();
    m_anzeigen->setFocus();
    m_anzeigen->setCurrentRow(row + 1);
}

void TFormFelderauswahl::ListBoxAnzeigenDragDrop(QListWidget* source, int row)
{
    if (source != m_anzeigen) {
        // An entry from the other list is appended at the end; the drop position counts only for
        // moves within the shown list.
        btnHinzuClick();
        return;
    }
    const int from = m_anzeigen->currentRow();
    if (from < 0)
        return;
    // row was found before the entry is taken out, so the direction matters: in A, B, C, dropping
    // A on C gives B, C, A, while dropping C on A gives C, A, B.
    QListWidgetItem* item = m_anzeigen->takeItem(from);
    if (row < 0 || row >= m_anzeigen->count() + 1)
        m_anzeigen->addItem(item);
    else
        m_anzeigen->insertItem(row, item);
    m_anzeigen->setCurrentItem(item);
    ApplyColumns(); // the end of a drag inside the shown list
}

// A drop from this list onto itself changes nothing, as the order of available entries has no
// effect on the columns.
void TFormFelderauswahl::ListBoxAuswahlDragDrop(QListWidget* source)
{
    if (source == m_anzeigen)
        btnwegClick();
}

// The order of the shown list becomes the column order, so callers must finish moving entries
// before this call. Without a callback it does nothing.
void TFormFelderauswahl::ApplyColumns()
{
    if (!m_zugriff.anwenden)
        return;
    QList<int> shown;
    for (int i = 0; i < m_anzeigen->count(); ++i)
        shown << m_anzeigen->item(i)->data(kIdRole).toInt();
    m_zugriff.anwenden(shown);
}

} // namespace px::controls
