#pragma once
// The send run: the active outbox jobs become one request for the account jobs and one for the
// quote job, go to the banking driver, and every job's answer goes to the handler of its kind.
// No window of its own: progress lines go to the run's log sink, questions through the message
// box; the preview comes from the sink, the receipts and the update checks from the sink when it
// brings its own, else from the program's print window and checks.
#include "online/uBTBuilder.h"

#include <QList>
#include <QString>
#include <functional>

namespace px::payments {

// One job of a run as the outbox holds it.
struct TSendeAuftrag {
    online::TAuftrag a;
    int ursprung = 0;
    QList<online::TAuftrag> member; // the members of a collective order
};

// What the caller of a run sees and decides.
struct TSendeSenke {
    // A progress line: the run's own and the banking component's.
    std::function<void(const QString&)> zeile;
    // After each dispatched job (done, total): lets a window repaint its list.
    std::function<void(int, int)> fortschritt;
    // The send preview of a normal run; false stops the run.
    std::function<bool(const QList<TSendeAuftrag>&)> vorschau;
    // Prints the receipts of the orders sent (bookings marked for printing); the count printed.
    // Empty: the program's receipt print.
    std::function<int()> belegeDrucken;
    // The checks after a normal run; empty: the program's own. True when a newer version exists.
    std::function<bool()> updatePruefung;
    std::function<void()> infoPruefung;
};

struct TSendeErgebnis {
    bool gesendet = false;     // the requests went out, an answer was accepted and no job failed
    bool erreicht = false;     // the run got past the preview
    bool teilfehler = false;   // a collective order came back partly refused
    bool abgebrochen = false;  // the user broke off while the bank worked
    bool uebernehmen = false;  // received data waits for an account that takes it over by itself
    bool kontoAuftraege = false, kursAuftraege = false;
    bool neueVersion = false;  // the update check found a newer version
    bool zurStartseite = false; // the user chose to go to the start page
    int auftraege = 0;         // jobs of the run
    int gesendeteTransaktionen = 0;
};

// The jobs of a run in send order: active, marked to send, listed; `nurDirekt` only those marked
// for the next direct run.
QList<TSendeAuftrag> LiesZuSendende(bool nurDirekt);
// The ordering account as the request builders need it.
online::TAuftragKonto LiesAuftragKonto(int kontoId);

// The run. `direkt`: only the direct jobs, no preview and no follow-up questions. `kontoLauf`:
// afterwards the rules run over the account's statements only (all accounts for account 0).
TSendeErgebnis AkAuftraegeAbschicken(bool direkt, bool kontoLauf, int kontoId, const TSendeSenke& senke);

// True while a direct run works; the online centre leaves its menus alone meanwhile.
bool DirektLaufAktiv();
// Told once a direct run has ended (one listener, the online centre; empty removes it).
void SetDirektLaufEnde(std::function<void()> f);

// The direct run of the jobs queued with "send at once": false when nothing was sent or a job
// failed or no answer came back (the caller then shows the online protocol).
bool SendAusgangskorb(bool kontoLauf, int kontoId, const TSendeSenke& senke = {});

// The direct run as an account's own (its statements stay in the inbox); when it fails, `fehler`
// names why: the protocol's failure lines of the run, or that the bank did not answer.
bool SendKontoLauf(int kontoId, QString& fehler);

// The sink the program's direct runs use: progress lines to the notice window.
TSendeSenke& StandardSenke();

// The receipts of the orders of the last run (marked and no longer waiting) through the print
// window, one a page; the count printed.
int DruckeGesendeteBelege();

inline const QString kStartseiteFrage = QStringLiteral("Möchten Sie jetzt zur Startseite wechseln?");

} // namespace px::payments
