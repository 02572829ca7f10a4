/*
 * Checks date entry along three paths: values set by code or typed into the date picker, which are
 * held inside a minimum and maximum; the popup calendar, driven by timers because its calls block;
 * and digits typed into plain Qt date and time edits once InstallDateTyping has been given the
 * application. Dates travel as day numbers, where the fraction is the time of day and 0 stands for
 * no date or no bound. Several tests fix the clock, so that today is a known day.
 */
#include "controls/inputs/DateTyping.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "controls/inputs/frmPopupDatePicker.h"
#include "controls/set/tests/WidgetTestHelpers.h"
#include "base/NumberDate.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTimer>

using namespace px::controls;
using px::toDayNumber;

namespace {
double day(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Gives the message of an EDateTimeError, or a null string when f throws nothing. An exception of
// another type passes through and fails the test.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EDateTimeError& e) {
        return e.message();
    }
    return QString();
}
} // namespace

TEST(NewDateTimePicker, DatesAreMovedIntoTheRange)
{
    px::controls::test::FixedClock clock(QDate(2010, 6, 15));
    // A date inside the range keeps its day but not its time: 0.25 (06:00) goes in and 14.5 / 24
    // (14:30) is expected back. A date moved to a bound takes the value of the bound, without a
    // time.
    struct Case {
        const char* name;
        double minDate, maxDate, set, stored;
    } cases[] = {
        {"after the maximum", 0, day(2010, 12, 31), day(2011, 1, 15), day(2010, 12, 31)},
        {"before the minimum", day(2010, 1, 1), 0, day(2009, 5, 5), day(2010, 1, 1)},
        {"inside", day(2010, 1, 1), day(2010, 12, 31), day(2010, 3, 3) + 0.25, day(2010, 3, 3) + 14.5 / 24},
        {"no bounds", 0, 0, day(1950, 2, 1), day(1950, 2, 1) + 14.5 / 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNewDateTimePicker p;
        p.SetMinDate(c.minDate);
        p.SetMaxDate(c.maxDate);
        p.SetDate(c.set);
        // The tolerance of 1e-6 days is under a tenth of a second, enough for the rounding of the
        // fractions.
        EXPECT_NEAR(p.Date(), c.stored, 1e-6);
        EXPECT_EQ(p.Time(), p.Date()); // both give the full value
        EXPECT_EQ(p.Window()->date(), px::dateFromDayNumber(c.stored));
    }

    TNewDateTimePicker p; // a new bound moves the stored date
    p.SetMaxDate(day(2010, 5, 1));
    EXPECT_EQ(p.Window()->date(), QDate(2010, 5, 1));
}

TEST(NewDateTimePicker, RangeAndEmptyDateErrors)
{
    TNewDateTimePicker p;
    p.SetMaxDate(day(2010, 12, 31));
    EXPECT_EQ(errorOf([&] { p.SetMinDate(day(2011, 1, 1)); }), "Das Datum überschreitet das Maximum von 31.12.2010");
    // The maximum has to go first: with 31.12.2010 still in force the next call would throw, as it
    // did above.
    p.SetMaxDate(0);
    p.SetMinDate(day(2011, 1, 1));
    EXPECT_EQ(errorOf([&] { p.SetMaxDate(day(2010, 1, 1)); }), "Das Datum unterschreitet das Minimum von 01.01.2011");
    // 0 lifts the bound and is not measured against the minimum of 2011, so nothing is thrown.
    EXPECT_EQ(errorOf([&] { p.SetMaxDate(0); }), "");

    EXPECT_EQ(errorOf([&] { p.SetDate(0); }), "Um das Datum zu setzen, müssen Sie im Modus ShowCheckbox sein");
    p.SetShowCheckbox(true);
    // 0.5 is a time on day 0 and counts as no date too; with the check box shown it leaves the
    // picker unchecked instead of throwing.
    EXPECT_EQ(errorOf([&] { p.SetDate(0.5); }), "");
    EXPECT_FALSE(p.Checked());
    EXPECT_FALSE(p.CheckBox()->isChecked());
    p.SetChecked(true);
    EXPECT_TRUE(p.CheckBox()->isChecked());
}

TEST(NewDateTimePicker, TypedDateIsClampedWhenItArrives)
{
    px::controls::test::FixedClock clock(QDate(2010, 6, 15));
    px::controls::test::EditForm<TNewDateTimePicker> f;
    ASSERT_TRUE(f.active);
    f.edit->SetMaxDate(day(2010, 12, 31));
    int changes = 0;
    f.edit->OnChange = [&](QObject*) { ++changes; };
    QDateTimeEdit* w = f.edit->Window();
    w->setFocus();
    w->setSelectedSection(QDateTimeEdit::YearSection);
    // A date in 2011 lies past the maximum, so the stored value and the window both have to fall
    // back to 31.12.2010.
    QTest::keyClicks(w, "2011");
    EXPECT_EQ(px::dateFromDayNumber(f.edit->Date()), QDate(2010, 12, 31));
    EXPECT_EQ(w->date(), QDate(2010, 12, 31));
    EXPECT_GE(changes, 1);

    w->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(w, Qt::Key_Down); // 30.12.2010 is inside
    EXPECT_EQ(px::dateFromDayNumber(f.edit->Date()), QDate(2010, 12, 30));
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Up); // wraps to 01.12.2010 in the window
    EXPECT_EQ(w->date(), px::dateFromDayNumber(f.edit->Date()));
}

