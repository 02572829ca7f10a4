/*
 * Shows one of five category trees, either as an editable tree with optional sum columns or as a
 * cash-flow table with one column per period. ShowPage is the entry for both: the sign of its
 * parameter picks the view and its size the tree, and the commands of the work area come back
 * through OnAnchor. Edits go to the database first, and the view is then loaded again from there.
 * Sums are slow, so a zero-interval timer computes them step by step while m_summenStatus tracks
 * the run. Many methods branch on m_cashflow, which has to be set before the current row is read
 * or set.
 */
#include "bookings/categories/frmKategorien.h"

#include "bookings/categories/frmKategorieDetail.h"
#include "bookings/categories/uKategorieSummen.h"
#include "bookings/categories/frmBaumDetails.h"
#include "bookings/categories/frmKat_Neu.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/uDruckerWahl.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uPrintFormat.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace px::bookings {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormKategorien, &TFormKategorien::FormPanel>;

// The ID and parent roles are set on the item in column 0 and nowhere else, so an index from
// another column must go through siblingAtColumn(0) first. The cent role sits on the amount cells
// and keeps the exact value behind the formatted text.
constexpr int kIdRolle = Qt::UserRole + 1;
constexpr int kParentRolle = Qt::UserRole + 2;
constexpr int kCentRolle = Qt::UserRole + 3;

// Indexed by KatSpalte. The captions for trees 3 to 5 are fallbacks for trees without a name, and
// the padding after the sum captions is trimmed in the field dialog.
const char* const kCaptions[KatSpalte::Anzahl] = {"Bezeichnung", "Steuer", "Baum3", "Baum4", "Baum5", "Mehrwertsteuersatz",
                                                  "Summe [€] ", "Soll [€] ", "Haben [€] "};

// Texts the tree shows blank: "Keine" (any case) and "0".
QString Zelle(const QString& text)
{
    // The comparison trims but the result does not: " keine " comes out blank, while " Auto "
    // keeps its spaces.
    const QString t = text.trimmed();
    return t.toUpper() == QLatin1String("KEINE") || t == QLatin1String("0") ? QString() : text;
}

QString Betrag(std::int64_t cent) { return FormatMaske(double(cent) / 100.0, 2); }

// Uses GlobalDatabase without a null test, so a database must be open. The caller owns the query
// and has to keep it alive while reading its data set.
std::unique_ptr<TVXSqlBase> Abfrage(const QString& sql, std::initializer_list<entities::TBoundValue> werte)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), sql, werte);
    return q;
}

} // namespace

// ---- the tree list ----

TKategorienBaum::TKategorienBaum(QWidget* parent) : QTreeView(parent)
{
    // Without tracking, moves would arrive just while a button is held, and m_mausY would be out
    // of date at a double-click.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// The drag switch also decides about drops: ShowPage turns it off for a fixed tree, and the
// cash-flow tree has it off from the start.
void TKategorienBaum::dragEnterEvent(QDragEnterEvent* e)
{
    if (dragEnabled())
        e->acceptProposedAction();
    else
        e->ignore();
}

// The empty area below the rows refuses the drop, so dragging cannot make a category top level;
// Lebensbereich does that.
void TKategorienBaum::dragMoveEvent(QDragMoveEvent* e)
{
    if (dragEnabled() && indexAt(e->position().toPoint()).isValid())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TKategorienBaum::dropEvent(QDropEvent* e)
{
    // The view never moves rows itself: the page reloads what the database took.
    e->setDropAction(Qt::IgnoreAction);
    // Accepting ends the event here, and with the ignore action set above, the drag source does
    // not take a move as done and remove its row.
    e->accept();
    Absetzen(e->position().toPoint());
}

// The dragged row is taken from the current index, not from the drag data. This works because
// selection is single and pressing a row makes it current. The point must be in viewport
// coordinates, as indexAt expects.
void TKategorienBaum::Absetzen(const QPoint& aufViewport)
{
    const QModelIndex ziel = indexAt(aufViewport);
    const QModelIndex gezogen = currentIndex();
    if (dragEnabled() && OnDrop && ziel.isValid() && gezogen.isValid())
        OnDrop(gezogen, ziel);
}

// The Delete key is consumed when a handler is set. The cash-flow tree sets none, so there the key
// goes on to the base class.
void TKategorienBaum::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete && OnEntf) {
        OnEntf();
        return;
    }
    QTreeView::keyPressEvent(e);
}

void TKategorienBaum::mouseMoveEvent(QMouseEvent* e)
{
    // Event positions count from the viewport, which starts below the column header. Adding its
    // offset gives a height within the whole tree widget: with a header of 24 pixels, a move at 3
    // is stored as 27. DetailsFuer reads the value.
    m_mausY = viewport()->y() + int(e->position().y());
    QTreeView::mouseMoveEvent(e);
}

// ---- the page ----

