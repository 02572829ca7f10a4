/*
 * Feeds loans and plans into TTilgPlanDaten and checks the grids, labels and sums it prepares for
 * display, then tests the TPlanRaster grid on its own. The usual path is SetHypo or SetPlan,
 * WaehleAnsicht for the view, WaehleIntervall for the row spacing and SetDetails for finer or
 * broken-down rows. Choosing a view recomputes the sums, while the interval and the details only
 * refill the grid. Grid cells are addressed column first, and row 0 is the heading.
 */
#include "financing/calculators/tests/TilgFixtures.h"
#include "financing/calculators/views/uPlanRaster.h"
#include "financing/calculators/views/uTilgPlanDaten.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace px;
using px::test::dn;
using px::test::fingerprint;
using px::test::makeTilgLoan;
using px::test::makeTilgPlan;

namespace {

QStringList header(const TPlanRaster& g)
{
    QStringList h;
    for (int c = 0; c < g.ColCount(); ++c)
        h << g.Cell(c, 0);
    return h;
}

int dataRows(const TPlanRaster& g) { return g.RowCount() - 1; }

} // namespace

TEST(TilgPlanDaten, ColumnsAndNegationsPerInterval)
{
    const auto loan = makeTilgLoan();
    TTilgPlanDaten d;
    d.SetHypo(loan.get());
    d.WaehleAnsicht(0);
    // The position in this list is the number WaehleIntervall takes; a single loan offers these
    // three.
    ASSERT_EQ(d.Intervalle(), (QStringList{"Zinstage", "Kalendertage", "jährlich"}));
    struct Fall {
        int intervall;
        QStringList spalten;
    };
    const Fall faelle[] = {
        {0, {"Datum", "Text", "Bewegung", "Saldo", "+Zins", "Kapitalrest", "Zins", "Tilgung"}},
        {1, {"Datum", "Zahlung", "Disagio/Geb.", "Auszahlung", "Kapitalrest", "Zinsen", "Tilgung"}},
        {2, {"Datum", "Zahlung", "Disagio/Geb.", "Auszahlung", "Kapitalrest", "Zinsen", "Tilgung"}},
    };
    const auto copy = loan->Clone();
    copy->CalcPlan();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.intervall);
        d.WaehleIntervall(f.intervall);
        const TPlanRaster& g = d.Tilg();
        EXPECT_EQ(header(g), f.spalten);
        ASSERT_GT(dataRows(g), 10);
        // Looked up by heading because the column moves: index 5 for interval 0, index 4 for the
        // other two.
        const int kapital = g.Spalte(QStringLiteral("Kapitalrest"));
        // The engine stores the debt negative; the grid shows it positive.
        EXPECT_GT(*g.Zahl(kapital, 2), 100000);
        if (f.intervall == 0) {
            // Every row is one of the engine's rows: the day leads back to it.
            for (int r = 1; r < g.RowCount(); ++r) {
                const auto tag = g.Tag(r);
                ASSERT_TRUE(tag);
                const THypoRec* row = nullptr;
                // Several engine rows can share a day, so the text has to match as well; if more
                // than one agrees, the last is taken.
                for (const THypoRec& x : copy->Rows())
                    if (x.Tag == *tag && x.Text == g.Cell(1, r))
                        row = &x;
                ASSERT_NE(row, nullptr) << r;
                // Exact comparison works because the grid holds the engine's number with only the
                // sign changed, not a rounded one.
                EXPECT_EQ(*g.Zahl(kapital, r), -row->Saldo);
                EXPECT_EQ(*g.Zahl(6, r), -row->Zinsen);
            }
        }
    }
    // "jährlich": one row per calendar year, day 30 of December shown as the 31st.
    d.WaehleIntervall(2);
    EXPECT_EQ(d.Tilg().Cell(0, 1), QStringLiteral("31.12.2024"));
    EXPECT_EQ(d.Tilg().Cell(0, 2), QStringLiteral("31.12.2025"));
}

