// The booking info frame: the budget period and share arithmetic as tables, and the frame on the
// test database with its texts, bar, links and the payments block.
#include "bookings/centre/frmFrameBuchungsInfos.h"

#include "base/GuiParams.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QLabel>
#include <QTest>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Arguments run year, month, day. The result is the floating-point day number that the frame and
// the booking records take as value date.
double Tag(int j, int m, int d) { return toDayNumber(QDate(j, m, d)); }

} // namespace

// Periods are aligned to the calendar and do not start at the value date. Two-month periods begin
// in odd months, so both 15 November and 31 December 2006 fall in 11.2006 to 12.2006. A 24-month
// period ends in December of the value date's year and starts in January of the year before, even
// for a date of 1 January. Intervals of 1 and 0 both give just the month of the value date.
TEST(BudgetRechnung, PeriodsHoldTheValueDate)
{
    const struct {
        const char* name;
        double valuta;
        int monate;
        // Month comes before year and start before end, so {1, 2005, 12, 2006} means January 2005
        // to December 2006.
        TBudgetZeitraum erwartet;
    } faelle[] = {
        {"two months from an odd month", Tag(2006, 11, 15), 2, {11, 2006, 12, 2006}},
        {"two months from an even month", Tag(2006, 12, 31), 2, {11, 2006, 12, 2006}},
        {"two months in January", Tag(2006, 1, 1), 2, {1, 2006, 2, 2006}},
        {"two months in February", Tag(2006, 2, 28), 2, {1, 2006, 2, 2006}},
        {"first quarter", Tag(2006, 3, 31), 3, {1, 2006, 3, 2006}},
        {"fourth quarter", Tag(2006, 10, 1), 3, {10, 2006, 12, 2006}},
        {"first half", Tag(2006, 6, 30), 6, {1, 2006, 6, 2006}},
        {"second half", Tag(2006, 7, 1), 6, {7, 2006, 12, 2006}},
        {"year", Tag(2006, 5, 5), 12, {1, 2006, 12, 2006}},
        {"two years", Tag(2006, 7, 1), 24, {1, 2005, 12, 2006}},
        {"two years from the 1st of January after 365 days", Tag(2006, 1, 1), 24, {1, 2005, 12, 2006}},
        {"two years from the 1st of January after a leap year", Tag(2005, 1, 1), 24, {1, 2004, 12, 2005}},
        {"monthly", Tag(2006, 11, 15), 1, {11, 2006, 11, 2006}},
        {"per-month values", Tag(2006, 11, 15), 0, {11, 2006, 11, 2006}},
    };
    for (const auto& c : faelle) {
        // The rows share the same four checks, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        const TBudgetZeitraum z = BudgetZeitraum(c.valuta, c.monate);
        EXPECT_EQ(z.startMonat, c.erwartet.startMonat);
        EXPECT_EQ(z.startJahr, c.erwartet.startJahr);
        EXPECT_EQ(z.endeMonat, c.erwartet.endeMonat);
        EXPECT_EQ(z.endeJahr, c.erwartet.endeJahr);
    }
}

// The flag picks "Einnahmen" or "Ausgaben". A period that starts and ends in the same month uses
// the "im Monat" form. The range form has two spaces after the first word, and months are written
// without a leading zero; the comparisons are exact on both.
TEST(BudgetRechnung, HeadingsAndPeriodTexts)
{
    EXPECT_EQ(BudgetTitel(false, {11, 2006, 12, 2006}), QStringLiteral("Ausgaben  im Zeitraum 11.2006 - 12.2006"));
    EXPECT_EQ(BudgetTitel(false, {11, 2006, 11, 2006}), QStringLiteral("Ausgaben im Monat 11.2006"));
    EXPECT_EQ(BudgetTitel(true, {1, 2005, 12, 2006}), QStringLiteral("Einnahmen  im Zeitraum 1.2005 - 12.2006"));
    EXPECT_EQ(BudgetZeitraumText(3, {}), QStringLiteral("(Vierteljährlich)"));
    EXPECT_EQ(BudgetZeitraumText(24, {}), QStringLiteral("(Für zwei Jahre)"));
    // An interval without a fixed text of its own, here -1, returns the text handed in.
    EXPECT_EQ(BudgetZeitraumText(-1, QStringLiteral("(Angepasst)")), QStringLiteral("(Angepasst)"));
}

