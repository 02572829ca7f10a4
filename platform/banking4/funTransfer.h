#pragma once
// The C entries of the home-banking kit as this program calls them. Texts are zero-terminated
// Windows-1252; each callback gets one record (the user callback a name) and answers 0.
#include <cstdint>

extern "C" {
typedef std::int32_t (*funTrNameCallback)(const char* name);
typedef std::int32_t (*funTrRecordCallback)(const void* record);

typedef std::int16_t (*funTrInitialize_t)(std::int32_t reserved, funTrNameCallback users);
typedef std::int16_t (*funTrTerminate_t)();
typedef std::int16_t (*funTrLogin_t)(const char* user, const char* password);
typedef std::int16_t (*funTrLogout_t)();
typedef std::int16_t (*funTrBankAccount_t)(funTrRecordCallback account);
typedef std::int16_t (*funTrTurnover_t)(const char* blz, const char* accountNumber, char* balance, funTrRecordCallback turnover);
typedef std::int16_t (*funTrTransfer_t)(const char* blz, const char* accountNumber, funTrRecordCallback transfer);
typedef std::int16_t (*funTrBeneficiary_t)(funTrRecordCallback beneficiary);
}
