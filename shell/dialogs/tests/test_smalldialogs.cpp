/*
 * Drives the small dialogs as a user would and checks what the calling functions return and store.
 * Those functions block in a modal loop, so a test first hands OnModal a callback that ticks boxes
 * and clicks buttons, and makes the call afterwards. ModalCounter is used where a test must show
 * how often a window opened. The notice store, message handler, command poster and print dialog
 * are program-wide hooks, which a test replaces for its own run and clears or puts back
 * afterwards.
 */
#include "DialogDriver.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "shell/dialogs/frmEingabeDialog.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/dialogs/uDruckerWahl.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace px;
using namespace px::shell;
using px::shell::test::ModalCounter;
using px::shell::test::OnModal;

namespace {

struct NoticeRow {
    QString bereich, name;
    bool hinweis;
    int nResult;
};

// Keeps the notices in a list so that a test can look at what was stored. Both query methods
// answer true for "nothing stored, show the window" and false once a matching row exists. Area and
// name together form the key, and the hinweis flag keeps information rows apart from question
// rows, so one kind does not switch off the other.
class MemoryNotices : public TNoticeStore {
public:
    QList<NoticeRow> rows;
    bool SollHinweisZeigen(const QString& bereich, const QString& name) override
    {
        for (const NoticeRow& r : rows) {
            if (r.bereich == bereich && r.name == name && r.hinweis)
                return false;
        }
        return true;
    }
    bool GetGespeicherteAntwort(const QString& bereich, const QString& name, bool& answer) override
    {
        for (const NoticeRow& r : rows) {
            if (r.bereich == bereich && r.name == name && !r.hinweis) {
                // -1 stands for yes and any other value for no: a stored row with nResult 0 sets
                // answer to false. The method's own false only says that an answer was found.
                answer = r.nResult == -1;
                return false;
            }
        }
        return true;
    }
    void AddHinweis(const QString& bereich, const QString& name, bool hinweis, int nResult) override
    {
        // Appends without looking for an existing row, so the number of rows equals the number of
        // times something was stored.
        rows << NoticeRow{bereich, name, hinweis, nResult};
    }
};

// The member order matters: scoped is built from messages and so has to be declared after it, and
// it is destroyed before it.
struct NoticeFixture : ::testing::Test {
    std::shared_ptr<MemoryNotices> store = std::make_shared<MemoryNotices>();
    std::shared_ptr<ScriptedMsgBoxHandler> messages = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{messages};
    void SetUp() override { SetNoticeStore(store); }
    // The store is global and would otherwise stay installed for tests that do not use this
    // fixture.
    void TearDown() override { SetNoticeStore(nullptr); }

    // Shows the notice, ticks the box when asked and presses the button.
    bool answer(const QString& text, bool information, bool tick, const char* button)
    {
        // Registered before ShowMPInfo, because that call does not return until the window has
        // closed. The button is found by its object name, so the argument has to be one of the
        // form's own names.
        OnModal([tick, button](QDialog* d) {
            auto* f = static_cast<TFormMPInfo*>(d);
            f->cbNichtMehrZeigen->setChecked(tick);
            QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        });
        return ShowMPInfo(QStringLiteral("Regeln"), text, information);
    }
};

} // namespace

TEST_F(NoticeFixture, QuestionSwitchedOffKeepsItsAnswer)
{
    const QString q = QStringLiteral("Wollen Sie die Regeln wirklich löschen?");
    // Ticking the box and clicking Nein stores one row with hinweis false and nResult 0, which the
    // calls below read back.
    EXPECT_FALSE(answer(q, false, true, "btnNein"));
    ASSERT_EQ(store->rows.size(), 1);
    EXPECT_FALSE(store->rows[0].hinweis);
    EXPECT_EQ(store->rows[0].nResult, 0);
    {
        // If a window did open it would be counted, so a count of 0 shows that both false results
        // come from the stored row.
        ModalCounter shown(mrOk);
        EXPECT_FALSE(ShowMPInfo(QStringLiteral("Regeln"), q, false));
        EXPECT_FALSE(ShowMPInfo(QStringLiteral("Regeln"), q, false));
        EXPECT_EQ(shown.count, 0);
    }
    // Another area asks again; Ja without the box stores nothing.
    OnModal([](QDialog* d) { QTest::mouseClick(static_cast<TFormMPInfo*>(d)->btnJa, Qt::LeftButton); });
    // "Konten" does not match the stored area "Regeln", so the same question opens a window again.
    // The row count stays at 1 because the box was not ticked.
    EXPECT_TRUE(ShowMPInfo(QStringLiteral("Konten"), q, false));
    EXPECT_EQ(store->rows.size(), 1);
}

