#pragma once
// The financing tables of a data file, the stored queries (views) the financing screens run by name,
// and the template file "Vorlage.pxv" they are aligned from.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace px::data::financing {

class TFinanzDb;

// The schema version of the financing tables that the program works with.
constexpr const char* kFinanzVersion = "3.0";

// The CREATE TABLE statements of the 22 financing tables.
const QStringList& FinanzTabellen();
// Name and CREATE VIEW statement of each stored query. Views take no parameters: callers filter by
// the key columns (FPlanIndex, ObjectIndex, Index) and divide amounts by the currency factor.
const std::vector<std::pair<QString, QString>>& FinanzAbfragen();
// Tables, views and the version row "3.0", in one transaction.
void CreateFinanzSchema(TFinanzDb& db);

// The installed template, else the one in the user's data folder.
QString FinanzVorlagePfad();
// Whether the file is a data file of the installation's key holding the given tables.
bool OeffnetSichMitTabellen(const QString& file, const QStringList& tables);
// Puts the new file in the place of file in one step (the old one, if any, goes with it).
bool ErsetzeDurch(const QString& neu, const QString& file);
// Writes a template (keyed with the data-file password) under a temporary name and renames it.
bool CreateFinanzVorlage(const QString& file, QString* reason = nullptr);
// The template's path, created from code on first use; empty when it cannot be made.
QString EnsureFinanzVorlage();

} // namespace px::data::financing
