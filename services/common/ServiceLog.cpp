#include "services/common/ServiceLog.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>

#include <array>

namespace px::services {

namespace {

constexpr QChar kSeparator(3);

// The masking list of the log, with the PIN in both spellings the banks use.
const std::array<const char*, 9> kSecretKeys = {
    "Tan=", "Parameter0=", "NewPin=", "Passwort=", "OpUserPasswort=", "ClGaParam4=", "InternalUseKey=", "Pin=", "PIN=",
};

void MaskFrom(QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size() && text.at(i) != kSeparator; ++i)
        text[i] = QLatin1Char('*');
}

} // namespace

ServiceLog::ServiceLog(QString filePath, bool enabled) : m_path(std::move(filePath)), m_enabled(enabled) {}

QString ServiceLog::Mask(const QString& text)
{
    QString out = text;
    for (const char* key : kSecretKeys) {
        const QString k = QString::fromLatin1(key);
        for (qsizetype at = out.indexOf(k); at >= 0; at = out.indexOf(k, at + k.size()))
            MaskFrom(out, at + k.size());
    }
    const QString tan = QStringLiteral("Tan_");
    for (qsizetype at = out.indexOf(tan); at >= 0; at = out.indexOf(tan, at + tan.size())) {
        qsizetype i = at + tan.size();
        const qsizetype digits = i;
        while (i < out.size() && out.at(i).isDigit() && out.at(i).unicode() < 128)
            ++i;
        if (i > digits && i < out.size() && out.at(i) == QLatin1Char('='))
            MaskFrom(out, i + 1);
    }
    return out;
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
