// The early-repayment penalty: index rows by date, the dialog on a copy of the engine, the
// discounting account and the penalty against a computation of its own.
#include "financing/calculators/penalty/frmVorfaelligkeit.h"
#include "financing/calculators/penalty/uVorfaelligkeit.h"

#include "controls/inputs/FltInput.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/engine/tests/HypoFixtures.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QDateTimeAxis>
#include <QTest>
#include <QValueAxis>
#include <QLineSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace px;
using px::test::dn;
using px::test::makeAnnuity;

namespace {

// Builds an index row whose ten rates rise by 0.1 from basis, so a field's value shows which year
// it came from: with basis 2.0, Jahr[4] is 2.4. The day number counts from 30.12.1899, and
// DatumText and Tag360 are derived from the same date so the three agree.
TPexEintrag Pex(double datum, double basis)
{
    TPexEintrag e;
    e.Datum = datum;
    e.DatumText = QDate(1899, 12, 30).addDays(qint64(datum)).toString(QStringLiteral("dd.MM.yyyy"));
    for (int i = 0; i < 10; ++i)
        e.Jahr[i] = basis + 0.1 * i;
    e.Tag360 = DateToDay360(datum);
    return e;
}

// Joins five members of each event, in list order, into one string, so a changed, added, dropped
// or reordered event shows up as a text difference. The free text is inserted last, so a percent
// marker inside it can't be taken for a later placeholder.
QString EventsText(const THypo& h)
{
    QString s;
    for (const THypoRec& e : h.Events())
        s += QStringLiteral("%1/%2/%3/%4/%5;").arg(e.Code).arg(e.Tag).arg(e.Betrag).arg(e.Zins).arg(e.Text);
    return s;
}

// The loan of the tests with what an earlier computation left in its block: another fee first,
// then the penalty and the payoff.
std::unique_ptr<THypo> LoanWithOldPenalty()
{
    auto h = makeAnnuity({.rate = 6, .repayment = 1, .settleRhythm = 0});
    h->ZinsFestSchreibung = 3600;
    // This fee and the penalty below share code 6 and differ in text, amount and date, so a
    // working copy that dropped events by code alone would lose the fee too.
    h->AddEvent(6, 0, QStringLiteral("Bearbeitung"), 250, dn(2024, 1, 30), -1, 2);
    h->AddEvent(6, 0, QStringLiteral("Vorfälligkeitsentschädigung"), 4321, dn(2029, 1, 30), -1, 2);
    h->SetAbloesung(dn(2029, 1, 30));
    // The plan is computed after both events and the payoff are in place, so the rows counted by
    // the cancel test belong to the finished loan.
    h->CalcPlan();
    return h;
}

TEST(Vorfaelligkeit, IndexRowByDateAndTheTwelveRates)
{
    const std::vector<TPexEintrag> pex = {Pex(dn(2027, 1, 1), 2.0), Pex(dn(2027, 7, 1), 3.0)};
    // The valid row is the latest one dated on or before the day asked for. A day before the first
    // row, or an empty list, gives -1; the row's own date already counts, so 01.07.2027 gives
    // index 1 and the day before gives 0.
    EXPECT_EQ(GueltigerPexEintrag(pex, dn(2026, 12, 31)), -1);
    EXPECT_EQ(GueltigerPexEintrag(pex, dn(2027, 6, 30)), 0);
    EXPECT_EQ(GueltigerPexEintrag(pex, dn(2027, 7, 1)), 1);
    EXPECT_EQ(GueltigerPexEintrag({}, dn(2027, 7, 1)), -1);

    auto h = makeAnnuity({.rate = 6, .repayment = 1, .settleRhythm = 0});
    h->ZinsFestSchreibung = 3600;
    TDLGVorfk dlg(*h, pex);
    // This day lies before the first index row, so Laden has nothing to load and the label stays
    // without a date.
    dlg.SetAbloeseDatum(dn(2026, 6, 30));
    EXPECT_FALSE(dlg.Laden());
    EXPECT_EQ(dlg.LBGuelig->text(), QStringLiteral("gültig am:"));
    dlg.SetAbloeseDatum(dn(2027, 6, 30));
    ASSERT_TRUE(dlg.Laden());
    EXPECT_EQ(dlg.LBGuelig->text(), QStringLiteral("gültig am: 01.01.2027"));
    // Ten rates fill twelve fields: the first and the last rate are used twice, which shifts the
    // rest by one. Field 5 thus shows Jahr[4], 2.0 + 0.4, and field 10 shows Jahr[9], 2.0 + 0.9.
    EXPECT_DOUBLE_EQ(dlg.FloatEdit[0]->Zahl(), 2.0);
    EXPECT_DOUBLE_EQ(dlg.FloatEdit[1]->Zahl(), 2.0);   // "Tagesgeld" = "1.Jahr"
    EXPECT_DOUBLE_EQ(dlg.FloatEdit[5]->Zahl(), 2.4);
    EXPECT_DOUBLE_EQ(dlg.FloatEdit[10]->Zahl(), 2.9);
    EXPECT_DOUBLE_EQ(dlg.FloatEdit[11]->Zahl(), 2.9);  // "11.Jahr" = "10.Jahr"
    dlg.SetAbloeseDatum(dn(2027, 7, 1));
    ASSERT_TRUE(dlg.Laden());
    EXPECT_DOUBLE_EQ(dlg.FloatEdit[0]->Zahl(), 3.0);
    // The payoff picker stays within the fixed-rate period.
    dlg.SetAbloeseDatum(dn(2040, 1, 1));
    // The fixed period of 3600 days is ten years of 360 days, so a loan from 30.01.2024 ends it on
    // 30.01.2034, and the year 2040 is pulled back to that day.
    EXPECT_DOUBLE_EQ(dlg.AbloeseDatum(), dn(2034, 1, 30));
}

TEST(Vorfaelligkeit, FeeAdministrationCostsAndTheAccountSums)
{
    TFinanzSettings& s = FinanzSettings();
    // s is a reference, so the assignments below change the settings every other caller of
    // FinanzSettings gets; the copy is written back once the dialog's block has ended.
    const TFinanzSettings saved = s;
    s.GlobalCurrency = 1;
    s.GlobalEUKurs = 2;
    auto h = makeAnnuity({.rate = 6, .repayment = 1, .settleRhythm = 0});
    h->ZinsFestSchreibung = 3600;
    {
        TDLGVorfk dlg(*h, {Pex(dn(2028, 1, 1), 2.0)});
        EXPECT_DOUBLE_EQ(dlg.FEVw->Zahl(), 25);
        EXPECT_DOUBLE_EQ(dlg.EDRisikopr->Zahl(), 0.15);
        dlg.SetAbloeseDatum(dn(2029, 1, 30));
        dlg.Laden();
        dlg.Berechnen();
        // Taken before the fee is entered. The checks below then show that the fee of 300 raises
        // the total but leaves the penalty itself as it was.
        const double penalty = dlg.Rechner().Ergebnis().Entschaedigung;
        EXPECT_GT(penalty, 1000);
        dlg.LbGeb->SetZahl(300);
        dlg.Berechnen();
        EXPECT_DOUBLE_EQ(dlg.Ergebnis(), penalty + 300);
        EXPECT_EQ(dlg.LbVf1->text(), FormatFinanzBetrag(penalty + 300));
        EXPECT_EQ(dlg.LbVf->text(), FormatFinanzBetrag(penalty));
        // Restschuld carries a negative sign, so subtracting it adds the debt: a residual debt of
        // -90000 with a penalty of 5000 and a fee of 300 gives a payoff sum of 95300.
        EXPECT_NEAR(dlg.Rechner().Ergebnis().Abloese, penalty - dlg.Rechner().Ergebnis().Restschuld + 300, 1e-6);
        // The account's total row carries the discounted payments of the computation.
        const QList<QStringList> konto = AbzinsungskontoZeilen(dlg.Rechner().Engine().ExtraRows());
        // Payoff five years before the end of the fixed period leaves 60 monthly instalments, and
        // the total row comes on top. The assertion also guards the calls of last() below, which
        // need a non-empty list.
        ASSERT_GT(konto.size(), 60);
        EXPECT_EQ(konto.last().value(2), QStringLiteral("Summe"));
        EXPECT_EQ(konto.last().value(9), QLocale(QLocale::German).toString(dlg.Rechner().Ergebnis().BarZahlungen, 'f', 2));
    }
    s = saved;

    // Administration rows (code 49) run in their own sum.
    TRecLst<THypoRec> rows;
    auto add = [&](int code, double discounted) {
        THypoRec r;
        r.Tag = EncodeDay360(2030, 1, 30);
        r.Code = code;
        r.ZinsAufgelaufen = discounted;
        // A basis of 1 in each row makes the total of column 8 equal to the number of rows, here
        // 3,00.
        r.ZinsBasis = 1;
        rows.AddRec(r);
    };
    // The administration row sits between two instalments to show that the running sums don't mix:
    // column 9 reads 100, -10, 200. The total row nets all three in column 7, 100 - 10 + 100 =
    // 190, while its column 9 keeps the instalments' 200.
    add(HypoCode::Rate, 100), add(HypoCode::Verwaltung, -10), add(HypoCode::Rate, 100);
    const QList<QStringList> z = AbzinsungskontoZeilen(rows);
    TAbzinsungskontoModell modell(rows);
    // The tester checks the model's indexes, parents and counts by itself, and in Fatal mode an
    // inconsistency ends the test run.
    QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(modell.rowCount(), 4);
    EXPECT_EQ(modell.index(2, 9).data().toString(), QStringLiteral("200,00"));
    // The user role hands out the raw day number, not the formatted date.
    EXPECT_EQ(modell.index(0, 0).data(Qt::UserRole).toInt(), EncodeDay360(2030, 1, 30));
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0][9], QStringLiteral("100,00"));
    EXPECT_EQ(z[1][9], QStringLiteral("-10,00"));
    EXPECT_EQ(z[2][9], QStringLiteral("200,00"));
    EXPECT_EQ(z[3][7], QStringLiteral("190,00"));
    EXPECT_EQ(z[3][8], QStringLiteral("3,00"));
    EXPECT_EQ(z[3][9], QStringLiteral("200,00"));
}

