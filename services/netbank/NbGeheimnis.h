#pragma once
// The banking layer's PIN/TAN entry for the banking library: the program's own dialog, shown only
// where a widget application runs; elsewhere nobody can answer and nothing is sent.
#include <QString>

namespace px::services::netbank {

bool DialogSecretEntry(const QString& what, QString& value);

} // namespace px::services::netbank