TFormKategorien::TFormKategorien(QWidget* parent) : TPXForm(QStringLiteral("FormKategorien"), parent)
{
    // Registers the form with the page helper, through which FormKategorien() and the free
    // functions at the end reach it; the destructor undoes this.
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("FormPanel"));
    FormPanel = frame.Panel;
    QVBoxLayout* v = frame.Column;
    m_kopf = new QLabel(FormPanel);
    m_kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    // Tree names are the user's: never read as markup.
    m_kopf->setTextFormat(Qt::PlainText);
    QFont f = m_kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_kopf->setFont(f);
    m_kopf->setContentsMargins(8, 4, 8, 4);
    v->addWidget(m_kopf);

    MDKategorien = new QStandardItemModel(this);
    DBTreeListKategorien = new TKategorienBaum(FormPanel);
    DBTreeListKategorien->setObjectName(QStringLiteral("DBTreeListKategorien"));
    DBTreeListKategorien->setModel(MDKategorien);
    v->addWidget(DBTreeListKategorien, 1);
    // Both indexes may lie in any column, so each is led back to column 0, where the ID is kept.
    DBTreeListKategorien->OnDrop = [this](const QModelIndex& gezogen, const QModelIndex& ziel) {
        VerschiebeKategorie(gezogen.siblingAtColumn(0).data(kIdRolle).toInt(), ziel.siblingAtColumn(0).data(kIdRolle).toInt());
    };
    DBTreeListKategorien->OnEntf = [this] { LoescheKategorieAktuell(); };
    // With this as the context object, sender() in DetailsFuer names the tree that was
    // double-clicked.
    connect(DBTreeListKategorien, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { DetailsFuer(i); });

    MDKategorieCashFlow = new QStandardItemModel(this);
    DBTreeCashFlow = new TKategorienBaum(FormPanel);
    DBTreeCashFlow->setObjectName(QStringLiteral("DBTreeCashFlow"));
    DBTreeCashFlow->setModel(MDKategorieCashFlow);
    // With dragging off, the tree's drag handlers refuse what they get, and neither OnDrop nor
    // OnEntf is set, so this view cannot change the category structure.
    DBTreeCashFlow->setDragEnabled(false);
    DBTreeCashFlow->setAcceptDrops(false);
    DBTreeCashFlow->hide();
    v->addWidget(DBTreeCashFlow, 1);
    connect(DBTreeCashFlow, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { DetailsFuer(i); });

    // An interval of 0 fires whenever the event loop has no other events waiting. One timeout does
    // one step of the sums, which keeps the window responsive, and the timer stops itself once
    // IdleTurn has nothing left to do.
    m_idle = new QTimer(this);
    m_idle->setInterval(0);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (!IdleTurn())
            m_idle->stop();
    });
}

TFormKategorien::~TFormKategorien()
{
    m_idle->stop();
    m_lauf.reset();
    Page::Unregister(this);
}

QString TFormKategorien::Kopf() const { return m_kopf->text(); }

// Gives the column 0 item of a category in the editable tree, or null for an ID that is not
// loaded. The pointers are valid until the next LoadKategorien.
QStandardItem* TFormKategorien::ItemVon(int id) const { return m_items.value(id, nullptr); }

// Reads the tree that m_cashflow names and answers -1 when it has no current row; callers test for
// a negative value.
int TFormKategorien::AktuelleID() const
{
    const QTreeView* t = m_cashflow ? static_cast<QTreeView*>(DBTreeCashFlow) : DBTreeListKategorien;
    const QModelIndex i = t->currentIndex();
    return i.isValid() ? i.siblingAtColumn(0).data(kIdRolle).toInt() : -1;
}

