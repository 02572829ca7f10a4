/*
 * Runs the commands of account management from one static table and works out which of them are
 * enabled. A name or work-area anchor is first turned into the command's name, then either tested
 * against a snapshot of the current situation or dispatched to a method. Most account commands
 * take the shown id from the page and seek the shared account object to it, so what they read
 * depends on that position and a step that moves the object has to put it back. Online and dialog
 * work goes through optional callbacks in ShellDienste(), which are tested before use; a missing
 * one gives a message. What the page should do afterwards is reached through the callbacks in
 * m_seite.
 */
#include "accounts/commands/uKontoBefehle.h"

#include "accounts/wizard/uUtilKontoDetails.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "controls/grids/GridLayouts.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/dialogs/uDruckerWahl.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "shell/security/frmDTPasswort.h"

#include <QHeaderView>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace px::accounts {

using namespace px::shell;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The global account object is one shared cursor: its getters describe whichever account the last
// Seek hit. Callers either test the pointer for null or rely on Positioniert, which has done so.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// The message of a function this build does not have.
void NichtVerfuegbar(const QString& was)
{
    MsgBox(kNichtVerfuegbar + was, mtInformation, mbOk);
}

// Membership in the given list, not a span between two limits: with {401, 402, 501, 502} the type
// 450 gives false.
bool ImBereich(int typ, std::initializer_list<int> typen) { return std::find(typen.begin(), typen.end(), typ) != typen.end(); }

// The vault entry of the account the object stands on: the kind is 0 for HBCI, 1 for the other online kinds.
struct TTresorEintrag {
    QString name, nummer, blz, waehrung;
    int art = 1;
};
// The object must already stand on the wanted account. The strings are stored in the entry itself,
// so it stays usable after the object moves on or the account is deleted.
TTresorEintrag EintragVon(TDzoKontoIntern& k)
{
    return {k.GetKontoname(), k.GetKontonummer(), k.GetBLZ(), k.GetKontoWaehrung(), k.GetOnlineZugang() == OnlineZugang::HBCI ? 0 : 1};
}

void OnlineProtokoll()
{
    // The flag is set before the action runs, so that it is already in force when the page
    // changes.
    TObjHistory::Instance().SetKeepPage(true);
    RunMainAction(action::ShowOnlineHistory, 1);
}

// The captions contain umlauts as UTF-8 literals, which a Latin-1 conversion would garble.
QString Gruppe(const char* s) { return QString::fromUtf8(s); }

} // namespace

const QList<TKontoBefehl>& KontoBefehle()
{
    // Built once on the first call and kept until the program ends, so pointers and references to
    // its entries stay valid. A new row also needs a branch in BefehlAktiv, without which it stays
    // disabled, and one in Ausfuehren, without which it does nothing.
    static const QList<TKontoBefehl> liste = [] {
        auto b = [](const char* name, const char* anker, const char* menu, const char* abschnitt, const char* text, int icon = 0,
                    int popup = 0) {
            // Names and anchors are plain ASCII identifiers, so Latin-1 is enough; the captions
            // need UTF-8 for their umlauts.
            return TKontoBefehl{QString::fromLatin1(name), QString::fromLatin1(anker), QString::fromUtf8(menu), QString::fromUtf8(abschnitt),
                                QString::fromUtf8(text), icon, popup};
        };
        return QList<TKontoBefehl>{
            b("mNeuesKonto", "mNeuesKonto", "&Neues Konto anlegen", "Konten", "Neues Konto anlegen", 40),
            b("mKontoLoeschen", "mKontoLoeschen", "Konto &löschen", "Konten", "Konto löschen", 44),
            b("mDTNeu", "mDTNeu", "Datentresor &erstellen", "Datentresor", "Erstellen"),
            b("mDTAuswahl", "mDTAuswahl", "Datentresor aus&wählen", "Datentresor", "Auswählen"),
            b("mDTOpen", "mDTOpen", "Datentresor &öffnen", "Datentresor", "Öffnen"),
            b("mDTInsertKonto", "mDTInsertKonto", "Konto in Datentresor &übernehmen", "Datentresor", "Kto. in DT übernehmen"),
            b("mDTDeleteKonto", "mDTDeleteKonto", "Konto aus Datentresor &entfernen", "Datentresor", "Kto. aus DT entfernen"),
            b("mBaPaAktualisieren", "mBaPaAktualisieren", "Online-Bankparameter &aktualisieren", "Online-Bankparameter", "Überprüfen"),
            b("mSaldoAbfrage", "mSaldoAbfrage", "&Saldoabfrage", "Online-Transaktionen", "Saldoabfrage"),
            b("mUmsatzAbfrage", "mUmsatzAbfrage", "&Aktualisieren", "Online-Transaktionen", "Aktualisieren", 106),
            b("mBestandTerDau", "mBestandTerDau", "&Bestandsabfrage", "Online-Transaktionen", "Bestandsabfrage"),
            b("mHBCIKontaktuebersicht", "mHBCIKontaktuebersicht", "HBCI Kontankübersicht", "Online-Verwaltung", "HBCI Kontaktübersicht"),
            b("mOnlinePinAendern", "mOnlinePinAendern", "PIN online ändern", "Online-Verwaltung", "PIN online ändern", 0, 1),
            b("mOnlinePinSperre", "mOnlinePinSperre", "PIN online sperren", "Online-Verwaltung", "PIN online sperren", 0, 1),
            b("mOnlineTANListeAnforderung", "mOnlineTANListeAnforderung", "TAN Liste anfordern", "Online-Verwaltung", "TAN Liste anfordern", 0, 2),
            b("mOnlineTANListeFreischaltung", "mOnlineTANListeFreischaltung", "TAN Liste freischalten", "Online-Verwaltung",
              "TAN Liste freischalten", 0, 2),
            b("mOnlineTANListeSperrung", "mOnlineTANListeSperrung", "TAN Liste sperren", "Online-Verwaltung", "TAN Liste sperren", 0, 2),
            b("mOnlineTANListeAnzeigen", "mOnlineTANListeAnzeige", "TAN Liste anzeigen", "Online-Verwaltung", "TAN Liste anzeigen", 0, 2),
            b("mAccountInfo", "mAccountInfo", "Bankdienste", "Online-Verwaltung", "Bankdienste"),
            b("mMitteilung", "mBankMitteilung", "Bank-Mitteilung", "Online-Verwaltung", "Bank-Mitteilung"),
            b("mDrucken", "mDrucken", "", "Drucken", "Kontenliste drucken"),
            b("mKorvaniBoerseAktual", "mKorvaniBoerseAktual", "Depots aus Korvani Börse aktualisieren", "Depots", "Korvani Börse-Aktual."),
            b("mPdfAusgabe", "mPdfAusgabe", "", "PDF", "PDF-Datei ausgeben"),
        };
    }();
    return liste;
}

