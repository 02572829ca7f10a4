/*
 * Runs each request to the banking component on a worker thread while a local event loop keeps the
 * program alive, and turns the answers into records for the callers. The jobs go through Rufe,
 * which checks the component and reports errors, and from there through Aufruf, which carries out
 * one transfer at a time, guarded by m_laeuft. Events of the component come back queued to this
 * object's thread and end in Zeile and UpdateAngekuendigt. Trandor gives an object only between
 * InstallOnline and RemoveOnline. An object without a component can exist; its requests then
 * report the start error.
 */
#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "online/frmHinweisTDUpdate.h"
#include "platform/Paths.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/global/uHinweis.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace px::online {

namespace {
// Holds the one instance. It is empty before InstallOnline and after RemoveOnline, so users of
// Trandor must expect null.
std::unique_ptr<TTrandor>& Instanz()
{
    static std::unique_ptr<TTrandor> t;
    return t;
}
const QString kOnline = QStringLiteral("Online-Verbindung");
} // namespace

// Shaped like a bank answer, so that a cancelled transfer takes the callers' normal reading path
// and shows up there as a result other than RC_OK.
QString AbbruchAntwort()
{
    return QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_USER_CANCELLED</Ergebnis><Meldung>") + kAbbruchMeldung +
           QStringLiteral("</Meldung></Header></BC_RESPONSE>");
}

// The fallback of GetAvailableBanks. It needs the RC_OK header, since it goes through the same
// check as a real answer.
QString EingebauteBankliste()
{
    return QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis></Header><AdminTransaction><AvailableBanks>"
                          "<Bank><BLZ>01001000</BLZ><Name>HappyDigits</Name><Waehrung>PKT</Waehrung></Bank>"
                          "<Bank><BLZ>12345678</BLZ><Name>SpielBank</Name><Waehrung>PKT</Waehrung></Bank>"
                          "</AvailableBanks></AdminTransaction></BC_RESPONSE>");
}

QString UpdateHinweisText(const QString& ort)
{
    // The location comes from outside: no character of it may open a tag.
    QString o = ort;
    // Both angle brackets are replaced by their percent codes because the text around the location
    // is rich text with tags of its own.
    o.replace(QLatin1Char('<'), QStringLiteral("%3C")).replace(QLatin1Char('>'), QStringLiteral("%3E"));
    return QStringLiteral("Es liegt eine neue Version der Online-Banking Komponenten vor. Das Programm wird dadurch an bankseitige "
                          "Änderungen angepaßt. Es wird empfohlen, stets auf dem aktuellsten Stand zu bleiben. <BR><BR>Ohne "
                          "Aktualisierung könnten Ihre Onlineaufträge nicht oder nur eingeschränkt ausgeführt werden.<BR><BR>"
                          "Das Update finden Sie unter:<BR><B>") +
           o + QStringLiteral("</B><BR><BR>Bitte laden und installieren Sie es selbst von dort.");
}

TTrandor::TTrandor(std::unique_ptr<platform::IBankingComponent> component, QObject* parent) : QObject(parent), m_comp(std::move(component))
{
    // The object stays in place without a component. Nothing is hooked up then, and the methods
    // that use the component test m_comp first.
    if (!m_comp) {
        MsgBox(kStartFehler, mtError, mbOk);
        return;
    }
    QPointer<TTrandor> self(this);
    // Both events may come from the worker thread: they are handled on this object's thread.
    m_comp->OnExecute = [self](const QString& line) {
        QMetaObject::invokeMethod(self.data(), [self, line] { if (self) self->Zeile(line); }, Qt::QueuedConnection);
    };
    m_comp->OnUpdate = [self](const QString& ort) {
        QMetaObject::invokeMethod(self.data(), [self, ort] { if (self) self->UpdateAngekuendigt(ort); }, Qt::QueuedConnection);
    };
    // The component's own path is the starting value, against which SetTdbPfad later compares.
    m_tdbPfad = m_comp->tdbPfad();
}

TTrandor::~TTrandor()
{
    if (m_comp) {
        // A request still running is told to stop before the two events are taken off, while the
        // component still exists.
        m_comp->cancelRequest();
        m_comp->OnExecute = nullptr;
        m_comp->OnUpdate = nullptr;
    }
}

// Appends a time stamp with the kind and, below it, the text. The text passes MaskiereGeheimnisse
// before it reaches the disk. If the file cannot be opened, the entry is dropped and the transfer
// goes on.
void TTrandor::Protokolliere(const QString& art, const QString& text) const
{
    if (!m_logging)
        return;
    const QString dir = QDir(platform::stateDir()).filePath(QStringLiteral("Log"));
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(QStringLiteral("BCRodiver.log")));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + art + QLatin1Char('\n') + MaskiereGeheimnisse(text) +
                 QLatin1Char('\n'))
                    .toUtf8());
}

