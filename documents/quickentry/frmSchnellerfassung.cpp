/*
 * Shows the entries held from quick entry in a window with four tabs, where they can be edited,
 * deleted or taken over as real records. LoadDaten of the window first reads in new entries, then
 * fills the frames and picks a tab. Each frame keeps the row's key in the first column, and edits,
 * selection and take-over work through that key. SaveDaten hands the keys to BseUebernehmen, which
 * calls back the page's own Uebernehmen, then reloads the grid and reports what was taken and what
 * was refused.
 */
#include "documents/quickentry/frmSchnellerfassung.h"

#include "base/ExceptionLog.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/capture/frmNeuesDokument.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "documents/vehicles/frmNeueVerbrauchsdaten.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace px::documents {

using namespace px::entities;
using namespace px::shell;

namespace {

// The pointer turns null by itself when the window is destroyed with its parent, so
// ShowSchnellerfassung can tell that it needs a new one.
QPointer<TFormSchnellerfassung>& Fenster()
{
    static QPointer<TFormSchnellerfassung> f;
    return f;
}

} // namespace

namespace {

// The report row that keeps the receipts grid's layout.
constexpr int kBelegLayoutTyp = 70;

// Gives 0 without a database or without such a row. Callers stop on 0, so a positive result also
// tells them that GlobalDatabase is set.
int BelegLayoutZeile()
{
    if (!GlobalDatabase)
        return 0;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTyp = :t"), {BindInt(QStringLiteral("t"), kBelegLayoutTyp)}) ||
        q->GetDataSet()->RecordCount() <= 0)
        return 0;
    return q->GetDataSet()->Field(0).AsInteger();
}

// The values 3, 0 and 5 become "(3,0,5)"; an empty list gives an empty text, not "()".
QString Liste(const QList<int>& werte)
{
    QStringList t;
    for (int w : werte)
        t << QString::number(w);
    return t.isEmpty() ? QString() : QLatin1Char('(') + t.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

// ---- frames ----

TFrameBSE_Base::TFrameBSE_Base(TBseSeite seite, QWidget* parent) : QWidget(parent), m_seite(seite)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    grid = new QTableView(this);
    // Indexed by the page value, so the names have to stay in the order of TBseSeite.
    static const char* const namen[] = {"tblBuchung", "tblDokumente", "tblTankquittung", "tblMerkzettel"};
    grid->setObjectName(QString::fromLatin1(namen[seite]));
    model = new QStandardItemModel(this);
    QStringList titel;
    for (const TBseSpalte& s : BseSpalten(seite))
        titel << s.titel;
    model->setHorizontalHeaderLabels(titel);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting by a header click; the rows come in the page's own order until then.
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setSortIndicatorShown(false);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        QHeaderView* h = grid->horizontalHeader();
        // The first click on a column sorts ascending and a second one on the same column
        // descending. The hidden indicator counts as unsorted, so the very first click is
        // ascending whatever the header holds.
        const Qt::SortOrder order = h->isSortIndicatorShown() && h->sortIndicatorSection() == spalte && h->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        h->setSortIndicatorShown(true);
        h->setSortIndicator(spalte, order);
        model->sort(spalte, order);
    });
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // Notes can be long: they wrap, and each row grows to the height of its text.
    if (seite == BseMerkzettel) {
        grid->setWordWrap(true);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    lay->addWidget(grid);
    // Edits go straight into the holding row; a value the row cannot take shows the stored one again.
    connect(model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // The signal also comes when the program changes an item, for instance its colour; m_laden
        // keeps such changes from being written to the database.
        if (m_laden || !GlobalDatabase)
            return;
        // Taken from the item and not from the row number, which changes with sorting.
        const int id = model->item(item->row(), 0)->data(Qt::UserRole).toInt();
        const TBseSpalte& s = BseSpalten(m_seite)[item->column()];
        const QString text = item->text();
        bool ok = false;
        try {
            ok = BseWertSchreiben(GlobalDatabase, m_seite, id, s.feld, text);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("FormSchnellerfassung.Bearbeiten"));
        }
        // Queued, because LoadDaten deletes the rows, including the item whose signal is still
        // being handled. The key is captured by value for the same reason.
        if (!ok)
            QMetaObject::invokeMethod(this, [this, id] {
                LoadDaten();
                fokussieren(id);
            }, Qt::QueuedConnection);
    });
}

