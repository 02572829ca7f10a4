#pragma once
// The commands of account management without widgets: which exist, when each is enabled, and what
// each does with the shown account (create, delete, the data vault, online queries and
// administration jobs, the depot update, printing and PDF of the account list). The page hands in
// its shown account and what it does after a command; the work area and the list's context menu
// are built from the same table.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QTableView;
class QTextDocument;

namespace px::accounts {

class TUtilKontoDetails;

// What decides which commands are enabled.
struct TKontoBefehlLage {
    bool zeilen = false;       // the account list has rows
    bool positioniert = false; // an account is shown and the account object stands on it
    int onlineZugang = 0;
    int kontoTyp = 0;
    bool beispielDB = false;
    bool online() const { return positioniert && onlineZugang > 0; }
    bool geld() const { return kontoTyp >= 0 && kontoTyp <= 400; }
};

// One command: its context-menu item and its work-area link.
struct TKontoBefehl {
    QString name;      // the context-menu item's name, also the command the page runs
    QString anker;     // the work-area anchor (mostly the name)
    QString menuText;  // the context-menu caption; empty: the work area only
    QString abschnitt; // the work-area section
    QString text;      // the work-area caption
    int icon = 0;
    int popup = 0;     // 1 "PIN", 2 "TAN Liste": an entry of that popup; 0 a plain link
};
// In the order of the work-area sections: Konten, Datentresor, Online-Bankparameter,
// Online-Transaktionen, Online-Verwaltung, Drucken, Depots, PDF.
const QList<TKontoBefehl>& KontoBefehle();
bool BefehlAktiv(const QString& name, const TKontoBefehlLage& lage);
// The command of a name or of a work-area anchor ("mOnlineTANListeAnzeige" is "mOnlineTANListeAnzeigen").
const TKontoBefehl* FindKontoBefehl(const QString& nameOderAnker);
// "Depot" for the types 401, 402, 501 and 502, else "Konto".
QString KontoOderDepot(int kontoTyp);

// The account list as the page shows it (balance texts, masked card numbers), for the printout and the PDF.
struct TKontenTabelle {
    QStringList kopf;
    QList<QStringList> zeilen;
};
// The printout of the list under the heading "Kontoverwaltung".
void KontenlisteDokument(const TKontenTabelle& tabelle, QTextDocument& dokument);
// The grid's PDF column layout: one code per visible column, by the grid's name and the caption.
QString KontenlisteLayout(const QTableView& liste);

// The vault steps the commands use; the shell's vault by default.
struct TTresorZugang {
    std::function<void(bool mitFenster)> Open;
    std::function<int(const QString& name, const QString& nummer, const QString& blz, int art, const QString& waehrung)> Insert;
    std::function<int(const QString& name, const QString& nummer, const QString& blz, int art, const QString& waehrung)> Delete;
    std::function<void(int modus)> Passwort; // the vault dialog: 1 create, 2 choose
};
TTresorZugang ShellTresor();

// What the page offers the commands.
struct TKontoSeite {
    std::function<int()> KontoId;           // the shown account; -1 none
    std::function<bool()> HatZeilen;        // default: any account with KontoID above 0
    std::function<void()> NachLoeschen;     // the shown account became -1
    std::function<void()> KontoNeuLaden;    // reload the shown account's details
    std::function<void()> SeiteZeigen;      // show the page again on the shown account
    std::function<void()> Aktualisieren;    // default: refresh the history's current page
    std::function<void()> Neuzeichnen;
    std::function<TKontenTabelle()> Tabelle; // the list as shown
    // The list grid itself: the PDF takes it whole, so its balance, access-kind and type cells come
    // out as the PDF export writes that grid. None: the PDF writes the table above.
    std::function<QTableView*()> Liste;
    TUtilKontoDetails* Details = nullptr;   // the page's account-details object; own one when none
};

class TKontoBefehle {
public:
    explicit TKontoBefehle(TKontoSeite seite, TTresorZugang tresor = ShellTresor());
    ~TKontoBefehle();

    // Reads the account object for the shown account.
    TKontoBefehlLage Lage() const;
    bool Aktiv(const QString& nameOderAnker) const { return BefehlAktiv(Name(nameOderAnker), Lage()); }
    // Runs a command by its name or anchor; false when it is none of these commands.
    bool Ausfuehren(const QString& nameOderAnker);

    void NeuesKonto();
    // True when the account was deleted.
    bool KontoLoeschen();
    void TresorUebernehmen();
    void TresorEntfernen();
    void BankParameterAktualisieren();
    void Saldoabfrage();
    void Umsatzabfrage();
    void Bestandsabfrage();
    void BankMitteilung();
    void PinAendern();
    void PinTanTransaktion(int code);
    void DepotAusBoerse();
    void HbciKontaktuebersicht();
    // The print dialog, then the list on the chosen printer; false when cancelled.
    bool Drucken();
    void DruckeAuf(QPrinter& drucker);
    // The list into a PDF (ExportPdfStart ... ExportPdfEnd); false when the user cancelled.
    bool ExportPdf();

    // The print dialog; tests replace it (default: QPrintDialog over the main window).
    std::function<bool(QPrinter&)> DruckDialog;

private:
    static QString Name(const QString& nameOderAnker);
    int Konto() const;
    bool Positioniert(int& kontoId) const;
    // A shown, positioned online account of a money type (0 to 400).
    bool OnlineGeldkonto(int& kontoId) const;
    void Refresh();
    // The common part of the balance, turnover and holdings queries after their checks.
    void OnlineAbfrage(int kontoId, const QString& was, const QString& caption, bool unterstuetzt,
                       const std::function<bool(int, bool)>& job, const QString& inOnlinecenter, bool nachSendenSeite);
    TKontoSeite m_seite;
    TTresorZugang m_tresor;
    TUtilKontoDetails* m_eigeneDetails = nullptr;
};

} // namespace px::accounts
