#pragma once
// What the main window reaches of pages and commands that other parts of the shell provide: the
// command dispatcher (a menu entry or bar button by its component name) and named page actions
// with one number argument. Whoever builds a page registers its actions; until then the main
// window runs what exists and skips the rest.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QPrinter;

namespace px {
class TKreditHypoObject;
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
inline const QString UpdateCheckSilent = QStringLiteral("UpdateCheckSilent");
inline const QString SteuerHinweis = QStringLiteral("SteuerHinweis");                   // tax-preview information
// Opening the start database: the file named on the command line or empty; 1 when a database is open.
inline const QString StartDatenbankOeffnen = QStringLiteral("StartDatenbankOeffnen");
// Imports an e-mail payment template: the path goes through PendingFile().
inline const QString ImportZahlungsvorlage = QStringLiteral("ImportZahlungsvorlage");
inline const QString ArbeitsbereichEbene = QStringLiteral("ArbeitsbereichEbene");       // size class 1..3
inline const QString IsOnlinecenterOffen = QStringLiteral("IsOnlinecenterOffen");       // 1: page open
// Balance request of one account for another program (account ID); 1 when it was sent.
inline const QString SaldoAktualisieren = QStringLiteral("SaldoAktualisieren");
// The points centre on a points account (account ID, 0: the first one).
inline const QString ShowPunktecenter = QStringLiteral("ShowPunktecenter");
} // namespace action

// The row chosen in the account and payee chooser (payments); modalResult 2 is a cancel, 10 the
// button "Unbekannt".
struct TBankverbindungWahl {
    int modalResult = 2;
    int adressId = 0; // 0: none
    int kontoId = -1; // -1: none
    QString name, kontonummer, blz, kontoname;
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
    // The upcoming-payments block of the accounts "(1,2)" below the parent, in a mode, with a height
    // of the given number of grid rows (planning).
    std::function<QWidget*(QWidget* parent, const QString& konten, int modus, int zeilen)> ZahlungenFrame;
    // The document list frame below the parent (documents), and pointing it at bookings.
    std::function<QWidget*(QWidget* parent)> DokumenteFrame;
    std::function<void(QWidget* frame, const QList<int>& buchungIds)> DokumenteFuerBuchungen;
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
    // Runs every scheduled payment due up to today and recomputes the balances touched (planning).
    std::function<void()> ProcessFaelligeTermine;
    // Edits a planned booking of the account in the order dialog, an EU transfer (Art 34) in its own
    // dialog; true when it was saved (payments).
    std::function<bool(int kontoId, int buchungId, int buchungsArt, double betrag)> KursiveBuchungBearbeiten;
    // The tax preview library for the open database (an empty library path: the installed one): the
    // year's expected refund (betrag2, negative a back payment) without a window, and the preview window
    // with the year it showed. The export's result (1 computed, -4 nothing to compute), or -1 without
    // the library, -2 when it does not load, -3 on a failure inside (taxview).
    std::function<int(const QString& library, int steuerJahr, double& betrag1, double& betrag2)> RunSteuerCalcEx;
    std::function<int(const QString& library, QWidget* owner, double& betrag1, int& jahr, double& betrag2)> RunSteuerShowEx;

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
    // The account chooser "Aktualisierung Ihrer Konten & Depots" in a mode: the chosen KontoIDs,
    // empty when cancelled (online).
    std::function<QList<int>(int modus)> Kontenauswahl;
    // Asks the bank for the access kind and business transactions of the indexed accounts of the
    // record (KontoId_n, Blz_n, ...) and writes them to the accounts (online).
    std::function<void(const QString& anfrage)> SetupOnlineKonten;
    // The portfolio page of a depot's type, and the update of a depot from the stock program (securities).
    std::function<void(int kontoId)> ShowPortfolioPage;
    std::function<void(int kontoId)> UpdateDepotAusBoerse;
    // The mortgage form and the repayment-loan form on a loan block, as the loan-account pages open
    // them: on OK the block is replaced by the edited one (its events rebuilt) and true comes back;
    // on cancel it stays as it was. maxBeleihung: the property's lending limit, 0 for none (financing).
    std::function<bool(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung)>
        ExecHypoDarlehenVar;
    std::function<bool(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung)>
        ExecHypoTilgung;

    // ---- the booking centre's commands ----
    // The customising dialog of a report row in a mode ("Filtern/Zeitraum" 0, the search 11): the new
    // WHERE text of the row, empty when cancelled (reports).
    std::function<QString(int berichtId, int berichtTyp, int modus)> ExecBerichtAnpassen;
    // The print dialog with preview, all pages or single pages for a document drawn by `zeichnen`
    // on the printer it is given; false when the user cancelled (reports).
    std::function<bool(const QString& titel, const std::function<void(QPrinter& drucker)>& zeichnen)> PrintReport;
    // The statement PDF dialog for the account and the list's WHERE text: the bookings to print in
    // order and, for a statement, its end date (0 otherwise); false when cancelled (reports).
    std::function<bool(int kontoId, const QString& where, QList<int>& buchungIds, double& endeDatum)> ExecKontoauszugPdf;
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
    // The repayment and interest parts of a loan account's instalment at a value date by kind 1..3,
    // with the account's repayment and interest categories; false when the kind has none (financing).
    std::function<bool(int kontoId, double valuta, int art, double& tilgung, double& zins, int& tilgungKategorie, int& zinsKategorie)>
        KreditRatenAnteile;
    // A loan of a financing plan at a date, by kind and loan type: the instalment and its repayment
    // and interest parts; false when the plan has no values (financing).
    std::function<bool(int plan, int kredit, double datum, int art, int typ, double& rate, double& tilgung, double& zins)> KreditPlanWerte;
};
TShellDienste& ShellDienste();

// A file handed to an action (template import, start database): set before the call.
void SetPendingFile(const QString& file);
QString PendingFile();

} // namespace px::shell