bool TFormKategorien::SetzeAktuelle(int id)
{
    QTreeView* t = m_cashflow ? static_cast<QTreeView*>(DBTreeCashFlow) : DBTreeListKategorien;
    auto* model = static_cast<QStandardItemModel*>(t->model());
    // The search starts at the first top-level row, descends into the branches and stops at the
    // first hit. An empty model yields no hit, and the current row then stays as it was.
    const QModelIndexList hits = model->match(model->index(0, 0), kIdRolle, id, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (hits.isEmpty())
        return false;
    t->setCurrentIndex(hits.first());
    return true;
}

// The sign picks the view and the size the tree: 3 shows tree 3 for editing, -3 its cash flow. 0
// and sizes above 5 fall back to 1. m_param keeps the sign, so that a reload or a step back in the
// history returns to the same view.
void TFormKategorien::ShowPage(int param)
{
    if (param == 0 || std::abs(param) > 5)
        param = 1;
    m_param = param;
    m_baum = std::abs(param);
    m_fest = 0;
    // The sum columns of a tree shown before are no longer filled.
    m_idle->stop();
    m_lauf.reset();
    if (!GlobalDatabase)
        return;
    {
        auto q = Abfrage(QStringLiteral("SELECT BaumID, Baumbezeichnung, Fest FROM Baum"), {});
        const TVXDataSet* d = q->GetDataSet();
        // The rows in their stored order are trees 1 to 5.
        for (int r = 0; r < d->RecordCount() && r < 5; ++r) {
            // All five names are kept for the menu and the column captions, but the Fest value is
            // taken for the shown tree alone.
            m_baumNamen[r] = d->FieldAt(r, 1).AsString();
            if (r + 1 == m_baum)
                m_fest = d->FieldAt(r, 2).AsInteger();
        }
    }
    // A Fest value other than 0 locks the structure of the tree. Drag events reach a scroll area
    // through its viewport, so the viewport needs the switch as well as the tree.
    const bool frei = m_fest == 0;
    DBTreeListKategorien->setDragEnabled(frei);
    DBTreeListKategorien->setAcceptDrops(frei);
    DBTreeListKategorien->viewport()->setAcceptDrops(frei);
    // Tree 1 under its built-in name "Standard" is the category list itself.
    const QString name1 = shell::BaumSpaltenName(1, m_baumNamen[0]);
    // The heading is written anew on each call, so the suffixes that AufSum and ZeigeCashFlow
    // append do not pile up.
    m_kopf->setText(m_baum == 1 ? (name1 == QLatin1String("Kategorie") ? QStringLiteral("Kategorien") : name1)
                                : QStringLiteral("Kategorie - ") + m_baumNamen[m_baum - 1]);
    // Must follow the steps above, because the menu is built from m_param, m_fest and the tree
    // names.
    BaueArbeitsbereich();
    // After the check at the top, a value below 1 can only be negative. The cash-flow view leaves
    // here and needs neither the stored columns nor the idle sums.
    if (param < 1) {
        ZeigeCashFlow();
        ShowHelpTopic(QStringLiteral("Kategorien"));
        return;
    }
    SetCurrentFormName(QStringLiteral("FormKategorien"));
    m_layoutZeile = KategorienLayoutZeile(m_baum);
    // Going back to the editable tree forgets the chosen period kind; ZeigeCashFlow turns a 0 into
    // 1, the yearly view.
    m_periodenArt = 0;
    DBTreeCashFlow->hide();
    DBTreeListKategorien->show();
    // Cleared before loading, since AktuelleID and SetzeAktuelle choose their tree by this flag
    // and StarteSummen refuses to run while it is set.
    m_cashflow = false;
    RegisterPage(param);
    // The order matters: LadeLayout examines the captions that LoadKategorien sets, and
    // StarteSummen looks at which columns LadeLayout has made visible.
    LoadKategorien();
    LadeLayout();
    TObjArbeitsbereich::Instance().Render();
    // The status is -1 before a run, 0 while one is going and 1 once the sums are complete.
    m_summenStatus = -1;
    StarteSummen();
    ShowHelpTopic(QStringLiteral("Kategorien"));
}

void TFormKategorien::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area keeps the handler and may call it after the form is gone. The guarded pointer
    // is null by then, and the click is reported as not handled.
    QPointer<TFormKategorien> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    const bool frei = m_fest == 0;
    w.AddItemEx(-1, QString(), QStringLiteral("Kategorie"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("m_NeueKategorie"), QStringLiteral("Neu"), true, frei);
    w.AddItemEnabled(43, QStringLiteral("m_Bearbeiten"), QStringLiteral("Bearbeiten"), true, true);
    // Deleting is offered in the editable view alone, which a positive m_param stands for.
    w.AddItemEnabled(44, QStringLiteral("m_löschen"), QStringLiteral("Löschen"), m_param > 0, frei);
    w.AddItemEnabled(0, QStringLiteral("m_Lebensbereich"), QStringLiteral("Lebensbereich"), true, frei);
    w.AddItemEx(-1, QString(), QStringLiteral("Kategoriebaum"), true, 0);
    // The anchors m_Baum1 to m_Baum5 carry the tree number as their last character, which OnAnchor
    // reads back. Names are escaped so that a "<" in one is shown and not taken as markup.
    for (int b = 0; b < 5; ++b)
        w.AddItemEnabled(0, QStringLiteral("m_Baum%1").arg(b + 1), m_baumNamen[b].toHtmlEscaped(), true, true);
    // Starts hidden; IdleTurn shows it once the sums of the whole tree are there to be added up.
    w.AddItemEnabled(0, QStringLiteral("m_AufSum"), QStringLiteral("Aufsum. der Zweige"), false, true);
    w.AddItemEnabled(0, QStringLiteral("m_Baeume"), QStringLiteral("Baumzuordnung"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Cashflow"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_AlleJahre"), QStringLiteral("Alle Jahre"), true, true);
    w.AddItemEnabled(0, QStringLiteral("m_AlleQuartale"), QStringLiteral("Alle Quartale"), true, true);
    w.AddItemEnabled(0, QStringLiteral("m_AlleMonate"), QStringLiteral("Alle Monate"), true, true);
    w.AddItemEnabled(0, QStringLiteral("m_letzen12Monate"), QStringLiteral("Die letzten 12 Monate"), true, true);
    // Starts hidden too, and ZeigeCashFlow makes it visible.
    w.AddItemEnabled(0, QStringLiteral("m_EntferneNull"), QStringLiteral("Verwendete"), false, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_Ansicht"), QStringLiteral("Felder auswählen"), true, true);
    w.AddItemEnabled(0, QStringLiteral("m_Standardansicht"), QStringLiteral("Standardansicht"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItemEnabled(46, QStringLiteral("mDrucken"), QStringLiteral("Kategorie"), true, true);
}

void TFormKategorien::RegisterPage(int param)
{
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Kategorien"), [](qintptr p) { frmKategorien::showForm(int(p)); });
    h.SetParam(param);
    h.SetPrintProc(Page::OnForm(&TFormKategorien::Drucken));
    // The form is looked up when the refresh runs, because it may have been destroyed by then, and
    // its parameter is read at that moment.
    h.SetRefreshProc([](QObject*) {
        if (TFormKategorien* f = FormKategorien())
            f->ShowPage(f->Param());
    });
    h.AddHistory(FormPanel);
}

void TFormKategorien::LoadKategorien()
{
    PushCursor(Qt::WaitCursor);
    // Read before the rows go, because removing them loses the current index.
    const int merk = AktuelleID();
    // The rows go, the columns stay: their order, widths and hidden state are the page's layout.
    MDKategorien->removeRows(0, MDKategorien->rowCount());
    // removeRows has deleted the items these pointers led to, so the map must be emptied along
    // with the rows.
    m_items.clear();
    m_ordnung.clear();
    QStringList captions;
    for (int c = 0; c < KatSpalte::Anzahl; ++c) {
        // Columns 2 to 4 stand for trees 3 to 5 and the names count from 0, so the column number
        // is also the right index: column 2 takes m_baumNamen[2], the name of tree 3.
        QString cap = QString::fromUtf8(kCaptions[c]);
        if (c >= KatSpalte::Baum3 && c <= KatSpalte::Baum5)
            cap = m_baumNamen[c].isEmpty() ? cap : m_baumNamen[c];
        // A caption that starts with "_" after this call marks a column not offered in this tree;
        // LadeLayout and Felderauswahl both test for it.
        captions << SpaltenPraefix(c, cap, m_baum);
    }
    MDKategorien->setHorizontalHeaderLabels(captions);
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    struct Zeile {
        int id, parent;
        QList<QStandardItem*> items;
    };
    // Rows are collected first and hung into the tree later, because a child may come before its
    // parent in the result.
    std::vector<Zeile> zeilen;
    if (kat) {
        if (TVXDataSet* d = kat->QtBaumMitZuordnungen(m_baum, false)) {
            for (int r = 0; r < d->RecordCount(); ++r) {
                Zeile z{d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsInteger(), {}};
                auto* name = new QStandardItem(Zelle(d->FieldAt(r, 2).AsString()));
                name->setData(z.id, kIdRolle);
                name->setData(z.parent, kParentRolle);
                z.items << name;
                // The model's order differs from the record's: the four assignments, fields 4 to
                // 7, come first as columns 1 to 4, and the VAT rate, field 3, follows as column 5.
                for (int c = 0; c < 4; ++c)
                    z.items << new QStandardItem(d->FieldAt(r, 4 + c).IsNull() ? QString() : Zelle(d->FieldAt(r, 4 + c).AsString()));
                const double mwst = d->FieldAt(r, 3).AsFloat();
                // The rate is compared in hundredths, so 0.004 rounds to 0 and stays blank, while
                // 19 becomes "19,00 %".
                auto* mw = new QStandardItem(std::llround(mwst * 100) == 0 ? QString() : germanLocale().toString(mwst, 'f', 2) + QStringLiteral(" %"));
                mw->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                z.items << mw;
                // The amount cells exist from the start so that SchreibeSumme finds them. They
                // hold no cent value yet, which is how LadeMitSummen tells a missing sum from a
                // sum of 0.
                for (int c = 0; c < 3; ++c) {
                    auto* s = new QStandardItem;
                    s->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    z.items << s;
                }
                for (QStandardItem* it : z.items)
                    it->setEditable(false);
                zeilen.push_back(std::move(z));
            }
            // Closed after the last row is copied, since the data set is not read beyond this
            // point.
            kat->GetTempSql()->Close();
        }
    }
    // This pass makes each item and its parent known before any row is attached. m_ordnung keeps
    // the order of the query for AufSum.
    QHash<int, int> parentVon;
    for (const Zeile& z : zeilen) {
        m_items.insert(z.id, z.items.first());
        m_ordnung << z.id;
        parentVon.insert(z.id, z.parent);
    }
    for (Zeile& z : zeilen) {
        QStandardItem* parent = m_items.value(z.parent, nullptr);
        // A parent missing from the tree, or a loop stored in the file, puts the row at the top level.
        if (parent && !WaereZyklus(z.id, z.parent, [&](int i) { return parentVon.value(i, -1); }))
            parent->appendRow(z.items);
        else
            MDKategorien->appendRow(z.items);
    }
    DBTreeListKategorien->expandToDepth(0);
    DBTreeListKategorien->collapseAll();
    // Goes back to the category that was current before. If there was none, or it no longer
    // exists, the first top-level row becomes current.
    if (merk < 0 || !SetzeAktuelle(merk))
        if (MDKategorien->rowCount() > 0)
            DBTreeListKategorien->setCurrentIndex(MDKategorien->index(0, 0));
    PopCursor();
}

bool TFormKategorien::SpalteSichtbar(int spalte) const { return !DBTreeListKategorien->isColumnHidden(spalte); }

// Showing a sum column starts the computation if none has begun. A status of 0 or 1 means a run is
// going or done, and its values are already being written to the hidden cells.
void TFormKategorien::SetSpalteSichtbar(int spalte, bool sichtbar)
{
    DBTreeListKategorien->setColumnHidden(spalte, !sichtbar);
    if (sichtbar && SummenSichtbar() && m_summenStatus == -1 && !m_cashflow)
        StarteSummen();
}

QString TFormKategorien::SpaltenCaption(int spalte) const { return MDKategorien->headerData(spalte, Qt::Horizontal).toString(); }

bool TFormKategorien::SummenSichtbar() const
{
    return SpalteSichtbar(KatSpalte::Summe) || SpalteSichtbar(KatSpalte::Soll) || SpalteSichtbar(KatSpalte::Haben);
}

// ---- stored column layout (report rows 23 and 24) ----

void TFormKategorien::LadeLayout()
{
    // These columns apply when the report row is missing. A row that exists with an empty list
    // leaves just the name column.
    QString felder = QStringLiteral("(0,1,5)"), breiten;
    if (GlobalDatabase) {
        auto q = Abfrage(QStringLiteral("SELECT Felder, Felderbreite FROM Berichte WHERE BerichtID = :id"),
                         {entities::BindInt(QStringLiteral("id"), m_layoutZeile)});
        if (q->GetDataSet()->RecordCount() > 0) {
            felder = q->GetDataSet()->Field(0).AsString();
            breiten = q->GetDataSet()->Field(1).AsString();
        }
    }
    for (int c = 0; c < KatSpalte::Anzahl; ++c)
        DBTreeListKategorien->setColumnHidden(c, true);
    const int n = felder.trimmed().isEmpty() ? 0 : CountListenElemente(felder);
    QHeaderView* kopf = DBTreeListKategorien->header();
    // List positions count from 1 and header positions from 0. With "(0,5,1)" and widths
    // "(100,50,50)", the second pass moves column 5 to position 1 and makes it 100 pixels wide.
    for (int i = 1; i <= n; ++i) {
        const int c = IndexInListe(felder, i);
        if (c < 0 || c >= KatSpalte::Anzahl)
            continue;
        // A "_" column is not offered in this tree and stays hidden.
        if (SpaltenCaption(c).startsWith(QLatin1Char('_')))
            continue;
        DBTreeListKategorien->setColumnHidden(c, false);
        kopf->moveSection(kopf->visualIndex(c), i - 1);
        // Widths are stored as half the pixels. Small ones are raised to 40 first, so a stored 30
        // gives 80 pixels; a missing or zero width leaves the column as it is.
        const int b = breiten.isEmpty() ? -1 : IndexInListe(breiten, i);
        if (b > 0)
            DBTreeListKategorien->setColumnWidth(c, std::max(b, 40) * 2);
    }
    // The name column is shown whatever the stored list says, since it carries the tree itself.
    DBTreeListKategorien->setColumnHidden(KatSpalte::Bezeichnung, false);
}

// Writes the visible columns of the editable tree to the row in m_layoutZeile. It does nothing in
// the cash-flow view, whose columns follow the periods.
void TFormKategorien::SpeichereLayout()
{
    if (!GlobalDatabase || m_cashflow)
        return;
    QStringList felder, breiten, sort;
    QHeaderView* kopf = DBTreeListKategorien->header();
    // Walks the header from left to right as displayed, so the stored list records the user's
    // column order along with the choice.
    for (int v = 0; v < kopf->count(); ++v) {
        const int c = kopf->logicalIndex(v);
        if (DBTreeListKategorien->isColumnHidden(c))
            continue;
        felder << QString::number(c);
        // The counterpart of the doubling in LadeLayout: 240 pixels are stored as 120 and come
        // back as 240. The minimum here is 20, so 60 pixels are stored as 30 but load as 80.
        breiten << QString::number(std::max(20, DBTreeListKategorien->columnWidth(c) / 2));
        sort << QStringLiteral("0");
    }
    const auto liste = [](const QStringList& l) { return QStringLiteral("(") + l.join(QLatin1Char(',')) + QStringLiteral(")"); };
    try {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Berichte SET Felder = :f, Felderbreite = :b, Sort = :s WHERE BerichtID = :id"),
                            {entities::BindText(QStringLiteral("f"), liste(felder)), entities::BindText(QStringLiteral("b"), liste(breiten)),
                             entities::BindText(QStringLiteral("s"), liste(sort)), entities::BindInt(QStringLiteral("id"), m_layoutZeile)});
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Fehler bei Bericht speichern!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

void TFormKategorien::Felderauswahl()
{
    QDialog dlg(MainWindow());
    dlg.setObjectName(QStringLiteral("FormFelderauswahl"));
    dlg.setWindowTitle(QStringLiteral("Anzuzeigende Felder auswählen"));
    auto* v = new QVBoxLayout(&dlg);
    auto* liste = new QListWidget(&dlg);
    liste->setObjectName(QStringLiteral("ListBoxAnzeigen"));
    // Starts at 1 because the name column cannot be switched off.
    for (int c = 1; c < KatSpalte::Anzahl; ++c) {
        const QString cap = SpaltenCaption(c);
        if (cap.startsWith(QLatin1Char('_')))
            continue;
        auto* it = new QListWidgetItem(cap.trimmed(), liste);
        // Columns left out above make the list row differ from the column number: without column
        // 2, list row 1 stands for column 3. Each entry therefore carries its own number.
        it->setData(Qt::UserRole, c);
        it->setCheckState(SpalteSichtbar(c) ? Qt::Checked : Qt::Unchecked);
    }
    v->addWidget(liste);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    v->addWidget(knoepfe);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Runs after OK alone, so Cancel leaves columns and database untouched. Ticking a sum column
    // also starts its computation through SetSpalteSichtbar.
    for (int i = 0; i < liste->count(); ++i)
        SetSpalteSichtbar(liste->item(i)->data(Qt::UserRole).toInt(), liste->item(i)->checkState() == Qt::Checked);
    SpeichereLayout();
}

void TFormKategorien::Standardansicht()
{
    if (!GlobalDatabase)
        return;
    // Row 23 gets name, column 1 and VAT rate, any other row just the name. The widths 100, 50 and
    // 50 load as 200, 100 and 100 pixels.
    const bool eins = m_layoutZeile == 23;
    try {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Berichte SET Felder = :f, Felderbreite = :b, Sort = :s WHERE BerichtID = :id"),
                            {entities::BindText(QStringLiteral("f"), eins ? QStringLiteral("(0,1,5)") : QStringLiteral("(0)")),
                             entities::BindText(QStringLiteral("b"), eins ? QStringLiteral("(100,50,50)") : QStringLiteral("(100)")),
                             entities::BindText(QStringLiteral("s"), eins ? QStringLiteral("(1,0,0)") : QStringLiteral("(1)")),
                             entities::BindInt(QStringLiteral("id"), m_layoutZeile)});
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Fehler bei Bericht speichern!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    // The view is set from what is stored, so after a failed update it shows the earlier layout
    // again.
    LadeLayout();
}

// ---- idle sums ----

void TFormKategorien::StoppeSummen()
{
    // Leaves m_summenStatus alone; StarteSummen sets it back to -1, and a new run then begins from
    // the first category.
    m_idle->stop();
    m_lauf.reset();
}

// Just arms the timer. The query for the IDs and the run itself are created in the first idle
// turn, so this returns at once.
void TFormKategorien::StarteSummen()
{
    if (m_cashflow || !SummenSichtbar() || !GlobalDatabase)
        return;
    m_summenStatus = -1;
    m_idle->start();
}

// One step of a small state machine: -1 reads the IDs and sets up the run, 0 computes a further
// part, 1 is finished. True asks the timer for another turn, false stops it.
bool TFormKategorien::IdleTurn()
{
    if (m_cashflow || !SummenSichtbar() || !GlobalDatabase || m_summenStatus == 1)
        return false;
    if (m_summenStatus == -1) {
        QList<int> ids;
        auto q = Abfrage(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = :b ORDER BY KategorieID"),
                         {entities::BindInt(QStringLiteral("b"), m_baum)});
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            ids << q->GetDataSet()->FieldAt(r, 0).AsInteger();
        m_lauf = std::make_unique<TKategorieSummenLauf>(GlobalDatabase, m_baum, ids);
        // Asked anew at each call, so the run can see the database that is open at that time and
        // not just the one it started with.
        m_lauf->AktuelleDatenbank = [] { return GlobalDatabase; };
        m_summenStatus = 0;
        return true;
    }
    // The run hands over each result through the callback, so amounts appear in the tree while the
    // rest is still being computed.
    if (m_lauf && m_lauf->Schritt([this](int id, const TSollHaben& s) { SchreibeSumme(id, s.sollCent, s.habenCent); }))
        return true;
    if (m_lauf && !m_lauf->Fertig()) {
        // The database went away under the run.
        m_lauf.reset();
        return false;
    }
    m_lauf.reset();
    // The sums are now complete, which adding up the branches depends on, so its command becomes
    // visible here.
    m_summenStatus = 1;
    TObjArbeitsbereich::Instance().SetVisibleByAnchor(QStringLiteral("m_AufSum"), true);
    TObjArbeitsbereich::Instance().Render();
    return false;
}

void TFormKategorien::SchreibeSumme(int id, std::int64_t sollCent, std::int64_t habenCent)
{
    // An ID without a row is ignored, as happens when a category has vanished between two loads.
    QStandardItem* name = ItemVon(id);
    if (!name)
        return;
    QStandardItem* parent = name->parent();
    // A top-level item has no parent item, so its neighbours must be fetched from the model
    // instead.
    const auto zelle = [&](int spalte) {
        return parent ? parent->child(name->row(), spalte) : MDKategorien->item(name->row(), spalte);
    };
    // Debits arrive as negative cents and are shown as positive ones. With -5000 and 12000, the
    // three cells get 7000, 5000 and 12000, which is 70, 50 and 120 euros.
    const std::int64_t werte[3] = {habenCent + sollCent, -sollCent, habenCent};
    for (int i = 0; i < 3; ++i)
        if (QStandardItem* it = zelle(KatSpalte::Summe + i)) {
            it->setData(qlonglong(werte[i]), kCentRolle);
            it->setText(Betrag(werte[i]));
        }
}

void TFormKategorien::AufSum()
{
    PushCursor(Qt::WaitCursor);
    m_kopf->setText(m_kopf->text() + QStringLiteral(" (Zweige aufsummiert)"));
    // Hides its own command, because a second pass would start from totals that already contain
    // the branches.
    TObjArbeitsbereich::Instance().SetVisibleByAnchor(QStringLiteral("m_AufSum"), false);
    TObjArbeitsbereich::Instance().Render();
    // One list per amount column. Each is filled with all categories and their parents before
    // Accumulate runs, so that no branch is missing from a total.
    TAddTreeList listen[3];
    const auto zelle = [&](QStandardItem* name, int spalte) {
        QStandardItem* parent = name->parent();
        return parent ? parent->child(name->row(), spalte) : MDKategorien->item(name->row(), spalte);
    };
    for (int id : m_ordnung) {
        QStandardItem* name = ItemVon(id);
        for (int i = 0; i < 3; ++i)
            listen[i].AddOrUpdate(name->text(), id, name->data(kParentRolle).toInt(),
                                  double(zelle(name, KatSpalte::Summe + i)->data(kCentRolle).toLongLong()));
    }
    for (TAddTreeList& l : listen)
        l.Accumulate();
    for (int id : m_ordnung) {
        QStandardItem* name = ItemVon(id);
        for (int i = 0; i < 3; ++i) {
            // The lists calculate in double, so the result is rounded back to whole cents before
            // it is stored and shown.
            const std::int64_t cent = std::llround(listen[i].GetSummeByID(id));
            QStandardItem* it = zelle(name, KatSpalte::Summe + i);
            it->setData(qlonglong(cent), kCentRolle);
            it->setText(Betrag(cent));
        }
    }
    PopCursor();
}

// ---- commands ----

bool TFormKategorien::OnAnchor(const QString& anchor)
{
    // The menu writes its anchors in mixed case, such as m_NeueKategorie, so the comparisons below
    // use lower case throughout.
    const QString a = anchor.toLower();
    if (a == QLatin1String("m_hilfe_kategorien"))
        return false;
    if (a == QLatin1String("m_löschen"))
        LoescheKategorieAktuell();
    else if (a == QLatin1String("m_bearbeiten"))
        Bearbeiten();
    else if (a == QLatin1String("m_neuekategorie"))
        NeueKategorie();
    else if (a == QLatin1String("m_lebensbereich"))
        Lebensbereich();
    else if (a.startsWith(QLatin1String("m_baum")) && a.size() == 7 && a.at(6) >= QLatin1Char('1') && a.at(6) <= QLatin1Char('5')) {
        // Saved before the change, because ShowPage points m_layoutZeile at the row of the new
        // tree and loads that layout over the columns.
        SpeichereLayout();
        ShowPage(a.at(6).digitValue());
    } else if (a == QLatin1String("m_aufsum"))
        AufSum();
    else if (a == QLatin1String("m_allejahre") || a == QLatin1String("m_allequartale") || a == QLatin1String("m_allemonate") ||
             a == QLatin1String("m_letzen12monate")) {
        // Must be set before ShowPage, whose cash-flow branch reads it: 1 is years, 2 quarters, 3
        // months and 4 the last 12 months. The negative tree number then selects that branch.
        m_periodenArt = a == QLatin1String("m_allejahre") ? 1 : a == QLatin1String("m_allequartale") ? 2 : a == QLatin1String("m_allemonate") ? 3 : 4;
        SpeichereLayout();
        ShowPage(-m_baum);
    } else if (a == QLatin1String("m_entfernenull"))
        EntferneNull();
    else if (a == QLatin1String("m_ansicht"))
        Felderauswahl();
    else if (a == QLatin1String("m_baeume")) {
        if (ExecBaumDetails(MainWindow()))
            ShowPage(m_param);
    } else if (a == QLatin1String("m_standardansicht"))
        Standardansicht();
    else if (a == QLatin1String("mdrucken"))
        Drucken();
    // An anchor that matched nothing above also counts as handled; the help anchor is the one case
    // that answers false.
    return true;
}

void TFormKategorien::Bearbeiten()
{
    const int id = AktuelleID();
    if (id < 0)
        return;
    frmKategorieDetail::generateForm();
    frmKategorieDetail::showForm(id);
}

void TFormKategorien::DetailsFuer(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Null when the call does not come from a signal, and the test of the mouse height is then
    // skipped.
    auto* tree = qobject_cast<TKategorienBaum*>(sender() ? qobject_cast<QWidget*>(sender()) : nullptr);
    // Double-clicks on the column headers open nothing.
    if (tree && tree->MausY() <= 20 && tree->MausY() != 0)
        return;
    const int id = index.siblingAtColumn(0).data(kIdRolle).toInt();
    frmKategorieDetail::generateForm();
    frmKategorieDetail::showForm(id);
}

void TFormKategorien::NeueKategorie()
{
    if (m_fest != 0)
        return;
    // The current row becomes the suggested parent; without one, -1 is passed.
    const int parent = AktuelleID();
    const int neu = ExecKatNeu(m_baum, true, parent, QStringLiteral("Neue Kategorie"));
    // A result of 0 or less means that no category was created, so there is nothing to reload.
    if (neu <= 0)
        return;
    if (m_cashflow) {
        ShowPage(m_param);
    } else {
        // The row must exist before its sums can be written and before it can become current, so
        // the reload comes first.
        LadeMitSummen();
        // A new category has no bookings yet.
        if (SummenSichtbar())
            SchreibeSumme(neu, 0, 0);
        SetzeAktuelle(neu);
    }
}

void TFormKategorien::Lebensbereich()
{
    if (m_fest != 0)
        return;
    const int id = AktuelleID();
    if (id < 0)
        return;
    auto q = Abfrage(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = :id"), {entities::BindInt(QStringLiteral("id"), id)});
    // A parent of -1 marks the top level, so a category that is already there needs no move.
    if (q->GetDataSet()->RecordCount() == 0 || q->GetDataSet()->Field(0).AsInteger() == -1)
        return;
    // Releases the query before the move below writes to the same table.
    q.reset();
    VerschiebeKategorie(id, -1);
    // VerschiebeKategorie does not refresh the cash-flow view, and moved sums are computed anew,
    // so both cases load the page again.
    if (m_cashflow || SummenSichtbar())
        ShowPage(m_param);
}

// Moves a category below another one, or to the top level with -1, and answers true if the change
// was accepted. Drag and drop and Lebensbereich both end here.
bool TFormKategorien::VerschiebeKategorie(int id, int neuerParent)
{
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat || m_fest != 0 || id <= 0)
        return false;
    // The parents are read from the database and not from the view, which places rows with a
    // missing parent or a loop at the top level.
    QHash<int, int> parentVon;
    {
        auto q = Abfrage(QStringLiteral("SELECT KategorieID, SortierID FROM Kategorie WHERE BaumID = :b"), {entities::BindInt(QStringLiteral("b"), m_baum)});
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            parentVon.insert(q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger());
    }
    // Dropping a row on its present parent changes nothing. The default of -2 keeps an unknown ID
    // from looking like a top-level category, whose parent is -1.
    if (parentVon.value(id, -2) == neuerParent)
        return false;
    // Follows the parents upwards from the target. If category 2 lies below 1, moving 1 under 2
    // would cut both off from the top, so it is refused.
    if (WaereZyklus(id, neuerParent, [&](int i) { return parentVon.value(i, -1); })) {
        MsgBox(QStringLiteral("Eine Kategorie kann nicht unter sich selbst oder eine ihrer Unterkategorien verschoben werden."), mtError, mbOk);
        return false;
    }
    tKeyValueBearbeitung req, ans;
    req.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    req.AddInteger(QStringLiteral("KategorieID"), id);
    req.AddInteger(QStringLiteral("SortierID"), neuerParent);
    kat->KvbFunktion(req, ans);
    // An answer without a return code counts as -1 and so as a failure.
    const bool ok = ans.GetIntegerDef(QStringLiteral("RC"), -1) == 0;
    if (!ok)
        MsgBox(ans.GetString(QStringLiteral("RCText")), mtError, mbOk);
    // Reloads after a refusal too, so the tree matches the stored state in either case.
    if (!m_cashflow) {
        LadeMitSummen();
        SetzeAktuelle(id);
    }
    return ok;
}

void TFormKategorien::LadeMitSummen()
{
    // The view shows what the database holds, with the sums already computed kept.
    QHash<int, QList<QVariant>> summen;
    // Has to run before LoadKategorien, which deletes these cells and empties m_items.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QStandardItem* p = it.value()->parent();
        QList<QVariant> l;
        for (int i = 0; i < 3; ++i) {
            QStandardItem* z = p ? p->child(it.value()->row(), KatSpalte::Summe + i) : MDKategorien->item(it.value()->row(), KatSpalte::Summe + i);
            l << (z ? z->data(kCentRolle) : QVariant());
        }
        summen.insert(it.key(), l);
    }
    LoadKategorien();
    // Writes back just the sums that had been computed. The Soll cell holds the positive amount,
    // so its sign is turned again: 5000 becomes -5000 and, with 12000 in Haben, the total is 7000
    // as before.
    for (auto it = summen.cbegin(); it != summen.cend(); ++it)
        if (it.value().at(0).isValid())
            SchreibeSumme(it.key(), -it.value().at(1).toLongLong(), it.value().at(2).toLongLong());
}

void TFormKategorien::LoescheKategorieAktuell()
{
    if (m_fest != 0 || m_cashflow || MDKategorien->rowCount() == 0)
        return;
    const int id = AktuelleID();
    if (id < 0)
        return;
    if (MsgBox(QStringLiteral("Möchten Sie den ausgewählten Eintrag wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    PushCursor(Qt::WaitCursor);
    // The dialog has been confirmed at this point. A return code other than 0 leaves the tree as
    // it is and shows the reason.
    const TLoeschErgebnis r = LoescheKategorie(m_baum, id);
    PopCursor();
    if (r.rc != 0) {
        MsgBox(r.rcText, mtError, mbOk);
        return;
    }
    // With sums visible the whole page is built again, which restarts their computation; otherwise
    // loading the rows is enough. The deleted ID is not found any more, so the first row becomes
    // current.
    if (SummenSichtbar())
        ShowPage(m_param);
    else
        LoadKategorien();
}

// ---- cash-flow view ----

void TFormKategorien::ZeigeCashFlow()
{
    SetCurrentFormName(QStringLiteral("FormKategorien_Auswertung"));
    // Set early because RegisterPage and later calls such as AktuelleID must already refer to the
    // cash-flow tree.
    m_cashflow = true;
    if (m_periodenArt < 1)
        m_periodenArt = 1;
    RegisterPage(m_param);
    PushCursor(Qt::WaitCursor);
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    w.SetVisibleByAnchor(QStringLiteral("m_AufSum"), false);
    DBTreeListKategorien->hide();
    DBTreeCashFlow->show();

    double minDatum = 0, maxDatum = 0;
    if (auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung))
        buchung->GetMinMaxValuta(minDatum, maxDatum);
    // The booking dates limit the range of periods, and the kind decides how it is divided. The
    // result also brings the captions and the suffix for the heading.
    m_perioden = CashFlowPerioden(m_periodenArt, dateFromDayNumber(minDatum), dateFromDayNumber(maxDatum));
    m_kopf->setText(m_kopf->text() + m_perioden.suffix);
    m_cfZeilen = LadeCashFlow(m_baum, m_perioden);

    // Unlike the editable tree, this model drops its columns as well, because their number changes
    // with the periods.
    MDKategorieCashFlow->clear();
    QStringList captions{QStringLiteral("Kategorie")};
    for (const TPeriode& p : m_perioden.liste)
        captions << p.caption;
    MDKategorieCashFlow->setHorizontalHeaderLabels(captions);
    for (int c = 1; c < captions.size(); ++c)
        MDKategorieCashFlow->horizontalHeaderItem(c)->setTextAlignment(m_perioden.rechtsbuendig ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    QHash<int, QStandardItem*> items;
    for (const TCashFlowZeile& z : m_cfZeilen) {
        QList<QStandardItem*> row;
        auto* name = new QStandardItem(Zelle(z.name));
        name->setData(z.id, kIdRolle);
        name->setData(z.parent, kParentRolle);
        row << name;
        for (double v : z.werte) {
            // The sign and the blank are decided on rounded cents: -0.004 becomes 0 and shows
            // nothing, -12.5 becomes -1250 and is shown in red.
            const std::int64_t cent = std::llround(v * 100);
            auto* it = new QStandardItem(cent == 0 ? QString() : FormatMaske(v, 2));
            it->setData(qlonglong(cent), kCentRolle);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (cent < 0)
                it->setForeground(Qt::red);
            row << it;
        }
        QFont f = name->font();
        f.setBold(z.hatKinder);
        for (QStandardItem* it : row) {
            it->setFont(f);
            it->setEditable(false);
        }
        items.insert(z.id, name);
        MDKategorieCashFlow->appendRow(row);
    }
    // Rows hang below their parents once all exist.
    for (const TCashFlowZeile& z : m_cfZeilen) {
        // A row whose parent is not in the list, or that names itself as parent, stays at the top
        // level.
        QStandardItem* parent = items.value(z.parent, nullptr);
        QStandardItem* self = items.value(z.id);
        if (!parent || parent == self)
            continue;
        // Looks upwards through the links made so far. If 1 and 2 name each other as parent, 1 is
        // hung below 2 first; for 2 the search then meets 2 itself, so it stays at the top level.
        bool zyklus = false;
        for (QStandardItem* p = parent; p; p = p->parent())
            if (p == self)
                zyklus = true;
        if (zyklus)
            continue;
        // takeRow detaches the cells without deleting them, and appendRow gives them to the new
        // parent. Children already attached move along with their row.
        const QList<QStandardItem*> row = self->parent() ? self->parent()->takeRow(self->row()) : MDKategorieCashFlow->takeRow(self->row());
        parent->appendRow(row);
    }
    DBTreeCashFlow->expandToDepth(0);
    DBTreeCashFlow->setColumnWidth(0, 240);
    for (int c = 1; c < captions.size(); ++c)
        DBTreeCashFlow->setColumnWidth(c, 120);
    if (MDKategorieCashFlow->rowCount() > 0)
        DBTreeCashFlow->setCurrentIndex(MDKategorieCashFlow->index(0, 0));
    // Choosing and resetting columns applies to the editable tree, so both commands are hidden
    // here.
    w.SetVisibleByAnchor(QStringLiteral("m_Ansicht"), false);
    w.SetVisibleByAnchor(QStringLiteral("m_Standardansicht"), false);
    w.SetVisibleByAnchor(QStringLiteral("m_EntferneNull"), true);
    w.Render();
    PopCursor();
}

void TFormKategorien::EntferneNull()
{
    if (!m_cashflow)
        return;
    PushCursor(Qt::WaitCursor);
    TObjArbeitsbereich::Instance().SetVisibleByAnchor(QStringLiteral("m_EntferneNull"), false);
    TObjArbeitsbereich::Instance().Render();
    // Works on a copy of the rows; the IDs left in it decide which items may stay in the tree.
    std::vector<TCashFlowZeile> bleibt = m_cfZeilen;
    EntferneNullZeilen(bleibt);
    QSet<int> ids;
    for (const TCashFlowZeile& z : bleibt)
        ids.insert(z.id);
    // Depth first from the bottom, so a row's children go before it.
    std::function<void(QStandardItem*)> weg = [&](QStandardItem* parent) {
        const int n = parent ? parent->rowCount() : MDKategorieCashFlow->rowCount();
        // Counting down keeps the remaining indexes valid: removing row 2 does not shift rows 0
        // and 1. A null parent stands for the top level.
        for (int r = n - 1; r >= 0; --r) {
            QStandardItem* it = parent ? parent->child(r, 0) : MDKategorieCashFlow->item(r, 0);
            weg(it);
            if (!ids.contains(it->data(kIdRolle).toInt())) {
                if (parent)
                    parent->removeRow(r);
                else
                    MDKategorieCashFlow->removeRow(r);
            }
        }
    };
    weg(nullptr);
    // Keeps the stored rows in step with the tree that is now shown.
    m_cfZeilen = bleibt;
    if (MDKategorieCashFlow->rowCount() > 0)
        DBTreeCashFlow->setCurrentIndex(MDKategorieCashFlow->index(0, 0));
    PopCursor();
}

void TFormKategorien::Drucken()
{
    QPrinter printer;
    if (!shell::DruckerWaehlen(printer, MainWindow()))
        return;
    QTreeView* t = m_cashflow ? static_cast<QTreeView*>(DBTreeCashFlow) : DBTreeListKategorien;
    QPainter p(&printer);
    p.drawText(QPoint(0, p.fontMetrics().ascent()), Kopf());
    // Shrinks a tree that is wider than the page but does not enlarge a narrow one: 800 pixels of
    // page for a tree of 1600 give 0.5, while 4000 for 1000 stay at 1.0. The lower bound of 1
    // prevents a division by zero.
    const double skala = std::min(1.0, double(printer.pageLayout().paintRectPixels(printer.resolution()).width()) / std::max(1, t->width()));
    // Moves below the heading before scaling, so the gap keeps two full text lines whatever the
    // factor.
    p.translate(0, p.fontMetrics().height() * 2);
    p.scale(skala, skala);
    t->render(&p);
}

// ---- page protocol ----

TFormKategorien* FormKategorien() { return Page::Form(); }

namespace frmKategorien {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(int param) { Page::Show(param); }

} // namespace frmKategorien

} // namespace px::bookings