bool TFrameBSE_Base::LoadDaten()
{
    m_laden = true;
    // The sorting is read from the header first and applied again after the refill, since the rows
    // come back in the page's own order.
    const int sortSpalte = grid->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sort = grid->horizontalHeader()->sortIndicatorOrder();
    const bool sortiert = grid->horizontalHeader()->isSortIndicatorShown() && sortSpalte >= 0 && sortSpalte < model->columnCount();
    model->setRowCount(0);
    if (GlobalDatabase) {
        const QList<TBseSpalte>& spalten = BseSpalten(m_seite);
        for (const TBseZeile& z : BseZeilen(GlobalDatabase, m_seite)) {
            QList<QStandardItem*> zeile;
            for (int c = 0; c < spalten.size(); ++c) {
                auto* item = new QStandardItem(BseAnzeige(spalten[c], z.werte.value(c)));
                item->setEditable(spalten[c].editierbar);
                // Formats other than plain text and memo are aligned to the right.
                if (spalten[c].format != TBseFormat::Text && spalten[c].format != TBseFormat::Memo)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Only the first column carries the key; the functions that look up a row read it
                // there.
                if (c == 0)
                    item->setData(z.id, Qt::UserRole);
                zeile << item;
            }
            model->appendRow(zeile);
        }
    }
    if (sortiert)
        model->sort(sortSpalte, sort);
    // Comes after the sorting, so it selects the row that is last on screen.
    if (m_seite == BseMerkzettel && model->rowCount() > 0)
        grid->selectRow(model->rowCount() - 1);
    m_laden = false;
    return true;
}

TFrameBSE_Buchung::TFrameBSE_Buchung(QWidget* parent) : TFrameBSE_Base(BseBuchung, parent)
{
    LadeLayout();
    // The signal covers the whole application, hence both tests: the layout is saved when the
    // focus leaves this frame, but not when it moves within it. Switching to another program
    // counts as leaving, as neu is then null.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        if (alt && isAncestorOf(alt) && !(neu && isAncestorOf(neu)))
            SpeichereLayout();
    });
}

bool TFrameBSE_Buchung::LadeLayout()
{
    const int zeile = BelegLayoutZeile();
    if (zeile <= 0)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT Felder, Felderbreite, Sort FROM Berichte WHERE BerichtID = :id"), {BindInt(QStringLiteral("id"), zeile)}) ||
        q->GetDataSet()->RecordCount() <= 0)
        return false;
    const QString felder = q->GetDataSet()->FieldByName(QStringLiteral("Felder")).AsString();
    const QString breiten = q->GetDataSet()->FieldByName(QStringLiteral("Felderbreite")).AsString();
    const QString sortierung = q->GetDataSet()->FieldByName(QStringLiteral("Sort")).AsString();
    // Felder, Felderbreite and Sort are parallel lists read from position 1 on: position i of each
    // belongs to the same column.
    const int anzahl = felder.trimmed().isEmpty() ? 0 : CountListenElemente(felder);
    if (anzahl <= 0)
        return false;
    QHeaderView* h = grid->horizontalHeader();
    // A layout this grid stored names its columns only; the row's first content (the evaluations'
    // default, whose numbers mostly lie beyond this grid) hides none of them.
    bool eigenes = true;
    // A single number that is no column of this grid marks the whole layout as foreign.
    for (int i = 1; i <= anzahl; ++i)
        eigenes = eigenes && IndexInListe(felder, i) >= 0 && IndexInListe(felder, i) < model->columnCount();
    // A layout of this grid starts with all columns hidden and shows the listed ones below; a
    // foreign one leaves all of them visible.
    for (int c = 0; c < model->columnCount(); ++c)
        h->setSectionHidden(c, eigenes);
    if (!eigenes)
        return false;
    // Keeps a column listed twice from being moved again, which would shift the ones already
    // placed.
    QList<bool> gesetzt(model->columnCount(), false);
    int position = 0;
    for (int i = 1; i <= anzahl; ++i) {
        const int spalte = IndexInListe(felder, i);
        // A column this version no longer has is skipped.
        if (spalte < 0 || spalte >= model->columnCount() || gesetzt[spalte])
            continue;
        gesetzt[spalte] = true;
        h->setSectionHidden(spalte, false);
        // Felder "(3,0)", Felderbreite "(120,80)" and Sort "(2,0)" put column 3 first with a width
        // of 120, sorted descending, and column 0 second with 80. Columns not listed stay hidden.
        h->moveSection(h->visualIndex(spalte), position++);
        if (const int breite = IndexInListe(breiten, i); breite > 0)
            h->resizeSection(spalte, breite);
        if (const int sort = IndexInListe(sortierung, i); sort == 1 || sort == 2) {
            // When the constructor calls this, the grid has no rows yet; LoadDaten finds the
            // indicator set here and sorts by it.
            h->setSortIndicatorShown(true);
            h->setSortIndicator(spalte, sort == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
            model->sort(spalte, h->sortIndicatorOrder());
        }
    }
    return true;
}

