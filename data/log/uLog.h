#pragma once
// The start-up log: switched on by "/LOG" (mode from "/LOG=<n>": 1 message box, 2 text file,
// 3 listener of the debug program); writes lines whose category matches the first argument.
#include <QFile>
#include <QString>
#include <exception>
#include <functional>

namespace px {

class TLog {
public:
    TLog();
    ~TLog();
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    // Categories in use: "/LOG" (start steps) and "/LOGERROR" (exceptions).
    void Write(const QString& text, const QString& category);
    // Logs "Error: <message> in Modul <sender>" as "/LOGERROR", then shows the exception as usual.
    void HandleException(const QString& senderClass, const std::exception& e);

    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    bool Enabled() const { return m_enabled; }
    const QString& Switch() const { return m_switch; }
    QString FileName() const { return m_file.fileName(); }

    // Mode 3: whether the debug program's window is there, and the sending of a line to it.
    static std::function<bool()>& ListenerPresent();
    static std::function<void(const QString&)>& ListenerSend();

private:
    int m_mode = 1;
    bool m_enabled = false;
    QString m_switch;
    QFile m_file;
};

} // namespace px
