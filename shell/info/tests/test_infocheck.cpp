// The check against a small HTTP server on 127.0.0.1, on a real migrated data file.
#include "shell/info/uInfoCheck.h"

#include "entities/notices/uDzoInfo.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "shell/net/tests/LoopbackTls.h"
#include "shell/net/uInternet.h"

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

namespace px::shell {
namespace {

// Answers GET requests from a table of paths; anything else is 404. Records every path asked for.
class TestHttpServer {
public:
    QHash<QString, QByteArray> files;
    QStringList requests;

    TestHttpServer()
    {
        px::test::UseLoopbackTls(server);
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    // A later socket may get this one's address: its request must not start with this one's.
                    const QByteArray request = buffer.take(s);
                    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
                    const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
                    requests << path;
                    const auto it = files.constFind(path);
                    const QByteArray body = it == files.constEnd() ? QByteArray("nicht da") : it.value();
                    s->write((it == files.constEnd() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
                             QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Address() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }
    void Put(const QString& name, const QByteArray& body) { files.insert(kInfoFolder + name, body); }

private:
    QSslServer server;
    QHash<QTcpSocket*, QByteArray> buffer;
};

QByteArray Condition(const char* id, const char* from, const char* to, const char* blz, const char* bname,
                     const char* header = "Kopf")
{
    return QByteArray("<Condition><MessageID>") + id + "</MessageID><ValidFrom>" + from + "</ValidFrom><ValidTo>" + to +
           "</ValidTo><BLZList>" + blz + "</BLZList><BName>" + bname + "</BName><Header>" + header +
           "</Header><Meldung>Text " + id + "</Meldung><Footer>Fuss</Footer></Condition>";
}

QByteArray File(const QByteArray& conditions) { return "<?xml version=\"1.0\"?><Infos>" + conditions + "</Infos>"; }

class InfoCheck : public test::EntitiesDb {
protected:
    TestHttpServer http;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, OnlineZugang) VALUES "
                            "(1, 'Giro', 100, '37040044', 1), (2, 'Bar', 100, '10010010', 0)"));
        ObjUser().SetLastInfoXML(QString());
    }
    void TearDown() override
    {
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    QStringList Ids()
    {
        QStringList ids;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT MessageID, Show FROM Info ORDER BY MessageID"));
        q->Open();
        for (auto* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
            ids << ds->Field(0).AsString() + QLatin1Char(':') + ds->Field(1).AsString();
        return ids;
    }
    bool Run()
    {
        TObjInfoCheck check;
        check.Server = http.Address();
        QString fehler;
        const bool ok = check.Pruefen(&fehler);
        EXPECT_TRUE(fehler.isEmpty()) << qPrintable(fehler);
        return ok;
    }
};

TEST_F(InfoCheck, WhoIsAddressedAndWhenShown)
{
    http.Put(QStringLiteral("info.def"), "m1.xml\n");
    http.Put(QStringLiteral("m1.xml"),
             File(Condition("alle", "2026-3-1", "2026-12-31", "00000000", "") +
                  Condition("fremd", "2026-3-1", "2026-12-31", "99999999", "Sparkasse Irgendwo") +
                  Condition("eigeneBLZ", "2026-03-01", "2026-03-10", "12345678,37040044", "") +
                  Condition("offlineBLZ", "2026-03-01", "2026-03-31", "10010010", "") +
                  Condition("bankname", "2026-1-1", "2026-12-31", "", "commerz") +
                  Condition("allName", "2026-1-1", "2026-12-31", "", "---all---") +
                  Condition("zukunft", "2026-4-1", "2026-12-31", "00000000", "") +
                  Condition("abgelaufen", "2026-1-1", "2026-3-9", "00000000", "")));
    exec(QStringLiteral("UPDATE Berichte SET Anzeige=0 WHERE BerichtTyp=53"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Ids(), (QStringList{QStringLiteral("alle:1"), QStringLiteral("allName:1"), QStringLiteral("bankname:1"),
                                  QStringLiteral("eigeneBLZ:1"), QStringLiteral("zukunft:0")}));
    EXPECT_EQ(ObjUser().GetLastInfoXML(), QStringLiteral("m1.xml"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Anzeige FROM Berichte WHERE BerichtTyp=53")).toInt(), 1000);
}

TEST_F(InfoCheck, FutureMessageAloneDoesNotShowTheBlock)
{
    http.Put(QStringLiteral("info.def"), "m1.xml\n");
    http.Put(QStringLiteral("m1.xml"), File(Condition("zukunft", "2026-4-1", "2026-12-31", "00000000", "")));
    exec(QStringLiteral("UPDATE Berichte SET Anzeige=0 WHERE BerichtTyp=53"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Ids(), QStringList{QStringLiteral("zukunft:0")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Anzeige FROM Berichte WHERE BerichtTyp=53")).toInt(), 0);
}

TEST_F(InfoCheck, ResumesAfterLastInfoXmlWithoutDuplicates)
{
    http.Put(QStringLiteral("info.def"), "m1.xml\r\nm2.xml\r\nm3.xml\r\n");
    http.Put(QStringLiteral("m1.xml"), File(Condition("a", "2026-1-1", "2026-12-31", "00000000", "")));
    http.Put(QStringLiteral("m2.xml"), File(Condition("b", "2026-1-1", "2026-12-31", "00000000", "")));
    http.Put(QStringLiteral("m3.xml"), File(Condition("c", "2026-1-1", "2026-12-31", "00000000", "")));

    // Resumed after the last file seen (compared without case).
    ObjUser().SetLastInfoXML(QStringLiteral("M1.XML"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(http.requests, (QStringList{kInfoFolder + "info.def", kInfoFolder + "m2.xml", kInfoFolder + "m3.xml"}));
    EXPECT_EQ(Ids(), (QStringList{QStringLiteral("b:1"), QStringLiteral("c:1")}));
    EXPECT_EQ(ObjUser().GetLastInfoXML(), QStringLiteral("m3.xml"));

    // The last line was seen: nothing to fetch.
    http.requests.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(http.requests, QStringList{kInfoFolder + "info.def"});

    // The server restarted its numbering: every file again, stored messages not twice.
    ObjUser().SetLastInfoXML(QStringLiteral("m9.xml"));
    http.requests.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(http.requests.size(), 4);
    EXPECT_EQ(Ids(), (QStringList{QStringLiteral("a:1"), QStringLiteral("b:1"), QStringLiteral("c:1")}));
}

TEST_F(InfoCheck, MessageFilesAreOnlyData)
{
    // An external entity is never read, a list line naming another place is never fetched.
    http.Put(QStringLiteral("info.def"), "../../geheim.xml\nhttp://fremd.example/x.xml\nm1.xml\n");
    http.Put(QStringLiteral("m1.xml"),
             "<?xml version=\"1.0\"?><!DOCTYPE Infos [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Infos>" +
                 Condition("ext", "2026-1-1", "2026-12-31", "00000000", "", "&x;") + "</Infos>");
    TObjInfoCheck check;
    check.Server = http.Address();
    check.Pruefen();
    EXPECT_EQ(http.requests, (QStringList{kInfoFolder + "info.def", kInfoFolder + "m1.xml"}));
    const QString header = scalar(QStringLiteral("SELECT Header FROM Info")).toString();
    EXPECT_FALSE(header.contains(QStringLiteral("root:"))) << qPrintable(header);
}

TEST_F(InfoCheck, DeepOrHugeMessageFilesAreRefused)
{
    // Child elements of a message add their text, as before.
    TObjInfoCheck check;
    check.ParseMeldungen(File("<Condition><MessageID>k</MessageID><ValidFrom>2026-1-1</ValidFrom><ValidTo>2026-12-31</ValidTo>"
                              "<BLZList>00000000</BLZList><Meldung>a<b>b<i>c</i></b></Meldung></Condition>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Meldung FROM Info")).toString(), QStringLiteral("abc"));

    const QByteArray deep = "<b>" + QByteArray("<i>").repeated(60000) + QByteArray("</i>").repeated(60000) + "</b>";
    const QByteArray cases[] = {
        File(Condition("tief", "2026-1-1", "2026-12-31", "00000000", "", deep.constData())),
        File("<a>" + QByteArray("<i>").repeated(32) + QByteArray("</i>").repeated(32) + "</a>"),
        File(Condition("gross", "2026-1-1", "2026-12-31", "00000000", "", QByteArray(4 << 20, 'x').constData())),
    };
    for (const QByteArray& file : cases) {
        try {
            check.ParseMeldungen(file);
            ADD_FAILURE() << "accepted " << file.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Fehler parsen "))) << e.what();
        }
    }
    EXPECT_EQ(Ids(), QStringList{QStringLiteral("k:1")});
}

TEST_F(InfoCheck, MessagesComeOverHttpsOnly)
{
    http.Put(QStringLiteral("info.def"), "m1.xml\n");
    http.Put(QStringLiteral("m1.xml"), File(Condition("a", "2026-1-1", "2026-12-31", "00000000", "")));
    TObjInfoCheck check;
    check.Server = http.Address().replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_TRUE(check.Pruefen());
    EXPECT_TRUE(http.requests.isEmpty());
    // A server named without a scheme is asked over https.
    check.Server = http.Address().mid(int(qstrlen("https://")));
    ASSERT_TRUE(check.Pruefen());
    EXPECT_EQ(Ids(), QStringList{QStringLiteral("a:1")});
}

TEST_F(InfoCheck, BrokenFileOrServerEndsTheCheckQuietly)
{
    http.Put(QStringLiteral("info.def"), "m1.xml\n");
    http.Put(QStringLiteral("m1.xml"), "<Infos><Condition>");
    LoadInternet();
    EXPECT_FALSE(RunInfoCheck(http.Address()));
    EXPECT_TRUE(Ids().isEmpty());

    TObjInfoCheck check;
    check.Server = QStringLiteral("https://127.0.0.1:1"); // nobody listens
    EXPECT_TRUE(check.Pruefen());
    EXPECT_TRUE(Ids().isEmpty());
}

} // namespace
} // namespace px::shell

namespace px::shell {
namespace {

TEST_F(InfoCheck, SettingsChoices)
{
    http.Put(QStringLiteral("info.def"), "m1.xml\n");
    http.Put(QStringLiteral("m1.xml"), File(Condition("a", "2026-1-1", "2026-12-31", "00000000", "")));
    LoadInternet();
    ASSERT_TRUE(InfoCenterWahl(1, http.Address()));
    EXPECT_EQ(Ids(), QStringList{QStringLiteral("a:1")});

    ASSERT_TRUE(InfoCenterWahl(3));
    EXPECT_EQ(ObjUser().GetInfoCenterOption(), 1);

    {
        ScopedMsgBoxHandler nein{std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo})};
        EXPECT_FALSE(InfoCenterWahl(4)) << "Nein keeps the dialog open";
        EXPECT_EQ(Ids().size(), 1);
    }
    ObjUser().SetCheckForInfo(false);
    ScopedMsgBoxHandler ja{std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes})};
    ASSERT_TRUE(InfoCenterWahl(5));
    EXPECT_TRUE(Ids().isEmpty());
    EXPECT_EQ(ObjUser().GetInfoCenterOption(), 0);
    EXPECT_TRUE(ObjUser().GetLastInfoXML().isEmpty());
    EXPECT_TRUE(ObjUser().GetCheckForInfo());
}

} // namespace
} // namespace px::shell
