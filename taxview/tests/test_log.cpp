#include "taxview/core/uSteuerLog.h"

#include "platform/Paths.h"
#include "taxview/core/uSteuerHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace px::taxview {
namespace {

QByteArray Inhalt(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool NurBesitzer(const QString& file)
{
    const QFileDevice::Permissions p = QFile(file).permissions();
    const QFileDevice::Permissions andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & andere) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

TEST(SteuerLog, WithoutTheSettingNoFileButTheReportFills)
{
    const auto log = ErzeugeSteuerLog(1);
    TLogScope scope(log.get());
    WriteLog(QStringLiteral("Zeile 1"), kLevelReport, false);
    WriteLog(QStringLiteral("nur Datei"), kLevelLog, true);
    WriteLog(QString(), kLevelReport, false);
    LogTicks(QStringLiteral("FormCreate"));
    EXPECT_FALSE(log->Active());
    EXPECT_FALSE(QFile::exists(SteuerLogFileName(1)));
    EXPECT_EQ(log->ReportText(), QStringLiteral("Zeile 1\r\n\r\n"));
}

TEST(SteuerLog, FileLinesPrefixesTicksAndMode)
{
    ASSERT_TRUE(WriteRegInteger(QString::fromLatin1(kSteuerRegKey), QStringLiteral("Log"), 1));
    {
        const auto log = ErzeugeSteuerLog(2);
        TLogScope scope(log.get());
        ASSERT_TRUE(log->Active());
        WriteLog(QStringLiteral("Bericht 12 €"), kLevelReport, false);
        WriteLog(QStringLiteral("Spur"), kLevelLog, true);
        WriteLog(QStringLiteral("nichts"), kLevelNone, true);
        LogTicks(QStringLiteral("FormCreate"));
        EXPECT_EQ(log->ReportLines(), QStringList{QStringLiteral("Bericht 12 €")});
    }
    EXPECT_EQ(GlobalLog(), nullptr);
    const QString file = SteuerLogFileName(2);
    EXPECT_TRUE(file.startsWith(platform::stateDir()));
    EXPECT_TRUE(file.endsWith(QStringLiteral("steuer1.log")));
    EXPECT_TRUE(NurBesitzer(file));
    const QByteArray text = Inhalt(file);
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 4) << text.constData();
    EXPECT_EQ(lines[0], QByteArray("Bericht 12 \x80\r")); // single-byte Windows text
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] Spur\\r$"))
                    .match(QString::fromLatin1(lines[1])).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] ########### ticks: \\(\\d+ ms\\)FormCreate\\r$"))
                    .match(QString::fromLatin1(lines[2])).hasMatch())
        << lines[2].constData();
}

TEST(SteuerLog, EachCallStartsAnEmptyFile)
{
    const QString file = SteuerLogFileName(1);
    {
        TLoggingObject log(file);
        log.WriteLine(QStringLiteral("erster Aufruf"), kLevelLog, false);
    }
    {
        TLoggingObject log(file);
        log.WriteLine(QStringLiteral("zweiter Aufruf"), kLevelLog, false);
    }
    EXPECT_EQ(Inhalt(file), QByteArray("zweiter Aufruf\r\n"));
    {
        TLoggingObject log(file, false);
        log.WriteLine(QStringLiteral("angehängt"), kLevelLog, false);
    }
    EXPECT_EQ(Inhalt(file), QByteArray("zweiter Aufruf\r\nangeh\xe4ngt\r\n"));
}

TEST(SteuerLog, AnUnwritableFileKeepsTheReportWorking)
{
    // Root may write into any folder, so the file's place is taken by a folder instead.
    const QString file = SteuerLogFileName(1);
    ASSERT_TRUE(QDir().mkpath(file));
    TLoggingObject log(file);
    EXPECT_FALSE(log.Active());
    log.WriteLine(QStringLiteral("Bericht"), kLevelReport, false);
    log.LogTicks(QStringLiteral("Calc internal"));
    EXPECT_EQ(log.ReportLines(), QStringList{QStringLiteral("Bericht")});

    TLoggingObject ohneOrdner(QDir::tempPath() + QStringLiteral("/gibt/es/nicht/steuer.log"));
    EXPECT_FALSE(ohneOrdner.Active());
    EXPECT_FALSE(LogDirExists(QStringLiteral("   ")));
    EXPECT_TRUE(LogDirExists(QStringLiteral(" ") + platform::stateDir() + QStringLiteral(" ")));
}

TEST(SteuerLog, AFullFileRotatesOnce)
{
    const QString file = SteuerLogFileName(1);
    const QString line(99, QLatin1Char('x'));
    {
        TLoggingObject log(file);
        const qint64 n = kLogMaxBytes / 101 + 10;
        for (qint64 i = 0; i < n; ++i)
            log.WriteLine(line, kLevelLog, false);
    }
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".1")));
    EXPECT_LE(QFileInfo(file + QStringLiteral(".1")).size(), kLogMaxBytes);
    EXPECT_EQ(QFileInfo(file).size(), 10 * 101);
    EXPECT_TRUE(NurBesitzer(file + QStringLiteral(".1")));
}

} // namespace
} // namespace px::taxview
