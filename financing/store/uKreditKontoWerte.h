#pragma once
// Values of the block a loan account is linked to, read through the account.
#include "data/sql/uVXSqlBase.h"
#include "financing/store/uKreditSpeicher.h"

namespace px::financing {

// Repayment, interest and instalment of the last instalment near the date from the schedule part of
// the account's block (0/1 its schedule; 2, 3 the second schedule and the pre-financing loan), and
// the account's two categories. A missing account is reported; every failure gives zeros and false.
bool GetKreditRatenAnteile(TVXDatabase* db, TKreditSpeicher& store, int kontoId, double& tilgung, double date, double& zins, double& rate,
                           int& zinsKategorie, int& tilgungKategorie, int part);

// The payment rows of the schedule part of the account's block on the first payment day after the
// date; true when there are any, and the date becomes that day. A missing account is reported.
bool CalcKreditWerte(TVXDatabase* db, TKreditSpeicher& store, int kontoId, int part, double& date, std::vector<TPlanZeile>& rows);

// The value at the date of the financing plan block a loan or building-savings account is linked to;
// 0 without a link, for a missing account or while the financing file is not open.
double GetKreditStand(TVXDatabase* db, int kontoId, double date);

} // namespace px::financing
