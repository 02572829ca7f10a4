#pragma once
// Loan accounts linked to a building block of a financing plan: reading the link, re-pointing or
// dissolving it, and the one-time conversion of old loan accounts at database open.
#include "data/sql/uVXSqlBase.h"

#include <functional>
#include <vector>

namespace px {
class TDzoKontoIntern;
}

namespace px::entities {

// Creates the loan schedules (Art 39) of an account from now; set by the schedules.
std::function<void(int kontoId)>& KreditTerminErzeugen();

// The loan accounts (type 304 with link type 0 or 1), on the accounts object's query shared with its
// online-status list; true when there is one.
bool QtHypothekenKonten(TDzoKontoIntern& konten, TVXDataSet*& out);
// The financing plans of the module's current property (FPlanIndex, Bezeichnung, ...); null while
// the module has no file open. The dataset stays the module's.
TVXDataSet* GetFPlanDataSet();
// The loans of a plan (Name, DBIndex, iTyp = the account link type, Betrag in shown amounts) on the
// module's block query, which keeps that query from then on; null while no file is open.
TVXDataSet* OpenFPlanKredite(int plan);

// The link of an account; false when the account does not exist.
bool GetKreditDaten(TVXDatabase* db, int kontoId, int& plan, int& index, int& typ);
// The categories of the first account linked to the block that has one.
bool GetKreditKategorien(TVXDatabase* db, int plan, int index, int typ, int& zinsKategorie, int& tilgungKategorie);
// Re-points (one block) or dissolves (old plan only, new plan -1: a whole plan) the links; the
// accounts' loan schedules are deleted and, while still linked, made anew. Gives the accounts.
std::vector<int> UpdateKreditVerknuepfung(TVXDatabase* db, int oldPlan, int oldIndex, int oldTyp, int newPlan, int newIndex, int newTyp);
// Every loan account (type 304) loses its interest, resp. repayment category; with a category only
// the accounts that have it (when the category is deleted).
void ClearZinskategorieByTyp(TVXDatabase* db);
void ClearTilgungskategorieByTyp(TVXDatabase* db);
void ClearZinskategorie(TVXDatabase* db, int kategorie);
void ClearTilgungskategorie(TVXDatabase* db, int kategorie);
void SetLaufzeitById(TVXDatabase* db, int kontoId, int laufzeit);

// Accounts converted by the migration (KontoTyp 304, plan 7552, term -999999) get their schedules
// and statement report once; the note tells how many.
void UpdateAlteKredite(TVXDatabase* db);

// Puts the financing data module and the loan-account links into the database opening.
void RegisterFinancingEntities();

} // namespace px::entities
