// The solver windows driven as a user would: what each Exec function hands back on confirmation,
// on cancel and after a search that found nothing.
#include "shell/dialogs/tests/DialogDriver.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/frmZinswaage.h"
#include "financing/engine/tests/HypoFixtures.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uKreditObjects.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

using namespace px;
using px::shell::test::OnModal;
using px::test::dn;
using px::test::makeAnnuity;

namespace {

// Condenses events and plan rows into one string so that a loan can be compared before and after a
// dialog. Seventeen significant digits tell any two different doubles apart, so even a tiny change
// shows.
QString engineText(const THypo& h)
{
    QString s;
    for (const THypoRec& e : h.Events())
        s += QStringLiteral("%1/%2/%3/%4;").arg(e.Code).arg(e.Tag).arg(e.Betrag, 0, 'g', 17).arg(e.Zins, 0, 'g', 17);
    for (const THypoRec& r : h.Rows())
        s += QStringLiteral("%1/%2;").arg(r.Tag).arg(r.Saldo, 0, 'g', 17);
    return s;
}

// Checks the button first, since a disabled one would swallow the click and leave the modal dialog
// open. The assertion ends this helper, not the calling test.
void click(QPushButton* b)
{
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Gives each test scripted message boxes, a fixed clock and euro amounts. messages must be
// declared before scoped, which is built from it, and currency is read before SetUp overwrites the
// setting, so TearDown can put the old value back.
struct Forms : ::testing::Test {
    std::shared_ptr<ScriptedMsgBoxHandler> messages = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{messages};
    int currency = FinanzSettings().GlobalCurrency;
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        FinanzSettings().GlobalCurrency = 1; // euros
    }
    void TearDown() override
    {
        platform::resetClock();
        FinanzSettings().GlobalCurrency = currency;
    }
};

} // namespace

// The handler is registered before the Exec call because Exec blocks until the dialog closes; the
// lambda runs while it is open. The same pattern carries the other dialog tests here.
TEST_F(Forms, YearToMonthWritesTheEndDateOnlyOnConfirmation)
{
    const double start = dn(2024, 1, 15);
    double end = 0;
    OnModal<TYearToMonth>([&](TYearToMonth* f) {
        EXPECT_EQ(f->Years->Zahl(), 0);
        EXPECT_EQ(f->Months->Zahl(), 0);
        // A zero end date opens the dialog at the start date. floor drops a possible time of day
        // from the comparison.
        EXPECT_EQ(std::floor(f->EndeDate->Date()), start);
        f->Years->SetZahl(2);
        f->Months->SetZahl(7);
        // 2 x 12 + 7 = 31 months.
        EXPECT_EQ(f->LabelMonate->text(), QStringLiteral("31"));
        click(f->btnAbbrechen);
    });
    EXPECT_EQ(ExecYearToMonth(0, end, start), 0);
    EXPECT_EQ(end, 0); // cancel leaves the zero end date as it came

    OnModal<TYearToMonth>([&](TYearToMonth* f) {
        f->Years->SetZahl(2);
        f->Months->SetZahl(7);
        click(f->btnOk);
    });
    EXPECT_EQ(ExecYearToMonth(0, end, start), 31);
    // The end date is checked in the 30/360 calendar, where 31 months are exactly 930 days
    // whatever the real month lengths.
    EXPECT_EQ(DateToDay360(end) - DateToDay360(start), 31 * 30);

    OnModal<TYearToMonth>([&](TYearToMonth* f) {
        // 45 days of the 30/360 calendar: one month.
        f->EndeDate->Window()->setDateTime(dateTimeFromDayNumber(Day360ToDate(DateToDay360(start) + 45)));
        EXPECT_EQ(f->LabelMonate->text(), QStringLiteral("1"));
        EXPECT_EQ(f->Years->Zahl(), 0);
        EXPECT_EQ(f->Months->Zahl(), 1);
        click(f->btnOk);
    });
    // The period passed in is 31, yet 1 comes back: the end date picked in the dialog outweighs
    // the caller's value.
    EXPECT_EQ(ExecYearToMonth(31, end, start), 1);
}

