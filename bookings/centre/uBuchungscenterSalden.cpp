#include "bookings/centre/uBuchungscenterSalden.h"

namespace px::bookings {

TSaldoZeile SaldoZeile(const TSaldoQuelle&) { return {}; }
TKontoWarnung KontoWarnung(const TSaldoQuelle&) { return {}; }
QString ZaehlZeile(int angezeigt, int alle)
{
    return QStringLiteral("Angezeigt: %1 von %2 Buchungen").arg(angezeigt).arg(alle);
}
TZukunftsSaldo ZukunftsSaldo(double, double) { return {}; }
TSaldoQuelle LeseSaldoQuelle(int kontoId, int) { return TSaldoQuelle{false, kontoId}; }
double StandAktualisieren(int) { return 0; }

} // namespace px::bookings
