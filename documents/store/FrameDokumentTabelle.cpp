#include "documents/store/FrameDokumentTabelle.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/documents/uDzoDokumente.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uPXForm.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace px::documents {

namespace {

constexpr int SortRolle = Qt::UserRole + 1;

QStandardItem* Zelle(const QString& text, const QVariant& sort)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(sort, SortRolle);
    return item;
}

void NichtVerfuegbar(const QString& was)
{
    MsgBox(was + QStringLiteral(" ist in dieser Programmversion nicht verfügbar."), mtInformation, mbOk);
}

} // namespace

TDokumentDienste& DokumentDienste()
{
    static TDokumentDienste d;
    return d;
}

TFrameDokumente::TFrameDokumente(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameDokumente"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    tblDokumente = new controls::TVeltrumDBGrid(this);
    tblDokumente->setObjectName(QStringLiteral("tblDokumente"));
    m_model = new QStandardItemModel(0, SpaltenAnzahl, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("DokumentID"), QStringLiteral("Name"), QStringLiteral("Dateiname"), QStringLiteral("Datum"),
                                        QStringLiteral("Notiz"), QStringLiteral("Art")});
    m_model->setSortRole(SortRolle);
    tblDokumente->setModel(m_model);
    tblDokumente->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDokumente->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblDokumente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDokumente->setSortingEnabled(true);
    tblDokumente->sortByColumn(colName, Qt::AscendingOrder);
    tblDokumente->setColumnHidden(colDokumentID, true);
    tblDokumente->setColumnHidden(colDateiname, true);
    tblDokumente->verticalHeader()->hide();
    tblDokumente->horizontalHeader()->setStretchLastSection(true);
    tblDokumente->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(tblDokumente);

    PopupMenuDokumente = new QMenu(this);
    PopupMenuDokumente->setObjectName(QStringLiteral("PopupMenuDokumente"));
    auto eintrag = [this](const char* name, const QString& text, auto slot) {
        QAction* a = PopupMenuDokumente->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mNeu = eintrag("mNeu", QStringLiteral("&Neues Dokument erfassen..."), [this] { NeuesDokument(); });
    mZuordnen = eintrag("mZuordnen", QStringLiteral("&Erfasstes Dokument zuordnen..."), [this] { Zuordnen(); });
    PopupMenuDokumente->addSeparator();
    mBearbeiten = eintrag("mBearbeiten", QStringLiteral("Dokument &Bearbeiten..."), [this] { DokumentBearbeiten(); });
    mOeffnen = eintrag("mOeffnen", QStringLiteral("&Dokument Öffnen"), [this] { DokumentOeffnen(); });
    PopupMenuDokumente->addSeparator();
    mLoeschen = eintrag("mLoeschen", QStringLiteral("Dokument &Löschen..."), [this] { DokumenteLoeschen(false); });
    mZuordnungAufheben = eintrag("mZuordnungAufheben", QStringLiteral("&Zuordnung aufheben"), [this] { ZuordnungAufheben(); });
    connect(tblDokumente, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuDokumente->popup(tblDokumente->viewport()->mapToGlobal(p)); });
    connect(tblDokumente, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDoppelklick)
            OnDoppelklick();
        else
            DokumentOeffnen();
    });
    connect(tblDokumente->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit DokumentGewechselt(GetDokumentID()); });
    tblDokumente->installEventFilter(this);
    shell::StyleFrame(this);
}

TFrameDokumente::~TFrameDokumente() = default;

bool TFrameDokumente::eventFilter(QObject* watched, QEvent* event)
{
    // The list laid out at its size first has room for longer names.
    if (watched == tblDokumente && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { SpaltenEinpassen(); });
    return QFrame::eventFilter(watched, event);
}

void TFrameDokumente::SetShowMenuZuordnen(bool v) { mZuordnen->setVisible(v); }
void TFrameDokumente::SetShowMenuLoeschen(bool v) { mLoeschen->setVisible(v); }
void TFrameDokumente::SetShowMenuZuordnungAufheben(bool v) { mZuordnungAufheben->setVisible(v); }

void TFrameDokumente::Refresh(int selectId)
{
    if (selectId == 0)
        selectId = GetDokumentID();
    const QList<TDokumentZeile> zeilen = GlobalDatabase ? LadeDokumente(GlobalDatabase, m_filter) : QList<TDokumentZeile>();
    const QSignalBlocker stumm(tblDokumente->selectionModel());
    m_model->removeRows(0, m_model->rowCount());
    for (const TDokumentZeile& z : zeilen) {
        const QDate tag = z.datum != 0 ? dateFromDayNumber(z.datum) : QDate();
        m_model->appendRow({Zelle(QString::number(z.id), z.id), Zelle(z.name, z.name.toLower()), Zelle(z.dateiname, z.dateiname.toLower()),
                            Zelle(tag.isValid() ? formatDate(tag) : QString(), z.datum), Zelle(z.notiz, z.notiz.toLower()),
                            Zelle(z.art, z.art.toLower())});
    }
    SpaltenEinpassen();
    const QHeaderView* kopf = tblDokumente->horizontalHeader();
    m_model->sort(kopf->sortIndicatorSection(), kopf->sortIndicatorOrder());
    if (m_model->rowCount() > 0) {
        int zeile = 0;
        if (selectId > 0 && ZeileVon(selectId) >= 0)
            zeile = ZeileVon(selectId);
        Markiere(zeile);
    }
    emit DokumentGewechselt(GetDokumentID());
}

