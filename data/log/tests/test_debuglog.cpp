/*
 * Drives the log as a program would: an ini file is written, the log is set up from it, lines are
 * written, and the finished file is read back. Default object, filter and level are shared by the
 * whole process, so a test that switches the log on also has to end it, or the next one would
 * start with it active. Reading comes after ShutdownDebugLog because the log gets its own name
 * only on closing.
 */
#include "data/log/UJQDebugBase.h"
#include "data/log/UJQDebugTextRtf.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;

namespace {

// A temporary folder per test, deleted with its contents when the object goes; the log inside
// should be closed by then.
struct LogDir {
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("pennox.ini")); }
    QString log(const char* name = "pennox.dbg") const { return dir.filePath(QLatin1String(name)); }
    void writeIni(const QByteArray& text) const
    {
        // The local QFile closes at the end of the function, so the text is fully on file before
        // SetupDebugLog reads it.
        QFile f(ini());
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QByteArray read(const QString& file) const
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST(DebugLog, StaysOffWithoutIniOrWithDebugZero)
{
    LogDir d;
    SetupDebugLog(d.ini(), d.log());
    EXPECT_FALSE(DebugActive());
    d.writeIni("[Debug]\r\nDebug=0\r\n");
    SetupDebugLog(d.ini(), d.log());
    EXPECT_FALSE(DebugActive());
    // Without a default object this call does nothing, and the last check proves that it creates
    // no file either.
    DebugWrite(QStringLiteral("nichts"));
    EXPECT_FALSE(DebugLevelEnabled(QStringLiteral("E")));
    EXPECT_FALSE(QFile::exists(d.log()));
}

TEST(DebugLog, LevelLettersSelectLines)
{
    LogDir d;
    // The lower-case value also checks that SetDebugLevel turns the letters into upper case.
    d.writeIni("[Debug]\r\nDebug=1\r\nDebugLevel=bw\r\n");
    SetupDebugLog(d.ini(), d.log());
    EXPECT_EQ(DebugLevel(), QStringLiteral("BW"));
    EXPECT_TRUE(DebugLevelEnabled(QStringLiteral("B")));
    // "O" is not in the level, but "W" is, and one match suffices.
    EXPECT_TRUE(DebugLevelEnabled(QStringLiteral("OW")));
    EXPECT_FALSE(DebugLevelEnabled(QStringLiteral("O")));
    EXPECT_FALSE(DebugLevelEnabled(QStringLiteral("b"))); // letters are compared as written
    SetDebugLevel(QStringLiteral("*"));
    EXPECT_TRUE(DebugLevelEnabled(QStringLiteral("Z")));
    ShutdownDebugLog();
    const QByteArray text = d.read(d.log());
    EXPECT_TRUE(text.contains("LogLevel jetzt \"BW\"\r\n"));
    EXPECT_TRUE(text.contains("LogLevel jetzt \"*\"\r\n"));
    // The work file must be gone, having been renamed to the log.
    EXPECT_FALSE(QFile::exists(d.dir.filePath(QStringLiteral("pennox.new.dbg"))));
}

TEST(DebugLog, FilterDecidesByIncludedAndExcludedNames)
{
    // Once a name is included, all names not included are refused; with exclusions alone, the
    // others pass; an empty section lets everything through.
    const struct {
        const char* section;
        bool buchung, konto, db;
    } cases[] = {
        {"TDzoBuchung=+\r\n", true, false, false},
        {"TDzoBuchung=+\r\nPX4DZO=+\r\n", true, false, true},
        {"TDzoBuchung=-\r\n", false, true, true},
        {"", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        LogDir d;
        d.writeIni(QByteArray("[Debug]\r\nDebug=1\r\n[DebugFilter]\r\n") + c.section);
        SetupDebugLog(d.ini(), d.log());
        ASSERT_NE(DebugFilter(), nullptr);
        // The different spelling from the ini file shows that names are matched without regard to
        // case.
        EXPECT_EQ(DebugFilter()->Check(QStringLiteral("tdzobuchung")), c.buchung);
        EXPECT_EQ(DebugFilter()->Check(QStringLiteral("TDzoKontoIntern")), c.konto);
        EXPECT_EQ(DebugFilter()->Check(QStringLiteral("PX4DZO")), c.db);
        // Dump lists names already decided, so the "PX4DZO" line expected below depends on the
        // Check calls above.
        DebugFilter()->Dump();
        ShutdownDebugLog();
        const QString text = QString::fromLatin1(d.read(d.log()));
        EXPECT_TRUE(text.contains(QStringLiteral("Ausgabe der Debug-Filter")));
        EXPECT_TRUE(text.contains(QStringLiteral("\"PX4DZO\" --> %1").arg(c.db ? 1 : 0)));
    }
}

TEST(DebugLog, RtfLogContinuedStaysOneDocument)
{
    LogDir d;
    d.writeIni("[Debug]\r\nDebug=1\r\nDebugAppend=1\r\nDebugFile=" + d.log("pennox.rtf").toUtf8() + "\r\nDebugFont=Verdana\r\n");
    // The second run finds the log of the first and continues it.
    for (int run = 0; run < 2; ++run) {
        SetupDebugLog(d.ini(), d.log());
        auto* rtf = dynamic_cast<TJQDebugTextRtf*>(DefaultDebug());
        ASSERT_NE(rtf, nullptr);
        EXPECT_TRUE(rtf->IsRtf());
        // This first line opens the file; without it the red of the next call would not be queued.
        DebugWrite(QStringLiteral("Start")); // colours change only in an open file
        DebugError(QStringLiteral("Fehler {in} C:\\Pfad"));
        DebugSetStyle(fsBold);
        DebugWrite(QStringLiteral("Zeile 1\nZeile 2"));
        DebugSetStyle(0);
        ShutdownDebugLog();
    }
    const QByteArray text = d.read(d.log("pennox.rtf"));
    EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\deff0\\deftab720"));
    // One header and one page break for two starts: the second run cut the closing brace and added
    // "\page " instead of beginning a new document.
    EXPECT_EQ(text.count("{\\rtf1"), 1);
    EXPECT_TRUE(text.endsWith("}\r\n"));
    EXPECT_EQ(text.count("\\page "), 1);
    EXPECT_EQ(text.count("Log gestartet: "), 2);
    EXPECT_TRUE(text.contains("{\\f2\\fswiss\\fcharset1 Verdana;}"));
    EXPECT_TRUE(text.contains("\\red128\\green128\\blue128;"));
    EXPECT_TRUE(text.contains("\\cf3 ** Fehler \\{in\\} C:\\\\Pfad \\par"));
    // DebugSetStyle queued all three attributes, and the line feed inside the text became a
    // paragraph of its own.
    EXPECT_TRUE(text.contains("\\b \\i0 \\ul0 Zeile 1\n\\par Zeile 2 \\par"));
    int depth = 0;
    // Counts group depth. The character after a backslash is skipped so that escaped braces do not
    // count; a negative depth would mean a group closed too early, and a final 0 means that all
    // are closed.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(DebugLog, OnlyOneDefaultObject)
{
    LogDir d;
    TJQDebugTextRtf first(d.log(), true, false);
    EXPECT_EQ(DefaultDebug(), &first);
    try {
        // The base constructor throws, so this object never exists and "first" stays registered.
        TJQDebugTextRtf second(d.log("b.dbg"), true, false);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Es existiert bereits ein Default-Debug-Objekt der Klasse TJQDebugTextRtf");
    }
    EXPECT_EQ(DefaultDebug(), &first);
}

TEST(DebugLog, ProgramReadsItsIniFromTheConfigFolderAndLogsToTheStateFolder)
{
    // This test uses the real config and state folders, hence a program name of its own and the
    // removal of both files at the end.
    const QString ini = platform::joinPath(platform::configDir(), QStringLiteral("pxdebugtest.ini"));
    const QString log = platform::joinPath(platform::stateDir(), QStringLiteral("pxdebugtest.dbg"));
    ASSERT_TRUE(QDir().mkpath(platform::configDir()));
    ASSERT_TRUE(QDir().mkpath(platform::stateDir()));
    {
        // The inner block closes the ini file before the setup reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Debug]\r\nDebug=1\r\n");
    }
    SetupDebugLogForProgram(QStringLiteral("pxdebugtest"));
    EXPECT_TRUE(DebugActive());
    DebugWrite(QStringLiteral("Programmstart"));
    ShutdownDebugLog();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Programmstart"));
    QFile::remove(ini);
    QFile::remove(log);
}
