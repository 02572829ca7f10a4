#include "shell/net/uInternet.h"

#include "base/GuiParams.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrlQuery>
#include <QVersionNumber>

namespace px::shell {

namespace {

bool g_loaded = false;
QString g_lastError;
constexpr int kTimeoutMs = 30000;
constexpr qint64 kMaxAnswer = 64 * 1024;

bool usableAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Runs one GET to its end; the reply is finished when this returns.
std::unique_ptr<QNetworkReply> get(QNetworkAccessManager& nam, const QUrl& url)
{
    QNetworkRequest req(url);
    req.setTransferTimeout(kTimeoutMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(nam.get(req));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return reply;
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

int TInternet::DownloadFile(const QString& address, const QString& localFile)
{
    g_lastError.clear();
    const QUrl url(address);
    if (!usableAddress(url)) {
        g_lastError = QStringLiteral("Ungültige Adresse");
        return dlBadAddress;
    }
    QNetworkAccessManager nam;
    auto reply = get(nam, url);
    if (reply->error() != QNetworkReply::NoError) {
        g_lastError = reply->errorString();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 400 ? dlHttpError : dlNetworkError;
    }
    QSaveFile f(localFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(reply->readAll()) < 0 || !f.commit()) {
        g_lastError = f.errorString();
        return dlWriteError;
    }
    return dlOk;
}

bool TInternet::CheckNewVersion(const QString& updateId, const QString& installedVersion, QString* info,
                                const QUrl& address)
{
    g_lastError.clear();
    QUrl url = address.isEmpty() ? QUrl(guiText(QStringLiteral("UrlOnlineUpdate"))) : address;
    if (!usableAddress(url)) {
        g_lastError = QStringLiteral("Ungültige Adresse");
        return false;
    }
    QUrlQuery q(url);
    q.addQueryItem(QStringLiteral("id"), updateId);
    q.addQueryItem(QStringLiteral("version"), installedVersion);
    url.setQuery(q);
    QNetworkAccessManager nam;
    auto reply = get(nam, url);
    if (reply->error() != QNetworkReply::NoError) {
        g_lastError = reply->errorString();
        return false;
    }
    const QString answer = QString::fromUtf8(reply->read(kMaxAnswer));
    const qsizetype nl = answer.indexOf(QLatin1Char('\n'));
    const QString latest = (nl < 0 ? answer : answer.left(nl)).trimmed();
    const QVersionNumber newest = QVersionNumber::fromString(latest);
    if (newest.isNull())
        return false;
    if (info)
        *info = (nl < 0 ? QString() : answer.mid(nl + 1).trimmed()).left(1023);
    return newest > QVersionNumber::fromString(installedVersion);
}

bool InternetLoaded() { return g_loaded; }
void LoadInternet() { g_loaded = true; }
void UnloadInternet() { g_loaded = false; }

} // namespace px::shell
