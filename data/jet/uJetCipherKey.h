#pragma once
// The key a SQLCipher file is opened with. A passphrase costs a PBKDF2 run of 64000 rounds at every
// open, and one file is opened on several connections (the data file, its financing module, status
// checks, backups): the key of a file's salt and passphrase is derived once per process and handed
// to SQLCipher in its raw form.
#include <QByteArray>
#include <QString>

namespace px::jet {

// What sqlite3_key gets for the file and the passphrase: the raw key with the file's salt
// ("x'<key><salt>'") when the file has its salt already, else the passphrase itself (SQLCipher
// chooses a new file's salt). A passphrase given in raw form is passed on unchanged.
QByteArray CipherKey(const QString& file, const QString& passphrase);

} // namespace px::jet
