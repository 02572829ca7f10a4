// The main window: deferred commands, size classes, closing with active orders, hand-over of a
// second start, dropped templates and the colour channel's design-mode switch.
#include "entities/tests/EntitiesDb.h"

#include "base/ExceptionLog.h"
#include "base/GuiParams.h"
#include "base/ProgramPaths.h"
#include "base/uObjParam.h"
#include "entities/settings/uObjUser.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uColorChannel.h"
#include "shell/main/frmTransparentHint.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uSingleInstance.h"
#include "platform/Registry.h"
#include "base/Globals.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QUrl>
#include <QTimer>
#include <QDir>
#include <QScreen>
#include <QToolButton>

using namespace px;
using namespace px::shell;

namespace {

// Records every action the main window runs, and what the dispatcher got.
struct Recorder {
    // One entry per action run, as "name(param)"; ImportZahlungsvorlage adds a second entry with
    // the file pending at that moment, so its name and its path stand next to each other.
    QStringList calls;
    QStringList commands;
    // Return value per action name. A name that isn't set returns 0, which the window takes, for
    // example, as "nothing sent" or "online centre not open".
    QHash<QString, int> results;
    // Shared by both kinds of handler: the key is either an action name or the text of a
    // dispatched command.
    QHash<QString, bool> throws;
    QStringList registered;

    // The handlers capture this and are held outside the object, so a Recorder has to stay where
    // it was built until its destructor takes them out again.
    Recorder()
    {
        for (const QString& name :
             {action::ShowAuswertung, action::ShowTerminverwaltung, action::ShowBudgetplaner, action::ShowStartseite,
              action::ShowBuchungscenter, action::KategorienAuswahl, action::NeuerAuftrag,
              action::SchnellerfassungEinlesen, action::StartseiteLayout, action::StartseiteNeuAufbauen,
              action::ShowTutorTipp, action::ShowTipps, action::SendeAktiveAuftraege, action::ShowOnlineHistory,
              action::KontoAnlegenStd, action::UpdateCheckSilent, action::ImportZahlungsvorlage,
              action::ArbeitsbereichEbene, action::IsOnlinecenterOffen}) {
            registered << name;
            RegisterMainAction(name, [this, name](int p) {
                // Noted before the throw below, so an action that fails still shows up in calls.
                calls << QStringLiteral("%1(%2)").arg(name).arg(p);
                if (name == action::ImportZahlungsvorlage)
                    calls << PendingFile();
                if (throws.value(name))
                    throw std::runtime_error("Senden fehlgeschlagen");
                return results.value(name, 0);
            });
        }
        SetCommandDispatcher([this](const QString& c) {
            commands << c;
            if (throws.value(c))
                throw std::runtime_error("Befehl fehlgeschlagen");
            return true;
        });
    }
    // Puts null handlers back, because the registered ones point into this object. The tests
    // declare the window before the Recorder, so the Recorder goes first and the window's own
    // destruction no longer reaches it.
    ~Recorder()
    {
        for (const QString& name : registered)
            RegisterMainAction(name, nullptr);
        SetCommandDispatcher(nullptr);
    }
    // filter() matches the text anywhere in an entry, not just at its start, so the argument must
    // not occur inside another action's name or a recorded path.
    QStringList callsOf(const QString& prefix) const { return calls.filter(prefix); }
};

// Returns the whole log so far, or an empty string if it can't be opened. Before-and-after
// comparisons therefore also work when no log has been written yet.
QString exceptionLog()
{
    QFile f(exceptionLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Delivers just the menu command events waiting for this receiver, without an event loop. Timers,
// paints and other posted events stay queued, which keeps the recorded calls predictable.
void runPosted(QObject* receiver) { QCoreApplication::sendPostedEvents(receiver, TMenuCommandEvent::EventType()); }

// Answers the next modal dialog with the result, and counts it.
struct ModalAnswer {
    explicit ModalAnswer(int result)
    {
        // An interval of 0 fires on each pass of the event loop, including the nested loop a modal
        // dialog runs while the test itself is blocked.
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, result] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A dialog can be the active modal widget without being visible. Waiting for
            // visibility avoids closing it too early, and since done() hides it, the next tick
            // doesn't count it twice.
            if (d && d->isVisible()) {
                ++shown;
                d->done(result);
            }
        });
        timer.start();
    }
    QTimer timer;
    int shown = 0;
};

} // namespace

// Each row gives a code, its parameter and text, and exactly what must come out. Some codes pass
// the parameter on (3 with 17 gives ShowAuswertung(17)), others replace it with a fixed one (9
// with 0 gives KategorienAuswahl(2)). The rows for 17, 30 and 43 expect no effect at all.
TEST(DeferredCommands, TableRunsEachCodeAndIgnoresTheUnknown)
{
    struct Case {
        int code;
        int param;
        QString text;
        QStringList expectedCalls;
        QStringList expectedCommands;
    };
    const QList<Case> cases{
        {0, -1, {}, {}, {"mTerminuebersicht"}},
        {1, -1, {}, {}, {"mVBerichte"}},
        {3, 17, {}, {"ShowAuswertung(17)"}, {}},
        {5, 4, {}, {"ShowTerminverwaltung(4)"}, {}},
        {7, 1, {}, {"ShowStartseite(1)"}, {}},
        {9, 0, {}, {"KategorienAuswahl(2)"}, {}},
        {10, 0, {}, {"NeuerAuftrag(4)"}, {}},
        {16, 1, {}, {"ShowTipps(1)"}, {}},
        {16, 0, {}, {"ShowTipps(0)"}, {}},
        {18, 0, QStringLiteral("mOeffnen"), {}, {"mOeffnen"}},
        {20, -1, {}, {"SendeAktiveAuftraege(-1)", "ShowOnlineHistory(1)", "StartseiteNeuAufbauen(-1)"}, {}},
        {22, 12, {}, {"KontoAnlegenStd(12)", "StartseiteNeuAufbauen(-1)"}, {}},
        {17, 5, {}, {}, {}},
        {30, 5, {}, {}, {}},
        {43, 5, {}, {}, {}},
    };
    TFormMain w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new Recorder per row keeps the results of one code out of the next, while the window
        // stays the same for the whole table.
        Recorder r;
        // Compared again at the end of the row: an unknown code must be passed over silently, not
        // reported as an error.
        const QString before = exceptionLog();
        w.PostMenuCommand(c.code, c.param, c.text);
        EXPECT_TRUE(r.calls.isEmpty()) << "runs only after the current event";
        runPosted(&w);
        // The workspace level is reported as a result of the window's size, not of the command, so
        // it is taken out before the exact comparison.
        r.calls.removeIf([](const QString& s) { return s.startsWith(QLatin1String("ArbeitsbereichEbene")); });
        EXPECT_EQ(r.calls, c.expectedCalls);
        EXPECT_EQ(r.commands, c.expectedCommands);
        EXPECT_EQ(exceptionLog(), before);
    }
}

