/*
 * Shows the document folders of the database as a tree and carries out the commands to create,
 * rename, move, delete and search. A command changes the database through the folder routines;
 * OrdnerInFramesAktualisieren then reads the folder's row and has each living frame adjust its own
 * tree, so several open trees stay alike. The frame that gave the command finally focuses the
 * folder, which tells its listeners through OrdnerGewechselt. Rows are found by the id stored in
 * them, and signal blockers keep adjustments made by the code from being taken for user input.
 */
#include "documents/folders/FrameOrdner.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "documents/folders/frmNeuerOrdner.h"
#include "documents/store/uDokumentFilter.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uPXForm.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

namespace px::documents {

namespace {

// The ids travel with the rows as item data, because row positions change with sorting and moving.
constexpr int IdRolle = Qt::UserRole + 1;
constexpr int SystemRolle = Qt::UserRole + 2;
constexpr int SysFlagsRolle = Qt::UserRole + 3;
const char* const kMime = "application/x-pennox-dokumentordner";

// The living frames: the constructor enters a frame and the destructor takes it out, so the list
// owns none of them.
QList<TFrameDokumentOrdner*>& Frames()
{
    static QList<TFrameDokumentOrdner*> frames;
    return frames;
}

// Drags a folder onto another one; the frame decides and moves it.
class TOrdnerBaum : public controls::TVeltrumDBTreeList {
public:
    explicit TOrdnerBaum(TFrameDokumentOrdner* frame) : TVeltrumDBTreeList(frame), m_frame(frame)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
    }

protected:
    int Ziel(const QPoint& p) const
    {
        const QModelIndex i = indexAt(p);
        return i.isValid() ? i.data(IdRolle).toInt() : 0;
    }
    int Quelle() const { return currentIndex().isValid() ? currentIndex().data(IdRolle).toInt() : 0; }
    bool Erlaubt(int quelle, int ziel) const
    {
        // The root itself cannot be dragged, and ids below the root's are no valid target.
        if (quelle <= OrdnerWurzel || ziel < OrdnerWurzel || quelle == ziel)
            return false;
        // Not into its own subtree.
        for (QStandardItem* i = m_frame->Zeile(ziel); i; i = i->parent())
            if (i->data(IdRolle).toInt() == quelle)
                return false;
        return true;
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->source() == this)
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (e->source() == this && Erlaubt(Quelle(), Ziel(e->position().toPoint())))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override
    {
        // Reporting IgnoreAction keeps the view from removing the dragged row itself, as it would
        // after a move. The row is placed by ZeileAbgleichen once the database has accepted the
        // change.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        if (e->source() == this)
            m_frame->Verschieben(Quelle(), Ziel(e->position().toPoint()));
    }

private:
    TFrameDokumentOrdner* m_frame;
};

// The caller owns the item until it is hung into the model. It is not editable in place, so a name
// changes only through the rename command.
QStandardItem* Neu(const TOrdnerZeile& z)
{
    auto* item = new QStandardItem(z.name);
    item->setEditable(false);
    item->setData(z.id, IdRolle);
    item->setData(z.systemOrdner, SystemRolle);
    item->setData(z.sysFlags, SysFlagsRolle);
    item->setIcon(QApplication::style()->standardIcon(z.id == OrdnerSuchergebnisse ? QStyle::SP_FileDialogContentsView : QStyle::SP_DirIcon));
    return item;
}

} // namespace

// Slot for the document search, returned by reference so that it can be filled from elsewhere.
// While it is empty, Suchen shows a message instead.
std::function<int()>& DokumentSuchenDienst()
{
    static std::function<int()> dienst;
    return dienst;
}

