/*
 * Shows the scheduled payments and reminders as a filtered list, with the payments overview above
 * it, and lets the user edit, run, suspend, switch and delete them. LoadListe fills both from the
 * view (m_ansicht) and account (m_konto) chosen in the two combo boxes, and m_liste keeps the full
 * rows behind the grid. Popup menu entries and workspace links both arrive by name in OnAnchor,
 * which calls the matching action. Actions that change data reload the list and rebuild the
 * workspace, so the enabled commands follow the new rows. The column layout is stored in a report
 * row and applied again on each load.
 */
#include "planning/pages/frmTerminVerwaltung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuftragModell.h"
#include "planning/pages/frmFrameTermin.h"
#include "planning/dialogs/frmLiquiditaetEdit.h"
#include "planning/dialogs/frmTerminEingabe.h"
#include "planning/pages/frmFrameZahlungenUebersicht.h"
#include "planning/pages/uSeitenPanel.h"
#include "planning/pages/frmHaushaltsplan.h"
#include "planning/pages/frmTerminkalender.h"
#include "planning/pages/uTerminModell.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>

namespace px::planning {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormTerminVerwaltung, &TFormTerminVerwaltung::pnlFormWindow>;

// Looks the command up by its component name and runs it. The result is dropped, so a caller that
// must know whether it ran calls ExecuteProgrammbefehl itself, as the cmregelmbuch branch of
// OnAnchor does.
void Befehl(const QString& name) { ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(name)); }

} // namespace

// Builds the page from top to bottom: overview, filter row, grid. The filter signals are connected
// here, so later code that sets a combo box without wanting a reload has to block its signals.
TFormTerminVerwaltung::TFormTerminVerwaltung(QWidget* parent) : TPXForm(QStringLiteral("FormTerminVerwaltung"), parent)
{
    Page::Register(this);
    QVBoxLayout* v = SeitenPanel(this, pnlFormWindow, QStringLiteral("Zahlungsverwaltung"));
    FrameUebersicht = new TFrameZahlungenUebersicht(pnlFormWindow);
    v->addWidget(FrameUebersicht);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(new QLabel(QStringLiteral("Ansicht:"), pnlFormWindow));
    cbWahl = new QComboBox(pnlFormWindow);
    cbWahl->setObjectName(QStringLiteral("cbWahl"));
    // The order of the entries is part of the logic: the index plus 1 is passed on as the view
    // number, so the first entry becomes view 1 and the fourth view 4. Adding or moving an entry
    // shifts the views.
    cbWahl->addItems({QStringLiteral("Alle Buchungen"), QStringLiteral("Bankseitig verwaltet "), QStringLiteral("Programmintern verwaltet"),
                      QStringLiteral("Nur für Planungszwecke")});
    wahl->addWidget(cbWahl);
    wahl->addSpacing(12);
    wahl->addWidget(new QLabel(QStringLiteral("Konto:"), pnlFormWindow));
    cbAuswahl = new QComboBox(pnlFormWindow);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbAuswahl->setMinimumWidth(160);
    wahl->addWidget(cbAuswahl);
    wahl->addStretch(1);
    v->addLayout(wahl);
    FrameTermin = new TFrameTermin(pnlFormWindow);
    FrameTermin->Init(10, 0);
    FrameTermin->SetFooterVersteckt(true);
    v->addWidget(FrameTermin, 1);
    // Qt reports index -1 when a combo box loses its current entry, which is no view and is
    // skipped.
    connect(cbWahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            SetAnsicht(i + 1);
    });
    // The account ID travels as item data, not as the index; "Alle Konten" carries 0, which stands
    // for no account filter.
    connect(cbAuswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            SetKontoFilter(cbAuswahl->itemData(i).toInt());
    });
    // The ID sent with the signal is ignored, because Ausfuehren works from the current row and
    // the selection.
    connect(FrameTermin, &TFrameTermin::TerminDoppelklick, this, [this](int) { Ausfuehren(); });
    connect(FrameTermin->DBGridTermine, &QTableView::clicked, this, [this] { ArbeitsbereichGenerieren(); });
    // The filter sees key presses before the table does, which lets eventFilter replace the
    // table's own handling of Delete and Select All.
    FrameTermin->DBGridTermine->installEventFilter(this);
    PopupMenuZV = new QMenu(this);
    PopupMenuZV->setObjectName(QStringLiteral("PopupMenuZV"));
    // The names serve twice: as the anchor handed to OnAnchor and as the key by which
    // PopupAktualisieren finds the action. A name changed here must change in both places, though
    // OnAnchor compares in lower case.
    const std::pair<const char*, const char*> eintraege[] = {
        {"m_Bearbeiten", "Bearbeiten"},
        {"m_Ausfuehren", "Ausführen"},
        {"m_NichtAusfuehren", "Ausführung aussetzen"},
        {"m_Ausgefuehrt", "Als ausgeführt markieren"},
        {"m_Manuell", "Manuelle Ausführung aktivieren"},
        {"m_Automatisch", "Automatische Ausführung aktivieren"},
        {"m_LiquiditaetEdit", "Eigenschaften"},
        {"m_Liquiditaet", "Gehe zur Finanzprognose"},
        {"m_loeschen", "Löschen"}};
    for (const auto& [name, text] : eintraege) {
        QAction* a = PopupMenuZV->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, a] { OnAnchor(a->objectName()); });
    }
    // Rows can also be selected by keyboard, which does not raise the clicked signal, so the
    // enabled states are worked out again just before the menu opens.
    connect(PopupMenuZV, &QMenu::aboutToShow, this, [this] { ArbeitsbereichGenerieren(); });
    FrameTermin->DBGridTermine->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the reported point is relative to the viewport, not to the outer widget,
    // so the viewport has to do the mapping; otherwise the menu would be off by the size of the
    // headers.
    connect(FrameTermin->DBGridTermine, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuZV->popup(FrameTermin->DBGridTermine->viewport()->mapToGlobal(p)); });
}

