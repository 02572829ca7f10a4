/*
 * Drives a decimal number field with simulated keys, clicks and pastes and compares its text in
 * two states. While focused the field shows the plain figure with a decimal comma; on leaving it
 * is formatted with grouping points and two decimals. Input that would break the limits on sign,
 * digits or decimals is refused as it arrives, so the tests look at the text during editing as
 * well as after leaving. QLineEdit::text() is called explicitly to see what is displayed, as the
 * field's own Text() gives the figure without grouping.
 */
#include "controls/inputs/FltInput.h"
#include "controls/set/tests/WidgetTestHelpers.h"

#include <QClipboard>
#include <QRegularExpression>

using namespace px::controls;
using px::controls::test::EditForm;

namespace px::controls::test {

// Plays keys: plain characters, and <BS>, <DEL>, <ESC>, <HOME>, <END>, <LEFT>, <ALL>, <PASTE>.
inline void play(QWidget* w, const QString& script)
{
    // The first alternative takes a name in angle brackets, the second a single character, so an
    // empty first group means a plain key. A name not listed below presses nothing, and a misspelt
    // one therefore goes unnoticed.
    static const QRegularExpression token(QStringLiteral("<([A-Z]+)>|(.)"));
    auto it = token.globalMatch(script);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1);
        if (name.isEmpty())
            QTest::keyClicks(w, m.captured(2));
        else if (name == "BS")
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (name == "DEL")
            QTest::keyClick(w, Qt::Key_Delete);
        else if (name == "ESC")
            QTest::keyClick(w, Qt::Key_Escape);
        else if (name == "HOME")
            QTest::keyClick(w, Qt::Key_Home);
        else if (name == "END")
            QTest::keyClick(w, Qt::Key_End);
        else if (name == "LEFT")
            QTest::keyClick(w, Qt::Key_Left);
        else if (name == "ALL")
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        else if (name == "PASTE")
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
}

} // namespace px::controls::test

TEST(FloatEdit, TypedInput)
{
    // Entering selects the old text, so the first accepted key replaces it. In the case ",5" the
    // comma is refused even over the selection and the 5 then replaces 0,00. The longest text has
    // 12 characters: nine digits, the comma and two decimals. Emptying the field brings 0,00 back
    // at once with Standard, but with Leer not until the field is left.
    struct Case {
        const char* name;
        TInitStrings init;
        bool negativ;
        const char* keys; // typed over the text that entering selected
        const char* whileFocused;
        const char* afterLeaving;
    } cases[] = {
        {"grouped after leaving", Standard, true, "1234,5", "1234,5", "1.234,50"},
        {"tenth digit refused", Standard, true, "1234567890", "123456789", "123.456.789,00"},
        {"third decimal refused", Standard, true, "1,234", "1,23", "1,23"},
        {"longest text", Standard, true, "123456789,123", "123456789,12", "123.456.789,12"},
        {"minus alone", Standard, true, "-", "-", "0,00"},
        {"minus not allowed", Standard, false, "-5", "5", "5,00"},
        {"letters and points refused", Standard, true, "1a.2", "12", "12,00"},
        {"second comma refused", Standard, true, "1,2,3", "1,23", "1,23"},
        {"escape resets", Standard, true, "77<ESC>", "0,00", "0,00"},
        {"escape resets Null", Null, true, "77<ESC>", "0,00", "0,00"},
        {"emptied Standard", Standard, true, "5<BS>", "0,00", "0,00"},
        {"emptied Leer stays empty", Leer, true, "5<BS>", "", "0,00"},
        {"comma first refused", Standard, true, ",5", "5", "5,00"},
        {"negative", Standard, true, "-12,3", "-12,3", "-12,30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditForm<TFloatEdit> f;
        ASSERT_TRUE(f.active);
        f.edit->SetIntitString(c.init);
        f.edit->SetNegativ(c.negativ);
        f.enter();
        px::controls::test::play(f.edit, QString::fromUtf8(c.keys)); // entering selected all
        EXPECT_EQ(f.edit->QLineEdit::text(), QString::fromUtf8(c.whileFocused));
        f.leave();
        EXPECT_EQ(f.edit->QLineEdit::text(), QString::fromUtf8(c.afterLeaving));
    }
}

TEST(FloatEdit, KeypadPointIsTheDecimalComma)
{
    EditForm<TFloatEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetIntitString(Standard);
    f.enter();
    QTest::keyClicks(f.edit, "12");
    // The keypad modifier is what turns the point into a comma. The point typed after the 5 comes
    // without it and is refused.
    QTest::keyClick(f.edit, '.', Qt::KeypadModifier);
    QTest::keyClicks(f.edit, "5.");
    EXPECT_EQ(f.edit->QLineEdit::text(), "12,5");
}

TEST(FloatEdit, DeleteKeyAndFocusDisplay)
{
    EditForm<TFloatEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetIntitString(Standard);
    f.edit->SetZahl(123456789.12);
    EXPECT_EQ(f.edit->QLineEdit::text(), "123.456.789,12");
    EXPECT_EQ(f.edit->Text(), "123456789,12");
    f.enter();
    EXPECT_EQ(f.edit->QLineEdit::text(), "123456789,12");
    EXPECT_EQ(f.edit->selectedText(), "123456789,12");
    // Position 9 is just before the comma. Deleting it would join 123456789 and 12 into one whole
    // number, far over the nine digits allowed.
    f.edit->setCursorPosition(9);
    QTest::keyClick(f.edit, Qt::Key_Delete); // eleven digits before the comma: refused
    EXPECT_EQ(f.edit->QLineEdit::text(), "123456789,12");
    // Position 11 is before the last decimal, which may go without breaking a limit.
    f.edit->setCursorPosition(11);
    QTest::keyClick(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->QLineEdit::text(), "123456789,1");
    f.leave();
    EXPECT_DOUBLE_EQ(f.edit->Zahl(), 123456789.1);
}

// A click into a field at zero leaves nothing a digit could be typed behind: the click selects it,
// as Tab does; a click into a field holding a figure places the cursor for editing.
TEST(FloatEdit, AClickIntoAZeroFieldLetsTheTypedFigureReplaceIt)
{
    EditForm<TFloatEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetIntitString(Standard);
    const QPoint ende(f.edit->width() - 4, f.edit->height() / 2);
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, ende);
    ASSERT_TRUE(f.edit->hasFocus());
    QTest::keyClicks(f.edit, QStringLiteral("38,5"));
    EXPECT_EQ(f.edit->QLineEdit::text(), QStringLiteral("38,5"));
    f.leave();
    EXPECT_EQ(f.edit->QLineEdit::text(), QStringLiteral("38,50"));
    // The field was left in between, so this click enters it anew, now with 38,50 in it instead of
    // zero.
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, ende);
    ASSERT_TRUE(f.edit->hasFocus());
    EXPECT_FALSE(f.edit->hasSelectedText());
}

