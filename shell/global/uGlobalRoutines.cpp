#include "shell/global/uGlobalRoutines.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "platform/Paths.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace px::shell {

namespace {

// -1 stands for the default cursor (no override).
std::vector<int>& cursorStack()
{
    static std::vector<int> stack;
    return stack;
}

void showCursor(int shape)
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (shape >= 0)
        QGuiApplication::setOverrideCursor(QCursor(Qt::CursorShape(shape)));
}

bool g_lockSuppressed = false;
QPointer<QWidget> g_lockedWindow;
QString g_lastTopic;

// Drops user input, close and quit requests while the pump runs.
class InputEater : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Quit:
            return true;
        case QEvent::Close:
            return e->spontaneous();
        default:
            return false;
        }
    }
};

} // namespace

Qt::CursorShape CurrentCursor()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

void PushCursor(Qt::CursorShape cursor)
{
    const QCursor* c = QGuiApplication::overrideCursor();
    cursorStack().push_back(c ? int(c->shape()) : -1);
    showCursor(int(cursor));
}

void PopCursor()
{
    auto& stack = cursorStack();
    if (stack.empty()) {
        showCursor(-1);
        return;
    }
    const int shape = stack.back();
    stack.pop_back();
    showCursor(shape);
}

void ClearCursorStack()
{
    cursorStack().clear();
    showCursor(-1);
}

void SetLockSuppression(bool on) { g_lockSuppressed = on; }
bool LockSuppressed() { return g_lockSuppressed; }

void LockUpdate(QWidget* window)
{
    if (g_lockSuppressed)
        return;
    if (window) {
        if (g_lockedWindow && g_lockedWindow != window)
            g_lockedWindow->setUpdatesEnabled(true);
        window->setUpdatesEnabled(false);
        g_lockedWindow = window;
    } else if (g_lockedWindow) {
        g_lockedWindow->setUpdatesEnabled(true);
        g_lockedWindow->update();
        g_lockedWindow = nullptr;
    }
}

QWidget* LockedWindow() { return g_lockedWindow; }

void ProcessMessagesMain()
{
    static bool running = false;
    if (running || !QCoreApplication::instance())
        return;
    running = true;
    if (QWidget* main = MainWindow())
        main->repaint();
    InputEater eater;
    QCoreApplication::instance()->installEventFilter(&eater);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&eater);
    running = false;
}

void SetLayeredWindowAlpha(QWidget* window, int alpha)
{
    if (window)
        window->setWindowOpacity(qBound(0, alpha, 255) / 255.0);
}

bool IsLargeFontsDpi(int logicalDpi) { return logicalDpi == 120; }

bool IsLargeFonts()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && IsLargeFontsDpi(qRound(s->logicalDotsPerInch()));
}

QDomDocument CreateXmlDocument() { return QDomDocument(); }

void ShowHelpTopic(const QString& topic)
{
    if (topic == QLatin1String("Finanzierungen")) {
        g_lastTopic = topic; // the financing pages show their own help
        return;
    }
    if (topic.isEmpty() || topic == g_lastTopic)
        return;
    g_lastTopic = topic;
    NavigateHelpPane(Globals().paneHelpFile + QStringLiteral("::/") + topic + QStringLiteral(".htm"));
}

QString LastHelpTopic() { return g_lastTopic; }
void ResetHelpTopic() { g_lastTopic.clear(); }

bool MsgNichtMehrZeigen(const QString& hinweisName, const QString& text, bool information)
{
    return ShowMPInfo(hinweisName, text, information);
}

void ClearBaumZuordnung(int baumId)
{
    if (baumId < 1 || baumId > 5 || !GlobalDatabase)
        return;
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    {
        TVXTransaction tx(GlobalDatabase);
        if (buchungen)
            buchungen->ClearKategorieStufe(baumId);
        if (termine)
            termine->ClearKategorieSpalte(baumId);
        if (berichte)
            berichte->ClearKategorieSpalte(baumId);
        if (baumId == 1) {
            entities::ClearZinskategorieByTyp(GlobalDatabase);
            entities::ClearTilgungskategorieByTyp(GlobalDatabase);
        }
        if (kategorien)
            kategorien->DeleteBaum(baumId);
        tx.Commit();
    }
    for (TBaseDzo* o : std::initializer_list<TBaseDzo*>{buchungen, termine, berichte})
        if (o)
            o->Refresh();
}

bool AskBeispielDB()
{
    if (ObjUser().GetIsBeispielDB()
        && MsgBox(QStringLiteral("Dies ist eine Beispieldatenbank. Wollen Sie eine bestehende Datenbank öffnen?"),
                  mtConfirmation, mbYesNoCancel)
               == mrYes)
        PostDeferredCommand(18, QStringLiteral("mOeffnen"));
    return true;
}

QString ScrambleTextBit0(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(ushort(c.unicode() ^ 1u));
    return out;
}

namespace {
// The file of a relative name inside the data folder; empty for a name that would leave it.
QString DatenDatei(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('\\')))
        return {};
    const QString clean = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return {};
    const QString file = QDir(platform::installDataDir()).filePath(clean);
    return QFileInfo(file).isFile() ? file : QString();
}
} // namespace

bool LoadImageFromFile(QImage& target, const QString& name)
{
    const QString file = DatenDatei(name);
    QImage image;
    if (file.isEmpty() || !image.load(file))
        return false;
    target = image;
    return true;
}

bool LoadIconFromFile(QIcon& target, const QString& name)
{
    const QString file = DatenDatei(name);
    if (file.isEmpty() || QImage(file).isNull())
        return false;
    target = QIcon(file);
    return true;
}

} // namespace px::shell
