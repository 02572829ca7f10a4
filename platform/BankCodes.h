#pragma once
// German bank codes and account numbers against the Bundesbank directory that ktoblzcheck ships,
// and the IBAN check. The directory is read once per process.
#include <QString>

namespace px::platform {

enum class KontoPruefung {
    Ok,
    Fehler,        // the bank is listed and the number fails its check method
    BankUnbekannt, // the directory does not list the bank code
    NichtPruefbar  // no directory, or the bank's method cannot be checked
};

// Blanks in either text are ignored.
KontoPruefung checkBankAccount(const QString& blz, const QString& account);
// The name the directory lists for a bank code; empty when unknown.
QString bankNameByCode(const QString& blz);
// ISO 13616: form, mod 97 and the length of a German IBAN (22); blanks ignored, case folded.
bool ibanValid(const QString& iban);
// ISO 9362: 4 letters bank, 2 letters country, 2 letters or digits place, optionally 3 letters or
// digits branch; upper case, blanks around ignored.
bool bicValid(const QString& bic);

} // namespace px::platform
