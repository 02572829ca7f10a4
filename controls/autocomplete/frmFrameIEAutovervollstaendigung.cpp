/*
 * Shows suggestions under an input field in a table view over two stacked models: the dataset
 * model supplies the rows, and an identity proxy swaps in path texts and row colours. SetListe
 * binds dataset, input and kind, chooses the visible columns and makes the first row current;
 * Weiter and Zurueck move that row, and DBGRidListeClick writes its text into the input. While
 * shown, the frame filters the application's events to decide when to close. Its height follows
 * the row count, capped by the height last set from outside. The column test and the path function
 * are shared by all lists of the process.
 */
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"

#include "controls/grids/Outldbgr.h"
#include "data/sql/uVXSqlBase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace px::controls {

namespace {

std::function<bool()>& mehrspaltigTest()
{
    static std::function<bool()> test;
    return test;
}

// SetListe copies this function into the proxy, so a path function installed later reaches a list
// only at its next SetListe.
TAutoListModel::TPfadFunktion& kategoriePfad()
{
    static TAutoListModel::TPfadFunktion pfad;
    return pfad;
}

} // namespace

TAutoListModel::TAutoListModel(QObject* parent) : QIdentityProxyModel(parent)
{
    // A new list starts without a selected row until the view sets one.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_aktuell = -1; });
}

void TAutoListModel::SetZeilenFarbe(TZeilenFarbe farbe)
{
    m_farbe = std::move(farbe);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

void TAutoListModel::zeileGeaendert(int row)
{
    // The row is -1 before the first selection and after a reset. Without a colour rule the
    // selection changes nothing the model returns, so no signal is needed.
    if (m_farbe && row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

void TAutoListModel::SetAktuelleZeile(int row)
{
    if (row == m_aktuell)
        return;
    const int alt = m_aktuell;
    // The new row is stored before either signal goes out, because views answer dataChanged by
    // calling data(), which compares against m_aktuell.
    m_aktuell = row;
    zeileGeaendert(alt);
    zeileGeaendert(row);
}

void TAutoListModel::SetPfad(int bezeichnungSpalte, int idSpalte, TPfadFunktion pfad)
{
    // The reset also sets the selected row back to -1 through the constructor's connection, so a
    // row has to be chosen after this call, as SetListe does.
    beginResetModel();
    m_bezeichnung = bezeichnungSpalte;
    m_id = idSpalte;
    m_pfad = std::move(pfad);
    endResetModel();
}

QVariant TAutoListModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && m_pfad && m_bezeichnung >= 0 && m_id >= 0 && index.isValid()
        && index.column() == m_bezeichnung) {
        // The ID comes from the same row through the base class, past this override. An empty path
        // falls through to the row's own text.
        const int id = QIdentityProxyModel::data(index.siblingAtColumn(m_id), Qt::EditRole).toInt();
        const QString pfad = m_pfad(id);
        if (!pfad.isEmpty())
            return pfad;
    }
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_farbe && index.isValid()) {
        QColor schrift;
        // One call of the rule yields both colours. If it leaves the text colour invalid, the
        // foreground falls through to the source model.
        const QColor hintergrund = m_farbe(index.row(), index.row() == m_aktuell, schrift);
        if (role == Qt::BackgroundRole)
            return hintergrund;
        if (schrift.isValid())
            return schrift;
    }
    return QIdentityProxyModel::data(index, role);
}

