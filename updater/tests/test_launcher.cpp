// The update launcher against fake assistant and patch programs (shell scripts in a temp folder).
#include "updater/Launcher.h"

#include "platform/Registry.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace px::updater;

namespace {

struct Message {
    MessageKind kind;
    QString title, text;
};

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString& path, const QByteArray& text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Logs its working folder and arguments beside itself; writes "next.cfg" over the configuration
// it was given, as the real assistant updates it.
const QByteArray kAssistant = "#!/bin/sh\n"
                              "here=$(dirname \"$0\")\n"
                              "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo --; } >> \"$here/assistant.log\"\n"
                              "[ -f \"$here/next.cfg\" ] && cp \"$here/next.cfg\" \"$1\"\n"
                              "exit 3\n";
const QByteArray kMarker = "#!/bin/sh\n{ pwd; echo \"$#\"; } >> \"$(dirname \"$0\")/ran.log\"\n";

const QByteArray kFetched = "[UpdateInfo]\nConnect=1\n1=A\n2=B\n[A]\nDownload=1\n[B]\nPatch=1\n";

class updaterLauncher : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.filePath("prog/");
        m_common = m_root.filePath("common");
        QDir().mkpath(m_folder);
        writeFile(assistantPath(m_common), kAssistant, true);
        writeFile(configPath(m_folder), "[UpdateInfo]\nConnect=0\n");
        writeFile(patchPath(m_folder), kMarker, true);
    }

    void setNextConfig(const QByteArray& cfg) { writeFile(assistantDir() + "/next.cfg", cfg); }
    QString assistantDir() const { return QFileInfo(assistantPath(m_common)).absolutePath(); }
    QStringList assistantLog() const { return readAll(assistantDir() + "/assistant.log").split('\n', Qt::SkipEmptyParts); }
    bool patchRan() const { return QFile::exists(m_folder + "Updates/ran.log"); }

    QList<Message> run(const QStringList& args, bool setCommon = true)
    {
        QList<Message> messages;
        Launcher l([&](MessageKind k, const QString& title, const QString& text) { messages.append({k, title, text}); });
        if (setCommon)
            l.setCommonFilesDir(m_common);
        l.setWaitMsecs(60000);
        l.run(args, m_folder);
        return messages;
    }

    px::test::TempHome m_home;
    QTemporaryDir m_root;
    QString m_folder, m_common;
};

} // namespace

TEST(updaterArguments, FolderAndRegRun)
{
    struct {
        QStringList args;
        QString folder;
        bool reg;
    } const cases[] = {
        {{}, "/own/", false},
        {{""}, "/own/", false},
        {{"/opt/px"}, "/opt/px/", false},
        {{"/opt/px/"}, "/opt/px/", false},
        {{"REG"}, "/own/", true},
        {{"/opt/px", "reg"}, "/opt/px/", true},
        {{"", "Reg"}, "/own/", true},
        {{"/opt/px", "x", "REG"}, "/opt/px/", false}, // the third argument does nothing
        {{"prog"}, QDir::currentPath() + "/prog/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join('|')));
        const LaunchArguments a = parseArguments(c.args, "/own");
        EXPECT_EQ(a.folder, c.folder);
        EXPECT_EQ(a.regRun, c.reg);
    }
}

TEST_F(updaterLauncher, RunsAssistantThenFetchedPatch)
{
    setNextConfig(kFetched);
    // Markers collected over all sections; argument 3 still gives the mode "0".
    const QList<Message> messages = run({m_folder, "", "7"});
    EXPECT_TRUE(messages.isEmpty());
    // The assistant ran in its own folder with the configuration and mode "0", and the launcher
    // read the configuration only after it had rewritten it.
    EXPECT_EQ(assistantLog(), QStringList({QDir(assistantDir()).canonicalPath(), configPath(m_folder), "0", "--"}));
    ASSERT_TRUE(patchRan());
    EXPECT_EQ(readAll(m_folder + "Updates/ran.log"),
              QDir(m_folder + "Updates").canonicalPath() + "\n0\n"); // own folder, no arguments
}

TEST_F(updaterLauncher, RegRunOnlyRunsTheAssistant)
{
    setNextConfig(kFetched);
    EXPECT_TRUE(run({m_folder, "reg"}).isEmpty());
    EXPECT_EQ(assistantLog().mid(1), QStringList({configPath(m_folder), "--"}));
    EXPECT_FALSE(patchRan());
}

TEST_F(updaterLauncher, OutcomesOfTheConfiguration)
{
    struct {
        const char* name;
        QByteArray cfg;
        MessageKind kind;
        const char* text;
    } const cases[] = {
        {"no Connect", "[UpdateInfo]\n1=A\n[A]\nPatch=1\nDownload=1\n", MessageKind::Information,
         "Es wurde keine Verbindung mit dem Updateserver hergestellt!"},
        {"only downloaded", "[UpdateInfo]\nConnect=1\n1=A\n[A]\nDownload=1\n", MessageKind::Information,
         "Es wurde kein Update vom Updateserver geladen!"},
        {"gap in the numbering", "[UpdateInfo]\nConnect=1\n1=A\n3=B\n[A]\nDownload=1\n[B]\nPatch=1\n",
         MessageKind::Information, "Es wurde kein Update vom Updateserver geladen!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setNextConfig(c.cfg);
        const QList<Message> m = run({m_folder});
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].kind, c.kind);
        EXPECT_EQ(m[0].title, "Information");
        EXPECT_EQ(m[0].text, c.text);
        EXPECT_FALSE(patchRan());
    }
}

