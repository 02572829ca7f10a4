// The booking centre's commands: the list's context menu, the work area with its enabling, and the
// one command handler the menus, the work area, keys and clicks all go through.
#include "bookings/centre/frmBuchungsCenter.h"

#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorieDetail.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "base/ExceptionLog.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/uBuchungscenterLogik.h"
#include "bookings/centre/uBuchungscenterSalden.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/commands/uBuchungenMassen.h"
#include "bookings/receipts/uReceiptsInstall.h"
#include "bookings/rules/frmRegelEingabe.h"
#include "bookings/rules/uObjRegeln.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmEingabeDialog.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <memory>

namespace px::bookings {

using namespace px::shell;

namespace {

// The three accessors look the shared object up on each call and may yield null; the callers below
// test the pointer before they use it.
TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// Told to the user when a service hook of the shell that a command needs is not set; the command
// then ends without changing a booking.
void NichtDa(const QString& was) { MsgBox(kNichtVerfuegbar + was, mtInformation, mbOk); }

// The focused booking's columns the commands decide by.
struct TFokusZeile {
    // An id of 0 means that no booking was read; the other fields then hold their defaults as
    // well.
    int id = 0, konto = 0, k1 = 0, art = 0, adresse = 0;
    qint64 cent = 0;
    QString kategorie1, empfaenger, zweck;
    double betrag = 0;
};
// Reads the booking from the database, not from the grid, so columns that are not shown can be
// used too. False for an id of 0 or less, without a database, on a failed query or a missing
// booking; z is written only after a row was found, so a caller that ignores the result works with
// the values z had before.
bool LiesFokus(int id, TFokusZeile& z)
{
    if (id <= 0 || !GlobalDatabase)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // The order of the columns is fixed by the Field(0) to Field(7) reads below: a new column
    // belongs at the end, or the indexes have to move with it.
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT KontoID, KategorieID1, Art, EmpfAdressID, BetragEUR, Kategorie1, Empfaenger, "
                                            "Verwendungszweck1bis8 FROM Buchung WHERE BuchungID = :id"),
                             {entities::BindInt(QStringLiteral("id"), id)})
        || q->GetDataSet()->RecordCount() == 0)
        return false;
    const TVXDataSet* d = q->GetDataSet();
    z.id = id;
    z.konto = d->Field(0).AsInteger();
    z.k1 = d->Field(1).AsInteger();
    z.art = d->Field(2).AsInteger();
    z.adresse = d->Field(3).AsInteger();
    z.betrag = d->Field(4).AsFloat();
    // The amount is kept twice: as cents, which Lage() passes on for the enabling, and as the
    // float, which RegelErzeugen passes on.
    z.cent = toCents(z.betrag);
    z.kategorie1 = d->Field(5).AsString();
    z.empfaenger = d->Field(6).AsString();
    z.zweck = d->Field(7).AsString();
    return true;
}

// An address id of 0 or less counts as unknown without a lookup; otherwise the text "Unbekannt" is
// the address object's answer for an address it cannot name.
bool EmpfaengerBekannt(int adresse)
{
    auto* adr = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    return adresse > 0 && adr && adr->SeekSpeichernUnterOrUnbekannt(adresse) != QLatin1String("Unbekannt");
}

// An empty name or a missing category object gives -1; the callers take every negative result as
// not found.
int KategorieVonName(const QString& name)
{
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    return kat && !name.isEmpty() ? kat->FindKategorieID(name, 1, -2) : -1;
}

// Shared by "mBearbeiten" and DetailsOnTop, which both refuse to open the details on an empty
// list.
const QString kKeineDetails = QStringLiteral("Sie haben keine Buchung im Konto, für welche Details \r\nangezeigt werden könnten.");

} // namespace

// Each action carries its command name as its object name. UpdateArbeitsbereich passes that name
// to MenuAktiv and finds "mUmbuchen" by it, so the name is both the command and the key for the
// enabling. The grid has to exist before this runs.
void TFormBuchungscenter::BuildKontextMenu()
{
    PopupMenuBuchungsliste = new QMenu(this);
    PopupMenuBuchungsliste->setObjectName(QStringLiteral("PopupMenuBuchungsliste"));
    for (const TMenuEintrag& e : KontextMenuBuchungsliste()) {
        if (e.caption == QLatin1String("-")) {
            PopupMenuBuchungsliste->addSeparator()->setObjectName(e.name);
            continue;
        }
        QAction* a = PopupMenuBuchungsliste->addAction(e.caption);
        a->setObjectName(e.name);
        // Copied, because the lambda runs long after the loop variable e has gone.
        const QString befehl = e.name;
        connect(a, &QAction::triggered, this, [this, befehl] { Befehl(befehl); });
    }
    DBGridBuchungsliste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridBuchungsliste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The enabling and the caption of "mUmbuchen" are brought up to date just before the menu
        // opens, since selection and focus may have changed since the last command.
        UpdateArbeitsbereich();
        // A scroll area reports the position in the coordinates of its viewport; mapping it from
        // the grid itself would shift the menu by the header and the frame.
        PopupMenuBuchungsliste->popup(DBGridBuchungsliste->viewport()->mapToGlobal(p));
    });
}

