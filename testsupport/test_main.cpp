// Shared main of the test programs: one application object, a home and a PENNOX_HOME of their own,
// the day the sample database was made for, a fixed time zone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#ifdef PX_TEST_GUI
#include <QApplication>
using App = QApplication;
#else
#include <QCoreApplication>
using App = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    qputenv("TZ", "Europe/Berlin");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the developer's own home is read or written: a test that leans on it fails here as
    // it would on a fresh machine.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("home"));
    QDir(home.path()).mkpath(QStringLiteral("pennox"));
    qputenv("HOME", (home.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("PENNOX_HOME", (home.path() + QStringLiteral("/pennox")).toLocal8Bit());
    // No scanner of the machine is probed: SANE reads an empty backend list unless a test names its own.
    if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR")) {
        QDir(home.path()).mkpath(QStringLiteral("sane"));
        QFile leer(home.path() + QStringLiteral("/sane/dll.conf"));
        if (leer.open(QIODevice::WriteOnly))
            leer.close();
        qputenv("SANE_CONFIG_DIR", (home.path() + QStringLiteral("/sane")).toLocal8Bit());
    }
#ifdef PX_SAMPLE_DATE_FILE
    if (QFile day(QStringLiteral(PX_SAMPLE_DATE_FILE)); qEnvironmentVariableIsEmpty("PENNOX_TODAY") && day.open(QIODevice::ReadOnly))
        qputenv("PENNOX_TODAY", day.readAll().trimmed());
#endif
    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