TEST(TilgPlanDaten, InterestDaysFilterKeepsMarkerRows)
{
    const auto loan = makeTilgLoan();
    TTilgPlanDaten d;
    d.SetHypo(loan.get());
    d.WaehleAnsicht(0);
    // g refers to the grid inside d and follows its refills, so the filtered row count has to be
    // saved before SetDetails changes it.
    const TPlanRaster& g = d.Tilg();
    const int ohne = dataRows(g);
    bool tilgWechsel = false, zinsWechsel = false, nominal = false;
    // Rows whose movement is a percentage mark a setting of the fixture: 4 % the nominal rate, 2.5
    // % the repayment change and 5 % the rate change. They stay although no money moves; other
    // rows stay only with a non-zero movement.
    for (int r = 1; r < g.RowCount(); ++r) {
        const QString bewegung = g.Cell(2, r);
        if (bewegung == QStringLiteral("2,5000 %"))
            tilgWechsel = true;
        if (bewegung == QStringLiteral("5,0000 %"))
            zinsWechsel = true;
        if (bewegung == QStringLiteral("4,0000 %"))
            nominal = true;
        if (!bewegung.endsWith(QLatin1Char('%'))) {
            EXPECT_NE(*g.Zahl(2, r), 0.0) << r;
        }
    }
    EXPECT_TRUE(tilgWechsel);
    EXPECT_TRUE(zinsWechsel);
    EXPECT_TRUE(nominal);
    d.SetDetails(true);
    const auto copy = loan->Clone();
    copy->CalcPlan();
    // With details on nothing is filtered, so the grid has as many data rows as the engine.
    EXPECT_EQ(dataRows(g), copy->Rows().Count());
    EXPECT_LT(ohne, dataRows(g));
}

TEST(TilgPlanDaten, IntervalKeepsSummariesViewRecomputes)
{
    const auto plan = makeTilgPlan(3);
    TTilgPlanDaten d;
    d.SetPlan(plan.get());
    d.WaehleAnsicht(0);
    EXPECT_EQ(d.Summenlaeufe(), 1);
    const QString rest = d.Summen().LRest;
    const int misch = dataRows(d.MischEff());
    // The sums do not depend on the interval, so the counter must stay at 1 through all five; a
    // higher value would mean they were computed again.
    for (int i : {0, 2, 3, 4, 1}) {
        d.WaehleIntervall(i);
        EXPECT_EQ(d.Summenlaeufe(), 1);
    }
    d.SetDetails(true);
    EXPECT_EQ(d.Summenlaeufe(), 1);
    EXPECT_EQ(d.Summen().LRest, rest);
    EXPECT_EQ(dataRows(d.MischEff()), misch);
    EXPECT_EQ(d.Summen().LNomb, QStringLiteral("Auszahlungssumme"));
    EXPECT_FALSE(d.Summen().IsmaSichtbar);
    // View 0 is the whole plan and view n is its nth block, so 2 selects Baustein 2. A new view
    // needs its own sums, which raises the counter to 2.
    d.WaehleAnsicht(2);
    EXPECT_EQ(d.Summenlaeufe(), 2);
    EXPECT_EQ(d.Titel(), QStringLiteral("Hypothek (fest) - Baustein 2"));
    EXPECT_EQ(d.Summen().LNomb, QStringLiteral("Nominalbetrag"));
    EXPECT_TRUE(d.RestschuldAktiv());
    d.WaehleAnsicht(0);
    EXPECT_EQ(d.Titel(), QStringLiteral("Finanzplan: - Finanzierung Muster"));
    EXPECT_FALSE(d.RestschuldAktiv());
}

