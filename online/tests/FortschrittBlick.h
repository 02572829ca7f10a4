#pragma once
// Watches the shell's progress window while a step runs: the window processes pending events while it
// shows, so a zero timer reads it from inside. Each change is kept as "text1|text2|maximum".
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

namespace px::test {

struct TFortschrittBlick {
    TFortschrittBlick()
    {
        blick.setInterval(0);
        QObject::connect(&blick, &QTimer::timeout, [this] {
            if (shell::TFormFortschrittsanzeige* f = shell::Fortschrittsanzeige()) {
                const QString z = f->lblFreitext1->text() + QLatin1Char('|') + f->lblFreitext2->text() + QLatin1Char('|') +
                                  QString::number(f->ProgressBar->maximum());
                if (gesehen.isEmpty() || gesehen.last() != z)
                    gesehen << z;
            }
        });
        blick.start();
    }
    QStringList gesehen;
    QTimer blick;
};

} // namespace px::test
