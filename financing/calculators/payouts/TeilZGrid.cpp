/*
 * Shows the payout rows of a TTeilZRaster in a table and lets the user edit them in place. The
 * raster is the only store: the model reads from it and writes to it, and the delegate builds an
 * editor suited to the column and passes the value to the model's setData. That call updates the
 * raster, redistributes the shares where an amount or percentage changed, and then refreshes the
 * view. Table rows count from 0 and raster rows from 1, hence the + 1 wherever the model calls the
 * raster. Normalisiert tells the grid to renew its total.
 */
#include "financing/calculators/payouts/TeilZGrid.h"

#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

namespace {

// Five decimals, as many as the percentage editor accepts: 12.5 reads "12,50000%".
QString prozentText(double v) { return germanLocale().toString(v, 'f', 5) + QLatin1Char('%'); }

// Supplies the editors and remembers the open one, so that TTeilZView can close it when its row
// scrolls away.
class TTeilZDelegate : public QStyledItemDelegate {
public:
    TTeilZDelegate(TTeilZRaster& raster, QObject* parent) : QStyledItemDelegate(parent), m_raster(raster) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        switch (index.column()) {
        case TTeilZModel::Datum: {
            auto* e = new QDateEdit(parent);
            e->setObjectName(QStringLiteral("DateTimePickerTeilZ"));
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            // A limit of 0 means none, so the date editor then keeps its own default range.
            if (m_raster.UntereGrenze > 0)
                e->setMinimumDate(dateFromDayNumber(m_raster.UntereGrenze));
            if (m_raster.ObereGrenze > 0)
                e->setMaximumDate(dateFromDayNumber(m_raster.ObereGrenze));
            m_editor = e;
            return e;
        }
        case TTeilZModel::Prozent:
        case TTeilZModel::Betrag: {
            auto* e = new controls::TFloatEdit(parent);
            const bool prozent = index.column() == TTeilZModel::Prozent;
            e->setObjectName(prozent ? QStringLiteral("EDTeilZProz") : QStringLiteral("EDTeilZDM"));
            // Percentages take three digits before the comma and five after it, amounts twelve and
            // two; neither may be negative.
            e->SetVorkomma(prozent ? 3 : 12);
            e->SetNachkomma(prozent ? 5 : 2);
            e->SetNegativ(false);
            m_editor = e;
            return e;
        }
        default: {
            auto* e = new QLineEdit(parent);
            e->setObjectName(QStringLiteral("EDTeilZKomment"));
            e->setMaxLength(255);
            m_editor = e;
            return e;
        }
        }
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Cleared by hand because the base class deletes the editor later, so the QPointer would
        // still point to it for a while. The comparison protects an editor opened in the meantime.
        if (m_editor == editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    QWidget* OffenerEditor() const { return m_editor; }

    // The selected cell shows its text plainly, as the editor over it will, not in the highlight.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!(option.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool an = option.state & QStyle::State_Enabled;
        painter->save();
        // The disabled grey matches the background SetGridEnabled gives the table, so a selected
        // cell does not stand out in a locked grid.
        painter->fillRect(option.rect, an ? option.palette.color(QPalette::Active, QPalette::Window) : QColor(218, 218, 218));
        painter->setPen(option.palette.color(an ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter->setFont(option.font);
        // Clipped, so that a long remark does not run into the neighbouring cell.
        painter->setClipRect(option.rect);
        // Selected figures are drawn at the left too, although the model aligns them right in
        // unselected cells.
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

protected:
    // Return in an editor moves on as Tab does: the value goes in and the next cell is edited.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            auto* editor = qobject_cast<QWidget*>(object);
            if (editor && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                // The value is committed before the editor is closed, as closing discards it.
                // Shift+Return goes to the previous cell.
                emit commitData(editor);
                emit closeEditor(editor, k->modifiers() & Qt::ShiftModifier ? EditPreviousItem : EditNextItem);
                // Reporting the key as handled keeps the base class from processing Return a
                // second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            // A row without a date (0) opens on the earliest permitted day, and an older date is
            // raised to it.
            QDate date = v.toDouble() > 0 ? dateFromDayNumber(v.toDouble()) : d->minimumDate();
            d->setDate(std::max(date, d->minimumDate()));
        } else if (auto* f = dynamic_cast<controls::TFloatEdit*>(editor)) {
            f->SetZahl(v.toDouble());
            f->selectAll();
        } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
            l->setText(v.toString());
            l->selectAll();
        }
    }
    // Dates go back as day numbers, the form in which data() delivers them for editing. A cleared
    // number field counts as 0.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* d = qobject_cast<QDateEdit*>(editor))
            model->setData(index, toDayNumber(d->date()));
        else if (auto* f = dynamic_cast<controls::TFloatEdit*>(editor))
            model->setData(index, f->text().trimmed().isEmpty() ? 0.0 : f->Zahl());
        else if (auto* l = qobject_cast<QLineEdit*>(editor))
            model->setData(index, l->text());
    }

private:
    TTeilZRaster& m_raster;
    // Mutable because Qt declares createEditor and destroyEditor const.
    mutable QPointer<QWidget> m_editor;
};

// The editor follows its cell when the grid scrolls; once the row is out of view the value goes in
// and the editor closes.
class TTeilZView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void scrollContentsBy(int dx, int dy) override
    {
        // The base class scrolls first, so that visualRect below gives the cell's new position.
        QTableView::scrollContentsBy(dx, dy);
        // The unchecked cast relies on TTeilZGrid installing a TTeilZDelegate on this view.
        auto* delegate = static_cast<TTeilZDelegate*>(itemDelegate());
        QWidget* editor = delegate->OffenerEditor();
        if (state() != EditingState || !editor || !currentIndex().isValid())
            return;
        const QRect zelle = visualRect(currentIndex());
        // A cell cut off by the upper edge already counts as out of view: a top of -3 closes the
        // editor.
        if (zelle.top() >= 0 && zelle.bottom() <= viewport()->height())
            return;
        // Committing first keeps what was typed; NoHint then closes without opening another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
};

} // namespace