TEST_F(NoticeFixture, InformationSwitchedOffReturnsTrueWithoutShowing)
{
    const QString text = QStringLiteral("Systemregeln können nicht kopiert werden!");
    // An information is stored with hinweis true and nResult -1, unlike the question above.
    EXPECT_TRUE(answer(text, true, true, "btnOK"));
    ASSERT_EQ(store->rows.size(), 1);
    EXPECT_TRUE(store->rows[0].hinweis);
    EXPECT_EQ(store->rows[0].nResult, -1);
    // The counter answers with cancel on purpose: a window that did open would not look like an
    // OK, so the true below must come from the stored notice.
    ModalCounter shown(mrCancel);
    EXPECT_TRUE(ShowMPInfo(QStringLiteral("Regeln"), text, true));
    EXPECT_EQ(shown.count, 0);
}

TEST_F(NoticeFixture, NamesBeyondTwoHundredFiftyCharacters)
{
    // The text also serves as the notice's name, so its length decides whether it can be stored:
    // 250 characters are accepted, 251 are not.
    const QString limit(250, QLatin1Char('x'));
    const QString over(251, QLatin1Char('x'));
    {
        ModalCounter shown(mrOk);
        // The information is skipped and still counts as confirmed, while the user gets an error
        // message instead.
        EXPECT_TRUE(ShowMPInfo(QStringLiteral("Regeln"), over, true)) << "an invalid information is not shown";
        EXPECT_EQ(shown.count, 0);
    }
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, QString::fromUtf8("Der HinweisName ist ungültig!"));
    EXPECT_EQ(messages->requests()[0].kind, mtError);

    // A question is shown all the same; its answer cannot be stored.
    EXPECT_TRUE(answer(over, false, true, "btnJa"));
    // The question raised the same complaint a second time, and although the box was ticked no row
    // was written.
    EXPECT_EQ(messages->requests().size(), 2);
    EXPECT_TRUE(store->rows.isEmpty());

    // Exactly 250 characters pass: one row is added and the message count stays at 2.
    EXPECT_TRUE(answer(limit, true, true, "btnOK"));
    EXPECT_EQ(store->rows.size(), 1);
    EXPECT_EQ(messages->requests().size(), 2);
}

TEST_F(NoticeFixture, WindowLayoutAndCloseBox)
{
    TFormMPInfo f;
    f.Prepare(QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile"), false);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Frage"));
    EXPECT_EQ(f.cbNichtMehrZeigen->text(), QStringLiteral("Diese Frage nicht mehr anzeigen!"));
    EXPECT_TRUE(f.btnOK->isHidden());
    EXPECT_TRUE(f.btnJa->isDefault());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first row
    // below it: top 10 and height 20 give 29, and the next widget's distance counts from 30.
    const int textBottom = f.labelMessage->geometry().bottom() + 1;
    EXPECT_EQ(f.cbNichtMehrZeigen->y(), textBottom + 15);
    EXPECT_EQ(f.lblTipp->y(), f.cbNichtMehrZeigen->geometry().bottom() + 1 + 20);
    EXPECT_EQ(f.height(), textBottom + f.Panel1->height() + 100);

    // An information returns true for OK, so closing the window has to be told apart from it.
    OnModal([](QDialog* d) { d->close(); });
    EXPECT_FALSE(ShowMPInfo(QStringLiteral("Regeln"), QStringLiteral("Weiter?"), true)) << "the close box is not OK";
}

