#pragma once
// The bookings' sums by account, month of Valuta, category of tree 1, state, split part, sign and
// whether they are balances (table BuchungMonatSumme), kept by triggers on Buchung as bookings are added, changed and deleted,
// whoever writes them. An evaluation by category and month whose filter these columns answer reads
// some thousand sums instead of every booking of its period.
//
// Cost on writes: every new and every deleted booking runs two statements on this table (a row
// looked up by its key and changed in place), a change of amount, date, account, category, state or
// split part four; other changes (running balances, texts) none. Deleting the earliest booking of a
// sum only marks that sum's earliest date unknown; the evaluation finds it again from the month's
// rows when it needs it. Bookings that lack one of the columns are only counted: while there are
// any, the evaluations read the bookings. A batch of bookings (an import) adds its sums once, at its
// commit (MonatSummenAufschieben), a large deletion takes them off once (BuchungenLoeschen).
#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace px::entities {

// Creates the table and its triggers when the file lacks them, and fills the table from the
// bookings then (an upgraded file once, like an index).
void EnsureBuchungMonatSumme(TVXDatabase* db);
// False when the file has bookings the table cannot hold (then it must not stand in for them).
bool BuchungMonatSummeVollstaendig(TVXDatabase* db);
// For a batch of many new bookings in the caller's transaction: the rows added from now on are
// summed once, just before the transaction commits, instead of by the insert triggers row by row
// (a trigger makes every insert copy each page it touches into the statement journal, encrypted
// once more). Until then the insert triggers are gone inside the transaction, so that the table
// does not count as complete there; a rollback brings them back with everything else. A new row
// changed or deleted again before the commit has the table built anew from the bookings. False when
// nothing changed: no transaction or a savepoint open, an engine that is not SQLite, sums not kept.
bool MonatSummenAufschieben(TVXDatabase* db);
// Deletes the bookings that meet any of the conditions (on Buchung, each seen before any row goes),
// in the caller's transaction or one of its own. Their sums are taken off by a few set-based
// statements first, the same as the delete triggers leave them, and the rows then go without those
// triggers, which run two statements for each row and have the delete copy every page it touches
// into the statement journal. When at least half the bookings go, the table's indexes are built
// anew on the rest instead of losing every row one by one. On Firebird each condition's rows are
// deleted in turn.
void BuchungenLoeschen(TVXDatabase* db, const QStringList& bedingungen, const QList<TBoundValue>& werte);
// The plain sum in cents of the accounts' unsplit bookings, the real ones alone (Standort 3) or the
// provisional ones too (Standort > 1), dated up to the moment (before it unless mitMoment): the
// whole months before the moment's from the kept sums, its own month from the account index, so that
// an account of many years reads one month of its rows. No running balance is read. While the sums
// are not complete, every booking up to the moment is summed.
std::int64_t KontenSummeBis(TVXDatabase* db, const QList<int>& konten, double moment, bool nurReal, bool mitMoment);
// A derived table named Buchung with the columns KontoID, KategorieID1, Kategorie1, Standort,
// SplittID (0 for an unsplit booking), Valuta, BetragEUR and Art (the kind of a balance, else 0 in
// the kept sums), whose rows sum to the same groups as
// the bookings of [von, bis) (von = bis = 0: all): the kept sums of the whole months in it, and the
// bookings themselves of the months it holds only in part. Every row has one sign, and its Valuta
// is the earliest of its bookings. Binds :pxMs1, :pxMs2 and :pxMe1 to :pxMe4 (MonatsQuelleWerte).
QString MonatsQuelle();
struct TMonatsQuelleWerte {
    double ms1 = 0, ms2 = 0, me[4] = {};
};
TMonatsQuelleWerte MonatsQuelleWerte(double von, double bis);
// The cents of the accounts' bookings dated before the month that starts on `monat`, those with a
// category of tree 1 in `ohneKategorien` left out, every state, kind and split part counted: from the
// kept sums of the months before it. None while the sums are not complete.
std::optional<std::int64_t> SummeVorMonat(TVXDatabase* db, const QList<int>& konten, double monat, const QList<int>& ohneKategorien);

} // namespace px::entities