const TKontoBefehl* FindKontoBefehl(const QString& nameOderAnker)
{
    // Name and anchor are tested together and the first matching row wins. "mBankMitteilung" finds
    // the row named "mMitteilung" by its anchor. The returned pointer leads into the static table,
    // so the caller must not delete it.
    for (const TKontoBefehl& b : KontoBefehle())
        if (b.name == nameOderAnker || b.anker == nameOderAnker)
            return &b;
    return nullptr;
}

// Works as a chain of narrowing conditions: no condition, then rows in the list, then an online
// account, then a money type. Each group of names is tested at the weakest condition it needs, so
// moving a group changes when it is enabled. Only names are compared here; an anchor that differs
// from its name must be translated first, as Aktiv does.
bool BefehlAktiv(const QString& name, const TKontoBefehlLage& l)
{
    const auto ist = [&](std::initializer_list<const char*> namen) {
        for (const char* n : namen)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    // These commands do not depend on a shown account, so they stay enabled with an empty list.
    if (ist({"mNeuesKonto", "mDTNeu", "mDTAuswahl", "mDTOpen", "mHBCIKontaktuebersicht", "mDrucken", "mPdfAusgabe"}))
        return true;
    if (!l.zeilen)
        return false;
    // Rows are enough here, a shown account is not required. KontoLoeschen asks for a selection
    // itself, BankParameterAktualisieren brings its own account choice, and DepotAusBoerse returns
    // quietly without an id.
    if (ist({"mKontoLoeschen", "mBaPaAktualisieren", "mKorvaniBoerseAktual"}))
        return true;
    // From here on an account must be shown and have an online access above 0.
    if (!l.online())
        return false;
    if (ist({"mDTInsertKonto", "mDTDeleteKonto"}))
        return true;
    // Tested before the general money check because Punktekonto is admitted by its type alone. An
    // online account of type 401 that is not Punktekonto gets false, one of type 400 gets true.
    if (ist({"mSaldoAbfrage", "mUmsatzAbfrage"}))
        return l.geld() || l.kontoTyp == KontoTyp::Punktekonto;
    if (!l.geld())
        return false;
    if (ist({"mBestandTerDau", "mOnlinePinAendern", "mOnlinePinSperre", "mOnlineTANListeAnforderung", "mOnlineTANListeFreischaltung",
             "mOnlineTANListeSperrung", "mOnlineTANListeAnzeigen", "mMitteilung"}))
        return true;
    if (name == QLatin1String("mAccountInfo"))
        return !l.beispielDB;
    // Reached by names that no group above lists, so an unknown command counts as disabled.
    return false;
}

QString KontoOderDepot(int kontoTyp)
{
    return ImBereich(kontoTyp, {401, 402, 501, 502}) ? QStringLiteral("Depot") : QStringLiteral("Konto");
}

void KontenlisteDokument(const TKontenTabelle& tabelle, QTextDocument& dokument)
{
    QString html = QStringLiteral("<h2>Kontoverwaltung</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const QString& k : tabelle.kopf)
        html += QStringLiteral("<th align=\"left\">") + k.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    // Without a "Kontostand" heading this is -1, which no column index equals, so all cells then
    // come out as plain left-hand cells.
    const int stand = int(tabelle.kopf.indexOf(QStringLiteral("Kontostand")));
    for (const QStringList& z : tabelle.zeilen) {
        html += QStringLiteral("<tr>");
        // The balance cell is right-aligned and set in a pre element, which keeps the spacing
        // inside the balance text. Every cell is escaped, so an account name with "<" or "&"
        // cannot break the table.
        for (int c = 0; c < z.size(); ++c)
            html += (c == stand ? QStringLiteral("<td align=\"right\"><pre>") : QStringLiteral("<td>")) + z[c].toHtmlEscaped()
                    + (c == stand ? QStringLiteral("</pre></td>") : QStringLiteral("</td>"));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    dokument.setHtml(html);
}

TTresorZugang ShellTresor()
{
    // Each callback only forwards to the shell's vault function. As they are held in std::function
    // members, a caller of the constructor can hand in others instead. The main window is looked
    // up when the dialog opens, not when the callbacks are built.
    TTresorZugang t;
    t.Open = [](bool fenster) { TresorOpen(fenster); };
    t.Insert = [](const QString& n, const QString& k, const QString& b, int a, const QString& w) { return TresorInsertEntry(n, k, b, a, w); };
    t.Delete = [](const QString& n, const QString& k, const QString& b, int a, const QString& w) { return TresorDeleteEntry(n, k, b, a, w); };
    t.Passwort = [](int modus) { ShowFormDTPasswort(modus, MainWindow()); };
    return t;
}

TKontoBefehle::TKontoBefehle(TKontoSeite seite, TTresorZugang tresor) : m_seite(std::move(seite)), m_tresor(std::move(tresor))
{
    // A public member rather than a fixed call, so it can be replaced after construction; Drucken
    // reads it at the moment of printing.
    DruckDialog = [](QPrinter& drucker) { return DruckerWaehlen(drucker, MainWindow()); };
}

TKontoBefehle::~TKontoBefehle()
{
    // Only the details object created by HbciKontaktuebersicht is owned here. The one in
    // m_seite.Details belongs to the page and is left alone.
    delete m_eigeneDetails;
}

QString TKontoBefehle::Name(const QString& nameOderAnker)
{
    const TKontoBefehl* b = FindKontoBefehl(nameOderAnker);
    // An unknown text comes back unchanged, so the later lookup fails and the command is reported
    // as disabled or not found.
    return b ? b->name : nameOderAnker;
}

int TKontoBefehle::Konto() const
{
    // A page without the callback counts as showing no account.
    return m_seite.KontoId ? m_seite.KontoId() : -1;
}

bool TKontoBefehle::OnlineGeldkonto(int& kontoId) const
{
    // CheckOnlineKonto tells the user when the account is none.
    return Positioniert(kontoId) && CheckOnlineKonto(kontoId, 0, 400);
}

bool TKontoBefehle::Positioniert(int& kontoId) const
{
    // The id is written even when the result is false, so callers must go by the return value. On
    // success the shared account object has been moved to this account, which is what makes the
    // getters after it valid. An id of -1 stops before the object is touched.
    kontoId = Konto();
    TDzoKontoIntern* k = Konten();
    return kontoId > 0 && k && k->Seek(kontoId);
}

TKontoBefehlLage TKontoBefehle::Lage() const
{
    // Collects the state afresh on each call, and in doing so seeks the shared account object to
    // the shown account. Without a positioned account the access and type keep their default 0,
    // and online() is false.
    TKontoBefehlLage l;
    if (m_seite.HatZeilen) {
        // The page's own answer takes precedence; the selection query is asked only when the page
        // offers none.
        l.zeilen = m_seite.HatZeilen();
    } else if (TDzoKontoIntern* k = Konten()) {
        TVXDataSet* d = k->QtKontenAuswahl();
        l.zeilen = d && d->RecordCount() > 0;
    }
    int id = 0;
    l.positioniert = Positioniert(id);
    if (l.positioniert) {
        // Konten() cannot be null here, because Positioniert has just succeeded with it.
        l.onlineZugang = Konten()->GetOnlineZugang();
        l.kontoTyp = Konten()->GetKontoTyp();
    }
    l.beispielDB = GlobalDatabase && ObjUser().GetIsBeispielDB();
    return l;
}

void TKontoBefehle::Refresh()
{
    // The command before this has already taken effect, so a failing redraw is only logged and
    // does not make the command look failed.
    try {
        if (m_seite.Aktualisieren)
            m_seite.Aktualisieren();
        else
            TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormKontoBearbeiten.RefreshCurrent"));
    }
}

// The result tells whether the command exists, not whether it succeeded: a declined deletion still
// gives true. The enabled state is not asked here, so each method makes its own checks.
bool TKontoBefehle::Ausfuehren(const QString& nameOderAnker)
{
    // After this step only names need comparing below, even when the caller passed an anchor such
    // as "mOnlineTANListeAnzeige".
    const QString n = Name(nameOderAnker);
    if (!FindKontoBefehl(n))
        return false;
    const auto ist = [&n](const char* s) { return n == QLatin1String(s); };
    if (ist("mNeuesKonto"))
        NeuesKonto();
    else if (ist("mKontoLoeschen"))
        KontoLoeschen();
    else if (ist("mDTNeu") || ist("mDTAuswahl")) {
        if (m_tresor.Passwort)
            m_tresor.Passwort(ist("mDTNeu") ? 1 : 2);
        // The redraw follows whatever the dialog did, cancelling included, since the dialog call
        // returns no result.
        if (m_seite.Neuzeichnen)
            m_seite.Neuzeichnen();
    } else if (ist("mDTOpen")) {
        if (m_tresor.Open)
            m_tresor.Open(true);
    } else if (ist("mDTInsertKonto"))
        TresorUebernehmen();
    else if (ist("mDTDeleteKonto"))
        TresorEntfernen();
    else if (ist("mBaPaAktualisieren"))
        BankParameterAktualisieren();
    else if (ist("mSaldoAbfrage"))
        Saldoabfrage();
    else if (ist("mUmsatzAbfrage"))
        Umsatzabfrage();
    else if (ist("mBestandTerDau"))
        Bestandsabfrage();
    else if (ist("mHBCIKontaktuebersicht"))
        HbciKontaktuebersicht();
    else if (ist("mMitteilung"))
        BankMitteilung();
    else if (ist("mOnlinePinAendern"))
        PinAendern();
    else if (ist("mOnlinePinSperre"))
        PinTanTransaktion(1);
    else if (ist("mOnlineTANListeAnforderung"))
        PinTanTransaktion(2);
    else if (ist("mOnlineTANListeFreischaltung"))
        PinTanTransaktion(3);
    else if (ist("mOnlineTANListeSperrung"))
        PinTanTransaktion(4);
    else if (ist("mOnlineTANListeAnzeigen"))
        PinTanTransaktion(5);
    else if (ist("mAccountInfo"))
        PinTanTransaktion(6);
    else if (ist("mKorvaniBoerseAktual"))
        DepotAusBoerse();
    else if (ist("mDrucken"))
        Drucken();
    else if (ist("mPdfAusgabe"))
        ExportPdf();
    return true;
}

void TKontoBefehle::NeuesKonto()
{
    // The creation dialog is optional. After it returns the page is refreshed in every case, as
    // its outcome is not evaluated.
    const auto& neu = ShellDienste().ExecKontoAnlegenStd;
    if (!neu) {
        NichtVerfuegbar(QStringLiteral("Neues Konto anlegen"));
        return;
    }
    neu(-1);
    Refresh();
}

// The questions come first, then the database work, then the report blocks and the vault, and last
// the page. True means the account is gone from the database, even if removing its vault entry
// failed.
bool TKontoBefehle::KontoLoeschen()
{
    // Comes before everything else, so the example database gets its own notice even when no
    // account is shown.
    if (GlobalDatabase && ObjUser().GetIsBeispielDB()) {
        AskBeispielDB();
        return false;
    }
    int id = 0;
    if (!Positioniert(id)) {
        MsgBox(QStringLiteral("Bitte wählen Sie ein Konto aus!"), mtInformation, mbOk);
        return false;
    }
    TDzoKontoIntern& k = *Konten();
    // Type and vault entry are read while the account still exists; both are needed in messages
    // and calls after the deletion.
    const int typ = k.GetKontoTyp();
    if (MsgBox(QStringLiteral("Wollen Sie das Konto \"") + k.GetKontoname() + QStringLiteral("\"") + QStringLiteral("wirklich löschen?") + kCrLf
                   + kCrLf + QStringLiteral("Sie löschen damit auch alle Buchungen dieses Kontos!"),
               mtConfirmation, mbYesNo)
        != mrYes)
        return false;
    bool ausTresor = false;
    const TTresorEintrag eintrag = EintragVon(k);
    // An offline account skips this question, so ausTresor stays false and the vault is not opened
    // for it.
    if (k.GetOnlineZugang() > 0)
        ausTresor = MsgBox(QStringLiteral("Wollen Sie dieses ") + KontoOderDepot(typ) + QStringLiteral(" auch aus dem aktuellen Datentresor löschen?"),
                           mtConfirmation, mbYesNo)
                    == mrYes;

    tKeyValueBearbeitung anfrage, antwort;
    anfrage.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    anfrage.AddIntegerIdx(QStringLiteral("KontoId"), id, 1);
    {
        // The loan-linked schedules go with the account or stay with it.
        TVXTransaction tx(GlobalDatabase);
        // The schedules are removed inside the same transaction as the account, so both changes
        // hang on the one commit below. Other account types skip this step.
        if (typ == KontoTyp::KreditFinanzplan || typ == KontoTyp::Bausparvertrag)
            if (auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine))
                termine->DeleteArt39ByKonto(id);
        k.ExecuteAktion(anfrage, antwort);
        // Only RC 0 commits; any other code leaves the block without a commit and leads to the
        // error message after it.
        if (antwort.GetInteger(QStringLiteral("RC")) == 0)
            tx.Commit();
    }
    // Tested again outside the block so that the transaction object is already gone while the
    // message box waits for the user.
    if (antwort.GetInteger(QStringLiteral("RC")) != 0) {
        MsgBox(QStringLiteral("Kontolöschung:") + kCrLf + antwort.GetString(QStringLiteral("RCText")) + kCrLf
                   + antwort.GetStringIdx(QStringLiteral("RCText"), 1),
               mtError, mbOk);
        return false;
    }
    if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        berichte->RemoveKontoFromBlock(id);
    // Only now that the account is gone may its vault entry go; the user hears how that went.
    if (ausTresor && m_tresor.Delete) {
        if (m_tresor.Open)
            m_tresor.Open(false);
        // Uses the entry copied before the deletion, because the account object can no longer
        // supply these values. A failure here gives a warning only; the deletion stands.
        const int rc = m_tresor.Delete(eintrag.name, eintrag.nummer, eintrag.blz, eintrag.art, eintrag.waehrung);
        if (rc != 0)
            MsgBox(QStringLiteral("Das ") + KontoOderDepot(typ) + QStringLiteral(" wurde gelöscht, konnte aber nicht aus dem Datentresor entfernt werden:")
                       + kCrLf + DatentresorFehlerText(rc),
                   mtWarning, mbOk);
    }
    // The page drops the deleted account before the refresh, which would otherwise still work with
    // the old id.
    if (m_seite.NachLoeschen)
        m_seite.NachLoeschen();
    Refresh();
    return true;
}

void TKontoBefehle::TresorUebernehmen()
{
    int id = 0;
    if (!Positioniert(id))
        return;
    TDzoKontoIntern& k = *Konten();
    // Offline accounts are refused with a message, whereas TresorEntfernen simply returns for
    // them.
    if (k.GetOnlineZugang() <= 0) {
        MsgBox(QStringLiteral("Nur Online-Konten können in den Datentresor übernommen werden!"), mtInformation, mbOk);
        return;
    }
    const QString wort = KontoOderDepot(k.GetKontoTyp());
    // Read before the vault is opened, while the object is known to stand on the shown account.
    const TTresorEintrag e = EintragVon(k);
    try {
        if (m_tresor.Open)
            m_tresor.Open(false);
        // A missing Insert callback is treated as a vault that is not loaded. Code -107 has a text
        // of its own, since the entry is then already there; other codes share the general failure
        // text.
        const int rc = m_tresor.Insert ? m_tresor.Insert(e.name, e.nummer, e.blz, e.art, e.waehrung) : kTresorNichtGeladen;
        const QString was = rc == 0      ? QStringLiteral(" wurde erfolgreich in den Datentresor übernommen.")
                            : rc == -107 ? QStringLiteral(" existiert bereits im Datentresor.")
                                         : QStringLiteral(" konnte nicht in den Datentresor übertragen werden.");
        // One message carries both the result and the offer to open the vault, so it appears after
        // a failure too. The vault window opens only when the call returns true.
        if (MsgNichtMehrZeigen(QStringLiteral("Datentresor"), QStringLiteral("Das ") + wort + was + QStringLiteral(" Möchten Sie den Datentresor öffnen?"),
                               false)
            && m_tresor.Open)
            m_tresor.Open(true);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormKontoBearbeiten.mDTInsertKonto"));
    }
}

void TKontoBefehle::TresorEntfernen()
{
    int id = 0;
    // The access is read only after positioning has succeeded, which also guarantees that the
    // object exists.
    if (!Positioniert(id) || Konten()->GetOnlineZugang() <= 0)
        return;
    TDzoKontoIntern& k = *Konten();
    const QString wort = KontoOderDepot(k.GetKontoTyp());
    const TTresorEintrag e = EintragVon(k);
    // Follows the same steps as TresorUebernehmen: open without the window, change the entry,
    // report, then offer the window. Exceptions end in the log.
    try {
        if (m_tresor.Open)
            m_tresor.Open(false);
        const int rc = m_tresor.Delete ? m_tresor.Delete(e.name, e.nummer, e.blz, e.art, e.waehrung) : kTresorNichtGeladen;
        const QString was = rc == 0 ? QStringLiteral(" wurde erfolgreich aus dem Datentresor entfernt.")
                                    : QStringLiteral(" konnte nicht aus dem Datentresor entfernt werden.");
        if (MsgNichtMehrZeigen(QStringLiteral("Datentresor"), QStringLiteral("Das ") + wort + was + QStringLiteral(" Möchten Sie den Datentresor öffnen?"),
                               false)
            && m_tresor.Open)
            m_tresor.Open(true);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormKontoBearbeiten.mDTDeleteKonto"));
    }
}

void TKontoBefehle::BankParameterAktualisieren()
{
    const auto& d = ShellDienste();
    if (!d.Kontenauswahl || !d.SetupOnlineKonten) {
        NichtVerfuegbar(QStringLiteral("Online-Bankparameter aktualisieren"));
        return;
    }
    const QList<int> gewaehlt = d.Kontenauswahl(3);
    if (gewaehlt.isEmpty())
        return;
    TDzoKontoIntern* k = Konten();
    if (!k)
        return;
    // The loop below moves the shared object through the chosen accounts, so the shown account is
    // remembered here and sought again at the end.
    const int gemerkt = Konto();
    tKeyValueBearbeitung liste;
    int n = 0;
    // Accounts that cannot be found or have no online access are skipped without taking a number,
    // so the index has no gaps. With 5, 8 and 9 chosen and 8 offline, account 5 gets index 1 and
    // account 9 gets index 2.
    for (int id : gewaehlt) {
        if (!k->Seek(id) || k->GetOnlineZugang() <= 0)
            continue;
        ++n;
        liste.AddIntegerIdx(QStringLiteral("KontoId"), id, n);
        liste.AddStringIdx(QStringLiteral("Blz"), k->GetBLZ(), n);
        liste.AddStringIdx(QStringLiteral("KontoNr"), k->GetKontonummer(), n);
        liste.AddIntegerIdx(QStringLiteral("KontoTyp"), k->GetKontoTyp(), n);
        liste.AddStringIdx(QStringLiteral("KontoWaehrung"), k->GetKontoWaehrung(), n);
        liste.AddIntegerIdx(QStringLiteral("ZugangsArt"), k->GetOnlineZugang(), n);
        liste.AddStringIdx(QStringLiteral("KontoName"), k->GetKontoname(), n);
    }
    d.SetupOnlineKonten(liste.GetText());
    // Puts the object back on the shown account before the page reloads its details. With no
    // account shown there is nothing to return to.
    if (gemerkt > 0)
        k->Seek(gemerkt);
    if (m_seite.KontoNeuLaden)
        m_seite.KontoNeuLaden();
}

void TKontoBefehle::OnlineAbfrage(int kontoId, const QString& was, const QString& caption, bool unterstuetzt,
                                  const std::function<bool(int, bool)>& job, const QString& inOnlinecenter, bool nachSendenSeite)
{
    // Missing support is only a warning: the user may go on, and any answer but yes ends the query
    // before something is queued. The callers must have checked ExecDirektOderOnlinecenter and
    // SendAusgangskorb, as both are called below without a test.
    if (!unterstuetzt
        && MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die ") + was
                      + QStringLiteral(" nach unseren Informationen nicht unterstützt!\r\nMöchten Sie trotzdem die ") + was
                      + QStringLiteral(" erstellen?"),
                  mtConfirmation, mbYesNo)
               != mrYes)
        return;
    const auto& d = ShellDienste();
    const int wahl = d.ExecDirektOderOnlinecenter(
        caption, QStringLiteral("Sie können die ") + was
                     + QStringLiteral(" in das <B>Onlinecenter</B> legen und dann von dort -zusammen mit anderen Aufträgen- ausführen<BR>oder "
                                      "<B>direkt an dieser Stelle</B> als einzelne Transaktion ausführen."));
    // 6 puts the order into the Onlinecenter, 10 sends it at once; any other answer counts as
    // cancelled.
    if (wahl != 6 && wahl != 10)
        return;
    // Must come before the job, so that the reset does not touch the order about to be queued.
    if (auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb))
        korb->ResetDirektSenden();
    // The job queues the order in both cases; its second argument is true only for direct sending.
    // If it returns false, nothing is sent or announced.
    if (!job(kontoId, wahl == 10))
        return;
    if (wahl == 6) {
        ShowMPInfo(QStringLiteral("OnlineCenter"), inOnlinecenter, true);
        return;
    }
    // When sending fails the online history is shown, and the page is not reloaded.
    if (!d.SendAusgangskorb()) {
        OnlineProtokoll();
        return;
    }
    try {
        // Turnover and holdings queries show the whole page again, the balance query reloads only
        // the account details. An exception here is just logged, as the order has already been
        // sent.
        if (nachSendenSeite && m_seite.SeiteZeigen)
            m_seite.SeiteZeigen();
        else if (!nachSendenSeite && m_seite.KontoNeuLaden)
            m_seite.KontoNeuLaden();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormKontoBearbeiten.RefreshPage"));
    }
}

