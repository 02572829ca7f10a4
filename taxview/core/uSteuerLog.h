#pragma once
// The module's log: trace lines go to the log file with a time prefix, report lines build the
// calculation report and go to the file as well. The file exists only when the settings ask for it;
// the report is always kept. The log holds the household's income figures, so its file lives in the
// state folder, is readable by the user only and is capped in size with one rotation.
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace px::taxview {

// Level bits of a line.
inline constexpr std::uint8_t kLogToFile = 2;
inline constexpr std::uint8_t kLogToReport = 4;
// Trace lines (file, with time) and report lines (report and file, no time).
inline constexpr std::uint8_t kLevelLog = kLogToFile;
inline constexpr std::uint8_t kLevelReport = kLogToFile | kLogToReport;
// Writes nothing: pages and dialogs pass it to routines that can report.
inline constexpr std::uint8_t kLevelNone = 0;

// A file beyond this size is moved to "<name>.1" (replacing an older one) before a new one starts.
inline constexpr qint64 kLogMaxBytes = 4 * 1024 * 1024;

class TLoggingObject {
public:
    // No file name: only the report is collected. A file that cannot be opened leaves the log
    // without a file; nothing is reported and the caller goes on.
    explicit TLoggingObject(const QString& fileName = {}, bool overwrite = true);
    ~TLoggingObject();
    TLoggingObject(const TLoggingObject&) = delete;
    TLoggingObject& operator=(const TLoggingObject&) = delete;

    void WriteLine(const QString& text, std::uint8_t level, bool withTime);
    // "########### ticks: (<n> ms)<text>" at the log level; restarts the tick mark. Only with a file.
    void LogTicks(const QString& text);
    void ClearReport() { m_report.clear(); }

    const QStringList& ReportLines() const { return m_report; }
    // Each report line followed by CR LF.
    QString ReportText() const;
    bool Active() const { return m_active; }
    QString FileName() const { return m_file.fileName(); }

private:
    void WriteFile(const QByteArray& line);

    QElapsedTimer m_ticks;
    QStringList m_report;
    QFile m_file;
    bool m_active = false;
    bool m_seekBeforeWrite = false;
};

// The module-wide log of the running call; null outside a call.
TLoggingObject* GlobalLog();
// Installs the log for the lifetime of the scope and restores the former one after it.
class TLogScope {
public:
    explicit TLogScope(TLoggingObject* log);
    ~TLogScope();
    TLogScope(const TLogScope&) = delete;
    TLogScope& operator=(const TLogScope&) = delete;

private:
    TLoggingObject* m_previous;
};

// Writes through the global log; does nothing when there is none.
void WriteLog(const QString& text, std::uint8_t level, bool withTime);
void LogTicks(const QString& text);
void ClearReport();

// True when the trimmed path is not empty and names an existing folder.
bool LogDirExists(const QString& path);

// The log file of an instance number (1 -> "steuer.log", 2 -> "steuer1.log", 3 -> "steuer2.log") in
// the state folder.
QString SteuerLogFileName(int instance);

// The log of one call: with a file only when the module's setting Log is 1.
std::unique_ptr<TLoggingObject> ErzeugeSteuerLog(int instance);

} // namespace px::taxview