TEST(PopupDatePicker, Placement)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize win(200, 180);
    EXPECT_EQ(PopupPlacement({100, 100}, win, screen), QPoint(100, 100));
    // Both axes flip here: 1000 + 200 passes 1024 and gives 800, 700 + 180 passes 768 and gives
    // 520.
    EXPECT_EQ(PopupPlacement({1000, 700}, win, screen), QPoint(800, 520));
    EXPECT_EQ(PopupPlacement({824, 588}, win, screen), QPoint(824, 588)); // fits exactly
    EXPECT_EQ(PopupPlacement({825, 100}, win, screen), QPoint(625, 100));
}

TEST(PopupDatePicker, ChoiceClearAndCancel)
{
    px::controls::test::FixedClock clock(QDate(2024, 4, 10));
    CreateFormPopupDatePicker();
    TFormPopupDatePicker* form = FormPopupDatePicker();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Datum wählen");

    form->SetDate(QDate(2024, 5, 1));
    // PlaceAt does not return before a choice, so the click is queued first and fires inside its
    // event loop. Called after PlaceAt, it would never be reached.
    QTimer::singleShot(0, form, [form] { form->LoeschenButton()->click(); });
    EXPECT_EQ(form->PlaceAt({10, 10}), 1);
    EXPECT_FALSE(form->Date().isValid());

    form->SetDate(QDate(2024, 5, 1));
    QTimer::singleShot(0, form, [form] { form->close(); }); // a click outside closes the popup
    EXPECT_EQ(form->WaitForChoice(), 2);
    // Cancelling leaves the date as it was set, so a valid Date() does not tell a choice from a
    // cancel; the result does.
    EXPECT_EQ(form->Date(), QDate(2024, 5, 1));

    QTimer::singleShot(0, form, [form] {
        // Selecting a date by code does not emit clicked, so the signal the form waits for is sent
        // by hand.
        form->DatePicker()->setSelectedDate(QDate(2024, 5, 20));
        emit form->DatePicker()->clicked(QDate(2024, 5, 20));
    });
    EXPECT_EQ(form->WaitForChoice(), 1);
    EXPECT_EQ(form->Date(), QDate(2024, 5, 20));
    FreeFormPopupDatePicker();
    EXPECT_EQ(FormPopupDatePicker(), nullptr);
}