void TKontoBefehle::Saldoabfrage()
{
    int id = 0;
    const bool pos = Positioniert(id);
    const int typ = pos ? Konten()->GetKontoTyp() : 0;
    // Type 400 passes on, a higher one stops here unless it is Punktekonto. Without a positioned
    // account typ is 0, and the method ends quietly just below.
    if (pos && typ > 400 && typ != KontoTyp::Punktekonto) {
        MsgBox(QStringLiteral("Die Saldoabfrage ist für Depots nicht möglich!\r\n\r\nBitte führen Sie bei Online-Depots eine Depotstatusabfrage und "
                              "bei Offline-Depots eine Kursaktualisierung durch!\r\n(Startseite/Aktualisieren/Portfolio)"),
               mtInformation, mbOk);
        return;
    }
    if (!pos)
        return;
    // Punktekonto skips this check, which is called with the limits 0 and 400 for money accounts.
    if (typ != KontoTyp::Punktekonto && !CheckOnlineKonto(id, 0, 400))
        return;
    const auto& d = ShellDienste();
    // All three callbacks are needed by the common part, so they are tested together before the
    // user is asked anything.
    if (!d.ExecDirektOderOnlinecenter || !d.QueueKontostandAbfrage || !d.SendAusgangskorb) {
        NichtVerfuegbar(QStringLiteral("Saldoabfrage"));
        return;
    }
    OnlineAbfrage(id, QStringLiteral("Saldoabfrage"), QStringLiteral("Saldoabfrage"), Konten()->SupportsSAL(id), d.QueueKontostandAbfrage,
                  QStringLiteral("Die Saldoabfrage wurde zur Ausführung in das Onlinecenter gelegt."), false);
}

