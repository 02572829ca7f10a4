#pragma once
// What the main window reaches of pages and commands that other parts of the shell provide: the
// command dispatcher (a menu entry or bar button by its component name) and named page actions
// with one number argument. Whoever builds a page registers its actions; until then the main
// window runs what exists and skips the rest.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QSizeF;
class QWidget;

namespace px {
class TKreditHypoObject;
class TKreditLebenObject;
}

namespace px::shell {

// Runs the command of a component ("mAusgangskorb", "btnKategorien"); true when it was known.
using CommandDispatcher = std::function<bool(const QString& component)>;
void SetCommandDispatcher(CommandDispatcher dispatcher);
// Writes the command to the user action log and hands it to the dispatcher; false without one.
bool DispatchCommand(const QString& component);

// A page action gets its parameter and returns a result (its meaning is the action's own).
using MainAction = std::function<int(int param)>;
// Replaces an earlier registration; an empty action removes it.
void RegisterMainAction(const QString& name, MainAction action);
bool HasMainAction(const QString& name);
// The action's result, or nullopt-like fallback when none is registered.
int RunMainAction(const QString& name, int param, int fallback = 0);

// Names of the actions the main window calls.
namespace action {
inline const QString ShowAuswertung = QStringLiteral("ShowAuswertung");                 // evaluation number
inline const QString ShowTerminverwaltung = QStringLiteral("ShowTerminverwaltung");     // payment number, 0 none
inline const QString ShowBudgetplaner = QStringLiteral("ShowBudgetplaner");             // mode 1, 2, -1
inline const QString ShowStartseite = QStringLiteral("ShowStartseite");                 // 1: after a new database
inline const QString ShowBuchungscenter = QStringLiteral("ShowBuchungscenter");         // account number
inline const QString KategorienAuswahl = QStringLiteral("KategorienAuswahl");           // first argument
inline const QString NeuerAuftrag = QStringLiteral("NeuerAuftrag");                     // order kind
inline const QString SchnellerfassungEinlesen = QStringLiteral("SchnellerfassungEinlesen"); // 1: new data
inline const QString SchnellerfassungVorhanden = QStringLiteral("SchnellerfassungVorhanden"); // 1: rows exist
inline const QString SchnellerfassungAktualisieren = QStringLiteral("SchnellerfassungAktualisieren"); // 1: form shown and refreshed
inline const QString StartseiteLayout = QStringLiteral("StartseiteLayout");
inline const QString StartseiteNeuAufbauen = QStringLiteral("StartseiteNeuAufbauen");
inline const QString ShowTutorTipp = QStringLiteral("ShowTutorTipp");                   // tip number
inline const QString TutorTippSuchen = QStringLiteral("TutorTippSuchen");               // every 10 s while wanted
inline const QString ShowTipps = QStringLiteral("ShowTipps");                           // 1: forced (the menu)
inline const QString SendeAktiveAuftraege = QStringLiteral("SendeAktiveAuftraege");     // 1: sent
inline const QString ShowOnlineHistory = QStringLiteral("ShowOnlineHistory");           // 1: stays alive
inline const QString KontoAnlegenStd = QStringLiteral("KontoAnlegenStd");               // BerichtID of the block
inline const QString KontoAnlegenDepot = QStringLiteral("KontoAnlegenDepot");           // the wizard on a securities depot
inline const QString UpdateCheckSilent = QStringLiteral("UpdateCheckSilent");
inline const QString SteuerHinweis = QStringLiteral("SteuerHinweis");                   // tax-preview information
// Opening the start database: the file named on the command line or empty; 1 when a database is open.
inline const QString StartDatenbankOeffnen = QStringLiteral("StartDatenbankOeffnen");
// Closing the open database through the user interface at the program's end (1: offer a password).
inline const QString CloseDatenbankUI = QStringLiteral("CloseDatenbankUI");
// Imports an e-mail payment template: the path goes through PendingFile().
inline const QString ImportZahlungsvorlage = QStringLiteral("ImportZahlungsvorlage");
inline const QString ArbeitsbereichEbene = QStringLiteral("ArbeitsbereichEbene");       // size class 1..3
inline const QString IsOnlinecenterOffen = QStringLiteral("IsOnlinecenterOffen");       // 1: page open
// Balance request of one account for another program (account ID); 1 when it was sent.
inline const QString SaldoAktualisieren = QStringLiteral("SaldoAktualisieren");
// The points centre on a points account (account ID, 0: the first one).
inline const QString ShowPunktecenter = QStringLiteral("ShowPunktecenter");
// Account management showing one account (account ID).
inline const QString ShowKontoverwaltung = QStringLiteral("ShowKontoverwaltung");
} // namespace action

// The row chosen in the account and payee chooser (payments); modalResult 2 is a cancel, 10 the
// button "Unbekannt".
struct TBankverbindungWahl {
    int modalResult = 2;
    int adressId = 0; // 0: none
    int kontoId = -1; // -1: none
    QString name, kontonummer, blz, kontoname;
};

// ---- print and PDF of the reports ----
// The print dialog's record: printer (name, index in the printer list), all pages or a page list,
// copies, orientation (0 portrait, 1 landscape), accepted after OK.
struct TDruckDlgArray {
    QString druckerName;
    int druckerIndex = -1;
    bool alles = true;
    bool aktuelleSeite = false;
    bool seiten = false;
    QString seitenListe;
    int kopien = 1;
    // The file a print goes to when the chosen entry is a PDF file (a system without printers).
    QString pdfDatei;
    int ausrichtung = 0;
    bool akzeptiert = false;
};
// A report the print window prints and previews: its pages, numbered from 1 to SeitenZahl, painted
// one by one on a page of the given size in points.
class TDruckBericht {
public:
    virtual ~TDruckBericht() = default;
    virtual int SeitenZahl(const QSizeF& seite) = 0;
    virtual void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) = 0;
    // 0 portrait, 1 landscape.
    virtual int Ausrichtung() const { return 0; }
};
// The choice of the statement dialog: as shown, or a statement from "von" up to (not including) "ende".
struct TKontoauszugWahl {
    bool ok = false;
    bool alsKontoauszug = false;
    double von = 0;
    double ende = 0;
};

