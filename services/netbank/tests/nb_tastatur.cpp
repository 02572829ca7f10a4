// The test's user beside a caller that has no Qt of its own: loaded into the caller's process with
// LD_PRELOAD, it waits for the widget application the banking library makes and then types the
// answers into each PIN/TAN dialog that opens (NB_PIN, NB_TAN; NB_ABBRECHEN=1 breaks the first one
// off). Each question goes to standard error as "gefragt <label> <echo mode>".
#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

void Beantworte()
{
    auto* timer = new QTimer(qApp);
    auto* letzter = new QPointer<QInputDialog>();
    QObject::connect(timer, &QTimer::timeout, [letzter] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d == *letzter)
            return;
        *letzter = d;
        const QString frage = d->labelText();
        std::fprintf(stderr, "gefragt %s %s\n", qPrintable(frage), d->textEchoMode() == QLineEdit::Password ? "verdeckt" : "offen");
        std::fflush(stderr);
        if (qEnvironmentVariable("NB_ABBRECHEN") == QLatin1String("1")) {
            d->reject();
            return;
        }
        d->setTextValue(qEnvironmentVariable(frage.startsWith(QLatin1String("PIN")) ? "NB_PIN" : "NB_TAN"));
        d->accept();
    });
    timer->start(0);
}

struct Tastatur {
    std::atomic<bool> ende{false};
    std::thread wache;
    Tastatur()
    {
        wache = std::thread([this] {
            while (!ende) {
                if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                    QMetaObject::invokeMethod(app, &Beantworte, Qt::QueuedConnection);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Tastatur()
    {
        ende = true;
        wache.join();
    }
} tastatur;

} // namespace