// Posts command 16 while a modal dialog is open and checks that the tip is held back, then appears
// after the dialog is answered.
TEST(DeferredCommands, TheTipOfTheDayWaitsForAQuestionAlreadyOpen)
{
    TFormMain w;
    Recorder r;
    QDialog frage;
    bool geoeffnet = false;
    // Starts at -1 so that a check that never ran can't pass for "no tips shown", which is 0.
    int tippsWaehrendDerFrage = -1;
    // The quick-entry question is open when the end of the start posts the tips.
    QTimer::singleShot(0, [&] {
        geoeffnet = frage.isVisible();
        w.PostMenuCommand(16, 0);
        QTimer::singleShot(600, [&] {
            tippsWaehrendDerFrage = int(r.callsOf(QStringLiteral("ShowTipps")).size());
            frage.reject();
        });
    });
    frage.exec();
    // Proves that the command really was posted while the dialog was visible; otherwise the 0
    // below would mean nothing.
    ASSERT_TRUE(geoeffnet);
    EXPECT_EQ(tippsWaehrendDerFrage, 0) << "nothing covers the open question";
    QElapsedTimer t;
    t.start();
    // The tip comes at some later pass of the event loop, so the test polls for it and gives up
    // after 3 seconds instead of hanging.
    while (r.callsOf(QStringLiteral("ShowTipps")).isEmpty() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(r.callsOf(QStringLiteral("ShowTipps")), QStringList{QStringLiteral("ShowTipps(0)")}) << "and comes once it is answered";
}

TEST(DeferredCommands, SentOrdersLeaveTheHistoryPageAlone)
{
    TFormMain w;
    Recorder r;
    // A result of 1 stands for orders that were sent. With the default 0, the same code also runs
    // ShowOnlineHistory(1), as the table test shows; the start page is rebuilt in both cases.
    r.results[action::SendeAktiveAuftraege] = 1;
    w.RunMenuCommand(20, -1);
    EXPECT_EQ(r.callsOf(QStringLiteral("ShowOnlineHistory")), QStringList());
    EXPECT_EQ(r.callsOf(QStringLiteral("StartseiteNeuAufbauen")), QStringList{QStringLiteral("StartseiteNeuAufbauen(-1)")});
}

// Queues two failing commands in front of a good one. An exception must end up in the log with its
// command code and must not leave the event handler, or the commands behind it would be lost.
TEST(DeferredCommands, FailuresAreReportedWithTheirCodeAndTheLoopGoesOn)
{
    TFormMain w;
    Recorder r;
    r.throws[action::SendeAktiveAuftraege] = true;
    r.throws[QStringLiteral("mOeffnen")] = true;
    w.PostMenuCommand(20, -1);
    w.PostMenuCommand(18, 0, QStringLiteral("mOeffnen"));
    // Posted last on purpose: its ShowAuswertung(2) can be recorded only if both failures before
    // it were caught.
    w.PostMenuCommand(3, 2);
    runPosted(&w);
    const QString log = exceptionLog();
    EXPECT_TRUE(log.contains(QStringLiteral("TFormMain.WMMenuCommand(20)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Senden fehlgeschlagen")));
    // Code 18 no longer swallows the command's error.
    EXPECT_TRUE(log.contains(QStringLiteral("TFormMain.WMMenuCommand(18)")));
    EXPECT_TRUE(log.contains(QStringLiteral("Befehl fehlgeschlagen")));
    EXPECT_TRUE(r.calls.contains(QStringLiteral("ShowAuswertung(2)")));
}

// Follows the start-up chain: showing the window leads to the database being opened once and the
// silent update check, but the window stays disabled until command 11 arrives.
TEST(DeferredCommands, StartRunsOpeningAndEndOfStartEnablesTheWindow)
{
    TFormMain w;
    Recorder r;
    QStringList opened;
    // Recorder doesn't cover this action, so it is registered by hand. The handler refers to the
    // local list and has to be taken out again before the test ends.
    RegisterMainAction(action::StartDatenbankOeffnen, [&](int) {
        opened << PendingFile();
        return 0;
    });
    EXPECT_FALSE(w.isEnabled());
    w.show();
    runPosted(&w); // 42, then 21 it posts
    runPosted(&w);
    RegisterMainAction(action::StartDatenbankOeffnen, nullptr);
    // One opening with an empty path: no file was given on a command line, and the action still
    // runs, exactly once.
    EXPECT_EQ(opened, QStringList{QString()});
    EXPECT_EQ(r.callsOf(QStringLiteral("UpdateCheckSilent")), QStringList{QStringLiteral("UpdateCheckSilent(0)")});
    w.RunMenuCommand(11, 1);
    EXPECT_TRUE(w.isEnabled());
}

TEST(MainWindow, SizeClassFollowsTheWindowHeight)
{
    // Values on both sides of each limit: 600 is still class 1 and 601 is class 2, 700 is still
    // class 2 and 701 is class 3. The last two lie well outside the limits.
    const QList<QPair<int, int>> cases{{600, 1}, {601, 2}, {700, 2}, {701, 3}, {400, 1}, {1200, 3}};
    for (const auto& [height, level] : cases)
        EXPECT_EQ(TFormMain::SizeClassForHeight(height), level) << height;

    TFormMain w;
    Recorder r;
    w.show();
    for (const auto& [height, level] : cases) {
        // Cleared for each height, so the level must be reported anew on each resize. From 601 to
        // 700 the class stays 2, and ArbeitsbereichEbene(2) is still expected again.
        r.calls.clear();
        w.resize(1024, height);
        QCoreApplication::processEvents();
        if (w.height() != height)
            continue; // the screen may refuse a size; the table above covers the rule
        EXPECT_EQ(w.SizeClass(), level) << height;
        EXPECT_TRUE(r.calls.contains(QStringLiteral("ArbeitsbereichEbene(%1)").arg(level))) << height;
    }
}

// Starts wide, where nothing overflows, then shrinks to 480 pixels. Buttons that no longer fit are
// hidden and offered by caption in the menu, while "Zurück" keeps its place on the bar.
TEST(MainWindow, NarrowWindowMovesBarButtonsIntoTheOverflowMenu)
{
    TFormMain w;
    Recorder r;
    w.show();
    w.resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.OverflowEntries().isEmpty());
    w.resize(480, 700);
    QCoreApplication::processEvents();
    if (w.width() != 480)
        GTEST_SKIP() << "the screen refused the width";
    const QStringList over = w.OverflowEntries();
    ASSERT_FALSE(over.isEmpty());
    EXPECT_TRUE(over.contains(QStringLiteral("Aktualisieren")));
    EXPECT_FALSE(over.contains(QStringLiteral("Zurück")));
    EXPECT_FALSE(w.BarButton(QStringLiteral("btnKontenAbrufen"))->isVisible());
    EXPECT_NE(w.BarButton(QStringLiteral("btnHilfe"))->menu(), nullptr);
    // Overflow entries are addressed by their caption, but what gets dispatched is the name of the
    // button behind it: "Überweisung" gives btnNeuerAuftrag and "Konten" gives btnKontoverwaltung.
    // The menu and the bar thus run the same commands.
    w.OverflowItemClick(QStringLiteral("Überweisung"));
    w.OverflowItemClick(QStringLiteral("Konten"));
    EXPECT_EQ(r.commands, (QStringList{QStringLiteral("btnNeuerAuftrag"), QStringLiteral("btnKontoverwaltung")}));
}