// The share is a percentage cut towards zero: 350 of 300 is 116.67 and gives 116, while a refund
// of 50 against -300 gives -16. The bar is that percentage of the width, 40 % of 200 being 80, but
// never below 0 nor above the width minus 2, hence 198 at 100 % and 116 %. Using up the budget
// exactly still counts as kept; a budget of 0 does not.
TEST(BudgetRechnung, ShareWidthAndColour)
{
    const struct {
        const char* name;
        double budget, verbraucht;
        int anteil, breite, gehalten;
    } faelle[] = {
        {"40 % of a quarterly budget", -300, -120, 40, 80, true},
        {"over budget: full width minus 2", -300, -350, 116, 198, false},
        {"exactly used up", -300, -300, 100, 198, true},
        {"a refund gives a negative share and no bar", -300, 50, -16, 0, true},
        {"income budget", 1000, 250.5, 25, 50, true},
        {"a third cuts down", -300, -100, 33, 66, true},
        {"no budget", 0, -10, 0, 0, false},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BudgetAnteil(c.budget, c.verbraucht), c.anteil);
        EXPECT_EQ(BudgetBalkenBreite(c.anteil, 200), c.breite);
        EXPECT_EQ(BudgetGehalten(c.budget, c.verbraucht), bool(c.gehalten));
    }
    // Width minus 2 would be -1 here, so the result has to stop at 0.
    EXPECT_EQ(BudgetBalkenBreite(500, 1), 0) << "a bar too narrow for the border";
}

namespace {

struct Infos : TestDbFixture {
    TDzoBuchung* b = nullptr;
    TDzoKategorie* k = nullptr;
    // Commands the frame posts, as code and argument in order of arrival. They are only recorded
    // here, not carried out.
    QList<QPair<int, QString>> gepostet;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use both pointers unchecked.
        ASSERT_TRUE(b && k);
        shell::SetDeferredCommandPoster([this](int code, const QString& arg) { gepostet.append({code, arg}); });
    }
    void TearDown() override
    {
        // The poster captures this fixture, and a payments hook may capture locals of a finished
        // test. Both are global, so they are cleared here, which also covers a test that stopped
        // at an ASSERT.
        shell::SetDeferredCommandPoster(nullptr);
        shell::ShellDienste().ZahlungenFrame = nullptr;
        TestDbFixture::TearDown();
    }
    void budget(int kategorie, int monate, double betrag)
    {
        // The one amount goes into both Budget and BAM, since %1 occurs twice. The UPDATE bypasses
        // the category object, so it is refreshed afterwards.
        exec(QStringLiteral("UPDATE Kategorie SET Budget = %1, ZeitraumBAM = %2, BAM = %1 WHERE KategorieID = %3").arg(betrag).arg(monate).arg(kategorie));
        k->Refresh();
    }
    // Books through the same action interface as a request: r carries the input, a receives the
    // answer, and RC 0 means success. Expenses are negative. Value date and booking date are set
    // alike.
    void buchung(int kategorie, double betrag, double valuta)
    {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), db::Giro);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Tierarztpraxis"));
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), valuta);
        r.AddFloat(QStringLiteral("Buchungsdatum"), valuta);
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
        r.AddInteger(QStringLiteral("KategorieID1"), kategorie);
        r.AddString(QStringLiteral("Kategorie1"), k->GetKategorieName(kategorie));
        b->ExecuteAktion(r, a);
        // ASSERT leaves only this helper; the calling test is marked as failed but runs on.
        ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    }
};

} // namespace