TFrameDokumentOrdner::TFrameDokumentOrdner(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameDokumentOrdner"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    TreeDokumentOrdner = new TOrdnerBaum(this);
    TreeDokumentOrdner->setObjectName(QStringLiteral("TreeDokumentOrdner"));
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Ordner")});
    TreeDokumentOrdner->setModel(m_model);
    TreeDokumentOrdner->setSortingEnabled(true);
    TreeDokumentOrdner->sortByColumn(0, Qt::AscendingOrder);
    TreeDokumentOrdner->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeDokumentOrdner->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(TreeDokumentOrdner);

    PopupMenuOrdner = new QMenu(this);
    auto eintrag = [this](const char* name, const QString& text, const QKeySequence& taste, auto slot) {
        QAction* a = PopupMenuOrdner->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // An action that sits only in a popup menu does not get its key reliably; adding it to the
        // frame lets F2 and Delete work while the focus is in the tree.
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mNeuerOrdner = eintrag("mNeuerOrdner", QStringLiteral("Neuer Ordner..."), {}, [this] { NeuerOrdnerBefehl(); });
    PopupMenuOrdner->addSeparator();
    mUmbenennen = eintrag("mUmbenennen", QStringLiteral("Umbenennen..."), QKeySequence(Qt::Key_F2), [this] { UmbenennenBefehl(); });
    mLoeschen = eintrag("mLoeschen", QStringLiteral("Ordner löschen..."), QKeySequence(Qt::Key_Delete), [this] { LoeschenBefehl(); });
    PopupMenuOrdner->addSeparator();
    mSuchen = eintrag("mSuchen", QStringLiteral("Suchen..."), {}, [this] { Suchen(); });
    connect(TreeDokumentOrdner, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuOrdner->popup(TreeDokumentOrdner->viewport()->mapToGlobal(p)); });
    // Must come after setModel, which gives the view a new selection model, and after the menu
    // entries, which MenuePruefen switches.
    connect(TreeDokumentOrdner->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        MenuePruefen();
        emit OrdnerGewechselt(GetFocusedOrdnerID());
    });
    // Carries the user's ticks over into m_auswahl. Code that sets ticks on rows in the model
    // blocks its signals so that it does not come back through here.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (m_multi && item->isCheckable())
            m_auswahl.Setze(item->data(IdRolle).toInt(), item->checkState() == Qt::Checked);
    });
    Frames().append(this);
    shell::StyleFrame(this);
    // Loading comes last because it focuses the first row and so already runs the handler
    // connected above.
    DatasetLaden();
}

TFrameDokumentOrdner::~TFrameDokumentOrdner() { Frames().removeAll(this); }

// A folder that is its own parent, or whose parent is not in the tree, goes to the top level. The
// model owns the item afterwards.
void TFrameDokumentOrdner::Einhaengen(QStandardItem* item, int parent)
{
    QStandardItem* vater = parent != item->data(IdRolle).toInt() ? Zeile(parent) : nullptr;
    if (vater)
        vater->appendRow(item);
    else
        m_model->appendRow(item);
}

bool TFrameDokumentOrdner::DatasetLaden()
{
    if (!GlobalDatabase)
        return false;
    try {
        // The view hears nothing of the rebuild while the model is silent; the reset further down
        // makes it read the finished tree anew.
        const QSignalBlocker stumm(m_model);
        m_model->removeRows(0, m_model->rowCount());
        QList<TOrdnerZeile> offen = LadeOrdner(GlobalDatabase);
        // Parents first: rows whose parent is not placed yet wait for another round.
        while (!offen.isEmpty()) {
            QList<TOrdnerZeile> rest;
            for (const TOrdnerZeile& z : offen) {
                // With the rows C below B, B below A and A as its own parent, the first round
                // places A, the second B and the third C. A round that places nothing ends the
                // loop, so circular parents cannot keep it running.
                if (z.parent == z.id || Zeile(z.parent))
                    Einhaengen(Neu(z), z.parent);
                else
                    rest << z;
            }
            if (rest.size() == offen.size()) { // unreachable folders stay visible at the top
                for (const TOrdnerZeile& z : rest)
                    m_model->appendRow(Neu(z));
                break;
            }
            offen = rest;
        }
        SetMultiSelect(m_multi);
        m_model->sort(0);
        TreeDokumentOrdner->reset();
        TreeDokumentOrdner->expandToDepth(0);
        if (m_model->rowCount() > 0)
            TreeDokumentOrdner->setCurrentIndex(m_model->index(0, 0));
        MenuePruefen();
        return true;
    } catch (const std::exception& e) {
        LogException(e, objectName() + QStringLiteral(".DatasetLaden"));
    }
    return false;
}