// Returns only after the worker has ended, although events are handled meanwhile. It does not test
// m_comp; Rufe does that beforehand.
bool TTrandor::Aufruf(const QString& request, QString& answer, QString& error, bool fortschritt)
{
    answer.clear();
    error.clear();
    // The loop below lets other code of this thread run, which could start a second request. It is
    // turned away here before any state of the running one is touched.
    if (m_laeuft) {
        error = QStringLiteral("Es läuft bereits eine Übertragung.");
        return false;
    }
    m_laeuft = true;
    m_abgebrochen = false;
    m_zeilen.clear();
    m_updateOrt.clear();
    m_letzteAnfrage = request;
    Protokolliere(QStringLiteral("Anfrage"), request);

    platform::IBankingComponent* comp = m_comp.get();
    bool ok = false;
    QString a, e;
    QEventLoop loop;
    // The worker writes into this method's local variables by reference. They may be read only
    // after the wait below, and the method must not return before it.
    QThread* worker = QThread::create([comp, &request, &ok, &a, &e] { ok = comp->processRequest(request, a, e); });
    // Connected before the start and queued, so that the quit arrives inside the loop even if the
    // worker is done before the loop begins.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (fortschritt) {
        shell::ShowHinweisTerminate(true, kOnline, QStringLiteral("Verbindung mit dem Bankrechner"));
        if (shell::TFormHinweisTerminate* w = shell::HinweisTerminateFenster()) {
            // Nothing else of the program takes input while the transfer runs.
            w->hide();
            // Qt takes over a changed modality only when the window is shown anew, hence the
            // hiding before and the showing after.
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
        }
    }
    // A bank that works on a long request sends no lines for a while: the run's window hears of the
    // wait at least every 100 ms, so it never looks stuck. The pulse comes at half that, as a busy
    // machine may hold the window's thread back for a while.
    QElapsedTimer gesamt;
    gesamt.start();
    m_seitZeile.start();
    emit Fortschritt(QStringLiteral("Verbindung mit dem Bankrechner"));
    QTimer puls;
    puls.setInterval(10);
    puls.setTimerType(Qt::PreciseTimer);
    connect(&puls, &QTimer::timeout, this, [this, &gesamt] {
        // The timer ticks every 10 ms, but a waiting text goes out only once 40 ms have passed
        // since the last line or the last waiting text. After a cancel there is none.
        if (m_seitZeile.elapsed() < 40 || m_abgebrochen)
            return;
        m_seitZeile.restart();
        const QString z = QStringLiteral("Warten auf die Antwort der Bank (%1 s)").arg(QLocale(QLocale::German).toString(gesamt.elapsed() / 1000.0, 'f', 1));
        // Only to the listeners: the window itself keeps the bank's last line.
        emit Fortschritt(z);
    });
    puls.start();
    worker->start();
    // With the progress window user input must get through, or its cancel button would be dead.
    // Without that window input is held back until the call is over.
    loop.exec(fortschritt ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    puls.stop();
    // The quit only says that the thread is finishing; the wait makes sure it has ended before the
    // object is deleted and the results are read.
    worker->wait();
    delete worker;
    // Queued progress lines and an update announcement sent just before the end.
    QCoreApplication::sendPostedEvents(this);
    if (fortschritt)
        shell::ShowHinweisTerminate(false, QString(), QString());
    // Reset only after the queued events are delivered: a late update notice is thus still put
    // aside, and a late line still reaches the window.
    m_laeuft = false;

    // A failure after a cancel counts as an orderly end, so Rufe shows no error box. A request
    // that succeeded in spite of the cancel keeps its real answer.
    if (!ok && m_abgebrochen) {
        a = AbbruchAntwort();
        ok = true;
    }
    answer = a;
    error = e;
    m_letzteAntwort = answer;
    Protokolliere(QStringLiteral("Antwort"), ok ? answer : QStringLiteral("Fehler: ") + error);
    // Now that m_laeuft is off, the notice kept back during the transfer opens its dialog. It is
    // copied first, since the member is cleared before the call.
    if (!m_updateOrt.isEmpty()) {
        const QString ort = m_updateOrt;
        m_updateOrt.clear();
        UpdateAngekuendigt(ort);
    }
    return ok;
}

