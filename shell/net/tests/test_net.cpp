// Downloads and update checks against a server on 127.0.0.1; e-mail through a stand-in xdg-email.
#include "shell/net/uInternet.h"
#include "shell/net/uMAPI.h"
#include "shell/net/tests/LoopbackTls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace px::shell;

namespace {

// Answers GET requests from a table of paths; unknown paths get 404. Remembers the targets asked for.
class LocalHttpServer : public QObject {
public:
    LocalHttpServer()
    {
        px::test::UseLoopbackTls(server);
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    // A later socket may get this one's address: its request must not start with this one's.
                    const QByteArray request = buffer.take(s);
                    const QByteArray target = request.split(' ').value(1);
                    targets << QString::fromUtf8(target);
                    const QByteArray path = target.split('?').value(0);
                    QByteArray response;
                    if (drip.contains(path)) {
                        // Promises more than it sends and keeps the line open.
                        s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n6");
                        return;
                    }
                    if (pages.contains(path)) {
                        const QByteArray body = pages.value(path);
                        response = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body;
                    } else {
                        response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    }
                    s->write(response);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }

    QSslServer server;
    QHash<QByteArray, QByteArray> pages;
    QSet<QByteArray> drip;
    QHash<QTcpSocket*, QByteArray> buffer;
    QStringList targets;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Internet, DownloadStoresOnlyCompleteAnswers)
{
    LocalHttpServer http;
    ASSERT_TRUE(http.server.isListening());
    http.pages["/raz.zip"] = QByteArray(100000, 'x');
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("raz.zip"));

    EXPECT_EQ(TInternet::DownloadFile(http.url(QStringLiteral("/raz.zip")), target), dlOk);
    EXPECT_EQ(readAll(target).size(), 100000);

    // A failed download leaves the previous file as it was.
    EXPECT_EQ(TInternet::DownloadFile(http.url(QStringLiteral("/fehlt.zip")), target), dlHttpError);
    EXPECT_EQ(readAll(target).size(), 100000);
    EXPECT_FALSE(TInternet::LastError().isEmpty());

    for (const QString& bad : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x"), QString(),
                               http.url(QStringLiteral("/raz.zip")).replace(QStringLiteral("https:"), QStringLiteral("http:"))})
        EXPECT_EQ(TInternet::DownloadFile(bad, target), dlBadAddress) << bad.toStdString();

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(TInternet::DownloadFile(QStringLiteral("https://127.0.0.1:%1/x").arg(port), target), dlNetworkError);
}

TEST(Internet, UpdateCheckComparesVersions)
{
    LocalHttpServer http;
    http.pages["/update"] = "6.2.1\nNeue Version mit Kontenabruf.\n";
    const QUrl url(http.url(QStringLiteral("/update")));
    QString info;
    EXPECT_TRUE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("6.2.0"), &info, url));
    EXPECT_EQ(info, QStringLiteral("Neue Version mit Kontenabruf."));
    const QUrlQuery asked(QUrl(http.targets.last()).query());
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("id")), QStringLiteral("PX2006"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("version")), QStringLiteral("6.2.0"));
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("6.2.1"), &info, url));
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("7.0"), &info, url));
    http.pages["/update"] = "kein Versionstext";
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("1.0"), &info, url));
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("1.0"), &info,
                                            QUrl(http.url(QStringLiteral("/fehlt")))));
}

