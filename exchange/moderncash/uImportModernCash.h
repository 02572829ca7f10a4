#pragma once
// The ModernCash import: accounts, payees, the statement files with one opening balance per account,
// and the orders of the batches. Accounts are found by bank code and number before one is created,
// a statement file imported before is known by its fingerprint, and the overlap day of two files
// of an account is matched occurrence by occurrence, so the same folder imported twice books
// nothing the second time. Orders are put into the outbox held back.
#include "exchange/common/uImportLauf.h"
#include "exchange/moderncash/uOmikron.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace px::exchange {

struct TMCFragen {
    // The account record (index into the reader's accounts) for a batch; -1 leaves it unassigned.
    // Asked only when the folder holds two accounts or more.
    std::function<int(const TMCBestand& bestand, const QStringList& kontoNamen)> kontoFuerBestand;
    // "Ja" to the bank parameter question.
    std::function<bool()> bankparameter;
    // "Ja" to leading zeros for an account number shorter than 10 digits.
    std::function<bool(const QString& kontonummer)> fuehrendeNullen;
    std::function<void(int pos, int max, const QString& text)> fortschritt;
};

struct TMCErgebnis {
    bool gelesen = false; // false: the folder could not be read, nothing was written
    int kontenNeu = 0, kontenGefunden = 0, adressenNeu = 0;
    int buchungen = 0, eroeffnungen = 0, doppelt = 0, dateienBekannt = 0;
    int termine = 0, auftraege = 0, auftraegeDoppelt = 0;
    std::int64_t auftragSumme = 0; // cents of the orders put into the outbox
    QList<int> neueKonten;
    // The accounts that were there before: found for the account list or given statements.
    QSet<int> vorhandeneKonten;
    // Refusals, failed statement checks, gaps, skipped files: one line each.
    QStringList meldungen;
    QString Zusammenfassung() const;
};

// The whole import of the folder.
TMCErgebnis ImportModernCash(const QString& ordner, const TMCFragen& fragen, const QDateTime& jetzt);

// The next execution on or after now: the start advanced by the interval (weeks or months, the day
// kept and cut to the month's end) while now lies after it; 0 when that passes the end date. A start
// of 0 gives now; an end of 0 means none.
double NaechsterTermin(bool woechentlich, int intervall, double ende, double start, double jetzt);

// The rhythm's schedule keys: false for none ("nicht", empty or unknown).
bool McRhythmus(const QString& rhythmus, bool& wocheMonat, int& turnus);

// After the import: Nein (or a set-up that is not there) sets only the accounts this import created
// offline; Ja hands every account to the online account set-up.
void AktualisiereBankparameter(const TMCFragen& fragen, const QList<int>& neueKonten);

} // namespace px::exchange
