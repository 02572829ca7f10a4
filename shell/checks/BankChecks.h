#pragma once
// Bank-code, account-number, IBAN and card-number checks for the account, order and address
// dialogs. A check that cannot be made (switched off, bank unknown, bank directory missing) accepts
// the input: a missing directory must never block data entry.
#include <QString>

namespace px::shell {

// True when the pair is acceptable; false only when the bank is listed and the account number fails
// its check method. Follows the user setting BLZKtoNrPruefen.
bool CheckKontoNr(const QString& blz, const QString& kontoNr);

// The name the bank directory lists for a bank code; empty when unknown.
QString BankNameByBLZ(const QString& blz);

// The card kind as the check names it: "Visa-Card", "Eurocard", "American Express" or empty.
QString KreditkartenArt(const QString& kind);

// True when the number passes the Luhn rule (and the prefix and length of a known kind). On refusal
// meldung holds the reason. nummer is kept for callers that pass the kit's extra argument.
bool CheckKreditkartennummer(const QString& kind, const QString& cardNumber, QString& meldung, int nummer = 0);

// The Luhn rule over the digits of the text (blanks ignored; any other character fails).
bool LuhnOk(const QString& digits);

// ISO 13616 check (mod 97) with the country's length for DE; blanks ignored, case folded.
bool CheckIBAN(const QString& iban);
// ISO 9362 form of a BIC (8 or 11 characters); blanks around ignored, upper case required.
bool CheckBIC(const QString& bic);

} // namespace px::shell