TEST(FloatEdit, PasteHonoursNegativ)
{
    EditForm<TFloatEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetIntitString(Leer);
    f.edit->SetNegativ(false);
    f.enter();
    QGuiApplication::clipboard()->setText("-5");
    // With Leer the deleted text stays empty, so the paste meets an empty field. The clipboard
    // text is refused as a whole: the 5 does not go in without its minus.
    px::controls::test::play(f.edit, "<ALL><DEL><PASTE>");
    EXPECT_EQ(f.edit->QLineEdit::text(), "");
    f.edit->SetNegativ(true);
    px::controls::test::play(f.edit, "<PASTE>");
    EXPECT_EQ(f.edit->QLineEdit::text(), "-5");
    QGuiApplication::clipboard()->setText("12");
    // The cursor goes to the end first, so 12 is appended to -5 and the result as a whole is
    // checked, not the pasted part alone.
    px::controls::test::play(f.edit, "<END><PASTE>");
    EXPECT_EQ(f.edit->QLineEdit::text(), "-512");
    QGuiApplication::clipboard()->setText("1234567");
    px::controls::test::play(f.edit, "<PASTE>"); // would make ten characters before the comma
    EXPECT_EQ(f.edit->QLineEdit::text(), "-512");
}

TEST(FloatEdit, Properties)
{
    TFloatEdit e;
    e.SetIntitString(Standard);
    EXPECT_EQ(e.QLineEdit::text(), "0,00");
    // A value over the limit is ignored, not cut down to it: the default 9 stays. 22 is accepted
    // because 22 + 2 is exactly 24, and the maximal length of 25 adds the comma.
    e.SetVorkomma(23); // 23 + 2 is more than 24
    EXPECT_EQ(e.Vorkomma(), 9);
    e.SetVorkomma(22);
    EXPECT_EQ(e.Vorkomma(), 22);
    EXPECT_EQ(e.Rules().MaxLength(), 25);
    // With 22 digits before the comma a third decimal would make 25, so 2 stays.
    e.SetNachkomma(3);
    EXPECT_EQ(e.Nachkomma(), 2);
    // A text that is no number sets the field to zero instead of keeping the former value.
    e.SetText("kein Wert");
    EXPECT_EQ(e.QLineEdit::text(), "0,00");
    e.SetText("1234,5");
    EXPECT_EQ(e.QLineEdit::text(), "1.234,50");
    EXPECT_EQ(e.TextTh(), "1.234,50");
    int changes = 0;
    e.OnChange = [&](QObject*) { ++changes; };
    // The double nearest to -2.005 lies slightly closer to zero, so rounding its exact value would
    // show -2,00. Expected is the decimal reading, with the half rounded away from zero.
    e.SetZahl(-2.005);
    EXPECT_EQ(e.QLineEdit::text(), "-2,01");
    EXPECT_EQ(changes, 1);
}

TEST(FloatEdit, FocusColoursComeAndGo)
{
    EditForm<TFloatEdit> f;
    ASSERT_TRUE(f.active);
    // Taken before any colour is set, to prove that leaving restores the original background.
    const QColor normal = f.edit->palette().color(QPalette::Base);
    f.edit->SetFocusColor(Qt::yellow);
    f.edit->SetFocusTextColor(Qt::blue);
    f.enter();
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(f.edit->palette().color(QPalette::Text), QColor(Qt::blue));
    f.leave();
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), normal);

    f.edit->SetBorderColor(Qt::red);
    // The fixed size makes (79,21) the bottom right pixel, so the two corners show that the border
    // reaches all four edges.
    f.edit->resize(80, 22);
    const QImage img = f.edit->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(79, 21)), QColor(Qt::red));
}

TEST(FloatEdit, PopupMenuIsNoExit)
{
    EditForm<TFloatEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetIntitString(Standard);
    f.enter();
    QTest::keyClicks(f.edit, "1234");
    // The event is sent straight to the field, so the real focus stays where it is and the later
    // leave is a true exit.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(f.edit, &out);
    EXPECT_EQ(f.edit->QLineEdit::text(), "1234"); // not formatted while a menu is open
    f.leave();
    EXPECT_EQ(f.edit->QLineEdit::text(), "1.234,00");
}