void TKontoBefehle::Umsatzabfrage()
{
    int id = 0;
    if (!Positioniert(id))
        return;
    const auto& d = ShellDienste();
    // A GeldKarte is read in by its own import instead of an online order, so it needs neither the
    // send callbacks nor the choice of the Onlinecenter.
    if (Konten()->GetKontoTyp() == KontoTyp::GeldKarte) {
        if (!d.ImportGeldkarteUmsaetze) {
            NichtVerfuegbar(QStringLiteral("Geldkarte: Umsätze einlesen"));
            return;
        }
        d.ImportGeldkarteUmsaetze(id);
        Refresh();
        return;
    }
    if (!d.ExecDirektOderOnlinecenter || !d.QueueKontoAbfrage || !d.SendAusgangskorb) {
        NichtVerfuegbar(QStringLiteral("Umsatzabfrage"));
        return;
    }
    OnlineAbfrage(id, QStringLiteral("Umsatzabfrage"), QStringLiteral("Umsatzabfrage"), Konten()->SupportsKAZ(id), d.QueueKontoAbfrage,
                  QStringLiteral("Die Umsatzabfrage wurde zur Ausführung in das Onlinecenter gelegt."), true);
}

void TKontoBefehle::Bestandsabfrage()
{
    int id = 0;
    if (!Positioniert(id))
        return;
    const auto& d = ShellDienste();
    if (!d.ExecDirektOderOnlinecenter || !d.QueueBestandsabfrage || !d.SendAusgangskorb) {
        NichtVerfuegbar(QStringLiteral("Bestandsabfrage"));
        return;
    }
    // Support is only looked up here; OnlineAbfrage decides with the user whether a missing one
    // stops the query.
    OnlineAbfrage(id, QStringLiteral("Bestandsabfrage"), QStringLiteral("Bestandsabfrage"), Konten()->SupportsDAB(id), d.QueueBestandsabfrage,
                  QStringLiteral("Die Bestandsabfrage für Termin- und Daueraufträge wurde zur Ausführung in das Onlinecenter gelegt."), true);
}

