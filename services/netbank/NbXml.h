#pragma once
// The documents the banking library exchanges with the banking component: the requests it writes
// (login, logout, single and collective orders) from the request record, and the answer it reads
// back into a record. Answers are read without DTDs or entities and within size and depth limits.
#include "data/dzo/uKeyValue.h"

#include <QString>

namespace px::services::netbank {

inline constexpr std::int32_t kRcBadAmount = -1007;
inline constexpr std::int32_t kRcBadKind = -1008;

QString NewLoginRequest(const QString& userName = {}, const QString& password = {});
QString NewLogoutRequest();

// The order request for the record's `Aktion` ("UEB", "LAS": the plain order keys; "SUB", "SLA":
// the indexed orders 1..Anzahl). 0, or -1007 for an amount that is no German number (nothing is
// built), or -1008 for another `Aktion`.
std::int32_t BuildOrderRequest(const tKeyValueBearbeitung& request, QString& xml);
// The request with an empty NoValidation as the last child of its BusinessTransaction; unchanged
// when it has none or does not parse.
QString AddNoValidation(const QString& xml);
// A German amount ("1234,56", "1.234,56", "-5,00") as the document's number with a point and two
// decimals, rounded commercially; false when the text is no such number ("1,234,56").
bool AmountToXml(const QString& text, QString& out);
// The answer into the record: RC (the header's Ergebnis, -1 without header or for a broken
// document), RCText, and for RC_OK and RC_WARNING the access kinds and the uploaded accounts.
void ParseResponse(const QString& text, tKeyValueBearbeitung& record);

} // namespace px::services::netbank
