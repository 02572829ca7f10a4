#include "services/common/ServiceLog.h"

#include "data/sql/uVXSqlBase.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace px::services {

namespace {

constexpr QChar kSeparator(3);

// Keys the banking layer fills with secrets although their names do not say so.
bool SecretByUse(const QString& key)
{
    for (const char* k : {"Parameter0", "ClGaParam4"})
        if (key.endsWith(QLatin1String(k), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

ServiceLog::ServiceLog(QString filePath, bool enabled) : m_path(std::move(filePath)), m_enabled(enabled) {}

QString ServiceLog::Mask(const QString& text)
{
    QStringList entries = text.split(kSeparator);
    for (QString& entry : entries) {
        // A value may hold key=value text of its own ("RCText=Tan=..."): every "=" is looked at
        // with the name that stands right before it.
        for (qsizetype eq = entry.indexOf(QLatin1Char('=')); eq >= 0; eq = entry.indexOf(QLatin1Char('='), eq + 1)) {
            qsizetype start = eq;
            // Names may be written apart ("PIN Code", "Pin-Code").
            auto inName = [](QChar c) {
                return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char(' ');
            };
            while (start > 0 && inName(entry.at(start - 1)))
                --start;
            const QString key = entry.mid(start, eq - start).trimmed();
            if (!key.isEmpty() && (IsSecretName(key) || SecretByUse(key))) {
                if (eq + 1 < entry.size())
                    entry = entry.left(eq + 1) + QStringLiteral("*****");
                break;
            }
        }
    }
    return entries.join(kSeparator);
}

QString ServiceLog::PadCaption(const QString& caption)
{
    return caption.leftJustified(13, QLatin1Char(' '));
}

QString ServiceLog::ElapsedCaption(double seconds)
{
    return QString::asprintf("[%10.6fs]", seconds);
}

bool ServiceLog::Write(const QString& caption, const QString& text) noexcept
{
    if (!m_enabled)
        return false;
    try {
        return Append(PadCaption(caption), text);
    } catch (...) {
        return false;
    }
}

bool ServiceLog::WriteElapsed(double seconds, const QString& text) noexcept
{
    if (!m_enabled)
        return false;
    try {
        return Append(ElapsedCaption(seconds), text);
    } catch (...) {
        return false;
    }
}

bool ServiceLog::Append(const QString& caption, const QString& text)
{
    const QString line = platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char(' ') + caption
        + QStringLiteral(": ") + Mask(text) + QStringLiteral("\r\n");
    const QByteArray bytes = platform::encode(line, platform::CodePage::Windows1252);

    QFile file(m_path);
    if (file.exists() && file.size() + bytes.size() > kMaxBytes) {
        const QString old = m_path + QStringLiteral(".1");
        QFile::remove(old);
        QFile::rename(m_path, old);
    }
    const bool fresh = !file.exists();
    // A new file is made readable by the user only as it is created.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (fresh && file.write("Neuanlage der LOG-Datei\r\n") < 0)
        return false;
    return file.write(bytes) == bytes.size();
}

QString NetbankLogPath()
{
    return platform::joinPath(platform::stateDir(), QStringLiteral("netbank.log"));
}

} // namespace px::services