void TKontoBefehle::BankMitteilung()
{
    int id = 0;
    if (!OnlineGeldkonto(id))
        return;
    const auto& d = ShellDienste();
    if (!d.QueueMitteilungAnBank) {
        NichtVerfuegbar(QStringLiteral("Bank-Mitteilung"));
        return;
    }
    // There is no choice of direct sending: the message is placed in the Onlinecenter, and the
    // notice appears only when queuing succeeded.
    if (d.QueueMitteilungAnBank(id))
        ShowMPInfo(QStringLiteral("OnlineCenter"), QStringLiteral("Die Bank-Mitteilung wurde zur Ausführung in das Onlinecenter gelegt."), true);
}

void TKontoBefehle::PinAendern()
{
    int id = 0;
    if (!OnlineGeldkonto(id))
        return;
    const auto& d = ShellDienste();
    if (!d.ExecPinAendern) {
        NichtVerfuegbar(QStringLiteral("PIN online ändern"));
        return;
    }
    // False leads to the online history, where the user can look up what happened.
    if (!d.ExecPinAendern(id))
        OnlineProtokoll();
}

// The codes are fixed by Ausfuehren: 1 blocks the PIN, 2 to 5 request, activate, block and show
// the TAN list, 6 asks for the bank services. The text table below is indexed by them, so both
// must keep the same order.
void TKontoBefehle::PinTanTransaktion(int code)
{
    int id = 0;
    if (!OnlineGeldkonto(id))
        return;
    const auto& d = ShellDienste();
    if (!d.ExecPinTanTransaktion) {
        static const char* const kText[] = {"", "PIN online sperren", "TAN Liste anfordern", "TAN Liste freischalten", "TAN Liste sperren",
                                            "TAN Liste anzeigen", "Bankdienste"};
        // Clamping keeps the index inside the seven texts: code 9 would take the last one, a
        // negative code the empty first one.
        NichtVerfuegbar(Gruppe(kText[std::clamp(code, 0, 6)]));
        return;
    }
    if (!d.ExecPinTanTransaktion(id, code))
        OnlineProtokoll();
}

