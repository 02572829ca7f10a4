#include "base/ExceptionLog.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/uObjParam.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace px {

namespace {

Q_LOGGING_CATEGORY(lcLog, "px.log")

constexpr int kMaxExceptionLines = 50;

std::optional<bool>& userLoggingState()
{
    static std::optional<bool> state;
    return state;
}

DebugViewer& debugViewer()
{
    static DebugViewer viewer;
    return viewer;
}

QString stamped(const QString& text)
{
    return QLatin1Char('[') + platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("]: ")
           + text;
}

} // namespace

QString exceptionLogPath() { return platform::joinPath(platform::stateDir(), QStringLiteral("PxException.txt")); }

QString userActionLogPath() { return platform::joinPath(platform::stateDir(), QStringLiteral("Useraction.txt")); }

QString ExceptionReportText(const QString& className, const QString& message, const QString& context)
{
    return className + QStringLiteral(", ") + message + QStringLiteral(" (") + context + QLatin1Char(')');
}

QString ExceptionClassName(const std::exception& e)
{
    const char* raw = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : raw);
    std::free(demangled);
    const qsizetype sep = name.lastIndexOf(QLatin1String("::"));
    return sep >= 0 ? name.mid(sep + 2) : name;
}

void setDebugViewer(DebugViewer viewer) { debugViewer() = std::move(viewer); }

bool SendDebugText(const QString& text)
{
    const DebugViewer& v = debugViewer();
    return v && v(text);
}

void LogException(const std::exception& e, const QString& context) noexcept
{
    try {
        LogException(ExceptionClassName(e), QString::fromLocal8Bit(e.what()), context);
    } catch (...) {
        qCWarning(lcLog) << "exception report lost";
    }
}

void LogException(const QString& className, const QString& message, const QString& context) noexcept
{
    QString report;
    try {
        report = ExceptionReportText(className, message, context);
        bool sent = false;
        try {
            sent = SendDebugText(report);
        } catch (...) {
            qCWarning(lcLog) << "debug viewer failed";
        }
        if (!sent && Globals().testMode) {
            MsgBox(className + QStringLiteral(", ") + message + QStringLiteral("\r\n(") + context + QLatin1Char(')'),
                   mtError, mbOk);
        }
    } catch (...) {
        qCWarning(lcLog) << "exception report not shown";
    }
    // Written in every case, also when showing it failed.
    if (!report.isEmpty())
        AppendExceptionLog(report);
}

void AppendExceptionLog(const QString& text) noexcept
{
    try {
        if (userLoggingState().has_value() && !*userLoggingState())
            return;
        const QString path = exceptionLogPath();
        QStringList lines;
        QFile in(path);
        if (in.exists() && in.open(QIODevice::ReadOnly)) {
            QString content = platform::decode(in.readAll(), platform::CodePage::Windows1252);
            in.close();
            content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (content.endsWith(QLatin1Char('\n')))
                content.chop(1);
            if (!content.isEmpty())
                lines = content.split(QLatin1Char('\n'));
        }
        while (lines.size() >= kMaxExceptionLines)
            lines.removeFirst();
        lines << stamped(text);
        // Replaced whole through a temporary file: a failed write keeps the old log.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            qCWarning(lcLog).noquote() << "cannot write" << path;
            return;
        }
        out.write(platform::encode(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'),
                                   platform::CodePage::Windows1252));
        if (!out.commit())
            qCWarning(lcLog).noquote() << "cannot write" << path;
    } catch (...) {
        qCWarning(lcLog) << "exception log entry lost";
    }
}

bool LogUserAction(const QString& text) noexcept
{
    try {
        if (!ObjParam().Logging())
            return true;
        if (userLoggingState().has_value() && !*userLoggingState())
            return true;
        QFile f(userActionLogPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            qCWarning(lcLog).noquote() << "cannot write" << f.fileName() << f.errorString();
            return false;
        }
        const QByteArray line = platform::encode(stamped(text) + QLatin1Char('\n'), platform::CodePage::Windows1252);
        const bool ok = f.write(line) == line.size();
        f.close();
        if (!ok)
            qCWarning(lcLog).noquote() << "cannot write" << f.fileName();
        return ok && f.error() == QFileDevice::NoError;
    } catch (...) {
        return false;
    }
}

void setUserLogging(std::optional<bool> logging) { userLoggingState() = logging; }


} // namespace px