TTeilZModel::TTeilZModel(TTeilZRaster& raster, QObject* parent) : QAbstractTableModel(parent), m_raster(raster)
{
    // The number of rows the view has been told about. It may lag behind the raster until
    // Aktualisieren evens the two out.
    m_zeilen = m_raster.ZeilenAnzahl();
}

// A table has no child rows, so a valid parent gives 0, as Qt's model rules require.
int TTeilZModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_zeilen; }
int TTeilZModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant TTeilZModel::data(const QModelIndex& index, int role) const
{
    // Checked against the raster, not m_zeilen, because the raster may have lost rows the view has
    // not yet been told about.
    if (!index.isValid() || index.row() >= m_raster.ZeilenAnzahl())
        return {};
    const TTeilZZeile& z = m_raster.Zeile(index.row() + 1);
    // Editors get the raw values, while the display role further down returns formatted text.
    if (role == Qt::EditRole || role == Qt::UserRole) {
        switch (index.column()) {
        case Datum:
            return z.Datum;
        case Prozent:
            return z.Anteil();
        case Betrag:
            return z.Betrag;
        default:
            return z.Kommentar;
        }
    }
    if (role == Qt::TextAlignmentRole && (index.column() == Prozent || index.column() == Betrag))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Datum:
        return z.Datum > 0 ? formatDate(z.Datum) : QString();
    case Prozent:
        // A row without a percentage leaves this column and the amount blank, so an unfilled row
        // does not show zeros.
        return z.Prozent ? prozentText(*z.Prozent) : QString();
    case Betrag:
        return z.Prozent ? germanLocale().toString(z.Betrag, 'f', 2) + FinanzSettings().WaehrungsText() : QString();
    default:
        return z.Kommentar;
    }
}

QVariant TTeilZModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    static const char* const k[] = {"Datum", "Prozent", "Betrag", "Bemerkung"};
    return section >= 0 && section < 4 ? QString::fromUtf8(k[section]) : QString();
}

