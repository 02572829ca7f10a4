#pragma once
// The exception reporter ("PxException.txt", the last 50 reports) and the user action log
// ("Useraction.txt"), both in the user's state folder. Neither ever throws.
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace px {

QString exceptionLogPath();
QString userActionLogPath();

// class name + ", " + message + " (" + context + ")"
QString ExceptionReportText(const QString& className, const QString& message, const QString& context);
// The exception's class name without namespaces ("EConvertError", "runtime_error").
QString ExceptionClassName(const std::exception& e);

// Sends the report to a running debug viewer, or with "/vntest" shows it, and always appends it to
// the exception log. context names the catching place: "Unit.Routine" or "TClass.Method".
void LogException(const std::exception& e, const QString& context) noexcept;
void LogException(const QString& className, const QString& message, const QString& context) noexcept;
// Appends "[date time]: text", keeping the file at 50 lines at most.
void AppendExceptionLog(const QString& text) noexcept;

// The debug viewer is an outside tool: a sink that takes the report and answers whether a viewer
// received it. None is installed by default.
using DebugViewer = std::function<bool(const QString& text)>;
void setDebugViewer(DebugViewer viewer);
bool SendDebugText(const QString& text);

// Appends "[date time]: text" to the user action log when the log is on. A failing write is
// reported by the result and never stops the caller.
bool LogUserAction(const QString& text) noexcept;

// The user's "Logging" setting, once the user settings are loaded (nullopt before and after).
// The user settings also hand it to ObjParam().SetLogging, which switches the action log.
void setUserLogging(std::optional<bool> logging);

} // namespace px
