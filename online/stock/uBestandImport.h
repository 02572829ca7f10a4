#pragma once
// The scheduled transfers and standing orders the bank holds for an account, from the inbox into
// the payment calendar as external scheduled payments.
namespace px::online {

// Each enters the account's inbox entries of its kind; only when every one was taken do the entries
// leave the inbox, in one transaction with the calendar rows (a refusal leaves both as they were).
// True when every entry was entered.
bool ImportTerminauftraege(int kontoId);
bool ImportDauerauftraege(int kontoId);
// The account's earlier external payments replaced by the bank's current stock; true when both
// kinds went in.
bool ImportBankBestand(int kontoId);

} // namespace px::online
