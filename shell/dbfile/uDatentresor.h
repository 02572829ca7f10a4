#pragma once
// The shell's steps with the data vault: create, open, ask, store and delete entries, services,
// close, change the password. Each step writes the text of its result to the step log ("/LOG").
#include <QString>

namespace px::shell {

// The answer of every step while the vault library is not available.
constexpr int kTresorNichtGeladen = -9999;

void InitDatentresor();
void DoneDatentresor();
bool DatentresorGeladen();
// Tests switch the library off to see the steps without it; the text is the load error.
void SetDatentresorLadefehler(const QString& error);

int DatentresorAnmelden(const QString& name, const QString& folder, const QString& password);
void TresorOpen(bool withAdmin);
bool TresorIsOpen();
int TresorInsertEntry(const QString& entry, const QString& first, const QString& second, int number, const QString& third);
int TresorDeleteEntry(const QString& entry, const QString& first, const QString& second, int number, const QString& third);
void TresorCreateService(int kind);
void TresorClose();
// Re-seals the named vault; the answer of the library (0 changed).
int TresorChangePassword(const QString& name, const QString& oldPassword, const QString& newPassword);
QString DatentresorFehlerText(int code);

// The last line written to the step log by a vault step (for tests and the "/LOG" display).
QString LetzteTresorMeldung();

} // namespace px::shell
