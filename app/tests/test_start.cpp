// The program itself, started as the README's run command starts it, on a fresh per-user home.
#include "testsupport/CoreLimit.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QCoreApplication>
#include <QStandardPaths>

#include <csignal>

// Runs the built program as a child process whose home is a temporary folder, and judges it from
// outside by its exit code, its output and the files it leaves. A child ends through the variable
// that makes it quit after the start, through a signal, or through the loss of its display. Where
// a test has to act on a running child, it first waits for the data file's lock or for the word
// "started" on its output. Each test has a home of its own, so the tests share no files and can
// run in any order.
TEST(ProgramStart, FreshHomeEndsWithADataFileOpen)
{
    // Declared before the process, so it is destroyed after it: the folder goes only once the
    // child has ended.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    // The environment is a copy of the tester's own, and a data folder set there would otherwise
    // reach the child.
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {});
    // Also false when the program could not be started at all; the wait is in milliseconds, so 90
    // seconds.
    ASSERT_TRUE(p.waitForFinished(90000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // The new data file is the newest entry of the recent list, and it exists (packed at the end).
    QStringList stores;
    // The search covers the whole home, so the test does not depend on which folder or ending the
    // settings file has.
    QDirIterator it(home.path(), {QStringLiteral("*.ini"), QStringLiteral("*.conf")}, QDir::Files, QDirIterator::Subdirectories);
    QString recent;
    while (it.hasNext()) {
        QSettings s(it.next(), QSettings::IniFormat);
        // allKeys gives each key with its groups in front, joined by slashes, so the list is found
        // in whatever group it lies.
        for (const QString& key : s.allKeys())
            if (key.contains(QStringLiteral("LastOpenDB")) && key.endsWith(QStringLiteral("DB1")))
                recent = s.value(key).toString();
    }
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_TRUE(recent.startsWith(home.path())) << recent.toStdString();
    EXPECT_TRUE(recent.endsWith(QStringLiteral("DefaultDB.pxd"))) << recent.toStdString();
    // Cuts the four characters of ".pxd", so the plain file, the packed file and the lock can be
    // looked up from one base path.
    const QString base = recent.left(recent.size() - 4);
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".pxd")) || QFileInfo::exists(base + QStringLiteral(".pxz")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".pxd.lock"))); // released at the end
}

