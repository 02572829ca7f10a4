#include "testsupport/CachedFile.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace px::test {
namespace {

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& file, const QByteArray& data, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(file);
    return f.open(mode) && f.write(data) == data.size();
}

// A cache folder of the test's own, so runs never meet files of earlier runs.
struct CachedFileCase : ::testing::Test {
    QTemporaryDir cache;
    QByteArray previous = qgetenv("PX_TEST_CACHE");
    void SetUp() override { qputenv("PX_TEST_CACHE", cache.path().toLocal8Bit()); }
    void TearDown() override { qputenv("PX_TEST_CACHE", previous); }
    QString programFolder() const
    {
        return QDir(cache.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }
};

TEST_F(CachedFileCase, MadeOnceUnderAHomeOfItsOwnAndCopiedForEachTest)
{
    TempHome testHome;
    int made = 0;
    QString makerHome;
    const FileMaker maker = [&](const QString& path) {
        ++made;
        makerHome = qEnvironmentVariable("PENNOX_HOME");
        return writeAll(path, "vorlage");
    };
    const QString cached = CachedFile(QStringLiteral("einmal.bin"), maker);
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(CachedFile(QStringLiteral("einmal.bin"), maker), cached);
    EXPECT_EQ(made, 1);
    EXPECT_NE(makerHome, testHome.path()) << "the test's home never sees what making the file left";
    EXPECT_EQ(qEnvironmentVariable("PENNOX_HOME"), testHome.path());

    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.bin"));
    const QString b = dir.filePath(QStringLiteral("b.bin"));
    ASSERT_TRUE(CopyCachedFile(QStringLiteral("einmal.bin"), maker, a));
    ASSERT_TRUE(CopyCachedFile(QStringLiteral("einmal.bin"), maker, b));
    ASSERT_TRUE(writeAll(a, " geändert", QIODevice::Append));
    EXPECT_EQ(readAll(b), "vorlage");
    EXPECT_EQ(readAll(cached), "vorlage");
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(CopyCachedFile(QStringLiteral("einmal.bin"), maker, b)) << "an existing file is never replaced";
}

TEST_F(CachedFileCase, FileOfAnEarlierBuildIsMadeAgain)
{
    ASSERT_TRUE(QDir().mkpath(programFolder()));
    const QString file = QDir(programFolder()).filePath(QStringLiteral("alt.bin"));
    ASSERT_TRUE(writeAll(file, "alt"));
    ASSERT_TRUE(writeAll(file + QStringLiteral(".stamp"), "0 0"));
    const QString cached = CachedFile(QStringLiteral("alt.bin"), [](const QString& path) { return writeAll(path, "neu"); });
    EXPECT_EQ(cached, file);
    EXPECT_EQ(readAll(file), "neu");
}

TEST_F(CachedFileCase, FailedMakingLeavesNothingAndIsTriedAgain)
{
    int tries = 0;
    const FileMaker failing = [&](const QString& path) {
        ++tries;
        writeAll(path, "halb");
        return false;
    };
    EXPECT_TRUE(CachedFile(QStringLiteral("fehler.bin"), failing).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(programFolder()).filePath(QStringLiteral("fehler.bin"))));
    QTemporaryDir dir;
    EXPECT_FALSE(CopyCachedFile(QStringLiteral("fehler.bin"), failing, dir.filePath(QStringLiteral("x.bin"))));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(CachedFile(QStringLiteral("fehler.bin"), [](const QString& path) { return writeAll(path, "ok"); }),
              QDir(programFolder()).filePath(QStringLiteral("fehler.bin")));
}

TEST_F(CachedFileCase, CacheThatCannotBeWrittenLeavesTheProcessToMakeItOnce)
{
    qputenv("PX_TEST_CACHE", "/proc/px-kein-cache");
    int made = 0;
    const FileMaker maker = [&](const QString& path) {
        ++made;
        return writeAll(path, "eigen");
    };
    const QString cached = CachedFile(QStringLiteral("eigen.bin"), maker);
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(readAll(cached), "eigen");
    EXPECT_EQ(CachedFile(QStringLiteral("eigen.bin"), maker), cached);
    EXPECT_EQ(made, 1);
}

// Run as a child process by the test below: makes the shared file, counting each making.
TEST(CachedFileChild, DISABLED_MakesTheSharedFile)
{
    const QString counter = qEnvironmentVariable("PX_CACHED_FILE_COUNTER");
    ASSERT_FALSE(counter.isEmpty());
    const QString cached = CachedFile(QStringLiteral("geteilt.bin"), [&](const QString& path) {
        return writeAll(counter, "x", QIODevice::Append) && writeAll(path, "geteilt");
    });
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(readAll(cached), "geteilt");
}

TEST_F(CachedFileCase, ParallelProcessesMakeTheFileOnce)
{
    QTemporaryDir dir;
    const QString counter = dir.filePath(QStringLiteral("zaehler"));
    ASSERT_TRUE(QDir().mkpath(programFolder()));
    // Held while the children start, so they all meet at the lock.
    auto lock = std::make_unique<QLockFile>(QDir(programFolder()).filePath(QStringLiteral("geteilt.bin.lock")));
    ASSERT_TRUE(lock->lock());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PX_CACHED_FILE_COUNTER"), counter);
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=CachedFileChild.DISABLED_MakesTheSharedFile")});
        ASSERT_TRUE(p->waitForStarted());
        children.push_back(std::move(p));
    }
    lock.reset();
    for (auto& p : children) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(readAll(counter), "x");
}

} // namespace
} // namespace px::test
