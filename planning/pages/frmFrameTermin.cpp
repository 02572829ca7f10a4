/*
 * Shows schedules in a table bound to a TTerminModell and opens one of them for editing. The kind
 * given to Init steers the rest: where the rows come from, which columns show, whether titles sort
 * and where a double-click leads. Init has to run before the grid is of use, because it loads the
 * rows and then lays out the columns from them; a page that supplies its own rows calls
 * SpaltenAnInhalt again afterwards. TerminImDialog stands apart from the grid: it reads one
 * schedule from the database and translates its kind and status into the arguments of the order
 * dialog.
 */
#include "planning/pages/frmFrameTermin.h"


#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuftragModell.h"
#include "planning/pages/uTerminModell.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace px::planning {

namespace {
// Default row height in pixels; GetPanelHeight reads it back from the vertical header, so a change
// here also changes the height the frame reports.
constexpr int kZeilenHoehe = 20;
} // namespace

TFrameTermin::TFrameTermin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameTermin"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Modell = new TTerminModell(this);
    DBGridTermine = new QTableView(this);
    DBGridTermine->setObjectName(QStringLiteral("DBGridTermine"));
    DBGridTermine->setModel(Modell);
    DBGridTermine->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridTermine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridTermine->verticalHeader()->hide();
    DBGridTermine->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
    v->addWidget(DBGridTermine, 1);
    FooterPanel = new QWidget(this);
    FooterPanel->setObjectName(QStringLiteral("FooterPanel"));
    auto* f = new QVBoxLayout(FooterPanel);
    f->setContentsMargins(0, 2, 0, 2);
    Label2 = new QLabel(QStringLiteral("<a href=\"#\">Nach Zahlungsverwaltung wechseln</a>"), FooterPanel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    f->addWidget(Label2);
    v->addWidget(FooterPanel);
    // Deferred command 0 shows the payments area after the click has ended.
    connect(Label2, &QLabel::linkActivated, this, [] { shell::PostDeferredCommand(0); });
    // The ID is read from column 0 of the clicked row under Qt::UserRole, whichever column was hit
    // and even while column 0 is hidden. Rows without a positive ID do nothing. Kind 10 only emits
    // the signal and leaves the reaction to its page; the other kinds run the main action that
    // opens the schedule management at this ID.
    connect(DBGridTermine, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const int id = Modell->data(Modell->index(i.row(), 0), Qt::UserRole).toInt();
        if (id <= 0)
            return;
        if (m_art == 10)
            emit TerminDoppelklick(id);
        else
            shell::RunMainAction(shell::action::ShowTerminverwaltung, id);
    });
}