// A failed call shows its error here, with secrets masked, and still returns whatever answer there
// is, often an empty one. Callers have to check that the text can be read as an answer.
QString TTrandor::Rufe(const QString& label, const QString& request, bool fortschritt)
{
    if (!m_comp) {
        MsgBox(kStartFehler, mtError, mbOk);
        return QString();
    }
    QString answer, error;
    if (!Aufruf(request, answer, error, fortschritt))
        MsgBox(label + QStringLiteral(": \r\n") + MaskiereGeheimnisse(error), mtError, mbOk);
    return answer;
}

void TTrandor::Zeile(const QString& line)
{
    // Restarting the clock holds the waiting text back while the bank is sending lines of its own.
    m_seitZeile.restart();
    m_zeilen << line;
    emit Fortschritt(line);
    if (shell::TFormHinweisTerminate* w = shell::HinweisTerminateFenster())
        if (m_laeuft && !m_abgebrochen)
            w->SetText(line);
}

void TTrandor::UpdateAngekuendigt(const QString& ort)
{
    // During a transfer the notice waits for its end; nothing is downloaded or started either way.
    if (m_laeuft) {
        m_updateOrt = ort;
        return;
    }
    TFormHinweisTDUpdate dlg(ort, QApplication::activeWindow());
    dlg.exec();
}

bool TTrandor::AccountSetup1(const QString& blz, int kontoTyp, tKeyValueBearbeitung& kv)
{
    kv.Clear();
    // Cleared before the component check, so an early return does not leave the answer of an
    // earlier call behind.
    m_letzteAntwort.clear();
    if (!m_comp) {
        MsgBox(kStartFehler, mtError, mbOk);
        return false;
    }
    const QString answer = Rufe(QStringLiteral("AccountSetup1"), BuildAccountSetup1Request(blz, kontoTyp), false);
    TBCAntwort doc;
    if (doc.Laden(answer) && ReadBCResponseHeader(doc, kv)) {
        const TBCNode z = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/AdminTransaction/AccountSetup/AccountSetup1/ZugangsArten"));
        if (!z.IsNull())
            ReadZugangsArten(z, kv);
        // A readable answer with another result code returns false without a message; the caller
        // finds code and text in kv. The box below is for answers that could not be read.
        return kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_OK");
    }
    MsgBox(QStringLiteral("Server-Verbindungsfehler beim Abruf der Zugangsdaten:\r\n") + kv.GetString(QStringLiteral("RCText")), mtInformation, mbOk);
    return false;
}

namespace {
// One AccountSetup2 answer into the output record; true on RC_OK.
bool Setup2Lesen(const QString& answer, tKeyValueBearbeitung& out)
{
    TBCAntwort doc;
    if (!doc.Laden(answer) || !ReadBCResponseHeader(doc, out))
        return false;
    const TBCNode z = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/AdminTransaction/AccountSetup/AccountSetup2/ZugangsArten"));
    if (!z.IsNull())
        ReadZugangsArten(z, out);
    return out.GetString(QStringLiteral("RC")) == QLatin1String("RC_OK");
}
} // namespace

// Asks once and, if only the validation failed, a second time without it when the user agrees. The
// switch is set in the caller's own input record, which keeps it afterwards.
bool TTrandor::AccountSetup2(tKeyValueBearbeitung& in, tKeyValueBearbeitung& out)
{
    out.Clear();
    if (!m_comp) {
        MsgBox(kStartFehler, mtError, mbOk);
        return false;
    }
    shell::ShowHinweis(true, kOnline, QStringLiteral("Prüfung der Kontodaten"));
    // Outside comfort mode the component does not check the account online.
    if (GetKomfortModus() != 1)
        in.AddBoolean(QStringLiteral("NoValidation"), true);
    QString answer = Rufe(in.GetBooleanDef(QStringLiteral("NoValidation"), false) ? QStringLiteral("AccountSetup2 (NoValidation)")
                                                                                 : QStringLiteral("AccountSetup2"),
                          BuildAccountSetup2Request(in), false);
    shell::ShowHinweis(false, QString(), QString());
    bool ok = Setup2Lesen(answer, out);
    // Only this code leads to the question. Other failures go straight to the final message.
    if (!ok && out.GetString(QStringLiteral("RC")) == QLatin1String("RC_ERRVALIDATIONAS2")) {
        const int a = MsgBox(QStringLiteral("Fehler bei der Prüfung der Kontodaten:\r\n") + out.GetString(QStringLiteral("RCText")) +
                                 QStringLiteral("\r\n\r\nMöchten Sie das Konto trotzdem anlegen?"),
                             mtInformation, mbYesNo);
        if (a == mrYes) {
            in.SetBoolean(QStringLiteral("NoValidation"), true);
            shell::ShowHinweis(true, kOnline, QStringLiteral("Prüfung der Kontodaten"));
            // Emptied so that code and text of the refused first attempt do not mix with the
            // second answer.
            out.Clear();
            answer = Rufe(QStringLiteral("AccountSetup2 (NoValidation)"), BuildAccountSetup2Request(in), false);
            shell::ShowHinweis(false, QString(), QString());
            ok = Setup2Lesen(answer, out);
        } else {
            // The user has just read this text in the question, so it is taken out of the result;
            // the code stays.
            out.RemoveKey(QStringLiteral("RCText"));
            return false;
        }
    }
    if (!ok && out.KeyExists(QStringLiteral("RCText")))
        MsgBox(QStringLiteral("Das Konto konnte durch ein Problem mit der Onlineverbindung nicht angelegt werden!\r\nFehlertext:\r\n") +
                   out.GetString(QStringLiteral("RCText")),
               mtError, mbOk);
    return ok;
}

