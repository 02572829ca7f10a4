/*
 * Decides once, in the constructor, whether and where start-up lines go, and then filters each
 * line in Write. The first argument is the category filter, while the presence and value of "/LOG"
 * enable the log and choose the mode. HandleException sends its line through the same filter but
 * shows the exception itself in every case.
 */
#include "data/log/uLog.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/uObjParam.h"

#include <QDateTime>
#include <QLocale>

namespace px {

std::function<bool()>& TLog::ListenerPresent()
{
    static std::function<bool()> present = [] { return false; };
    return present;
}

std::function<void(const QString&)>& TLog::ListenerSend()
{
    static std::function<void(const QString&)> send = [](const QString& text) { SendDebugText(text); };
    return send;
}

TLog::TLog()
{
    const TObjParam& params = ObjParam();
    m_switch = params.FirstRealArgument().toUpper();
    if (!params.Exists(QStringLiteral("/LOG")))
        return;
    bool ok = false;
    const int mode = params.GetValue(QStringLiteral("/LOG")).toInt(&ok);
    // A missing or non-numeric value falls back to 1: "/LOG=x" gives 1, "/LOG=2" gives 2.
    m_mode = ok ? mode : 1;
    if (m_mode == 2) {
        m_file.setFileName(platform::joinPath(platform::stateDir(), QStringLiteral("pennox.LOG")));
        // If the file cannot be opened the log still counts as enabled, and Write skips its lines
        // in mode 2.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            const QString day = QLocale::system().toString(platform::now().date(), QLocale::ShortFormat);
            m_file.write((QStringLiteral("Logdatei erstellt ") + day + QStringLiteral("\n\n")).toUtf8());
            m_file.flush();
        }
    }
    m_enabled = true;
    if (m_mode == 3 && !ListenerPresent()()) {
        MsgBox(QStringLiteral("Bitte starten Sie jetzt das Debug - Programm\r\nund bestätigen Sie mit OK."), mtInformation, mbOk);
        // Asked again after the prompt, since the user may have started the listener meanwhile; if
        // not, the log stays off.
        m_enabled = ListenerPresent()();
    }
}

TLog::~TLog()
{
    if (m_file.isOpen())
        m_file.close();
}

void TLog::Write(const QString& text, const QString& category)
{
    if (!m_enabled)
        return;
    // With switch "/LOGERROR" a "/LOG" line is dropped; "/LOGHB" lets all categories through.
    if (m_switch != category.toUpper() && m_switch != QLatin1String("/LOGHB"))
        return;
    switch (m_mode) {
    case 1:
        MsgBox(text, mtInformation, mbOk);
        break;
    case 2:
        if (m_file.isOpen()) {
            m_file.write((text + QLatin1Char('\n')).toUtf8());
            m_file.flush();
        }
        break;
    case 3:
        ListenerSend()(text);
        break;
    default:
        break;
    }
}

void TLog::HandleException(const QString& senderClass, const std::exception& e)
{
    const QString message = QString::fromUtf8(e.what());
    Write(QStringLiteral("Error: ") + message + QStringLiteral(" in Modul ") + senderClass, QStringLiteral("/LOGERROR"));
    MsgBox(message, mtError, mbOk);
}

} // namespace px