TEST_F(Forms, RatenCalcPerPeriodAndMinimum)
{
    OnModal<TRatenCalc>([&](TRatenCalc* f) {
        // 1200 a year shown per month: 1200 / 12 = 100.
        EXPECT_EQ(f->RateMon->Zahl(), 100);
        // Index 2 is the quarterly interval with four payments a year, so the yearly 1200 becomes
        // 300 per payment.
        f->CBRatenTermin->setCurrentIndex(2);
        EXPECT_EQ(f->RateMon->Zahl(), 300);
        f->RateMon->SetZahl(250);
        // The coupling also works backwards: 250 x 4 = 1000 a year, which lies below the minimum
        // of 1100 passed in.
        EXPECT_EQ(f->RateJahr->Zahl(), 1000);
        click(f->BtnTransOk); // below the minimum: a message, the dialog stays
        ASSERT_EQ(messages->requests().size(), 1);
        EXPECT_EQ(messages->requests()[0].text, QStringLiteral("Die Rate muß mindestens 1.100,00 EUR pro Jahr betragen !"));
        EXPECT_TRUE(f->isVisible());
        f->RateJahr->SetZahl(1100);
        click(f->BtnTransOk);
    });
    EXPECT_EQ(ExecRatenCalc(1200, 1100), 1100);
    OnModal<TRatenCalc>([&](TRatenCalc* f) {
        f->RateJahr->SetZahl(5);
        click(f->btnAbbrechen);
    });
    // Cancel returns the yearly amount that was passed in, although the edit already held 5.
    EXPECT_EQ(ExecRatenCalc(1200, 0), 1200);
}

// Covers a term that is too short, one that is accepted, one beyond the horizon, and cancel. The
// loan itself must come out unchanged, because the search is a question about it and not an edit.
TEST_F(Forms, FindRateByLzHandsBackOnlyAFoundRate)
{
    auto h = makeAnnuity({.settleRhythm = 0});
    h->CalcPlan();
    const QString before = engineText(*h);
    // An impossible rate as a marker, so that a write on cancel would be noticed.
    double rate = -5;
    OnModal<TFindRateByLz>([&](TFindRateByLz* f) {
        f->EDLz->SetZahl(1);
        f->RadioMonate->setChecked(true);
        click(f->btnBerechnen); // under two months: nothing computed
        EXPECT_TRUE(f->ATP->text().isEmpty());
        EXPECT_FALSE(f->btnOk->isEnabled());
        f->RadioJahre->setChecked(true);
        click(f->btnBerechnen); // one year = 12 months
        EXPECT_TRUE(f->btnOk->isEnabled());
        f->EDLz->SetZahl(700);
        f->RadioMonate->setChecked(true);
        click(f->btnBerechnen); // beyond the horizon: "?" and nothing to take over
        // The year computed before had enabled btnOk; the failed search must take that back, or an
        // outdated rate could be confirmed.
        EXPECT_EQ(f->ATP->text(), QStringLiteral("?"));
        EXPECT_EQ(f->ATB->text(), QStringLiteral("?"));
        EXPECT_FALSE(f->btnOk->isEnabled());
        click(f->btnAbbrechen);
    });
    EXPECT_FALSE(ExecFindRateByLz(*h, rate));
    EXPECT_EQ(rate, -5);

    OnModal<TFindRateByLz>([&](TFindRateByLz* f) {
        // The new dialog starts at 20 again, and the expected value below counts these as years,
        // hence 240 months.
        EXPECT_EQ(f->EDLz->Zahl(), 20);
        click(f->btnBerechnen);
        EXPECT_TRUE(f->ATP->text().endsWith(QStringLiteral(" %")));
        click(f->btnOk);
    });
    ASSERT_TRUE(ExecFindRateByLz(*h, rate));
    // 6 % a year as a monthly factor: 0.06 / 12.
    const double i = 0.005;
    // The annuity formula gives 716.43 a month. Times 12 that is 8597.17 a year or 8.597 % of
    // 100000, and less 6 % interest a repayment of about 2.597 % remains.
    EXPECT_NEAR(rate, 100000 * i / (1 - std::pow(1 + i, -240)) * 12 / 1000 - 6, 0.001);
    EXPECT_EQ(engineText(*h), before);
}

