#include "shell/main/uSingleInstance.h"

#include "platform/LockFiles.h"
#include "platform/Paths.h"
#include "base/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace px::shell {

namespace {

// A hand-over is one line; anything longer is not ours.
constexpr qint64 kMaxMessage = 8192;
const QByteArray kHello = QByteArrayLiteral("PXARG1 ");
const QByteArray kNachricht = QByteArrayLiteral("PXMSG1 ");

QString runtimeFolder()
{
    const QByteArray home = qgetenv("PENNOX_HOME");
    if (!home.isEmpty()) {
        const QString dir = QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral("run"));
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return dir;
    }
    // The session's own folder, emptied at logout, so no lock outlives the session; taken as it is
    // (the session made it 0700), never made or changed here.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QDir::isAbsolutePath(runtime))
        return runtime;
    const QString dir = QDir(platform::stateDir()).filePath(QStringLiteral("run"));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

} // namespace

TInstanceNames DefaultInstanceNames()
{
    const QDir dir(runtimeFolder());
    return {dir.filePath(QStringLiteral("Korvani Pennox 2005.lock")), dir.filePath(QStringLiteral("pennox-2005.sock"))};
}

TSingleInstance::TSingleInstance(TInstanceNames names, QObject* parent) : QObject(parent), m_names(std::move(names)) {}

TSingleInstance::~TSingleInstance() { Release(); }

bool TSingleInstance::IsAlreadyRunning(const QStringList& arguments)
{
    m_lock = std::make_unique<QLockFile>(m_names.lockFile);
    m_lock->setStaleLockTime(0); // a lock of a dead process is taken over; a live one never goes stale
    // A leftover lock (empty, garbage, another host's) is taken over as the data file's is.
    if (m_lock->tryLock(0)
        || (m_lock->error() == QLockFile::LockFailedError && platform::TakeOverUnknownLock(*m_lock, m_names.lockFile))) {
        startServer();
        return false;
    }
    // A lock that cannot be made at all (no folder) counts as no other instance.
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_lock.reset();
        return false;
    }
    m_lock.reset();
    m_second = true;
    QString argument;
    if (!arguments.isEmpty()) {
        argument = arguments.first();
        const QFileInfo fi(argument);
        if (fi.exists())
            argument = fi.absoluteFilePath(); // the running instance has another working folder
    }
    const bool reached = sendToRunning(argument);
    if (!reached || argument.isEmpty())
        MsgBox(m_names.alreadyRunning, mtInformation, mbOk);
    return true;
}

bool TSingleInstance::sendToRunning(const QString& message)
{
    QByteArray line = kHello + message.toUtf8();
    line.replace('\n', ' ');
    return sendLine(m_names.serverName, line);
}

bool TSingleInstance::SendMessage(const QString& serverName, int message, int wParam, int lParam)
{
    return sendLine(serverName, kNachricht + QByteArray::number(message) + ' ' + QByteArray::number(wParam) + ' ' + QByteArray::number(lParam));
}

bool TSingleInstance::sendLine(const QString& serverName, const QByteArray& line)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(line + '\n');
    const bool ok = socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return ok;
}

void TSingleInstance::startServer()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_names.serverName); // left behind by a crash; we hold the lock
    if (!m_server->listen(m_names.serverName))
        return; // no hand-over then; the instance still works
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            auto done = std::make_shared<bool>(false);
            auto take = [this, s, buffer, done] {
                if (*done)
                    return;
                buffer->append(s->readAll());
                if (buffer->size() > kMaxMessage) {
                    *done = true;
                    s->abort();
                    return;
                }
                const int nl = buffer->indexOf('\n');
                if (nl < 0)
                    return;
                *done = true;
                const QByteArray line = buffer->left(nl);
                s->disconnectFromServer();
                // The receiver may open dialogs whose event loops delete this socket: it hears of
                // the file only after the socket is done with.
                if (line.startsWith(kHello)) {
                    const QString file = QString::fromUtf8(line.mid(kHello.size()));
                    QMetaObject::invokeMethod(this, [this, file] { emit handOver(file); }, Qt::QueuedConnection);
                } else if (line.startsWith(kNachricht)) {
                    const QList<QByteArray> teile = line.mid(kNachricht.size()).split(' ');
                    bool ok[3] = {false, false, false};
                    const int werte[3] = {teile.value(0).toInt(&ok[0]), teile.value(1).toInt(&ok[1]), teile.value(2).toInt(&ok[2])};
                    if (teile.size() == 3 && ok[0] && ok[1] && ok[2])
                        QMetaObject::invokeMethod(this, [this, werte] { emit messageReceived(werte[0], werte[1], werte[2]); }, Qt::QueuedConnection);
                }
            };
            connect(s, &QLocalSocket::readyRead, this, take);
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            take();
        }
    });
}

void TSingleInstance::Release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_lock.reset();
}

QString AcceptedHandOverFile(const QString& argument)
{
    const QFileInfo fi(argument);
    if (argument.isEmpty() || !fi.isAbsolute() || !fi.isFile())
        return {};
    if (fi.suffix().compare(QStringLiteral("xpf"), Qt::CaseInsensitive) != 0)
        return {};
    return fi.absoluteFilePath();
}

} // namespace px::shell