TEST(Vorfaelligkeit, CancelLeavesTheCallerUnchangedAndOkHandsBackTheResult)
{
    const std::unique_ptr<THypo> h = LoanWithOldPenalty();
    const QString before = EventsText(*h);
    const int rows = h->Rows().Count();

    // The working copy loses only the old penalty and payoff.
    const TVorfaelligkeitRechner r(*h);
    EXPECT_TRUE(EventsText(r.Engine()).contains(QStringLiteral("Bearbeitung")));
    EXPECT_FALSE(EventsText(r.Engine()).contains(QStringLiteral("Vorfälligkeitsentschädigung")));
    EXPECT_DOUBLE_EQ(r.SpaetestesDatum(), dn(2034, 1, 30));

    // Both passes use the same loan, so the OK pass also starts from whatever the cancelled one
    // left behind.
    for (bool ok : {false, true}) {
        double datum = dn(2030, 1, 30);
        double penalty = 4321;
        // ExecVorfk returns only after its dialog is closed, so the click has to be queued
        // beforehand; the timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, [ok] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TDLGVorfk*>(w)) {
                    if (ok) {
                        d->LbGeb->SetZahl(300);
                        d->Berechnen();
                    }
                    (ok ? d->btnOk : d->btnAbbrechen)->click();
                }
        });
        const bool result = ExecVorfk(*h, datum, penalty);
        EXPECT_EQ(result, ok);
        if (!ok) {
            EXPECT_DOUBLE_EQ(datum, dn(2030, 1, 30));
            EXPECT_DOUBLE_EQ(penalty, 4321);
        } else {
            EXPECT_DOUBLE_EQ(datum, dn(2030, 1, 30));
            // The fee alone accounts for 300, so a larger value shows that the penalty was handed
            // back along with it.
            EXPECT_GT(penalty, 300);
        }
        EXPECT_EQ(EventsText(*h), before);
        EXPECT_EQ(h->Rows().Count(), rows);
    }
}