void TFrameTermin::Init(int art, int kontoId)
{
    m_art = art;
    m_konto = kontoId;
    // Kind 10 gets its rows from outside, so nothing is loaded over them. For the other kinds
    // loading comes before Spalten, which measures the column widths from the rows.
    if (art != 10)
        Modell->Laden(kontoId);
    DBGridTermine->setSelectionMode(art == 1 || art == 10 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    const bool kompakt = art == 2 || art == 3;
    DBGridTermine->setShowGrid(!kompakt);
    DBGridTermine->setFrameShape(kompakt ? QFrame::NoFrame : QFrame::StyledPanel);
    DBGridTermine->setHorizontalScrollBarPolicy(kompakt ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    DBGridTermine->setVerticalScrollBarPolicy(kompakt ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    DBGridTermine->horizontalHeader()->setVisible(art != 3);
    if (kompakt)
        DBGridTermine->viewport()->setCursor(Qt::PointingHandCursor);
    // The full grids sort by a click on a column title, which then shows its arrow; they open in
    // the order the rows were loaded.
    const bool sortierbar = art == 1 || art == 10;
    // The indicator is reset before sorting is switched on, because setSortingEnabled(true) sorts
    // at once by the section the header holds. With a section left from an earlier click, the rows
    // would not open in their loaded order.
    DBGridTermine->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBGridTermine->setSortingEnabled(sortierbar);
    DBGridTermine->horizontalHeader()->setSortIndicatorShown(sortierbar);
    Spalten();
}

void TFrameTermin::ExportPDF(shell::TObjExportToPDF& doc, const QString& titel) const
{
    doc.AddTrennlinien(titel);
    if (doc.Inhaltsverzeichnis)
        doc.AddHeading(titel);
    QList<int> spalten;
    QStringList kopf;
    const QHeaderView* h = DBGridTermine->horizontalHeader();
    // Walks the columns in visual order and maps each to its logical index, so the table in the
    // PDF has the order seen on screen, moved columns included. Hidden columns and those with an
    // empty title drop out of the head and the rows alike, since both are built from the same
    // list.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        const QString text = Modell->headerData(c, Qt::Horizontal).toString().trimmed();
        if (!h->isSectionHidden(c) && !text.isEmpty()) {
            spalten << c;
            kopf << text;
        }
    }
    QList<QStringList> zeilen;
    for (int r = 0; r < Modell->rowCount(); ++r) {
        QStringList z;
        for (int c : std::as_const(spalten))
            z << Modell->data(Modell->index(r, c)).toString();
        zeilen << z;
    }
    doc.AddTable(kopf, zeilen);
}

void TFrameTermin::Spalten()
{
    using S = TTerminModell;
    const bool kompakt = m_art == 2 || m_art == 3;
    for (int c = 0; c < S::Spalten; ++c) {
        // The full grids show every column except the account ID; the compact kinds replace that
        // with a short list, and only kind 2 adds the account name.
        bool sichtbar = c != S::KontoID;
        if (kompakt)
            sichtbar = c == S::Empfaenger || c == S::Betrag || c == S::NextDate || (m_art == 2 && c == S::Konto);
        DBGridTermine->setColumnHidden(c, !sichtbar);
    }
    QHeaderView* h = DBGridTermine->horizontalHeader();
    // The account column goes to the last visual place. Its present place is looked up each time,
    // so a second Init finds it already at the end and moves nothing else.
    if (kompakt) {
        // Payee, amount, next date, account, as the start page shows them.
        h->moveSection(h->visualIndex(S::Konto), S::Spalten - 1);
        DBGridTermine->setColumnWidth(S::Empfaenger, 120);
        h->setSectionResizeMode(S::Konto, QHeaderView::Stretch);
    } else {
        SpaltenAnInhalt();
    }
}

void TFrameTermin::SpaltenAnInhalt()
{
    using S = TTerminModell;
    if (m_art == 2 || m_art == 3)
        return;
    // Every title and cell reads in full, measured over all rows (the view's own measure takes only
    // the rows in sight); a long purpose stops at a width that leaves the others in sight, and the
    // last column takes what is left. A text too long for its cell is cut at its end, never broken
    // onto a second line the row has no room for.
    DBGridTermine->setWordWrap(false);
    QHeaderView* h = DBGridTermine->horizontalHeader();
    h->setSectionResizeMode(S::VZweck, QHeaderView::Interactive);
    // Stretching is off while the widths are measured and set, as a stretched last column would
    // report the room left over instead of the width its content needs. It is switched on again
    // after the loop.
    h->setStretchLastSection(false);
    const QFontMetrics schrift(DBGridTermine->font());
    const int rand = 2 * DBGridTermine->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGridTermine) + 10;
    // Limits the measuring to the first 2000 rows to bound its cost: with 5000 rows loaded, a
    // longer text in row 3000 does not widen its column.
    const int zeilen = std::min(Modell->rowCount(), 2000);
    for (int c = 0; c < S::Spalten; ++c) {
        // The execution column under its empty title stays a mark ("…", red when due) beside the
        // amount; its text is the mark's tip.
        if (DBGridTermine->isColumnHidden(c))
            continue;
        if (c == S::Beschreibung) {
            h->resizeSection(c, std::max(h->minimumSectionSize(), schrift.horizontalAdvance(QStringLiteral("…")) + rand));
            continue;
        }
        DBGridTermine->resizeColumnToContents(c);
        // Starts from the wider of the view's own measure and the title's size hint; the loop
        // below only ever widens it.
        int breite = std::max(h->sectionSize(c), h->sectionSizeHint(c));
        for (int r = 0; r < zeilen; ++r)
            breite = std::max(breite, schrift.horizontalAdvance(Modell->data(Modell->index(r, c)).toString()) + rand);
        // The purpose is capped at 300 pixels: measured at 640 it gets 300, while another column
        // measured at 640 keeps 640.
        h->resizeSection(c, c == S::VZweck ? std::min(breite, 300) : breite);
    }
    h->setStretchLastSection(true);
}

// Filters the rows the model holds at this moment, so a second call narrows the first result
// further; rows dropped here return only when the model is given them again. The list of online
// accounts is handed back unchanged with the remaining rows.
void TFrameTermin::NurKonten(const QList<int>& kontoIds)
{
    if (kontoIds.isEmpty())
        return;
    QList<shell::TTerminZeile> zeilen;
    for (const shell::TTerminZeile& z : Modell->Zeilen())
        if (kontoIds.contains(z.KontoID))
            zeilen << z;
    Modell->SetZeilen(zeilen, Modell->OnlineKonten());
}

void TFrameTermin::SetFooterVersteckt(bool versteckt)
{
    FooterPanel->setVisible(!versteckt);
    if (versteckt)
        FooterPanel->setFixedHeight(0);
}

int TFrameTermin::GetPanelHeight() const
{
    // isHidden tells whether the footer itself was hidden, so the height is also right before the
    // window is shown, when isVisible would be false for each child. Five rows of 20 with a hidden
    // footer give 6 x 20 + 0 + 20 = 140.
    const int footer = FooterPanel->isHidden() ? 0 : FooterPanel->sizeHint().height();
    return (Modell->rowCount() + 1) * DBGridTermine->verticalHeader()->defaultSectionSize() + footer + 20;
}

int TFrameTermin::AktuelleTerminID() const
{
    const QModelIndex i = DBGridTermine->currentIndex();
    return i.isValid() ? Modell->data(Modell->index(i.row(), 0), Qt::UserRole).toInt() : 0;
}

bool TerminImDialog(int terminId, bool hinweisExtern)
{
    if (!GlobalDatabase)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Art, Status, KontoId FROM Termine WHERE TerminID = :id"),
                             {entities::BindInt(QStringLiteral("id"), terminId)}))
        return false;
    TVXDataSet* ds = q->GetDataSet();
    const int art = ds->FieldAt(0, 0).AsInteger();
    const int status = ds->FieldAt(0, 1).AsInteger();
    const int konto = ds->FieldAt(0, 2).AsInteger();
    using namespace payments;
    // Status 0 makes the order one for the account only, and other values make it an online order.
    // This applies to kinds 10 and 12 alone: kind 12 with status 0 opens as a scheduled order with
    // NurKonto, while kinds 35 to 38 open as forecasts whatever their status.
    const int ausfuehrung = status == 0 ? Ausfuehrung::NurKonto : Ausfuehrung::Online;
    int auftrag = 0, modus = 0;
    switch (art) {
    case 10: auftrag = Auftragsart::Dauer; modus = ausfuehrung; break;
    case 12: auftrag = Auftragsart::Termin; modus = ausfuehrung; break;
    case 35: case 37: auftrag = Auftragsart::Termin; modus = Ausfuehrung::Prognose; break;
    case 36: case 38: auftrag = Auftragsart::Dauer; modus = Ausfuehrung::Prognose; break;
    // These kinds are not opened for editing. The result is false with or without the message, so
    // a caller cannot tell them from a cancelled dialog by the return value.
    case 11:
    case 13:
        if (hinweisExtern)
            MsgBox(QStringLiteral("Wenn Sie externe Aufträge verändern wollen,\r\n löschen Sie bitte den alten Auftrag und erstellen Sie einen neuen."),
                   mtInformation, mbOk);
        return false;
    default: return false;
    }
    return ExecNeuerAuftrag(auftrag, modus, Modus::Bearbeiten, terminId, konto);
}

} // namespace px::planning
