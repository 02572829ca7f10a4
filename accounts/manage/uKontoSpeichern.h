#pragma once
// Saving an account of account management: the pending change request completed to one "Edit"
// request, the bank fields validated, an online account switched offline when its bank code or
// number changes, owner names resolved to addresses, and the consequences of a changed loan link
// and of "Keine kursiven Buchungen erzeugen" — all in one transaction. The data vault learns a new
// online access only after the database change succeeded. Widget-free: questions and messages go
// through the message-box service.
#include "accounts/manage/uKontoAenderungen.h"
#include "data/dzo/uKeyValue.h"

#include <QString>

namespace px::accounts {

// The bank and account fields as typed (validated whatever page is selected).
struct TKontoEingaben {
    QString Blz, KontoNr, KontoName, Inhaber1, Inhaber2, Waehrung;
    bool BankPanel = true;
};

// The message of the first field that fails its rule; empty when all pass.
QString PruefeKontoEingaben(const TKontoEingaben& felder, int kontoTyp);

// What the access step (the wizard in access-change mode) answered, when it ran.
struct TZugangsSchritt {
    bool gelaufen = false;
    tKeyValueBearbeitung antwort; // ZugangsArt, Medium
    QString gvs;
    bool onlineGeprueft = true; // the bank's account check passed
};

enum class TSpeichernErgebnis {
    Gespeichert,
    Ungueltig,    // a field failed its rule; the pending edits stay
    Abgebrochen,  // "Abbrechen" at the offline question: the page reloads, the edits are dropped
    Abgelehnt,    // an owner or the account table refused; the pending edits stay
};

struct TSpeichernAntwort {
    TSpeichernErgebnis ergebnis = TSpeichernErgebnis::Abgelehnt;
    tKeyValueBearbeitung request; // the save request as sent
    QString rcText;
    bool neuerOnlineZugang = false;
};

// The save request: a copy of the pending request completed with the stored identity keys, the
// bank name, the access kind and the Old... keys. The account object stands on the account.
tKeyValueBearbeitung BuildSaveRequest(const TKontoAenderungen& aenderungen, const TZugangsSchritt& zugang);

// The whole save of the shown account (positioned in the account object).
TSpeichernAntwort SpeichereKonto(const TKontoAenderungen& aenderungen, const TKontoEingaben& felder, const TZugangsSchritt& zugang);

// The account's rows in outbox, inbox, the inbox work table and the reconciled entries.
void DeleteKontoKorbDaten(int kontoId);

} // namespace px::accounts
