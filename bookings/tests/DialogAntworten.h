#pragma once
// Answers each new modal dialog once while it lives, with OK unless the given answer takes the dialog;
// the bank call's notice window is left to the driver.
#include "base/MsgBox.h"
#include "shell/dialogs/frmHinweisTerminate.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace px::bookings::e2e {

struct DialogAntworten {
    explicit DialogAntworten(std::function<bool(QDialog*)> eigene = {}) : antwort(std::move(eigene))
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d == letzter || qobject_cast<shell::TFormHinweisTerminate*>(d))
                return;
            letzter = d;
            namen << QString::fromLatin1(d->metaObject()->className());
            if (!antwort || !antwort(d))
                d->done(mrOk);
        });
        timer.start();
    }
    std::function<bool(QDialog*)> antwort;
    QTimer timer;
    QPointer<QDialog> letzter;
    QStringList namen;
};

} // namespace px::bookings::e2e
