#pragma once
// The migration steps, split by version range; AddDbUpdateSteps adds all three ranges in order.
#include "data/database/uDzoDbUpdate.h"

#include <QString>
#include <memory>

namespace px::dbupdate {

void AddStepsTo55(TDbUpdateChain& chain);
void AddStepsTo604(TDbUpdateChain& chain);
void AddStepsTo712(TDbUpdateChain& chain);

// Helpers the steps share.
inline QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}
void Exec(TDzoDbUpdate& u, const QString& sql);
// Runs a lookup on the temporary statement; true when it has a row.
bool Lookup(TDzoDbUpdate& u, const QString& sql);
// The first column of the lookup's row as integer; 0 without row or for NULL.
int LookupInt(TDzoDbUpdate& u, const QString& sql);
// A statement of its own whose values are bound (":name"), never pasted: for values read from the
// file. Set the parameters, then ExecSql; it can run again with new values.
std::unique_ptr<TVXSqlBase> PrepareBound(TDzoDbUpdate& u, const QString& sql);
// A query of its own for loops over several rows; opened.
std::unique_ptr<TVXSqlBase> OpenLoop(TDzoDbUpdate& u, const QString& sql);

// "Checking Berichte.": the account list with every element kept at its first occurrence only;
// a text that is no bracketed list comes back unchanged.
QString RemoveDuplicateListItems(const QString& list);

} // namespace px::dbupdate
