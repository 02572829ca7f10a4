/*
 * Decides what the account chooser lists, ticks and enables, and turns the confirmed choice into
 * queued jobs. Init builds the entries for a mode from the account table, and Klick changes one
 * tick, stores it where the mode asks for it and recomputes the buttons. After the dialog has
 * closed, its result and the chosen IDs go to one of the two runners. These clear old direct
 * marks, queue a job by account type and then either send at once or show a notice. Model and
 * runners share no state beyond the program's global tables and user settings.
 */
#include "online/update/uKontenauswahl.h"

#include "base/MsgBox.h"
#include "bookings/centre/uBuchungscenterWirt.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/settings/uObjUser.h"
#include "online/queue/uOnlineAuftraege.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

namespace px::online {

const QString kBoerseVorsatz = QStringLiteral("Korvani Börse: ");

namespace {

// Fetched anew at each use and checked for null by the callers, so nothing here holds on to a
// table.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoAusgangskorb* Ausgang() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }

// Money accounts and card accounts get statement jobs; everything else is a depot.
bool IstGeldkonto(int typ) { return typ <= 400 || typ == 601; }

// Sends what was queued for the direct run; false (with the protocol page shown) when it failed.
bool DirektSenden(bool seiteBehalten)
{
    const auto& senden = shell::ShellDienste().SendAusgangskorb;
    bool ok = false;
    if (!senden)
        MsgBox(QStringLiteral("Das Senden der Aufträge ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
    else
        ok = senden();
    if (!ok) {
        // The flag has to be cleared before the page change below; the account update passes true
        // and leaves it alone.
        if (!seiteBehalten)
            shell::TObjHistory::Instance().SetKeepPage(false);
        shell::RunMainAction(shell::action::ShowOnlineHistory, 0, 0);
    }
    return ok;
}

// Focusing and refreshing share one try block, so if the focus call throws a std::exception the
// refresh is skipped too. The jobs are already queued by then and must not appear to have failed.
void SeiteAuffrischen()
{
    try {
        // The booking centre, while it exists, stands on the newest booking the update brought.
        if (bookings::IBuchungscenterWirt* centre = bookings::BuchungscenterWirt())
            centre->NeuesteBuchungFokussieren();
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception&) {
        // A page that can't refresh now does so when it is shown next.
    }
}

} // namespace

void TKontenauswahlModell::Init(int modus, int konto)
{
    using namespace KontenauswahlModus;
    m_modus = modus;
    m_caption = QStringLiteral("Konten- & Depotaktualisierung");
    // Modes 2 and 5 offer the choice between sending and queueing; the others have a single OK
    // button.
    m_ocSichtbar = modus == Aktualisierung || modus == Bestand;
    m_okHint = m_ocSichtbar;
    m_okCaption = m_ocSichtbar ? QStringLiteral("&Direkt ausführen") : QStringLiteral("&OK");
    if (modus == Onlineparameter)
        m_caption = QStringLiteral("Onlineparameter aktualisieren");
    else if (modus == Boerse)
        m_caption = QStringLiteral("Aus Korvani Börse aktualisieren");
    else if (modus == Bestand)
        m_caption = QStringLiteral("Bestandsabfrage Termin- u. Daueraufträge");
    m_eintraege.clear();
    m_ocEnabled = true;
    TDzoKontoIntern* k = Konten();
    if (k) {
        // Mode 4 reads the stock program's portfolios, the other modes the account list.
        TVXDataSet* d = modus == Boerse ? k->QtAktualisierenListe() : k->OpenKontenListe(true);
        // A null data set skips the loop. The continue further down still reaches Next(), so a
        // left-out depot cannot stall it.
        for (d ? d->First() : void(); d && !d->Eof(); d->Next()) {
            TKontenEintrag e;
            e.id = d->FieldByName(QStringLiteral("KontoID")).AsInteger();
            const QString name = d->FieldByName(QStringLiteral("Kontoname")).AsString();
            const int typ = d->FieldByName(QStringLiteral("KontoTyp")).AsInteger();
            const bool aktualisieren = d->FieldByName(QStringLiteral("Aktualisieren")).AsBoolean();
            if (modus == Boerse) {
                e.text = kBoerseVorsatz + name;
                // With konto 0 everything is ticked; otherwise just the portfolio with that ID,
                // and none if it is not listed.
                e.haken = konto > 0 ? e.id == konto : true;
            } else if (modus == Bestand) {
                if (!IstGeldkonto(typ))
                    continue;
                e.text = name;
            } else {
                e.text = IstGeldkonto(typ) ? name : QStringLiteral("OnlineDepot: ") + name;
                e.haken = modus == Onlineparameter || aktualisieren;
            }
            m_eintraege.append(e);
        }
    }
    // Appended after the accounts, so it stands last, and its negative ID keeps it apart from
    // account IDs.
    if (modus == Aktualisierung)
        m_eintraege.append({kKursEintrag, QStringLiteral("Wertpapier-Kursaktualisierung"), ObjUser().GetKursAktAusfuehren()});
    if (modus == Boerse)
        UpdateOnlinecenter();
    // Must follow UpdateOnlinecenter, because it can only take the online centre button away, not
    // give it back.
    UpdateKnoepfe();
}

void TKontenauswahlModell::Klick(int index, bool haken)
{
    if (index < 0 || index >= m_eintraege.size())
        return;
    TKontenEintrag& e = m_eintraege[index];
    e.haken = haken;
    // UpdateKnoepfe leaves the flag false when nothing is ticked. Mode 5 does not call
    // UpdateOnlinecenter, so without this reset its button would stay disabled after the first
    // tick.
    m_ocEnabled = true;
    if (m_modus != KontenauswahlModus::Bestand) {
        // Stock program entries have real account IDs as well; the prefix in their text is what
        // keeps their ticks from being stored.
        if (e.id > 0 && !e.text.contains(kBoerseVorsatz)) {
            if (TDzoKontoIntern* k = Konten())
                k->SetAktualisierenById(e.id, haken);
        } else if (e.id == kKursEintrag) {
            ObjUser().SetKursAktAusfuehren(haken);
        }
        UpdateOnlinecenter();
    }
    UpdateKnoepfe();
}

void TKontenauswahlModell::UpdateOnlinecenter()
{
    int gewaehlt = 0, boerse = 0;
    for (const TKontenEintrag& e : m_eintraege)
        if (e.haken) {
            ++gewaehlt;
            boerse += e.text.contains(kBoerseVorsatz) ? 1 : 0;
        }
    // Portfolios of the stock program are never queued.
    m_ocEnabled = boerse < gewaehlt || boerse == 0;
}

void TKontenauswahlModell::UpdateKnoepfe()
{
    const bool einer = !Gewaehlt().isEmpty();
    m_okEnabled = einer;
    m_ocEnabled = einer && m_ocEnabled;
}

QList<int> TKontenauswahlModell::Gewaehlt() const
{
    QList<int> ids;
    for (const TKontenEintrag& e : m_eintraege)
        if (e.haken)
            ids << e.id;
    return ids;
}

int KontenAktualisierenAusfuehren(int ergebnis, const QList<int>& ids, bool ausBoerse)
{
    // Returns before the queue is touched, so a cancel leaves existing direct marks as they were.
    if ((ergebnis != mrKontenDirekt && ergebnis != mrKontenOnlinecenter) || ids.isEmpty())
        return -1;
    TDzoKontoIntern* k = Konten();
    TDzoAusgangskorb* korb = Ausgang();
    if (!k || !korb)
        return -1;
    // An update from the stock program never sends directly, even when closed with the direct
    // button.
    const bool direkt = ergebnis == mrKontenDirekt && !ausBoerse;
    // A direct run carries only the jobs queued now.
    korb->ResetDirektSenden();
    QList<int> depots;
    for (int id : ids) {
        if (id == kKursEintrag) {
            // Without the quote service's login the job would only fail in the protocol.
            if (KursdienstZugangBereit())
                QueueKursAktualisierung(direkt);
            continue;
        }
        const int typ = k->GetKontoTypByID(id);
        if (IstGeldkonto(typ))
            QueueKontoAbfrage(id, direkt);
        else if (ausBoerse)
            depots << id;
        else if (k->GetOnlineZugangByID(id) > 0)
            QueueDepotAbfrage(id, direkt);
    }
    int ergebnisWert = 0;
    if (direkt)
        ergebnisWert = DirektSenden(true) ? 1 : -2;
    else if (!ausBoerse)
        shell::ShowMPInfo(QStringLiteral("OnlineCenter"), QStringLiteral("Die Umsatzabfrage wurde zur Ausführung in das Onlinecenter gelegt."), true);
    if (!depots.isEmpty()) {
        // The depots were chosen already: one import, no second chooser.
        const auto& boerse = shell::ShellDienste().ImportBoerseDepots;
        if (!boerse)
            MsgBox(QStringLiteral("Die Aktualisierung aus Korvani Börse ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        else
            boerse(depots);
    }
    SeiteAuffrischen();
    return ergebnisWert;
}

int BestandsabfrageAusfuehren(int ergebnis, const QList<int>& ids)
{
    if ((ergebnis != mrKontenDirekt && ergebnis != mrKontenOnlinecenter) || ids.isEmpty())
        return -1;
    TDzoKontoIntern* k = Konten();
    TDzoAusgangskorb* korb = Ausgang();
    if (!k || !korb)
        return -1;
    const bool direkt = ergebnis == mrKontenDirekt;
    korb->ResetDirektSenden();
    for (int id : ids)
        if (k->GetKontoTypByID(id) <= 400)
            QueueBestandsabfrage(id, direkt);
    if (!direkt) {
        shell::ShowMPInfo(QStringLiteral("OnlineCenter"),
                   QStringLiteral("Die Bestandsabfrage für Termin- und Daueraufträge wurde zur Ausführung in das Onlinecenter gelegt."), true);
        return 0;
    }
    return DirektSenden(false) ? 1 : -2;
}

} // namespace px::online
