/*
 * Reads connection settings from the ini file: GetDefault gives the section suffix, GetDbType
 * appends it to "DZO", and ReadParams copies a section's filled keys through ReplacePlaceholders.
 */
#include "data/uVXDzoIni.h"

namespace px {

TVXDzoIni::TVXDzoIni(const QString& iniFile) : m_ini(iniFile) {}

QString TVXDzoIni::GetDefault() const
{
    return m_ini.readString(QStringLiteral("DZOAllgemein"), QStringLiteral("Default"));
}

QString TVXDzoIni::GetDbType() const
{
    return m_ini.readString(QStringLiteral("DZO") + GetDefault(), QStringLiteral("DBType"));
}

QString TVXDzoIni::ReplacePlaceholders(const QString& value) const
{
    QString v = value;
    for (const QString& line : Placeholders) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString token = QLatin1Char('@') + line.left(eq) + QLatin1Char('@');
        // With the line "Dir=C:\Data", "@dir@\x.mdb" becomes "C:\Data\x.mdb". Lines apply in list
        // order to the text replaced so far, so a value may itself hold the token of a later line.
        v.replace(token, line.mid(eq + 1), Qt::CaseInsensitive);
    }
    return v;
}

void TVXDzoIni::ReadParams(const QString& section, QStringList& target) const
{
    const QString name = QStringLiteral("DZO") + section;
    for (const QString& key : m_ini.readSection(name)) {
        if (key.compare(QLatin1String("DBType"), Qt::CaseInsensitive) == 0)
            continue;
        const QString value = m_ini.readString(name, key);
        if (value.isEmpty())
            continue;
        target << key + QLatin1Char('=') + ReplacePlaceholders(value);
    }
}

} // namespace px