// The program's ini file in the user's config folder switches the data layer's debug log on.
TEST(ProgramStart, DebugLogFromTheProgramsIniFile)
{
    QTemporaryDir home;
    // Opening a file for writing does not create its folder, so this has to come first.
    QDir(home.path()).mkpath(QStringLiteral("config"));
    {
        // The block ends the file's life before the program starts: closing it writes the buffered
        // text out for the child to read.
        QFile ini(QDir(home.path()).filePath(QStringLiteral("config/pennox.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The user's copy of the program's ini file: the connection sections and the switched-on log.
        ini.write("[DZOAllgemein]\r\nDefault=1\r\n\r\n[DZO1]\r\nDBType=ADO\r\nDatabaseName=@Alias@\r\n"
                  "Connection=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=@DBName@\r\n\r\n"
                  "[Debug]\r\nDebug=1\r\nDebugLevel=*\r\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {});
    ASSERT_TRUE(p.waitForFinished(90000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // Read only after the child has ended, as the closing line checked below is the last thing
    // expected in it.
    QFile log(QDir(home.path()).filePath(QStringLiteral("state/pennox.dbg")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("Log gestartet: ")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("SELECT")) << "the data layer's statements are logged";
    EXPECT_TRUE(text.contains("Log beendet: "));
}

// The program holds the data file's password: it switches core dumps off for itself, whatever
// limit it was started with.
TEST(ProgramStart, WritesNoCoreDump)
{
    // No quit variable here: the program has to stay up while its limit is read, and is ended by a
    // signal afterwards.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    {
        // A child inherits its parent's resource limits when it starts, so the changed limit is
        // needed only in this block. The wait for the start belongs inside it, so that the child
        // exists before the object goes.
        px::test::CoreDumpsAllowed allowed;
        ASSERT_TRUE(allowed.Ok());
        p.start(QStringLiteral(PX_PENNOX_BIN), {});
        ASSERT_TRUE(p.waitForStarted());
    }
    // Once the window stands the data file is open.
    const QString lock = QDir(home.path()).filePath(QStringLiteral("documents/Pennox/DefaultDB.pxd.lock"));
    // At most 600 steps of 100 ms, so one minute; the assertion below tells a found lock from a
    // wait that ran out.
    for (int i = 0; i < 600 && !QFileInfo::exists(lock); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(lock)) << p.readAllStandardError().toStdString();
    // Must be read while the program runs, since a finished process has no limits left to look up.
    EXPECT_EQ(px::test::CoreLimitOf(p.processId()), 0);
    // Up to 30 signals with two seconds for each, one minute in all. The limit is what counts
    // here; that a single signal is enough is checked by the tests further down.
    for (int i = 0; i < 30 && p.state() != QProcess::NotRunning; ++i) {
        ::kill(pid_t(p.processId()), SIGTERM);
        p.waitForFinished(2000);
    }
    EXPECT_EQ(p.exitCode(), 0);
}

namespace {
// The files below folder whose names match the pattern.
QStringList Dateien(const QString& folder, const QString& muster)
{
    QStringList out;
    QDirIterator it(folder, {muster}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

// Collects the output in gelesen until zeile turns up anywhere in it, so a word split over two
// reads is still found. The time is an upper bound: 90000 gives at most 900 turns, and a turn ends
// early when output arrives. What was read stays with the caller for its failure message.
bool WarteAufZeile(QProcess& p, const QByteArray& zeile, QByteArray& gelesen, int ms)
{
    for (int i = 0; i < ms / 100 && !gelesen.contains(zeile); ++i) {
        p.waitForReadyRead(100);
        // Read before the state is checked, so the last words of a program that has just ended are
        // not lost.
        gelesen += p.readAllStandardOutput();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    return gelesen.contains(zeile);
}
} // namespace

// A desktop's logout sends one SIGTERM: the program ends as "Beenden" ends it, its data file
// closed, packed and backed up.
TEST(ProgramStart, OneTerminationSignalEndsItAsBeendenDoes)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The tests that wait for "started" on the output set this; those that wait for the lock or
    // for the end do without it.
    env.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray ausgabe;
    ASSERT_TRUE(WarteAufZeile(p, "started", ausgabe, 90000)) << ausgabe.toStdString() << p.readAllStandardError().toStdString();
    // The end of the start (tips, entry page) has its moment.
    QThread::msleep(1500);
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(60000)) << "one signal ends the program";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString ordner = QDir(home.path()).filePath(QStringLiteral("documents/Pennox"));
    // Packing replaces the file: the .pxz has to be there and the .pxd gone.
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/DefaultDB.pxz")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/DefaultDB.pxd")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/DefaultDB.pxd.lock")));
    // The home was empty at the start, so one match means this one end made exactly one backup, in
    // whatever folder it lies.
    EXPECT_EQ(Dateien(home.path(), QStringLiteral("DefaultDB~1.pxz")).size(), 1);
}

// The same on a household with active orders, whose end asks whether to go to the online centre
// first: nobody answers at a logout, and the one signal still ends the program.
TEST(ProgramStart, OneTerminationSignalEndsItOverItsQuestions)
{
    QTemporaryDir home;
    const QString datei = QDir(home.path()).filePath(QStringLiteral("Haushalt.pxd"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_SAMPLE_DB), datei));
    // A copy takes over the permissions of its source, so a read-only sample would give a data
    // file the program cannot write.
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {datei});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray ausgabe;
    ASSERT_TRUE(WarteAufZeile(p, "started", ausgabe, 90000)) << ausgabe.toStdString() << p.readAllStandardError().toStdString();
    QThread::msleep(1500);
    ::kill(pid_t(p.processId()), SIGTERM);
    // The result is kept so that a program that hangs is killed before the failed assertion leaves
    // the test.
    const bool geendet = p.waitForFinished(60000);
    if (!geendet)
        p.kill();
    ASSERT_TRUE(geendet) << "one signal ends the program";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral(".lock")));
    // SQLite removes its write-ahead log when the last connection closes in order; one left behind
    // would mean the file was not closed.
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral("-wal")));
}

// The display going away (the session's end) ends the program with its data file packed and
// backed up, never with an abort.
TEST(ProgramStart, TheDisplayGoingAwayEndsItWithItsFileClosed)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // Without the X server the test is reported as skipped, not as failed.
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb on this machine";
    QTemporaryDir home;
    // A display number of this test alone.
    int nummer = 300 + int(QCoreApplication::applicationPid() % 400);
    // An X server marks its number with this lock file. Process 1234 starts the search at 300 + 34
    // = 334 and moves on to 335 if that is taken.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(nummer)))
        ++nummer;
    QProcess x;
    x.start(xvfb, {QStringLiteral(":%1").arg(nummer), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x900x24"),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(x.waitForStarted());
    // A started server does not accept connections yet; its socket shows that it does. The wait is
    // ten seconds at most.
    for (int i = 0; i < 100 && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(nummer)); ++i)
        QThread::msleep(100);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    // A real X connection is needed here, as the offscreen platform has no display that could go
    // away.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(nummer));
    env.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray ausgabe;
    // Not asserted at once, so that the X server is ended in either case.
    const bool gestartet = WarteAufZeile(p, "started", ausgabe, 90000);
    QThread::msleep(1500);
    // Only the server gets a signal; the program learns of the end through its broken connection
    // alone.
    x.terminate();
    x.waitForFinished(10000);
    ASSERT_TRUE(gestartet) << ausgabe.toStdString() << p.readAllStandardError().toStdString();
    const bool geendet = p.waitForFinished(60000);
    if (!geendet)
        p.kill();
    ASSERT_TRUE(geendet);
    // Reading empties the buffer, so the text is kept for all the messages below.
    const QByteArray fehler = p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains("double free")) << fehler.toStdString();
    const QString ordner = QDir(home.path()).filePath(QStringLiteral("documents/Pennox"));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/DefaultDB.pxz"))) << fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/DefaultDB.pxd.lock")));
    EXPECT_EQ(Dateien(home.path(), QStringLiteral("DefaultDB~1.pxz")).size(), 1);
}