TFormTerminVerwaltung::~TFormTerminVerwaltung() { Page::Unregister(this); }

// Enters the page in the history, runs what is due, resets both filters and loads the list. A
// terminId above 0 selects that schedule afterwards; 0 leaves the selection alone. The filters are
// reset first, so that a schedule hidden by an earlier filter can be found.
void TFormTerminVerwaltung::ShowPage(int terminId)
{
    SetCurrentFormName(QStringLiteral("FormTerminVerwaltung"));
    // The entry holds what is needed to come back: a function that shows the page through
    // showForm, the schedule ID as parameter, and RefreshListe as the refresh procedure.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Zahlungsverwaltung"), [](qintptr p) { frmTerminVerwaltung::showForm(p); });
    h.SetParam(terminId);
    h.SetRefreshProc(Page::OnForm(&TFormTerminVerwaltung::RefreshListe));
    h.AddHistory(pnlFormWindow);
    // Due schedules are booked before the list shows them.
    Faellige();
    {
        // Without the blocker, a change of index would call SetAnsicht and load the list with the
        // old account filter, just before LoadListe loads it again.
        const QSignalBlocker sperre(cbWahl);
        cbWahl->setCurrentIndex(0);
    }
    m_ansicht = Ansicht::Alle;
    FillKontoAuswahl();
    // Set by hand because FillKontoAuswahl moves its combo box to "Alle Konten" with signals
    // blocked, so SetKontoFilter is not called.
    m_konto = 0;
    LoadListe();
    // The first showing for this user starts from the standard columns.
    if ((ObjUser().GetDefaultStartZahlung() & 2) == 0)
        Standardansicht();
    SpaltenAnwenden();
    if (terminId > 0)
        Auswaehlen(terminId);
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Zahlungsverwaltung"));
}

// Offers "Alle Konten" first, then the accounts by ID; without a database that first entry is the
// only one. Signals stay blocked throughout, since clearing and refilling a combo box changes its
// current index and would trigger reloads.
void TFormTerminVerwaltung::FillKontoAuswahl()
{
    const QSignalBlocker sperre(cbAuswahl);
    cbAuswahl->clear();
    cbAuswahl->addItem(QStringLiteral("Alle Konten"), 0);
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp < 400 AND KontoTyp <> 304 ORDER BY KontoID"),
                            std::initializer_list<entities::TBoundValue>{});
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            cbAuswahl->addItem(q->GetDataSet()->FieldAt(r, 1).AsString(), q->GetDataSet()->FieldAt(r, 0).AsInteger());
    }
    cbAuswahl->setCurrentIndex(0);
}

// Reads the overview and the list for the current filters. The grid model receives TTerminZeile
// rows, while m_liste keeps the TZahlungsZeile rows that AktuelleZeile searches. Replacing m_liste
// invalidates pointers obtained from AktuelleZeile before.
void TFormTerminVerwaltung::LoadListe()
{
    FrameUebersicht->LoadDaten(m_konto);
    m_liste = ZahlungsListe(GlobalDatabase, m_ansicht, m_konto);
    QList<TTerminZeile> zeilen(m_liste.cbegin(), m_liste.cend());
    FrameTermin->Modell->SetZeilen(zeilen, TTerminModell::LadeOnlineKonten());
    SpaltenAnwenden();
}

// Remembers the current schedule by ID rather than by row number, because rows may move or vanish
// on reload. If the schedule is gone, Auswaehlen finds no row and does nothing.
void TFormTerminVerwaltung::RefreshListe()
{
    const int aktuell = FrameTermin->AktuelleTerminID();
    LoadListe();
    if (aktuell > 0)
        Auswaehlen(aktuell);
    ArbeitsbereichGenerieren();
}

// Reached from the combo box and from the view anchors in OnAnchor. In the first case the index
// already fits; in the second it is moved with signals blocked, or the change would call this
// method again. View 3 belongs to index 2.
void TFormTerminVerwaltung::SetAnsicht(int ansicht)
{
    m_ansicht = ansicht;
    if (cbWahl->currentIndex() != ansicht - 1) {
        const QSignalBlocker sperre(cbWahl);
        cbWahl->setCurrentIndex(ansicht - 1);
    }
    LoadListe();
    ArbeitsbereichGenerieren();
}