TEST(MainWindow, BarButtonsShowIconsAndWholeCaptionsAtTheDefaultSizeAndMaximised)
{
    TFormMain w;
    w.show();
    QCoreApplication::processEvents();
    const QSize standard(1024, 700); // the window's size on a screen that has room for it
    // Listed from left to right. The overlap check below relies on this order, so a button moved
    // on the bar has to move here too.
    const QStringList zehn{QStringLiteral("btnZurueck"), QStringLiteral("btnWeiter"), QStringLiteral("btnFinanzcenter"),
                           QStringLiteral("btnBuchungscenter"), QStringLiteral("btnDepotCenter"), QStringLiteral("btnKontoverwaltung"),
                           QStringLiteral("btnNeuerAuftrag"), QStringLiteral("btnNeuerBeleg"), QStringLiteral("btnAusgangskorb"),
                           QStringLiteral("btnKontenAbrufen")};
    for (const QSize& size : {standard, QSize(1920, 1040)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        w.resize(size);
        QCoreApplication::processEvents();
        // Skipping leaves the whole test, not just this size: if the first size is refused, the
        // larger one isn't tried.
        if (w.size() != size)
            GTEST_SKIP() << "the screen refused the size";
        EXPECT_TRUE(w.OverflowEntries().isEmpty()) << w.OverflowEntries().join(QLatin1Char(',')).toStdString();
        // Right edge of the button before. Each button must start at or after it, and the last
        // edge must not pass btnAssistenten.
        int right = 0;
        for (const QString& name : zehn) {
            QToolButton* b = w.BarButton(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            EXPECT_TRUE(b->isVisible()) << name.toStdString();
            EXPECT_FALSE(b->icon().isNull()) << name.toStdString();
            // The size hint is the room the icon and full caption ask for, so a smaller width
            // would mean a shortened caption.
            EXPECT_GE(b->width(), b->sizeHint().width()) << "caption cut: " << name.toStdString();
            EXPECT_GE(b->x(), right) << "overlaps its left neighbour: " << name.toStdString();
            right = b->x() + b->width();
        }
        EXPECT_LE(right, w.BarButton(QStringLiteral("btnAssistenten"))->x());
        if (size == standard) {
            // QPixmap::save() doesn't create folders, so the target folder is made first. The
            // picture shows the whole bar, taken through the parent of one of its buttons.
            QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
            EXPECT_TRUE(w.BarButton(QStringLiteral("btnZurueck"))->parentWidget()->grab().save(QStringLiteral(PX_SCREENS_DIR "/buttonbar.png")));
        }
    }
}

// Tries to start a command from within another. The inner one must be dropped rather than queued,
// and the running flag must be down again once the outer one returns.
TEST(MainWindow, CommandsDoNotNest)
{
    TFormMain w;
    Recorder r;
    w.MainAuswahlMenuClick(QStringLiteral("btnKategorien"));
    EXPECT_FALSE(w.CommandRunning());
    // Replaces the Recorder's dispatcher but writes to the same list. The Recorder's destructor
    // removes this one too, before the window it refers to is gone.
    SetCommandDispatcher([&](const QString& c) {
        r.commands << c;
        if (c == QLatin1String("btnBudget"))
            w.MainAuswahlMenuClick(QStringLiteral("btnPrognose")); // ignored while one runs
        return true;
    });
    w.MainAuswahlMenuClick(QStringLiteral("btnBudget"));
    EXPECT_EQ(r.commands, (QStringList{QStringLiteral("btnKategorien"), QStringLiteral("btnBudget")}));
}

// Empty files are enough here, since the argument is chosen by its existence and its ending, with
// .PXD and .pxz both accepted. A missing file and a switch such as /LOG both leave the path empty.
TEST(MainWindow, CommandLineDatabaseInAnyLetterCase)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("Haushalt.PXD"));
    const QString b = dir.filePath(QStringLiteral("Alt.pxz"));
    for (const QString& f : {a, b}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TFormMain({a}).CommandLineDatabase(), a);
    EXPECT_EQ(TFormMain({a, b}).CommandLineDatabase(), b) << "the last one wins";
    EXPECT_EQ(TFormMain({dir.filePath(QStringLiteral("fehlt.pxd")), QStringLiteral("/LOG")}).CommandLineDatabase(), QString());
}

