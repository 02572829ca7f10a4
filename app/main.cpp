// The main program: reads its command line and settings, installs the exception reporter and shows
// the main window.
#include "shell/base/Startup.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    px::shell::startProgram(app.arguments());
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Korvani Pennox"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
