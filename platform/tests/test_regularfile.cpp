#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace px::platform;

namespace {

void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

TEST(RegularFile, NamesThatAreNoFileAreRefusedBeforeReading)
{
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("null.qif")), pipe = dir.filePath(QStringLiteral("pipe.csv")),
                  link = dir.filePath(QStringLiteral("datei.qif"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Schreibe(dir.filePath(QStringLiteral("echt.qif")), "!Type:Bank\n");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("echt.qif")), link));
    const struct {
        const char* name;
        QString pfad;
        bool gelesen;
        const char* grund;
    } faelle[] = {
        {"a link to a device", zero, false, "keine gewöhnliche Datei"},
        {"a pipe nobody writes to", pipe, false, "keine gewöhnliche Datei"},
        {"a folder", dir.path(), false, "ein Ordner"},
        {"a missing file", dir.filePath(QStringLiteral("fehlt.qif")), false, "gibt es nicht"},
        {"a link to a regular file", link, true, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QElapsedTimer t;
        t.start();
        QByteArray inhalt;
        QString fehler;
        EXPECT_EQ(readRegularFile(f.pfad, 1 << 20, inhalt, fehler), f.gelesen);
        EXPECT_LT(t.elapsed(), 1000);
        if (f.gelesen)
            EXPECT_EQ(inhalt, QByteArray("!Type:Bank\n"));
        else
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
    }
}

TEST(RegularFile, AtMostTheLimitPlusOneByte)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("a.csv"));
    Schreibe(datei, QByteArray(100, 'x'));
    QByteArray inhalt;
    QString fehler;
    EXPECT_TRUE(readRegularFile(datei, 100, inhalt, fehler));
    EXPECT_EQ(inhalt.size(), 100);
    EXPECT_FALSE(readRegularFile(datei, 99, inhalt, fehler));
    EXPECT_TRUE(inhalt.isEmpty());
    EXPECT_TRUE(fehler.contains(QStringLiteral("zu groß"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("100 Bytes"))) << fehler.toStdString();

    // A file that grows after it was opened gives no more than the limit and one byte.
    RegularFile f;
    ASSERT_TRUE(f.open(datei, 150, fehler));
    Schreibe(datei, QByteArray(1000, 'y'));
    EXPECT_FALSE(f.readAll(inhalt, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("zu groß")));
    ASSERT_TRUE(f.rewind());
    EXPECT_EQ(f.device()->readAll().size(), 151);

    // Another pass reads the same bytes again.
    Schreibe(datei, "Zeile 1\nZeile 2\n");
    ASSERT_TRUE(f.open(datei, 1000, fehler));
    EXPECT_EQ(f.device()->readLine(), QByteArray("Zeile 1\n"));
    ASSERT_TRUE(f.rewind());
    EXPECT_EQ(f.device()->readAll(), QByteArray("Zeile 1\nZeile 2\n"));
}

TEST(RegularFile, SizesForMessages)
{
    EXPECT_EQ(sizeText(812), QStringLiteral("812 Bytes"));
    EXPECT_EQ(sizeText(1536), QStringLiteral("1,5 KB"));
    EXPECT_EQ(sizeText(qint64(64) << 20), QStringLiteral("64 MB"));
    EXPECT_EQ(sizeText(qint64(70.3 * 1048576)), QStringLiteral("70,3 MB"));
}