bool TFrameBSE_Buchung::SpeichereLayout()
{
    const int zeile = BelegLayoutZeile();
    if (zeile <= 0)
        return false;
    const QHeaderView* h = grid->horizontalHeader();
    QList<int> felder, breiten, sortierung;
    // Runs in the order seen on screen, so the list order alone keeps the positions. Hidden
    // columns are left out, and that is how LadeLayout knows them.
    for (int v = 0; v < h->count(); ++v) {
        const int spalte = h->logicalIndex(v);
        if (h->isSectionHidden(spalte))
            continue;
        felder << spalte;
        breiten << h->sectionSize(spalte);
        // 1 is ascending, 2 descending and 0 unsorted, as LadeLayout reads them.
        sortierung << (h->isSortIndicatorShown() && h->sortIndicatorSection() == spalte ? (h->sortIndicatorOrder() == Qt::AscendingOrder ? 1 : 2) : 0);
    }
    try {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        ExecBound(q.get(), QStringLiteral("UPDATE Berichte SET Felder = :f, Felderbreite = :b, Sort = :s WHERE BerichtID = :id"),
                  {BindText(QStringLiteral("f"), Liste(felder)), BindText(QStringLiteral("b"), Liste(breiten)), BindText(QStringLiteral("s"), Liste(sortierung)),
                   BindInt(QStringLiteral("id"), zeile)});
    } catch (const std::exception& e) {
        // Only logged: this runs on a mere change of focus, where a message would interrupt the
        // user.
        LogException(e, QStringLiteral("FrameBSE_Buchung.SpeichereLayout"));
        return false;
    }
    return true;
}

// Counts in the database, not in the grid, so it is right even before the page has been loaded.
int TFrameBSE_Base::GetCount() const { return GlobalDatabase ? BseAnzahl(GlobalDatabase, m_seite) : 0; }

// The keys come in the order shown, which BseFokusNachLoeschen gets to find the neighbour of
// deleted rows.
QList<int> TFrameBSE_Base::Schluessel() const
{
    QList<int> ids;
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->item(r, 0)->data(Qt::UserRole).toInt();
    return ids;
}

QList<int> TFrameBSE_Base::MarkierteSchluessel() const
{
    QList<int> ids;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows())
        ids << model->item(i.row(), 0)->data(Qt::UserRole).toInt();
    return ids;
}

// Adds row by row to an emptied selection; keys that are no longer in the grid are passed over.
void TFrameBSE_Base::Markieren(const QList<int>& ids)
{
    grid->clearSelection();
    for (int r = 0; r < model->rowCount(); ++r)
        if (ids.contains(model->item(r, 0)->data(Qt::UserRole).toInt()))
            grid->selectionModel()->select(model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// 0 means that no row is current.
int TFrameBSE_Base::FokusSchluessel() const
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? model->item(i.row(), 0)->data(Qt::UserRole).toInt() : 0;
}

// Finds the row by key, because row numbers may differ after a reload. If the key is gone, the
// selection stays as it is.
void TFrameBSE_Base::fokussieren(int id)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r, 0)->data(Qt::UserRole).toInt() == id) {
            grid->setCurrentIndex(model->index(r, 0));
            grid->selectRow(r);
            return;
        }
}

bool TFrameBSE_Base::SaveDaten(bool nurMarkierte)
{
    if (!GlobalDatabase)
        return false;
    // Taking over everything is done by selecting everything, so both cases read the keys the same
    // way.
    if (!nurMarkierte)
        grid->selectAll();
    const QList<int> versucht = MarkierteSchluessel();
    QList<int> abgelehnt;
    const QList<int> genommen = BseUebernehmen(
        GlobalDatabase, m_seite, versucht,
        [this, &abgelehnt](int id) {
            const int r = Uebernehmen(id);
            // A result below 1 counts as refused; the keys are collected here for the report after
            // the reload.
            if (r < 1)
                abgelehnt << id;
            return r;
        },
        WeiterNachAbgelehnt());
    // Reloads before anything is reported, so the grid is already current behind the messages. The
    // key lists were made earlier and don't depend on the selection that is lost here. One pass
    // can lead to both reports.
    LoadDaten();
    if (!genommen.isEmpty())
        NachUebernahme(genommen);
    if (!abgelehnt.isEmpty())
        NachAbgelehnt(abgelehnt);
    return true;
}