TEST(HtmlHinweis, ShownOncePerRunAndNotWhenSwitchedOff)
{
    px::test::TempHome home;
    // Which notices were already shown is remembered for the whole run, so the memory is emptied
    // to make the test independent of those before it.
    ResetHtmlHinweiseShown();
    {
        ModalCounter shown(mrOk);
        ShowHtmlHinweis(3);
        ShowHtmlHinweis(3);
        EXPECT_EQ(shown.count, 1);
    }
    // Uses number 5 because 3 has been shown already; with 3 the count would be 0 even if the
    // stored flag were ignored.
    ASSERT_TRUE(SetDontShowHtmlInfo(true, 5));
    ModalCounter shown(mrOk);
    ShowHtmlHinweis(5);
    EXPECT_EQ(shown.count, 0);
}

TEST(HtmlHinweis, LinksPostCommandsAndTheBoxWritesTheFlag)
{
    px::test::TempHome home;
    QList<int> posted;
    // The callback writes into the local list by reference, so it is taken out again before the
    // test ends.
    SetDeferredCommandPoster([&](int code, const QString&) { posted << code; });
    TFormHtmlInfo f;
    // Set before the box changes, because toggling it writes the flag for this number at once,
    // without the form being closed.
    f.Nummer = 4;
    f.cbHinweisNichtMehrZeigen->setChecked(true);
    EXPECT_TRUE(GetDontShowHtmlInfo(4));
    f.cbHinweisNichtMehrZeigen->setChecked(false);
    EXPECT_FALSE(GetDontShowHtmlInfo(4));
    f.AnchorClicked(QStringLiteral("Steuer-Kategorien"));
    f.AnchorClicked(QStringLiteral("Planungsbuchung"));
    // This link posts nothing, which is why three clicks leave only the two codes 9 and 10.
    f.AnchorClicked(QStringLiteral("programmbefehl_irgendwas"));
    SetDeferredCommandPoster({});
    EXPECT_EQ(posted, (QList<int>{9, 10}));
}