void TKontoBefehle::DepotAusBoerse()
{
    // Only the id is needed, so the shared account object is not moved and no online access is
    // required.
    const int id = Konto();
    if (id <= 0)
        return;
    const auto& d = ShellDienste();
    if (!d.UpdateDepotAusBoerse) {
        NichtVerfuegbar(QStringLiteral("Depots aus Korvani Börse aktualisieren"));
        return;
    }
    d.UpdateDepotAusBoerse(id);
}

void TKontoBefehle::HbciKontaktuebersicht()
{
    TUtilKontoDetails* details = m_seite.Details;
    if (!details) {
        // Created on first use and kept for later calls; the destructor deletes it. If the page
        // supplies its own object, none is created.
        if (!m_eigeneDetails)
            m_eigeneDetails = new TUtilKontoDetails();
        details = m_eigeneDetails;
    }
    details->StartHbciKontakt(false);
}

void TKontoBefehle::DruckeAuf(QPrinter& drucker)
{
    QTextDocument dok;
    // Without a table callback an empty table is used, so the printout then holds the heading but
    // no accounts.
    KontenlisteDokument(m_seite.Tabelle ? m_seite.Tabelle() : TKontenTabelle{}, dok);
    dok.print(&drucker);
}

bool TKontoBefehle::Drucken()
{
    QPrinter drucker;
    // Set before the dialog opens, so the dialog already works on a printer with its document
    // name.
    drucker.setDocName(QStringLiteral("Kontoverwaltung"));
    if (!DruckDialog || !DruckDialog(drucker))
        return false;
    DruckeAuf(drucker);
    return true;
}