// The sample keeps no name of its own as the last file but leaves its folder as the current one:
// after the program was killed on the sample, the next start opens the user's own last file,
// also where no open-folder is set.
TEST(ProgramStart, AfterAKillOnTheSampleTheNextStartOpensTheOwnLastFile)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    const auto startUndEnde = [&] {
        // The quit variable goes into a copy, so the run that is killed later does not inherit it
        // from env.
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(PX_PENNOX_BIN), {});
        const bool geendet = p.waitForFinished(60000);
        if (!geendet)
            p.kill();
        EXPECT_TRUE(geendet) << "the start waits for nobody";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    const QString registry = QDir(home.path()).filePath(QStringLiteral("config/registry.ini"));
    // The recent list holds the newest file last.
    const auto neuesteDatei = [&] {
        // Opened anew on each call, to see what the last run of the program wrote.
        QSettings s(registry, QSettings::IniFormat);
        QString neueste;
        int nummer = 0;
        for (const QString& key : s.allKeys()) {
            const qsizetype i = key.lastIndexOf(QStringLiteral("LastOpenDB/DB"));
            // "LastOpenDB/DB" has 13 characters, so "LastOpenDB/DB12" leaves 12. The numbers are
            // compared as numbers, which puts 10 after 9, and a rest that is no number gives 0 and
            // is passed over.
            if (i >= 0 && key.mid(i + 13).toInt() > nummer) {
                nummer = key.mid(i + 13).toInt();
                neueste = s.value(key).toString();
            }
        }
        return neueste;
    };
    startUndEnde();
    const QString eigene = QDir(home.path()).filePath(QStringLiteral("documents/Pennox/DefaultDB.pxd"));
    ASSERT_EQ(neuesteDatei().toStdString(), eigene.toStdString());
    {
        // The settings are written back when the object goes at the end of the block, before the
        // next start reads them. allKeys returns a list of its own, so removing keys does not
        // disturb the loop.
        QSettings s(registry, QSettings::IniFormat);
        for (const QString& key : s.allKeys())
            if (key.endsWith(QStringLiteral("/PfadDbOeffnen")))
                s.remove(key);
    }

    const QString ordner = QDir(home.path()).filePath(QStringLiteral("data/beispieldatenbank"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString beispiel = ordner + QStringLiteral("/demoPx2006.pxd");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_SAMPLE_DB), beispiel));
    QFile::setPermissions(beispiel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(PX_PENNOX_BIN), {beispiel});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray ausgabe;
        ASSERT_TRUE(WarteAufZeile(p, "started", ausgabe, 90000)) << ausgabe.toStdString();
        QThread::msleep(1500);
        ::kill(pid_t(p.processId()), SIGKILL);
        // SIGKILL cannot be caught, so none of the program's closing steps run; the wait makes
        // sure it is gone before its settings are read.
        p.waitForFinished(10000);
    }
    // Shows that the sample really was the newest entry when the program died; without this the
    // last check could pass without testing anything.
    ASSERT_EQ(neuesteDatei().toStdString(), beispiel.toStdString());

    // Started with no file named, so the program has to choose the file itself.
    startUndEnde();
    EXPECT_EQ(neuesteDatei().toStdString(), eigene.toStdString());
}