// A second start raises the window; a dialog the window waits on must stay in front of it.
TEST(HandOver, AnOpenDialogStaysInFrontOfTheRaisedWindow)
{
    TFormMain w;
    w.show();
    QDialog frage(&w);
    frage.setModal(true);
    frage.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &frage);
    QStringList gehoben;
    // Writes down the name of each watched widget whose stacking order changes. raise() sends that
    // event to the widget, so the last name in the list is the one raised last.
    struct Stapel : QObject {
        QStringList* liste = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::ZOrderChange)
                liste->append(o->objectName());
            // Watches without consuming, so the widgets still handle the event themselves.
            return false;
        }
    } stapel;
    stapel.liste = &gehoben;
    w.setObjectName(QStringLiteral("haupt"));
    frage.setObjectName(QStringLiteral("frage"));
    // Installed after both windows are shown, so the list holds just what HandOver() does and not
    // the stacking from the first show.
    w.installEventFilter(&stapel);
    frage.installEventFilter(&stapel);
    w.HandOver(QString());
    // Has to stop the test here, because last() must not be called on an empty list.
    ASSERT_FALSE(gehoben.isEmpty());
    EXPECT_EQ(gehoben.last(), QStringLiteral("frage")) << gehoben.join(QLatin1Char(' ')).toStdString();
}

