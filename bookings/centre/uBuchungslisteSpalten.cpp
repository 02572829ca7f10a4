#include "bookings/centre/uBuchungslisteSpalten.h"

namespace px::bookings {

const std::vector<TBuchungsSpalte>& BuchungslisteSpalten()
{
    static const std::vector<TBuchungsSpalte> spalten{};
    return spalten;
}
const TBuchungsSpalte* SpalteNachName(const QString& name)
{
    for (const TBuchungsSpalte& s : BuchungslisteSpalten())
        if (s.Name == name)
            return &s;
    return nullptr;
}
QString BuchungsartText(const QString&) { return QStringLiteral("keine"); }
QString ZellenText(const QString&, const QString& feldText, const TBuchungsZeile&) { return feldText; }
bool ZelleNegativ(const QString&, const QString& gezeigterText) { return gezeigterText.contains(QLatin1Char('-')); }
TZeilenSchrift ZeilenSchrift(const TBuchungsZeile&, bool) { return {}; }
bool SortierbarNachFeld(const QString& feld) { return !feld.isEmpty(); }

} // namespace px::bookings
