#pragma once
// The key a SQLCipher file is opened with. A passphrase costs a PBKDF2 run of 64000 rounds at every
// open, and one file is opened on several connections (the data file, its financing module, status
// checks, backups): the key of a file's salt and passphrase is derived once per process and handed
// to SQLCipher in its raw form.
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace px::jet {

// What sqlite3_key gets for the connection's main file and the passphrase: the raw key with the
// file's salt ("x'<key><salt>'") when the file has its salt already, else the passphrase itself
// (SQLCipher chooses a new file's salt). A passphrase given in raw form is passed on unchanged.
// The salt is read through the connection's own descriptor: a second descriptor on a file that
// this process has open would, when closed, drop every POSIX lock the process holds on it, and
// another process could then take the file's journal away under the open connections.
QByteArray CipherKey(sqlite3* db, const QString& passphrase);

} // namespace px::jet