// The page open in the main window may show the kind of data just created, so it is refreshed.
void TFrameBSE_Base::NachUebernahme(const QList<int>&) { shell::TObjHistory::Instance().RefreshCurrent(); }

bool TFrameBSE_Base::DeleteDaten()
{
    const QList<int> markiert = MarkierteSchluessel();
    // Nothing marked is no failure: the result is true, just as when the user declines.
    if (markiert.isEmpty() || !GlobalDatabase)
        return true;
    // Held rows exist nowhere else: gone only when the user says so.
    const QString frage = markiert.size() == 1 ? QStringLiteral("Soll der markierte Eintrag gelöscht werden?")
                                               : QStringLiteral("Sollen die %1 markierten Einträge gelöscht werden?").arg(markiert.size());
    if (MsgBox(frage, mtConfirmation, mbYesNo) != mrYes)
        return true;
    // Has to be worked out before the deletion, while the grid still holds the old order of keys.
    const int fokus = BseFokusNachLoeschen(Schluessel(), markiert);
    BseLoeschen(GlobalDatabase, m_seite, markiert);
    LoadDaten();
    // Loading the notes selects the last row; this removes that selection before the wanted row is
    // focused.
    grid->clearSelection();
    if (fokus > 0)
        fokussieren(fokus);
    return true;
}

int TFrameBSE_Buchung::Uebernehmen(int id)
{
    QString grund;
    const int r = BseBelegBuchen(GlobalDatabase, id, &grund);
    // A refusal always gets a text, because LoadDaten takes an empty reason for none and would
    // leave the row unmarked. Booking a receipt removes its earlier reason.
    if (r < 1)
        m_gruende.insert(id, grund.isEmpty() ? QStringLiteral("Der Beleg konnte nicht gebucht werden.") : grund);
    else
        m_gruende.remove(id);
    return r;
}

bool TFrameBSE_Buchung::LoadDaten()
{
    TFrameBSE_Base::LoadDaten();
    // A receipt that stayed carries its reason until it is booked or deleted.
    m_laden = true;
    // Collects the reasons whose receipts are still in the grid and then replaces the old map, so
    // those of booked or deleted receipts disappear. m_laden is raised again because tooltip and
    // colour also trigger itemChanged.
    QHash<int, QString> bleiben;
    for (int r = 0; r < model->rowCount(); ++r) {
        const int id = model->item(r, 0)->data(Qt::UserRole).toInt();
        const QString grund = m_gruende.value(id);
        if (grund.isEmpty())
            continue;
        bleiben.insert(id, grund);
        for (int c = 0; c < model->columnCount(); ++c)
            if (QStandardItem* item = model->item(r, c)) {
                item->setToolTip(QStringLiteral("Nicht gebucht: ") + grund);
                item->setForeground(QColor(0xb0, 0x00, 0x00));
            }
    }
    m_gruende = bleiben;
    m_laden = false;
    return true;
}

void TFrameBSE_Buchung::NachUebernahme(const QList<int>& ids)
{
    MsgNichtMehrZeigen(QStringLiteral("Schnellerfassung"), QStringLiteral("Die erzeugten Buchungen finden Sie jetzt im Buchungscenter"), true);
    TFrameBSE_Base::NachUebernahme(ids);
}

void TFrameBSE_Buchung::NachAbgelehnt(const QList<int>& ids)
{
    QStringList zeilen;
    // Refused receipts are still held, so their text can be read by key; the reasons have survived
    // the reload for the same rows.
    for (int id : ids)
        zeilen << QStringLiteral("%1: %2").arg(BseBelegText(GlobalDatabase, id), m_gruende.value(id));
    const QString kopf = ids.size() == 1 ? QStringLiteral("Dieser Beleg wurde nicht gebucht und bleibt in der Liste:")
                                         : QStringLiteral("Diese %1 Belege wurden nicht gebucht und bleiben in der Liste:").arg(ids.size());
    MsgBox(kopf + QStringLiteral("\r\n\r\n") + zeilen.join(QStringLiteral("\r\n")), mtWarning, mbOk);
}