// Services of subsystems above the shell or built later, filled by their owners in the program's
// composition root. An empty one means the function is not there; callers say so, never go on as if.
struct TShellDienste {
    // The forecast balance of an account at a day after today (planning).
    std::function<double(int kontoId, double datum)> PrognoseSaldo;
    // The value of the financing plan a loan or building-savings account is linked to at a day; 0
    // when the account has no plan (financing).
    std::function<double(int kontoId, double datum)> KreditStand;
    // The budget frame of a category on the category details page, created below the parent and
    // loaded for the category (planning).
    std::function<QWidget*(QWidget* parent, int kategorieId)> KategorieBudget;
    // The chooser of own accounts or of payees' bank connections, with or without the button
    // "Unbekannt"; kontoFilter is the kind filter of own accounts, adressId -1 for all payees (payments).
    std::function<TBankverbindungWahl(bool eigeneKonten, int kontoFilter, int adressId, bool mitUnbekannt)> ExecVielKontos;
    // The same chooser without "Unbekannt" (payments).
    std::function<TBankverbindungWahl(bool eigeneKonten, int kontoFilter, int adressId)> ChooseBankverbindung;
    // The bank directory search "Banksuche", prefilled with a bank code; the chosen bank code, empty
    // when cancelled (payments).
    std::function<QString(const QString& blz)> ExecBankAuswahl;
    // The evaluation chart frame below the parent, drawn for a report row in a mode (reports).
    std::function<QWidget*(QWidget* parent, int berichtId, int modus)> AuswertungsFrame;
    // The consumption evaluation pages for a report of view 8 (vehicles: types 40 to 43, 49, 60) or
    // view 9 (utilities: types 44 to 48), shown with the report (documents).
    std::function<void(int berichtId)> AuswertungFahrzeuge;
    std::function<void(int berichtId)> AuswertungWohnnebenkosten;
    // The upcoming-payments block of the accounts "(1,2)" below the parent, in a mode, with a height
    // of the given number of grid rows (planning).
    std::function<QWidget*(QWidget* parent, const QString& konten, int modus, int zeilen)> ZahlungenFrame;
    // The document list frame below the parent (documents), and pointing it at bookings.
    std::function<QWidget*(QWidget* parent)> DokumenteFrame;
    std::function<void(QWidget* frame, const QList<int>& buchungIds)> DokumenteFuerBuchungen;
    // Pointing the document list frame at an account (-1: none selected), and the frame's capture and
    // assignment commands for the booking centre's work-area links: the new document's ID (0 cancelled),
    // true when documents were linked (documents).
    std::function<void(QWidget* frame, int kontoId)> DokumenteFuerKonto;
    std::function<int(QWidget* frame)> DokumentErfassenImFrame;
    std::function<bool(QWidget* frame)> DokumentZuordnenImFrame;
    // While the order dialog is open: the payee, date and account name a new split part of the order
    // takes; false when no order dialog is open (payments).
    std::function<bool(QString& empfaenger, double& datum, QString& kontoname)> NeuerAuftragVorgaben;
    // The account creation wizard without a preset kind (position -1), hiding the first-fetch box when
    // asked; and for a start-page block (-1: the standard block of the new account's type). The new
    // KontoID, 0 or below when cancelled (accounts).
    std::function<int(int position, bool hideFetch)> ExecKontoAnlegenOhneArt;
    std::function<int(int block)> ExecKontoAnlegenStd;
    // Queues the account's statement query (a balance query for balance-only accounts), to be sent
    // at once when asked; true when the outbox took it (online).
    std::function<bool(int kontoId, bool sofort)> QueueKontoAbfrage;
    // Sends the active outbox orders; true when sending succeeded (payments).
    std::function<bool()> SendAusgangskorb;
    // Sends the jobs queued to go at once as the account's own run: its statements stay in the inbox
    // for the caller, nothing is taken over; false with the reason (payments).
    std::function<bool(int kontoId, QString& fehler)> SendKontoAbfrage;
    // Runs every scheduled payment due up to today and recomputes the balances touched (planning).
    std::function<void()> ProcessFaelligeTermine;
    // Edits a planned booking of the account in the order dialog, an EU transfer (Art 34) in its own
    // dialog; true when it was saved (payments).
    std::function<bool(int kontoId, int buchungId, int buchungsArt, double betrag)> KursiveBuchungBearbeiten;
    // Makes a regular payment of a booking in the payment frame's dialog; true when it was created
    // (payments).
    std::function<bool(int buchungId)> ExecRegelmMarkieren;
    // The tax preview library for the open database (an empty library path: the installed one): the
    // year's expected refund (betrag2, negative a back payment) without a window, and the preview window
    // with the year it showed. The export's result (1 computed, -4 nothing to compute), or -1 without
    // the library, -2 when it does not load, -3 on a failure inside (taxview).
    std::function<int(const QString& library, int steuerJahr, double& betrag1, double& betrag2)> RunSteuerCalcEx;
    std::function<int(const QString& library, QWidget* owner, double& betrag1, int& jahr, double& betrag2)> RunSteuerShowEx;
    // The tax years the library computes, von to bis (1), -4 when none, else the codes above.
    std::function<int(const QString& library, int& von, int& bis)> RunSteuerJahrbereich;
    // The tax years the open database keeps, newest first: their number, 0 for none, else the codes
    // above.
    std::function<int(const QString& library, QList<int>& jahre)> RunSteuerJahre;