// Takes one snapshot of the page that MenuAktiv, UmbuchenCaption and ArbeitsbereichZeilen all
// decide by. It reads the focused booking from the database, so each call costs a query unless the
// list is empty. Whatever cannot be read keeps the default of TBefehlLage.
TBefehlLage TFormBuchungscenter::Lage() const
{
    TBefehlLage l;
    l.zeilen = !ListeLeer();
    l.markiert = DBGridBuchungsliste->MarkierteAnzahl();
    // Without the test of l.zeilen an empty list would count as fully selected, because 0 >= 0
    // holds.
    l.alleMarkiert = l.zeilen && l.markiert >= DBGridBuchungsliste->DataModel()->rowCount();
    l.kursivFokus = DBGridkrusiveBuchungsliste->hasFocus();
    // True as well when neither list has the focus, for example while the user types in the
    // details: the main list is then the one meant.
    l.listeFokus = !l.kursivFokus;
    TFokusZeile z;
    if (l.zeilen && LiesFokus(FokusBuchungID(), z)) {
        l.k1 = z.k1;
        l.betragCent = z.cent;
        l.art = z.art;
        // The category and the recipient are looked up only when one() holds; otherwise both flags
        // keep their defaults and the lookups are saved.
        if (l.one()) {
            const int kat = KategorieVonName(z.kategorie1);
            l.kategorieGefunden = kat >= 0;
            l.empfaengerBekannt = EmpfaengerBekannt(z.adresse);
        }
    }
    if (TDzoKontoIntern* k = Konten()) {
        TVXDataSet* hypo = nullptr;
        // Only the yes or no of the call is used here; the data set it hands out is left aside.
        l.hypothekKonten = l.one() && entities::QtHypothekenKonten(*k, hypo);
        // Without a single account (m_kontoId of 0) there is no access and no account type to ask
        // for, so both keep their defaults.
        if (m_kontoId > 0) {
            l.online = k->GetOnlineZugangByID(m_kontoId) > 0;
            l.kontoTyp = k->GetKontoTypByID(m_kontoId);
        }
    }
    l.kursivZeilen = DBGridkrusiveBuchungsliste->DataModel()->rowCount() > 0;
    l.kursivMarkiert = int(KursiveAuswahl().size());
    // Asks whether the pane is shown within the page, which stays true while the page itself is
    // hidden; isVisible() would then say no.
    l.kursivSichtbar = Panelkursiv->isVisibleTo(this);
    l.kontoId = m_kontoId;
    l.kontopruefung = m_kontopruefung;
    return l;
}

// Expects the details to be loaded already: "mBearbeiten" calls ShowDetails(true) first. The
// column of the list's current cell picks the field, and the recipient is the choice when no
// column matches.
void TFormBuchungscenter::DetailsFeldFokussieren()
{
    TFormBuchungsDetails* d = FormBuchungsDetails();
    if (!d)
        return;
    // The index of the tab in tsetDetails that holds the booking number field.
    constexpr int kWeitereDetails = 2;
    QWidget* ziel = nullptr;
    if (DetailsTab() == kWeitereDetails) {
        // The reload showed the stored view: the tab the user chose comes back with the booking.
        SelectDetailsTab(kWeitereDetails);
        ziel = d->edBuchNummer;
    } else {
        SelectDetailsTab(0);
        TFokusZeile z;
        // The result may be ignored: without a booking k1 stays 0, which rules out no category
        // field.
        LiesFokus(FokusBuchungID(), z);
        const QModelIndex i = DBGridBuchungsliste->currentIndex();
        const TBuchungsSpalte* spalte = i.isValid() ? DBGridBuchungsliste->SpalteAn(i.column()) : nullptr;
        const QString feld = spalte ? spalte->Feld : QString();
        const auto ist = [&feld](const char* n) { return feld.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        ziel = d->EditEmpfaenger;
        // A KategorieID1 of 1 marks a split booking and 2 a transfer, as in Umbuchen. With the
        // focus on "Kategorie1" and k1 = 2 this test fails, no later one matches and the recipient
        // gets the focus; on "Kategorie2" the same booking leads to the second category field,
        // which only a split booking is denied.
        if (ist("Kategorie1") && z.k1 != 1 && z.k1 != 2)
            ziel = d->KategorieFelder[0];
        else if (ist("Kategorie2") && z.k1 != 1)
            ziel = d->KategorieFelder[1];
        else if (ist("BetragEUR"))
            ziel = d->EditBetrag;
        else if (ist("Buchungsdatum") || ist("Valuta")) {
            // The date field is enabled first, because the check at the end passes over a disabled
            // field and the focus would stay in the list.
            ziel = ist("Valuta") ? d->dtmValuta : d->dtmBuchungsdatum;
            ziel->setEnabled(true);
        } else if (ist("Verwendungszweck1bis8"))
            ziel = d->EditVzweck1;
    }
    // Only a field that can take the focus gets it; the list keeps it otherwise.
    if (ziel && ziel->isEnabled() && ziel->isVisibleTo(d->PanelForm) && ziel->focusPolicy() != Qt::NoFocus)
        ziel->setFocus();
}

// Context menu, menu of the planned bookings and work area are all set from one Lage(), so the
// same command cannot be enabled in one place and disabled in another at the same moment. Befehl
// calls this at its end, the context menu before it opens.
void TFormBuchungscenter::UpdateArbeitsbereich()
{
    const TBefehlLage l = Lage();
    for (QAction* a : PopupMenuBuchungsliste->actions())
        if (!a->isSeparator())
            a->setEnabled(MenuAktiv(a->objectName(), l));
    // The caption follows the focused booking, because Umbuchen either makes a transfer or takes
    // an existing one back.
    for (QAction* a : PopupMenuBuchungsliste->actions())
        if (a->objectName() == QLatin1String("mUmbuchen"))
            a->setText(UmbuchenCaption(l));
    for (QAction* a : PopupMenuKursiv->actions())
        a->setEnabled(MenuAktiv(a->objectName(), l));

    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area is shared by the whole program and may outlive this page. The guarded pointer
    // turns null with the page, and a late click is then reported as not handled instead of
    // calling into a deleted object.
    QPointer<TFormBuchungscenter> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) {
        handled = bool(self);
        if (self)
            self->Befehl(anchor);
    }, this);
    for (const TArbeitsbereichZeile& z : ArbeitsbereichZeilen(l)) {
        // A popup and its entries are tied together by z.popup, so ArbeitsbereichZeilen has to
        // deliver the popup row and its entries with the same key.
        switch (z.art) {
        case TArbeitsbereichZeile::Abschnitt: w.AddItemEx(-1, QString(), z.caption, true, 0); break;
        case TArbeitsbereichZeile::Link: w.AddItemEnabled(z.icon, z.anchor, z.caption, true, z.enabled); break;
        case TArbeitsbereichZeile::Popup: w.AddPopup(z.popup, z.icon, z.caption, true, z.enabled, 100); break;
        case TArbeitsbereichZeile::PopupEintrag: w.AddPopupItem(z.popup, z.icon, z.anchor, z.caption, true, z.enabled); break;
        }
    }
    // Comes after all rows were added, so the area is drawn once with the complete list.
    w.Render();
}