void TFormTerminVerwaltung::SetKontoFilter(int kontoId)
{
    m_konto = kontoId;
    LoadListe();
    ArbeitsbereichGenerieren();
}

// Makes the row both current and selected, since the actions read both: Ausgewaehlt takes the
// selection, AktuelleZeile the current row. It also moves the keyboard focus to the grid. An ID
// that the present filters hide leaves everything as it was.
void TFormTerminVerwaltung::Auswaehlen(int terminId)
{
    const int zeile = FrameTermin->Modell->ZeileVon(terminId);
    if (zeile < 0)
        return;
    QTableView* grid = FrameTermin->DBGridTermine;
    grid->setCurrentIndex(FrameTermin->Modell->index(zeile, TTerminModell::Empfaenger));
    grid->selectRow(zeile);
    grid->setFocus();
}

// Returns the schedule IDs of the selected rows. With nothing selected, the current row stands in,
// so an action still has a target; the result is empty only if there is no current schedule
// either.
QList<int> TFormTerminVerwaltung::Ausgewaehlt() const
{
    QList<int> ids;
    if (QItemSelectionModel* s = FrameTermin->DBGridTermine->selectionModel())
        for (const QModelIndex& i : s->selectedRows())
            ids << FrameTermin->Modell->data(FrameTermin->Modell->index(i.row(), 0), Qt::UserRole).toInt();
    if (ids.isEmpty() && FrameTermin->AktuelleTerminID() > 0)
        ids << FrameTermin->AktuelleTerminID();
    return ids;
}

// Runs the due schedules if the shell has supplied the service, otherwise does nothing. It does
// not reload the list, so callers do that afterwards to show the outcome.
void TFormTerminVerwaltung::Faellige()
{
    if (const auto& faellig = ShellDienste().ProcessFaelligeTermine)
        faellig();
}

// Finds the full record for the grid's current row by its ID. The pointer leads into m_liste and
// holds only until the next LoadListe; it is null if no row matches.
const TZahlungsZeile* TFormTerminVerwaltung::AktuelleZeile() const
{
    const int id = FrameTermin->AktuelleTerminID();
    for (const TZahlungsZeile& z : m_liste)
        if (z.TerminID == id)
            return &z;
    return nullptr;
}

// Gathers what decides which commands are enabled: whether the list has rows, how many are
// selected, and the current record, which may be null. Here the count is the plain selection,
// without the fallback to the current row that Ausgewaehlt makes.
TFreigaben TFormTerminVerwaltung::Freigaben() const
{
    int n = 0;
    if (QItemSelectionModel* s = FrameTermin->DBGridTermine->selectionModel())
        n = int(s->selectedRows().size());
    return ZahlungsFreigaben(FrameTermin->Modell->rowCount() > 0, n, AktuelleZeile());
}