    // ---- the online and depot commands of account management ----
    // Queue a balance query (Vorgang 101) or the query of the orders held at the bank (110), to be
    // sent at once when asked; true when the outbox took it (online).
    std::function<bool(int kontoId, bool sofort)> QueueKontostandAbfrage;
    std::function<bool(int kontoId, bool sofort)> QueueBestandsabfrage;
    // Asks for the text and queues a message to the bank; true when it was queued (online).
    std::function<bool(int kontoId)> QueueMitteilungAnBank;
    // "In Onlinecenter" (6), "Direkt ausführen" (10) or cancelled (2) (online).
    std::function<int(const QString& caption, const QString& text)> ExecDirektOderOnlinecenter;
    // The PIN change, and the PIN and TAN jobs by code (1 lock the PIN, 2 order, 3 activate, 4 lock
    // a TAN list, 5 the used TANs, 6 bank services); false when the bank refused (online).
    std::function<bool(int kontoId)> ExecPinAendern;
    std::function<bool(int kontoId, int code)> ExecPinTanTransaktion;
    // Reads the chip money card's turnovers and books them into the account (online).
    std::function<void(int kontoId)> ImportGeldkarteUmsaetze;
    // The data-protection statement of the comfort check; true when the user accepted it (online).
    std::function<bool()> ExecSicherheitsAgb;
    // The account chooser "Aktualisierung Ihrer Konten & Depots" in a mode: the chosen KontoIDs,
    // empty when cancelled (online).
    std::function<QList<int>(int modus)> Kontenauswahl;
    // Asks the bank for the access kind and business transactions of the indexed accounts of the
    // record (KontoId_n, Blz_n, ...) and writes them to the accounts (online).
    std::function<void(const QString& anfrage)> SetupOnlineKonten;
    // The portfolio page of a depot's type, and the update of a depot from the stock program (securities).
    std::function<void(int kontoId)> ShowPortfolioPage;
    std::function<void(int kontoId)> UpdateDepotAusBoerse;
    // The holding dialog of an insurance or tangible-asset depot, and the new securities order of a
    // securities depot, the depot's value recomputed afterwards; the new order's ID, 0 or below when
    // cancelled (securities).
    std::function<int(int kontoId)> ExecObjektOrder;
    std::function<int(int kontoId)> ExecNeueOrder;
    // The account chooser in its stock-program mode with that account ticked: the chosen KontoIDs,
    // empty when cancelled (online). It runs nothing: the caller imports the choice once.
    std::function<QList<int>(int kontoId)> BoerseKontenauswahl;
    // Imports the depots already chosen from the stock program, asking nothing again (securities).
    std::function<void(const QList<int>& kontoIds)> ImportBoerseDepots;
    // ---- inbox processing: what the reconciliation page and the online centre call (online) ----
    // The opening booking of an account (amount in its currency); true when a booking date was found.
    std::function<bool(int kontoId, const QString& waehrung, double betrag)> CreateEroeffnungsbuchung;
    // The rules over the account's statement entries into the work rows; over every take-over account.
    std::function<void(int kontoId)> ApplyRegelnEingangskorb;
    std::function<bool()> ApplyRegelnAlleKonten;
    // Entries to provisional bookings: 0 nothing to do, 1 all confirmed, 2 some still open.
    std::function<int(int kontoId)> MatchKursiveBuchungen;
    // Books the account's statement entries; the number booked.
    std::function<int(int kontoId)> ImportEingangskorbUmsaetze;
    // Books the reconciliation page's rows; false with the bank's or the booking's text.
    std::function<bool(int kontoId, QString& fehler)> ApplyAbgleich;
    std::function<int(int kontoId, const QList<int>& vorgaenge)> CountEingangskorbKonto;
    std::function<int(int kontoId)> CountKursiveBuchungen;
    // The bookings of an outbox order (every member of a collective unless einzeln).
    std::function<void(int akId, bool einzeln)> DeleteAuftragBuchungen;
    // The online centre's result rows (state 8) rebuilt from the inbox.
    std::function<void()> BuildEingangskorbEintraege;