TEST(TilgPlanDaten, PerBlockPeriodAndBreakdown)
{
    const auto plan = makeTilgPlan(3);
    TTilgPlanDaten d;
    d.SetPlan(plan.get());
    d.WaehleAnsicht(0);
    d.WaehleIntervall(2); // half-yearly
    ASSERT_GT(dataRows(d.Tilg()), 3);
    // The argument is a row number of the plan grid, the same row whose end day is read next.
    ASSERT_TRUE(d.OeffneEinzelbausteine(3));
    const std::int32_t ende = *d.Tilg().Tag(3);
    EXPECT_EQ(d.Bis(), formatDate(Day360ToDateEOM(ende)));
    // Half a year is 6 * 30 = 180 days in the 30/360 count, so an end on 30 December leads back to
    // 30 June; both are then turned into calendar dates.
    EXPECT_EQ(d.Von(), formatDate(Day360ToDateEOM(ende - 6 * 30)));
    EXPECT_EQ(dataRows(d.Detail()), 3);
    EXPECT_EQ(d.DetailSumme().Cell(0, 1), QStringLiteral("Finanzierung Muster"));
    double summe = 0;
    for (int r = 1; r <= 3; ++r)
        summe += *d.Detail().Zahl(1, r);
    EXPECT_NEAR(*d.DetailSumme().Zahl(1, 1), summe, 1e-9);
    d.ScrollePeriode(0);
    EXPECT_EQ(d.PeriodenPosition(), 0);

    // The breakdown: one column per block between the date and the two sums.
    d.SetDetails(true);
    EXPECT_TRUE(d.Aufschluesselung());
    EXPECT_EQ(header(d.Tilg()),
              (QStringList{"Datum", "Baustein 1", "Baustein 2", "Baustein 3", "Belastung ges.", "Kapitalrest"}));
    EXPECT_EQ(d.Tilg().RowCount(), int(d.Plan()->PeriodRows().size()) + 1);
    // A block view does not open the per-block page.
    d.WaehleAnsicht(1);
    EXPECT_FALSE(d.OeffneEinzelbausteine(1));
}

TEST(TilgPlanDaten, SingleSummaryRowKeepsTrailingEmptyRow)
{
    TFPlan p;
    p.Name = QStringLiteral("Kurz");
    auto h = std::make_shared<THypo>(QStringLiteral("Kurz"));
    h->SetRundung(true);
    // The events lie between 30 January and 29 February 2024 and so fit in a single five-year
    // period, which the assertion below confirms before the row counts are judged.
    h->AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
    h->AddEvent(1, 0, {}, 1000, dn(2024, 1, 30), -1, 2);
    h->AddEvent(4, 0, {}, 50, dn(2024, 2, 29), -1, 2);
    h->AddEvent(19, 0, {}, 0, dn(2024, 2, 29), -1, 2);
    p.AddHypo(h);
    TTilgPlanDaten d;
    d.SetPlan(&p);
    d.WaehleAnsicht(0);
    d.WaehleIntervall(0); // 5 years: everything in one period
    ASSERT_EQ(d.Plan()->PeriodRows().size(), 1u);
    d.SetDetails(true);
    // Heading, the one period and an empty row; without details the empty row is gone and two rows
    // remain.
    EXPECT_EQ(d.Tilg().RowCount(), 3);
    d.SetDetails(false);
    EXPECT_EQ(d.Tilg().RowCount(), 2);
}

TEST(TilgPlanDaten, InsuranceContributionsLabelYield)
{
    auto h = makeTilgLoan();
    h->SetMode(4);
    TTilgPlanDaten d;
    d.SetHypo(h.get());
    d.WaehleAnsicht(0);
    EXPECT_EQ(d.Summen().LISMA, QStringLiteral("Rendite"));
    EXPECT_EQ(d.Summen().LPangV, QStringLiteral("Rendite (alt)"));
    EXPECT_EQ(d.Titel(), QStringLiteral("LV-Beiträge - Hypothek Muster"));
    h->SetMode(9);
    d.SetHypo(h.get());
    d.WaehleAnsicht(0);
    EXPECT_EQ(d.Titel(), QStringLiteral("Tilgungsplan"));
    // With true passed to the constructor the title also carries the loan's name, which the plain
    // object leaves out in this mode.
    TTilgPlanDaten rahmen(true);
    rahmen.SetHypo(h.get());
    rahmen.WaehleAnsicht(0);
    EXPECT_EQ(rahmen.Titel(), QStringLiteral("Tilgungsplan: Hypothek Muster"));
}