TEST_F(updaterLauncher, MissingPatchProgram)
{
    setNextConfig(kFetched);
    QFile::remove(patchPath(m_folder));
    const QList<Message> m = run({m_folder});
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].kind, MessageKind::Error);
    EXPECT_EQ(m[0].title, "Fehler");
    EXPECT_EQ(m[0].text, "Patch-Programm nicht gefunden!");
}

TEST_F(updaterLauncher, RunsNothingNamedByTheDownloadedConfiguration)
{
    // A section named like a program, and a patch that is only a link to a program elsewhere.
    const QString elsewhere = m_root.filePath("elsewhere/VQZUpdate.exe");
    writeFile(elsewhere, kMarker, true);
    QFile::remove(patchPath(m_folder));
    ASSERT_TRUE(QFile::link(elsewhere, patchPath(m_folder)));
    setNextConfig("[UpdateInfo]\nConnect=1\n1=" + elsewhere.toUtf8() + "\n[" + elsewhere.toUtf8()
                  + "]\nPatch=1\nDownload=1\nProgram=" + elsewhere.toUtf8() + "\n");
    const QList<Message> m = run({m_folder});
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, "Patch-Programm nicht gefunden!");
    EXPECT_FALSE(QFile::exists(m_root.filePath("elsewhere/ran.log")));
}

TEST_F(updaterLauncher, WarningsStopBeforeAnythingStarts)
{
    QFile::remove(configPath(m_folder));
    QFile::remove(assistantPath(m_common));
    QList<Message> m = run({m_folder});
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].kind, MessageKind::Warning);
    EXPECT_EQ(m[0].title, "Warnung");
    EXPECT_EQ(m[0].text, "Konfigurationsdatei für Update-Assistenten (update.cfg) nicht im Programmverzeichnis vorhanden!");
    EXPECT_EQ(m[1].text, "Der Update-Assistent wurde nicht gefunden!\n" + assistantPath(m_common));

    // Without a common-files folder in the settings store.
    writeFile(configPath(m_folder), "[UpdateInfo]\n");
    m = run({m_folder}, false);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, "Verzeichnis für gemeinsame Dateien (CommonFiles) konnte nicht ermittelt werden.");
    EXPECT_FALSE(patchRan());
}

TEST_F(updaterLauncher, CommonFilesFolderFromTheSettingsStore)
{
    setNextConfig(kFetched);
    ASSERT_TRUE(px::platform::regWriteString(px::platform::RegRoot::LocalMachine,
                                             "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                             "CommonFilesDir", m_common));
    EXPECT_EQ(commonFilesDir(), m_common);
    EXPECT_TRUE(run({m_folder}, false).isEmpty());
    EXPECT_TRUE(patchRan());
}

TEST_F(updaterLauncher, AssistantThatCannotStartIsPassedOver)
{
    // Not executable: the start fails silently and the configuration is read as it is.
    QFile::setPermissions(assistantPath(m_common), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFile(configPath(m_folder), kFetched);
    EXPECT_TRUE(run({m_folder}).isEmpty());
    EXPECT_TRUE(assistantLog().isEmpty());
    EXPECT_TRUE(patchRan());
}

TEST_F(updaterLauncher, ProgramEndToEnd)
{
    setNextConfig(kFetched);
    ASSERT_TRUE(px::platform::regWriteString(px::platform::RegRoot::LocalMachine,
                                             "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                             "CommonFilesDir", m_common));
    QProcess p;
    p.start(QStringLiteral(PX_PXUPDATE), {m_folder});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(patchRan());
}