    // The mortgage form and the repayment-loan form on a loan block, as the loan-account pages open
    // them: on OK the block is replaced by the edited one (its events rebuilt) and true comes back;
    // on cancel it stays as it was. maxBeleihung: the property's lending limit, 0 for none (financing).
    std::function<bool(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung)>
        ExecHypoDarlehenVar;
    std::function<bool(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung)>
        ExecHypoTilgung;
    // The interest-only loan calculator on its block, on the same terms (financing wizards).
    std::function<bool(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung)>
        ExecHypoTilgFrei;
    // The insurance-backed loan calculator on its block: replaced on OK, kept on cancel (financing wizards).
    std::function<bool(std::unique_ptr<TKreditLebenObject>& block, bool plan, bool flag)> ExecLebensversicherungsForm;
    // The insurance-backed loan wizard on a new block (name, amount, contract date): true with the built
    // block in its place, false with none (financing wizards).
    std::function<bool(std::unique_ptr<TKreditLebenObject>& block)> ExecLVAssi;

    // ---- print and PDF (reports) ----
    // The print dialog: true when confirmed with a valid page choice; the extra button runs the
    // callback (none: hidden). NextPrintPage walks the last page list, false once after its end.
    std::function<bool(TDruckDlgArray& druck, bool seitenWahl, int druckerIndex, const QString& knopf, std::function<void()> rueckruf)>
        ExecDruckDialog;
    std::function<bool(int& seite)> NextPrintPage;
    // Prints a report: modes 1 and 2 ask with the print dialog (with "Vorschau"), others print at
    // once; true when something was printed.
    std::function<bool(TDruckBericht& bericht, int modus)> PrintReport;
    // The statement dialog of the booking centre for an account and its current period (0: none).
    std::function<TKontoauszugWahl(int kontoId, double filterVon, double filterBis)> ExecKontoauszugPdf;