// Each command is one branch, and a branch that runs to its end falls through to
// UpdateArbeitsbereich. A branch that returns skips that step; so does a name that neither this
// chain nor ZusatzBefehl knows.
void TFormBuchungscenter::Befehl(const QString& name)
{
    // A page on a saved view or on all accounts has no account of its own, so the program's
    // current account stays as it is.
    if (m_kontoId >= 1)
        SetAktuellesKonto(m_kontoId);
    const auto ist = [&name](const char* n) { return name == QLatin1String(n); };
    const auto infos = [this] {
        LoadInfoChart();
        ShowBuchungsInfos(true);
    };
    if (ist("mAktualisieren")) {
        // Remembered before the balances are recomputed and the list is read anew, so that the
        // refresh can return to the same booking.
        const int fokus = FokusBuchungID();
        if (m_kontoId > 0)
            StandAktualisieren(m_kontoId);
        RefreshBuchungsliste(false, fokus);
    } else if (ist("mAllesAuswaehlen")) {
        PushCursor(Qt::WaitCursor);
        DBGridBuchungsliste->AllesAuswaehlen();
        PopCursor();
        // The details show the multi-selection; loading them anew would move the selection.
        UpdateDetailsMultiSelection();
    } else if (ist("mKursivBearbeiten")) {
        KursivBearbeiten();
    } else if (ist("mKursivUebernehmen")) {
        KursivUebernehmen();
    } else if (ist("mKursivManuellZuweisen")) {
        AssignKursiveBuchungen();
    } else if (ist("mKursivLoeschen")) {
        DeleteKursiveBuchungen();
    } else if (ist("mAbgleich")) {
        KursivAbgleich();
    } else if (ist("mBearbeiten")) {
        // With nothing to edit the details panel is closed before the message, while the infos
        // panel keeps its state.
        if (ListeLeer()) {
            SetPanels(false, m_infos, false);
            MsgBox(kKeineDetails, mtInformation, mbOk);
        } else {
            // A failure while the details are opened or focused goes to the log and does not leave
            // the command: the layout is still stored and the work area still updated.
            try {
                if (!m_details)
                    SetPanels(true, m_infos, false);
                ShowDetails(true);
                DetailsFeldFokussieren();
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("frmBuchungsCenter.OnAnchor.Bearbeiten"));
            }
        }
        SaveLayout();
    } else if (ist("mNeuVorlage")) {
        TFokusZeile z;
        // Without a single account GetOnlineZugangByID is asked with 0 here; the branch then
        // depends on its answer being above 0 or not.
        const bool online = Konten() && Konten()->GetOnlineZugangByID(m_kontoId) > 0;
        if (LiesFokus(FokusBuchungID(), z) && !(online && z.art == 34)) {
            // The hook is tested only after the booking was read and admitted, so the message
            // appears only when there would have been something to do.
            if (!ShellDienste().NeuerAuftragAusBuchung)
                NichtDa(QStringLiteral("Neu aus Vorlage"));
            else
                ShellDienste().NeuerAuftragAusBuchung(m_kontoId, online ? 1 : 2, z.id);
        }
        infos();
    } else if (const int geladen = m_listenLadungen; BuchungscenterBelegBefehl(name, m_kontoId, FokusBuchungID())) {
        // A receipt, correction or new schedule may have moved the list. The booking object has
        // moved the later running balances by its day shift already: no recomputation of the
        // account, and no second list when a taken receipt has refreshed the page.
        if (m_listenLadungen == geladen)
            RefreshBuchungsliste(false, FokusBuchungID());
        // The chart and the infos are loaded again only while their panel is open.
        if (m_infos)
            infos();
    } else if (ist("mRegelErzeugen")) {
        RegelErzeugen();
    } else if (ist("mBuchungTest")) {
        if (!ShellDienste().ExecBuchungTest) {
            NichtDa(QStringLiteral("Kontoprüfung"));
            return;
        }
        // The list is switched off for the whole account check and comes back with
        // SetListeAktiv(true) below; every new way out between the two has to restore it as well.
        SetListeAktiv(false);
        // The order of the tests matters: Konten() is checked for null before it is asked for the
        // online access. No single account counts as offline.
        const bool offline = m_kontoId < 1 || !Konten() || Konten()->GetOnlineZugangByID(m_kontoId) < 1;
        ShellDienste().ExecBuchungTest(m_kontoId, offline);
        SetListeAktiv(true);
        return;
    } else if (ist("mRegelnAnwenden")) {
        // Resets the flag before the rules run, because RegelAngewendet() further down is to tell
        // about this run alone. If no rule applied, the message gains the hint about managing the
        // rules.
        ObjRegeln().ClearRegelAngewendet();
        // Counted before ApplyRegeln, which reads the list anew and may change the selection. With
        // 12 bookings selected and 3 changed the text says "3 von 12".
        const int ausgewaehlt = int(MarkierteBuchungIDs().size());
        const int geaendert = ApplyRegeln();
        QString text = QStringLiteral("Alle aktivierten Regeln wurden angewendet: %1 von %2 ausgewählten Buchungen wurden von den Regeln geändert.")
                           .arg(geaendert)
                           .arg(ausgewaehlt);
        if (!ObjRegeln().RegelAngewendet())
            text += QStringLiteral("\r\nUm neue Regeln zu erstellen oder vorhandene zu ändern, wechseln Sie bitte über das Menü \"Wechseln zu\" "
                                   "in die Regelverwaltung.");
        MsgBox(text, mtInformation, mbOk);
    } else if (ist("mUmsatzAbfrage")) {
        UmsatzAbfrage();
    } else if (ist("mUmbuchen")) {
        Umbuchen();
    } else if (ist("mDetailsOnTop")) {
        DetailsOnTop();
    } else if (ist("mInfosOnTop")) {
        InfosOnTop();
    } else if (ist("mGeheKategorie")) {
        GeheKategorie();
        // Another page may be showing now. Going on to UpdateArbeitsbereich would fill the shared
        // work area with the rows of this page.
        return;
    } else if (ist("mGeheEmpfaenger")) {
        GeheEmpfaenger();
        return;
    } else if (ist("mFilternZeitraum") || ist("mSuchen")) {
        FilternZeitraum(ist("mSuchen"));
    } else if (ist("mFelderAuswahl")) {
        FelderAuswahl();
    } else if (ist("mStandardansicht")) {
        Standardansicht();
    } else if (ist("mAnsichtSpeichern")) {
        AnsichtSpeichern();
    } else if (ist("mAnsichtLoeschen")) {
        AnsichtLoeschen();
    } else if (ist("mDokumentErfassen") || ist("mDokumentZuordnen")) {
        // The documents tab of the details carries the frame of the selected bookings.
        if (!ShellDienste().DokumenteFrame) {
            NichtDa(QStringLiteral("Dokumente"));
            return;
        }
        if (!m_details)
            SetPanels(true, m_infos, false);
        ShowDetails(true);
        // The panel has to be open and the booking loaded before the tab is chosen; tab 3 is the
        // documents tab.
        SelectDetailsTab(3);
        // The frame's filter holds the selected bookings: capture or assign through it.
        TFormBuchungsDetails* details = FormBuchungsDetails();
        if (!details)
            return;
        // Runs before FrameDokumente is handed on, so that the hooks work on the frame for the
        // current selection.
        details->ShowDokumente();
        // Each hook is tested on its own. If the one asked for is not set, the documents tab just
        // stays open, without a message.
        const auto& erfassen = ShellDienste().DokumentErfassenImFrame;
        const auto& zuordnen = ShellDienste().DokumentZuordnenImFrame;
        if (ist("mDokumentErfassen") && erfassen)
            erfassen(details->FrameDokumente);
        else if (ist("mDokumentZuordnen") && zuordnen)
            zuordnen(details->FrameDokumente);
        return;
    } else if (ist("mLoeschen")) {
        Loeschen();
    } else if (ist("mStandardkategorie")) {
        AssignKategorie(1);
    } else if (ist("mSteuerkategorie")) {
        AssignKategorie(2);
    } else if (ist("mgelesen")) {
        // One answer holds for the whole selection, so a selection of read and unread bookings
        // ends in a single status instead of each booking being flipped.
        const QList<int> ids = MarkierteBuchungIDs();
        if (!ids.isEmpty())
            MarkGelesen(ErsteIstUngelesen(ids));
    } else if (ist("mungelesen")) {
        // The item's own command: the selection becomes unread.
        MarkGelesen(false);
    } else if (!ZusatzBefehl(name)) {
        // The name belongs to no command, so nothing has changed and the work area needs no
        // update.
        return;
    }
    UpdateArbeitsbereich();
}

