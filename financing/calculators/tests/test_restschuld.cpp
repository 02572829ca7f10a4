/*
 * Compares the remaining debt on a given day with values worked out by hand or taken from the
 * engine's own sums, then drives the window that shows it and the grid that lists a loan's events.
 * In the debt tests CalcPlan runs before the rows are read. The window is a single shared instance
 * reached through RestschuldFenster, so the window test closes it and checks that it stays closed.
 */
#include "financing/calculators/tests/TilgFixtures.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "financing/calculators/views/GRS.h"
#include "financing/calculators/views/uPlanRaster.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace px;
using px::test::dn;
using px::test::makeAnnuity;

TEST(Restschuld, ByHandBeforeOnAndBetweenRows)
{
    // Monthly settlement: no interest is left open at a month end.
    auto h = makeAnnuity({.amount = 100000, .rate = 6, .repayment = 1, .settleRhythm = 0});
    h->CalcPlan();
    const TRecLst<THypoRec>& R = h->Rows();
    ASSERT_GT(R.Count(), 3);
    // Before the first movement after the start row nothing is owed yet.
    EXPECT_EQ(RestschuldWerte(*h, R[1].Tag - 1).Rest, 0.0);
    // On a payment day: the row's balance.
    int zahltag = -1;
    // Starts at 2, past the start row and the first movement, to find the first instalment.
    for (int i = 2; i < R.Count(); ++i)
        if (R[i].Code == HypoCode::Rate) {
            zahltag = i;
            break;
        }
    ASSERT_GT(zahltag, 0);
    int letzte = zahltag;
    // Several rows can fall on one day; the last of them carries the balance at the end of that
    // day.
    while (letzte + 1 < R.Count() && R[letzte + 1].Tag == R[zahltag].Tag)
        ++letzte;
    // Debt is stored as a negative balance, hence the sign change.
    const double saldo = -R[letzte].Saldo;
    EXPECT_NEAR(RestschuldWerte(*h, R[zahltag].Tag).Rest, saldo, 0.005);
    // 15 days later: the balance plus 15 days of interest at rate / 36000 a day.
    const double erwartet = saldo + saldo * 6.0 / 36000.0 * 15.0;
    // At 6 %, 15 days add 6 / 36000 * 15 = 0.25 %, so a balance of 99,900 would grow to
    // 100,149.75.
    EXPECT_NEAR(RestschuldWerte(*h, R[zahltag].Tag + 15).Rest, erwartet, 0.01);
}

TEST(Restschuld, TotalInterestIncludesCommitmentInterest)
{
    auto h = makeAnnuity({.amount = 50000, .rate = 5, .repayment = 2, .settleRhythm = 0});
    h->AddEvent(1, 0, {}, 50000, dn(2024, 7, 30), -1, 2);
    h->Bereitstellungszins = 3;
    h->CalcPlan();
    bool bereit = false;
    for (const THypoRec& r : h->Rows())
        bereit = bereit || (r.Code == HypoCode::Bereitstellung && r.Zahlung != 0);
    // Without a non-zero commitment row the sum checked below would hold even if that interest
    // were left out.
    ASSERT_TRUE(bereit);
    const std::int32_t tag = EncodeDay360(2025, 12, 30);
    const THypoSummen s = h->GetSummenBis(tag);
    ASSERT_NE(s.BereitZinsen, 0.0);
    const TRestschuldWerte w = RestschuldWerte(*h, tag);
    EXPECT_DOUBLE_EQ(w.Zinsen, s.Zinsen + s.BereitZinsen);
    EXPECT_DOUBLE_EQ(w.Zahlung, s.Zahlungen);
    EXPECT_DOUBLE_EQ(w.Tilgung, s.Tilgung);
}

TEST(Restschuld, WindowKeepsItsOwnCopy)
{
    auto h = makeAnnuity({.settleRhythm = 0});
    h->CalcPlan();
    const double datum = Day360ToDate(h->Rows()[5].Tag);
    const std::int32_t tag = h->Rows()[5].Tag;
    const TRestschuldWerte erwartet = RestschuldWerte(*h, tag);
    ShowRestschuldAm(*h, datum);
    TRestSchuldam* f = RestschuldFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LRest->text(), FormatFinanzBetrag(erwartet.Rest));
    EXPECT_EQ(f->RSDate->MinDate(), Day360ToDate(h->Rows()[0].Tag));
    EXPECT_EQ(f->RSDate->MaxDate(), Day360ToDate(h->Rows().Last().Tag));
    // The caller's engine goes away; the window goes on with its copy.
    h.reset();
    f->RSDate->SetDate(datum + 40);
    f->RSDateChange();
    EXPECT_FALSE(f->LRest->text().isEmpty());
    // A second call reuses the one window.
    auto g = makeAnnuity({.amount = 1000, .settleRhythm = 0});
    ShowRestschuldAm(*g, dn(2024, 6, 30));
    EXPECT_EQ(RestschuldFenster(), f);
    CloseRestschuldAm();
    // After closing, the accessor gives null rather than a stale pointer.
    EXPECT_EQ(RestschuldFenster(), nullptr);
    // An engine without rows opens nothing.
    THypo leer;
    ShowRestschuldAm(leer, dn(2024, 6, 30));
    EXPECT_EQ(RestschuldFenster(), nullptr);
}

TEST(Restschuld, WorkListNamesCodesAndIntervals)
{
    auto h = makeAnnuity(); // monthly instalments, yearly settlement
    TPlanRaster g;
    FillWorkLst(*h, g);
    ASSERT_EQ(g.ColCount(), 9);
    // Row 0 holds the headings, so the grid has one row more than there are events.
    ASSERT_EQ(g.RowCount(), h->EventCount() + 1);
    bool monat = false, jahr = false;
    for (int r = 1; r < g.RowCount(); ++r) {
        const int code = g.Cell(2, r).toInt();
        EXPECT_EQ(g.Cell(1, r), WorkLstCodeName(code));
        if (code == HypoCode::Rate) {
            EXPECT_EQ(g.Cell(6, r), QStringLiteral("1 mon."));
            monat = true;
        }
        if (g.Cell(6, r) == QStringLiteral("12 mon."))
            jahr = true;
    }
    EXPECT_TRUE(monat);
    EXPECT_TRUE(jahr);
    // Negative codes can have names too; a code or interval value that is not known gives a
    // question mark instead of an error.
    EXPECT_EQ(WorkLstCodeName(-1000), QStringLiteral("Startzins"));
    EXPECT_EQ(WorkLstCodeName(77), QStringLiteral("?"));
    EXPECT_EQ(WorkLstIntervall(3), QStringLiteral("?"));
    const auto p = WorkLstParameter(*h);
    // The parameters are pairs read by position, so a new entry placed ahead of these shifts the
    // indices.
    EXPECT_EQ(p[2].second, QStringLiteral("Test"));
    EXPECT_EQ(p[5].second, QStringLiteral("False"));
}
