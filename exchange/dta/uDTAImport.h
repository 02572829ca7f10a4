#pragma once
// A DTAUS file into one own account: a booking and an outbox order per payment. The orders are
// created held back (the user releases them in the online centre), so a file from a shared folder
// never sends payments on its own.
#include "exchange/common/uImportLauf.h"

#include <QString>
#include <QStringList>

namespace px::payments {
class TDTAObject;
struct RecSatzC;
} // namespace px::payments

namespace px::exchange {

// Right-aligned to 10 digits with leading zeros; a longer number keeps its last 10 characters.
QString PadKontonummer10(const QString& kontonummer);

// The record's first purpose line, then one line per extension part of kind "02" (29 characters:
// kind and 27 characters of text); parts of other kinds add none.
QStringList DTAZweckZeilen(const payments::RecSatzC& rec);

// The file's header data as the DTA page shows it.
struct TDTAInfo {
    bool gueltig = false;
    QString fehler; // the reader's text when the file was refused
    QString header, blz, kontonr, anzahl, summeBetrag, summeKontoNr, summeBLZ, info;
    int kontoId = 0; // the online account found, 0 = none
    QString kontoname;
    QString offlineHinweis; // the account exists offline only
};
// Loads the file into dta (the reader refuses a file whose sums disagree with its E record).
TDTAInfo LiesDTAInfo(payments::TDTAObject& dta, const QString& datei);

// The summary the user confirms before the import.
QString DTAZusammenfassung(const payments::TDTAObject& dta, const QString& kontoname);

// Books every payment of the loaded file into the account, with its held-back order; everything
// in one transaction, refusals collected; the file's fingerprint is remembered with it.
TImportErgebnis ImportiereDTA(const payments::TDTAObject& dta, int kontoId, const std::function<void(int)>& fortschritt = {},
                              const QString& fingerabdruck = {});

// The file's account when the file check found none: with the name the user entered (an empty
// name asks for one), the number padded to 10 digits on request, an online account of that bank
// code and number taken as it is, else a giro account created offline with the file's owner as its
// own address and put into its block of the start page. The KontoID, 0 when there is none (the
// user was told why). With neu the caller tells the user of a new account (set when one was made).
int DTAKontoAnlegen(const payments::TDTAObject& dta, const QString& kontoname, bool* neu = nullptr);

// The whole import behind the assistant's DTA page: file check, the account (created under
// kontoname when the file's account is not there), summary, file known before, booking with the
// progress window when mitFortschritt, and the result with its orders. A new account commits with
// its bookings and orders. False when nothing or not everything was booked. fortschritt: called
// with the number of payments booked so far.
bool DTADateiImportieren(const QString& datei, const QString& kontoname = {}, bool mitFortschritt = false,
                         const std::function<void(int)>& fortschritt = {});

} // namespace px::exchange
