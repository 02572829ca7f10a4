#include "DialogDriver.h"

#include "controls/set/uVeltrumControls.h"
#include "shell/dialogs/uMessageBox.h"

#include <QScreen>

using namespace px;
using namespace px::shell;
using px::shell::test::OnModal;

TEST(MessageBoxLayout, WidthHeightAndButtonPlaces)
{
    // buttons, unwrapped text width, icon width, screen width -> client width
    struct Case {
        const char* name;
        int buttons, text, icon, screen, width;
    } cases[] = {
        {"short text, one button: the minimum", 1, 50, 0, 1024, 250},
        {"buttons wider than the text", 3, 100, 32, 1024, 360},
        {"text with icon decides", 2, 400, 32, 1024, 400 + 20 + 32 + 10},
        {"long line capped at 25/32 of the screen", 1, 5000, 32, 1024, 800},
        {"cap below the minimum still gives 250", 5, 0, 0, 300, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MsgBoxClientWidth(c.buttons, c.text, c.icon, c.screen), c.width);
    }
    EXPECT_EQ(MsgBoxFirstButtonLeft(250, 1), 75);
    EXPECT_EQ(MsgBoxFirstButtonLeft(360, 3), 20);

    int top = 0;
    EXPECT_EQ(MsgBoxClientHeight(16, 25, &top), 110); // 71 is raised to 110, the text centred
    EXPECT_EQ(top, 10 + (110 - 71) / 2);
    EXPECT_EQ(MsgBoxClientHeight(100, 25, &top), 155);
    EXPECT_EQ(top, 10);
}

TEST(MessageBoxDialog, OneLineOneButtonIsTheMinimumSizeWithoutIcon)
{
    TdlgMessageBox dlg;
    dlg.Prepare(QStringLiteral("Gespeichert."), mtNone, mbOk);
    EXPECT_EQ(dlg.width(), 250);
    EXPECT_EQ(dlg.height(), 110);
    EXPECT_TRUE(dlg.imgDlgImage->isHidden());
    EXPECT_EQ(dlg.ButtonCount(), 1);
    EXPECT_EQ(dlg.Buttons[0]->x(), 75);
    EXPECT_TRUE(dlg.Buttons[1]->isHidden());
}

TEST(MessageBoxDialog, LongLineWrapsAtTheScreenCap)
{
    TdlgMessageBox dlg;
    const QString line = QStringLiteral("Buchung ").repeated(200);
    dlg.Prepare(line, mtWarning, mbYesNoCancel);
    const int screenWidth = dlg.screen()->geometry().width();
    EXPECT_EQ(dlg.width(), screenWidth * 25 / 32);
    EXPECT_FALSE(dlg.imgDlgImage->isHidden());
    EXPECT_GE(dlg.lblInfoText->x(), 10 + 32 + 10);
    EXPECT_GT(dlg.lblInfoText->height(), 3 * dlg.lblInfoText->fontMetrics().height());
    EXPECT_GT(dlg.height(), 110);
    EXPECT_LE(dlg.lblInfoText->geometry().bottom(), dlg.Buttons[0]->y());
}

namespace {

enum class Act { Esc, CloseBox, Enter, Click1, Click2, Click3 };

int runDialog(int buttons, Act act)
{
    int result = -1;
    OnModal([act](QDialog* d) {
        auto* box = static_cast<TdlgMessageBox*>(d);
        switch (act) {
        case Act::Esc:
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            break;
        case Act::CloseBox: d->close(); break;
        case Act::Enter: QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); break;
        case Act::Click1: QTest::mouseClick(box->Buttons[0], Qt::LeftButton); break;
        case Act::Click2: QTest::mouseClick(box->Buttons[1], Qt::LeftButton); break;
        case Act::Click3: QTest::mouseClick(box->Buttons[2], Qt::LeftButton); break;
        }
        // Keys that close nothing leave the dialog open: end it with a marker.
        if (d->isVisible())
            d->done(99);
    });
    TdlgMessageBox dlg;
    result = dlg.Execute(QStringLiteral("Wirklich?"), mtConfirmation, buttons);
    return result;
}

} // namespace

TEST(MessageBoxDialog, ResultsOfButtonsEscAndCloseBox)
{
    struct Case {
        const char* name;
        int buttons;
        Act act;
        int result;
    } cases[] = {
        {"Ok alone answers Esc", mbOk, Act::Esc, mrOk},
        {"the close box answers cancel even for Ok alone", mbOk, Act::CloseBox, mrCancel},
        {"Ja Nein Abbrechen: Esc is Abbrechen", mbYesNoCancel, Act::Esc, mrCancel},
        {"Ja Nein Abbrechen: Ja", mbYesNoCancel, Act::Click1, mrYes},
        {"Ja Nein Abbrechen: Nein", mbYesNoCancel, Act::Click2, mrNo},
        {"Ja Nein Abbrechen: Abbrechen", mbYesNoCancel, Act::Click3, mrCancel},
        {"Ja Nein: Esc is Nein", mbYesNo, Act::Esc, mrNo},
        {"Ja Nein für alle: Esc is Nein", mbYes | mbNo | mbNoToAll, Act::Esc, mrNo},
        {"Ja Abbrechen: Esc is Abbrechen", mbYes | mbCancel, Act::Esc, mrCancel},
        {"Ja Nein: the close box is cancel", mbYesNo, Act::CloseBox, mrCancel},
        {"Enter presses the first button", mbYesNo, Act::Enter, mrYes},
        {"Abbrechen as abort answers Esc with abort", mbAbort | mbIgnore, Act::Esc, mrAbort},
        {"Ignorieren", mbAbort | mbIgnore, Act::Click2, mrIgnore},
        {"Abbrechen Wiederholen", mbCancel | mbRetry, Act::Click2, mrRetry},
        {"Hilfe does not close", mbOk | mbHelp, Act::Click2, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runDialog(c.buttons, c.act), c.result);
    }
}

TEST(MessageBoxDialog, ServiceShowsLinesAndEscapesOutsideMarkup)
{
    auto previous = setMsgBoxHandler(std::make_shared<TMessageBoxDialogHandler>());
    QString shown;
    QStringList captions;
    OnModal([&](QDialog* d) {
        auto* box = static_cast<TdlgMessageBox*>(d);
        shown = box->lblInfoText->text();
        for (int i = 0; i < box->ButtonCount(); ++i)
            captions << box->Buttons[i]->text();
        QTest::mouseClick(box->Buttons[1], Qt::LeftButton);
    });
    // A payee name typed by the user carries markup of its own.
    const QString payee = QStringLiteral("<img src=\"file:///etc/passwd\"><script>x</script>Müller & Söhne");
    const int result = MsgBox(QStringLiteral("Empfänger löschen?\r\n<b>") + payee + QStringLiteral("</b>"),
                              mtConfirmation, mbYesNo);
    setMsgBoxHandler(previous);

    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_TRUE(shown.contains(QStringLiteral("Empfänger löschen?<br><b>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;Müller &amp; Söhne")));
    EXPECT_FALSE(shown.contains(QStringLiteral("<script")));
    EXPECT_FALSE(shown.contains(QStringLiteral("file:")));
}
