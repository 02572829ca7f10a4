#pragma once
// The running balances' shifts by day (table StandVerschiebung): a change to an account's bookings
// moves the running balances of every later booking, and writing them all would cost a write of
// every later row. Instead the booking's own day is corrected row by row and every later day gets
// one entry here: the running balance of a real unsplit booking of account K on day t is its Stand
// plus the sum of Cent over K's entries with AbTag <= t (whole cents). A full recomputation folds
// the entries it covers back into the rows, so after one the column Stand alone is right again.
//
// Cost on writes: a back-dated change writes the rows of its own day that follow it and one small
// entry (two statements on a table of at most one row per day of the account); reading a running
// balance adds one index range over the account's entries, which are few.
#include "data/sql/uVXSqlBase.h"

#include <QString>
#include <cstdint>

namespace px::entities {

// Creates the table when the file has none (every opening of a bookings object calls it).
void EnsureStandVerschiebung(TVXDatabase* db);
// The sum of the account's entries up to and including the day (day numbers; fractions drop).
std::int64_t StandVerschiebungBis(TVXSqlBase* q, int kontoId, double tag);
// Every real unsplit booking of the account from day abTag on gains cents.
void StandVerschieben(TVXSqlBase* q, int kontoId, double abTag, std::int64_t cents);
// Drops the account's entries after the day (nachTag < 0: all of them), once a recomputation has
// written their amounts into the rows.
void StandVerschiebungEntfernen(TVXSqlBase* q, int kontoId, double nachTag);
// Writes every entry into the rows it shifts and drops them all, in one transaction: a closed file
// holds its running balances in the column Stand alone, for whatever reads it.
void StandVerschiebungFalten(TVXDatabase* db);
// The running balance of a row of table (or alias) t as an SQL expression in euros: Stand plus the
// entries up to its day for a real unsplit booking, Stand as stored for any other row.
QString StandAusdruck(const QString& t = QStringLiteral("Buchung"));

} // namespace px::entities