TFrameIEAutovervollstaendigung::TFrameIEAutovervollstaendigung(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameIEAutovervollstaendigung"));
    setFrameShape(QFrame::Box);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGRidListe"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setAlternatingRowColors(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setFocusPolicy(Qt::NoFocus); // the input keeps the focus while the user types
    m_grid->setMinimumHeight(kZeilenHoehe); // a list of one row may be one row high
    m_model = new TDataSetModel(this);
    m_proxy = new TAutoListModel(this);
    m_proxy->setSourceModel(m_model);
    m_grid->setModel(m_proxy);
    connect(m_grid, &QTableView::clicked, this, [this] { DBGRidListeClick(); });
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { m_proxy->SetAktuelleZeile(current.isValid() ? current.row() : -1); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout must not force a minimum size on the frame, since HoeheAnpassen shrinks it down
    // to a single row.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_grid);
    hide();
}

TFrameIEAutovervollstaendigung::~TFrameIEAutovervollstaendigung() = default;

void TFrameIEAutovervollstaendigung::SetMehrspaltigTest(std::function<bool()> test)
{
    mehrspaltigTest() = std::move(test);
}

void TFrameIEAutovervollstaendigung::SetZeilenFarbe(TAutoListModel::TZeilenFarbe farbe)
{
    // farbe is tested before the next line moves it away.
    m_grid->setAlternatingRowColors(!farbe);
    m_proxy->SetZeilenFarbe(std::move(farbe));
}

void TFrameIEAutovervollstaendigung::SetKategoriePfad(TAutoListModel::TPfadFunktion pfad)
{
    kategoriePfad() = std::move(pfad);
}

int TFrameIEAutovervollstaendigung::SetListe(TVXDataSet* daten, QWidget* input, int art)
{
    m_art = art;
    if (!daten)
        return 0;
    const bool mehrspaltig = art == 2 && mehrspaltigTest() && mehrspaltigTest()();
    m_daten = daten;
    m_input = input;
    m_model->SetDataSet(daten); // one column per field
    const int bez = daten->FieldIndex(QStringLiteral("Bezeichnung"));
    const int id = daten->FieldIndex(QStringLiteral("DatensatzID"));
    // Kinds other than 1 get an empty function, which also removes the path lookup left by an
    // earlier category list.
    m_proxy->SetPfad(bez, id, art == 1 ? kategoriePfad() : TAutoListModel::TPfadFunktion());
    m_grid->setSelectionBehavior(mehrspaltig ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    const int konto = daten->FieldIndex(QStringLiteral("kontoID"));
    for (int c = 0; c < daten->FieldCount(); ++c) {
        // With the fields Bezeichnung, BLZ, kontoID and DatensatzID, the wide form shows columns 0
        // and 1, the narrow one only column 0.
        const bool hidden = mehrspaltig ? (c == konto || c == id) : c != bez;
        m_grid->setColumnHidden(c, hidden);
    }
    m_grid->horizontalHeader()->setStretchLastSection(!mehrspaltig);
    if (m_proxy->rowCount() > 0)
        m_grid->setCurrentIndex(m_proxy->index(0, bez >= 0 ? bez : 0));
    if (isVisible())
        HoeheAnpassen();
    return daten->RecordCount();
}

void TFrameIEAutovervollstaendigung::HoeheAnpassen()
{
    if (m_passtAn || m_vorgabeHoehe <= 0)
        return;
    const int zeilen = qMax(1, m_proxy->rowCount());
    // With both frame widths at 1, one row needs 17 + 2 * (1 + 1) = 21 pixels. Under a given
    // height of 85, four rows take 72 and five are cut from 89 to 85.
    const int hoehe = qMin(m_vorgabeHoehe, zeilen * kZeilenHoehe + 2 * (frameWidth() + m_grid->frameWidth()));
    if (hoehe == height())
        return;
    QRect r = geometry();
    // A list placed above its input keeps its lower edge at the input.
    QWidget* input = m_input.data();
    // The list counts as above when its lower edge lies over the input's vertical middle, measured
    // in the frame's parent. mapTo requires that parent to be an ancestor of the input.
    const bool oben = input && parentWidget() && input->parentWidget()
                      && r.bottom() < input->mapTo(parentWidget(), QPoint(0, 0)).y() + input->height() / 2;
    // QRect::bottom() is top + height - 1, hence the + 1. A list from 100 to 184 that shrinks to
    // 21 pixels gets top 164 and still ends at 184.
    if (oben)
        r.setTop(r.bottom() + 1 - hoehe);
    else
        r.setHeight(hoehe);
    // The flag makes resizeEvent ignore this change; otherwise the shrunken height would become
    // the new cap and the list could not grow again.
    m_passtAn = true;
    setGeometry(r);
    m_passtAn = false;
}

void TFrameIEAutovervollstaendigung::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_passtAn)
        return;
    m_vorgabeHoehe = height();
    HoeheAnpassen();
}

void TFrameIEAutovervollstaendigung::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The filter sits on the application because the clicks that close the list land on other
    // widgets. hideEvent removes it again.
    qApp->installEventFilter(this);
}

void TFrameIEAutovervollstaendigung::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}

bool TFrameIEAutovervollstaendigung::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // Escape closes the list, never the window around it: the dialog's cancel and its shortcuts
        // would throw away everything typed so far.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Qt sends ShortcutOverride before KeyPress. Accepting it stops shortcuts from taking
            // the key, and the list stays open until the KeyPress, since hiding earlier would
            // remove the filter and let that press through.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == window()) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    hide();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && !isAncestorOf(w) && w != m_input.data())
            hide();
        break;
    case QEvent::FocusOut:
        // A click on the list leaves the focus in the input (the list takes none); a popup (the
        // input's context menu) comes back to it.
        if (watched == m_input.data() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            hide();
        break;
    default:
        break;
    }
    return false;
}

void TFrameIEAutovervollstaendigung::HideList()
{
    // The frame holds the dataset by plain pointer, so the caller keeps it alive until this call
    // or until another one is set.
    m_model->SetDataSet(nullptr);
    m_daten = nullptr;
    hide();
}

int TFrameIEAutovervollstaendigung::AktuelleZeile() const
{
    if (m_proxy->rowCount() == 0)
        return -1;
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : 0;
}

bool TFrameIEAutovervollstaendigung::Weiter()
{
    const int row = AktuelleZeile();
    if (row < 0 || row + 1 >= m_proxy->rowCount())
        return false;
    // The column is kept; without a current index it is -1, which qMax turns into 0.
    m_grid->setCurrentIndex(m_proxy->index(row + 1, qMax(0, m_grid->currentIndex().column())));
    return true;
}

bool TFrameIEAutovervollstaendigung::Zurueck()
{
    const int row = AktuelleZeile();
    if (row <= 0)
        return false;
    m_grid->setCurrentIndex(m_proxy->index(row - 1, qMax(0, m_grid->currentIndex().column())));
    return true;
}

void TFrameIEAutovervollstaendigung::DBGRidListeClick()
{
    const int row = AktuelleZeile();
    if (m_daten && row >= 0) {
        // The proxy keeps row order, so the view's row number is also the dataset's position.
        m_daten->MoveTo(row);
        const QString text = m_daten->FieldByName(QStringLiteral("Bezeichnung")).AsString();
        // An entry without text leaves what the user typed. A destroyed input, or one that is no
        // QLineEdit, gets nothing, and the list still closes.
        if (auto* edit = qobject_cast<QLineEdit*>(m_input.data())) {
            if (!text.isEmpty())
                edit->setText(text);
            if (edit->isEnabled() && edit->isVisible())
                edit->setFocus();
        }
    }
    hide();
}

} // namespace px::controls