int TFrameBSE_Dokument::Uebernehmen(int id) { return TFormSchnellerfassung::DokumentErfassen()(id); }

// Turns yes and no into the numbers SaveDaten expects, where anything below 1 is a refusal.
int TFrameBSE_Tankquittung::Uebernehmen(int id) { return TFormSchnellerfassung::TankquittungErfassen()(id) ? 1 : 0; }

// ---- window ----

std::function<int(int)>& TFormSchnellerfassung::DokumentErfassen()
{
    // Starts with the real dialog; as the function is returned by reference, a caller can put
    // another one in its place.
    static std::function<int(int)> f = [](int id) { return ExecDokumentErfassenBSE(id); };
    return f;
}

std::function<bool(int)>& TFormSchnellerfassung::TankquittungErfassen()
{
    static std::function<bool(int)> f = [](int id) { return ExecNeueVerbrauchsdaten(3, id); };
    return f;
}

TFormSchnellerfassung::TFormSchnellerfassung(QWidget* parent) : TPXForm(QStringLiteral("FormSchnellerfassung"), parent)
{
    setObjectName(QStringLiteral("FormSchnellerfassung"));
    setWindowTitle(QStringLiteral("Datenübernahme aus Schnellerfassung"));
    // Stays in front without being modal, so the main window can be used while the entries are in
    // view.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(720, 420);
    auto* lay = new QVBoxLayout(this);
    pControl = new QTabWidget(this);
    pControl->setObjectName(QStringLiteral("pControl"));
    pControl->setDocumentMode(true);
    m_frames[BseBuchung] = new TFrameBSE_Buchung(pControl);
    m_frames[BseDokument] = new TFrameBSE_Dokument(pControl);
    m_frames[BseTankquittung] = new TFrameBSE_Tankquittung(pControl);
    m_frames[BseMerkzettel] = new TFrameBSE_Merkzettel(pControl);
    // The tabs have to be added in the order of the page values, because the current tab's index
    // is used directly as an index into m_frames.
    pControl->addTab(m_frames[BseBuchung], QStringLiteral("&Buchung / Beleg"));
    pControl->addTab(m_frames[BseDokument], QStringLiteral("&Dokumente"));
    pControl->addTab(m_frames[BseTankquittung], QStringLiteral("&Tankquittung"));
    pControl->addTab(m_frames[BseMerkzettel], QStringLiteral("&Merkzettel"));
    lay->addWidget(pControl, 1);
    auto* knoepfe = new QHBoxLayout;
    btnDelete = new QPushButton(QStringLiteral("&Löschen"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnSave = new QPushButton(QStringLiteral("Über&nehmen"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("&Schließen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    knoepfe->addWidget(btnDelete);
    knoepfe->addStretch();
    knoepfe->addWidget(btnSave);
    knoepfe->addWidget(btnClose);
    lay->addLayout(knoepfe);
    connect(btnDelete, &QPushButton::clicked, this, &TFormSchnellerfassung::btnDeleteClick);
    connect(btnSave, &QPushButton::clicked, this, &TFormSchnellerfassung::btnSaveClick);
    // Closing only hides the window; it keeps its state until it is shown again.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(pControl, &QTabWidget::currentChanged, this, &TFormSchnellerfassung::seiteGewechselt);
    for (TFrameBSE_Base* f : {m_frames[BseDokument], m_frames[BseTankquittung]})
        connect(f->grid, &QTableView::doubleClicked, this, [this, f] {
            f->SaveDaten(true);
            nachEinlesen();
        });
    // The tabs were added before the signal was connected, so the button's first state is set by
    // hand.
    seiteGewechselt();
}

// Without a current tab the index is -1; the bounds turn that into the first page.
TFrameBSE_Base* TFormSchnellerfassung::AktiverFrame() const { return m_frames[qBound(0, pControl->currentIndex(), kBseSeiten - 1)]; }

// Notes are not taken over, so the button is disabled on their page; deleting remains possible
// there.
void TFormSchnellerfassung::seiteGewechselt() { btnSave->setEnabled(pControl->currentIndex() != BseMerkzettel); }

void TFormSchnellerfassung::LoadDaten()
{
    PushCursor(Qt::WaitCursor);
    try {
        // Comes first, so that newly arrived entries are already among the rows loaded below.
        SchnellerfassungEinlesen();
        for (int s : {BseMerkzettel, BseTankquittung, BseBuchung, BseDokument})
            m_frames[s]->LoadDaten();
        std::array<int, kBseSeiten> anzahl{};
        for (int s = 0; s < kBseSeiten; ++s)
            anzahl[size_t(s)] = m_frames[s]->model->rowCount();
        pControl->setCurrentIndex(BseSeiteWaehlen(pControl->currentIndex(), anzahl));
        // Called directly because currentChanged does not come when the chosen tab is already the
        // current one.
        seiteGewechselt();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormSchnellerfassung.LoadDaten"));
    }
    // Stands after the catch block, so a logged failure does not leave the wait cursor behind.
    PopCursor();
}

void TFormSchnellerfassung::ShowAktualisiert()
{
    LoadDaten();
    show();
    raise();
    activateWindow();
}

void TFormSchnellerfassung::nachEinlesen()
{
    // Reloads only if something new was read in; otherwise selection and scroll position stay
    // untouched.
    if (SchnellerfassungEinlesen() > 0)
        LoadDaten();
}

void TFormSchnellerfassung::btnSaveClick()
{
    try {
        // Takes over all rows of the page, marked or not. After an exception the new entries are
        // still read in below.
        AktiverFrame()->SaveDaten(false);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormSchnellerfassung.btnSaveClick"));
    }
    nachEinlesen();
}

void TFormSchnellerfassung::btnDeleteClick()
{
    try {
        AktiverFrame()->DeleteDaten();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormSchnellerfassung.btnDeleteClick"));
    }
    nachEinlesen();
}

TFormSchnellerfassung* FormSchnellerfassung() { return Fenster().data(); }

void ShowSchnellerfassung()
{
    // Only a hint: the window opens in either case.
    if (!IsSchnellerfassungDB() && !SchnellerfassungVorhanden())
        MsgNichtMehrZeigen(QStringLiteral("Schnellerfassung"), QStringLiteral("Sie müssen die Schnellerfassung erst aktivieren um sie nutzen zu können."),
                           true);
    if (!Fenster())
        Fenster() = new TFormSchnellerfassung(shell::MainWindow());
    Fenster()->ShowAktualisiert();
}

int SchnellerfassungAktualisieren(int param)
{
    TFormSchnellerfassung* f = Fenster().data();
    // With param 0 only a visible window is refreshed; another value also brings back a hidden
    // one. A window that does not exist is not created, and the result is then 0.
    if (!f || (param == 0 && !f->isVisible()))
        return 0;
    f->ShowAktualisiert();
    return 1;
}

// Gives the new document's key when the dialog is accepted, 0 when it is cancelled and -1 when the
// held entry cannot be read. SaveDaten counts both 0 and -1 as refused.
int ExecDokumentErfassenBSE(int bseDokumentId)
{
    if (!GlobalDatabase)
        return -1;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT Name, Notiz, Datum, DokumentArtID FROM BSE_Dokument WHERE BSE_DokumentID = :id"),
                   {TBoundValue{QStringLiteral("id"), bseDokumentId, TFieldType::ftInteger}}))
        return -1;
    const TVXDataSet* ds = q->GetDataSet();
    // The values are copied out before Close, because the data set belongs to the query.
    const QString name = ds->Field(0).AsString(), notiz = ds->Field(1).AsString();
    const double datum = ds->Field(2).AsFloat();
    const int art = ds->Field(3).AsInteger();
    q->Close();
    TdlgDokumentErfassen dlg(QApplication::activeWindow());
    const QString datei = BseDokumentDatei(GlobalDatabase, bseDokumentId, ObjUser().GetDokumentePfad());
    if (!datei.isEmpty())
        dlg.SetDatei(datei);
    // An empty name, a date of 0 or a kind of 0 is not passed on, so the dialog keeps what it has
    // in those fields. A name is cut to 50 characters.
    if (!name.isEmpty())
        dlg.dfDokumentName->setText(name.left(50));
    dlg.dfFreitext->setPlainText(notiz);
    if (datum > 0)
        dlg.dfDokumentDatum->setText(formatDate(datum));
    if (art > 0)
        dlg.SetDokumentArtID(art);
    const int r = dlg.exec();
    return r == QDialog::Accepted ? dlg.DokumentID() : 0;
}

} // namespace px::documents