// Searches all levels and returns the first hit, or null if the id is not in the tree.
QStandardItem* TFrameDokumentOrdner::Zeile(int id) const
{
    const QModelIndexList treffer = m_model->match(m_model->index(0, 0), IdRolle, id, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : m_model->itemFromIndex(treffer.first());
}

int TFrameDokumentOrdner::GetFocusedOrdnerID() const
{
    const QModelIndex i = TreeDokumentOrdner->currentIndex();
    return i.isValid() ? i.data(IdRolle).toInt() : 0;
}

bool TFrameDokumentOrdner::FocusOrdner(int id, bool expand)
{
    // Setting the same current row again would raise no signal, so it is sent by hand; listeners
    // then reload after a rename or a repeated search.
    if (GetFocusedOrdnerID() == id && id != 0) {
        emit OrdnerGewechselt(id);
        return true;
    }
    QStandardItem* item = Zeile(id);
    if (!item)
        return false;
    TreeDokumentOrdner->setCurrentIndex(item->index());
    if (expand)
        TreeDokumentOrdner->expand(item->index());
    return true;
}

void TFrameDokumentOrdner::SetMultiSelect(bool an)
{
    m_multi = an;
    // The ticks are read from m_auswahl here, so the handler must not write to it meanwhile. The
    // view misses the changes too and is repainted at the end.
    const QSignalBlocker stumm(m_model);
    std::function<void(QStandardItem*)> alle = [&](QStandardItem* p) {
        for (int r = 0; r < p->rowCount(); ++r) {
            QStandardItem* i = p->child(r);
            // Making an item uncheckable leaves its check state behind, and the view would go on
            // drawing the box; the empty value removes it. m_auswahl is kept, so the ticks return
            // when multiple selection is switched on again.
            i->setCheckable(an);
            if (an)
                i->setCheckState(m_auswahl.Ids().contains(i->data(IdRolle).toInt()) ? Qt::Checked : Qt::Unchecked);
            else
                i->setData(QVariant(), Qt::CheckStateRole);
            alle(i);
        }
    };
    alle(m_model->invisibleRootItem());
    TreeDokumentOrdner->viewport()->update();
}

// The choice is stored even without multiple selection and shows as a tick once that is switched
// on. Ids without a row are ignored.
void TFrameDokumentOrdner::SetAuswahl(int id, bool an)
{
    QStandardItem* item = Zeile(id);
    if (!item)
        return;
    m_auswahl.Setze(id, an);
    if (m_multi) {
        const QSignalBlocker stumm(m_model);
        item->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrameDokumentOrdner::ClearAuswahl()
{
    m_auswahl.Clear();
    SetMultiSelect(m_multi);
}

int TFrameDokumentOrdner::GetAuswahlCount() const { return m_multi ? m_auswahl.Count() : 0; }

// Without multiple selection the index is ignored and the focused folder returned, although
// GetAuswahlCount gives 0 then.
int TFrameDokumentOrdner::GetAuswahl(int index) const { return m_multi ? m_auswahl.At(index) : GetFocusedOrdnerID(); }

void TFrameDokumentOrdner::SetSuchergebnisse(bool an)
{
    if (!an || m_suche)
        return;
    m_suche = true;
    const QModelIndex aktuell = TreeDokumentOrdner->currentIndex();
    // Adding the row must not reach the listeners as a change of folder; Suchen focuses it
    // afterwards.
    const QSignalBlocker stumm(TreeDokumentOrdner->selectionModel());
    m_model->appendRow(Neu(TOrdnerZeile{OrdnerSuchergebnisse, OrdnerSuchergebnisse, 0, QStringLiteral("Suchergebnisse"), true}));
    TreeDokumentOrdner->setCurrentIndex(aktuell);
}

void TFrameDokumentOrdner::Suchen()
{
    const auto& dienst = DokumentSuchenDienst();
    if (!dienst) {
        MsgBox(QStringLiteral("Die Dokumentsuche ist in dieser Programmversion nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    // A negative result ends the command without showing or focusing the results folder.
    if (dienst() < 0)
        return;
    SetSuchergebnisse(true);
    FocusOrdner(OrdnerSuchergebnisse, false);
}

void TFrameDokumentOrdner::MenuePruefen()
{
    // The search folder is no folder of the database: nothing can be created, renamed or deleted there.
    const bool echt = GetFocusedOrdnerID() >= OrdnerWurzel;
    mNeuerOrdner->setEnabled(echt);
    mUmbenennen->setEnabled(echt);
    mLoeschen->setEnabled(echt);
}

void TFrameDokumentOrdner::NeuerOrdnerBefehl()
{
    const int parent = GetFocusedOrdnerID();
    if (parent < OrdnerWurzel)
        return;
    const int id = NeuerOrdner(parent);
    if (id > 0) {
        // The row has to be in the tree before FocusOrdner can find it.
        OrdnerInFramesAktualisieren(id, true, false);
        FocusOrdner(id, false);
    }
}

void TFrameDokumentOrdner::UmbenennenBefehl()
{
    const int id = GetFocusedOrdnerID();
    if (id < OrdnerWurzel)
        return;
    if (OrdnerUmbenennen(id)) {
        OrdnerInFramesAktualisieren(id, false, false);
        FocusOrdner(id, false);
    }
}

void TFrameDokumentOrdner::LoeschenBefehl()
{
    const int id = GetFocusedOrdnerID();
    if (id < OrdnerWurzel)
        return;
    const QString nein = OrdnerLoeschenPruefen(GlobalDatabase, id);
    if (!nein.isEmpty()) {
        MessageBoxInfo(nein);
        return;
    }
    // Read before deleting, because the parent is needed for the focus afterwards.
    TOrdnerZeile z;
    LeseOrdner(GlobalDatabase, id, z);
    // Has to run before the deletion: it reads the folder from the database and does nothing if
    // the row is gone.
    OrdnerInFramesAktualisieren(id, false, true);
    if (OrdnerLoeschen(GlobalDatabase, id))
        FocusOrdner(z.parent, true);
    else
        MsgBox(QStringLiteral("Der Ordner konnte nicht gelöscht werden."), mtError, mbOk);
}

// If the database refuses the move, the trees stay as they are.
bool TFrameDokumentOrdner::Verschieben(int id, int neuerParent)
{
    const shell::TWarteCursor warten;
    if (!OrdnerVerschieben(GlobalDatabase, id, neuerParent))
        return false;
    OrdnerInFramesAktualisieren(id, false, false);
    FocusOrdner(id, false);
    return true;
}

// Brings one row of this tree in line with the database. A known folder is updated and hung in
// again, an unknown one is built even if neu is not set, and one reported as new that is already
// there is left alone.
void TFrameDokumentOrdner::ZeileAbgleichen(const TOrdnerZeile& z, bool neu, bool geloescht)
{
    QStandardItem* item = Zeile(z.id);
    if (geloescht) {
        if (item)
            m_model->removeRow(item->row(), item->parent() ? item->parent()->index() : QModelIndex());
        return;
    }
    const int fokus = GetFocusedOrdnerID();
    const QSignalBlocker stumm(TreeDokumentOrdner->selectionModel());
    QList<QStandardItem*> kinder;
    if (item && !neu) {
        // Taken out with its subtree and hung in below its (maybe new) parent.
        QStandardItem* vater = item->parent() ? item->parent() : m_model->invisibleRootItem();
        // takeRow hands the item with its children to this method; until Einhaengen it belongs to
        // no model, so changing its texts and data raises no model signals.
        item = vater->takeRow(item->row()).first();
        item->setText(z.name);
        item->setData(z.systemOrdner, SystemRolle);
        item->setData(z.sysFlags, SysFlagsRolle);
    } else if (!item) {
        item = Neu(z);
        if (m_multi) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        }
    } else {
        return;
    }
    Einhaengen(item, z.parent);
    m_model->sort(0);
    // Taking a row out can move the current row. The focus is restored by id with the signals
    // still blocked, so listeners notice nothing.
    if (QStandardItem* f = Zeile(fokus))
        TreeDokumentOrdner->setCurrentIndex(f->index());
}

void OrdnerInFramesAktualisieren(int id, bool neu, bool geloescht)
{
    TOrdnerZeile z;
    if (!GlobalDatabase || !LeseOrdner(GlobalDatabase, id, z))
        return;
    // Iterates over a copy, so changes to Frames() do not disturb the loop. An exception in one
    // frame is logged and the others are still updated.
    for (TFrameDokumentOrdner* f : QList<TFrameDokumentOrdner*>(Frames())) {
        try {
            f->ZeileAbgleichen(z, neu, geloescht);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("OrdnerInFramesAktualisieren"));
        }
    }
}

} // namespace px::documents
