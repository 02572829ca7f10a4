#pragma once
// The texts the free-text search of the booking lists looks through, one narrow row per booking
// (table BuchungSuche, keyed by Valuta and BuchungID, with the booking's text fields as they are),
// kept by triggers on Buchung as bookings are added, changed and deleted, whoever writes them. A
// search over a period reads the period's part of this table, some dozen bytes a booking, instead
// of every booking row of it.
#include "data/sql/uVXSqlBase.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace px::entities {

// Creates the table and its triggers when the file lacks them, and fills the table from the
// bookings then (an upgraded file once, like an index). Only on SQLite engines.
void EnsureBuchungSuche(TVXDatabase* db);
// The table and its triggers are there, so it holds every booking's texts.
bool BuchungSucheVollstaendig(TVXDatabase* db);
// The text fields of a booking the table holds, by their names in Buchung and in BuchungSuche.
const QStringList& BuchungSucheFelder();
// For a batch of many new bookings (MonatSummenAufschieben): the insert trigger goes until the
// commit, where the batch's rows are added at once (a trigger has every insert copy the pages it
// touches into the statement journal). False when there was none to take away.
bool BuchungSucheAufschieben(TVXSqlBase* q);
// At that commit: the rows of Buchung in the ranges of row ids added, and the trigger back.
void BuchungSucheNachtragen(TVXDatabase* db, const std::vector<std::pair<std::int64_t, std::int64_t>>& bereiche);

} // namespace px::entities