// ---- bulk changes ----

void TFormBuchungscenter::Loeschen()
{
    // Deletes the selected bookings after a question: it notes the neighbours of the selection,
    // deletes, recomputes the balance and then refreshes the list on a neighbour that is left. The
    // ids are taken first, as the selection is cleared on the way.
    const QList<int> ids = MarkierteBuchungIDs();
    if (ids.isEmpty())
        return;
    if (MsgBox(ids.size() == 1 ? QStringLiteral("Möchten Sie die Buchung wirklich löschen?") : QStringLiteral("Möchten Sie die Buchungen wirklich löschen?"),
               mtConfirmation, mbYesNo)
        != mrYes)
        return;
    PushCursor(Qt::WaitCursor);
    SetListeAktiv(false);
    // Runs on every way out, also on the early return after a cancelled deletion, so that the list
    // cannot stay switched off nor the wait cursor stay up.
    const auto ende = qScopeGuard([this] {
        SetListeAktiv(true);
        PopCursor();
    });
    // The bookings before the first and after the last selected one, to refocus on (the selected
    // rows alone are looked at: the list need not be read through).
    const int zeilen = DBGridBuchungsliste->DataModel()->rowCount();
    // Start values outside the list. If no row is selected they remain, both range tests below
    // fail and there is no neighbour to go to.
    int erste = zeilen, letzte = -1;
    for (const QModelIndex& i : DBGridBuchungsliste->selectionModel()->selectedRows()) {
        erste = std::min(erste, i.row());
        letzte = std::max(letzte, i.row());
    }
    // With 10 rows and rows 3 and 5 selected, davor is the booking in row 2 and danach the one in
    // row 6. Row 4 between them is not considered. At the start or the end of the list the
    // neighbour is 0.
    const int davor = erste > 0 && erste < zeilen ? DBGridBuchungsliste->BuchungIDAn(erste - 1) : 0;
    const int danach = letzte >= 0 && letzte + 1 < zeilen ? DBGridBuchungsliste->BuchungIDAn(letzte + 1) : 0;
    // Counted in rows, apart from the number of ids; the shortcut further down needs both to
    // agree.
    const int markiert = int(DBGridBuchungsliste->selectionModel()->selectedRows().size());

    TLoeschAuftrag a;
    a.ids = ids;
    a.seitenKonto = m_kontoId;
    // The running balances are kept up when the user has switched them on or when their column is
    // visible. A negative column index means that the grid has no such column.
    const int stand = DBGridBuchungsliste->SpalteVon(QStringLiteral("gcolStandEUR"));
    a.saldoPflege = ObjUser().GetSaldoBerechnung() || (stand >= 0 && !DBGridBuchungsliste->isColumnHidden(stand));
    a.frage = GegenbuchungDialog();
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    if (e.abgebrochen || !e.gesendet())
        return;
    // The balance as the plain sum of the bookings (the kept month sums and this month's rows).
    if (e.saldoKonto > 0 && Konten())
        Konten()->RecalcKontostandJetzt(e.saldoKonto);
    // An error does not end the method: the list is still refreshed and shows what the database
    // now holds.
    if (e.rc < 0)
        MsgBox(e.rcText, mtError, mbOk);
    ListeFokussieren();
    TDzoBuchung* b = Buchungen();
    int ziel = 0;
    // The neighbour is looked up again, since it may have gone together with the deleted bookings.
    // The booking before the selection is preferred, the one after it comes second; with neither,
    // ziel stays 0.
    if (davor > 0 && b && b->BuchungExistiert(davor))
        ziel = davor;
    else if (danach > 0 && b && b->BuchungExistiert(danach))
        ziel = danach;
    DBGridBuchungsliste->AuswahlLeeren();
    // Only the selected rows went from a list of unsplit bookings: the rows before them keep their
    // places, and the list is not counted again.
    if (e.rc >= 0 && ziel > 0 && markiert == ids.size() && e.geloescht.size() == ids.size() && (m_filter.zaehlbar || m_filter.nurKontenUndValuta)) {
        // The booking before the selection keeps its row; the one after it moves up by all
        // selected rows, which all lie before it. With 10 rows and rows 3 and 5 deleted, davor
        // stays in row 2, while danach goes from row 6 to 5 + 1 - 2 = 4, and the list is 8 long.
        // If more bookings went than were selected this sum would be wrong, hence the comparison
        // with e.geloescht.
        m_bekannteZeile = ziel == davor ? erste - 1 : letzte + 1 - markiert;
        m_bekannteAnzahl = zeilen - markiert;
    }
    RefreshBuchungsliste(false, ziel);
    if (m_infos)
        LoadInfoChart();
    // Deleting the last bookings leaves nothing for the details to show, so their panel closes.
    if (ListeLeer() && m_details)
        SetPanels(false, m_infos, false);
}

