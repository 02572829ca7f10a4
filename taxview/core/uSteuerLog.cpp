#include "taxview/core/uSteuerLog.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "taxview/core/uSteuerHelpers.h"

#include <QDateTime>
#include <QFileInfo>

namespace px::taxview {
namespace {

TLoggingObject* g_log = nullptr;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

TLoggingObject::TLoggingObject(const QString& fileName, bool overwrite)
{
    m_ticks.start();
    if (fileName.isEmpty() || !LogDirExists(QFileInfo(fileName).absolutePath()))
        return;
    m_file.setFileName(fileName);
    const bool create = overwrite || !m_file.exists();
    const QIODevice::OpenMode mode = create ? QIODevice::WriteOnly | QIODevice::Truncate
                                            : QIODevice::WriteOnly | QIODevice::Append;
    if (!m_file.open(mode, kOwnerOnly))
        return;
    m_file.setPermissions(kOwnerOnly);
    m_active = true;
}

TLoggingObject::~TLoggingObject() = default;

void TLoggingObject::WriteFile(const QByteArray& line)
{
    if (m_file.size() + line.size() > kLogMaxBytes) {
        // One rotation: the full file becomes "<name>.1" and a new one starts.
        const QString name = m_file.fileName();
        m_file.close();
        QFile::remove(name + QStringLiteral(".1"));
        QFile::rename(name, name + QStringLiteral(".1"));
        m_file.setFileName(name);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)) {
            m_active = false;
            return;
        }
    }
    if (m_seekBeforeWrite)
        m_file.seek(m_file.size());
    // A line that cannot be written is lost; the calculation goes on.
    if (m_file.write(line) == line.size())
        m_file.flush();
}

void TLoggingObject::WriteLine(const QString& text, std::uint8_t level, bool withTime)
{
    if (level & kLogToReport)
        m_report.append(text);
    if (!m_active || !(level & kLogToFile))
        return;
    QString line = text;
    if (withTime)
        line = QStringLiteral("[%1] ").arg(platform::now().time().toString(QStringLiteral("HH:mm:ss"))) + line;
    WriteFile(platform::encode(line + QStringLiteral("\r\n"), platform::CodePage::Windows1252));
}

void TLoggingObject::LogTicks(const QString& text)
{
    if (!m_active)
        return;
    WriteLine(QStringLiteral("########### ticks: (%1 ms)").arg(m_ticks.elapsed()) + text, kLevelLog, true);
    m_ticks.restart();
}

QString TLoggingObject::ReportText() const
{
    QString s;
    for (const QString& l : m_report)
        s += l + QStringLiteral("\r\n");
    return s;
}

TLoggingObject* GlobalLog() { return g_log; }

TLogScope::TLogScope(TLoggingObject* log) : m_previous(g_log) { g_log = log; }
TLogScope::~TLogScope() { g_log = m_previous; }

void WriteLog(const QString& text, std::uint8_t level, bool withTime)
{
    if (g_log)
        g_log->WriteLine(text, level, withTime);
}

void LogTicks(const QString& text)
{
    if (g_log)
        g_log->LogTicks(text);
}

void ClearReport()
{
    if (g_log)
        g_log->ClearReport();
}

bool LogDirExists(const QString& path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && QFileInfo(p).isDir();
}

QString SteuerLogFileName(int instance)
{
    const QString suffix = instance <= 1 ? QString() : QString::number(instance - 1);
    return platform::joinPath(platform::stateDir(), QStringLiteral("steuer%1.log").arg(suffix));
}

std::unique_ptr<TLoggingObject> ErzeugeSteuerLog(int instance)
{
    int log = 0;
    ReadRegInteger(QString::fromLatin1(kSteuerRegKey), QStringLiteral("Log"), log);
    return std::make_unique<TLoggingObject>(log == 1 ? SteuerLogFileName(instance) : QString(), true);
}

} // namespace px::taxview
