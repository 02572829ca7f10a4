#include "controls/set/uVeltrumEdit.h"
#include "controls/set/tests/WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using namespace px::controls;

using px::controls::test::EditForm;
using px::controls::test::FixedClock;

TEST(VeltrumEdit, TypedNumbersShownThroughTheDisplayFormat)
{
    struct Case {
        const char* name;
        TEditDataTypes type;
        const char* format; // empty: the type's own
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"currency", edtCurrency, "", "1234,5", "1.234,50 €", 1234.5},
        {"negative section", edtFloat, "0.00;(0.00)", "-3", "(3,00)", -3},
        {"float default", edtFloat, "", "2,25", "2,3", 2.25},
        {"emptied currency", edtCurrency, "", "", "0,00 €", 0},
        {"litres", edtFloat, "0,000.00 l", "1500", "1.500,00 l", 1500},
        {"rounded percent", edtFloat, "0,000.0 %", "7,25", "7,3 %", 7.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditForm<TVeltrumEdit> f;
        ASSERT_TRUE(f.active);
        f.edit->SetDataType(c.type);
        if (*c.format)
            f.edit->SetDisplayFormat(QString::fromUtf8(c.format));
        f.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.shown));
        EXPECT_DOUBLE_EQ(f.edit->GetAsFloat(), c.value);
        EXPECT_EQ(f.edit->alignment() & Qt::AlignRight, Qt::AlignRight);
    }
}

TEST(VeltrumEdit, EditingShowsThePlainNumberAndFallsBack)
{
    EditForm<TVeltrumEdit> f;
    ASSERT_TRUE(f.active);
    f.edit->SetDataType(edtCurrency);
    EXPECT_EQ(f.edit->text(), "0,00 €");
    f.enter();
    EXPECT_EQ(f.edit->text(), ""); // a zero value is an empty field while editing
    f.leave();
    f.edit->SetAsFloat(1234.5);
    EXPECT_EQ(f.edit->text(), "1.234,50 €");
    f.enter();
    EXPECT_EQ(f.edit->text(), "1234,5");
    f.leave();

    f.edit->SetDataType(edtFloat);
    f.edit->SetAsFloat(12.5);
    f.enter();
    f.edit->selectAll();
    QTest::keyClicks(f.edit, "abc");
    EXPECT_EQ(f.edit->GetAsFloat(), 0);
    f.leave();
    EXPECT_EQ(f.edit->text(), "12,5");
    EXPECT_EQ(f.edit->GetAsFloat(), 12.5);
}

TEST(VeltrumEdit, ValidateOnlyAfterAChange)
{
    EditForm<TVeltrumEdit> f;
    ASSERT_TRUE(f.active);
    QStringList seen;
    f.edit->OnValidate = [&](QObject*, bool& allow) {
        EXPECT_TRUE(allow);
        seen << f.edit->text();
    };
    f.edit->setText("Miete");
    f.enter();
    f.leave();
    EXPECT_TRUE(seen.isEmpty());
    f.enter();
    QTest::keyClick(f.edit, Qt::Key_End);
    QTest::keyClicks(f.edit, "n");
    QFocusEvent menu(QEvent::FocusOut, Qt::PopupFocusReason); // a context menu is no exit
    QApplication::sendEvent(f.edit, &menu);
    EXPECT_TRUE(seen.isEmpty());
    f.leave();
    EXPECT_EQ(seen, QStringList{"Mieten"});
}

TEST(VeltrumEdit, IntegerTextAndLoading)
{
    TVeltrumEdit e;
    e.BeginLoading();
    e.SetDataType(edtInteger);
    e.setText("x12");
    e.Loaded();
    EXPECT_EQ(e.text(), "0");
    e.setText("-17");
    EXPECT_TRUE(e.IsInteger());
    EXPECT_EQ(e.GetAsInteger(), -17);
    EXPECT_EQ(e.GetAsFloat(), 0); // only float and currency edits give a float

    TVeltrumEdit c;
    c.BeginLoading();
    c.SetDataType(edtCurrency);
    c.SetDisplayFormat("0,000.00 €");
    c.setText("99,5");
    c.Loaded();
    EXPECT_EQ(c.text(), "99,50 €");
}

