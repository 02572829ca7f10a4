#pragma once
// The schema of a new data file: the tables of version 1 and the version row "1". The migration
// chain carries the file on to the current version when it is opened.
#include "data/sql/uVXSqlBase.h"

#include <QStringList>

namespace px {

// The CREATE TABLE statements of version 1 (Jet dialect).
const QStringList& SchemaV1Statements();
// Creates the version-1 tables, the version row and the rows a new file starts with
// (TDbUpdateChain::NewFileRows), in one transaction.
void CreateSchemaV1(TVXDatabase* db);
// A new data file through the configured back-end (ConnectFromIni); refuses an existing file.
// The file is at version 1 afterwards and closed; OpenDatenbank migrates it.
bool CreateDatenbank(const QString& file, const QString& password);

} // namespace px