TEST(EingabeDialog, TextAndDateModes)
{
    // The last argument of ShowEingabeDialog picks the mode, 1 for text and 2 for a date. In text
    // mode a double quote, an apostrophe and a tab each come back as a blank, so a"b'c, tab, d
    // reads "a b c d".
    OnModal([](QDialog* d) {
        auto* f = static_cast<TFormEingabeDialog*>(d);
        EXPECT_EQ(f->EditText->text(), QStringLiteral("X"));
        f->EditText->clear();
        QTest::keyClicks(f->EditText, QStringLiteral("a\"b'c"));
        QTest::keyClick(f->EditText, Qt::Key_Tab);
        QTest::keyClicks(f->EditText, QStringLiteral("d"));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(ShowEingabeDialog(QStringLiteral("Neuer Ordner"), QStringLiteral("Name:"), QStringLiteral("X"), 1),
              QStringLiteral("a b c d"));

    // In date mode the text field gives way to the date field, and the result is formatted as
    // day.month.year with leading zeros.
    OnModal([](QDialog* d) {
        auto* f = static_cast<TFormEingabeDialog*>(d);
        EXPECT_TRUE(f->EditText->isHidden());
        EXPECT_FALSE(f->DateEdit->isHidden());
        f->DateEdit->SetDate(QDate(2006, 3, 31));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(ShowEingabeDialog(QStringLiteral("Datum"), QStringLiteral("Stichtag:"), QStringLiteral("14.03.2006"), 2),
              QStringLiteral("31.03.2006"));

    // Cancelling gives an empty string and not the start value. Qt treats null and empty strings
    // as equal, so the check does not tell them apart.
    OnModal([](QDialog* d) { QTest::mouseClick(static_cast<TFormEingabeDialog*>(d)->btnAbbrechen, Qt::LeftButton); });
    EXPECT_EQ(ShowEingabeDialog(QStringLiteral("Datum"), QStringLiteral("Stichtag:"), QStringLiteral("14.03.2006"), 2),
              QString());
    OnModal([](QDialog* d) { d->close(); });
    EXPECT_EQ(ShowEingabeDialog(QStringLiteral("Name"), QStringLiteral("Name:"), QStringLiteral("X"), 1), QString());
}

TEST(Fortschritt, MaximumZeroCountsAsOneAndStepZeroChangesNothing)
{
    SetFortschrittPos(10); // without a window: nothing
    StepFortschritt(5);
    EXPECT_EQ(Fortschrittsanzeige(), nullptr);

    // A QProgressBar whose minimum and maximum are both 0 shows a busy animation; raising the
    // maximum to 1 keeps it an ordinary bar.
    ShowFortschritt(QStringLiteral("Datenbank wird gepackt"), QStringLiteral("Bitte warten"), 0, 0);
    ASSERT_NE(Fortschrittsanzeige(), nullptr);
    QProgressBar* bar = Fortschrittsanzeige()->ProgressBar;
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(CurrentCursor(), Qt::WaitCursor);
    EXPECT_EQ(Fortschrittsanzeige()->windowTitle(), QStringLiteral("Bitte warten..."));

    // A second call while the window is open reuses it, so bar still points to the live widget and
    // takes the new range and position.
    ShowFortschritt(QStringLiteral("Buchungen"), QString(), 10, 200);
    EXPECT_EQ(bar->maximum(), 200);
    StepFortschritt(0);
    EXPECT_EQ(bar->value(), 10);
    // Steps add to the position: 10 + 40 gives 50.
    StepFortschritt(40);
    EXPECT_EQ(bar->value(), 50);
    SetFortschrittText2(QStringLiteral("Konto 2"));
    EXPECT_EQ(Fortschrittsanzeige()->lblFreitext2->text(), QStringLiteral("Konto 2"));
    HideFortschritt();
    EXPECT_EQ(Fortschrittsanzeige(), nullptr);
    EXPECT_EQ(CurrentCursor(), Qt::ArrowCursor);
}

// Checks that updating the progress runs timers but swallows mouse clicks, since a click on the
// button behind the window could start the same work twice.
TEST(Fortschritt, ProcessesPendingWorkButDropsClicksThatWouldStartItAgain)
{
    QPushButton start(QStringLiteral("Packen"));
    start.show();
    int started = 0;
    QObject::connect(&start, &QPushButton::clicked, [&] { ++started; });
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });

    ShowFortschritt(QStringLiteral("Packen"), QString(), 0, 100);
    const QPointF at(5, 5);
    // Posted events wait in the queue until something processes them, here SetFortschrittPos. The
    // queue takes ownership of them, so they must be created with new.
    QCoreApplication::postEvent(&start, new QMouseEvent(QEvent::MouseButtonPress, at, start.mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&start, new QMouseEvent(QEvent::MouseButtonRelease, at, start.mapToGlobal(at),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    SetFortschrittPos(50);
    HideFortschritt();
    // Delivers whatever is still queued, so a click that had merely been held back would show up
    // in started here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan) << "the window stays alive";
    EXPECT_EQ(started, 0) << "the click during the work is lost, not delivered afterwards";
}

// The printer choice goes through the program's print dialog where one is installed.
TEST(DruckerWahl, TheProgramsDialogChoosesCopiesAndOrientationAndMayCancel)
{
    auto& dialog = px::shell::ShellDienste().ExecDruckDialog;
    // The replacement below captures locals by reference, so the previous dialog is kept and put
    // back at the end.
    const auto vorher = dialog;
    bool bestaetigt = true;
    int aufrufe = 0;
    dialog = [&](px::shell::TDruckDlgArray& druck, bool seitenWahl, int, const QString&, std::function<void()>) {
        ++aufrufe;
        EXPECT_FALSE(seitenWahl);
        druck.kopien = 2;
        druck.ausrichtung = 1;
        return bestaetigt;
    };
    QPrinter drucker;
    EXPECT_TRUE(px::shell::DruckerWaehlen(drucker));
    EXPECT_EQ(drucker.copyCount(), 2);
    EXPECT_EQ(drucker.pageLayout().orientation(), QPageLayout::Landscape);
    // The second round answers with cancel; two calls in total show that the dialog was asked
    // again.
    bestaetigt = false;
    EXPECT_FALSE(px::shell::DruckerWaehlen(drucker));
    EXPECT_EQ(aufrufe, 2);
    dialog = vorher;
}