Qt::ItemFlags TTeilZModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The raster decides which rows can be edited; setData asks it again before writing.
    if (index.isValid() && m_raster.KannBearbeiten(index.row() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TTeilZModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_raster.KannBearbeiten(index.row() + 1))
        return false;
    const int row = index.row() + 1;
    // The edited row becomes the raster's current one before any value is set.
    m_raster.SetAktuelleZeile(row);
    switch (index.column()) {
    case Datum:
        // A new date does not reorder the rows; that happens on a click on the "Datum" heading.
        m_raster.SetzeDatum(row, value.toDouble());
        break;
    case Prozent:
        // Shares are redistributed only if the raster reports that it took the value.
        if (m_raster.SetzeProzent(row, value.toDouble()))
            m_raster.Normalisieren();
        break;
    case Betrag:
        if (m_raster.SetzeBetrag(row, value.toDouble()))
            m_raster.Normalisieren();
        break;
    default:
        m_raster.SetzeKommentar(row, value.toString());
        break;
    }
    // The whole table is refreshed, because normalising can change other rows and their number.
    Aktualisieren();
    if (index.column() == Prozent || index.column() == Betrag)
        emit Normalisiert();
    return true;
}

void TTeilZModel::Aktualisieren()
{
    const int neu = m_raster.ZeilenAnzahl();
    if (neu > m_zeilen) {
        // Qt needs the change announced before the count moves. Going from 3 to 5 rows announces 3
        // to 4 as inserted, and going back announces the same two as removed.
        beginInsertRows({}, m_zeilen, neu - 1);
        m_zeilen = neu;
        endInsertRows();
    } else if (neu < m_zeilen) {
        beginRemoveRows({}, neu, m_zeilen - 1);
        m_zeilen = neu;
        endRemoveRows();
    }
    // Rows are added and removed at the end whatever happened in the raster, so all cells are
    // reported as changed to make their contents right. An empty table has no valid index to
    // report.
    if (m_zeilen > 0)
        emit dataChanged(index(0, 0), index(m_zeilen - 1, 3));
}

void TTeilZModel::Normalisieren()
{
    // For callers that changed the raster directly: the shares are worked out first, then the view
    // and the total follow.
    m_raster.Normalisieren();
    Aktualisieren();
    emit Normalisiert();
}

TTeilZGrid::TTeilZGrid(bool mitSumme, QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // Model and delegate share the grid's own raster by reference, so a change made through one is
    // seen by the other.
    m_model = new TTeilZModel(m_raster, this);
    StringGridTeilZ = new TTeilZView(this);
    StringGridTeilZ->setObjectName(QStringLiteral("StringGridTeilZ"));
    StringGridTeilZ->setModel(m_model);
    StringGridTeilZ->setItemDelegate(new TTeilZDelegate(m_raster, StringGridTeilZ));
    // With all triggers on, selecting a cell already opens its editor.
    StringGridTeilZ->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGridTeilZ->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridTeilZ->verticalHeader()->setDefaultSectionSize(21);
    StringGridTeilZ->horizontalHeader()->setStretchLastSection(true);
    // The remark column gets no width of its own, as it stretches over the remaining space.
    for (int c = 0; c < 3; ++c)
        StringGridTeilZ->setColumnWidth(c, 150);
    // A click on "Datum" puts the payouts in date order.
    connect(StringGridTeilZ->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section != TTeilZModel::Datum)
            return;
        // Sorting works on the raster behind the model's back, so the view has to be refreshed
        // afterwards.
        m_raster.NachDatumSortieren();
        m_model->Aktualisieren();
    });
    lay->addWidget(StringGridTeilZ);
    if (mitSumme) {
        auto* zeile = new QHBoxLayout;
        zeile->addStretch();
        zeile->addWidget(new QLabel(QStringLiteral("Summe der Teilbeträge"), this));
        LSumme = new QLabel(this);
        LSumme->setObjectName(QStringLiteral("LSummeTeilZ"));
        zeile->addWidget(LSumme);
        lay->addLayout(zeile);
        // Connected only when the total is wanted; the call after it fills the label before the
        // first edit.
        connect(m_model, &TTeilZModel::Normalisiert, this, &TTeilZGrid::summe);
        summe();
    }
}

void TTeilZGrid::summe()
{
    if (LSumme)
        LSumme->setText(FormatFinanzBetrag(m_raster.Basis));
}

void TTeilZGrid::SetGridEnabled(bool on)
{
    // Disabling also stops editing, while the grey makes the locked state visible.
    StringGridTeilZ->setEnabled(on);
    StringGridTeilZ->setStyleSheet(on ? QString() : QStringLiteral("QTableView { background: rgb(218,218,218); }"));
}

} // namespace px