// The target debt comes from a second loan at 5 % plus 2 %. The loan under test has 6 % plus 1 %,
// so both pay 7 % of the amount a year, and the search has to arrive at exactly the reference's
// split.
TEST_F(Forms, FindZinsByRSWritesBackOnlyAfterASuccessfulSearchAndConfirmation)
{
    const double target = dn(2034, 1, 30);
    auto reference = makeAnnuity({.rate = 5, .repayment = 2});
    reference->SetRundung(false);
    // The engine reports an outstanding debt as a negative balance, while the dialog expects a
    // positive amount.
    const double wanted = -reference->GetRestschuld(DateToDay360(target));
    auto h = makeAnnuity({.rate = 6, .repayment = 1});
    const QString before = engineText(*h);

    const double earliest = dn(2025, 6, 30);
    double date = earliest, repayment = 1, rate = 6;
    // Shared by the three runs, so each also checks the opening state: the date starts at the
    // fixed today of 10 March 2026, while the date passed in, 30 June 2025, becomes the earliest
    // one allowed.
    const auto pickTarget = [&](TFindZinsByRS* f) {
        EXPECT_EQ(std::floor(f->VertragsabsDate->Date()), todayDayNumber());
        EXPECT_EQ(f->VertragsabsDate->MinDate(), earliest);
        EXPECT_EQ(f->AZins->text(), QStringLiteral("6,0000 %"));
        f->VertragsabsDate->Window()->setDateTime(dateTimeFromDayNumber(target));
        // Entered to the cent like a typed value, one reason why the rates below are compared with
        // a tolerance of 0.001.
        f->EDRS->SetZahl(RoundTo2Dec(wanted));
    };
    // A failed search shows "?" and offers nothing to take over.
    OnModal<TFindZinsByRS>([&](TFindZinsByRS* f) {
        pickTarget(f);
        // Overrides the reachable target: with the same instalment, not even an interest rate of 0
        // brings the debt down to 1000 by that date.
        f->EDRS->SetZahl(1000);
        click(f->btnBerechnen);
        EXPECT_EQ(f->AZins->text(), QStringLiteral("?"));
        EXPECT_EQ(f->ATilg->text(), QStringLiteral("?"));
        EXPECT_FALSE(f->btnOk->isEnabled());
        click(f->btnAbbrechen);
    });
    EXPECT_FALSE(ExecFindZinsByRS(*h, date, repayment, 8400, rate));
    // Found, then cancelled: nothing comes back either.
    OnModal<TFindZinsByRS>([&](TFindZinsByRS* f) {
        pickTarget(f);
        click(f->btnBerechnen);
        EXPECT_TRUE(f->btnOk->isEnabled());
        click(f->btnAbbrechen);
    });
    EXPECT_FALSE(ExecFindZinsByRS(*h, date, repayment, 8400, rate));
    // Checked after both the failed and the cancelled run, so neither may have touched the three
    // reference arguments.
    EXPECT_EQ(date, earliest);
    EXPECT_EQ(repayment, 1);
    EXPECT_EQ(rate, 6);

    OnModal<TFindZinsByRS>([&](TFindZinsByRS* f) {
        pickTarget(f);
        click(f->btnBerechnen);
        EXPECT_EQ(f->AZins->text(), QStringLiteral("5,0000 %"));
        EXPECT_EQ(f->ATilg->text(), QStringLiteral("2,0000 %"));
        click(f->btnOk);
    });
    ASSERT_TRUE(ExecFindZinsByRS(*h, date, repayment, 8400, rate));
    // On confirmation the picked target date comes back through the argument that had set the
    // lower limit.
    EXPECT_EQ(date, target);
    EXPECT_NEAR(rate, 5, 1e-3);
    EXPECT_NEAR(repayment, 2, 1e-3);
    EXPECT_EQ(engineText(*h), before);
}

TEST_F(Forms, CalcTilgungCouplesRateRepaymentAndTerm)
{
    OnModal<TCalcTilgung>([&](TCalcTilgung* f) {
        EXPECT_EQ(f->LNomb->text(), QStringLiteral("100.000,00 EUR"));
        EXPECT_EQ(f->LStartDate->text(), QStringLiteral("30.06.2025"));
        // 3 % of 100000 is 3000 a year, or 250 a month, and 100000 / 250 gives the 400 months
        // below.
        EXPECT_EQ(f->EDTilgDM->Zahl(), 250);
        EXPECT_EQ(f->EDLaufzeit->Zahl(), 400);
        // Halving the term doubles the monthly amount to 500, which is 6000 a year or 6 %.
        f->EDLaufzeit->SetZahl(200);
        EXPECT_EQ(f->EDTilgDM->Zahl(), 500);
        EXPECT_EQ(f->EDTilgProz->Zahl(), 6);
        click(f->btnOk);
    });
    EXPECT_EQ(ExecCalcTilgung(100000, 3, dn(2025, 6, 30)), 6);
    OnModal<TCalcTilgung>([&](TCalcTilgung* f) {
        // 7 % of 10000 is 58.33 a month; 10000 / 58.33 = 171.4, and the started month counts,
        // giving 172.
        EXPECT_EQ(f->EDLaufzeit->Zahl(), 172);
        f->EDTilgProz->SetZahl(9);
        click(f->btnAbbrechen);
    });
    EXPECT_EQ(ExecCalcTilgung(10000, 7, dn(2025, 6, 30)), 7);
}

