/*
 * Connects the program's layers at start: the lower layers offer hooks (ShellDienste, DbFileHooks,
 * main actions and setter functions), and the functions here fill them with calls into the other
 * layers. InstallProgramServices sets the services that need no window, InstallMainWindow those
 * around the main window, and RemoveMainWindow takes back what is tied to the window and the
 * online part. Opening a file runs NachDemOeffnen through the afterOpen hook, which sets the
 * stores over the file's tables; beforeClose runs VorDemSchliessen, which removes them while the
 * file is still open. HookTable lists the hooks with their installers and, where possible, a
 * probe.
 */
#include "app/CompositionRoot.h"

#include "accounts/uAccountsInstall.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "payments/uAuswahlInstall.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "payments/uPaymentsInstall.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/frames/frmEUUeberweisung.h"
#include "reports/uReportsInstall.h"
#include "reports/evaluation/uEvaluationInstall.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "reports/overview/frmSonderansicht.h"
#include "reports/selection/frmAuswertungsauswahl.h"
#include "planning/period/frmAuswahlZeitraum.h"
#include "reports/tax/frmSteuerSeiten.h"
#include "planning/overview/frmPlanungUebersicht.h"
#include "documents/uDocumentsInstall.h"
#include "planning/uPlanningInstall.h"
#include "planning/pages/uPagesInstall.h"
#include "household/uHouseholdInstall.h"
#include "securities/uSecuritiesInstall.h"
#include "securities/uImportBoerse.h"
#include "securities/frmNeueOrder.h"
#include "securities/frmPfObjektDialoge.h"
#include "exchange/uExchangeInstall.h"
#include "exchange/contacts/uKontakteInstall.h"
#include "exchange/mobile/uMobilSync.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/archive/uImportArchiv.h"
#include "exchange/export/frmExport.h"
#include "planning/dialogs/uZahlungsAssistentInstall.h"
#include "planning/forecast/uForecastInstall.h"
#include "planning/budget/frmPlanspielmodus.h"

#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "bookings/uBookingsInstall.h"
#include "bookings/receipts/uReceiptsInstall.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/DateTyping.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "data/database/uDzoDatabase.h"
#include "data/financing/uDBModule.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/notices/uDzoNichtMehrZeigen.h"
#include "entities/notices/uDzoUserHistory.h"
#include "entities/settings/uObjUser.h"
#include "entities/uEntities.h"
#include "financing/store/uFinanzGlobale.h"
#include "financing/store/uKreditKontoWerte.h"
#include "financing/store/uKreditZins.h"
#include "financing/calculators/tariffs/uZinsUpdate.h"
#include "financing/calculators/forms/frmHypothek.h"
#include "financing/wizards/WizardDienste.h"
#include "online/uTrandor.h"
#include "online/inbox/uEingangskorbDienste.h"
#include "online/protocol/frmOnlineHistory.h"
#include "online/queue/uOnlineDienste.h"
#include "online/setup/uOnlineKontenSetup.h"
#include "online/update/frmKontenauswahl.h"
#include "payments/send/uSendeDienste.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "platform/banking/SimulatedBank.h"
#include "platform/stockprogram/DemoBoerse.h"
#include "shell/automation/uAuftraege.h"
#include "shell/checks/TaxviewLoader.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uCommandWiring.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDateiOeffnen.h"
#include "shell/dbfile/frmDBLogin.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/dialogs/uMessageBox.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/security/frmDTAdmin.h"
#include "shell/global/uPXForm.h"
#include "shell/commands/uHilfe.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uProgStart.h"
#include "shell/pdf/PdfExport.h"
#include "shell/security/uBioMaus.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/tips/frmStartupTips.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QThread>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <memory>
#include <typeinfo>

