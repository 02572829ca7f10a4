#pragma once
// Money must never go out twice. Before its request leaves, a send run notes in the data file which
// orders it sends and under which reference; the note of an order goes in the transaction that
// stores the bank's answer to it. Notes left behind mean a run ended between the two (killed, cut
// off, no answer): the next run asks the bank which of those orders it took, stores the bank's
// answers of those as if just sent, and sends only the rest.
#include "payments/send/uAusgangskorbSenden.h"

#include "online/answers/uAntwortHandler.h"

#include <QDomDocument>
#include <QList>
#include <QSet>
#include <QString>

namespace px::payments {

struct TSendeVermerk {
    int akId = 0, kontoId = 0;
    QString referenz;
};

// Orders that move money or change what the bank holds; queries are simply asked again.
bool IstBankAuftrag(int vorgang);

// The notes whose orders are still in the outbox; the others are dropped.
QList<TSendeVermerk> OffeneVermerke();
// A new reference for each order of `jobs` that the bank must not get twice, written in one
// transaction, and set on the order's transaction in the request (the attribute "Referenz").
QList<TSendeVermerk> VermerkeSchreiben(const QList<TSendeAuftrag>& jobs, QDomElement requestRoot);
// Inside the transaction that stores the order's answer.
void VermerkLoeschen(int akId);

// What the question after an interrupted run found.
struct TNachholErgebnis {
    int gefragt = 0;         // orders of the interrupted run still in the outbox
    int angenommen = 0;      // of these the bank had: their answers are stored now
    int zurueckgehalten = 0; // the bank could not be asked: these stay in the outbox, unsent
    QSet<int> auslassen;     // AkIDs this run must not send
};
// Asks the bank about the notes of an interrupted run and stores the answers of the orders it had.
// Says what it found in the run's log, in the online protocol and in one message.
TNachholErgebnis UnterbrochenenLaufKlaeren(online::TSendeLauf& lauf, const TSendeSenke& senke);

} // namespace px::payments