TEST_F(Infos, AQuarterlyBudgetShowsTheShareUsed)
{
    budget(db::Tierarzt, 3, -300);
    buchung(db::Tierarzt, -70, Tag(2024, 10, 2));
    buchung(db::Tierarzt, -50, Tag(2024, 11, 15));
    buchung(db::Tierarzt, -999, Tag(2024, 9, 30)); // the quarter before
    TFrameBuchungsInfos f;
    f.resize(320, 400);
    f.show();
    f.LoadBuchungsInfos(db::Giro, false, db::Tierarzt, Tag(2024, 11, 15), -50);
    EXPECT_FALSE(f.PanelBudgetVergeben->isHidden());
    EXPECT_TRUE(f.PanelKeinBudget->isHidden());
    // The outer parentheses keep the commas of the braced value from being read as macro
    // arguments.
    EXPECT_EQ(f.Zeitraum(), (TBudgetZeitraum{10, 2024, 12, 2024}));
    // October and November count, -70 and -50, which is 40 % of -300. The -999 of 30 September
    // lies one day outside the quarter.
    EXPECT_DOUBLE_EQ(f.Verbraucht(), -120);
    EXPECT_EQ(f.Anteil(), 40);
    EXPECT_EQ(f.ShapeKatsumme->width(), f.ShapeBudget->width() * 40 / 100);
    EXPECT_EQ(f.BalkenFarbe(), shell::PxToQColor(faColor(QStringLiteral("fa_Balken"))));
    EXPECT_TRUE(f.LabelBudgetVergebentext->text().endsWith(QStringLiteral(" (Ausgabengrenze bei: -300,00)")));
    EXPECT_EQ(f.LabelBudgetprozent->text(), QStringLiteral("-120,00"));
    EXPECT_EQ(f.LabelTitel2->text(), QStringLiteral("Ausgaben  im Zeitraum 10.2024 - 12.2024"));
    EXPECT_TRUE(f.ShapeBudget->toolTip().contains(QStringLiteral("(Vierteljährlich) ein Budget von -300,00 gesetzt.")));

    // Over budget: the bar is cut and drawn red; a refund does not count as spending.
    buchung(db::Tierarzt, -230, Tag(2024, 12, 1));
    buchung(db::Tierarzt, 40, Tag(2024, 12, 2));
    f.LoadBuchungsInfos(db::Giro, false, db::Tierarzt, Tag(2024, 11, 15), -50);
    // -120 and -230 make -350; had the refund of 40 been netted, this would be -310.
    EXPECT_DOUBLE_EQ(f.Verbraucht(), -350);
    EXPECT_EQ(f.ShapeKatsumme->width(), f.ShapeBudget->width() - 2);
    EXPECT_EQ(f.BalkenFarbe(), shell::PxToQColor(faColor(QStringLiteral("fa_ROT"))));

    // Clicking a heading of a user category opens the budget planner.
    QTest::mouseClick(f.LabelTitel2, Qt::LeftButton);
    EXPECT_EQ(gepostet, (QList<QPair<int, QString>>{{6, QStringLiteral("1")}}));
}

// November opens the pair November and December, so 20 October belongs to the previous one. The
// -10 passed to the frame is no stored booking and is not added to the sum.
TEST_F(Infos, TwoMonthBudgetCountsItsPair)
{
    budget(db::Tierarzt, 2, -200);
    buchung(db::Tierarzt, -30, Tag(2024, 12, 20));
    buchung(db::Tierarzt, -99, Tag(2024, 10, 20));
    TFrameBuchungsInfos f;
    f.LoadBuchungsInfos(db::Giro, false, db::Tierarzt, Tag(2024, 11, 15), -10);
    EXPECT_DOUBLE_EQ(f.Verbraucht(), -30);
    EXPECT_EQ(f.LabelTitel->text(), QStringLiteral("Ausgaben  im Zeitraum 11.2024 - 12.2024"));
}

