#pragma once
// Imported turnovers between the user's own accounts become transfers: a turnover whose counter
// account (bank code and number, or an IBAN) is one of the file's accounts, or whose QIF category
// names one ("Umbuchung" with "[Kontoname]" in its purpose), is a transfer to it; its other side,
// booked before or in the same run (the opposite amount within three days on that account), is
// linked with it as one transfer, so that a transfer that two statements each bring is booked
// once on each account and counts as neither income nor expense. A turnover without such a mark
// whose other side already points to its account is linked to that side. QIF's opening balance
// (payee "Opening Balance", the category naming the account) becomes an opening balance.
#include "data/sql/uVXSqlBase.h"

namespace px::entities {

// Links the real unsplit bookings with a BuchungID above nachBuchungId; the number of bookings
// made transfers. In the caller's transaction.
int VerknuepfeUmbuchungen(TVXDatabase* db, int nachBuchungId);
// The highest BuchungID now (0 when there is none): what a run's new bookings come after.
int LetzteBuchungID(TVXDatabase* db);

} // namespace px::entities
