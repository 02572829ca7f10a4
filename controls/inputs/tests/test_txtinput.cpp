/*
 * Tests the text, mask and number fields as live widgets that receive typed keys, clipboard pastes
 * and focus changes. Each test shows a form or dialog, waits until it is active and then compares
 * the text or colour of the field after each step. The default text, length limit and character
 * set carry over from step to step within a test.
 */
#include "controls/inputs/TxtInput.h"
#include "controls/set/tests/WidgetTestHelpers.h"

#include <QClipboard>
#include <QDialog>

using namespace px::controls;
using px::controls::test::EditForm;

TEST(TextEdit, TypedThroughTheCharacterSets)
{
    struct Case {
        TMainWahl set;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Telefon, "0711/123-45", "0711/123-45"},
        {Telefon, "+49 (711) abc*1", "49 711 *1"},
        {Banking, "a\"b'c`d|e@{1}", "abcde@{1}"},
        {Banking, "Müller & Söhne", "Müller & Söhne"},
        {Numeric, "12a3,4", "1234"},
        {Upperchars, "AbcÄöÜ", "AÄÜ"},
        {Lowerchars, "AbcÄöÜ", "bcö"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh form for each case keeps the text of one character set out of the next.
        EditForm<TTextEdit> f;
        ASSERT_TRUE(f.active);
        f.edit->SetZeichenmenge(c.set);
        f.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.shown));
    }
}

TEST(TextEdit, LengthDefaultTextAndPaste)
{
    EditForm<TTextEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetZeichenmenge(Numeric);
    // The default text must itself fit the character set, so letters are refused for a numeric
    // field. A fitting one appears at once in the empty field.
    f.edit->SetLeerWert("abc");
    EXPECT_EQ(f.edit->LeerWert(), "");
    f.edit->SetLeerWert("0");
    EXPECT_EQ(f.edit->text(), "0");
    f.edit->SetMaxLaenge(5);
    f.edit->SetMaxLaenge(300); // ignored
    EXPECT_EQ(f.edit->MaxLaenge(), 5);

    f.enter();
    // The selected "0" is replaced by the first key; after five digits the keys 6 and 7 are
    // refused.
    f.edit->selectAll();
    QTest::keyClicks(f.edit, "1234567");
    EXPECT_EQ(f.edit->text(), "12345");
    f.enter();
    QTest::keyClick(f.edit, Qt::Key_Escape);
    EXPECT_EQ(f.edit->text(), "0"); // emptied: the default text
    f.edit->setText("12345");
    // Characters 1 to 3, "234", are replaced by three others, so the length stays at the limit of
    // five.
    f.edit->setSelection(1, 3);
    QGuiApplication::clipboard()->setText("999");
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->text(), "19995");
    f.edit->setSelection(1, 3);
    QGuiApplication::clipboard()->setText("9x9");
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->text(), "19995");

    f.edit->SetZeichenmenge(Telefon); // empties the field and its default text
    EXPECT_EQ(f.edit->text(), "");
    EXPECT_EQ(f.edit->LeerWert(), "");
}

TEST(MaskInput, FocusColoursAroundTheMask)
{
    EditForm<TMaskInput> f;
    ASSERT_TRUE(f.active);
    f.edit->setInputMask("99.99.9999");
    f.edit->SetFocusColor(Qt::yellow);
    // Taken before the field gets focus, so that leaving can be compared with the real starting
    // colour.
    const QColor normal = f.edit->palette().color(QPalette::Base);
    f.enter();
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    f.leave();
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), normal);
}

TEST(TextEdit, EscapeInADialogCancelsItAndLeavesTheFieldsAlone)
{
    for (const bool zahl : {false, true}) {
        SCOPED_TRACE(zahl ? "number field" : "text field");
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        QLineEdit* feld = zahl ? static_cast<QLineEdit*>(new TFloatEdit(&d)) : new TTextEdit(&d);
        l->addWidget(feld);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        feld->setFocus();
        QTest::keyClicks(feld, "12");
        // The typed text is read back, not assumed to be "12", so the check holds however the
        // field displays it.
        const QString getippt = feld->text();
        QTest::keyClick(feld, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(feld->text(), getippt);
    }
}