void TFormBuchungscenter::AssignKategorie(int baum)
{
    const QList<int> ids = MarkierteBuchungIDs();
    if (ids.isEmpty())
        return;
    const int fokus = FokusBuchungID();
    int id = ExecKategorienAuswahl(baum, -2, true);
    // The chooser's -1 leads on to the dialog for a new category. Any other result that is not
    // positive assigns nothing.
    if (id == -1)
        id = ExecKatNeu(baum, true, -1, QString());
    if (id > 0) {
        const TAenderErgebnis e = KategorieZuweisen(ids, baum, id);
        if (e.rc < 0)
            MsgBox(e.rcText, mtError, mbOk);
    }
    // Also reached when no category was chosen or the change failed: the list and the details are
    // then simply read again, with the focus where it was.
    RefreshBuchungsliste(false, fokus);
    for (int i : ids)
        DBGridBuchungsliste->GeheZuBuchung(i);
    ShowDetails(true);
}

void TFormBuchungscenter::MarkGelesen(bool gelesen)
{
    const QList<int> ids = MarkierteBuchungIDs();
    if (ids.isEmpty())
        return;
    // The namespace has to be named: inside the class the plain name finds this method, which
    // takes only one argument.
    const TAenderErgebnis e = bookings::MarkGelesen(ids, gelesen);
    if (e.rc < 0)
        MsgBox(e.rcText, mtError, mbOk);
    // The list draws the new status; the selection and the focus stay.
    const int fokus = FokusBuchungID();
    RefreshBuchungsliste(false, fokus);
    // The refresh cares for the focused booking alone; this brings the whole selection back.
    Wiederwaehlen(ids, fokus);
}

