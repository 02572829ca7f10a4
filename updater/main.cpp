// pxupdate: runs the update assistant and the fetched patch program; always ends with 0.
#include "platform/Paths.h"
#include "updater/Launcher.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    px::updater::Launcher launcher([](px::updater::MessageKind kind, const QString& title, const QString& text) {
        QMessageBox::Icon icon = QMessageBox::Information;
        if (kind == px::updater::MessageKind::Warning)
            icon = QMessageBox::Warning;
        else if (kind == px::updater::MessageKind::Error)
            icon = QMessageBox::Critical;
        QMessageBox box(icon, title, text, QMessageBox::Ok);
        box.exec();
    });
    launcher.run(app.arguments().mid(1), px::platform::programDir());
    return 0;
}
