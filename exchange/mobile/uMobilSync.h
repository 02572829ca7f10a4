#pragma once
// The exchange with the companion program of a handheld device through three files in an exchange
// folder: the balances and latest bookings for the device, and the transactions entered on it.
// Kind 1 "Pocket PC" (Windows-1252, lines ended by CR LF), kind 2 "Nokia 9210" (UTF-16LE with
// byte-order mark, fields ended by LF). Transactions are booked only after the user confirmed them
// in a review list; what could not be booked stays in the device's file.
#include "base/Globals.h"
#include "exchange/common/uImportLauf.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace px::exchange {

struct TMobilGeraet {
    int kind = 0;
    QString name; // "Pocket PC", "Nokia 9210"
    QString ordner;
    QString konten, buchungen, transaktionen; // full paths; empty without a folder
};
TMobilGeraet MobilGeraet(int kind);

// The exchange folder stands in for the synchronisation software's and the program folder (the
// options dialog sets it).
using px::MobilAustauschordner;
using px::SetMobilAustauschordner;
// The briefcase folder of the last synchronised device when it exists, else the exchange folder.
QString GetPocketPCFolder();
QString GetNokiaFolder();

// Every "/" becomes "."; the first 19 characters as date and time; ok false when that is no date.
double ParseMobilDatum(const QString& text, bool& ok);

struct TMobilTransaktion {
    QStringList felder; // as read, in the file's order (9 lines or 10 fields)
    QString datumText, betragText, name, konto, blz, kontonummer, zweck1, zweck2;
    double datum = 0;
    bool datumOk = false;
    double betrag = 0;
    // Resolved before the review list.
    int kontoId = 0;
    QString kontoname;
    bool online = false;
    QString grund; // why it is not booked; empty: it is booked
    QString Zweck() const;
};

struct TMobilDatei {
    QList<TMobilTransaktion> saetze;
    QStringList rest; // the fields of an incomplete last record; they stay in the file
};
TMobilDatei LiesMobilTransaktionen(int kind, const QByteArray& bytes);
// The file holding only these records (and the incomplete rest): empty, or only the byte-order mark.
QByteArray SchreibeMobilTransaktionen(int kind, const QList<TMobilTransaktion>& saetze, const QStringList& rest = {});

// Finds each transaction's account (its name up to the first "(") and refuses unreadable dates.
void PruefeMobilTransaktionen(QList<TMobilTransaktion>& saetze);

struct TMobilErgebnis {
    TImportErgebnis lauf;
    QList<int> gebucht; // indexes of the booked transactions
    int auftraege = 0;  // held-back outbox orders created
    QString Zusammenfassung(const QList<TMobilTransaktion>& saetze) const;
};
// Books the transactions without a refusal, in one run; orders of online accounts are held back.
TMobilErgebnis ImportMobilTransaktionen(const QList<TMobilTransaktion>& saetze);

// The accounts file and the bookings file, written with mode 0600; false with the reason.
QByteArray MobilKontenDatei(int kind);
QByteArray MobilBuchungenDatei(int kind);
bool ExportMobilDaten(int kind, QString& fehler);

// Offers the pending transactions (question, review list, booking), then writes the device's files.
// False after the message when something failed.
bool SyncMobilClient(int kind);

// The review list: true when the user confirmed booking the transactions without a refusal.
using TMobilPruefliste = std::function<bool(const TMobilGeraet& geraet, const QList<TMobilTransaktion>& saetze)>;
void SetMobilPruefliste(TMobilPruefliste f);
TMobilPruefliste& MobilPruefliste();

// Run by the program after a data file was opened and before it is closed, for each device kind
// that is switched on in the options.
void MobilNachDemOeffnen();
void MobilVorDemSchliessen();

} // namespace px::exchange
