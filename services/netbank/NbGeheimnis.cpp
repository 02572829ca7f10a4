#include "services/netbank/NbGeheimnis.h"

#include "services/common/ServiceApplication.h"
#include "services/common/ServiceSettings.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace px::services::netbank {

namespace {

// Runs the entry program and reads what the user typed; false when it was broken off or failed.
bool AskInOwnProgram(const QString& what, QString& value)
{
    const QString program = SecretEntryProgram();
    if (program.isEmpty() || !ScreenReachable())
        return false;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const QByteArray path = QFile::encodeName(program);
    const QByteArray question = what.toUtf8();
    char* argv[] = {const_cast<char*>(path.constData()), const_cast<char*>(question.constData()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return false;
    }
    QByteArray answer;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
        if (n > 0 && answer.size() < 4096)
            answer.append(buffer, qsizetype(n));
        else if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && answer.endsWith('\n');
    if (ok)
        value = QString::fromUtf8(answer.chopped(1));
    answer.fill('\0');
    return ok && !value.isEmpty();
}

} // namespace

QString SecretEntryProgram()
{
    const QString folder = LibraryFolder();
    for (const QString& candidate : {folder + QStringLiteral("../bin/pxbankgeheimnis"), folder + QStringLiteral("pxbankgeheimnis")})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    return {};
}

bool AskInThisProcess(const QString& what, QString& value)
{
    QInputDialog d(QApplication::activeModalWidget());
    d.setWindowTitle(QStringLiteral("Online-Banking"));
    d.setLabelText(what + QLatin1Char(':'));
    d.setTextEchoMode(QLineEdit::Password);
    // The entry program loads no translation of the toolkit: the buttons are named here.
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Wide enough for the window manager to show the whole title beside its buttons.
    d.setMinimumWidth(std::max(320, QFontMetrics(d.font()).horizontalAdvance(d.windowTitle()) * 2 + 160));
    if (d.exec() != QDialog::Accepted || d.textValue().isEmpty())
        return false;
    value = d.textValue();
    return true;
}

bool DialogSecretEntry(const QString& what, QString& value)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread())
        return AskInThisProcess(what, value);
    // The caller's own widget application runs its loop: the dialog is shown there.
    if (app && !OwnApplication()) {
        bool ok = false;
        QMetaObject::invokeMethod(app, [&] { ok = AskInThisProcess(what, value); }, Qt::BlockingQueuedConnection);
        return ok;
    }
    return AskInOwnProgram(what, value);
}

} // namespace px::services::netbank
