#include "services/netbank/NbGeheimnis.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QThread>

namespace px::services::netbank {

bool DialogSecretEntry(const QString& what, QString& value)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    bool ok = false;
    QString text;
    const auto ask = [&] {
        text = QInputDialog::getText(QApplication::activeModalWidget(), QStringLiteral("Online-Banking"), what + QLatin1Char(':'),
                                     QLineEdit::Password, QString(), &ok);
    };
    if (QThread::currentThread() == app->thread())
        ask();
    else
        QMetaObject::invokeMethod(app, ask, Qt::BlockingQueuedConnection);
    if (!ok || text.isEmpty())
        return false;
    value = text;
    return true;
}

} // namespace px::services::netbank
