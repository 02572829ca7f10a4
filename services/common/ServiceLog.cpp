#include "services/common/ServiceLog.h"

#include "data/sql/uVXSqlBase.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <algorithm>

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

// A PIN or TAN as it stands in a sentence: letters and digits, at least three of them digits.
bool SecretLike(QStringView word)
{
    if (word.size() < 3 || word.size() > 32)
        return false;
    int digits = 0;
    for (const QChar c : word) {
        if (!c.isLetterOrNumber())
            return false;
        digits += c.isDigit() ? 1 : 0;
    }
    return digits >= 3;
}

// Free text ("Die PIN 12345 ist falsch", "TAN: 123456"): a PIN- or TAN-like word among the three
// words after a word that names a secret becomes "*****", up to the end of the sentence.
QString MaskFreeText(const QString& text)
{
    auto inWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'); };
    auto endsSentence = [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char(';') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r');
    };
    QString out;
    out.reserve(text.size());
    int watch = 0; // words still looked at after a secret's name
    qsizetype i = 0;
    while (i < text.size()) {
        if (!inWord(text.at(i))) {
            if (endsSentence(text.at(i)))
                watch = 0;
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && inWord(text.at(end)))
            ++end;
        const QStringView word = QStringView(text).mid(i, end - i);
        if (watch > 0 && SecretLike(word)) {
            out += QStringLiteral("*****");
            watch = 0;
        } else {
            out += word;
            watch = IsSecretName(word.toString()) ? 3 : std::max(0, watch - 1);
        }
        i = end;
    }
    return out;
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
        entry = MaskFreeText(entry);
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