TEST(TilgPlanDaten, CallersEngineAndPlanStayBitIdentical)
{
    const auto loan = makeTilgLoan();
    loan->CalcPlan();
    const auto plan = makeTilgPlan(3);
    // The fingerprint includes the number of period rows, so rebuilding the caller's plan for
    // another interval would show up as a difference.
    plan->BuildPeriodRows(12);
    const QString vorHypo = fingerprint(*loan);
    const QString vorPlan = fingerprint(*plan);
    {
        // The inner scope destroys both objects before the comparison, so changes made by their
        // destructors would be caught too.
        TTilgPlanDaten d;
        d.SetHypo(loan.get());
        for (int i = 0; i < 3; ++i) {
            d.WaehleAnsicht(0);
            d.WaehleIntervall(i);
            d.SetDetails(i == 1);
        }
        (void)d.RestschuldReihe();
        (void)d.ZinsTilgReihen();
        TTilgPlanDaten p;
        p.SetPlan(plan.get());
        for (int v = 0; v <= 3; ++v) {
            // The list is asked again for each view, since a plan and a single block can offer
            // different intervals.
            p.WaehleAnsicht(v);
            for (int i = 0; i < int(p.Intervalle().size()); ++i)
                p.WaehleIntervall(i);
        }
        p.WaehleAnsicht(0);
        p.OeffneEinzelbausteine(1);
    }
    EXPECT_EQ(fingerprint(*loan), vorHypo);
    EXPECT_EQ(fingerprint(*plan), vorPlan);
}

TEST(TilgPlanDaten, ModelsPassTheModelTester)
{
    const auto plan = makeTilgPlan(2);
    TTilgPlanDaten d;
    d.SetPlan(plan.get());
    // The testers are attached before the first view is chosen, so they see the grids being filled
    // and their columns changing; in Fatal mode a broken model rule aborts the run at once.
    QAbstractItemModelTester t1(&d.Tilg(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t2(&d.MischEff(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    d.WaehleAnsicht(0);
    d.SetDetails(true);
    d.WaehleAnsicht(1);
    // The heading is no model row: model row 0 is grid row 1.
    EXPECT_EQ(d.Tilg().data(d.Tilg().index(0, 0), TPlanRaster::TagRole).toInt(), *d.Tilg().Tag(1));
}

TEST(PlanRaster, ClearSortAndLimitDates)
{
    TPlanRaster g;
    g.SetHeader({QStringLiteral("Datum"), QStringLiteral("Betrag")});
    const QStringList daten = {QStringLiteral("15.03.2025"), QString(), QStringLiteral("01.01.2024"), QStringLiteral("30.06.2024")};
    for (int i = 0; i < daten.size(); ++i) {
        g.SetRowCount(i + 2);
        g.SetCell(0, i + 1, daten[i]);
        g.SetCell(1, i + 1, QString::number(i));
    }
    SortGridByDate(g, 0);
    // Empty cells stay in place; the dated rows are in order around them.
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("15.03.2025"));
    // The empty cell divides the grid: 15.03.2025 stays above it although rows 3 and 4 hold
    // earlier dates.
    EXPECT_EQ(g.Cell(0, 2), QString());
    EXPECT_EQ(g.Cell(0, 3), QStringLiteral("01.01.2024"));
    EXPECT_EQ(g.Cell(1, 3), QStringLiteral("2"));
    EXPECT_EQ(g.Cell(0, 4), QStringLiteral("30.06.2024"));

    // True sets a lower bound, raising 01.01.2024 to 01.05.2024; false sets an upper bound,
    // lowering 15.03.2025 to 31.12.2024. The empty cell is left alone.
    LimitGridDates(g, 0, true, dn(2024, 5, 1));
    EXPECT_EQ(g.Cell(0, 3), QStringLiteral("01.05.2024"));
    LimitGridDates(g, 0, false, dn(2024, 12, 31));
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("31.12.2024"));
    EXPECT_EQ(g.Cell(0, 2), QString());

    g.SetCell(0, 2, QStringLiteral("kein Datum"));
    EXPECT_THROW(SortGridByDate(g, 0), std::invalid_argument);
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("31.12.2024")); // unchanged by the failed sort

    ClearGridRows(g);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cell(0, 0), QStringLiteral("Datum"));
    EXPECT_EQ(g.Cell(0, 1), QString());
}