TEST(HandOver, OnlyExistingPaymentTemplatesAreTaken)
{
    QTemporaryDir dir;
    const QString lower = dir.filePath(QStringLiteral("vorlage.xpf"));
    const QString upper = dir.filePath(QStringLiteral("VORLAGE2.XPF"));
    const QString db = dir.filePath(QStringLiteral("haushalt.pxd"));
    for (const QString& f : {lower, upper, db}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The argument and what may be taken from it: an absolute path to an existing .xpf file in any
    // letter case comes back unchanged. A database, a missing file, a relative path, an empty
    // string and a folder all give an empty string.
    const QList<QPair<QString, QString>> cases{
        {lower, lower},
        {upper, upper},
        {db, QString()},
        {dir.filePath(QStringLiteral("fehlt.xpf")), QString()},
        {QStringLiteral("vorlage.xpf"), QString()}, // relative: the second start sends absolute paths
        {QString(), QString()},
        {dir.path(), QString()},
    };
    for (const auto& [argument, taken] : cases)
        EXPECT_EQ(AcceptedHandOverFile(argument), taken) << argument.toStdString();

    TFormMain w;
    Recorder r;
    w.HandOver(upper);
    w.HandOver(db);
    // The database handed over second leaves no trace. The two entries are one import: the action,
    // then the path it found pending.
    EXPECT_EQ(r.calls, (QStringList{QStringLiteral("ImportZahlungsvorlage(0)"), upper}));

    // Dropped files, from the first activation on: templates in any letter case, nothing else.
    r.calls.clear();
    const QList<QUrl> urls{QUrl::fromLocalFile(db), QUrl::fromLocalFile(upper), QUrl::fromLocalFile(lower)};
    w.DropFiles(urls);
    // Before the first activation a drop is ignored, although HandOver() above already imported in
    // the same state.
    EXPECT_TRUE(r.calls.isEmpty());
    EXPECT_FALSE(w.acceptDrops());
    w.show();
    w.RunMenuCommand(11, 1); // the end of the start enables the window
    // Sent directly, so the test doesn't depend on the platform really giving the window the
    // focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_FALSE(w.FirstStart());
    EXPECT_TRUE(w.acceptDrops());
    w.DropFiles(urls);
    r.calls.removeIf([](const QString& c) { return c.startsWith(QLatin1String("ArbeitsbereichEbene")); });
    // The database in front is skipped, and the templates are imported one by one in the order
    // they were dropped, each with its own path pending while its action runs.
    EXPECT_EQ(r.calls, (QStringList{QStringLiteral("ImportZahlungsvorlage(0)"), upper,
                                    QStringLiteral("ImportZahlungsvorlage(0)"), lower}));
}

// Runs several instances in one process, each standing for a start of the program. The first takes
// the lock and listens; later ones find it taken and pass on their argument, and a start without
// one also tells the user that the program is already running.
TEST(SingleInstance, SecondInstanceReachesTheFirstAndTheUserIsToldWithoutArgument)
{
    QTemporaryDir dir;
    // Names in a temporary folder keep the test away from a program really running in the same
    // session.
    const TInstanceNames names{dir.filePath(QStringLiteral("instanz.lock")), dir.filePath(QStringLiteral("instanz.sock"))};
    TSingleInstance first(names);
    ASSERT_FALSE(first.IsAlreadyRunning({}));
    QStringList received;
    QObject::connect(&first, &TSingleInstance::handOver, [&](const QString& a) { received << a; });

    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    QFile tmpl(dir.filePath(QStringLiteral("auftrag.xpf")));
    // Opening for writing creates the template, which has to exist to be handed over.
    ASSERT_TRUE(tmpl.open(QIODevice::WriteOnly));
    {
        TSingleInstance second(names);
        // Of the two arguments just the template arrives at the first instance; "zweites" is
        // missing from the list checked below.
        EXPECT_TRUE(second.IsAlreadyRunning({tmpl.fileName(), QStringLiteral("zweites")}));
        EXPECT_TRUE(second.SecondInstance());
    }
    // With a file to hand over, the second start stays silent; the one request counted further
    // down comes from the third, which had no argument.
    EXPECT_TRUE(boxes->requests().isEmpty());
    {
        TSingleInstance third(names);
        EXPECT_TRUE(third.IsAlreadyRunning({}));
    }
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, kBereitsGestartet);
    // The messages reach the first instance through the event loop, after both senders are already
    // destroyed. The loop is bounded so that a lost message fails the comparison instead of
    // hanging.
    for (int i = 0; i < 100 && received.size() < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A start without a template is passed on as well, as an empty string, which is what lets the
    // running window come to the front.
    EXPECT_EQ(received, (QStringList{tmpl.fileName(), QString()}));

    // Once the first instance ends, the next start is the first again.
    first.Release();
    TSingleInstance next(names);
    EXPECT_FALSE(next.IsAlreadyRunning({}));
}

// A second start hands over to the running window, as main() connects them: a minimised window is
// restored and asks to be raised and activated. Whether the window manager grants the focus is not
// the program's to decide; the offscreen platform grants it.
TEST(SingleInstance, SecondStartBringsTheRunningWindowToTheFront)
{
    QTemporaryDir dir;
    const TInstanceNames names{dir.filePath(QStringLiteral("instanz.lock")), dir.filePath(QStringLiteral("instanz.sock"))};
    // A start without an argument shows a message. The scripted handler answers it, so no real box
    // blocks the test.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    TFormMain w;
    TSingleInstance first(names);
    ASSERT_FALSE(first.IsAlreadyRunning({}));
    QObject::connect(&first, &TSingleInstance::handOver, &w, &TFormMain::HandOver);
    w.show();
    // A second window takes the focus first. Without it, the main window might already be active
    // and the final check would prove nothing.
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    w.showMinimized();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &anderes; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_EQ(QApplication::activeWindow(), &anderes);
    ASSERT_TRUE(w.isMinimized());

    {
        TSingleInstance second(names);
        EXPECT_TRUE(second.IsAlreadyRunning({}));
    }
    for (int i = 0; i < 250 && QApplication::activeWindow() != &w; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The window must be both restored and activated: activating alone would leave it minimised.
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &w) << "the running window asked to be activated";
}

TEST(MainWindow, FitsTheScreenItStartsOn)
{
    // The offscreen screen is smaller than the default size, as a 1000-pixel screen is at a scale of 1.5.
    TFormMain w;
    const QRect avail = w.screen()->availableGeometry();
    w.show();
    QCoreApplication::processEvents();
    // Size and top-left corner are checked against the available area, which excludes panels, so a
    // default size larger than the screen has to be cut down.
    EXPECT_LE(w.width(), avail.width());
    EXPECT_LE(w.height(), avail.height());
    EXPECT_TRUE(avail.contains(w.geometry().topLeft()));
}

TEST(TutorTipp, StaysOnTheScreenAndStaysClosedOnceTheUserClosedIt)
{
    TFormMain w;
    w.show();
    const QRect avail = w.screen()->availableGeometry();
    // Asks for a top edge 50 pixels above the screen's bottom and a height of 400, which puts the
    // lower edge 349 pixels below the screen. A tip placed at the window's corner without
    // correction would be out of sight.
    w.setGeometry(avail.left() + 40, avail.bottom() - 50, 700, 400); // reaching below the screen's edge
    TFormTransparentHint* t = TutorTippWindow();
    t->ShowTutorTipp(7, QStringLiteral("Kategorien anlegen"), QStringLiteral("Tipp"));
    ASSERT_TRUE(t->isVisible());
    EXPECT_TRUE(avail.contains(t->frameGeometry())) << t->frameGeometry().bottom() << " " << avail.bottom();

    // close() counts as the user's decision and is remembered, unlike the hiding at the end of a
    // fade. That is why tip 8 below doesn't appear.
    t->close();
    EXPECT_FALSE(t->isVisible());
    t->ShowTutorTipp(8, QStringLiteral("Konten anlegen"), QStringLiteral("Tipp"));
    EXPECT_FALSE(t->isVisible()) << "closed by the user: no further tip in this run";
    // The tip window is shared by the whole run and carries the "closed" state with it, so it is
    // shut down before another test asks for it.
    CloseTutorTipp();
}

// A lock file whose owner can't be confirmed is judged by its age: new, it counts as a running
// start; an hour old, it is taken over. A lock held by a live process is respected whatever its
// age.
TEST(SingleInstance, LeftoverLocksAreTakenOverWhenStaleALiveOneNever)
{
    QTemporaryDir dir;
    const TInstanceNames names{dir.filePath(QStringLiteral("instanz.lock")), dir.filePath(QStringLiteral("instanz.sock"))};
    // Writes a lock file with the given content and sets its modification time back by ageSecs, so
    // 3600 looks like an hour-old leftover without any waiting.
    auto leftover = [&](const QByteArray& content, qint64 ageSecs) {
        QFile f(names.lockFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.flush(); // a later flush would make the file new again
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
    };
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    // Contents that name no process this machine could check: nothing at all, unreadable bytes,
    // and an owner on a different host.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x01\x02kein Lock")},
        {"another host", QByteArray("4242\npennox\nanderer-rechner-xyz\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Just written, it may be another start's lock in the making.
        leftover(c.content, 0);
        {
            TSingleInstance fresh(names);
            EXPECT_TRUE(fresh.IsAlreadyRunning({}));
        }
        leftover(c.content, 3600);
        TSingleInstance old(names);
        EXPECT_FALSE(old.IsAlreadyRunning({}));
        // Held by a live process now: never taken over, however old its lock.
        QFile live(names.lockFile);
        // Opened without truncating, because just the time may change: the owner's entry in the
        // file must stay as it is.
        ASSERT_TRUE(live.open(QIODevice::ReadWrite));
        ASSERT_TRUE(live.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        live.close();
        TSingleInstance second(names);
        EXPECT_TRUE(second.IsAlreadyRunning({}));
        // Gives the lock up so that the next case can start with a leftover of its own.
        old.Release();
    }
}

TEST(SingleInstance, LockInTheSessionRuntimeFolder)
{
    QTemporaryDir runtime;
    // The variable is taken away while the names are computed, since the session folder is what
    // this test wants to see used. It is put back right after, because other tests rely on it.
    const QByteArray home = qgetenv("PENNOX_HOME");
    qunsetenv("PENNOX_HOME");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const TInstanceNames names = DefaultInstanceNames();
    qputenv("PENNOX_HOME", home);
    // The lock and the socket must share the folder; the server name is a full path here, which is
    // why QFileInfo can take it apart.
    EXPECT_EQ(QFileInfo(names.lockFile).absolutePath(), runtime.path());
    EXPECT_EQ(QFileInfo(names.serverName).absolutePath(), runtime.path());
}

TEST(TutorTipp, FadesInWaitsFadesOutAndHides)
{
    TFormMain w;
    // No tip shown yet: the help menu has no last tip to offer.
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("mTutor"))->isVisible());
    TFormTransparentHint* t = TutorTippWindow();
    t->ShowTutorTipp(7, QStringLiteral("Kategorien <b>anlegen</b>"), QStringLiteral("Tipp"));
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Tipp"));
    // The tip text is treated as plain text: its markup is escaped and appears literally instead
    // of turning bold.
    EXPECT_TRUE(t->Html().contains(QStringLiteral("Kategorien &lt;b&gt;anlegen&lt;/b&gt;")));
    EXPECT_TRUE(t->ShowTimer()->isActive());
    int ticks = 0;
    // Calls the timer's handler directly instead of waiting for real ticks. The limit of 1000 ends
    // the loop if the fade never stops its timer.
    while (t->ShowTimer()->isActive() && ticks < 1000) {
        t->TimershowTimer();
        ++ticks;
    }
    EXPECT_EQ(t->Opacity(), 155);
    // From 0 in steps of 1, 155 ticks are enough to reach 155, so one of the 156 doesn't raise the
    // opacity.
    EXPECT_EQ(ticks, 156);
    EXPECT_TRUE(t->HideTimer()->isActive());
    EXPECT_EQ(t->HideTimer()->interval(), 10000);

    // Pointing at the tip makes it fully opaque at once and ends the fade-in, but the time until
    // it hides keeps running.
    t->HTMLabel1MouseEnter();
    EXPECT_EQ(t->Opacity(), 255);
    EXPECT_FALSE(t->ShowTimer()->isActive());
    EXPECT_TRUE(t->HideTimer()->isActive());

    // The end of the waiting time turns the step to -1 and starts the same fade timer again. If it
    // weren't running, the loop below would end at once with the opacity still at 255.
    t->TimerHideTimer();
    EXPECT_EQ(t->Step(), -1);
    ticks = 0;
    while (t->ShowTimer()->isActive() && ticks < 1000) {
        t->TimershowTimer();
        ++ticks;
    }
    EXPECT_EQ(t->Opacity(), 0);
    EXPECT_FALSE(t->isVisible());

    t->ShowTutorTipp(9, QStringLiteral("x"), QString());
    t->close();
    EXPECT_FALSE(t->isVisible()) << "the close box only hides it";
    Recorder r;
    t->ShowTutorTipp(9, QStringLiteral("x"), QString());
    t->HTMLabel1Click();
    // A click starts the fade-out and also posts a command to the main window, which runs
    // ShowTutorTipp with the number of the tip once the queue is worked off.
    EXPECT_EQ(t->Step(), -1);
    runPosted(&w);
    EXPECT_TRUE(r.calls.contains(QStringLiteral("ShowTutorTipp(9)")));
    // The menu offers the last tip again.
    QAction* last = w.findChild<QAction*>(QStringLiteral("mTutor"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    // The menu item carries the tip's number as its data, so triggering it can ask for the same
    // tip again without the tip window.
    EXPECT_EQ(last->data().toInt(), 9);
    r.calls.clear();
    last->trigger();
    runPosted(&w);
    EXPECT_EQ(r.callsOf(QStringLiteral("ShowTutorTipp")), QStringList{QStringLiteral("ShowTutorTipp(9)")});
    // Command 13 is the way to take the tip away from outside; afterwards the window must be
    // hidden.
    w.RunMenuCommand(13, 0);
    EXPECT_FALSE(t->isVisible());
    // Switching tutor tips off takes the item away again.
    ObjUser().OnShowTutorTips(false);
    EXPECT_FALSE(last->isVisible());
}

TEST(NoticeWindow, FirstLineWaitsAndTextGoesToTheSecond)
{
    TFormHinweis h;
    EXPECT_EQ(h.Zeile1(), QStringLiteral("Bitte warten..."));
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Datenbankaktualisierung"));
    h.SetText(QStringLiteral("Schritt 3"));
    EXPECT_EQ(h.Zeile2(), QStringLiteral("Schritt 3"));
}

// ---- closing ----

struct ClosingWithOrders : px::test::EntitiesDb {
    // Adds one row to the outbox with the four columns that matter to the count: identity, active
    // state, visibility and kind of order.
    void order(int id, int aktiv, int view, int vorgang)
    {
        exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, AkAktiv, AkViewState, Vorgang) VALUES (%1, %2, %3, %4)")
                 .arg(id)
                 .arg(aktiv)
                 .arg(view)
                 .arg(vorgang));
    }
};

TEST_F(ClosingWithOrders, CountsOnlyActiveVisiblePaymentOrders)
{
    // Checked on the empty table first, so the 2 below comes from the inserted rows alone. Of
    // those, 99 counts and 100 doesn't, which marks the upper limit of the payment kinds.
    EXPECT_EQ(shell::CountActiveOrders(GlobalDatabase), 0);
    order(1, 2, 1, 10);   // counts
    order(2, 1, 1, 10);   // not active
    order(3, 2, 0, 10);   // hidden
    order(4, 2, 1, 100);  // not a payment order
    order(5, 2, 1, 99);   // counts
    EXPECT_EQ(shell::CountActiveOrders(GlobalDatabase), 2);
    // Without an open database there is nothing to ask about: the count is 0 and closing goes
    // ahead.
    EXPECT_EQ(shell::CountActiveOrders(nullptr), 0);
}

TEST_F(ClosingWithOrders, AskedWhetherToGoToTheOnlineCentre)
{
    order(1, 2, 1, 10);
    TFormMain w;
    Recorder r;
    {
        // OK means "go to the online centre": the window refuses to close and dispatches
        // mAusgangskorb instead. Cancel, in the second block, lets it close. Separate scopes keep
        // just one answering timer alive at a time.
        ModalAnswer yes(mrOk);
        EXPECT_FALSE(w.FormCloseQuery());
        EXPECT_EQ(yes.shown, 1);
    }
    EXPECT_EQ(r.commands, QStringList{QStringLiteral("mAusgangskorb")});
    {
        ModalAnswer no(mrCancel);
        EXPECT_TRUE(w.FormCloseQuery());
        EXPECT_EQ(no.shown, 1);
    }
}

TEST_F(ClosingWithOrders, NoQuestionWithoutOrdersOrWithTheOnlineCentreOpen)
{
    {
        TFormMain w;
        Recorder r;
        // No dialog is expected, but if one did appear, it would be answered and counted, so the
        // test would fail instead of hanging in exec().
        ModalAnswer any(mrOk);
        EXPECT_TRUE(w.FormCloseQuery());
        EXPECT_EQ(any.shown, 0);
    }
    order(1, 2, 1, 10);
    TFormMain w;
    Recorder r;
    // The active order is still there; a 1 from this action, meaning the online centre is already
    // open, is enough to leave the question out.
    r.results[action::IsOnlinecenterOffen] = 1;
    ModalAnswer any(mrOk);
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_EQ(any.shown, 0);
    EXPECT_TRUE(r.commands.isEmpty());
}

TEST_F(ClosingWithOrders, ClosingStoresTheHelpPanelAndClosesTheDatabase)
{
    TFormMain w;
    Recorder r;
    w.show();
    // Command 19 brings up the help panel, so the window closes with a panel whose state has to be
    // stored while the database is still open.
    w.RunMenuCommand(19, 0);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(GlobalDatabase, nullptr);
}

TEST(ColorChannelSwitch, OpenOnlyInDesignMode)
{
    {
        TFormMain w;
        EXPECT_EQ(w.ColorChannel(), nullptr);
    }
    QTemporaryDir programDir;
    // The parameters are global and have to be set before the window is built, because the channel
    // is already expected right after construction.
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/design")}, programDir.path());
    {
        TFormMain w;
        ASSERT_NE(w.ColorChannel(), nullptr);
        EXPECT_TRUE(w.ColorChannel()->IsOpen());
        // Colours are global as well: the old value is kept and written back at the end, or later
        // tests would draw with the changed one.
        const PxColor before = faColor(QStringLiteral("fa_SymbolleisteEnd"));
        QLocalSocket tool;
        tool.connectToServer(TColorChannel::DefaultServerName());
        ASSERT_TRUE(tool.waitForConnected(2000));
        // One line per colour, as name=value closed by a line feed.
        tool.write("fa_SymbolleisteEnd=255\n");
        tool.flush();
        // The window answers in this same process and thread, so the event loop has to run for the
        // line to be read. A colour that never arrives ends the loop and fails the check below.
        for (int i = 0; i < 100 && faColor(QStringLiteral("fa_SymbolleisteEnd")) != 255u; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Setting the value alone isn't enough: the buttons already on the bar must be repainted
        // in the new colour.
        EXPECT_EQ(w.BarButton(QStringLiteral("btnZurueck"))->palette().color(QPalette::Button), PxToQColor(255));
        setFaColor(QStringLiteral("fa_SymbolleisteEnd"), before);
    }
    freeObjParam();
}

TEST(MainWindow, RecentDatabasesInTheFileMenuWhileTheWindowLives)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Haushalt.pxd"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        TFormMain w;
        // Saved while the window exists, so the menu has to be refreshed in place and not just
        // when a window is built.
        SaveLastOpenDB(file);
        QAction* first = w.findChild<QAction*>(QStringLiteral("ElMenuItem1"));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        EXPECT_TRUE(first->text().contains(QStringLiteral("Haushalt")));
        // Unused places in the list stay hidden instead of showing as empty entries.
        EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("ElMenuItem5"))->isVisible());
    }
    SaveLastOpenDB(file); // the window is gone: nothing left to refresh
}

