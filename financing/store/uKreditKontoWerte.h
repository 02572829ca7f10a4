#pragma once
// Values of the block a loan account is linked to, read through the account.
#include "data/uVXSqlBase.h"
#include "financing/store/uKreditSpeicher.h"

namespace px::financing {

// Repayment, interest and instalment of the last instalment near the date from the schedule part of
// the account's block (0/1 its schedule; 2, 3 the second schedule and the pre-financing loan), and
// the account's two categories. A missing account is reported; every failure gives zeros and false.
bool GetKreditRatenAnteile(TVXDatabase* db, TKreditSpeicher& store, int kontoId, double& tilgung, double date, double& zins, double& rate,
                           int& zinsKategorie, int& tilgungKategorie, int part);

} // namespace px::financing