namespace px::app {

using namespace px::shell;

namespace {

QPointer<TFormMain>& MainWindowRef()
{
    // Not an owner. The QPointer turns null when the window is destroyed, so users test it at each
    // call and do not keep the raw pointer.
    static QPointer<TFormMain> w;
    return w;
}

// ---- stores of the open database, over its global table objects ----

class TNoticeStoreDzo : public TNoticeStore {
public:
    bool SollHinweisZeigen(const QString& bereich, const QString& name) override
    {
        TDzoNichtMehrZeigen* t = table();
        // Without a table object nobody can have switched the notice off, so it is shown.
        return !t || t->SollHinweisZeigen(bereich, name);
    }
    bool GetGespeicherteAntwort(const QString& bereich, const QString& name, bool& answer) override
    {
        TDzoNichtMehrZeigen* t = table();
        // Without a table object the result is true and `answer` keeps the value the caller gave
        // it.
        return !t || t->GetGespeicherteAntwort(bereich, name, answer);
    }
    void AddHinweis(const QString& bereich, const QString& name, bool hinweis, int nResult) override
    {
        // Without a table object the user's choice is dropped, and the notice appears again next
        // time.
        if (TDzoNichtMehrZeigen* t = table())
            t->AddHinweis(bereich, name, hinweis, nResult);
    }

private:
    // Looked up at each call and not kept, because the table object belongs to the open file and
    // goes with it.
    static TDzoNichtMehrZeigen* table() { return GlobalDzoAs<TDzoNichtMehrZeigen>(GlobalDzo::NichtMehrZeigen); }
};

// Passes the visit counters of the forms on to the table object of the open file. Without one,
// reads give a neutral value (false, 0 or an invalid date) and writes do nothing, so callers need
// no test of their own. The object is fetched anew in each method, for the same reason as in the
// notice store.
class TUserHistoryStoreDzo : public TUserHistoryStore {
public:
    bool SeekByFormular(const QString& formName) override { return t() && t()->SeekByFormular(formName); }
    void New() override { if (t()) t()->New(); }
    void SetFormular(const QString& formName) override { if (t()) t()->SetFormular(formName); }
    int GetTotalCounter() const override { return t() ? t()->GetTotalCounter() : 0; }
    void SetTotalCounter(int v) override { if (t()) t()->SetTotalCounter(v); }
    int GetRestartableCounter() const override { return t() ? t()->GetRestartableCounter() : 0; }
    void SetRestartableCounter(int v) override { if (t()) t()->SetRestartableCounter(v); }
    // The table keeps the visit as a day number, the interface speaks QDateTime; SetLastVisit
    // converts the other way. An invalid date means that no table object is there.
    QDateTime GetLastVisit() const override { return t() ? dateTimeFromDayNumber(t()->GetLastVisit()) : QDateTime(); }
    void SetLastVisit(const QDateTime& v) override { if (t()) t()->SetLastVisit(toDayNumber(v)); }
    void Post() override { if (t()) t()->Post(); }

private:
    // The table object lives from the open to the close of the file.
    static TDzoUserHistory* t() { return GlobalDzoAs<TDzoUserHistory>(GlobalDzo::UserHistory); }
};

// ---- what the main window does around opening and closing ----

// Entries a user may not use on the sample database.
const char* const kNichtImBeispiel[] = {"mSichernUnter", "mUmbenennen",       "mKennwort",     "mDatensicherung",
                                        "mSicherheit",   "mNeuesKonto",       "mImportieren",  "mItemExport",
                                        "mSchnellerfassung", "mSchnellerfassungAktivieren"};

// The sample database keeps its file and its accounts as shipped; the start switch that lets it be
// changed counts whenever the menus open.
void BeispielSperre(TFormMain& w)
{
    // The sample is offered where it is installed, and not while it is the open file.
    if (auto* a = w.findChild<QAction*>(QStringLiteral("mBspDBOeffnen"))) {
        a->setVisible(BeispielDatenbankInstalliert());
        a->setEnabled(!BeispielDatenbankOffen());
    }
    // Without an open file the entries below stay as they are; only the entry for the sample
    // itself has been set by then.
    if (!DbState().open)
        return;
    // Works in both directions: the sample switches the listed entries off, and any other file
    // switches them on again. Without the second half they would stay off after a change from the
    // sample to the user's own file. Names the window does not have are passed over.
    const bool beispiel = ObjUser().GetIsBeispielDB();
    for (const char* name : kNichtImBeispiel)
        if (auto* a = w.findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(!beispiel);
}

void NachDemOeffnen(TFormMain& w)
{
    // The stores are put in at each opening and taken out in VorDemSchliessen, so notices and
    // visit counters are kept in the file that is open.
    SetNoticeStore(std::make_shared<TNoticeStoreDzo>());
    SetUserHistoryStore(std::make_shared<TUserHistoryStoreDzo>());
    // The settings come from the opened file, so window place and button bar can change with each
    // file.
    TObjUser& user = ObjUser();
    if (user.GetVollbild()) {
        // Adds the flag to the present state, so other state bits are kept.
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
    } else if (!w.isMaximized()) {
        // A window the user maximised stays so; a size never stored (or lost) keeps the window as
        // it is.
        if (user.GetFensterBreite() >= 200 && user.GetFensterHoehe() >= 150)
            w.setGeometry(w.AufDemBildschirm(QRect(user.GetFensterLinks(), user.GetFensterTop(), user.GetFensterBreite(), user.GetFensterHoehe())));
    }
    w.ArrangeButtonLeiste(user.GetSymbolleisteErweitert(), true);
    // The menus do this again whenever they open, but entries can also be reached without a menu,
    // so the lock has to be right from the opening on.
    BeispielSperre(w);
    w.FormResize();
    // The banking component keeps its own data file beside the open database.
    if (online::TTrandor* t = online::Trandor())
        t->SetTdbPfad(DbState().Base() + QStringLiteral(".tdb"));    // The inbox's progress and notices go to the waiting window and the notices of the online centre.
    // Set at each opening; the probe in HookTable expects it only while a database is open.
    payments::SetEingangskorbAnzeige();
    // The handheld devices switched on in the options offer their transactions and get the new balances.
    exchange::MobilNachDemOeffnen();
}

void VorDemSchliessen()
{
    // Its counterpart came last at the opening, so it comes first here, while the stores, the
    // pages and the file are all still there.
    exchange::MobilVorDemSchliessen();
    // From here on nothing may reach the closing file through the notice or history store; the
    // next opening sets new ones.
    SetNoticeStore(nullptr);
    SetUserHistoryStore(nullptr);
    // The pages read the file that is closing: none of them may outlive it.
    TObjHistory::Instance().Clear();
    // The start page is destroyed and not just hidden, since it shows data of the closing file.
    frmSchaltzentrale::destroyForm();
    CloseTipWindow();
    // Clearing alone changes only the object's content; Render brings the emptied work area onto
    // the screen.
    TObjArbeitsbereich& area = TObjArbeitsbereich::Instance();
    area.Clear(nullptr, nullptr);
    area.Render();
}

// ---- services of the booking table object ----

double KreditZinsAm(double& datum, int kontoId)
{
    // The result is 0 without a database, when the query does not open and when the account has no
    // row, so the caller cannot tell these cases from a loan without interest.
    if (!GlobalDatabase)
        return 0;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT KreditAnlageBetrag, HabenZins, Laufenderbetrag, Vertragsabschluss FROM KontoIntern "
                                            "WHERE KontoID = :id"),
                             {entities::BindInt(QStringLiteral("id"), kontoId)}) ||
        q->GetDataSet()->RecordCount() == 0)
        return 0;
    // The values are copied out before Close, because d points into the dataset of q and q runs
    // the second query next.
    const TVXDataSet* d = q->GetDataSet();
    const double betrag = d->Field(0).AsFloat(), zins = d->Field(1).AsFloat(), rate = d->Field(2).AsFloat();
    const double vertrag = d->Field(3).AsDateTime();
    q->Close();
    // Stays empty when there are no such bookings or the query does not open; the share is then
    // computed from the contract values alone.
    std::vector<financing::TKreditSonderbuchung> sonder;
    // The account number is bound as a parameter. The columns come as Valuta, BetragEUR, Art, but
    // the record takes them as kind, amount, date, hence the field numbers 2, 1, 0 below: a change
    // of the SELECT list has to change these too.
    if (entities::OpenBound(q.get(),
                            QStringLiteral("SELECT Valuta, BetragEUR, Art FROM Buchung WHERE (KontoID = :konto) AND (Art IN (30, 32)) AND "
                                           "(Standort > 1) AND (SplittID = 0)"),
                            {entities::BindInt(QStringLiteral("konto"), kontoId)}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            sonder.push_back({q->GetDataSet()->FieldAt(r, 2).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsFloat(),
                              q->GetDataSet()->FieldAt(r, 0).AsDateTime()});
    // The schedule counts interest as a payment (negative); the booking adds it as the cost it is.
    return -financing::GetKreditZinsanteil(datum, betrag, zins, rate, vertrag, sonder);
}

// Turning a transfer back into a plain booking asks about its counter booking; nothing is deleted here.
int GegenbuchungFrage(int buchungId, int gegenbuchungId) { return bookings::FrageGegenbuchung(false, buchungId, gegenbuchungId); }

bool KreditRatenAnteile(int kontoId, double valuta, double& zins, double& tilgung, int& zinsKategorie, int& tilgungKategorie)
{
    // Returns before anything is written, so the four reference parameters keep the caller's
    // values without a database.
    if (!GlobalDatabase)
        return false;
    // A light object over the financing module, made for each call, so nothing of a closed file is
    // kept between calls.
    financing::TKreditSpeicher store(data::financing::DBMod());
    // The called function also delivers the instalment, which this service does not pass on. Mind
    // the order of the arguments: tilgung stands before valuta and zins after it, unlike in the
    // signature here, and the compiler would not notice a swap of two doubles.
    double rate = 0;
    return financing::GetKreditRatenAnteile(GlobalDatabase, store, kontoId, tilgung, valuta, zins, rate, zinsKategorie, tilgungKategorie, 0);
}

// Hands a file to the desktop; programs are never started, only documents shown.
int DokumentOeffnen(const QString& path, const QString&)
{
    // The numbers are result codes for the caller: 2 for a path that does not exist, 5 for a path
    // that is refused. Otherwise the result is that of DateiMitProgrammOeffnen.
    const QFileInfo fi(path);
    if (!fi.exists())
        return 2;
    // Existence is tested first, so an existing folder gives 5 and not 2. An executable file is
    // refused with the same code, before the desktop gets to see the path.
    if (!fi.isFile() || IstAusfuehrbar(path))
        return 5;
    // The absolute path makes the call independent of the working directory of the program that
    // opens the document.
    return shell::DateiMitProgrammOeffnen(fi.absoluteFilePath());
}

// ---- the order object's view of the program ----

class TProgrammUmgebung : public TAuftragUmgebung {
public:
    void NachVorne() override
    {
        // Orders can run when the window is already gone; there is nothing to bring forward then.
        TFormMain* w = MainWindowRef().data();
        if (!w)
            return;
        // A minimised window has to be restored first, since raise alone only changes the stacking
        // order. Then raise puts it on top and activateWindow asks for the keyboard focus.
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
    bool KontoAssistent(bool) override
    {
        // The command does not report whether an account was made, so the number of accounts
        // before and after tells: 4 and then 5 is a success, 4 and 4 means that the user left
        // without creating one. The parameter of the method is not used.
        const int vorher = KontenAnzahl();
        // An account wizard not in this build says so through the dispatcher.
        const TCommandSource quelle = TProgrammbefehle::Instance().FindComponent(QStringLiteral("mNeuesKonto"));
        // Any result but Ran means that no assistant was shown, and the second count is spared.
        if (ExecuteProgrammbefehl(quelle) != TCommandResult::Ran)
            return false;
        return KontenAnzahl() > vorher;
    }
    // Only the result 1 counts as success; 0 and negative results give false.
    bool SaldoAktualisieren(int kontoId) override { return RunMainAction(action::SaldoAktualisieren, kontoId, 0) == 1; }

private:
    static int KontenAnzahl()
    {
        // Gives 0 without a database and when the query fails. KontoAssistent compares two of
        // these counts, so with no database before and after the result is false.
        if (!GlobalDatabase)
            return 0;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        return entities::OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM KontoIntern"), std::initializer_list<entities::TBoundValue>{})
                   ? q->GetDataSet()->Field(0).AsInteger()
                   : 0;
    }
};

// ---- actions of pages not in this build ----

// The answers registered here, so that removing them leaves a page's own registration alone.
QStringList& RegisteredUnavailable()
{
    static QStringList names;
    return names;
}

// Rows of a running-balance recomputation from which its progress window shows.
constexpr int kSaldenFortschrittAb = 2000;

void RegisterUnavailableActions()
{
    // Has to run after all the installers: HasMainAction leaves out each action that a page has
    // registered by then. Run earlier, it would put its answer in first and list the name for
    // removal, and RemoveMainWindow would later take out the page's own handler.
    for (const TUnavailableAction& u : UnavailableActions()) {
        if (HasMainAction(u.action))
            continue;
        // Noted only for names that are really registered here, which is what RemoveMainWindow
        // relies on.
        RegisteredUnavailable() << u.action;
        // The entry is captured by value, so the handler has its own caption and action name.
        RegisterMainAction(u.action, [u](int) {
            if (u.background) {
                // Background actions may run again and again without the user asking for them, so
                // each is logged once. The set is shared by all handlers made here, which is why
                // it holds the action's name and not just a flag.
                static QSet<QString> gemeldet;
                if (!gemeldet.contains(u.action)) {
                    gemeldet.insert(u.action);
                    // The text is made for a message box; its line breaks become blanks so that
                    // the log entry stays on one line.
                    LogUserAction(QString(kNichtVerfuegbar).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u.caption);
                }
            } else {
                // The user asked for this one, so it is answered each time.
                MsgBox(kNichtVerfuegbar + u.caption, mtInformation, mbOk);
            }
            // A caller that compares with 1, as SaldoAktualisieren above does, takes -1 as not
            // done.
            return -1;
        });
    }
}

bool IsRegistered(const QString& command) { return TProgrammbefehle::Instance().IsRegistered(command); }

} // namespace

const std::vector<TUnavailableAction>& UnavailableActions()
{
    // The last value marks a background action, which is logged and never opens a window; both
    // entries are of that kind. Listing an action that a page registers does no harm, because
    // RegisterUnavailableActions skips it.
    static const std::vector<TUnavailableAction> list{
        {action::SchnellerfassungEinlesen, QStringLiteral("Schnellerfassung"), true},
        {action::UpdateCheckSilent, QStringLiteral("Automatische Updateprüfung"), true},
    };
    return list;
}

void InstallProgramServices()
{
    // Only a warning: without the translations Qt's own texts are not German, but the program runs
    // on.
    if (!InstallGermanQt())
        qWarning("Qt's German translations (qt6-translations-l10n) are not installed");
    financing::InstallFinanzGlobale();
    // Dereferences the application object, so the application has to exist before
    // InstallProgramServices is called.
    controls::InstallDateTyping(*QCoreApplication::instance());
    InstallMessageBoxDialog();
    entities::RegisterGlobalDzoFactories();
    SetKreditZinsAm(KreditZinsAm);
    // The services go by position: the question about the counter booking, the information text,
    // and the split of an instalment into interest and repayment.
    SetUmbuchungDienste({GegenbuchungFrage, [](const QString& bereich, const QString& text) { ShowMPInfo(bereich, text, true); },
                         KreditRatenAnteile});
    SetDokumentOpener(DokumentOeffnen);
    // "Neuberechnung des Kontosaldenverlaufs" in the shell's progress window, for a recomputation long
    // enough to be waited for: a few hundred rows take no visible time, and a window flashing up at every
    // booking would be noise.
    static bool saldenFortschritt = false;
    // Four callbacks by position: is the window visible, start, position, end. The first one looks
    // at the shell's window itself, whoever opened it; the other three work with the flag.
    SetBuchungFortschritt({[] { return Fortschrittsanzeige() && Fortschrittsanzeige()->isVisible(); },
                           [](const QString& text, const QString& text2, int max) {
                               // Decided once at the start and kept for the whole run: 1999 rows
                               // show no window, 2000 rows do.
                               saldenFortschritt = max >= kSaldenFortschrittAb;
                               if (saldenFortschritt)
                                   ShowFortschritt(text, text2, 0, max);
                           },
                           [](int pos) {
                               if (saldenFortschritt)
                                   SetFortschrittPos(pos);
                           },
                           [] {
                               // Hides the window only when this run has opened it. Without the
                               // test, the end of a short run would close the progress window of
                               // another operation.
                               if (saldenFortschritt)
                                   HideFortschritt();
                               // Reset, so a position that arrives without a new start does not
                               // touch the window.
                               saldenFortschritt = false;
                           }});
    // The start page's accounts block values loan accounts at a future date by their financing plan.
    ShellDienste().KreditStand = [](int kontoId, double datum) { return financing::GetKreditStand(GlobalDatabase, kontoId, datum); };
    // The booking centre splits loan instalments by the financing schedules.
    ShellDienste().KreditRatenAnteile = [](int kontoId, double valuta, int art, double& tilgung, double& zins, int& tilgungKat, int& zinsKat) {
        // Nearly the same as the function KreditRatenAnteile above, with two differences to mind:
        // repayment comes before interest in the parameters, and the caller's `art` is passed on
        // where the other passes 0.
        if (!GlobalDatabase)
            return false;
        financing::TKreditSpeicher store(data::financing::DBMod());
        // Needed for the call only; this service does not hand out the instalment.
        double rate = 0;
        return financing::GetKreditRatenAnteile(GlobalDatabase, store, kontoId, tilgung, valuta, zins, rate, zinsKat, tilgungKat, art);
    };
    ShellDienste().KreditPlanWerte = [](int plan, int kredit, double datum, int art, int typ, double& rate, double& tilgung, double& zins) {
        // The signature gives rate, tilgung, zins, the store takes tilgung, zins, rate, with typ
        // before them and art after. The names have to be matched here, since the types alone
        // would accept a wrong order.
        financing::TKreditSpeicher store(data::financing::DBMod());
        return store.GetKreditPlanWerte(plan, kredit, datum, typ, tilgung, zins, rate, art);
    };
    // The tax preview library, loaded by file name for each call.
    ShellDienste().RunSteuerCalcEx = LadeSteuerCalcEx;
    ShellDienste().RunSteuerShowEx = LadeSteuerShowEx;
    ShellDienste().RunSteuerJahrbereich = LadeSteuerJahrbereich;
    ShellDienste().RunSteuerJahre = LadeSteuerJahre;
}

bool BankGeheimnisEingabe(const QString& was, QString& wert)
{
    // Stays false unless the dialog is confirmed. Together with `text` it is written by the
    // lambda, which may run in another thread while this function waits.
    bool ok = false;
    QString text;
    // Captures by reference. Both ways of running it end before the function goes on, so the
    // locals are still there; a queued call that does not wait would break this.
    const auto frage = [&] {
        // With a modal dialog open the question becomes its child; as a child of the main window
        // it would be blocked by that dialog. The input is masked and starts empty.
        text = QInputDialog::getText(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWindowRef().data(),
                                     QStringLiteral("Online-Banking"), was + QLatin1Char(':'), QLineEdit::Password, QString(), &ok);
    };
    // Widgets may be used only in the application's thread. A caller there runs the question
    // directly, because a blocking queued call to its own thread would wait for itself for ever;
    // any other thread hands it over and waits for the answer.
    if (QThread::currentThread() == qApp->thread())
        frage();
    else
        QMetaObject::invokeMethod(qApp, frage, Qt::BlockingQueuedConnection);
    // Cancelling and confirming an empty field are the same to the caller, and `wert` keeps its
    // old content in both cases.
    if (!ok || text.isEmpty())
        return false;
    wert = text;
    return true;
}

void InstallMainWindow(TFormMain& w)
{
    // Set first, so the secret question and the order environment find their window as soon as the
    // parts below are installed.
    MainWindowRef() = &w;
    // The lock is worked out afresh each time one of these menus opens, since the open file may
    // have changed in between. The menu is the context object, so the connection ends with it.
    for (const char* menue : {"mItemDateiMenu", "mItemNeuMenu", "mItemExtrasMenu"})
        if (auto* m = w.findChild<QMenu*>(QString::fromLatin1(menue)))
            QObject::connect(m, &QMenu::aboutToShow, m, [&w] { BeispielSperre(w); });
    // The installers from here on register commands, actions and services. The check for actions
    // without a page near the end depends on all of them having run.
    InstallShellCommands(w);
    InstallHilfe(w);
    InstallDatentresorAdmin();
    InstallEditFocusColors();
    // The bank search works on the window's bank directory, so RemoveMainWindow takes it back.
    SetBanktabelle(BankSucheAus(w.Banks()));
    InstallStartPage(w.PageContainer());
    bookings::InstallBookings();
    accounts::InstallAccounts();
    payments::InstallPayments();
    reports::InstallReports();
    documents::InstallDocuments();
    planning::InstallPlanning();
    planning::InstallPlanningPages();
    household::InstallHousehold();
    securities::InstallSecurities();
    // The start page's order button on a depot row: the holding dialog of an insurance or
    // tangible-asset depot, the order dialog of a securities depot.
    ShellDienste().ExecObjektOrder = [](int kontoId) { return securities::ExecPfObjektOrder(kontoId, 0, true, nowDayNumber()); };
    ShellDienste().ExecNeueOrder = [](int kontoId) {
        return securities::ExecNeueOrder(securities::OrderModus::Order, kontoId, QString(), QString(), false);
    };
    // Import and export: the import assistant and the export wizard.
    exchange::InstallExchange();
    // The import assistant's stock-program source creates the program's depots as new accounts.
    exchange::ImportQuellen().Boerse = [](QWidget*, const QString& kennwort) { return securities::ImportBoerseNeu(kennwort); };
    // The evaluation frame's links to views 8 and 9 open the consumption evaluations.
    reports::AuswertungsDienste().FahrzeugAuswertung = [] { DispatchCommand(QStringLiteral("mVerbrauchsdatenFahrzeug")); };
    reports::AuswertungsDienste().WohnnebenkostenAuswertung = [] { DispatchCommand(QStringLiteral("mVerbrauchsdatenSWH")); };
    planning::InstallForecast();
    planning::InstallBudgetPlaner();
    // The booking centre's planned pane edits a planned booking in the payment dialogs: a debit for
    // an amount of 0 or more, else a transfer, on the account alone.
    ShellDienste().KursiveBuchungBearbeiten = [](int kontoId, int buchungId, int buchungsArt, double betrag) {
        // This kind has a dialog of its own and is sorted out before the sign is looked at: kind
        // 34 with -50 opens the EU transfer. For any other kind 0 or 20 opens a debit and -50 a
        // transfer.
        constexpr int kArtEUUeberweisung = 34;
        if (buchungsArt == kArtEUUeberweisung)
            return payments::ExecEUUeberweisung(kontoId, buchungId);
        return payments::ExecNeuerAuftrag(betrag >= 0 ? payments::Auftragsart::Lastschrift : payments::Auftragsart::Ueberweisung,
                                          payments::Ausfuehrung::NurKonto, payments::Modus::Bearbeiten, buchungId, kontoId);
    };
    // The booking centre's "Neu aus Vorlage": a transfer with the focused booking as template.
    ShellDienste().NeuerAuftragAusBuchung = [](int kontoId, int ausfuehrung, int buchungId) {
        // `ausfuehrung` comes from the caller, while the planned pane above always takes NurKonto.
        // The booking is only the template here, which the mode AusBuchung says.
        return payments::ExecNeuerAuftrag(payments::Auftragsart::Ueberweisung, ausfuehrung, payments::Modus::AusBuchung, buchungId, kontoId);
    };
    InstallZinsUpdate();
    InstallHypoFormulare();
    InstallFinanzWizards();
    // The bank asks for its secrets through BankGeheimnisEingabe, which handles calls from a
    // worker thread as well as from the window's own.
    online::InstallOnline(platform::CreateSimulatedBank(BankGeheimnisEingabe));
    // The stock program stands in with its demo depots and quotes, as the simulated bank does.
    platform::StockProgram() = std::make_unique<platform::TDemoBoerse>();
    online::InstallEingangskorbDienste();
    online::InstallOnlineAuftraege();
    online::InstallOnlineKontenSetup();
    online::InstallOnlineProtokoll();
    payments::InstallSendeLauf();
    online::InstallKontenaktualisierung();
    payments::InstallOnlinecenter();
    // Lets the other pages free the online centre through the shell, without knowing the payments
    // layer.
    ShellDienste().OnlinecenterDestroyForm = [] { payments::frmAusgangskorb::destroyForm(); };
    InstallTipActions(&w);
    // Replaces the default environment, so orders can bring the window forward, run the account
    // assistant and refresh a balance.
    SetAuftragUmgebung(std::make_shared<TProgrammUmgebung>());
    TProgrammbefehle::Instance().SetOpenRecentDatabase([](const QString& path) { OpenDatenbankDialog(path, QString(), true, false, false); });

    // A reference to the program-wide record: each assignment below takes effect at once. A copy
    // would change nothing.
    TDbFileHooks& hooks = DbFileHooks();
    // The hooks stay in the record and may be called after the window is gone. They capture this
    // pointer, which is null by then, and not the window reference.
    QPointer<TFormMain> mw(&w);
    // A null first panel (the vault dialog's) leaves the file's panel as it is.
    hooks.statusBar = [mw](const QString& p0, const QString& p1) {
        if (!mw)
            return;
        if (!p0.isNull()) {
            // Cuts off the label by its length without comparing it, so the text has to begin with
            // it: "Aktuelle Datei: Haus" gives "Haus". Null and empty differ here: null leaves the
            // panel alone, empty clears the name.
            mw->SetStatusFile(p0.mid(QStringLiteral("Aktuelle Datei:").size()).trimmed());
            // A new file name means that another file may be open, so the entries are set again at
            // once.
            BeispielSperre(*mw);
        }
        mw->SetStatusTresor(p1);
    };
    // Queued, so the window closes only when control is back in the event loop. The command that
    // asked for the end can finish first and does not lose its window in the middle of its work.
    hooks.endProgram = [mw] {
        if (mw)
            QMetaObject::invokeMethod(mw.data(), &QWidget::close, Qt::QueuedConnection);
    };
    hooks.afterOpen = [mw](bool) {
        if (mw)
            NachDemOeffnen(*mw);
    };
    hooks.beforeClose = [mw] {
        // The closing file keeps the window's place for its next opening.
        if (mw && GlobalDatabase && !mw->isMaximized() && mw->isVisible()) {
            // Stored while the file is still open, because the settings belong to it;
            // NachDemOeffnen reads them back. A maximised or hidden window is left out, so the
            // last normal size is not overwritten.
            ObjUser().SetFensterLinks(mw->x());
            ObjUser().SetFensterTop(mw->y());
            ObjUser().SetFensterBreite(mw->width());
            ObjUser().SetFensterHoehe(mw->height());
        }
        // Runs without the window too, since the stores and pages have to leave the file in any
        // case.
        VorDemSchliessen();
    };
    // Adds the hooks for the login without password, for a new file and for a changed password to
    // the same record.
    InstallBioMausAnmeldung();
    SetLoginPrompter(ShowLoginDialog);
    // Command 42 opens the start data file through the opening part.
    RegisterMainAction(action::StartDatenbankOeffnen, [](int) { return OpenDatabaseAtStart(PendingFile()) ? 1 : 0; });
    // The program's end closes the file as the user interface does: the pages leave (and store what
    // they hold) while it is still open; then the window goes, and the file is packed and backed up
    // (the copy runs on, and the program waits for it before it ends).
    RegisterMainAction(action::CloseDatenbankUI, [&w](int kennwort) {
        // The argument 1 of the action becomes the second parameter, any other value gives false.
        // The window is captured by reference, so RemoveMainWindow has to take the action out
        // before the window is destroyed.
        CloseDatenbankUI(false, kennwort == 1, [&w] {
            w.hide();
            // Passes the hiding on to the window system at once. Otherwise the window could stay
            // visible on the screen while the file is packed and copied.
            QGuiApplication::sync();
        });
        return 1;
    });
    // Only now is it known which actions have a page; the function fills just the gaps.
    RegisterUnavailableActions();
    MenueFreischalten(w);
}

void RemoveMainWindow()
{
    // Registering an empty function takes the action out. These two go first, because the second
    // one holds a reference to the window.
    RegisterMainAction(action::StartDatenbankOeffnen, {});
    RegisterMainAction(action::CloseDatenbankUI, {});
    // Only the names noted by RegisterUnavailableActions are removed. The list is emptied
    // afterwards, so a later InstallMainWindow starts with a fresh one.
    for (const QString& name : RegisteredUnavailable())
        RegisterMainAction(name, {});
    RegisteredUnavailable().clear();
    RemoveTipActions();
    online::RemoveOnline();
    // Frees the demo stock program; InstallMainWindow creates a new one.
    platform::StockProgram().reset();
    online::RemoveEingangskorbDienste();
    online::RemoveOnlineAuftraege();
    RegisterMainAction(action::ShowOnlineHistory, {});
    RemoveHilfe();
    SetBanktabelle({});
    SetLoginPrompter(nullptr);
    SetAuftragUmgebung(nullptr);
    TProgrammbefehle::Instance().SetOpenRecentDatabase(nullptr);
    // An empty record drops all file hooks in one step, including those set by
    // InstallBioMausAnmeldung. After that, closing a file no longer runs VorDemSchliessen from
    // here.
    DbFileHooks() = TDbFileHooks{};
    // Normally done by VorDemSchliessen already; repeated because the hook that runs it has just
    // been removed and a file may still be open.
    SetNoticeStore(nullptr);
    SetUserHistoryStore(nullptr);
    // The services put into ShellDienste by InstallMainWindow itself stay set; their functions
    // capture nothing of the window.
    MainWindowRef() = nullptr;
}

namespace {
// A hook this program fills, with the probe that sees it filled.
THookEntry Prog(const char* hook, const char* installer, std::function<bool()> filled) { return {hook, installer, std::move(filled), nullptr}; }
// Filled by its installer or by its own layer's real default; the layer offers no way to look.
THookEntry Own(const char* hook, const char* installer) { return {hook, installer, {}, nullptr}; }
} // namespace

const std::vector<THookEntry>& HookTable()
{
    // The table is built at the first call, but each probe looks at the present state whenever it
    // is run, so the same table serves before and after installing. Entries made with Own have no
    // probe: test the function before calling it. A new hook belongs here with its installer's
    // name, under the heading of its layer.
    static const std::vector<THookEntry> table{
        // base and platform
        Prog("setMsgBoxHandler", "InstallMessageBoxDialog", [] {
            // The handler can only be read by replacing it, so it is taken out and put straight
            // back. No message may be shown between the two lines. A handler that is set but not
            // interactive does not count as filled.
            auto h = setMsgBoxHandler(nullptr);
            setMsgBoxHandler(h);
            return h && h->interactive();
        }),
        Own("setRecentFilesMenuRefresh", "TFormMain (file menu)"),
        Own("setBankingDataDirProvider", "its layer (per-user data folder)"),
        Own("ExceptionLog DebugViewer, GuiParams ColorPicker/IconFilePicker", "their layer's own dialogs"),
        // data
        Own("TVXRegisteredDatabases::Register (BDE, ODA, IBS, ADO)", "uVXBackends"),
        Own("TDzoDbUpdate::SetNewFileRows/SetAfterSteps", "uDzoDbUpdateSteps"),
        Own("SetDzoRetrySleep", "its layer (sleeps between retries)"),
        Own("TLog::ListenerPresent/ListenerSend", "its layer (no outside debug viewer on this platform)"),
        Prog("TDBMod::GlobaleGeladen/GlobaleSpeichern", "InstallFinanzGlobale",
             [] { return bool(data::financing::TDBMod::GlobaleGeladen()) && bool(data::financing::TDBMod::GlobaleSpeichern()); }),
        Prog("DatabaseHooks().financeOpen/financeDefer/financeClose/afterCreate", "RegisterGlobalDzoFactories", [] {
            // The four belong to one installer, so a single missing one fails the entry.
            const TDatabaseHooks& h = DatabaseHooks();
            return h.financeOpen && h.financeDefer && h.financeClose && h.afterCreate;
        }),
        Prog("DefaultKreditVerknuepfung", "RegisterGlobalDzoFactories", [] { return bool(data::financing::DefaultKreditVerknuepfung()); }),
        Prog("SetGlobalDzoFactory (NichtMehrZeigen, UserHistory, ...)", "RegisterGlobalDzoFactories", [] {
            // The table objects exist only with an open file. Without one there is nothing to look
            // at, and the entry counts as filled; the entries for the stores and the inbox do the
            // same.
            return !GlobalDatabase ||
                   (GlobalDzoAs<TDzoNichtMehrZeigen>(GlobalDzo::NichtMehrZeigen) && GlobalDzoAs<TDzoUserHistory>(GlobalDzo::UserHistory));
        }),
        // entities
        Prog("KreditTerminErzeugen", "RegisterGlobalDzoFactories", [] { return bool(entities::KreditTerminErzeugen()); }),
        Prog("SetKreditZinsAm", "KreditZinsAm (financing store)", [] { return HasKreditZinsAm(); }),
        Prog("SetUmbuchungDienste", "GegenbuchungFrage (TFormGegenbuchungLoeschen), ShowMPInfo, KreditRatenAnteile", [] { return HasUmbuchungDienste(); }),
        Prog("SetDokumentOpener", "DokumentOeffnen (desktop)", [] { return HasDokumentOpener(); }),
        Own("TObjUser::OnShowTutorTips", "TFormMain (tutor timer)"),
        Prog("SetBuchungFortschritt", "InstallProgramServices: the shell's progress window", [] { return HasBuchungFortschritt(); }),
        Prog("TDzoEingangsKorb progress and notice (TEingangsKorbAnzeige)", "afterOpen: payments::SetEingangskorbAnzeige",
             [] { return !GlobalDatabase || payments::EingangskorbAnzeigeGesetzt(); }),
        // shell: dispatcher, history, work area
        Prog("SetCommandDispatcher, RegisterShellCommands", "InstallShellCommands", [] { return IsRegistered(QStringLiteral("mOptionen")); }),
        Own("TProgrammbefehle::SetComponentLookup/SetHistory/SetEndProgram", "InstallShellCommands"),
        Own("TProgrammbefehle::SetBeforeCommand", "InstallBookings (the booking centre saves pending details first)"),
        Prog("TProgrammbefehle::SetOpenRecentDatabase", "InstallMainWindow", [] { return TProgrammbefehle::Instance().HasOpenRecentDatabase(); }),
        Prog("TObjHistory::SetHost", "InstallShellCommands", [] { return TObjHistory::Instance().Host() != nullptr; }),
        Own("TObjHistory::SetUpdateLock, SetCurrentPageNameProvider, SetAktuelleSeitenName", "InstallShellCommands"),
        Own("TObjArbeitsbereich::SetPaneSink/SetTempMenuSink/SetMenus", "InstallShellCommands"),
        Prog("SetMainWindow, SetDeferredCommandPoster", "TFormMain", [] { return MainWindow() != nullptr; }),
        Own("SetButtonBarPanel", "TFormMain"),
        Own("SetHelpOpener, SetHelpPaneNavigator, commands btnHilfe and mSupport", "InstallHilfe"),
        Own("platform::tresor::setAdminDialog", "InstallDatentresorAdmin"),
        Prog("Dates typed with their separators", "InstallProgramServices", [] { return controls::DateTypingInstalled(); }),
        Prog("TChooserList::FokusFarbe", "InstallEditFocusColors", [] { return bool(controls::TChooserList::FokusFarbe()); }),
        Own("TDBMod::AuswahlGeaendert, SetFinanzSettingsQuelle", "InstallFinanzGlobale"),
        // shell: main-window actions
        Prog("RegisterMainAction(StartDatenbankOeffnen)", "InstallMainWindow", [] { return HasMainAction(action::StartDatenbankOeffnen); }),
        Prog("RegisterMainAction(CloseDatenbankUI)", "InstallMainWindow", [] { return HasMainAction(action::CloseDatenbankUI); }),
        Prog("RegisterMainAction(ArbeitsbereichEbene)", "InstallShellCommands", [] { return HasMainAction(action::ArbeitsbereichEbene); }),
        Prog("RegisterMainAction(ShowStartseite, StartseiteLayout, StartseiteNeuAufbauen)", "InstallStartPage", [] {
            return HasMainAction(action::ShowStartseite) && HasMainAction(action::StartseiteLayout) && HasMainAction(action::StartseiteNeuAufbauen);
        }),
        Prog("RegisterMainAction(ShowTipps, ShowTutorTipp, TutorTippSuchen)", "InstallTipActions",
             [] { return HasMainAction(action::ShowTipps) && HasMainAction(action::ShowTutorTipp) && HasMainAction(action::TutorTippSuchen); }),
        Prog("RegisterMainAction(actions of pages not in this build)", "RegisterUnavailableActions", [] {
            // Asks only whether each action has some handler, be it a page's own or the answer
            // registered by RegisterUnavailableActions.
            for (const TUnavailableAction& u : UnavailableActions())
                if (!HasMainAction(u.action))
                    return false;
            return true;
        }),
        Prog("RegisterMainAction(KategorienAuswahl)", "InstallBookings", [] { return HasMainAction(action::KategorienAuswahl); }),
        Prog("RegisterMainAction(ShowBuchungscenter), command mBuchungsCenter", "InstallBookings",
             [] { return HasMainAction(action::ShowBuchungscenter) && IsRegistered(QStringLiteral("mBuchungsCenter")); }),
        Prog("commands btnNeuerBeleg, mAusgabe, mEinnahme, mGutschrift (receipt entry)", "InstallBookings (InstallReceipts)",
             [] { return bookings::ReceiptsInstalliert(); }),
        Prog("RegisterMainAction(SchnellerfassungEinlesen, SchnellerfassungVorhanden)", "InstallDocuments: InstallSchnellerfassung",
             [] { return HasMainAction(action::SchnellerfassungEinlesen) && HasMainAction(action::SchnellerfassungVorhanden); }),
        Prog("RegisterMainAction(IsOnlinecenterOffen), command btnAusgangskorb (alias mAusgangskorb)", "InstallMainWindow: payments::InstallOnlinecenter",
             [] { return payments::OnlinecenterInstalliert(); }),
        Prog("RegisterMainAction(SchnellerfassungAktualisieren), command mSchnellerfassung", "InstallDocuments",
             [] { return HasMainAction(action::SchnellerfassungAktualisieren) && IsRegistered(QStringLiteral("mSchnellerfassung")); }),
        // shell: data file
        Prog("DbFileHooks().statusBar/endProgram", "InstallMainWindow", [] { return DbFileHooks().statusBar && DbFileHooks().endProgram; }),
        Prog("DbFileHooks().afterOpen/beforeClose", "InstallMainWindow", [] { return DbFileHooks().afterOpen && DbFileHooks().beforeClose; }),
        Prog("DbFileHooks().loginWithoutPassword/afterCreate/passwordChanged", "InstallBioMausAnmeldung", [] {
            // Probed apart from the four hooks above, because another installer sets these three.
            return DbFileHooks().loginWithoutPassword && DbFileHooks().afterCreate && DbFileHooks().passwordChanged;
        }),
        Prog("SetLoginPrompter", "ShowLoginDialog", [] {
            // Read by swapping, as with the message handler: the prompter is missing for a moment
            // and then put back, so the probe leaves the state as it found it.
            LoginPrompter p = SetLoginPrompter(nullptr);
            SetLoginPrompter(p);
            return bool(p);
        }),
        Own("SetHinweisAnzeige, SetPasswortDialogRunner", "their layer (notice window, password dialog)"),
        Own("SetSaveAsDialog", "its layer (file dialog)"),
        Prog("SetNoticeStore", "afterOpen: TDzoNichtMehrZeigen", [] { return !GlobalDatabase || NoticeStore(); }),
        Prog("SetUserHistoryStore", "afterOpen: TDzoUserHistory", [] { return !GlobalDatabase || UserHistoryStore(); }),
        // shell: services
        Prog("SetAuftragUmgebung", "TProgrammUmgebung", [] { return typeid(AuftragUmgebung()) != typeid(TAuftragUmgebung); }),
        Own("SetPdfExportDialog", "InstallReports: TFormPDFExport of the reports"),
        Prog("SetPdfDokumentFabrik (the reports' PDF export object)", "InstallReports", [] { return HasPdfDokumentFabrik(); }),
        Prog("ShellDienste().ExecKontoauszugPdf", "InstallReports: statement period dialog", [] { return bool(ShellDienste().ExecKontoauszugPdf); }),
        Prog("ShellDienste().ExecDruckDialog, NextPrintPage", "InstallReports: print dialog",
             [] { return bool(ShellDienste().ExecDruckDialog) && bool(ShellDienste().NextPrintPage); }),
        Prog("ShellDienste().PrintReport", "InstallReports: print window with preview", [] { return bool(ShellDienste().PrintReport); }),
        Own("SetPdfViewer", "its layer (desktop opener)"),
        Own("SetHinweisAbbruch", "InstallOnline: TTrandor::Abbrechen"),
        Own("SimulatedBank::OnSecret (PIN/TAN entry)", "InstallMainWindow: CreateSimulatedBank(BankGeheimnisEingabe)"),
        Prog("online::InstallOnline (banking driver over the simulated bank)", "InstallMainWindow: CreateSimulatedBank",
             [] { return online::Trandor() && online::Trandor()->HatKomponente(); }),
        Own("SetBanktabelle", "InstallMainWindow: BankSucheAus (bank directory)"),
        Prog("platform::StockProgram (the stand-in stock program)", "InstallMainWindow: TDemoBoerse", [] { return bool(platform::StockProgram()); }),
        Prog("SetKategorieDialoge", "InstallBookings", [] { return HasKategorieDialoge(); }),
        Prog("SetAutoRegelnTest", "InstallBookings", [] { return HasAutoRegelnTest(); }),
        // shell: start page
        Own("SetStartVaultDeleteHook, RegisterStartBlockContents", "InstallStartPage"),
        Own("TFormSchaltzentrale::SetDatumDialog, SetCustomizer", "their layer (date dialog, customising dialog)"),
        Own("TFormSchaltzentrale::SetDueProcessor", "InstallMainWindow: planning::InstallPlanning (the run of due schedules)"),
        Prog("SetStartOnlineJobs", "InstallMainWindow: online::InstallKontenaktualisierung (StartOnlineJob)",
             [] { return online::KontenaktualisierungInstalliert(); }),
        Prog("ShellDienste().PrognoseSaldo, command btnPrognose (balance forecast page)", "InstallForecast", [] { return planning::ForecastInstalliert(); }),
        Prog("ShellDienste().ExecVielKontos, ChooseBankverbindung, ExecBankAuswahl, command mBankauswahl",
             "InstallPayments: InstallAuswahlDienste", [] { return payments::AuswahlDiensteInstalliert(); }),
        Prog("command mZinskonditionen", "InstallZinsUpdate (financing calculators)", [] { return ZinsUpdateInstalliert(); }),
        Prog("ShellDienste().ExecHypoDarlehenVar, ExecHypoTilgung", "InstallHypoFormulare (financing calculators)",
             [] { return HypoFormulareInstalliert(); }),
        Prog("ShellDienste().ExecHypoTilgFrei, ExecLebensversicherungsForm, ExecLVAssi, ShowKreditSeite, command btnFinanzierung (alias mFinanzierungen, frmKredit)",
             "InstallFinanzWizards (financing wizards)",
             [] { return FinanzWizardsInstalliert(); }),
        Prog("ShellDienste().AuswertungsFrame, ExecBerichtAnpassen, RegisterMainAction(ShowAuswertung)", "InstallReports: InstallEvaluation",
             [] { return reports::EvaluationInstalliert(); }),
        Prog("reports::AuswertungsDienste().Sonderansicht", "InstallReports: InstallOverview (asset overview, payment lists, comparisons, closings)",
             [] { return reports::OverviewInstalliert(); }),
        Prog("reports::AuswertungsDienste().AuswertungsAuswahl, commands mUebersichtAuswertung, mVBerichte ... mMeineBerichte",
             "InstallReports: InstallSelection", [] { return reports::SelectionInstalliert(); }),
        Prog("reports::AuswertungsDienste().AuswahlZeitraum (period dialog)", "InstallMainWindow: planning::InstallPlanning",
             [] { return planning::AuswahlZeitraumInstalliert(); }),
        Prog("reports::SteuerSeiteOeffnen (income-surplus statement, VAT pre-registration)", "InstallReports: InstallTax",
             [] { return reports::TaxInstalliert(); }),
        Prog("command mPlanungUebersicht (planning overview page)", "InstallMainWindow: planning::InstallPlanning",
             [] { return planning::PlanungUebersichtInstalliert(); }),
        Prog("reports::AuswertungsDienste().FahrzeugAuswertung, WohnnebenkostenAuswertung", "the consumption evaluations' commands (documents)",
             [] { return bool(reports::AuswertungsDienste().FahrzeugAuswertung) && bool(reports::AuswertungsDienste().WohnnebenkostenAuswertung); }),
        Prog("ShellDienste().AuswertungFahrzeuge, AuswertungWohnnebenkosten", "InstallDocuments",
             [] { return bool(ShellDienste().AuswertungFahrzeuge) && bool(ShellDienste().AuswertungWohnnebenkosten); }),
        Prog("ShellDienste().DokumenteFrame, DokumenteFuerBuchungen, DokumenteFuerKonto, DokumentErfassenImFrame, DokumentZuordnenImFrame",
             "InstallDocuments", [] { return documents::DocumentsInstalliert(); }),
        Prog("RegisterMainAction(ImportZahlungsvorlage)", "InstallPayments: ImportZahlungsvorlagen",
             [] { return HasMainAction(action::ImportZahlungsvorlage); }),
        Prog("commands mScheck, mQuittung (cheque printing, receipt pad)", "InstallPayments",
             [] { return IsRegistered(QStringLiteral("mScheck")) && IsRegistered(QStringLiteral("mQuittung")); }),
        Prog("ShellDienste().NeuerAuftragVorgaben", "InstallPayments", [] { return bool(ShellDienste().NeuerAuftragVorgaben); }),
        Prog("ShellDienste().ExecRegelmMarkieren", "InstallPayments", [] { return bool(ShellDienste().ExecRegelmMarkieren); }),
        Prog("ShellDienste().KursiveBuchungBearbeiten", "InstallMainWindow: ExecNeuerAuftrag, ExecEUUeberweisung",
             [] { return bool(ShellDienste().KursiveBuchungBearbeiten); }),
        Prog("RegisterMainAction(NeuerAuftrag), ExecNeuerAuftrag and TFormNeuerAuftrag behind btnNeuerAuftrag, mNeuerAuftrag, "
             "mUeberweisung, mLastschrift, mTerminueberweisung, mDauerauftrag, mEUUeberweisung, mNeueePayAuftrag",
             "InstallPayments", [] {
                 // All eight commands lead to the same dialog. The first one that is not
                 // registered fails the entry, and the action is tested only after them.
                 for (const char* c : {"btnNeuerAuftrag", "mNeuerAuftrag", "mUeberweisung", "mLastschrift", "mTerminueberweisung",
                                       "mDauerauftrag", "mEUUeberweisung", "mNeueePayAuftrag"})
                     if (!IsRegistered(QString::fromLatin1(c)))
                         return false;
                 return HasMainAction(action::NeuerAuftrag);
             }),
        Prog("ShellDienste().ExecKontoAnlegenOhneArt, ExecKontoAnlegenStd", "InstallAccounts",
             [] { return bool(ShellDienste().ExecKontoAnlegenOhneArt) && bool(ShellDienste().ExecKontoAnlegenStd); }),
        Prog("RegisterMainAction(KontoAnlegenStd, KontoAnlegenDepot), commands mNeuesKonto and mneueshaushaltsbuch", "InstallAccounts", [] {
            return HasMainAction(action::KontoAnlegenStd) && HasMainAction(action::KontoAnlegenDepot) && IsRegistered(QStringLiteral("mNeuesKonto"))
                   && IsRegistered(QStringLiteral("mneueshaushaltsbuch"));
        }),
        Prog("SetKontoHilfeQuelle (help and type lists of the access-kind change)", "InstallAccounts",
             [] { return accounts::KontoHilfeQuelleInstalliert(); }),
        Prog("command btnKontoverwaltung, TProgrammbefehle::AddBeforeCommand (account management saves a pending change first)",
             "InstallAccounts", [] {
                 // The booking centre and the account management each add a function that runs
                 // before a command. One alone could be the booking centre's, so only a count of 2
                 // or more shows that the account management is there too.
                 return IsRegistered(QStringLiteral("btnKontoverwaltung")) && TProgrammbefehle::Instance().BeforeCommandCount() >= 2;
             }),
        Prog("ShellDienste().QueueKontoAbfrage", "InstallMainWindow: online::InstallOnlineAuftraege",
             [] { return bool(ShellDienste().QueueKontoAbfrage); }),
        // account commands and the points centre
        Prog("SetKontoverwaltungBefehle (account commands), RegisterMainAction(ShowPunktecenter)", "InstallAccounts: InstallKontoBefehle", [] {
            // Three functions of one record and an action, all set by the same installer; the
            // entry needs all four.
            const accounts::TKontoverwaltungBefehle& b = accounts::KontoverwaltungBefehle();
            return b.Arbeitsbereich && b.Befehl && b.Punktecenter && HasMainAction(action::ShowPunktecenter);
        }),
        Prog("RegisterMainAction(ShowKontoverwaltung) (documents' links open accounts)", "InstallAccounts",
             [] { return HasMainAction(action::ShowKontoverwaltung); }),
        Prog("ShellDienste().QueueKontostandAbfrage, QueueBestandsabfrage, QueueMitteilungAnBank", "InstallMainWindow: online::InstallOnlineAuftraege",
             [] { return online::OnlineAuftraegeInstalliert(); }),
        Prog("ShellDienste().CreateEroeffnungsbuchung, ApplyRegelnEingangskorb, ApplyRegelnAlleKonten, MatchKursiveBuchungen, "
             "ImportEingangskorbUmsaetze, ApplyAbgleich, CountEingangskorbKonto, CountKursiveBuchungen, DeleteAuftragBuchungen, "
             "BuildEingangskorbEintraege",
             "InstallMainWindow: online::InstallEingangskorbDienste", [] { return online::EingangskorbDiensteInstalliert(); }),
        Prog("ShellDienste().ExecDirektOderOnlinecenter", "InstallMainWindow: online::InstallKontenaktualisierung",
             [] { return bool(ShellDienste().ExecDirektOderOnlinecenter); }),
        Prog("ShellDienste().ExecPinAendern, ExecPinTanTransaktion", "InstallMainWindow: online::InstallOnlineAuftraege",
             [] { return bool(ShellDienste().ExecPinAendern) && bool(ShellDienste().ExecPinTanTransaktion); }),
        Prog("ShellDienste().ImportGeldkarteUmsaetze", "InstallMainWindow: online::InstallOnlineAuftraege",
             [] { return bool(ShellDienste().ImportGeldkarteUmsaetze); }),
        Prog("ShellDienste().ExecSicherheitsAgb", "InstallMainWindow: online::InstallOnlineAuftraege",
             [] { return bool(ShellDienste().ExecSicherheitsAgb); }),
        Prog("ShellDienste().SetupOnlineKonten", "InstallMainWindow: online::InstallOnlineKontenSetup",
             [] { return online::OnlineKontenSetupInstalliert(); }),
        Prog("ShellDienste().Kontenauswahl, commands btnKontenAbrufen, mAlleKontenAktualisieren", "InstallMainWindow: online::InstallKontenaktualisierung",
             [] { return online::KontenaktualisierungInstalliert(); }),
        Prog("ShellDienste().ShowPortfolioPage, commands btnDepotCenter (mNeueOrder, mDepotCenter) and mKursakt",
             "InstallMainWindow: securities::InstallSecurities", [] { return securities::SecuritiesInstalliert(); }),
        Prog("ShellDienste().ExecObjektOrder, ExecNeueOrder", "InstallMainWindow: ExecPfObjektOrder, ExecNeueOrder",
             [] { return bool(ShellDienste().ExecObjektOrder) && bool(ShellDienste().ExecNeueOrder); }),
        Prog("ShellDienste().UpdateDepotAusBoerse", "InstallMainWindow: securities::InstallSecurities",
             [] { return bool(ShellDienste().UpdateDepotAusBoerse); }),
        Prog("ShellDienste().BoerseKontenauswahl", "InstallMainWindow: online::InstallKontenaktualisierung",
             [] { return bool(ShellDienste().BoerseKontenauswahl); }),
        Prog("ShellDienste().ImportBoerseDepots", "InstallMainWindow: securities::InstallSecurities",
             [] { return bool(ShellDienste().ImportBoerseDepots); }),
        Prog("RegisterMainAction(ShowOnlineHistory)", "InstallMainWindow: online::InstallOnlineProtokoll",
             [] { return HasMainAction(action::ShowOnlineHistory); }),
        Prog("ShellDienste().SendAusgangskorb, RegisterMainAction(SendeAktiveAuftraege, SaldoAktualisieren)", "InstallMainWindow: payments::InstallSendeLauf",
             [] { return payments::SendeLaufInstalliert(); }),
        Prog("ShellDienste().ProcessFaelligeTermine", "InstallMainWindow: planning::InstallPlanning",
             [] { return bool(ShellDienste().ProcessFaelligeTermine); }),
        Prog("ShellDienste().KreditStand", "GetKreditStand (financing store)", [] { return bool(ShellDienste().KreditStand); }),
        // the booking centre's commands
        Prog("ShellDienste().KreditRatenAnteile, KreditPlanWerte", "GetKreditRatenAnteile, TKreditSpeicher (financing store)",
             [] { return bool(ShellDienste().KreditRatenAnteile) && bool(ShellDienste().KreditPlanWerte); }),
        Prog("ShellDienste().NeuerAuftragAusBuchung", "InstallMainWindow: ExecNeuerAuftrag", [] { return bool(ShellDienste().NeuerAuftragAusBuchung); }),
        Prog("ShellDienste().ExecGehaltsAssistent, commands mGehaltsrechner, mAltersvorsorge, mFoerderrechner", "InstallHousehold: ExecGehaltsAssistent, frmAltersvorsorge, frmTarifvergleichPX",
             [] { return household::GehaltsAssistentInstalliert(); }),
        Prog("commands btnEmpfaenger (mAdressuebersicht), mNeueAdresse, RegisterMainAction(SteuerHinweis), ShellDienste().ShowAdressDetails",
             "InstallHousehold",
             [] { return household::HouseholdInstalliert(); }),
        Prog("commands mImportieren, mExportieren, mExportierenQIF, mExportierenArch, mExportierenSage, ShellDienste().ExecImportAssistent, "
             "the QIF date question",
             "InstallExchange", [] { return exchange::ExchangeInstalliert(); }),
        Prog("exchange::ImportQuellen().DTA (the import assistant's DTA page)", "InstallExchange",
             [] { return bool(exchange::ImportQuellen().DTA); }),
        Prog("exchange::ImportQuellen().ModernCash (the import assistant's ModernCash page)", "InstallExchange",
             [] { return bool(exchange::ImportQuellen().ModernCash); }),
        Prog("exchange::ImportQuellen().Banking4, Banking4Seite (the kit of the other home-banking program)", "InstallExchange: InstallKontakte",
             [] { return exchange::Banking4Installiert(); }),
        Prog("exchange::ImportQuellen().Boerse", "InstallMainWindow (the import assistant's stock-program source)",
             [] { return bool(exchange::ImportQuellen().Boerse); }),
        Prog("exchange::ArchivExport (the export wizard's archive page), exchange::ImportQuellen().Archiv, ArchivKennwortFrage",
             "InstallExchange: InstallArchivExport",
             [] { return bool(exchange::ArchivExport()) && bool(exchange::ImportQuellen().Archiv) && bool(exchange::ArchivKennwortFrage()); }),
        Prog("exchange::ImportQuellen().Kontakte, KontakteVerfuegbar, KontakteSeite, household::AdressDienste().KontakteExport, KontakteImport",
             "InstallExchange: InstallKontakte", [] { return exchange::KontakteInstalliert(); }),
        Prog("the handheld exchange after opening and before closing a file (exchange::MobilNachDemOeffnen, MobilVorDemSchliessen), "
             "exchange::SetMobilPruefliste",
             "NachDemOeffnen, VorDemSchliessen; InstallExchange: InstallKontakte", [] { return exchange::MobilInstalliert(); }),
        Prog("ShellDienste().ExecBuchungTest, command mkontoabgleich", "InstallBookings: ExecBuchungTest",
             [] { return bool(ShellDienste().ExecBuchungTest) && IsRegistered(QStringLiteral("mkontoabgleich")); }),
        Prog("ShellDienste().AbgleichGenerateForm, AbgleichShowForm, AbgleichDestroyForm (the reconciliation page)", "InstallBookings", [] {
            // The page is created, shown and destroyed through separate services, and a caller
            // needs the whole set.
            return bool(ShellDienste().AbgleichGenerateForm) && bool(ShellDienste().AbgleichShowForm) && bool(ShellDienste().AbgleichDestroyForm);
        }),
        Prog("ShellDienste().OnlinecenterDestroyForm (the reconciliation page frees the online centre)",
             "InstallMainWindow: payments::frmAusgangskorb::destroyForm", [] { return bool(ShellDienste().OnlinecenterDestroyForm); }),
        Prog("ShellDienste().RunSteuerCalcEx, RunSteuerShowEx, RunSteuerJahrbereich, RunSteuerJahre",
             "LadeSteuerCalcEx, LadeSteuerShowEx, LadeSteuerJahrbereich, LadeSteuerJahre (taxview by file name)", [] {
                 // Shows that the four functions are set, not that the library can be loaded,
                 // since that is tried only when one of them is called.
                 return bool(ShellDienste().RunSteuerCalcEx) && bool(ShellDienste().RunSteuerShowEx) &&
                        bool(ShellDienste().RunSteuerJahrbereich) && bool(ShellDienste().RunSteuerJahre);
             }),
        // the planning pages
        Prog("commands btnKalender, btnTermine, RegisterMainAction(ShowTerminverwaltung), start page schedule block (kind 4), ShellDienste().ZahlungenFrame", "InstallPlanningPages", [] { return planning::PlanningPagesInstalliert(); }),
        Prog("commands mRegelmBuch, mregelmaessigeeinnahmenausgaben, massistentregelmaessigebuchungen (regular-payments assistant)",
             "InstallMainWindow: planning::InstallPlanning", [] { return planning::ZahlungsAssistentInstalliert(); }),
        Prog("command btnBudget (alias mBudget), RegisterMainAction(ShowBudgetplaner), ShellDienste().KategorieBudget", "InstallBudgetPlaner", [] { return planning::BudgetPlanerInstalliert(); }),
    };
    return table;
}

} // namespace px::app