void TFormBuchungscenter::Wiederwaehlen(const QList<int>& ids, int fokus)
{
    TBuchungslisteGrid* g = DBGridBuchungsliste;
    // The old value is put back at the end instead of false, so a caller that had already set
    // m_suppress keeps it.
    const bool war = m_suppress;
    m_suppress = true;
    g->AuswahlLeeren();
    for (int id : ids) {
        // The database tells the row under the value-date order; other orders are searched.
        int row = ZeileVon(id);
        // The row told by ZeileVon is only a proposal: it has to lie within the list and hold the
        // booking asked for. Otherwise the list is searched from the top, and a booking that is no
        // longer in it is passed over.
        if (row < 0 || row >= g->DataModel()->rowCount() || g->BuchungIDAn(row) != id) {
            row = -1;
            for (int r = 0; r < g->DataModel()->rowCount() && row < 0; ++r)
                if (g->BuchungIDAn(r) == id)
                    row = r;
        }
        // Select adds the row to the selection, so the bookings of the earlier rounds stay
        // selected.
        if (row >= 0)
            g->selectionModel()->select(g->DataModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A focus id of 0 or less ends the loop before its first row, and the current row stays as it
    // is.
    for (int r = 0; r < g->DataModel()->rowCount() && fokus > 0; ++r)
        if (g->BuchungIDAn(r) == fokus) {
            // NoUpdate moves the current row without touching the selection that was just rebuilt.
            g->selectionModel()->setCurrentIndex(g->DataModel()->index(r, 0), QItemSelectionModel::NoUpdate);
            break;
        }
    m_suppress = war;
}

int TFormBuchungscenter::ApplyRegeln()
{
    const QList<int> ids = MarkierteBuchungIDs();
    if (ids.isEmpty())
        return 0;
    // The progress window appears from 30 bookings on; for 29 or fewer neither it nor its position
    // is touched.
    const bool fortschritt = ids.size() > 29;
    if (fortschritt)
        ShowFortschritt(QStringLiteral("Die Regeln werden angewendet"), QString(), 0, int(ids.size()));
    // The list is off while the rules change its bookings and has to be on again before the
    // refresh below.
    SetListeAktiv(false);
    const int fokus = FokusBuchungID();
    const int geaendert = RegelnAnwenden(ids, m_kontoId, [fortschritt](int pos) {
        if (fortschritt)
            SetFortschrittPos(pos);
    });
    if (fortschritt)
        HideFortschritt();
    SetListeAktiv(true);
    RefreshBuchungsliste(false, fokus);
    ShowDetails(true);
    return geaendert;
}

// ---- single bookings ----

void TFormBuchungscenter::RegelErzeugen()
{
    // More than one selected booking is refused, because the values offered for the rule come from
    // the focused booking alone.
    if (DBGridBuchungsliste->MarkierteAnzahl() != 1) {
        MsgBox(QStringLiteral("Sie müssen eine einzelne Buchung auswählen."), mtInformation, mbOk);
        return;
    }
    TFokusZeile z;
    if (!LiesFokus(FokusBuchungID(), z))
        return;
    // The purpose is padded, cut to 27 characters and only then trimmed, so the text handed to the
    // rule can be shorter than 27 but never longer.
    ExecRegelAusBuchung(z.id, z.k1, z.adresse, z.betrag, z.empfaenger, z.kategorie1, PadVerwendungszweck(z.zweck).left(27).trimmed());
}

void TFormBuchungscenter::Umbuchen()
{
    // One command for three cases, told apart by KategorieID1: a split booking (1) is only shown
    // with a hint, a transfer (2) is taken back, and any other booking becomes a transfer to an
    // account the user chooses.
    TDzoBuchung* b = Buchungen();
    TFokusZeile z;
    // Ends without a message if not exactly one booking is selected or the planned bookings have
    // the focus.
    if (!b || DBGridBuchungsliste->MarkierteAnzahl() != 1 || DBGridkrusiveBuchungsliste->hasFocus() || !LiesFokus(FokusBuchungID(), z))
        return;
    if (z.k1 == 1) {
        if (!m_details)
            SetPanels(true, m_infos, false);
        ShowDetails(true);
        SaveLayout();
        // Chosen after ShowDetails, which loads the booking and may set the tab itself.
        SelectDetailsTab(1);
        ShowMPInfo(QStringLiteral("Buchungscenter"),
                   QStringLiteral("Eine gesplittete Buchung kann selber nicht umgebucht werden. Wählen Sie bitte im Kontextmenü der in den "
                                  "Details angezeigten Splitbuchungen den Menüpunkt Umbuchen."),
                   true);
        return;
    }
    if (z.k1 == 2) {
        b->RemoveUmbuchung(z.id);
    } else {
        if (!ShellDienste().ChooseBankverbindung) {
            NichtDa(QStringLiteral("Kontenauswahl"));
            return;
        }
        const TBankverbindungWahl wahl = ShellDienste().ChooseBankverbindung(true, 0, -1);
        // Leaving the chooser or choosing no account ends the command before anything was written.
        if (wahl.modalResult == 2 || wahl.kontoId < 1)
            return;
        b->CreateUmbuchung(z.id, wahl.kontoId, false);
        if (TDzoKontoIntern* k = Konten()) {
            // Puts the account object back on the account of the page before the chart is loaded.
            if (m_kontoId > 0)
                k->Seek(m_kontoId);
            if (m_infos)
                LoadInfoChart();
            // A transfer concerns two accounts, so the balance is recomputed for the booking's own
            // account and for the chosen one.
            k->RecalcKontostandJetzt(z.konto);
            k->RecalcKontostand(wahl.kontoId);
        }
    }
    RefreshBuchungsliste(false, z.id);
    ShowDetails(true);
}

void TFormBuchungscenter::UmsatzAbfrage()
{
    TDzoKontoIntern* k = Konten();
    auto& d = ShellDienste();
    if (!k || m_kontoId < 1)
        return;
    // A GeldKarte account has its own import and does not pass through the outbox; afterwards the
    // current page is refreshed through the history.
    if (k->IsGeldKarteKonto(m_kontoId)) {
        if (!d.ImportGeldkarteUmsaetze) {
            NichtDa(QStringLiteral("GeldKarte"));
            return;
        }
        d.ImportGeldkarteUmsaetze(m_kontoId);
        TObjHistory::Instance().RefreshCurrent();
        return;
    }
    // A missing support only leads to a question: the user may send the request all the same.
    if (!k->SupportsKAZ(m_kontoId)
        && MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Umsatzabfrage nach unseren Informationen nicht unterstützt!\r\n"
                                 "Möchten Sie trotzdem die Umsatzabfrage erstellen?"),
                  mtConfirmation, mbYesNo)
               != mrYes)
        return;
    // All three hooks are tested before the question, so the command cannot stop halfway with an
    // order queued that nothing can send.
    if (!d.ExecDirektOderOnlinecenter || !d.QueueKontoAbfrage || !d.SendAusgangskorb) {
        NichtDa(QStringLiteral("Umsatzabfrage"));
        return;
    }
    const int antwort = d.ExecDirektOderOnlinecenter(
        QStringLiteral("Umsatzabfrage"),
        QStringLiteral("Sie können die Umsatzabfrage in das <B>Onlinecenter</B> legen und dann von dort -zusammen mit anderen Aufträgen- "
                       "ausführen<BR>oder <B>direkt an dieser Stelle</B> als einzelne Transaktion ausführen."));
    // 6 puts the request into the online centre, 10 sends it at once; any other answer ends the
    // command before the outbox is touched.
    if (antwort != 6 && antwort != 10)
        return;
    if (auto* korb = GlobalDzoObject(GlobalDzo::Ausgangskorb); korb && GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The statement has no condition and resets every waiting order. It therefore has to run
        // before the new request is queued, or it would reset that one too.
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Ausgangskorb SET DirektSenden = 0"), {});
    }
    d.QueueKontoAbfrage(m_kontoId, antwort == 10);
    if (antwort == 6) {
        ShowMPInfo(QStringLiteral("OnlineCenter"), QStringLiteral("Die Umsatzabfrage wurde zur Ausführung in das Onlinecenter gelegt."), true);
        return;
    }
    // When sending fails the user is taken to the online history and the list is not read again.
    if (!d.SendAusgangskorb()) {
        RunMainAction(action::ShowOnlineHistory, 0);
        return;
    }
    RefreshBuchungsliste(false, 0);
}