QString KontenlisteLayout(const QTableView& liste)
{
    // The same columns in the same order as the export takes from the grid.
    QStringList codes;
    const QHeaderView* kopf = liste.horizontalHeader();
    // Walks the columns by their position on screen and maps each to its model index, since the
    // user may have moved them. If model columns 0, 1, 2 are shown as 2, 0, 1, the codes come in
    // the order 2, 0, 1. A grid without a model gives an empty string.
    for (int vis = 0; liste.model() && vis < kopf->count(); ++vis) {
        const int c = kopf->logicalIndex(vis);
        // A column counts as invisible when it is hidden or has been shrunk to width 0; both are
        // left out.
        if (!kopf->isSectionHidden(c) && liste.columnWidth(c) > 0)
            codes << controls::GridColumnFormatCode(liste.objectName(), liste.model()->headerData(c, Qt::Horizontal).toString());
    }
    return codes.join(QLatin1Char(','));
}

bool TKontoBefehle::ExportPdf()
{
    // If the start fails, the end call must not follow; once it has succeeded, ExportPdfEnd runs
    // below even when there is no document to fill.
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        // The grid is preferred, with its layout built from the visible columns. Only when the
        // page offers no grid are heading and table written from the text rows.
        if (QTableView* liste = m_seite.Liste ? m_seite.Liste() : nullptr) {
            doc->AddControl(liste, KontenlisteLayout(*liste), QStringLiteral("Kontenübersicht"));
        } else {
            const TKontenTabelle t = m_seite.Tabelle ? m_seite.Tabelle() : TKontenTabelle{};
            doc->AddHeading(QStringLiteral("Kontenübersicht"));
            doc->AddTable(t.kopf, t.zeilen);
        }
    }
    ExportPdfEnd();
    return true;
}

} // namespace px::accounts
