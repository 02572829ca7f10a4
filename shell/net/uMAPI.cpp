#include "shell/net/uMAPI.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace px::shell {

namespace {
QString g_program;
}

void TMAPI::SetProgram(const QString& program) { g_program = program; }

bool IsPlainMailAddress(const QString& address)
{
    // No option look-alikes, blanks or angle brackets reach the mail program's command line.
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z0-9._%+'=~-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)"));
    return !address.startsWith(QLatin1Char('-')) && re.match(address).hasMatch();
}

QStringList TMAPI::Arguments() const
{
    QStringList args{QStringLiteral("--utf8")};
    if (!Subject.isEmpty())
        args << QStringLiteral("--subject") << Subject;
    if (!Body.isEmpty())
        args << QStringLiteral("--body") << Body;
    if (!Attachment.isEmpty())
        args << QStringLiteral("--attach") << QFileInfo(Attachment).absoluteFilePath();
    if (!RecipientAddress.isEmpty())
        args << RecipientAddress;
    return args;
}

bool TMAPI::Send()
{
    m_error.clear();
    if (!RecipientAddress.isEmpty() && !IsPlainMailAddress(RecipientAddress)) {
        m_error = QStringLiteral("Ungültige E-Mail-Adresse: ") + RecipientAddress;
        return false;
    }
    if (!Attachment.isEmpty() && !QFileInfo(Attachment).isFile()) {
        m_error = QStringLiteral("Anhang nicht gefunden: ") + Attachment;
        return false;
    }
    const QString program = g_program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-email")) : g_program;
    if (program.isEmpty()) {
        m_error = QStringLiteral("Kein E-Mail-Programm gefunden (xdg-email).");
        return false;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(Arguments());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    if (!p.waitForStarted() || !p.waitForFinished(120000)) {
        m_error = p.errorString();
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("Das E-Mail-Programm hat die Nachricht nicht übernommen (%1).").arg(p.exitCode());
        return false;
    }
    return true;
}

} // namespace px::shell