    // ---- the booking centre's commands ----
    // The customising dialog of a report row in a mode ("Filtern/Zeitraum" 0, the search 11): the new
    // WHERE text of the row, empty when cancelled (reports).
    std::function<QString(int berichtId, int berichtTyp, int modus)> ExecBerichtAnpassen;
    // The salary assistant on a booking; true when it split the booking (household).
    std::function<bool(int buchungId)> ExecGehaltsAssistent;
    // The address details page on an address (household).
    std::function<void(int adressId)> ShowAdressDetails;
    // A new order in the payment dialog from a booking as template, for an online (ausfuehrung 1) or
    // an offline account (2); true when an order was saved (payments).
    std::function<bool(int kontoId, int ausfuehrung, int buchungId)> NeuerAuftragAusBuchung;
    // The booking test wizard of an account; offline: the account is not online or none is chosen
    // (bookings, reconciliation).
    std::function<void(int kontoId, bool offline)> ExecBuchungTest;
    // The reconciliation page "Onlinecenter, Abgleich" that the online centre opens for a turnover
    // query: frmAbgleich.generateForm (its page panel), showForm (account, outbox row), destroyForm
    // (bookings, reconciliation).
    std::function<QWidget*()> AbgleichGenerateForm;
    std::function<void(int kontoId, int akId)> AbgleichShowForm;
    std::function<void()> AbgleichDestroyForm;
    // Frees the online centre's page form (frmAusgangskorb.destroyForm), and with it the reconciliation
    // page unless that is the current page; nothing when the centre is not open (payments, outbox).
    std::function<void()> OnlinecenterDestroyForm;
    // The repayment and interest parts of a loan account's instalment at a value date by kind 1..3,
    // with the account's repayment and interest categories; false when the kind has none (financing).
    std::function<bool(int kontoId, double valuta, int art, double& tilgung, double& zins, int& tilgungKategorie, int& zinsKategorie)>
        KreditRatenAnteile;
    // A loan of a financing plan at a date, by kind and loan type: the instalment and its repayment
    // and interest parts; false when the plan has no values (financing).
    std::function<bool(int plan, int kredit, double datum, int art, int typ, double& rate, double& tilgung, double& zins)> KreditPlanWerte;

    // ---- the planning pages ----
    // The financing area's page of a loan account, as the calendar's loan entries open it (financing).
    std::function<void(int kontoId)> ShowKreditSeite;

    // ---- import and export ----
    // The import assistant opened on a source (0 the source page, 8 contacts, 13 DTA); true when it
    // ended with a successful import (exchange).
    std::function<bool(int kind)> ExecImportAssistent;
};
TShellDienste& ShellDienste();

// A file handed to an action (template import, start database): set before the call.
void SetPendingFile(const QString& file);
QString PendingFile();

} // namespace px::shell
