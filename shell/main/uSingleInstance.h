#pragma once
// One instance of the program per user works on the user's data. The first instance holds a lock
// file and listens on a local socket that only the same user can reach; a second start hands its
// first argument over (or only asks the first instance to come to the front) and ends.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;

namespace px::shell {

inline const QString kBereitsGestartet = QStringLiteral("Das Programm ist bereits gestartet!");

struct TInstanceNames {
    QString lockFile;   // the instance "mutex"
    QString serverName; // full path of the local socket
    QString alreadyRunning = kBereitsGestartet; // told when the running instance cannot be reached
};
// Below PENNOX_HOME when set (tests), else in XDG_RUNTIME_DIR when set, else in "run" below the
// state folder (created 0700).
TInstanceNames DefaultInstanceNames();

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(TInstanceNames names = DefaultInstanceNames(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // arguments without the program. True when another instance runs: it has then been given the
    // first argument (as an absolute path) or been told to come to the front, or the user was told.
    bool IsAlreadyRunning(const QStringList& arguments);
    bool SecondInstance() const { return m_second; }
    // Stops listening and frees the lock (after the message loop).
    void Release();

    // Posts a numbered message (the quick-entry program's signals) to the instance listening on
    // serverName; false when none listens.
    static bool SendMessage(const QString& serverName, int message, int wParam, int lParam);

signals:
    // A second start's message: its first argument (empty: only come to the front).
    void handOver(const QString& argument);
    // A numbered message of another program of the same user.
    void messageReceived(int message, int wParam, int lParam);

private:
    static bool sendLine(const QString& serverName, const QByteArray& line);
    bool sendToRunning(const QString& message);
    void startServer();

    TInstanceNames m_names;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_second = false;
};

// What the running instance takes from a hand-over: an absolute path of an existing payment
// template ".xpf" (any letter case); anything else gives the empty text.
QString AcceptedHandOverFile(const QString& argument);

} // namespace px::shell