TEST_F(Forms, CalcNomAndNomByEffz)
{
    double rate = 6, yearly = 12000, repayment = 0;
    OnModal<TDlgCalcNom>([&](TDlgCalcNom* f) {
        // The present value of 12000 a year over 10 years at 6 % is 88321.04. The yearly 12000 is
        // 13.587 % of that, which leaves 7.587 % for repayment after interest.
        f->EDLz->SetZahl(10);
        EXPECT_EQ(f->LbNom->text(), QStringLiteral("88.321,04 EUR"));
        EXPECT_EQ(f->LbTilg->text(), QStringLiteral("7,587 %"));
        // Until the unit is switched in the next line, 120 still counts as years; the results are
        // therefore compared only after the switch.
        f->EDLz->SetZahl(120);
        f->RadioMonate->setChecked(true);
        EXPECT_EQ(f->LbNom->text(), QStringLiteral("88.321,04 EUR"));
        click(f->btnOk);
    });
    EXPECT_NEAR(ExecCalcNom(rate, yearly, repayment), 88321.04, 0.005);
    EXPECT_NEAR(repayment, 7.5868, 1e-4);
    OnModal<TDlgCalcNom>([&](TDlgCalcNom* f) {
        // No amount is computed for a rate of 0, so there is nothing to confirm, and the call
        // answers -1 below.
        f->EDNominalZins->SetZahl(0);
        EXPECT_FALSE(f->btnOk->isEnabled());
        click(f->btnAbbrechen);
    });
    double r2 = 6, y2 = 12000, t2 = 3;
    EXPECT_EQ(ExecCalcNom(r2, y2, t2), -1);
    EXPECT_EQ(r2, 6);
    EXPECT_EQ(t2, 3);

    auto h = makeAnnuity({.settleRhythm = 0});
    OnModal<TDlgCalcNomByEffz>([&](TDlgCalcNomByEffz* f) {
        f->CBPAngV->setChecked(false);
        // 6.1678 % is the effective rate of 6 % nominal charged monthly: 1.005 to the power of 12
        // is 1.061678. The search must lead back to 6.
        f->EDNominalZins->SetZahl(6.1678);
        click(f->btnBerechnen);
        EXPECT_TRUE(f->LbNom->text().endsWith(QStringLiteral("%")));
        EXPECT_NE(f->LbNom->text(), QStringLiteral("?"));
        click(f->btnOk);
    });
    EXPECT_NEAR(ExecCalcNomByEffz(*h), 6, 0.001);
    // A plan with this single event, for which no nominal rate is found; the dialog shows the
    // question mark, and the call returns -1.
    THypo noRate;
    noRate.AddEvent(1, 0, {}, 1000, dn(2024, 1, 30), -1, 2);
    OnModal<TDlgCalcNomByEffz>([&](TDlgCalcNomByEffz* f) {
        f->EDNominalZins->SetZahl(5);
        click(f->btnBerechnen);
        EXPECT_EQ(f->LbNom->text(), QStringLiteral("?"));
        EXPECT_FALSE(f->btnOk->isEnabled());
        click(f->btnAbbrechen);
    });
    EXPECT_EQ(ExecCalcNomByEffz(noRate), -1);
}

TEST_F(Forms, BereitstZinsenLeavesTheLastComputationInTheList)
{
    TRecLst<TBereitstellungsPosten> list;
    const std::int32_t start = EncodeDay360(2024, 1, 30);
    list.AddRec(MakeBereitstellungsPosten(start, dn(2024, 4, 30), 100000));
    OnModal<TDlgBereitstZinsen>([&](TDlgBereitstZinsen* f) {
        // 30 January to 30 April is 90 days, so 3 % x 100000 x 90 / 360 = 750.
        EXPECT_EQ(f->Model().index(0, 3).data().toString(), QStringLiteral("750,00"));
        f->EDBereitstellungsZinsen->SetZahl(6);
        EXPECT_EQ(f->BZGrid->model()->index(0, 3).data().toString(), QStringLiteral("1.500,00"));
        // Row 1 follows the single entry and holds the total.
        EXPECT_EQ(f->BZGrid->model()->index(1, 0).data().toString(), QStringLiteral("gesamt"));
        click(f->btnOk);
    });
    ExecBereitstZinsen(list, 3, 0.5);
    // The call has no result of its own; the caller reads the last computed interest from its own
    // list. The surcharge below stays at 0.5 % of 100000 = 500, as only the interest rate was
    // changed.
    EXPECT_EQ(list[0].Zinsen, 1500);
    EXPECT_EQ(list[0].Zuschlag, 500);
}