TEST_F(Infos, WithoutBudgetTheMonthAndTheLimitLink)
{
    buchung(db::Tierfutter, -12.5, Tag(2025, 2, 3));
    buchung(db::Tierfutter, -7.25, Tag(2025, 2, 20));
    TFrameBuchungsInfos f;
    f.LoadBuchungsInfos(db::Giro, false, db::Tierfutter, Tag(2025, 2, 20), -7.25);
    // isHidden reports explicit hiding, so it works for child panels although this frame is never
    // shown.
    EXPECT_TRUE(f.PanelBudgetVergeben->isHidden());
    EXPECT_FALSE(f.PanelKeinBudget->isHidden());
    EXPECT_EQ(f.LabelTitel->text(), QStringLiteral("Ausgaben im Monat 2.2025"));
    // The sum of 12.50 and 7.25, shown without its sign and with a decimal comma.
    EXPECT_EQ(f.LabelBudgettext->text(), QStringLiteral("19,75 € in Kategorie: ") + k->GetKategoriePfad(db::Tierfutter));
    EXPECT_EQ(f.AdvPanelBudget->text(), QStringLiteral("Ausgabengrenze <A href=\"setzen\">setzen</A>"));
    f.AdvPanelBudgetAnchorClick(QStringLiteral("setzen"));

    // Same category and date; only the sign of the amount changes, and that alone turns the
    // heading and the limit link to income.
    f.LoadBuchungsInfos(db::Giro, false, db::Tierfutter, Tag(2025, 2, 20), 5);
    EXPECT_EQ(f.LabelTitel->text(), QStringLiteral("Einnahmen im Monat 2.2025"));
    EXPECT_TRUE(f.GrenzeEinnahmen());
    f.AdvPanelBudgetAnchorClick(QStringLiteral("setzen"));
    EXPECT_EQ(gepostet, (QList<QPair<int, QString>>{{6, QStringLiteral("2")}, {6, QStringLiteral("-1")}}));
}

// For a built-in category both budget panels stay hidden, and a click on the heading brings a
// message instead of posting a command.
TEST_F(Infos, ABuiltInCategoryShowsNoBudgetAndNoDetails)
{
    TFrameBuchungsInfos f;
    f.LoadBuchungsInfos(db::Giro, false, KategorieBuiltin::Splittbuchung, Tag(2024, 5, 20), -150);
    EXPECT_TRUE(f.PanelBudgetVergeben->isHidden());
    EXPECT_TRUE(f.PanelKeinBudget->isHidden());
    QTest::mouseClick(f.LabelTerminTitel, Qt::LeftButton);
    EXPECT_TRUE(gepostet.isEmpty());
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Für die Kategorie ") + k->GetKategorieName(KategorieBuiltin::Splittbuchung) +
                                             QStringLiteral(" können keine Details aufgerufen werden!"));
}

TEST_F(Infos, ThePaymentsBlockComesFromItsHook)
{
    {
        // No hook is set yet, so the frame puts a label in place of the block. The inner scope
        // destroys this frame before the hook is installed.
        TFrameBuchungsInfos f;
        f.LoadBuchungsInfos(db::Giro, true, KategorieBuiltin::Splittbuchung, Tag(2024, 5, 20), -150);
        auto* fehlt = f.findChild<QLabel*>(QStringLiteral("LabelZahlungenFehlen"));
        ASSERT_TRUE(fehlt);
        EXPECT_TRUE(fehlt->text().contains(QStringLiteral("nicht verfügbar")));
    }
    QStringList aufrufe;
    // The new widget is handed its parent, which then owns and deletes it.
    shell::ShellDienste().ZahlungenFrame = [&](QWidget* parent, const QString& konten, int modus, int zeilen) {
        aufrufe << QStringLiteral("%1 %2 %3").arg(konten).arg(modus).arg(zeilen);
        return new QWidget(parent);
    };
    TFrameBuchungsInfos f;
    f.LoadBuchungsInfos(db::Giro, true, KategorieBuiltin::Splittbuchung, Tag(2024, 5, 20), -150);
    // A second load with another category must reuse the existing block, so the hook records no
    // further call.
    f.LoadBuchungsInfos(db::Giro, true, db::Tierfutter, Tag(2024, 5, 20), -150);
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("(1) 4 7")}) << "made once, 7 rows without a budget panel";
}
