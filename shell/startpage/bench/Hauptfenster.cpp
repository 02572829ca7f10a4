#include "shell/startpage/bench/Hauptfenster.h"

#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace px::bench {

namespace {

// The end of the start (11), the quick entry (12), the tips (16) and the update check (21) ask or show
// what no benchmark answers.
class TStartRest : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == shell::TMenuCommandEvent::EventType()) {
            const int code = static_cast<shell::TMenuCommandEvent*>(e)->code;
            if (code == 11 || code == 12 || code == 16 || code == 21)
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void Zeichnen(QWidget& w)
{
    // A command may post the next one (the open posts the start page).
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The grab paints every visible child as the screen would.
    const QPixmap bild = w.grab();
    (void)bild;
}

THauptfenster::THauptfenster(const QString& datei)
{
    app::InstallProgramServices();
    QElapsedTimer t;
    t.start();
    // The file on the command line: the window's start opens it as pennox's does.
    m_w = std::make_unique<shell::TFormMain>(QStringList{datei});
    app::InstallMainWindow(*m_w);
    auto boxen = std::make_shared<ScriptedMsgBoxHandler>();
    setMsgBoxHandler(boxen);
    m_w->installEventFilter(new TStartRest(m_w.get()));
    m_w->resize(1400, 900);
    m_w->show();
    Zeichnen(*m_w);
    m_startMs = double(t.nsecsElapsed()) / 1e6;
    m_offen = GlobalDatabase != nullptr;
    for (const MsgBoxRequest& r : boxen->requests())
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
    m_w->setEnabled(true);
}

THauptfenster::~THauptfenster()
{
    shell::CloseDatenbankUI(true, false);
    app::RemoveMainWindow();
    m_w.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMsgBoxHandler(nullptr);
}

double THauptfenster::Zeit(const std::function<void()>& schritt)
{
    QElapsedTimer t;
    t.start();
    schritt();
    Zeichnen(*m_w);
    return double(t.nsecsElapsed()) / 1e6;
}

QStringList KindLauf(const QString& programm, const char* art, const QString& datei, const QString& kopie)
{
    QFile::remove(kopie);
    if (!QFile::copy(datei, kopie))
        return {};
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programm, {QString::fromLatin1(art), kopie});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace px::bench
