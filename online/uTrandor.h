#pragma once
// The driver of the banking component: one instance for the run of the program. Every call runs
// in a worker thread while this thread keeps serving its events (the progress window with its
// cancel button, the component's progress lines, timers); a call never starts while one runs.
#include "data/dzo/uKeyValue.h"
#include "online/uZugangsarten.h"
#include "platform/banking/BankingComponent.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <memory>

namespace px::online {

inline const QString kStartFehler = QStringLiteral(
    "Die Trandor-Komponenten konnten nicht gestartet werden.\r\nBitte installieren Sie die Trandor-Komponenten neu!");
inline const QString kAbbruchText = QStringLiteral("Übertragung wird abgebrochen. Bitte warten...");
inline const QString kAbbruchMeldung = QStringLiteral("Die Übertragung wurde vom Benutzer abgebrochen.");

// The answer that stands for a transfer the user broke off.
QString AbbruchAntwort();
// The built-in bank list used when the component gives none.
QString EingebauteBankliste();
// The notice shown for an announced component update: where it can be found; nothing is fetched.
QString UpdateHinweisText(const QString& ort);

class TTrandor : public QObject {
    Q_OBJECT
public:
    // Without a component every call shows the start error (shown here once as well).
    explicit TTrandor(std::unique_ptr<platform::IBankingComponent> component, QObject* parent = nullptr);
    ~TTrandor() override;

    bool HatKomponente() const { return bool(m_comp); }
    bool Laeuft() const { return m_laeuft; }

    bool AccountSetup1(const QString& blz, int kontoTyp, tKeyValueBearbeitung& kv);
    bool AccountSetup2(tKeyValueBearbeitung& in, tKeyValueBearbeitung& out);
    bool UploadAccounts(const tKeyValueBearbeitung& in, tKeyValueBearbeitung& out);
    // One online transfer with the cancellable progress window; the answer text (empty on failure).
    QString BusinessTransaction(const QString& request);
    // The banks supporting an account type; the built-in list when the component gives none;
    // nullptr when not even that can be read.
    std::unique_ptr<TAvailableBanks> GetAvailableBanks(int kontoTyp);
    // A request that needs no bank connection: no progress window.
    QString OfflineTransaction(const QString& request);
    void Abbrechen();
    // Passed on only when it differs from the path passed last.
    void SetTdbPfad(const QString& pfad);
    QString TdbPfad() const { return m_tdbPfad; }
    // Requests and answers go to the online log, masked, while this is on.
    void SetLogging(bool an) { m_logging = an; }
    static bool IsErgebnisOk(const TBCAntwort& doc);

    QString LetzteAnfrage() const { return m_letzteAnfrage; }
    QString LetzteAntwort() const { return m_letzteAntwort; }
    // The progress lines of the last transfer.
    QStringList Fortschrittszeilen() const { return m_zeilen; }

signals:
    // Each progress line of the component as it arrives.
    void Fortschritt(const QString& line);

private:
    // Runs one request in the worker thread; false with the reason when the component gave none.
    bool Aufruf(const QString& request, QString& answer, QString& error, bool fortschritt);
    // The call with the component's error shown under the operation's label.
    QString Rufe(const QString& label, const QString& request, bool fortschritt);
    void Zeile(const QString& line);
    void UpdateAngekuendigt(const QString& ort);
    void Protokolliere(const QString& art, const QString& text) const;

    std::unique_ptr<platform::IBankingComponent> m_comp;
    QString m_tdbPfad, m_letzteAnfrage, m_letzteAntwort, m_updateOrt;
    QStringList m_zeilen;
    bool m_laeuft = false, m_abgebrochen = false, m_logging = false;
    // Since the last progress line: the driver reports the wait itself when the bank is silent.
    QElapsedTimer m_seitZeile;
};

// The program's driver (nullptr before InstallOnline and after RemoveOnline).
TTrandor* Trandor();
// Made at program start with the component the program uses; also wires the progress window's
// cancel button to it.
void InstallOnline(std::unique_ptr<platform::IBankingComponent> component);
void RemoveOnline();

} // namespace px::online