// A quick-entry import that runs an event loop can receive its own command again. The inner one
// must be dropped, and the guard must also be lifted when the import throws, or no further import
// would start.
TEST(DeferredCommands, QuickEntryRunsOnceAtATimeAndReportsItsErrors)
{
    TFormMain w;
    Recorder r;
    RegisterMainAction(action::SchnellerfassungAktualisieren, [](int) { return 1; }); // the open form is refreshed: no question
    int depth = 0, deepest = 0, runs = 0;
    bool fail = false;
    // Takes the place of the Recorder's handler. depth counts the imports now active, deepest
    // keeps the highest value seen, and runs counts all calls.
    RegisterMainAction(action::SchnellerfassungEinlesen, [&](int) {
        ++runs;
        deepest = std::max(deepest, ++depth);
        if (fail) {
            // The throw skips the decrement at the end, so the depth is put right here first.
            --depth;
            throw std::runtime_error("Transferdatei defekt");
        }
        if (depth == 1)
            w.RunMenuCommand(12, 0); // a nested loop delivers another one
        --depth;
        return 1;
    });
    w.RunMenuCommand(12, 0);
    // The nested command was dropped: otherwise runs would be 2 here and deepest would reach 2.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deepest, 1);
    fail = true;
    w.RunMenuCommand(12, 1);
    EXPECT_TRUE(exceptionLog().contains(QStringLiteral("FormMain.WMMenuCommand(12)")));
    fail = false;
    w.RunMenuCommand(12, 0);
    // First run, failing run, and the one after it. It would stay at 2 if the error had left the
    // import marked as running.
    EXPECT_EQ(runs, 3) << "the flag is cleared after an error";
    RegisterMainAction(action::SchnellerfassungEinlesen, nullptr);
    // The Recorder doesn't know this action, so its destructor wouldn't remove it.
    RegisterMainAction(action::SchnellerfassungAktualisieren, nullptr);
}

