/*
 * Turns values of the financing tables into the texts shown for them. FinanzAnzeigeText picks a
 * rule by table and column name, reads the table's current row and passes the values to the small
 * formatting functions, which need no table themselves. Its result distinguishes an empty text,
 * which is shown as empty, from nullopt, which leaves the stored value to be shown.
 */
#include "financing/store/uFinanzAnzeige.h"

#include "financing/engine/uFinanzSettings.h"
#include "base/NumberDate.h"

#include <QLocale>

namespace px::financing {

QString NameVornameText(const QString& name, const QString& vorname)
{
    return name + QStringLiteral(", ") + vorname;
}

QString HausTypeText(int hausType, bool hatZeilen)
{
    return hatZeilen ? ObjektTypText(hausType) : QString();
}

QString ObjektArtText(int hausType, const QString& bezeichnung)
{
    return ObjektTypText(hausType) + QStringLiteral(": ") + bezeichnung;
}

// Converts a stored amount with the currency factor: 391.166 at 1.95583 gives "200,00". A factor
// of 0 gives "0,00" instead of a division by zero. Without group separators 100000 appears as
// "100000,00", unlike BetragText, which gives "100.000,00".
QString EuroPreisText(double anschaffung, double faktor, bool hatZeilen)
{
    if (!hatZeilen)
        return QString();
    QLocale de = germanLocale();
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(faktor != 0 ? anschaffung / faktor : 0.0, 'f', 2);
}

QString AbloesungText(bool abloesung)
{
    return abloesung ? QString(QChar(252)) : QString();
}

QString WahrheitText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString BetragText(double value)
{
    return germanLocale().toString(value, 'f', 2);
}

std::optional<QString> FinanzAnzeigeText(data::financing::TFinanzTabelle& table, const QString& column, double faktor)
{
    // Table and column names are compared without regard to case, so the spelling a caller uses
    // does not matter.
    const auto is = [&](const char* t, const char* c) {
        return table.TableName().compare(QLatin1String(t), Qt::CaseInsensitive) == 0 && column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
    };
    const auto text = [&](const char* c) { return table.Value(QString::fromLatin1(c)).toString(); };
    const auto number = [&](const char* c) { return table.Value(QString::fromLatin1(c)).toDouble(); };
    // An empty column converts to 0 and therefore counts as false.
    const auto flag = [&](const char* c) { return table.Value(QString::fromLatin1(c)).toLongLong() != 0; };
    const bool rows = !table.IsEmpty();
    // The rules for these five columns come before the check for rows, because they answer an
    // empty table with an empty text. Moved below it, they would give nullopt there.
    if (is("User_Master", "NameVorname"))
        return rows ? NameVornameText(text("Name"), text("Vorname")) : QString();
    if (is("Object_Master", "HausTypeText"))
        return HausTypeText(int(number("HausType")), rows);
    if (is("Object_Master", "ObjektArt"))
        return rows ? ObjektArtText(int(number("HausType")), text("Bezeichnung")) : QString();
    if (is("Object_Master", "EuroPreis"))
        return EuroPreisText(number("Anschaffung"), faktor, rows);
    if (is("Object_Master", "Anschaffung"))
        return rows ? BetragText(number("Anschaffung")) : QString();
    // The columns below are stored ones and need a current row to be translated.
    if (!rows)
        return std::nullopt;
    if (is("Hypoth", "Abloesung"))
        return AbloesungText(flag("Abloesung"));
    for (const char* c : {"Variabel", "Tilgungsdarlehen", "TilgungsFrei"})
        if (is("Hypoth", c))
            return WahrheitText(flag(c));
    if (is("Bauspar", "UseVorausdarlehen"))
        return WahrheitText(flag("UseVorausdarlehen"));
    return std::nullopt;
}

} // namespace px::financing