TEST(VeltrumPopupCalendar, ShortKeysTypedByTheUser)
{
    FixedClock clock(QDate(2024, 4, 10));
    struct Case {
        const char* typed;
        QDate date;
    } cases[] = {
        {"g", QDate(2024, 4, 9)},     {"h", QDate(2024, 4, 10)},  {"m", QDate(2024, 4, 11)},
        {"+7", QDate(2024, 4, 17)},   {"-14", QDate(2024, 3, 27)}, {"5.", QDate(2024, 4, 5)},
        {"5.3.", QDate(2024, 3, 5)},  {"24.12.", QDate(2024, 12, 24)},
        {"5.3", QDate(2024, 3, 5)},   {"1.2.2023", QDate(2023, 2, 1)},
        // no input: the stored date stays
        {"31.", QDate(2020, 1, 1)},   {"5.13.", QDate(2020, 1, 1)}, {".", QDate(2020, 1, 1)},
        {"0.", QDate(2020, 1, 1)},    {"x", QDate(2020, 1, 1)},    {"", QDate(2020, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EditForm<TVeltrumPopupCalendar> f;
        ASSERT_TRUE(f.active);
        f.edit->SetDate(QDate(2020, 1, 1));
        f.type(c.typed);
        EXPECT_EQ(f.edit->StoredDate(), c.date);
        EXPECT_EQ(f.edit->text(), c.date.toString("dd.MM.yyyy"));
    }
}

TEST(VeltrumPopupCalendar, ShortKeysOffAndEvents)
{
    FixedClock clock(QDate(2024, 4, 10));
    EditForm<TVeltrumPopupCalendar> f;
    ASSERT_TRUE(f.active);
    f.edit->SetDate(QDate(2020, 1, 1));
    f.edit->EnableShortKeys = false;
    int validated = 0;
    f.edit->OnValidate = [&](QObject*, bool&) { ++validated; };
    f.type("h");
    EXPECT_EQ(f.edit->StoredDate(), QDate(2020, 1, 1));
    EXPECT_EQ(validated, 0);
    f.type("3.3.2021");
    EXPECT_EQ(f.edit->StoredDate(), QDate(2021, 3, 3));
    EXPECT_EQ(validated, 1);

    // each edit keeps its own last reported date
    EditForm<TVeltrumPopupCalendar> g;
    int first = 0, second = 0;
    f.edit->OnDateChange = [&](QObject*) { ++first; };
    g.edit->OnDateChange = [&](QObject*) { ++second; };
    f.edit->SetDate(QDate(2025, 6, 1));
    g.edit->SetDate(QDate(2025, 6, 1));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    f.edit->SetDate(QDate(2025, 6, 1));
    EXPECT_EQ(first, 1);
}

// Clicked into, the field takes the typed date in place of the shown one.
TEST(VeltrumPopupCalendar, ADateTypedAfterAClickReplacesTheShownOne)
{
    FixedClock clock(QDate(2026, 12, 29));
    EditForm<TVeltrumPopupCalendar> f;
    ASSERT_TRUE(f.active);
    f.edit->SetDate(QDate(2026, 12, 29));
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(f.edit->width() / 3, f.edit->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(f.edit->hasFocus());
    QTest::keyClicks(f.edit, QStringLiteral("1.1.2027"));
    f.leave();
    EXPECT_EQ(f.edit->StoredDate(), QDate(2027, 1, 1)) << f.edit->text().toStdString();
}

TEST(VeltrumPageControl, HiddenTabsAreSkipped)
{
    TVeltrumPageControl pc;
    QLabel p1("1"), p2("2"), p3("3");
    pc.AddPage(&p1, "Eins");
    pc.AddPage(&p2, "Zwei");
    pc.AddPage(&p3, "Drei");
    pc.SetTabVisible(1, false);
    ASSERT_EQ(pc.TabStrip()->count(), 2);
    EXPECT_EQ(pc.TabStrip()->tabText(1), "Drei");
    int changes = 0;
    pc.OnChange = [&](QObject*) { ++changes; };
    pc.TabStrip()->setCurrentIndex(1); // the user chooses the second tab
    EXPECT_EQ(pc.ActivePage(), &p3);
    EXPECT_EQ(changes, 1);
    pc.SetActivePage(&p1);
    EXPECT_EQ(pc.TabStrip()->currentIndex(), 0);
    EXPECT_EQ(changes, 1);
}
