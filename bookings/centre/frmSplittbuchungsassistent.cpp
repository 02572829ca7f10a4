#include "bookings/centre/frmSplittbuchungsassistent.h"

namespace px::bookings {

bool ExecSplittbuchungen(bool, int, TSplittTeilListe&, double) { return false; }
bool ExecSplittbuchungenFuerBuchung(int, TSplittTeilListe&, const QList<TGehaltsZeile>&, bool) { return false; }

} // namespace px::bookings