// The penalty by its method, computed here: the instalments lost up to the end of the fixed period
// and the debt left then, discounted at the reinvestment rate (whole years compounded, the part of a
// year simple), less the residual debt at payoff. A flat rate of 0 leaves the lost interest.
TEST(Vorfaelligkeit, PenaltyAgainstAnIndependentComputation)
{
    // The instalment is 6 % interest plus 1 % repayment of the loan, a twelfth each month: 583.33.
    // balance(m) is the debt after m instalments, for example 100500 - 583.33 = 99916.67 after the
    // first.
    const double B0 = 100000, q = 1.005, A = B0 * 0.07 / 12;
    auto balance = [&](int m) { return B0 * std::pow(q, m) - A * (std::pow(q, m) - 1) / (q - 1); };
    auto discount = [](double y, double t) {
        // The last year, full or partial, is the simple part: t = 2.5 gives two compounded years
        // and 0.5 simple, t = 2 gives one and a full 1, which equals compounding twice. At 3 % and
        // t = 1.5 the factor is 1 / (1.03 * 1.015), about 0.9565.
        const double whole = std::ceil(t - 1e-9) - 1;
        return std::pow(1 + y, -whole) / (1 + y * (t - whole));
    };
    struct Fall {
        int payoffYear;
        double rate;
    };
    for (const Fall f : {Fall{2026, 0.0}, Fall{2029, 0.0}, Fall{2032, 0.0}, Fall{2026, 3.0}, Fall{2029, 3.0}, Fall{2032, 4.5}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 %").arg(f.payoffYear).arg(f.rate).toStdString());
        // Months paid up to the payoff and up to the end of the fixed period. For 2029 that is 60
        // and 120.
        const int m1 = (f.payoffYear - 2024) * 12, m2 = 120;
        const double y = f.rate / 100;
        double expected = -balance(m1);
        // Starts one month after the payoff, since balance(m1) already contains the instalment of
        // that day.
        for (int m = m1 + 1; m <= m2; ++m)
            expected += A * discount(y, (m - m1) / 12.0);
        expected += balance(m2) * discount(y, (m2 - m1) / 12.0);
        // At a rate of 0 every discount factor is 1, so the sum must shrink to the interest of the
        // lost months. This tests the expected value itself before the calculator is measured
        // against it.
        if (f.rate == 0) {
            double zinsen = 0;
            for (int m = m1 + 1; m <= m2; ++m)
                zinsen += balance(m - 1) * 0.005;
            EXPECT_NEAR(expected, zinsen, 1e-6);
        }

        auto h = makeAnnuity({.rate = 6, .repayment = 1, .settleRhythm = 0});
        h->ZinsFestSchreibung = 3600;
        TVorfaelligkeitRechner r(*h);
        r.Param.Datum = dn(f.payoffYear, 1, 30);
        // The same rate for every term makes the result independent of which term the calculator
        // picks for a payment.
        for (double& v : r.Param.Renditen)
            v = f.rate;
        r.Berechne();
        // The engine's debt is negative, hence the sign. The tolerances here and below leave room
        // for small differences between the closed formula and the engine's plan.
        EXPECT_NEAR(r.Ergebnis().Restschuld, -balance(m1), 1.0);
        EXPECT_NEAR(r.Ergebnis().Entschaedigung, expected, 2.0);
    }
}

} // namespace