TEST(NewDateTimePicker, TypedTextThroughTheProgram)
{
    px::controls::test::FixedClock clock(QDate(2010, 6, 15));
    px::controls::test::EditForm<TNewDateTimePicker> f;
    ASSERT_TRUE(f.active);
    f.edit->SetParseInput(true);
    f.edit->SetShowCheckbox(true);
    f.edit->SetMaxDate(day(2010, 12, 31));
    QStringList seen;
    // The handler starts with value 0 and accept true. It either fills in a day number, which then
    // still goes through the range check, or turns accept off.
    f.edit->OnUserInput = [&](QObject*, const QString& text, double& value, bool& accept) {
        seen << text;
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(accept);
        if (text == "Neujahr")
            value = day(2011, 1, 1);
        else
            accept = false;
    };
    int changes = 0;
    f.edit->OnChange = [&](QObject*) { ++changes; };
    QDateTimeEdit* w = f.edit->Window();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_NE(f.edit->TextField(), nullptr);
    // The field may open with a text in it; selecting everything lets the typed word replace it.
    QTest::keyClick(f.edit->TextField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.edit->TextField(), "Neujahr");
    QTest::keyClick(f.edit->TextField(), Qt::Key_Return);
    EXPECT_EQ(f.edit->TextField(), nullptr);
    EXPECT_EQ(px::dateFromDayNumber(f.edit->Date()), QDate(2010, 12, 31)); // moved into the range
    EXPECT_TRUE(f.edit->Checked());
    EXPECT_EQ(changes, 1);

    f.edit->UserString("Quatsch"); // refused: no date
    EXPECT_FALSE(f.edit->Checked());
    EXPECT_EQ(seen, (QStringList{"Neujahr", "Quatsch"}));

    f.edit->OnUserInput = nullptr; // without a handler nothing happens
    // The refusal above left the picker unchecked, so it is checked again before the value is
    // compared.
    f.edit->SetChecked(true);
    const double before = f.edit->Date();
    f.edit->UserString("Neujahr");
    EXPECT_EQ(f.edit->Date(), before);
}

TEST(DateTyping, DatesTypedWithTheirDotsLandInTheirSections)
{
    InstallDateTyping(*QCoreApplication::instance());
    struct Fall {
        const char* getippt;
        QDate erwartet;
    };
    // A dot ends a section typed with one digit, as in 5.3.1980; in 24121985 two digits fill the
    // day and two the month, and typing moves on without a dot.
    const Fall faelle[] = {
        {"30.11.2026", QDate(2026, 11, 30)}, {"5.3.1980", QDate(1980, 3, 5)}, {"01.01.1970", QDate(1970, 1, 1)},
        {"24121985", QDate(1985, 12, 24)},   {"3.11.2025", QDate(2025, 11, 3)},
    };
    for (const Fall& fall : faelle) {
        px::controls::test::EditForm<QDateEdit> f;
        ASSERT_TRUE(f.active);
        f.edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        f.edit->setDate(QDate(2026, 12, 29));
        f.edit->setFocus();
        f.edit->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(f.edit, QString::fromLatin1(fall.getippt));
        EXPECT_EQ(f.edit->date(), fall.erwartet) << fall.getippt;
    }
    px::controls::test::EditForm<QTimeEdit> t;
    ASSERT_TRUE(t.active);
    t.edit->setDisplayFormat(QStringLiteral("HH:mm"));
    t.edit->setFocus();
    t.edit->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(t.edit, QStringLiteral("14:30"));
    EXPECT_EQ(t.edit->time(), QTime(14, 30));
}
TEST(DateTyping, DigitsTypedWhereAClickLeftTheCursorReplaceTheirSection)
{
    InstallDateTyping(*QCoreApplication::instance());
    struct Fall {
        int cursor; // where the click left it; -1 a real click on the day
        const char* getippt;
        QDate erwartet;
    };
    // In 30.12.2026 the day is at 0 to 2, the month at 3 to 5 and the year at 6 to 10. Cursor 4
    // with 03 changes the month alone and gives 30.03.2026, cursor 8 with 2025 the year alone.
    // From cursor 10, behind the year, a full date still has to start at the day.
    const Fall faelle[] = {
        {-1, "01.10.2026", QDate(2026, 10, 1)}, {0, "01.03.2025", QDate(2025, 3, 1)},
        {1, "5.3.1980", QDate(1980, 3, 5)},     {10, "01.10.2026", QDate(2026, 10, 1)},
        {4, "03", QDate(2026, 3, 30)},          {8, "2025", QDate(2025, 12, 30)},
    };
    for (const Fall& fall : faelle) {
        px::controls::test::EditForm<QDateEdit> f;
        ASSERT_TRUE(f.active);
        f.edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        f.edit->setCalendarPopup(true);
        f.edit->setDate(QDate(2026, 12, 30));
        f.edit->setFocus();
        auto* line = f.edit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        if (fall.cursor < 0) {
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, line->height() / 2));
        } else {
            // Leaves a bare cursor without a selected section, the state in which digits would
            // otherwise be inserted between the old ones.
            line->deselect();
            line->setCursorPosition(fall.cursor);
        }
        QTest::keyClicks(f.edit, QString::fromLatin1(fall.getippt));
        EXPECT_EQ(f.edit->date(), fall.erwartet) << fall.getippt << " at " << fall.cursor;
    }
}