TEST_F(Forms, NotesFollowTheBoundBlockAndCloseWithItsOwner)
{
    TKreditHypoObject a(QStringLiteral("Hypothek A"), false), b(QStringLiteral("Hypothek B"), false);
    a.Notizen = QStringLiteral("alt A");
    b.Notizen = QStringLiteral("alt B");
    // Created on the heap so that the test can end its lifetime before the two blocks go out of
    // scope.
    auto* owner = new QObject;
    // A QPointer becomes null when the window is destroyed, which the last check relies on.
    QPointer<TDlgNotizHypo> w = ShowNotizHypo(a, owner);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->NotizenMemo->toPlainText(), QStringLiteral("alt A"));
    EXPECT_EQ(w->StatusBar->currentMessage(), QStringLiteral("Hypothek A"));
    w->NotizenMemo->setPlainText(QStringLiteral("neu A\tmit Tab"));
    // Typing reaches the bound block at once, with no confirmation, and the tab character
    // survives.
    EXPECT_EQ(a.Notizen, QStringLiteral("neu A\tmit Tab"));

    EXPECT_EQ(ShowNotizHypo(b, owner), w.data()); // one window, now bound to B
    EXPECT_EQ(w->NotizenMemo->toPlainText(), QStringLiteral("alt B"));
    EXPECT_EQ(w->StatusBar->currentMessage(), QStringLiteral("Hypothek B"));
    // Ten characters above the limit: the text is cut to 32000 in the block and in the window
    // alike, and a hint appears.
    w->NotizenMemo->setPlainText(QString(32010, QLatin1Char('x')));
    EXPECT_EQ(b.Notizen.size(), 32000);
    EXPECT_EQ(w->NotizenMemo->toPlainText().size(), 32000);
    EXPECT_FALSE(w->LbHinweis->isHidden());
    EXPECT_TRUE(w->LbHinweis->text().contains(QStringLiteral("32.000")));
    // Block A still has its own text, so the writes made after rebinding went to B alone.
    EXPECT_EQ(a.Notizen, QStringLiteral("neu A\tmit Tab"));

    delete owner; // the block's owner goes: the window goes with it, no write reaches the block
    // No event loop runs at this point, so deletions posted with deleteLater have to be delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

// Opens the form with 100 at 6 % plus 1 % over 120 months against 5.7 %. It then makes both loans
// equal, which leaves no follow-up period to solve for.
TEST_F(Forms, ZinswaageShowsTheBreakEvenRateOrAQuestionMark)
{
    OnModal<TDlgZinswaage>([&](TDlgZinswaage* f) {
        EXPECT_EQ(f->EDZinsfestschreibung1->Zahl(), 120);
        EXPECT_EQ(f->EDZinsfestschreibung2->Zahl(), 60);
        EXPECT_EQ(f->lbRateJahr1->text(), QStringLiteral("7,00 EUR"));
        // The instalment of 7 less 5.7 % interest on 100 leaves 1.3 % for repayment.
        EXPECT_NEAR(f->EDAnfangstilgungProz2->Zahl(), 1.3, 1e-9);
        EXPECT_EQ(f->lbRateJahr2->text(), QStringLiteral("7,00 EUR"));
        ASSERT_TRUE(f->Ergebnis().Zins);
        EXPECT_EQ(f->lbZins->text(), FormatZinsProzent(RoundTo2Dec(*f->Ergebnis().Zins), 2));
        // What remains of the long period after the short one: 120 - 60.
        EXPECT_EQ(f->lbZFestA->text(), QStringLiteral("60 Monate"));
        EXPECT_TRUE(f->btnTilgungsplan3->isEnabled());
        // The folder must exist before the screenshot is saved, because QPixmap::save does not
        // create it.
        QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/kritischer-zins.png")));

        f->EDZinsfestschreibung2->SetZahl(150); // above the long period: set back
        EXPECT_EQ(f->EDZinsfestschreibung2->Zahl(), 120);
        // The edit alone has discarded the result; the outdated rate must not stand beside the new
        // period.
        EXPECT_EQ(f->lbZins->text(), QStringLiteral("?"));
        EXPECT_FALSE(f->btnTilgungsplan1->isEnabled());
        f->EDNominalZins2->SetZahl(6);
        click(f->btnBerechnen); // equal periods and rates: nothing to break even
        EXPECT_EQ(f->lbZins->text(), QStringLiteral("?"));
        // Both loans now have the same period, rate and instalment, so the residual debts match
        // and are still shown although no rate was found.
        EXPECT_EQ(f->lbRS1->text(), f->lbRS3->text());
        click(f->btnSchliessen);
    });
    ExecZinswaage(120, 100, 6, 1, 5.7);
}