bool TTrandor::UploadAccounts(const tKeyValueBearbeitung& in, tKeyValueBearbeitung& out)
{
    out.Clear();
    if (!m_comp) {
        MsgBox(kStartFehler, mtError, mbOk);
        return false;
    }
    shell::ShowHinweis(true, kOnline, QStringLiteral("Prüfung der Kontodaten"));
    const QString answer = Rufe(QStringLiteral("UploadAccounts"), BuildUploadAccountsRequest(in), false);
    shell::ShowHinweis(false, QString(), QString());
    out.Clear();
    TBCAntwort doc;
    if (doc.Laden(answer))
        ReadBCResponseHeader(doc, out);
    // An unreadable answer leaves no RC in the record, which compares as not OK. A refusal by the
    // bank gets no box here, only the entries in out.
    return out.GetString(QStringLiteral("RC")) == QLatin1String("RC_OK");
}

QString TTrandor::BusinessTransaction(const QString& request)
{
    return Rufe(QStringLiteral("BusinessTransaction"), request, true);
}

std::unique_ptr<TAvailableBanks> TTrandor::GetAvailableBanks(int kontoTyp)
{
    QString answer;
    if (m_comp)
        answer = BusinessTransaction(BuildAvailableBanksRequest(kontoTyp));
    else
        MsgBox(kStartFehler, mtError, mbOk);
    TBCAntwort doc;
    // A failed, unreadable or cancelled query all end here: RC_USER_CANCELLED is not RC_OK, so the
    // user gets the built-in list of two banks. Null comes back only if that list cannot be loaded
    // either.
    if (!doc.Laden(answer) || !IsErgebnisOk(doc))
        doc.Laden(EingebauteBankliste());
    if (doc.Geladen() && IsErgebnisOk(doc))
        return std::make_unique<TAvailableBanks>(doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/AdminTransaction/AvailableBanks")));
    MsgBox(QStringLiteral("Server-Verbindungsfehler beim Abruf der Unterstützte Banken."), mtInformation, mbOk);
    return nullptr;
}

QString TTrandor::OfflineTransaction(const QString& request)
{
    return Rufe(QStringLiteral("OfflineTransaction"), request, false);
}

void TTrandor::Abbrechen()
{
    if (!m_comp || !m_laeuft)
        return;
    // Set before the component is told, because Aufruf tells a cancel from a real failure by this
    // flag as soon as the request returns.
    m_abgebrochen = true;
    m_comp->cancelRequest();
}

void TTrandor::SetTdbPfad(const QString& pfad)
{
    if (!m_comp || pfad == m_tdbPfad)
        return;
    // Only a changed path is passed on to the component.
    m_tdbPfad = pfad;
    m_comp->setTdbPfad(pfad);
}

bool TTrandor::IsErgebnisOk(const TBCAntwort& doc)
{
    return XmlGetNodeText(doc.Wurzel(), QStringLiteral("BC_RESPONSE/Header/Ergebnis")).trimmed() == QLatin1String("RC_OK");
}

TTrandor* Trandor() { return Instanz().get(); }

void InstallOnline(std::unique_ptr<platform::IBankingComponent> component)
{
    Instanz() = std::make_unique<TTrandor>(std::move(component));
    shell::SetHinweisAbbruch([] {
        // The instance is looked up at the moment of the cancel instead of being captured, so the
        // callback holds no pointer to an object that has been replaced.
        if (TTrandor* t = Trandor())
            t->Abbrechen();
    });
}

void RemoveOnline()
{
    // The cancel callback is taken off before the object is destroyed.
    shell::SetHinweisAbbruch(nullptr);
    Instanz().reset();
}

} // namespace px::online