TEST(PlanRaster, AmountAndDateCellsReadAsTheirTextAndSortAndLimitLikeOthers)
{
    TPlanRaster g;
    g.SetHeader({QStringLiteral("Datum"), QStringLiteral("Betrag")});
    g.SetRowCount(4);
    g.SetDatum(0, 1, dn(2025, 3, 15));
    g.SetBetrag(1, 1, -1234.5);
    g.SetDatum(0, 2, dn(2024, 1, 1));
    g.SetBetrag(1, 2, 0.005);
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("15.03.2025"));
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("-1.234,50"));
    // index takes the model row first and then the column, the reverse of Cell, and counts without
    // the heading.
    EXPECT_EQ(g.data(g.index(0, 1)).toString(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(g.Zahl(1, 1), -1234.5);
    EXPECT_EQ(g.Zahl(0, 1), std::nullopt);
    // The text may round, but the stored amount does not: Zahl still gives 0.005 after the sort
    // below.
    EXPECT_EQ(g.Cell(1, 2), TilgBetrag(0.005));

    SortGridByDate(g, 0);
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("01.01.2024"));
    EXPECT_EQ(g.Cell(1, 2), QStringLiteral("-1.234,50"));
    LimitGridDates(g, 0, true, dn(2024, 5, 1));
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("01.05.2024"));
    EXPECT_EQ(g.Zahl(1, 1), 0.005);

    // A last row holding only an amount is no empty row.
    g.SetBetrag(1, 3, 7);
    g.EntferneLeereEndzeile(2);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(1, 3), QStringLiteral("7,00"));
    g.SetRowCount(5);
    g.EntferneLeereEndzeile(2);
    EXPECT_EQ(g.RowCount(), 4);
}

// A cell's text is kept once read: a cell set again after that shows its new value, also when the
// kind changes, and a plan day reads as the calendar date (day 30 the month's last day).
TEST(PlanRaster, CellsSetAgainAfterReadingShowTheNewValue)
{
    TPlanRaster g;
    g.SetHeader({QStringLiteral("Datum"), QStringLiteral("Betrag")});
    g.SetPlanDatum(0, 1, EncodeDay360(2024, 2, 30));
    g.SetBetrag(1, 1, 1.5);
    g.SetPlanDatum(0, 2, EncodeDay360(2023, 2, 30));
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("29.02.2024"));
    EXPECT_EQ(g.Cell(0, 2), QStringLiteral("28.02.2023"));
    EXPECT_EQ(g.Zahl(0, 1), std::nullopt);
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("1,50"));

    g.SetBetrag(1, 1, 2);
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("2,00"));
    g.SetCell(1, 1, QStringLiteral("Sonderz."));
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("Sonderz."));
    EXPECT_EQ(g.Zahl(1, 1), std::nullopt);
    g.SetDatum(0, 1, dn(2025, 1, 2));
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("02.01.2025"));

    // One date was set as a calendar date and the other as a plan day; sorting compares them on
    // one scale and carries the second column along.
    SortGridByDate(g, 0);
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("28.02.2023"));
    EXPECT_EQ(g.Cell(1, 2), QStringLiteral("Sonderz."));

    // Columns added or dropped keep the cells of the columns that stay.
    g.SetCols(3);
    EXPECT_EQ(g.Cell(1, 2), QStringLiteral("Sonderz."));
    EXPECT_EQ(g.Cell(2, 2), QString());
    g.SetCols(1);
    EXPECT_EQ(g.Cell(0, 2), QStringLiteral("02.01.2025"));
    EXPECT_EQ(g.Cell(1, 2), QString());
}
