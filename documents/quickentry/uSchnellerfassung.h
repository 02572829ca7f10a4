#pragma once
// The main program's side of the quick-entry link without widgets: reading the transfer file into
// the holding tables and resetting it to the master-data lists. Both programs take one lock file
// beside the transfer file for every read-modify-write, so a record the quick-entry program appends
// during an import waits for it and is kept.
#include "documents/quickentry/uTransferDatei.h"

#include <functional>

namespace px {
class TVXDatabase;
}

namespace px::documents {

// The lock file of a transfer file.
QString TransferSperre(const QString& transferdatei);

// The master-data lists of the open database in their order (vehicles, accounts, payment kinds,
// categories of the first tree, payees, document types); null columns left out.
TTransferDaten StammdatenLesen(TVXDatabase* db);

// Reads the transfer file's records into the holding tables in one transaction, stores embedded
// document files as "BSE_" + key + extension in the documents folder, then resets the file to the
// master-data lists. Returns the number of records taken (0 when there were none), -1 when refused
// or failed: then no holding row stays, no file stays and the transfer file is as it was.
// nachZeile runs after each stored row (tests inject failures there).
int BSE_DatenEinlesen(TVXDatabase* db, const QString& transferdatei, const QString& dokumentePfad, QString& fehler,
                      const std::function<void(int zeile)>& nachZeile = {});
// Writes the master-data lists into the file under the lock; records of the quick-entry program
// that wait in it are kept.
bool BSE_StammdatenSchreiben(TVXDatabase* db, const QString& transferdatei, QString& fehler);

} // namespace px::documents
