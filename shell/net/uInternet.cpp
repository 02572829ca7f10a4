#include "shell/net/uInternet.h"

#include "base/GuiParams.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrlQuery>
#include <QVersionNumber>
#include <functional>
#include <memory>

namespace px::shell {

namespace {

bool g_loaded = false;
QString g_lastError;
constexpr int kTransferTimeoutMs = 30000;
constexpr qint64 kMaxAnswer = 64 * 1024;
// What Qt keeps of an answer before we take it: no answer is held in memory as a whole.
constexpr qint64 kReadChunk = 64 * 1024;

// Program texts and updates come over https only: an answer over http could be anyone's.
bool usableAddress(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

struct Answer {
    std::unique_ptr<QNetworkReply> reply;
    bool tooLarge = false;
    bool late = false;
};

// Runs one GET to its end and hands each piece of the body to take as it arrives. More than
// maxBytes ends the transfer at once, as does the deadline (whatever the server trickles).
Answer get(QNetworkAccessManager& nam, const QUrl& url, qint64 maxBytes, int deadlineMs,
           const std::function<bool(const QByteArray&)>& take)
{
    QNetworkRequest req(url);
    req.setTransferTimeout(kTransferTimeoutMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    Answer a;
    a.reply.reset(nam.get(req));
    QNetworkReply* reply = a.reply.get();
    reply->setReadBufferSize(kReadChunk);
    qint64 received = 0;
    bool failed = false;
    auto drain = [&] {
        while (!failed && !a.tooLarge && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(kReadChunk);
            received += piece.size();
            if (received > maxBytes) {
                a.tooLarge = true;
                reply->abort();
            } else if (!take(piece)) {
                failed = true;
                reply->abort();
            }
        }
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        a.late = true;
        reply->abort();
    });
    deadline.start(deadlineMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    drain();
    return a;
}

// The reason of a failed answer for LastError; empty when it arrived whole.
QString Failure(const Answer& a)
{
    if (a.tooLarge)
        return QStringLiteral("Die Antwort des Servers ist zu groß.");
    if (a.late)
        return QStringLiteral("Der Server hat nicht rechtzeitig geantwortet.");
    if (a.reply->error() != QNetworkReply::NoError)
        return a.reply->errorString();
    return {};
}

} // namespace

bool TInternet::Connect()
{
    if (QNetworkInformation::instance() || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Disconnected)
            return false;
    }
    return true;
}

void TInternet::DisConnect() {}

QString TInternet::LastError() { return g_lastError; }

int TInternet::DownloadFile(const QString& address, const QString& localFile, qint64 maxBytes, int deadlineMs)
{
    g_lastError.clear();
    const QUrl url(address);
    if (!usableAddress(url)) {
        g_lastError = QStringLiteral("Ungültige Adresse");
        return dlBadAddress;
    }
    QSaveFile f(localFile);
    if (!f.open(QIODevice::WriteOnly)) {
        g_lastError = f.errorString();
        return dlWriteError;
    }
    QNetworkAccessManager nam;
    const Answer a = get(nam, url, maxBytes, deadlineMs, [&](const QByteArray& piece) { return f.write(piece) == piece.size(); });
    g_lastError = Failure(a);
    if (!g_lastError.isEmpty()) {
        f.cancelWriting();
        const int status = a.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (a.tooLarge || a.late)
            return dlNetworkError;
        if (a.reply->error() == QNetworkReply::OperationCanceledError)
            return dlWriteError; // our own abort: the file could not be written
        return status >= 400 ? dlHttpError : dlNetworkError;
    }
    if (!f.commit()) {
        g_lastError = f.errorString();
        return dlWriteError;
    }
    return dlOk;
}

bool TInternet::CheckNewVersion(const QString& updateId, const QString& installedVersion, QString* info,
                                const QUrl& address, int deadlineMs)
{
    g_lastError.clear();
    QUrl url = address.isEmpty() ? QUrl(WithScheme(guiText(QStringLiteral("UrlOnlineUpdate")))) : address;
    if (!usableAddress(url)) {
        g_lastError = QStringLiteral("Ungültige Adresse");
        return false;
    }
    QUrlQuery q(url);
    q.addQueryItem(QStringLiteral("id"), updateId);
    q.addQueryItem(QStringLiteral("version"), installedVersion);
    url.setQuery(q);
    QNetworkAccessManager nam;
    QByteArray body;
    const Answer a = get(nam, url, kMaxAnswer, deadlineMs, [&](const QByteArray& piece) { return body += piece, true; });
    g_lastError = Failure(a);
    if (!g_lastError.isEmpty())
        return false;
    const QString answer = QString::fromUtf8(body);
    const qsizetype nl = answer.indexOf(QLatin1Char('\n'));
    const QString latest = (nl < 0 ? answer : answer.left(nl)).trimmed();
    const QVersionNumber newest = QVersionNumber::fromString(latest);
    if (newest.isNull())
        return false;
    if (info)
        *info = (nl < 0 ? QString() : answer.mid(nl + 1).trimmed()).left(1023);
    return newest > QVersionNumber::fromString(installedVersion);
}

QString TInternet::WithScheme(const QString& address)
{
    const QString a = address.trimmed();
    return a.contains(QLatin1String("://")) ? a : QStringLiteral("https://") + a;
}

bool InternetLoaded() { return g_loaded; }
void LoadInternet() { g_loaded = true; }
void UnloadInternet() { g_loaded = false; }

} // namespace px::shell
