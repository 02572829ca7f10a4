/*
 * Turns the selection stored for a report row into short display texts. Both text functions parse
 * an ID list, collect the matching names in the order of the passed pairs, and show "Auswahl" when
 * several names would not fit the box. The category text also carries the suffix built by
 * KategorieSuffix, while ZeitraumDaten picks the two dates for a period code.
 */
#include "reports/evaluation/uAuswahlLeiste.h"

#include "base/IdList.h"
#include "base/NumberHelpers.h"

#include <QStringList>

namespace px::reports {

QString KontoAuswahlText(const QList<std::pair<int, QString>>& konten, const QString& kontoListe,
                         const std::function<int(const QString&)>& breite, int boxBreite)
{
    QList<int> ids;
    if (kontoListe.trimmed().isEmpty() || !ParseIdList(kontoListe.trimmed(), ids))
        return QStringLiteral("Alle");
    QStringList namen;
    for (const auto& [id, name] : konten)
        if (ids.contains(id))
            namen << name;
    const QString text = namen.join(QStringLiteral(", "));
    // The "AA" adds some spare width to the measured text. A single name is returned whole even
    // when it is wider than the box.
    if (namen.size() > 1 && breite(text + QStringLiteral("AA")) >= boxBreite)
        return QStringLiteral("Auswahl");
    return text;
}

QString KategorieSuffix(bool keine, bool split, bool umbuchung)
{
    QString s;
    if (keine)
        s += QStringLiteral(", \"Keine\"");
    if (split)
        s += QStringLiteral(", Splitbuchungen");
    if (umbuchung)
        s += QStringLiteral(", Umbuchungen");
    // Each part brings its own leading ", ", so mid(2) cuts the first one: split and umbuchung
    // give " (inkl. Splitbuchungen, Umbuchungen)".
    return s.isEmpty() ? s : QStringLiteral(" (inkl. ") + s.mid(2) + QLatin1Char(')');
}

QString KategorieAuswahlText(const QList<std::pair<int, QString>>& kategorien, const QString& kategorie1, bool keine, bool split,
                             bool umbuchung, const std::function<int(const QString&)>& breite, int boxBreite)
{
    const QString suffix = KategorieSuffix(keine, split, umbuchung);
    QList<int> ids;
    if (kategorie1.trimmed().isEmpty())
        return QStringLiteral("Alle") + suffix;
    ParseIdList(kategorie1.trimmed(), ids);
    QStringList namen;
    for (const auto& [id, name] : kategorien)
        if (ids.contains(id))
            namen << name;
    // A non-empty list that yields no known category leaves just the suffix; "Alle" stands for an
    // empty list.
    if (namen.isEmpty())
        return suffix;
    const QString text = namen.join(QStringLiteral(", "));
    if (namen.size() > 1 && breite(text + suffix + QStringLiteral("AA")) >= boxBreite)
        return QStringLiteral("Auswahl") + suffix;
    return text + suffix;
}

std::pair<double, double> ZeitraumDaten(int code, double datumMin, double datumMax)
{
    if (code == 11)
        return {datumMin, datumMax};
    return {ZeitraumDatum(code, true), ZeitraumDatum(code, false)};
}

} // namespace px::reports
