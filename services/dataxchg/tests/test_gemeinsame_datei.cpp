// The data-exchange library on a data file that another program has open and writes: the library is
// loaded by a plain C caller, the file belongs to a writer that works on it as the main program
// does, or to the main program itself.
#include "base/Globals.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using px::bench::OeffneRoh;

const QString kName = QStringLiteral("Haushalt");

// A line of a child's standard output, or empty after the time is up.
QString ReadLine(QProcess& p, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine() && t.elapsed() < ms)
        p.waitForReadyRead(100);
    return QString::fromUtf8(p.readLine()).trimmed();
}

// The library loaded once by the C caller; one request a line, one answer a line.
struct Aufrufer {
    QProcess p;
    Aufrufer()
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(PX_SVC_CCLIENT), {QStringLiteral(PX_DATAXCHG_LIB), QStringLiteral("DataxchgFunction")});
        EXPECT_TRUE(p.waitForStarted());
    }
    ~Aufrufer()
    {
        p.closeWriteChannel();
        p.waitForFinished();
    }
    QStringList Call(const QStringList& entries)
    {
        p.write((entries.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
        return ReadLine(p).split(QLatin1Char('\t'));
    }
};

struct Schreiber {
    QProcess p;
    int rows = -1;
    explicit Schreiber(const QString& file)
    {
        p.start(QStringLiteral(PX_DX_SCHREIBER), {file});
        const QString first = ReadLine(p);
        EXPECT_TRUE(first.startsWith(QStringLiteral("bereit "))) << first.toStdString() << p.readAllStandardError().toStdString();
        rows = first.mid(7).toInt();
    }
    // Writes n rows and answers the count afterwards.
    int Write(int n)
    {
        p.write(QByteArray("w ") + QByteArray::number(n) + '\n');
        for (QString line = ReadLine(p); !line.isEmpty(); line = ReadLine(p))
            if (line.startsWith(QStringLiteral("ok ")))
                return rows = line.mid(3).toInt();
        return -1;
    }
    bool Quit()
    {
        p.write("q\n");
        return ReadLine(p) == QStringLiteral("zu") && p.waitForFinished() && p.exitCode() == 0;
    }
};

// Integrity and rows of a file that nobody has open.
struct Befund {
    QString integrity;
    int rows = -1;
};
Befund Pruefe(const QString& file)
{
    Befund b;
    sqlite3* db = OeffneRoh(file);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        b.integrity = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Schreibprobe", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        b.rows = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return b;
}

struct GemeinsameDatei : ::testing::Test {
    px::test::TempHome home;
    QString folder;

    void SetUp() override
    {
        folder = home.file(QStringLiteral("Datenbanken"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString sample = px::platform::joinPath(px::platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
        ASSERT_TRUE(QFile::copy(sample, Pxd())) << sample.toStdString();
        QFile(Pxd()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        px::platform::Registry reg;
        ASSERT_TRUE(reg.openKey(px::kProductKey, true));
        ASSERT_TRUE(reg.writeString(QStringLiteral("AktuellerDbPfad"), folder));
    }
    QString Pxd() const { return QDir(folder).filePath(kName + QStringLiteral(".pxd")); }

    // OpenDB, a query and Logoff, as a caller reads the accounts.
    void Austausch(Aufrufer& dx, const QString& login)
    {
        QStringList a = dx.Call({QStringLiteral("Funktion=OpenDB"), QStringLiteral("Login=") + login, QStringLiteral("Passwort=")});
        ASSERT_EQ(a.value(0), QStringLiteral("RC=0")) << a.join(QLatin1Char(' ')).toStdString();
        a = dx.Call({QStringLiteral("Funktion=GetKontoInformation")});
        ASSERT_EQ(a.value(0), QStringLiteral("RC=0"));
        EXPECT_EQ(a.filter(QStringLiteral("KontoId_1=")).size(), 1);
        a = dx.Call({QStringLiteral("Funktion=Logoff")});
        ASSERT_EQ(a.value(0), QStringLiteral("RC=0"));
    }
};

TEST_F(GemeinsameDatei, TheWritersJournalStaysThroughEveryExchange)
{
    Aufrufer dx;
    int expected = 0;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        Schreiber w(Pxd());
        ASSERT_EQ(w.rows, expected);
        ASSERT_EQ(w.Write(3), expected + 3);
        Austausch(dx, kName);
        // The writer's journal is where the writer keeps writing.
        ASSERT_TRUE(QFileInfo::exists(Pxd() + QStringLiteral("-wal")));
        ASSERT_TRUE(QFileInfo::exists(Pxd() + QStringLiteral("-shm")));
        ASSERT_EQ(w.Write(3), expected + 6);
        ASSERT_TRUE(w.Quit());
        expected += 6;
        const Befund b = Pruefe(Pxd());
        ASSERT_EQ(b.integrity, QStringLiteral("ok"));
        ASSERT_EQ(b.rows, expected);
    }
}

TEST_F(GemeinsameDatei, AWriterKilledInTheMiddleLosesNoCommittedRow)
{
    Aufrufer dx;
    int committed = 0;
    {
        Schreiber w(Pxd());
        w.p.write("w 100000\n");
        bool exchanged = false;
        for (QString line = ReadLine(w.p); line.startsWith(QStringLiteral("n ")); line = ReadLine(w.p)) {
            committed = line.mid(2).toInt();
            if (committed >= 40 && !exchanged) {
                Austausch(dx, kName);
                exchanged = true;
            }
            if (committed >= 80)
                break;
        }
        ASSERT_GE(committed, 80);
        ::kill(pid_t(w.p.processId()), SIGKILL);
        ASSERT_TRUE(w.p.waitForFinished());
        // What the writer reported before it died.
        for (const QByteArray& line : w.p.readAllStandardOutput().split('\n'))
            if (line.startsWith("n "))
                committed = line.mid(2).toInt();
    }
    // The lock of the dead writer is stale: the exchange goes on and closes the file as its last user.
    Austausch(dx, kName);
    const Befund b = Pruefe(Pxd());
    EXPECT_EQ(b.integrity, QStringLiteral("ok"));
    // The row being written when the kill came may have committed too.
    EXPECT_GE(b.rows, committed);
    EXPECT_LE(b.rows, committed + 1);
    Schreiber again(Pxd());
    EXPECT_EQ(again.rows, b.rows);
    EXPECT_TRUE(again.Quit());
}

// The main program itself on a copy of the sample database: the exchange leaves its journal and
// descriptors alone, and after its normal end the file reads whole.
TEST_F(GemeinsameDatei, TheMainProgramKeepsItsJournalAndEndsWithAWholeFile)
{
    QProcess pennox;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    pennox.setProcessEnvironment(env);
    pennox.start(QStringLiteral(PX_PENNOX_BIN), {Pxd()});
    ASSERT_TRUE(pennox.waitForStarted());
    QElapsedTimer t;
    t.start();
    while (!(QFileInfo::exists(Pxd() + QStringLiteral(".lock")) && QFileInfo::exists(Pxd() + QStringLiteral("-shm"))) && t.elapsed() < 60000)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(Pxd() + QStringLiteral("-shm"))) << pennox.readAllStandardError().toStdString();
    QThread::msleep(1000);
    {
        Aufrufer dx;
        for (int i = 0; i < 3; ++i)
            Austausch(dx, Pxd());
    }
    EXPECT_TRUE(QFileInfo::exists(Pxd() + QStringLiteral("-wal")));
    EXPECT_TRUE(QFileInfo::exists(Pxd() + QStringLiteral("-shm")));
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pennox.processId()));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        EXPECT_FALSE(fd.symLinkTarget().endsWith(QStringLiteral(" (deleted)"))) << fd.symLinkTarget().toStdString();

    // A normal end: the signal closes the window, and again the notice the closing shows.
    for (int i = 0; i < 30 && pennox.state() != QProcess::NotRunning; ++i) {
        ::kill(pid_t(pennox.processId()), SIGTERM);
        pennox.waitForFinished(2000);
    }
    ASSERT_EQ(pennox.state(), QProcess::NotRunning);
    EXPECT_EQ(pennox.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pennox.exitCode(), 0) << pennox.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Pxd() + QStringLiteral("-wal")));
    if (QFileInfo::exists(Pxd())) {
        EXPECT_EQ(Pruefe(Pxd()).integrity, QStringLiteral("ok"));
    }
    Aufrufer dx;
    Austausch(dx, kName);
}

} // namespace
