#include "data/database/uVXDzoIni.h"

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
    QString out;
    qsizetype pos = 0;
    while (pos < value.size()) {
        const qsizetype open = value.indexOf(QLatin1Char('@'), pos);
        if (open < 0)
            break;
        const qsizetype close = value.indexOf(QLatin1Char('@'), open + 1);
        if (close < 0)
            break;
        const QStringView name = QStringView(value).mid(open + 1, close - open - 1);
        bool known = false;
        QString replacement;
        for (const QString& line : Placeholders) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
                known = true;
                replacement = line.mid(eq + 1);
                break;
            }
        }
        if (!known) {
            // Not a placeholder: the first '@' is plain text, the second may open one.
            out += QStringView(value).mid(pos, close - pos);
            pos = close;
            continue;
        }
        out += QStringView(value).mid(pos, open - pos);
        out += replacement;
        pos = close + 1;
    }
    out += QStringView(value).mid(pos);
    return out;
}

void TVXDzoIni::ReadParams(const QString& section, QStringList& target) const
{
    // One pass over the section's lines: a key cannot hold '=', so each line splits at its first one.
    for (const QString& line : m_ini.readSectionValues(QStringLiteral("DZO") + section)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QStringView key = QStringView(line).left(eq), value = QStringView(line).mid(eq + 1);
        if (value.isEmpty() || key.compare(QLatin1String("DBType"), Qt::CaseInsensitive) == 0)
            continue;
        // A value without a placeholder is taken as its line stands.
        target << (value.contains(QLatin1Char('@')) ? line.left(eq + 1) + ReplacePlaceholders(value.toString()) : line);
    }
}

} // namespace px