void TFrameDokumente::SpaltenEinpassen()
{
    // A document's name, day and note stand in full ("Rechnung Heizungswartu..." was cut): their
    // columns widen to the widest, name and note each to half the list at most; the type takes the rest.
    const QFontMetrics fm(tblDokumente->font());
    const int rand = 2 * (tblDokumente->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tblDokumente) + 1) + 8;
    const int haelfte = std::max(120, tblDokumente->viewport()->width() / 2);
    for (const int spalte : {int(colName), int(colDatum), int(colNotiz)}) {
        int breite = 0;
        for (int r = 0; r < m_model->rowCount(); ++r)
            breite = std::max(breite, fm.horizontalAdvance(m_model->item(r, spalte)->text()) + rand);
        breite = spalte == colDatum ? breite : std::min(breite, haelfte);
        if (breite > tblDokumente->columnWidth(spalte))
            tblDokumente->setColumnWidth(spalte, breite);
    }
}

int TFrameDokumente::ZeileVon(int id) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r, colDokumentID)->data(SortRolle).toInt() == id)
            return r;
    return -1;
}

void TFrameDokumente::Markiere(int zeile)
{
    const QModelIndex i = m_model->index(zeile, colName);
    tblDokumente->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tblDokumente->scrollTo(i);
}

int TFrameDokumente::GetSelectedCount() const { return int(tblDokumente->selectionModel()->selectedRows().size()); }

int TFrameDokumente::GetDokumentID() const
{
    const QModelIndexList rows = tblDokumente->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return -1;
    return m_model->item(rows.first().row(), colDokumentID)->data(SortRolle).toInt();
}

TDokumentIDList TFrameDokumente::GetDokumentIDs() const
{
    TDokumentIDList ids;
    for (const QModelIndex& i : tblDokumente->selectionModel()->selectedRows())
        ids << m_model->item(i.row(), colDokumentID)->data(SortRolle).toInt();
    return ids;
}

QString TFrameDokumente::GetDokumentIDListe() const { return JoinIds(GetDokumentIDs()); }

bool TFrameDokumente::LocateDokument(int id)
{
    const int zeile = ZeileVon(id);
    if (zeile < 0)
        return false;
    tblDokumente->clearSelection();
    Markiere(zeile);
    return true;
}

int TFrameDokumente::NeuesDokument()
{
    const auto& d = DokumentDienste();
    if (!d.ExecDokumentErfassen) {
        NichtVerfuegbar(QStringLiteral("Die Dokumenterfassung"));
        return 0;
    }
    const int id = d.ExecDokumentErfassen(0, QString(), &m_filter);
    if (id > 0)
        Refresh(id);
    return id;
}

void TFrameDokumente::DokumentBearbeiten()
{
    const int id = GetDokumentID();
    if (id <= 0)
        return;
    const auto& d = DokumentDienste();
    if (!d.ExecDokumentBearbeiten) {
        NichtVerfuegbar(QStringLiteral("Das Bearbeiten von Dokumenten"));
        return;
    }
    if (d.ExecDokumentBearbeiten(id))
        Refresh(0);
}

void TFrameDokumente::DokumentOeffnen()
{
    const int id = GetDokumentID();
    if (id <= 0 || !GlobalDatabase)
        return;
    TBaseDzo::Create<TdzoDokumente>(GlobalDatabase)->OpenDokument(id);
}

bool TFrameDokumente::DokumenteLoeschen(bool silent)
{
    const TDokumentIDList ids = GetDokumentIDs();
    if (ids.isEmpty())
        return false;
    shell::ShowMPInfo(QStringLiteral("Dokumentenverwaltung"),
                      QStringLiteral("Beachten Sie das das Dokument in allen Ordnern gelöscht wird. Möchten Sie das Dokument nur aus diesem "
                                     "Ordner entfernen dann wählen Sie Bearbeiten und ändern Sie die Ordnerauswahl."),
                      true);
    if (!silent) {
        QString frage;
        if (ids.size() == 1) {
            frage = QStringLiteral("Möchten Sie das Dokument \"") + m_model->item(ZeileVon(ids.first()), colName)->text() + QStringLiteral("\" wirklich löschen?");
        } else {
            frage = QStringLiteral("Möchten Sie die %1 markierten Dokumente wirklich löschen?").arg(ids.size());
        }
        if (MsgBoxConfirm(frage, mtConfirmation, mbYesNoCancel) != mrYes)
            return false;
    }
    if (!DokumenteLoeschenAlle(GlobalDatabase, ids)) {
        MsgBox(QStringLiteral("Die Dokumente konnten nicht gelöscht werden."), mtError, mbOk);
        return false;
    }
    Refresh(0);
    return true;
}

bool TFrameDokumente::Zuordnen()
{
    const auto& d = DokumentDienste();
    if (!d.DokumentZuordnen) {
        NichtVerfuegbar(QStringLiteral("Das Zuordnen von Dokumenten"));
        return false;
    }
    if (!d.DokumentZuordnen(m_filter))
        return false;
    Refresh(0);
    return true;
}

bool TFrameDokumente::ZuordnungAufheben()
{
    const shell::TWarteCursor warten;
    const TDokumentIDList ids = GetDokumentIDs();
    if (ids.isEmpty())
        return false;
    if (!ZuordnungAufhebenFuer(GlobalDatabase, ids, m_filter, QStringLiteral("TFrameDokumente.ZuordnungAufheben")))
        return false;
    Refresh(0);
    return true;
}

} // namespace px::documents
