#pragma once
// The banking layer's PIN/TAN entry for the banking library: the program's own dialog, in the
// caller's widget application or in the one the library made for a caller without Qt. Where the
// caller's process cannot show it (a Qt program without windows, a call from a thread that runs no
// event loop of the application) the dialog comes up in a program of its own beside the library,
// which hands the typed value back through a pipe. Without a screen nobody can answer and nothing
// is sent.
#include <QString>

namespace px::services::netbank {

bool DialogSecretEntry(const QString& what, QString& value);

// The dialog itself, on the calling thread of a widget application.
bool AskInThisProcess(const QString& what, QString& value);

// The program that shows the dialog for a caller that cannot: "pxbankgeheimnis PIN".
QString SecretEntryProgram();

} // namespace px::services::netbank
