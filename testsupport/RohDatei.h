#pragma once
// The raw floor of the benchmarks: a data file opened through the SQLCipher C API and keyed as the
// program keys a file without its own password (the installation's password).
#include "data/crypto/uDefaultPasswords.h"
#include "data/jet/uJetFunctions.h"

#include <QByteArray>
#include <QString>
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <string>

namespace px::bench {

// Throws with the engine's message on anything but OK, ROW or DONE.
inline void Pruefe(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

inline sqlite3* OeffneRoh(const QString& datei)
{
    sqlite3* db = nullptr;
    Pruefe(sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    const QByteArray key = DefaultDatenbankPasswort().toUtf8();
    Pruefe(sqlite3_key(db, key.constData(), int(key.size())), db);
    // Text columns and their indexes compare as the program does.
    Pruefe(sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, jet::collateJet), db);
    return db;
}

} // namespace px::bench
