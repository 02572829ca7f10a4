// The scanner layer on SANE's test device: devices, colour and grey pages whose size follows the
// resolution, an injected read error, and a cancel during a slow read that frees the device.
#include "platform/scanner/Scanner.h"
#include "testsupport/Sane.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace px::platform;

#if defined(__SANITIZE_ADDRESS__)
// SANE's test backend keeps a page buffer and is unloaded by sane_exit before the leak check, so its
// frames carry no module name a suppression could match.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

// SANE reads only the test's folder (no trailing colon), whose dll.conf names only the test device.
struct ScannerTest : ::testing::Test {
    void SetUp() override
    {
        px::test::SaneNur("test\n");
        Scanner::instance().shutdown();
    }
    void TearDown() override { Scanner::instance().shutdown(); }
};

TEST_F(ScannerTest, TheTestDeviceIsListed)
{
    const QList<ScanDevice> g = Scanner::instance().devices();
    ASSERT_FALSE(g.isEmpty());
    EXPECT_EQ(g.first().name.toStdString(), "test:0");
    EXPECT_FALSE(g.first().Anzeige().isEmpty());
}

TEST_F(ScannerTest, ColourAndGreyPagesFollowTheResolution)
{
    struct Fall {
        const char* mode;
        int dpi;
        QImage::Format format;
    };
    const Fall faelle[] = {{"Color", 25, QImage::Format_RGB888}, {"Color", 50, QImage::Format_RGB888}, {"Gray", 25, QImage::Format_Grayscale8},
                           {"Gray", 50, QImage::Format_Grayscale8}};
    QSize bei25;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.mode) + " " + std::to_string(f.dpi));
        QImage bild;
        QString fehler;
        ScanOptions o;
        o.mode = QString::fromLatin1(f.mode);
        o.resolution = f.dpi;
        ASSERT_TRUE(Scanner::instance().acquire(QStringLiteral("test:0"), o, bild, fehler)) << fehler.toStdString();
        EXPECT_EQ(bild.format(), f.format);
        if (f.dpi == 25)
            bei25 = bild.size();
        else
            EXPECT_NEAR(bild.width(), 2 * bei25.width(), 2);
        // The test device's default area is 80 x 100 mm.
        EXPECT_NEAR(bild.width(), 80.0 / 25.4 * f.dpi, 2);
        EXPECT_NEAR(bild.height(), 100.0 / 25.4 * f.dpi, 2);
    }
}

TEST_F(ScannerTest, AReadErrorIsReportedAndACancelFreesTheDevice)
{
    QImage bild;
    QString fehler;
    ScanOptions o;
    o.resolution = 25;
    o.extra.insert(QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_IO_ERROR"));
    EXPECT_FALSE(Scanner::instance().acquire(QStringLiteral("test:0"), o, bild, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(bild.isNull());

    ScanOptions langsam;
    langsam.resolution = 50;
    langsam.extra.insert(QStringLiteral("read-return-value"), QStringLiteral("Default"));
    langsam.extra.insert(QStringLiteral("read-delay"), true);
    langsam.extra.insert(QStringLiteral("read-delay-duration"), 200000);
    langsam.extra.insert(QStringLiteral("read-limit"), true);
    langsam.extra.insert(QStringLiteral("read-limit-size"), 1);
    bool ok = true;
    QString grund;
    std::thread t([&] {
        QImage b;
        ok = Scanner::instance().acquire(QStringLiteral("test:0"), langsam, b, grund);
    });
    while (!Scanner::instance().busy() && ok)
        std::this_thread::yield();
    Scanner::instance().cancel();
    t.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(grund.toStdString(), "abgebrochen");
    EXPECT_FALSE(Scanner::instance().busy());
    // The device is free again (the test device keeps its options between opens).
    ScanOptions o2;
    o2.resolution = 25;
    o2.extra.insert(QStringLiteral("read-return-value"), QStringLiteral("Default"));
    o2.extra.insert(QStringLiteral("read-delay"), false);
    o2.extra.insert(QStringLiteral("read-limit"), false);
    EXPECT_TRUE(Scanner::instance().acquire(QStringLiteral("test:0"), o2, bild, fehler)) << fehler.toStdString();
}

} // namespace