// ---- panels and going elsewhere ----

void TFormBuchungscenter::DetailsOnTop()
{
    if (ListeLeer()) {
        SetPanels(false, m_infos, false);
        MsgBox(kKeineDetails, mtInformation, mbOk);
    } else {
        SetPanels(!m_details, m_infos, false);
        // SetPanels has set m_details by now, so this tests the new state: the booking is loaded
        // only when the panel was just opened.
        if (m_details)
            ShowDetails(true);
    }
    SaveLayout();
}

void TFormBuchungscenter::InfosOnTop()
{
    SetPanels(m_details, !m_infos, false);
    SaveLayout();
    // The list goes back to the first selected booking after the panels have changed; without a
    // selection nothing is done.
    const QList<int> ids = MarkierteBuchungIDs();
    if (!ids.isEmpty())
        DBGridBuchungsliste->GeheZuBuchung(ids.first());
}

void TFormBuchungscenter::GeheKategorie()
{
    TFokusZeile z;
    if (!LiesFokus(FokusBuchungID(), z))
        return;
    const int kat = KategorieVonName(z.kategorie1);
    // The name has to lead back to the same id that the booking stores. If KategorieID1 is 2 and
    // its text is found as category 40 or not at all, no page opens.
    if (kat < 0 || kat != z.k1)
        return;
    frmKategorieDetail::generateForm();
    frmKategorieDetail::showForm(kat);
}

void TFormBuchungscenter::GeheEmpfaenger()
{
    TFokusZeile z;
    if (!LiesFokus(FokusBuchungID(), z) || !EmpfaengerBekannt(z.adresse))
        return;
    if (!ShellDienste().ShowAdressDetails) {
        NichtDa(QStringLiteral("Adressdetails"));
        return;
    }
    ShellDienste().ShowAdressDetails(z.adresse);
}

// ---- views and columns ----

void TFormBuchungscenter::FilternZeitraum(bool suche)
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return;
    if (!ShellDienste().ExecBerichtAnpassen) {
        NichtDa(suche ? QStringLiteral("Suchen") : QStringLiteral("Filtern/Zeitraum"));
        return;
    }
    if (suche) {
        // Set before the dialog opens, and it stays set until the next refresh of the list, even
        // if the dialog changes nothing.
        SucheAktiv = true;
    } else {
        ShowMPInfo(QStringLiteral("BuchungscenterFilter"),
                   QStringLiteral("Mit den Filtereinstellungen können Sie die Anzeige innerhalb der Buchungsliste anpassen.\r\n"
                                  "Ausgefilterte Buchungen werden nicht mehr dargestellt. Die Buchungen bleiben weiterhin erhalten.\r\n"
                                  "Die Filtereinstellung läßt sich über Ansicht zurücksetzen."),
                   true);
    }
    SaveLayout();
    // Has to come before GetBerichtTyp, which answers for the row the report object stands on.
    if (!SeekBericht(m_berichtId))
        return;
    const QString neu = ShellDienste().ExecBerichtAnpassen(m_berichtId, b->GetBerichtTyp(), suche ? 11 : 0);
    // An empty answer or the condition the list already has leaves the list alone; only a
    // different one has it loaded anew.
    if (!neu.isEmpty() && neu != m_filter.sql)
        RefreshBuchungsliste(true, 0);
}

namespace {

// The details' split grid when it has the focus: the chooser and the standard view act on it.
TFormBuchungsDetails* SplittGridImFokus()
{
    TFormBuchungsDetails* d = FormBuchungsDetails();
    return d && d->DBGridSplittbuchung && d->DBGridSplittbuchung->hasFocus() ? d : nullptr;
}

} // namespace

void TFormBuchungscenter::FelderAuswahl()
{
    controls::TFormFelderauswahl f(this);
    f.setWindowTitle(QStringLiteral("Anzuzeigende Felder auswählen"));
    if (TFormBuchungsDetails* d = SplittGridImFokus()) {
        f.LoadColumns(d->DBGridSplittbuchung);
        f.exec();
        // The split grid keeps a layout of its own. The return leaves the layout and the rows of
        // the main list untouched.
        d->SplittLayoutSpeichern();
        return;
    }
    f.LoadColumns(DBGridBuchungsliste);
    f.exec();
    const int stand = DBGridBuchungsliste->SpalteVon(QStringLiteral("gcolStandEUR"));
    // Making the balance column visible switches the running balances on for the user, since the
    // column needs them. It works in one direction only: hiding the column leaves the setting on.
    if (stand >= 0 && !DBGridBuchungsliste->isColumnHidden(stand) && !ObjUser().GetSaldoBerechnung()) {
        ObjUser().SetSaldoBerechnung(true);
        if (m_kontoId > 0)
            StandAktualisieren(m_kontoId);
    }
    SaveLayout();
    RefreshBuchungsliste(false, FokusBuchungID());
}