void TFormTerminVerwaltung::PopupAktualisieren()
{
    const TFreigaben f = Freigaben();
    const std::pair<const char*, bool> stand[] = {{"m_Bearbeiten", f.Bearbeiten}, {"m_Ausfuehren", f.Ausfuehren},   {"m_NichtAusfuehren", f.Aussetzen},
                                                  {"m_Ausgefuehrt", f.AlsAusgefuehrt}, {"m_Manuell", f.Manuell},   {"m_Automatisch", f.Automatisch},
                                                  {"m_LiquiditaetEdit", f.Eigenschaften}, {"m_Liquiditaet", f.Prognose}, {"m_loeschen", f.Loeschen}};
    for (const auto& [name, an] : stand)
        if (QAction* a = PopupMenuZV->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(an);
}

// Needs exactly one schedule. Kind 27, the reminder, has its own entry dialog; other kinds go to
// the payment dialog. The list is reloaded only if the dialog reports a change.
void TFormTerminVerwaltung::Bearbeiten()
{
    if (Ausgewaehlt().size() != 1)
        return;
    const TZahlungsZeile* z = AktuelleZeile();
    if (!z)
        return;
    bool geaendert = false;
    if (z->Art == 27) {
        geaendert = ExecTerminEingabe(z->TerminID);
    } else {
        geaendert = TerminImDialog(z->TerminID, true);
    }
    if (geaendert)
        RefreshListe();
}

// Opens the dialog that suits the kind of schedule, or acknowledges a reminder that is due. It
// refuses more than one selected row and then works on the current one. Status, NochFaellige and
// Nachfragen are read fresh from the database rather than taken from the list.
void TFormTerminVerwaltung::Ausfuehren()
{
    if (Ausgewaehlt().size() > 1 || !GlobalDatabase)
        return;
    const TZahlungsZeile* zeile = AktuelleZeile();
    if (!zeile)
        return;
    // A copy, because dialogs follow and a reload of m_liste while one is open would leave the
    // pointer dangling.
    const TZahlungsZeile z = *zeile;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Status, NochFaellige, Nachfragen FROM Termine WHERE TerminID = :id"),
                             {entities::BindInt(QStringLiteral("id"), z.TerminID)}))
        return;
    const int status = q->GetDataSet()->FieldAt(0, 0).AsInteger();
    // Counts as due only if executions are outstanding and the schedule is set to ask first. With
    // NochFaellige 2 but Nachfragen off, the dialog opens for editing, not for execution.
    const bool faellig = q->GetDataSet()->FieldAt(0, 1).AsInteger() > 0 && q->GetDataSet()->FieldAt(0, 2).AsBoolean();
    q->Close();
    using namespace payments;
    // A Status other than 0 selects the online class, 0 the class that touches just the account.
    // The forecast kinds below override this choice.
    const int klasse = status != 0 ? Ausfuehrung::Online : Ausfuehrung::NurKonto;
    int art = 0, ausfuehrung = klasse, modus = Modus::Bearbeiten;
    // Translates the stored kind into order type, class and mode. For example, kind 10 with Status
    // 0, NochFaellige 2 and Nachfragen on gives Dauer, NurKonto and Ausfuehren. Kinds 12, 35 and
    // 37 keep the editing mode even when due.
    switch (z.Art) {
    case 10: art = Auftragsart::Dauer; modus = faellig ? Modus::Ausfuehren : Modus::Bearbeiten; break;
    case 12: art = Auftragsart::Termin; break;
    case 35: case 37: art = Auftragsart::Termin; ausfuehrung = Ausfuehrung::Prognose; break;
    case 36: case 38:
        art = Auftragsart::Dauer;
        ausfuehrung = Ausfuehrung::Prognose;
        modus = faellig ? Modus::Ausfuehren : Modus::Bearbeiten;
        break;
    // Reminders never reach the order dialog. With Ausfuehrung below 1 the entry dialog opens;
    // from 1 on, the user is asked to confirm and the reminder is acknowledged with today's day
    // number.
    case 27: {
        if (z.Ausfuehrung < 1) {
            if (ExecTerminEingabe(z.TerminID))
                RefreshListe();
            return;
        }
        if (MsgBox(QStringLiteral("Termin ist Fällig!\r\n") + z.Empfaenger, mtConfirmation, mbOkCancel) != mrOk)
            return;
        try {
            if (ErinnerungQuittieren(GlobalDatabase, z.TerminID, nowDayNumber()) == TQuittung::Fehlt)
                MsgBox(QStringLiteral("Die Erinnerung ist nicht mehr vorhanden."), mtError, mbOk);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TFormTerminVerwaltung.Ausfuehren"));
            MsgBox(QStringLiteral("Die Erinnerung konnte nicht gespeichert werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        }
        // Reloads after success, after a missing reminder and after an error alike, so the list
        // shows what the database now holds.
        RefreshListe();
        return;
    }
    default: return;
    }
    if (ExecNeuerAuftrag(art, ausfuehrung, modus, z.TerminID, z.KontoID))
        RefreshListe();
}

// Suspends the execution of the selected schedules. TermineAussetzen returns the IDs to select
// again, and the first of them becomes the current row. After an error that list is empty, but the
// due run and the reload still take place.
void TFormTerminVerwaltung::Aussetzen()
{
    const QList<int> ids = Ausgewaehlt();
    if (ids.isEmpty())
        return;
    QList<int> bleiben;
    try {
        bleiben = TermineAussetzen(GlobalDatabase, ids);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormTerminVerwaltung.Aussetzen"));
        MsgBox(QStringLiteral("Die Ausführung konnte nicht ausgesetzt werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    // The run recomputes what is still due and the next dates.
    Faellige();
    LoadListe();
    if (!bleiben.isEmpty())
        Auswaehlen(bleiben.first());
    ArbeitsbereichGenerieren();
    FrameTermin->DBGridTermine->setFocus();
}

// Sets for the selected schedules whether execution asks first (true) or runs by itself (false).
// The due run comes before the reload, so that the list already shows its effect.
void TFormTerminVerwaltung::NachfragenUmschalten(bool manuell)
{
    try {
        NachfragenSetzen(GlobalDatabase, Ausgewaehlt(), manuell);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormTerminVerwaltung.NachfragenUmschalten"));
        MsgBox(QStringLiteral("Die Ausführungsart konnte nicht geändert werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    Faellige();
    RefreshListe();
}

// Takes a single schedule that is not a reminder (kind 27).
void TFormTerminVerwaltung::Eigenschaften()
{
    const TZahlungsZeile* z = AktuelleZeile();
    if (Ausgewaehlt().size() != 1 || !z || z->Art == 27)
        return;
    if (ExecLiquiditaetEdit(z->TerminID))
        RefreshListe();
}

// Selecting by code does not raise the grid's clicked signal, so the workspace has to be rebuilt
// here for the commands to match the larger selection.
void TFormTerminVerwaltung::AllesMarkieren()
{
    const TWarteCursor warten;
    FrameTermin->DBGridTermine->selectAll();
    ArbeitsbereichGenerieren();
}

// Asks once for the whole selection, then leaves the deletion to TermineLoeschen, which can put
// further questions through the callbacks. Orders it kept are listed in one message. The IDs are
// taken before the question, so the answer applies to what was selected then.
void TFormTerminVerwaltung::Loeschen()
{
    const QList<int> ids = Ausgewaehlt();
    if (ids.isEmpty() || FrameTermin->Modell->rowCount() == 0)
        return;
    // Esc or closing the box deletes nothing.
    if (MsgBox(QStringLiteral("Wollen Sie wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The callbacks keep message boxes and account lookups out of the deletion itself. Both
    // questions return true only for Yes.
    TLoeschFragen fragen;
    fragen.externFortfahren = [](const QString& text) { return MsgBox(text, mtInformation, mbYesNo) == mrYes; };
    fragen.trotzdem = [](const QString& text) { return MsgBox(text, mtConfirmation, mbYesNo) == mrYes; };
    // Kind 11 is checked against SupportsDAL, other kinds against SupportsTUL. If the account
    // object is not available, the answer is no support.
    fragen.unterstuetzt = [](int konto, int art) {
        auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        if (!konten)
            return false;
        return art == 11 ? konten->SupportsDAL(konto) : konten->SupportsTUL(konto);
    };
    try {
        const TLoeschErgebnis e = TermineLoeschen(GlobalDatabase, ids, fragen);
        if (!e.behalten.isEmpty())
            MsgBox(QStringLiteral("Terminverwaltung\r\nDiese Aufträge wurden nicht gelöscht:\r\n") + e.behalten.join(QStringLiteral("\r\n")), mtError,
                   mbOk);
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormTerminVerwaltung.Loeschen"));
        MsgBox(QStringLiteral("Die Zahlungen konnten nicht gelöscht werden:\r\n") + QString::fromUtf8(ex.what()), mtError, mbOk);
    }
    // Runs after an error too, since the list must reflect whatever the database holds at that
    // point.
    RefreshListe();
}

// Returning true ends the handling of the key, so the table does not act on it as well. Other keys
// and events pass to the base class.
bool TFormTerminVerwaltung::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FrameTermin->DBGridTermine && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete) {
            Loeschen();
            ArbeitsbereichGenerieren();
            return true;
        }
        if (k->matches(QKeySequence::SelectAll)) {
            AllesMarkieren();
            return true;
        }
    }
    return TPXForm::eventFilter(watched, e);
}

// Rebuilds the workspace from scratch: Clear sets the link handler, the groups and links follow in
// display order, and Render comes last. The popup menu is updated first from the same rules, so
// both offer the same commands.
void TFormTerminVerwaltung::ArbeitsbereichGenerieren()
{
    PopupAktualisieren();
    const TFreigaben f = Freigaben();
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The workspace is shared and may outlive this form. The guarded pointer becomes null when the
    // form is destroyed, and a late click then does nothing.
    QPointer<TFormTerminVerwaltung> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) {
        handled = true;
        if (self)
            self->OnAnchor(anker);
    }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItem(0, QStringLiteral("Felderauswahl"), QStringLiteral("Felder auswählen"), true);
    w.AddItem(0, QStringLiteral("mStandardansicht"), QStringLiteral("Standardansicht"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Neu"), true, 0);
    // Icon, anchor and caption of the links for new entries. The captions contain umlauts and are
    // read as UTF-8; the anchors are plain Latin-1 and must match the lower-case names in
    // OnAnchor.
    const std::tuple<int, const char*, const char*> neu[] = {
        {10, "cmUeberweisung", "Überweisung"}, {16, "cmTerminueberweisung", "Terminauftrag"}, {18, "cmDauerauftrag", "Dauerauftrag"},
        {85, "cmEUUeberweisung", "EU-Überweisung"}, {14, "cmLastschrift", "Lastschrift"},   {80, "cmAusgabe", "Ausgabe"},
        {81, "cmGutschrift", "Einnahme/Gutschrift"}, {82, "cmRegelmBuch", "Regelmäßige Zahlung"}, {40, "m_NeuerTermin", "Erinnerung"}};
    for (const auto& [icon, anker, text] : neu)
        w.AddItem(icon, QString::fromLatin1(anker), QString::fromUtf8(text), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Online Aufträge"), true, 0);
    w.AddItem(0, QStringLiteral("mBestandTerDau"), QStringLiteral("Bestandsabfrage"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Bearbeiten"), true, 0);
    w.AddItemEnabled(43, QStringLiteral("m_Bearbeiten"), QStringLiteral("Zahlung bearbeiten"), true, f.Bearbeiten);
    // In these calls the fourth argument depends on the chosen view and the last on the selection.
    // In the planning view, for instance, "Ausführen" gets false and "Als ausgeführt mark." gets
    // true; both anchors lead to Ausfuehren.
    w.AddItemEnabled(0, QStringLiteral("m_Ausfuehren"), QStringLiteral("Ausführen"), m_ansicht == Ansicht::Alle || m_ansicht == Ansicht::Intern, f.Ausfuehren);
    w.AddItemEnabled(0, QStringLiteral("m_NichtAusfuehren"), QStringLiteral("Ausführung aussetzen"), m_ansicht != Ansicht::Bankseitig, f.Aussetzen);
    w.AddItemEnabled(0, QStringLiteral("m_Ausgefuehrt"), QStringLiteral("Als ausgeführt mark."), m_ansicht == Ansicht::Planung, f.AlsAusgefuehrt);
    w.AddItemEnabled(0, QStringLiteral("m_Manuell"), QStringLiteral("Manuell ausführen"), true, f.Manuell);
    w.AddItemEnabled(0, QStringLiteral("m_Automatisch"), QStringLiteral("Autom. ausführen"), true, f.Automatisch);
    w.AddItemEnabled(0, QStringLiteral("m_LiquiditaetEdit"), QStringLiteral("Eigenschaften"), true, f.Eigenschaften);
    w.AddItemEnabled(44, QStringLiteral("m_loeschen"), QStringLiteral("Löschen"), true, f.Loeschen);
    w.AddItemEx(-1, QString(), QStringLiteral("Wechseln zu"), true, 0);
    w.AddItemEnabled(84, QStringLiteral("m_Liquiditaet"), QStringLiteral("Prognose"), true, f.Prognose);
    w.AddItem(9, QStringLiteral("m_Kalender"), QStringLiteral("Zahlungskalender"), true);
    w.AddItem(91, QStringLiteral("m_Haushaltsplan"), QStringLiteral("Haushaltsplan"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItem(46, QStringLiteral("mDrucken"), QStringLiteral("Drucken"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    w.SetTitle(QStringLiteral("Zahlungen"));
    w.Render();
}

// Spaltenkoepfe and Tabellenzeilen both take their columns from here, which keeps captions and
// cells aligned in print and PDF.
QList<int> TFormTerminVerwaltung::GedruckteSpalten() const
{
    // The shown columns in their order on screen; icon columns without a caption carry no text.
    QList<int> spalten;
    const QHeaderView* h = FrameTermin->DBGridTermine->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c) && !FrameTermin->Modell->headerData(c, Qt::Horizontal).toString().isEmpty())
            spalten << c;
    }
    return spalten;
}

QStringList TFormTerminVerwaltung::Spaltenkoepfe() const
{
    QStringList k;
    for (int c : GedruckteSpalten())
        k << FrameTermin->Modell->headerData(c, Qt::Horizontal).toString();
    return k;
}

// Takes the display text of the whole filtered list, whatever is selected.
QList<QStringList> TFormTerminVerwaltung::Tabellenzeilen() const
{
    QList<QStringList> zeilen;
    const TTerminModell* m = FrameTermin->Modell;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList z;
        for (int c : GedruckteSpalten())
            z << m->data(m->index(r, c)).toString();
        zeilen << z;
    }
    return zeilen;
}

// Returns false with a message if the shell offers no print service; otherwise the result is that
// of the service.
bool TFormTerminVerwaltung::Drucken()
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(kNichtVerfuegbar + QStringLiteral("Drucken"), mtInformation, mbOk);
        return false;
    }
    TTabellenDruck bericht(QStringLiteral("Zahlungsverwaltung"), Spaltenkoepfe(), Tabellenzeilen(), true);
    return drucken(bericht, 2);
}

// False if the export was not started, in which case there is nothing to end. Once started,
// ExportPdfEnd is called even if there is no document object to write to.
bool TFormTerminVerwaltung::ExportPdf()
{
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        doc->AddHeading(QStringLiteral("Zahlungen"));
        doc->AddTable(Spaltenkoepfe(), Tabellenzeilen());
    }
    ExportPdfEnd();
    return true;
}

namespace {

// The grid's layout row among the stored reports.
constexpr int kLayoutBericht = 28;

// The model's columns in their natural order without the account ID; used for the first showing
// and whenever a layout is empty or unreadable.
QList<int> StandardSpalten()
{
    QList<int> s;
    for (int c = 0; c < TTerminModell::Spalten; ++c)
        if (c != TTerminModell::KontoID)
            s << c;
    return s;
}

} // namespace

// Reads the stored layout, a list of column numbers in display order such as "(3,1)". Entries that
// are not numbers, are out of range or repeat are dropped, so "(3,1,1,x)" also gives 3 and 1,
// provided neither is the account ID. If nothing usable remains, the standard columns apply.
QList<int> TFormTerminVerwaltung::SichtbareSpalten() const
{
    QString felder;
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtID = :id"), {entities::BindInt(QStringLiteral("id"), kLayoutBericht)}))
            felder = q->GetDataSet()->FieldAt(0, 0).AsString();
    }
    felder.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QList<int> s;
    for (const QString& t : felder.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = t.trimmed().toInt(&ok);
        // The account ID column stays hidden whatever was stored.
        if (ok && c >= 0 && c < TTerminModell::Spalten && c != TTerminModell::KontoID && !s.contains(c))
            s << c;
    }
    return s.isEmpty() ? StandardSpalten() : s;
}

// Stores the columns as text like "(3,1)" and then shows what SichtbareSpalten reads back, not the
// list passed in. If writing fails, the error is only logged and the grid returns to the stored
// layout. The statement updates an existing row and does not create one.
void TFormTerminVerwaltung::SetSichtbareSpalten(const QList<int>& spalten)
{
    QStringList t;
    for (int c : spalten)
        t << QString::number(c);
    if (GlobalDatabase) {
        try {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            entities::ExecBound(q.get(), QStringLiteral("UPDATE Berichte SET Felder = :f WHERE BerichtID = :id"),
                                {entities::BindText(QStringLiteral("f"), QLatin1Char('(') + t.join(QLatin1Char(',')) + QLatin1Char(')')),
                                 entities::BindInt(QStringLiteral("id"), kLayoutBericht)});
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TFormTerminVerwaltung.SetSichtbareSpalten"));
        }
    }
    SpaltenAnwenden();
}

void TFormTerminVerwaltung::SpaltenAnwenden() { SpaltenZeigen(SichtbareSpalten()); }

void TFormTerminVerwaltung::SpaltenZeigen(const QList<int>& spalten)
{
    QTableView* g = FrameTermin->DBGridTermine;
    for (int c = 0; c < TTerminModell::Spalten; ++c)
        g->setColumnHidden(c, !spalten.contains(c));
    // The shown columns first, in the order of the list.
    QHeaderView* kopf = g->horizontalHeader();
    // Works from left to right, so positions already filled stay put. With the order 0,1,2,3 and
    // the list 3,1, the first move gives 3,0,1,2 and the second 3,1,0,2. The hidden columns end up
    // behind the shown ones. The list must not contain duplicates.
    for (int pos = 0; pos < spalten.size(); ++pos)
        kopf->moveSection(kopf->visualIndex(spalten[pos]), pos);
    FrameTermin->SpaltenAnInhalt();
}

// The counterpart of SpaltenZeigen: reads the visible columns from the grid in screen order,
// including moves made by dragging that have not been stored.
QList<int> TFormTerminVerwaltung::AngezeigteSpalten() const
{
    const QTableView* g = FrameTermin->DBGridTermine;
    QList<int> s;
    for (int v = 0; v < TTerminModell::Spalten; ++v) {
        const int c = g->horizontalHeader()->logicalIndex(v);
        if (!g->isColumnHidden(c))
            s << c;
    }
    return s;
}

void TFormTerminVerwaltung::Standardansicht()
{
    SetSichtbareSpalten(StandardSpalten());
    // Bit 2 records that the standard columns have been set, so ShowPage does not overwrite the
    // user's layout next time. The OR keeps the other bits: 1 becomes 3.
    ObjUser().SetDefaultStartZahlung(ObjUser().GetDefaultStartZahlung() | 2);
}

// Lets the dialog work on the live grid through callbacks and stores the layout only if it differs
// afterwards. Returns whether it changed.
bool TFormTerminVerwaltung::Felderauswahl()
{
    controls::TFormFelderauswahl dlg(this);
    dlg.setObjectName(QStringLiteral("FormFelderauswahl"));
    dlg.setWindowTitle(QStringLiteral("Anzuzeigende Felder auswählen"));
    QHeaderView* kopf = FrameTermin->DBGridTermine->horizontalHeader();
    const QAbstractItemModel* modell = FrameTermin->Modell;
    controls::TSpaltenZugriff z;
    z.anzahl = [] { return int(TTerminModell::Spalten); };
    // The dialog counts by screen position, while the model needs its own column number. The
    // header is asked on each call, because applying a selection moves the columns.
    z.id = [kopf](int v) { return kopf->logicalIndex(v); };
    z.titel = [kopf, modell](int v) {
        const int c = kopf->logicalIndex(v);
        // The account ID is never offered.
        if (c == TTerminModell::KontoID)
            return QStringLiteral("_");
        const QString t = modell->headerData(c, Qt::Horizontal).toString();
        // Columns without a caption, such as the icon columns, get a number counted from 1: column
        // 0 appears as "Spalte 1".
        return t.isEmpty() ? QStringLiteral("Spalte %1").arg(c + 1) : t;
    };
    z.sichtbar = [this, kopf](int v) { return !FrameTermin->DBGridTermine->isColumnHidden(kopf->logicalIndex(v)); };
    // Shows the choice at once without storing it; saving happens after the dialog has closed.
    z.anwenden = [this](const QList<int>& ids) { SpaltenZeigen(ids); };
    const QList<int> vorher = AngezeigteSpalten();
    dlg.LoadColumns(std::move(z));
    dlg.exec();
    const QList<int> neu = AngezeigteSpalten();
    if (neu == vorher)
        return false;
    // If no column was left visible, the standard columns are stored, so the grid cannot end up
    // empty.
    SetSichtbareSpalten(neu.isEmpty() ? StandardSpalten() : neu);
    return true;
}

// Central entry for popup actions and workspace links. Names are compared in lower case, so
// "m_Bearbeiten" and "m_bearbeiten" are the same. True means that the name is known, not that the
// action succeeded; false leaves an unknown name to the caller.
bool TFormTerminVerwaltung::OnAnchor(const QString& name)
{
    const QString k = name.toLower();
    namespace Auftragsart = payments::Auftragsart;
    // Anchors that open a new online order, with the order type for each. The account chosen in
    // the filter is passed along, 0 if none is chosen.
    const std::pair<const char*, int> auftraege[] = {{"cmueberweisung", Auftragsart::Ueberweisung}, {"cmlastschrift", Auftragsart::Lastschrift},
                                                     {"cmterminueberweisung", Auftragsart::Termin},  {"cmdauerauftrag", Auftragsart::Dauer},
                                                     {"cmeuueberweisung", Auftragsart::EU},          {"cmneuerepayauftrag", Auftragsart::EMail}};
    for (const auto& [anker, art] : auftraege)
        if (k == QLatin1String(anker)) {
            if (payments::ExecNeuerAuftrag(art, payments::Ausfuehrung::Online, payments::Modus::Neu, 0, m_konto))
                RefreshListe();
            return true;
        }
    if (k == QLatin1String("allebuchungen"))
        SetAnsicht(Ansicht::Alle);
    else if (k == QLatin1String("bankseitig"))
        SetAnsicht(Ansicht::Bankseitig);
    else if (k == QLatin1String("intern"))
        SetAnsicht(Ansicht::Intern);
    else if (k == QLatin1String("planung"))
        SetAnsicht(Ansicht::Planung);
    else if (k == QLatin1String("cmausgabe") || k == QLatin1String("cmgutschrift")) {
        if (bookings::ExecNeuerBeleg(m_konto, k == QLatin1String("cmausgabe") ? 1 : 2, 0))
            RefreshListe();
    } else if (k == QLatin1String("cmregelmbuch")) {
        // Refreshes through the history rather than directly, which uses the refresh procedure of
        // the current entry, and only if the command really ran.
        if (ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(QStringLiteral("mRegelmBuch"))) == TCommandResult::Ran)
            TObjHistory::Instance().RefreshCurrent();
    } else if (k == QLatin1String("m_ausfuehren") || k == QLatin1String("m_ausgefuehrt")) {
        Ausfuehren();
    } else if (k == QLatin1String("m_bearbeiten")) {
        Bearbeiten();
    } else if (k == QLatin1String("m_nichtausfuehren")) {
        Aussetzen();
    } else if (k == QLatin1String("m_manuell") || k == QLatin1String("m_automatisch")) {
        NachfragenUmschalten(k == QLatin1String("m_manuell"));
    } else if (k == QLatin1String("m_liquiditaetedit")) {
        Eigenschaften();
    } else if (k == QLatin1String("m_neuertermin")) {
        // ID 0 asks for a new reminder; Bearbeiten passes the ID of an existing one to the same
        // dialog.
        if (ExecTerminEingabe(0))
            RefreshListe();
    } else if (k == QLatin1String("mbestandterdau")) {
        const auto& abfrage = ShellDienste().QueueBestandsabfrage;
        if (!abfrage) {
            MsgBox(kNichtVerfuegbar + QStringLiteral("Bestandsabfrage"), mtInformation, mbOk);
            return true;
        }
        // The chosen account, or every online account; the outbox is sent once, with the last job.
        QList<int> konten;
        if (m_konto > 0) {
            konten << m_konto;
        } else {
            konten = TTerminModell::LadeOnlineKonten().values();
            // Sorted, so that the accounts are queued in ascending order regardless of how the
            // container delivers them.
            std::sort(konten.begin(), konten.end());
        }
        // The flag is true only for the last account: with 2, 5 and 7 the calls carry false,
        // false, true. Without online accounts nothing is queued.
        for (int i = 0; i < konten.size(); ++i)
            abfrage(konten[i], i == konten.size() - 1);
        const TWarteCursor warten;
        Faellige();
        RefreshListe();
    } else if (k == QLatin1String("m_loeschen")) {
        Loeschen();
    } else if (k == QLatin1String("felderauswahl")) {
        Felderauswahl();
    } else if (k == QLatin1String("mstandardansicht")) {
        Standardansicht();
    } else if (k == QLatin1String("mdrucken")) {
        Drucken();
    } else if (k == QLatin1String("mpdfausgabe")) {
        ExportPdf();
    } else if (k == QLatin1String("m_liquiditaet")) {
        Befehl(QStringLiteral("mPrognose"));
    } else if (k == QLatin1String("m_ausgefuehrte")) {
        Befehl(QStringLiteral("mBuchungsCenter"));
    } else if (k == QLatin1String("m_kalender")) {
        // The page has to be generated before it can be shown; the household plan below follows
        // the same order.
        frmTerminKalender::generateForm();
        frmTerminKalender::showForm(0);
    } else if (k == QLatin1String("m_haushaltsplan")) {
        frmHaushaltsplan::generateForm();
        frmHaushaltsplan::showForm(0);
    } else {
        return false;
    }
    return true;
}

TFormTerminVerwaltung* FormTerminVerwaltung() { return Page::Form(); }

namespace frmTerminVerwaltung {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

// The history and the shell pass parameters as qintptr; schedule IDs are int, the type ShowPage
// takes.
void showForm(qintptr terminId) { Page::Show(int(terminId)); }

} // namespace frmTerminVerwaltung

} // namespace px::planning