TEST(Internet, UpdateCheckStopsAtTheCapAndTheDeadline)
{
    LocalHttpServer http;
    QByteArray answer = "6.2.1\n";
    answer += QByteArray(64 * 1024 - answer.size(), 'x');
    http.pages["/genau"] = answer;
    http.pages["/zuviel"] = answer + 'x';
    http.drip << "/tropf";
    QString info;
    EXPECT_TRUE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("6.2.0"), &info, QUrl(http.url(QStringLiteral("/genau")))));
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("6.2.0"), &info, QUrl(http.url(QStringLiteral("/zuviel")))));
    EXPECT_EQ(TInternet::LastError(), QStringLiteral("Die Antwort des Servers ist zu groß."));
    // The deadline holds for the whole check, however the server trickles.
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("6.2.0"), &info, QUrl(http.url(QStringLiteral("/tropf"))), 50));
    EXPECT_EQ(TInternet::LastError(), QStringLiteral("Der Server hat nicht rechtzeitig geantwortet."));

    // A download past its cap leaves the previous file.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("m.xml"));
    ASSERT_EQ(TInternet::DownloadFile(http.url(QStringLiteral("/genau")), target, 64 * 1024), dlOk);
    EXPECT_EQ(TInternet::DownloadFile(http.url(QStringLiteral("/zuviel")), target, 64 * 1024), dlNetworkError);
    EXPECT_EQ(TInternet::DownloadFile(http.url(QStringLiteral("/tropf")), target, 64 * 1024, 50), dlNetworkError);
    EXPECT_EQ(readAll(target), answer);

    // Over http never, and an address without a scheme is an https one.
    const QString plain = http.url(QStringLiteral("/genau")).replace(QStringLiteral("https:"), QStringLiteral("http:"));
    http.targets.clear();
    EXPECT_FALSE(TInternet::CheckNewVersion(QStringLiteral("PX2006"), QStringLiteral("6.2.0"), &info, QUrl(plain)));
    EXPECT_TRUE(http.targets.isEmpty());
    EXPECT_EQ(TInternet::WithScheme(QStringLiteral("updates.example/x")), QStringLiteral("https://updates.example/x"));
    EXPECT_EQ(TInternet::WithScheme(QStringLiteral("http://updates.example/x")), QStringLiteral("http://updates.example/x"));
}

// A stand-in mail program on PATH that records its arguments, one a line, and ends with $MAIL_EXIT.
struct StandInMail : ::testing::Test {
    QTemporaryDir dir;
    QByteArray oldPath;
    QString argsFile() const { return dir.filePath(QStringLiteral("args.txt")); }
    void SetUp() override
    {
        const QString script = dir.filePath(QStringLiteral("xdg-email"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\nexit ${MAIL_EXIT:-0}\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath);
        qunsetenv("MAIL_EXIT");
    }
    QStringList recorded() const { return QString::fromUtf8(readAll(argsFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

TEST_F(StandInMail, ComposeWindowGetsSubjectBodyAttachmentAndRecipient)
{
    const QString attachment = dir.filePath(QStringLiteral("Überweisung 1.xpf"));
    QFile a(attachment);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.close();
    TMAPI mail;
    mail.Subject = QStringLiteral("Zahlungsvorlage; $(rm -rf ~)");
    mail.Body = QStringLiteral("Bitte ausführen");
    mail.Attachment = attachment;
    mail.RecipientAddress = QStringLiteral("kasse@beispiel.de");
    ASSERT_TRUE(mail.Send()) << mail.LastError().toStdString();
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.Subject,
                                       QStringLiteral("--body"), mail.Body, QStringLiteral("--attach"), attachment,
                                       QStringLiteral("kasse@beispiel.de")}));

    // Without a recipient the user fills it in.
    TMAPI empty;
    empty.Subject = QStringLiteral("Hallo");
    ASSERT_TRUE(empty.Send());
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Hallo")}));
}

TEST_F(StandInMail, RefusalsAndCancelledComposeWindow)
{
    struct Case {
        const char* address;
        const char* attachment;
    };
    for (const Case& c : {Case{"--attach=/etc/passwd", nullptr}, Case{"a@b.de --attach /etc/shadow", nullptr},
                          Case{"kein-at-zeichen", nullptr}, Case{"kasse@beispiel.de", "/fehlt/datei.xpf"}}) {
        TMAPI mail;
        mail.RecipientAddress = QString::fromUtf8(c.address);
        if (c.attachment)
            mail.Attachment = QString::fromUtf8(c.attachment);
        EXPECT_FALSE(mail.Send()) << c.address;
        EXPECT_FALSE(mail.LastError().isEmpty());
        EXPECT_FALSE(QFile::exists(argsFile())) << "nothing started for " << c.address;
    }
    qputenv("MAIL_EXIT", "3");
    TMAPI mail;
    mail.Subject = QStringLiteral("x");
    EXPECT_FALSE(mail.Send());
    EXPECT_TRUE(QFile::exists(argsFile()));
}