void TFormBuchungscenter::Standardansicht()
{
    if (TFormBuchungsDetails* d = SplittGridImFokus())
        d->SplittStandardansicht();
    else
        controls::ResetGridLayout(*GlobalDatabase, *DBGridBuchungsliste, m_berichtId, [](int id) { ListenLayoutZuruecksetzen(id); });
    RefreshBuchungsliste(false, FokusBuchungID());
    ObjUser().SetSplitterBuchungPos(-1);
}

void TFormBuchungscenter::AnsichtSpeichern()
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return;
    QString name;
    // Repeats until the name is free or the user gives none. The rejected name is offered again
    // for editing.
    for (;;) {
        name = ShowEingabeDialog(QStringLiteral("Neue Ansicht"), QStringLiteral("Bitte vergeben Sie der Ansicht einen Namen"), name, 0);
        if (name.isEmpty() || !b->SeekByTitel(name, 2))
            break;
        MsgBox(QStringLiteral("Dieser Bericht existiert schon.\r\nBitte vergeben Sie einen neuen Namen."), mtInformation, mbOk);
    }
    // Placed after the loop, because the search by title may have moved the report object, and the
    // copy below reads from the row it stands on.
    if (!SeekBericht(m_berichtId) || name.isEmpty())
        return;
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("BerichtTitel"), name);
    rq.AddInteger(QStringLiteral("BerichtTyp"), 10);
    rq.AddInteger(QStringLiteral("Ansicht"), 0);
    rq.AddString(QStringLiteral("BerichtBeschreibung"), QStringLiteral("Selbst definierter Bericht"));
    // The settings taken over from the current view. Title, type and description are set above and
    // must not be repeated here; a name without a property is passed over.
    static const char* const kKopie[] = {"Konto", "Felder", "Sort", "Felderbreite", "Restsumme", "BerichtForm", "BerichtIcon", "Vertikal",
                                         "Horizontal", "Horizontal2", "Datum", "DatumMin", "DatumMax", "Zeitraum", "BetragFilterBuchung",
                                         "BetragWaehrung", "BetragEinAus", "BetragTyp", "BetragMin", "BetragMax", "Gesamtverlauf",
                                         "EmpfaengerFilter", "Empfaenger", "Art", "Standort", "Kategorie1", "Kategorie2", "Kategorie3",
                                         "Kategorie4", "Kategorie5", "Mwst", "Freitext", "Freitexttyp", "BuchNummerVon", "BuchNummerBis",
                                         "Anzeige"};
    for (const char* c : kKopie) {
        const QString feld = QString::fromLatin1(c);
        TVXProp* p = b->PropByName(feld);
        if (!p)
            continue;
        // Each value is passed on in its own type; dates travel as floating-point numbers, and
        // every type not named goes as text.
        switch (p->GetVarType()) {
        case TVXValueType::Integer: rq.AddInteger(feld, p->GetAsInteger()); break;
        case TVXValueType::Boolean: rq.AddBoolean(feld, p->GetAsBoolean()); break;
        case TVXValueType::Float:
        case TVXValueType::DateTime: rq.AddFloat(feld, p->GetAsFloat()); break;
        default: {
            QString v = p->GetAsString();
            // A lone ")" stands for no location and is stored as an empty text in the new view.
            if (feld == QLatin1String("Standort") && v == QLatin1String(")"))
                v.clear();
            rq.AddString(feld, v);
        }
        }
    }
    b->KvbFunktion(rq, an);
    if (an.GetInteger(QStringLiteral("RC")) < 0) {
        const QString t = an.GetString(QStringLiteral("RCText"));
        MsgBox(t.isEmpty() ? QStringLiteral("Undefinierter Fehler beim Anlagen eines Berichtes") : t, mtInformation, mbOk);
        return;
    }
    // The page moves to the new view at once, and the refresh loads the list for it.
    m_berichtId = an.GetInteger(QStringLiteral("BerichtID"));
    RefreshBuchungsliste(true, 0);
}

void TFormBuchungscenter::AnsichtLoeschen()
{
    TDzoBerichte* b = Berichte();
    if (!b || MsgBox(QStringLiteral("Möchten Sie diese Ansicht wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The report object is positioned first, since the check needs the type of this very view; a
    // missing view gets the same message as a protected one.
    if (!SeekBericht(m_berichtId) || !AnsichtLoeschbar(b->GetBerichtTyp(), m_berichtId)) {
        MsgBox(QStringLiteral("Sie können diese Ansicht nicht löschen!"), mtInformation, mbOk);
        return;
    }
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Bericht"));
    rq.AddIntegerIdx(QStringLiteral("BerichtID"), m_berichtId, 1);
    b->KvbFunktion(rq, an);
    // A failed deletion is reported, yet the page still goes on to the default account below.
    if (an.GetInteger(QStringLiteral("RC")) < 0) {
        const QString t = an.GetString(QStringLiteral("RCText"));
        MsgBox(t.isEmpty() ? QStringLiteral("Der Filter konnte nicht gelöscht werden!") : t, mtInformation, mbOk);
    }
    const QString standard = ObjUser().GetDefaultKontoBuchungsC();
    // The setting holds either an account's name or the text for no default account. That text, an
    // unknown name and a missing account object all end in 0, and BerichtFuerKonto then picks the
    // view for no single account.
    const int konto = Konten() && standard != QLatin1String("-- kein Standardkonto ausgewählt --") ? Konten()->FindKontoIDByName(standard) : 0;
    m_kontoId = konto > 0 ? konto : 0;
    m_berichtId = BerichtFuerKonto(m_kontoId);
    RefreshBuchungsliste(true, 0);
}

} // namespace px::bookings
