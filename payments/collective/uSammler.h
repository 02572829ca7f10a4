#pragma once
// Collective orders ("Sammler") of the outbox: a head row (Vorgang 22 or 32) and up to 50 member rows
// (single transfers 20 or single debits 30 of one own account, one currency). The online centre calls
// these commands with the AkIDs of its selections; each command asks and informs through the message
// service as the user expects, runs its writes in one transaction and keeps the head's sum and state
// in step with its members. Widget-free except ExecSammlerWahl (the chooser dialog).
#include <QList>
#include <QString>
#include <functional>

namespace px::payments {

inline constexpr int kMaxSammlerPositionen = 50;

enum class TSammlerErgebnis {
    Ok,
    NichtsGewaehlt,      // no row given: nothing happens
    Zuviele,             // more than 50 members would result ("zuviele Einzelaufträge")
    NichtEinheitlich,    // not only transfers or only debits of one account
    AndereWaehrung,      // members in more than one currency, or not the head's currency
    Abgebrochen,         // the user said "Nein" or left the chooser
    KopfFehlgeschlagen,  // the head row could not be created: nothing grouped
    KeinSammler,         // the row given is no collective head
};

struct TSammlerAntwort {
    TSammlerErgebnis ergebnis = TSammlerErgebnis::NichtsGewaehlt;
    int kopfId = 0;   // the head the command worked on (0: none, or it was deleted)
    QString text;     // the message shown, or why nothing happened
    bool ok() const { return ergebnis == TSammlerErgebnis::Ok; }
};

// The uniform check over outbox rows in selection order: true when all are of kind 20 only or 30
// only and of one account (also for an empty list, then with 0 and 0).
struct TEinheitlich {
    bool ok = true;
    int vorgang = 0;
    int kontoId = 0;
};
TEinheitlich PruefeEinzelauftraege(const QList<int>& akIds);

// "Sammler erstellen": the selected single orders become the members of a new head. Asks when the
// account does not support the collective kind.
TSammlerAntwort SammlerErstellen(const QList<int>& akIds);

// "Zum Sammler hinzufügen": waehle picks the head for a kind (20/30) and account, 0 for none; empty:
// the chooser dialog ExecSammlerWahl.
using TSammlerWahl = std::function<int(int vorgang, int kontoId)>;
TSammlerAntwort SammlerHinzufuegen(const QList<int>& akIds, const TSammlerWahl& waehle = {});

// "Sammler auflösen": every selected head is dissolved into single orders after one question; the
// number of heads dissolved.
int SammlerAufloesen(const QList<int>& akIds);

// "Aus Sammler entfernen": the members become single orders again; a head left without members is
// deleted (kopfId 0 in the answer).
TSammlerAntwort SammlerEntfernen(int kopfId, const QList<int>& mitglieder);

// "Im Sammler löschen": asks, deletes the members with their pending bookings; sum and state of the
// head follow; a head left without members is deleted.
TSammlerAntwort LoeschePositionen(int kopfId, const QList<int>& mitglieder);

// "Status aktivieren" (2) / "Status zurückstellen" (4) of members; the head follows.
void SetStatusPositionen(const QList<int>& mitglieder, int status);

// The member grid's header: "Sammel-Auftrag für das Konto: "..." mit dem Gesamtbetrag: 12,50 €".
QString SammlerKopfText(int kopfId);

// The chooser "Sammler auswählen": the euro heads of the collective kind of vorgang (20 -> 22,
// 30 -> 32) and the account; the chosen head's AkSammlerId or 0.
int ExecSammlerWahl(int vorgang, int kontoId);

} // namespace px::payments
