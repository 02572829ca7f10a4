#pragma once
// The rows a new data file holds at version 1, before the migration adds its own: the built-in
// categories, the category trees with the tax tree and a German standard tree, the predefined
// reports and grid layouts, print layouts, rules, text templates, currencies and the lookup
// tables of the securities.
#include "data/sql/uVXSqlBase.h"

namespace px {

class TDzoDbUpdate;

// Inserts the rows into the version-1 tables of the connection (in the caller's transaction).
void InsertTemplateRows(TVXDatabase* db);
// The form the migration chain calls for a new file (TDbUpdateChain::SetNewFileRows).
void InsertTemplateRowsFor(TDzoDbUpdate& update);
// The standard evaluations' filter defaults once the chain has run (TDbUpdateChain::SetAfterSteps).
void ApplyEvaluationFilterDefaultsFor(TDzoDbUpdate& update);

} // namespace px
