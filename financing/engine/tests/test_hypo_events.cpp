/*
 * Tests how THypo turns AddEvent calls into a sorted event list and how that list is expanded,
 * cloned, saved and summed. The event kind decides code, default text and flags, and periodic
 * events move to their next due day. Payouts also anchor the rate and the first instalment, so
 * adding one event can shift another. For that reason several tests look events up by kind instead
 * of by position.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uHypo.h"
#include "financing/engine/tests/HypoFixtures.h"

#include <gtest/gtest.h>

using namespace px;
using px::test::dn;

// Several kinds share a code and differ only in whether the amount is financed, such as 2 and 3
// with code 1, so the code alone does not identify the kind.
TEST(HypoEvents, KindTable)
{
    struct Case {
        int kind;
        int code;
        const char* text;
        bool periodic;
        bool financed;
    } cases[] = {
        {0, -1000, "Nominalzins", false, true},   {1, 0, "Auszahlung", false, true},
        {2, 1, "Diasagio m.f.", false, true},     {3, 1, "Disagio n.m.f", false, false},
        {4, 4, "Rate", true, true},               {6, 8, "Gebühr m.f.", false, true},
        {7, 8, "Gebühr n.m.f.", false, false},    {8, 10, "Sonderz.", false, true},
        {9, 10, "reg. Sonderz.", true, true},     {10, 49, "Verwaltungskst.", true, false},
        {11, 50, "Abschluß", false, true},        {12, 60, "Zinswechsel", false, false},
        {13, 62, "Tilgungswechsel", false, false}, {14, 95, "Gebühr m.f.", false, true},
        {15, 95, "Gebühr n.m.f.", false, false},  {16, 96, "Kreditgeb. m.f.", false, true},
        {17, 96, "Kreditgeb. n.m.f.", false, false}, {18, 99, "Tilg.anrechnung", true, true},
        {19, 101, "Verrechnung", true, true},     {20, 102, "Verrechnung", true, true},
        {21, 105, "Kto.geb m.f.", true, true},    {22, 105, "Kto.geb n.m.f.", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        THypo h(QStringLiteral("K"));
        ASSERT_TRUE(h.AddEvent(c.kind, 0, {}, 5, dn(2024, 3, 10), 3, 2));
        const THypoRec& e = h.Event(0);
        EXPECT_EQ(e.Code, c.code);
        EXPECT_EQ(e.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(e.Periodisch, c.periodic);
        EXPECT_EQ(e.Finanziert, c.financed);
        EXPECT_EQ(e.PlanName, QStringLiteral("K"));
        // A count of 3 is passed for every kind, but only the regular special payment keeps it;
        // the others store -1.
        EXPECT_EQ(e.Anzahl, c.kind == 9 ? 3 : -1);
    }
}

TEST(HypoEvents, UnknownKindsAreRefused)
{
    THypo h;
    // Kind 5 is a gap inside the range 0 to 22; the others lie outside it.
    for (int kind : {-1, 5, 23, 100})
        EXPECT_FALSE(h.AddEvent(kind, 0, {}, 1, dn(2024, 1, 1), -1, 2)) << kind;
    EXPECT_EQ(h.EventCount(), 0);
}

TEST(HypoEvents, RatesTextsAndCounts)
{
    THypo h;
    h.AddEvent(12, 0, {}, 4.5, dn(2025, 1, 1), -1, 2);
    h.AddEvent(13, 0, {}, 2.5, dn(2025, 2, 1), -1, 2);
    h.AddEvent(9, 0, QStringLiteral("Bonus"), 100, dn(2025, 3, 1), 1, 2);
    h.AddEvent(4, 0, {}, 2, dn(2025, 4, 1), 0, 2);
    // For a rate change the value goes into Zins and Betrag stays 0, while a repayment change
    // stores it in both.
    EXPECT_EQ(h.Event(0).Zins, 4.5);
    EXPECT_EQ(h.Event(0).Betrag, 0);
    EXPECT_EQ(h.Event(1).Betrag, 2.5);
    EXPECT_EQ(h.Event(1).Zins, 2.5);
    EXPECT_EQ(h.Event(2).Text, QStringLiteral("Bonus"));
    EXPECT_EQ(h.Event(3).Code, HypoCode::RateGutschrift); // count 0: instalments only credited
}

TEST(HypoEvents, DueDays)
{
    THypo h;
    h.AddEvent(4, 0, {}, 1, dn(2024, 3, 10), -1, 2);   // monthly, period end
    EXPECT_EQ(h.Event(0).Tag, EncodeDay360(2024, 3, 30));
    THypo q;
    // The last argument aligns to the period's start (0) or end (2). From 02.01. the next quarter
    // start is 01.04.
    q.AddEvent(19, 2, {}, 0, dn(2024, 1, 2), -1, 0);   // quarterly, period start
    EXPECT_EQ(q.Event(0).Tag, EncodeDay360(2024, 4, 1));
    EXPECT_EQ(q.Event(0).Periode, 90);
    EXPECT_EQ(q.Event(0).ZahlungenProJahr, 4);
    // Here the alignment comes first and the rhythm second, the reverse of their order in
    // AddEvent.
    EXPECT_EQ(CalcErsteFaelligkeit(0, 2, dn(2024, 1, 2)), dn(2024, 4, 1));
    EXPECT_EQ(CalcErsteFaelligkeit(2, 0, dn(2024, 2, 10)), dn(2024, 2, 29));
}

// The nominal rate moves to the first payout, even from a later date. An instalment due before the
// last payout moves to the end of that payout's month, here from January to 30.03.2024; one that
// is due later stays in its own month.
TEST(HypoEvents, AnchoringOfRateAndFirstInstalment)
{
    THypo h;
    // Added in an unusual order: the anchors do not depend on it.
    h.AddEvent(4, 0, {}, 1, dn(2024, 1, 10), -1, 2);
    h.AddEvent(0, 0, {}, 5, dn(2024, 6, 1), -1, 2);
    h.AddEvent(1, 0, {}, 50000, dn(2024, 2, 15), -1, 2);
    h.AddEvent(1, 0, {}, 50000, dn(2024, 3, 15), -1, 2);
    EXPECT_EQ(h.GetPlanStart(), EncodeDay360(2024, 2, 15));
    EXPECT_EQ(h.GetLetzteAuszahlung(), EncodeDay360(2024, 3, 15));
    EXPECT_EQ(h.Event(h.FindEventByKind(HypoCode::Nominalzins)).Tag, h.GetPlanStart());
    const THypoRec& rate = h.Event(h.FindEventByKind(HypoCode::Rate));
    EXPECT_EQ(rate.Tag, EncodeDay360(2024, 3, 30));
    EXPECT_EQ(dateFromDayNumber(rate.Datum), QDate(2024, 3, 30));

    THypo later;
    later.AddEvent(1, 0, {}, 1000, dn(2024, 1, 15), -1, 2);
    later.AddEvent(4, 0, {}, 1, dn(2024, 5, 10), -1, 2);
    EXPECT_EQ(later.Event(later.FindEventByKind(HypoCode::Rate)).Tag, EncodeDay360(2024, 5, 30));
}

// Sorted by code within the day: -1000 for the rate, 0 for the payout, 10 for the special payments
// and 102 for the settlement. S1 to S3 share a code and keep the order they were added in.
TEST(HypoEvents, SameDayOrderIsByCodeThenInsertion)
{
    THypo h;
    const double d = dn(2024, 1, 30);
    h.AddEvent(19, 0, QStringLiteral("V"), 0, d, -1, 2);
    h.AddEvent(8, 0, QStringLiteral("S1"), 10, d, -1, 2);
    h.AddEvent(1, 0, {}, 1000, d, -1, 2);
    h.AddEvent(8, 0, QStringLiteral("S2"), 20, d, -1, 2);
    h.AddEvent(0, 0, {}, 5, d, -1, 2);
    h.AddEvent(8, 0, QStringLiteral("S3"), 30, d, -1, 2);
    QStringList order;
    for (const THypoRec& e : h.Events())
        order << e.Text;
    EXPECT_EQ(order, (QStringList{"Nominalzins", "Auszahlung", "S1", "S2", "S3", "V"}));
}

// Expands the events into single rows and checks each row's rate against GetZinsFaktor. The three
// counters cover the spans before, between and after the rate changes.
TEST(HypoEvents, ExpandedRowsCarryTheRateInForceOnTheirDay)
{
    THypo h;
    h.AddEvent(1, 0, {}, 100000, dn(2024, 1, 30), -1, 2);
    h.AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
    h.AddEvent(4, 2, {}, 2, dn(2024, 2, 28), -1, 2);
    // Two changes on one day: the one added last holds from that day on.
    h.AddEvent(12, 0, QStringLiteral("Z1"), 6, dn(2025, 6, 30), -1, 2);
    h.AddEvent(12, 0, QStringLiteral("Z2"), 4, dn(2025, 6, 30), -1, 2);
    h.AddEvent(12, 0, {}, 3, dn(2027, 1, 30), -1, 2);
    TRecLst<THypoRec> rows;
    ASSERT_GT(h.ExpandEvents(rows, h.GetPlanStart(), EncodeDay360(2029, 1, 30)), 20);
    int vor = 0, zwischen = 0, nach = 0;
    for (const THypoRec& r : rows) {
        SCOPED_TRACE(r.Tag);
        EXPECT_DOUBLE_EQ(r.Zins, h.GetZinsFaktor(r.Tag));
        // Rows hold the rate as a factor per day: 5 % is 5 / 36000, so multiplying by 36000 gives
        // the percentage back.
        const double prozent = r.Zins * 36000;
        // Counts the row only if its rate is the expected one. The final sum equals the row count
        // only when no row had a wrong rate.
        if (r.Tag < EncodeDay360(2025, 6, 30))
            vor += prozent == 5;
        else if (r.Tag < EncodeDay360(2027, 1, 30))
            zwischen += prozent == 4;
        else
            nach += prozent == 3;
    }
    EXPECT_GT(vor, 0);
    EXPECT_GT(zwischen, 0);
    EXPECT_GT(nach, 0);
    EXPECT_EQ(vor + zwischen + nach, rows.Count());
}

TEST(HypoEvents, ModeCloneAndName)
{
    auto h = px::test::makeAnnuity();
    // Mode 2 takes the loan out of the plan by clearing ImPlan, and the clone carries that over.
    h->SetMode(2);
    EXPECT_FALSE(h->ImPlan);
    h->ZinsFestSchreibung = 3600;
    h->KreditArt = 7;
    auto c = h->Clone();
    EXPECT_FALSE(c->ImPlan);
    EXPECT_EQ(c->Mode, 2);
    EXPECT_EQ(c->ZinsFestSchreibung, 3600);
    EXPECT_EQ(c->KreditArt, 7);
    ASSERT_EQ(c->EventCount(), h->EventCount());
    // Renaming also rewrites PlanName in the clone's events and must not reach the original's, so
    // the two lists are separate.
    c->SetName(QStringLiteral("Kopie"));
    EXPECT_EQ(c->Event(0).PlanName, QStringLiteral("Kopie"));
    EXPECT_EQ(h->Event(0).PlanName, QStringLiteral("Test"));
    EXPECT_TRUE(c->Rows().IsEmpty());
}

TEST(HypoEvents, LoanAmountsAndRateLookup)
{
    THypo h;
    h.AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
    h.AddEvent(1, 0, {}, 100000, dn(2024, 1, 30), -1, 2);
    h.AddEvent(2, 0, {}, 2000, dn(2024, 1, 30), -1, 2);
    h.AddEvent(16, 0, {}, 500, dn(2024, 1, 30), -1, 2);
    h.AddEvent(17, 0, {}, 300, dn(2024, 1, 30), -1, 2);
    h.AddEvent(12, 0, {}, 7, dn(2029, 1, 30), -1, 2);
    // 100000 payout, 2000 disagio and 500 financed credit fee; the 300 are not financed and stay
    // out.
    EXPECT_EQ(h.GetDarlehensbetrag(), 102500);
    // Leaves out the credit fee as well: 100000 + 2000.
    EXPECT_EQ(h.GetDarlehenMitDisagio(), 102000);
    EXPECT_EQ(h.GetAuszahlungsSumme(), 100000);
    h.SetMode(3);
    // In mode 3 only the payout counts, without disagio or fee.
    EXPECT_EQ(h.GetDarlehensbetrag(), 100000);
    EXPECT_DOUBLE_EQ(h.GetZinsFaktor(EncodeDay360(2025, 1, 1)) * 36000, 5);
    // A rate change applies from its own day on.
    EXPECT_DOUBLE_EQ(h.GetZinsFaktor(EncodeDay360(2029, 1, 30)) * 36000, 7);
    EXPECT_EQ(h.GetZinsText(EncodeDay360(2025, 1, 1)), QStringLiteral("5,0000"));
    EXPECT_TRUE(h.IsVariabel());
}

// SaveEvents keeps the commitment interest along with the events, so RestoreEvents undoes both the
// closing added later and the change to 0.
TEST(HypoEvents, SaveRestoreAndClosing)
{
    auto h = px::test::makeAnnuity();
    h->Bereitstellungszins = 3;
    h->SaveEvents();
    h->SetAbschluss(EncodeDay360(2030, 1, 30));
    h->Bereitstellungszins = 0;
    EXPECT_TRUE(h->HasEventCode(HypoCode::Abschluss));
    // Passing -1 removes the closing event and returns the day it was set to.
    EXPECT_EQ(h->SetAbschluss(-1), EncodeDay360(2030, 1, 30));
    EXPECT_FALSE(h->HasEventCode(HypoCode::Abschluss));
    h->SetAbschluss(EncodeDay360(2031, 1, 30));
    h->RestoreEvents();
    EXPECT_FALSE(h->HasEventCode(HypoCode::Abschluss));
    EXPECT_EQ(h->Bereitstellungszins, 3);
    // With no closing event left, the result is -1.
    EXPECT_EQ(h->RemoveAbschluss(), -1);
}
