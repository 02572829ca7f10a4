#pragma once
// Registering accounts with the banking component: one upload of all accounts, then each account
// answered gets the business transactions the bank reported, or, when the bank refused that one
// account, the access kind "Offline" with the reason told to the user. When the upload fails as a
// whole nothing is known about the accounts: their stored access kinds and transactions stay as
// they are and the failure is reported.
#include "data/dzo/uKeyValue.h"

#include <functional>

namespace px::online {

// The upload (the banking driver's UploadAccounts unless a caller brings its own): true when the
// component accepted it; the answer holds RC, RCText, Anzahl and the indexed Gvs or Meldung.
using TUploadAccounts = std::function<bool(const tKeyValueBearbeitung& in, tKeyValueBearbeitung& out)>;

// The indexed accounts of r (KontoId_n, KontoName_n, ZugangsArt_n, Gvs_n, KontoTyp_n, Blz_n, KontoNr_n,
// KontoWaehrung_n, n from 1); r takes the access kind and transactions written. True when the
// component accepted the upload.
bool SetupOnlineKonten(tKeyValueBearbeitung& r, const TUploadAccounts& upload = {});

// The shell's hook SetupOnlineKonten (the serialised record of account management).
void InstallOnlineKontenSetup();
bool OnlineKontenSetupInstalliert();

} // namespace px::online