TEST(MainWindow, HelpPanelHiddenOnlyWithTheSwitch)
{
    {
        TFormMain w;
        w.show();
        w.RunMenuCommand(19, 0);
        EXPECT_TRUE(w.HelpPanel()->isVisible());
    }
    QTemporaryDir programDir;
    // The same command 19 as above, but with the switch present when the window is built, must
    // leave the panel hidden.
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/NoEh")}, programDir.path());
    {
        TFormMain w;
        w.show();
        w.RunMenuCommand(19, 0);
        EXPECT_FALSE(w.HelpPanel()->isVisible());
    }
    freeObjParam();
}

// ---- the welcome and the tip of the day ----

using WelcomeAndTips = px::test::EntitiesDb;

// Each TFormMain stands for one start of the program. What was already welcomed has to outlast the
// window, while the tip of the day is due once per window and gives way to a welcome in the same
// run.
TEST_F(WelcomeAndTips, TheWelcomeIsShownOncePerUserAndTheTipOnlyAtTheStart)
{
    platform::Registry reg;
    // Removes what earlier runs or tests remembered about the welcome; otherwise this user would
    // count as already welcomed.
    reg.deleteKey(kProductKey + QStringLiteral("\\Einstieg"));
    ObjUser().SetValue(QStringLiteral("IsBeispielDB"), false);
    ObjUser().SetTotalLoginCount(1);
    {
        TFormMain w;
        Recorder r;
        w.RunMenuCommand(11, 1);
        // Command 11 leaves its follow-up in the queue, so the welcome or the tip shows up only
        // after the posted commands have run.
        runPosted(&w);
        EXPECT_EQ(r.commands, QStringList{QStringLiteral("btnAssistenten")}) << "a user's first file welcomes them";
        EXPECT_TRUE(r.callsOf(QStringLiteral("ShowTipps")).isEmpty());
        // The next new file, opened in the same run: neither the welcome nor the tip again.
        r.commands.clear();
        w.RunMenuCommand(11, 1);
        runPosted(&w);
        EXPECT_TRUE(r.commands.isEmpty());
        // The calls weren't cleared in between, so this covers the whole run so far: a start that
        // gave the welcome shows no tip later either.
        EXPECT_TRUE(r.callsOf(QStringLiteral("ShowTipps")).isEmpty());
        // The sample has its own welcome, once.
        ObjUser().SetValue(QStringLiteral("IsBeispielDB"), true);
        w.RunMenuCommand(11, 1);
        runPosted(&w);
        EXPECT_EQ(r.commands, QStringList{QStringLiteral("btnAssistenten")});
        r.commands.clear();
        w.RunMenuCommand(11, 1);
        runPosted(&w);
        EXPECT_TRUE(r.commands.isEmpty());
    }
    // The next start of the program shows the tip of the day, once.
    TFormMain w;
    Recorder r;
    w.RunMenuCommand(11, 1);
    runPosted(&w);
    // The second end of start in the same window must not add another tip, so the list below still
    // holds a single entry.
    w.RunMenuCommand(11, 1);
    runPosted(&w);
    EXPECT_TRUE(r.commands.isEmpty());
    EXPECT_EQ(r.callsOf(QStringLiteral("ShowTipps")), QStringList{QStringLiteral("ShowTipps(0)")});
}