namespace {

// Without a span an axis gets its fixed step: 1000 on the value axis, 30 days on the date axis.
TEST(Vorfaelligkeit, ZoomRangeOfAnAxis)
{
    // Each end moves outward by one step: 3.0 to 5.0 with step 0.5 gives 2.5 to 5.5. With equal
    // ends and step 0 the fallback takes over, 4 - 1000 = -996 and 4 + 1000 = 1004.
    const struct {
        double min, max, schritt, leer, von, bis;
    } faelle[] = {{3.0, 5.0, 0.5, 1000, 2.5, 5.5}, {4.0, 4.0, 0.0, 1000, -996, 1004}, {100, 100, 0, 30, 70, 130}};
    for (const auto& f : faelle) {
        const auto [von, bis] = ZoomRahmen(f.min, f.max, f.schritt, f.leer);
        EXPECT_DOUBLE_EQ(von, f.von);
        EXPECT_DOUBLE_EQ(bis, f.bis);
    }
}

// The dialog over the shipped index rows, with its chart page shown, as a picture for a person.
TEST(Vorfaelligkeit, DialogWithTheIndexChart)
{
    // Declared before the database so that it is destroyed after it; the database file lies in
    // this directory.
    QTemporaryDir dir;
    data::financing::TFinanzDb db;
    db.Open(dir.filePath(QStringLiteral("z.pxv")), QString());
    data::financing::CreateZinskonditionen(db);
    const std::vector<TPexEintrag> pex = LadePex(db);
    ASSERT_GE(pex.size(), 36u);
    auto h = makeAnnuity({.rate = 6, .repayment = 1, .settleRhythm = 0});
    h->ZinsFestSchreibung = 3600;
    TDLGVorfk dlg(*h, pex);
    dlg.SetAbloeseDatum(dn(2026, 6, 30));
    ASSERT_TRUE(dlg.Laden());
    dlg.Berechnen();
    dlg.resize(900, 620);
    // The dialog must be visible with its chart page in front before the plot area and the
    // viewport are used for the zoom and the mouse events below.
    dlg.show();
    dlg.PageControl1->setCurrentIndex(2);
    // Entry 4 is the five-year term, the same index as Jahr[4] in the range computed below.
    dlg.cbJahr->setCurrentIndex(4);
    ASSERT_NE(dlg.Chart1->chart(), nullptr);
    ASSERT_EQ(dlg.Chart1->chart()->series().size(), 1);
    EXPECT_EQ(static_cast<QLineSeries*>(dlg.Chart1->chart()->series().first())->count(), int(pex.size()));
    EXPECT_EQ(dlg.Chart1->chart()->title(), QStringLiteral("PEX Zinsentwicklung nach Laufzeiten  (5 J.)"));

    // The right button undoes a zoom: the whole history with one axis step to spare on either side.
    QChart* chart = dlg.Chart1->chart();
    auto* x = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    chart->zoomIn(QRectF(chart->plotArea().center(), QSizeF(30, 30)));
    double lo = pex.front().Jahr[4], hi = lo;
    for (const TPexEintrag& e : pex) {
        lo = std::min(lo, e.Jahr[4]);
        hi = std::max(hi, e.Jahr[4]);
    }
    // Makes sure the zoom really cut off the lower end; otherwise the check after the right click
    // could pass with nothing undone.
    ASSERT_GT(y->min(), lo - 1e-9);
    QTest::mouseClick(dlg.Chart1->viewport(), Qt::RightButton, {}, dlg.Chart1->viewport()->rect().center());
    // An axis with n ticks has n - 1 steps, so five ticks over a span of 2.0 give a step of 0.5.
    const double dy = (hi - lo) / (y->tickCount() - 1);
    EXPECT_NEAR(y->min(), lo - dy, 1e-9);
    EXPECT_NEAR(y->max(), hi + dy, 1e-9);
    // The chart's points are expected at noon of their day, in local time; a conversion at
    // midnight would miss the axis ends by twelve hours.
    const auto ms = [](double tag) { return double(QDateTime(QDate(1899, 12, 30).addDays(qint64(tag)), QTime(12, 0)).toMSecsSinceEpoch()); };
    const double x0 = ms(pex.front().Datum), x1 = ms(pex.back().Datum);
    const double dx = (x1 - x0) / (x->tickCount() - 1);
    EXPECT_NEAR(double(x->min().toMSecsSinceEpoch()), x0 - dx, 1.0);
    EXPECT_NEAR(double(x->max().toMSecsSinceEpoch()), x1 + dx, 1.0);

    // Ctrl+Shift and a double click open the chart's editor; its changes apply on OK.
    bool offen = false;
    // Queued before the double click because that call doesn't return until the modal editor is
    // closed.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TChartEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the test
        // body whether the editor was really reached.
        offen = true;
        EXPECT_EQ(editor->EdTitel->text(), chart->title());
        editor->EdTitel->setText(QStringLiteral("PEX 5 Jahre"));
        editor->EdBreite->setValue(3);
        editor->CbLegende->setChecked(true);
        editor->EdMin->setValue(0);
        editor->EdMax->setValue(10);
        editor->accept();
    });
    QTest::mouseDClick(dlg.Chart1->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                       dlg.Chart1->viewport()->rect().center());
    ASSERT_TRUE(offen);
    EXPECT_EQ(chart->title(), QStringLiteral("PEX 5 Jahre"));
    EXPECT_EQ(static_cast<QLineSeries*>(chart->series().first())->pen().width(), 3);
    EXPECT_TRUE(chart->legend()->isVisible());
    EXPECT_DOUBLE_EQ(y->min(), 0.0);
    EXPECT_DOUBLE_EQ(y->max(), 10.0);
#ifdef PX_SCREENS_DIR
    const QString out = QStringLiteral(PX_SCREENS_DIR);
    QDir().mkpath(out);
    // Taken after the edits, so the picture shows the new title, the legend and the value axis
    // from 0 to 10.
    EXPECT_TRUE(dlg.grab().save(QDir(out).filePath(QStringLiteral("vorfaelligkeit.png"))));
#endif
}

} // namespace
