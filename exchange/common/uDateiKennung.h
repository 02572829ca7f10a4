#pragma once
// Files imported before, by their content's fingerprint per account (user settings rows of group
// "Importdatei"): a known file asks before it is booked again.
#include <QByteArray>
#include <QString>

namespace px::exchange {

QString DateiFingerabdruck(const QByteArray& inhalt);
bool DateiBekannt(int kontoId, const QString& fingerabdruck);
// Inside the import's transaction: a rolled-back import forgets the file again.
void DateiMerken(int kontoId, const QString& fingerabdruck);
// True when the file is new for the account or the user wants it booked again; without a file
// name the question speaks of a table.
bool DateiErneutImportieren(int kontoId, const QString& fingerabdruck, const QString& dateiName);

} // namespace px::exchange
