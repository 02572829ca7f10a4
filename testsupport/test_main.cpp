// Shared main of the test programs: one application object, a private PENNOX_HOME, fixed time zone.
#include <gtest/gtest.h>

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
    QTemporaryDir home;
    qputenv("PENNOX_HOME", home.path().toLocal8Bit());
    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
