/*
 * Checks the credit objects that turn the entries for a loan, an insurance or a building savings
 * contract into events for the plan engine THypo. A test sets public fields, calls FillHypo, which
 * rebuilds the events from those fields, and then looks at the events or calculates the plan.
 * Objects with several engines list them in their Plan, whose number and order of entries are
 * checked too. Constructors read the global settings and the clock, so the fixture fixes the time
 * before each test and puts the shared objects back afterwards.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uKreditObjects.h"
#include "financing/engine/tests/HypoFixtures.h"
#include "platform/Clock.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace px;
using px::test::dn;

namespace {

class KreditObjects : public ::testing::Test {
protected:
    // Default dates are derived from the current day. 30 January is a useful choice, because one
    // month later there is no such day and the end of February has to step in.
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2024, 1, 30), QTime(10, 0))); }
    void TearDown() override
    {
        platform::resetClock();
        // Settings and state are shared by the whole process. Without the reset a currency set in
        // one test would reach the next, and so would the help callback, which refers to a local
        // variable of its test.
        FinanzSettings() = TFinanzSettings();
        FinanzState() = TFinanzState();
    }
};

// Returns pointers into the event list of h, in the order of that list. FillHypo rebuilds the
// list, so the tests search again after each refill instead of keeping old pointers.
std::vector<const THypoRec*> eventsWithCode(const THypo& h, int code)
{
    std::vector<const THypoRec*> out;
    for (const THypoRec& e : h.Events())
        if (e.Code == code)
            out.push_back(&e);
    return out;
}

// Enters 100000 at 6 % with 1 % initial repayment, first instalment on 29 February and settlement
// on 30 December 2024. It takes the base class by reference, so the interest-only loan can be
// filled with the same figures.
void fillMortgage(TKreditHypoObject& m)
{
    m.NominalBetrag = 100000;
    m.NominalZins = 6;
    m.AnfangstilgungProz = 1;
    m.VertragAbDate = dn(2024, 1, 30);
    m.ErsteRateDate = dn(2024, 2, 29);
    m.VerrechnungsDate = dn(2024, 12, 30);
    m.Termin = 4;
}

} // namespace

TEST_F(KreditObjects, DefaultsFollowSettingsAndClock)
{
    FinanzSettings().GlobalZinsNachFest = 7.25;
    FinanzSettings().GlobalRateRestschuld = true;
    // The settings above have to be in place before this line: the constructor copies them into
    // the object and its engine. A name is cut to 50 characters.
    TKreditHypoObject m(QStringLiteral("Ein sehr langer Name, der über fünfzig Zeichen hinausgeht und gekürzt wird"), true);
    EXPECT_EQ(m.Name.size(), 50);
    EXPECT_EQ(m.Art, KreditLadeCode::HypoVariabel);
    EXPECT_EQ(dateFromDayNumber(m.VertragAbDate), QDate(2024, 1, 30));
    EXPECT_EQ(m.ZinsNachFest, 7.25);
    EXPECT_TRUE(m.Hypo->RateRestschuld);
    EXPECT_TRUE(m.TilgSofort);
    EXPECT_EQ(m.AbloeseDBIndex, -1);
    TKreditLebenObject l(QStringLiteral("LV"));
    // One month after 30 January 2024 would be 30 February, so the date falls back to the 29th.
    EXPECT_EQ(dateFromDayNumber(l.DatumVertragEnde), QDate(2024, 2, 29));
    EXPECT_EQ(l.Hypo->Mode, 1);
    EXPECT_EQ(l.BeitragHypo->Mode, 4);
    TKreditBauObject b(QStringLiteral("BSV"));
    EXPECT_EQ(b.MindestGuthabenProz, 40);
    EXPECT_EQ(b.SparHypo->Mode, 2);
    EXPECT_EQ(b.KreditHypo->Mode, 3);
    EXPECT_EQ(b.Plan.HypoCount(), 2);
    for (int code : {0, 1, 3, 5, 6, 7})
        EXPECT_EQ(CreateKreditObject(code, QStringLiteral("x"))->LadeCode(), code);
    // Code 2 stands for no object the factory can create. Callers get a null pointer and have to
    // check for it.
    EXPECT_EQ(CreateKreditObject(2, QStringLiteral("x")), nullptr);
}

// Follows a mortgage with financed disagio from its fields to the first instalment. The payout is
// 100000 - 2000 = 98000, and together with the disagio event the debt is 100000 again.
TEST_F(KreditObjects, MortgageEventsAndPlan)
{
    TKreditHypoObject m(QStringLiteral("Hypothek"), false);
    fillMortgage(m);
    m.DisagioBetrag = 2000;
    m.MitFinanziert = true;
    m.Wertermittlung = 400;
    m.KontoFuehrungsgebuehr = 30;
    m.Zinsfestschriebung = 3600;
    m.ZinsNachFest = 8;
    m.Sonderzahlungen.push_back({dn(2026, 6, 30), 5000, 4, 3, QStringLiteral("Bonus")});
    m.FillHypo();
    const THypo& h = *m.Hypo;
    // No partial payouts: the nominal amount less the financed disagio is paid out, as the forms
    // show it; the disagio is its own event, and the debt is the nominal amount.
    ASSERT_EQ(eventsWithCode(h, HypoCode::Auszahlung).size(), 1u);
    EXPECT_EQ(eventsWithCode(h, HypoCode::Auszahlung)[0]->Betrag, 98000);
    EXPECT_EQ(h.GetDarlehensbetrag(), 100000);
    const auto change = eventsWithCode(h, HypoCode::Zinswechsel);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0]->Text, QStringLiteral("Ende der Zinsbindung"));
    // 3600 days of fixed interest after the contract date of 30 January 2024 are ten years of 360
    // days. From then on ZinsNachFest applies.
    EXPECT_EQ(change[0]->Tag, EncodeDay360(2034, 1, 30));
    EXPECT_EQ(change[0]->Zins, 8);
    EXPECT_EQ(eventsWithCode(h, HypoCode::Sonderzahlung)[0]->Text, QStringLiteral("Bonus"));
    EXPECT_EQ(eventsWithCode(h, HypoCode::Kontogebuehr)[0]->ZahlungenProJahr, 1);
    EXPECT_EQ(eventsWithCode(h, HypoCode::GebuehrZuschlag)[0]->Text, QStringLiteral("Werterm.-Geb."));

    m.Hypo->CalcPlan();
    bool sawInstalment = false;
    // Only the first instalment is checked, since the special repayments and the rate change come
    // later. The flag also makes the test fail if the plan holds no instalment at all.
    for (const THypoRec& r : m.Hypo->Rows())
        if (r.Code == HypoCode::Rate && !sawInstalment) {
            sawInstalment = true;
            // Based on the nominal amount, which gives 583.33. The 98000 paid out would give only
            // 571.67.
            EXPECT_DOUBLE_EQ(r.Zahlung, RoundTo2Dec(100000 * 7 / 100.0 / 12));
        }
    EXPECT_TRUE(sawInstalment);

    // Filling again rebuilds, it does not add.
    const int events = m.Hypo->EventCount();
    m.FillHypo();
    EXPECT_EQ(m.Hypo->EventCount(), events);
}

// Each part is a share of the amount after disagio: 50 % of 98000 is 49000, and the surcharge of 1
// % on that is 490. While payouts are open the rate is 6 + 0.5 = 6.5 %; on the day of the last one
// it returns to 6 %.
TEST_F(KreditObjects, PartialPayouts)
{
    TKreditHypoObject m(QStringLiteral("Bau"), false);
    fillMortgage(m);
    m.DisagioBetrag = 2000;
    m.MitFinanziert = true;
    m.TeilZinsZuschlag = 0.5;
    m.TeilZuschlag = 1;
    m.TeilAuszahlungen = {{dn(2024, 3, 15), 50, QStringLiteral("Rohbau")}, {dn(2024, 9, 15), 50, QStringLiteral("Fertig")}};
    m.FillHypo();
    const auto payouts = eventsWithCode(*m.Hypo, HypoCode::Auszahlung);
    ASSERT_EQ(payouts.size(), 3u);
    EXPECT_EQ(payouts[0]->Text, QStringLiteral("Vertragsabschluss"));
    // The contract date gets a payout of 0, so the plan starts there although the first money
    // flows in March.
    EXPECT_EQ(payouts[0]->Betrag, 0);
    EXPECT_EQ(payouts[1]->Betrag, 49000);
    EXPECT_EQ(payouts[2]->Betrag, 49000);
    EXPECT_EQ(payouts[2]->Text, QStringLiteral("Fertig"));
    const auto surcharges = eventsWithCode(*m.Hypo, HypoCode::GebuehrZuschlag);
    ASSERT_EQ(surcharges.size(), 2u);
    EXPECT_EQ(surcharges[0]->Betrag, 490);
    const auto rates = eventsWithCode(*m.Hypo, HypoCode::Zinswechsel);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0]->Zins, 6.5);
    EXPECT_EQ(rates[1]->Zins, 6);
    EXPECT_EQ(rates[1]->Tag, DateToDay360(dn(2024, 9, 15)));
}

// Without instalments the debt stays at 100000 until one special repayment clears it. Its date is
// the contract date plus the fixed period: 1800 days, or five years, after 30 January 2024.
TEST_F(KreditObjects, InterestOnlyLoanPaysOffAtTheEndOfItsFixedPeriod)
{
    TKreditTilgFreiObject t(QStringLiteral("Endfällig"));
    EXPECT_TRUE(t.Abloesung);
    EXPECT_EQ(t.Hypo->Mode, 7);
    EXPECT_TRUE(t.Hypo->Abloesung);
    fillMortgage(t);
    t.AnfangstilgungProz = 2; // ignored: no instalments
    t.Zinsfestschriebung = 1800;
    t.FillHypo();
    EXPECT_TRUE(eventsWithCode(*t.Hypo, HypoCode::Rate).empty());
    const auto payoff = eventsWithCode(*t.Hypo, HypoCode::Sonderzahlung);
    ASSERT_EQ(payoff.size(), 1u);
    EXPECT_EQ(payoff[0]->Text, QStringLiteral("Ablösebetrag"));
    EXPECT_EQ(payoff[0]->Tag, EncodeDay360(2029, 1, 30));
    EXPECT_NEAR(payoff[0]->Betrag, 100000, 0.01); // the interest is paid at every settlement
    t.Hypo->CalcPlan();
    std::int32_t day = 0;
    // The last yearly settlement falls on 30 December, so one month of interest is still open on
    // 30 January: 100000 * 6 / 100 / 12 = 500. The day of that payment comes back through the
    // argument.
    EXPECT_NEAR(t.Hypo->GetTilgFreiZahlungen(day), 100000 + 500, 0.01); // with the last month's interest
    EXPECT_EQ(day, EncodeDay360(2029, 1, 30));
}

// The loan and the contributions run in two engines of one plan. Quarterly payments from March
// 2024 to December 2043 make 20 * 4 = 80 events, 90 days apart.
TEST_F(KreditObjects, InsuranceContributions)
{
    TKreditLebenObject l(QStringLiteral("LV"));
    l.NominalBetrag = 50000;
    l.NominalZins = 5;
    l.DatumAuszahlung = dn(2024, 1, 30);
    l.DatumStart = dn(2024, 12, 30);
    l.Termin = 4;
    l.DatumVertragEnde = dn(2044, 1, 30);
    l.BeitragsBetrag = 400;
    l.BeitragZahlungen = 2; // quarterly
    l.DatumBetragVon = dn(2024, 3, 30);
    l.DatumBetragBis = dn(2043, 12, 30);
    l.DynJahre = 2;
    l.DynProzent = 5;
    l.FillHypo();
    const auto beitraege = eventsWithCode(*l.BeitragHypo, HypoCode::Sonderzahlung);
    ASSERT_EQ(beitraege.size(), 80u);
    for (std::size_t i = 0; i < beitraege.size(); ++i) {
        ASSERT_EQ(beitraege[i]->Tag - beitraege[0]->Tag, static_cast<int>(90 * i));
        // An increase every two years means one after each eight quarterly payments. The integer
        // division i / 8 counts them: payments 0 to 7 are 400, 8 to 15 are 420 and 16 to 23 are
        // 441.
        EXPECT_NEAR(beitraege[i]->Betrag, 400 * std::pow(1.05, static_cast<int>(i / 8)), 1e-9) << i;
    }
    EXPECT_TRUE(l.RenditeGefunden());
    EXPECT_EQ(l.Plan.HypoCount(), 2);
    // The yield makes the insurance pay out the loan amount at the end.
    l.BeitragHypo->CalcPlan();
    // Negative because the money goes to the customer. FillHypo looks for the yield at which this
    // closing payment equals the loan of 50000.
    EXPECT_NEAR(l.BeitragHypo->Rows().Last().Zahlung, -50000, 0.01);

    // Half-yearly contributions come every 180 days.
    l.BeitragZahlungen = 3;
    l.DynJahre = 0;
    l.FillHypo();
    const auto halbjaehrlich = eventsWithCode(*l.BeitragHypo, HypoCode::Sonderzahlung);
    ASSERT_GE(halbjaehrlich.size(), 2u);
    EXPECT_EQ(halbjaehrlich[1]->Tag - halbjaehrlich[0]->Tag, 180);
    // Two payments a year over the same 20 years; the last one falls in September 2043.
    EXPECT_EQ(halbjaehrlich.size(), 40u);

    // Without contributions the insurance leaves the plan.
    l.BeitragsBetrag = 0;
    // Filling again has to undo what the earlier fill left behind: the yield no longer counts as
    // found, and only the loan remains in the plan.
    l.FillHypo();
    EXPECT_FALSE(l.RenditeGefunden());
    EXPECT_EQ(l.Plan.HypoCount(), 1);
}

// A block read from the file is built unnamed; its own plan (the repayment frame's title) takes the
// name it was given.
TEST_F(KreditObjects, ABlocksOwnPlanCarriesTheBlocksName)
{
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    TKreditLebenObject l{QString()};
    l.Bezeichnung = QStringLiteral("Versicherungsdarlehen");
    l.FillHypo();
    EXPECT_EQ(l.Plan.Name, QStringLiteral("Versicherungsdarlehen"));
    TKreditBauObject b{QString()};
    b.Bezeichnung = QStringLiteral("Bausparvertrag Muster");
    b.FillHypo();
    EXPECT_EQ(b.Plan.Name, QStringLiteral("Bausparvertrag Muster"));
}

// Savings and loan phase are two engines tied together by the saved balance, and an advance loan
// adds a third. The 84 monthly payments of 250 make 21000, which the fee of 500 reduces and the
// interest raises, so the balance must exceed 20000.
TEST_F(KreditObjects, BuildingSavingsContract)
{
    TKreditBauObject b(QStringLiteral("BSV"));
    b.BausparVertragDate = dn(2024, 1, 30);
    b.BausparSumme = 50000;
    b.AbschlussGebuehrDEM = 500;
    b.BeginnDate = dn(2024, 2, 29);
    b.Ende = dn(2031, 1, 31);
    b.MtlSparrate = 250;
    b.Sparzins = 1;
    b.ZuteilungLautBSK = dn(2031, 1, 30);
    b.NominalZins = 3;
    b.MinTilBetrag = 6;
    b.Ratentermin = dn(2031, 2, 28);
    b.Zinsverech = dn(2031, 12, 30);
    b.VerrechPeriode = 4;
    b.FillHypo();
    // Without an advance loan the savings engine is still counted in the plan, but its ImPlan flag
    // is off. Setting UseVorausdarlehen below turns it on.
    EXPECT_FALSE(b.SparHypo->ImPlan);
    EXPECT_EQ(b.Plan.HypoCount(), 2);
    EXPECT_GT(b.Guthaben, 20000);
    const auto rate = eventsWithCode(*b.KreditHypo, HypoCode::Rate);
    ASSERT_EQ(rate.size(), 1u);
    // The loan engine wants a yearly repayment rate without interest, so the 3 % are taken off the
    // 7.2 %, which leaves 4.2 %.
    EXPECT_NEAR(rate[0]->Betrag, 6 * 1.2 - 3, 1e-12); // 6 per thousand a month is 7.2 % a year
    // The saved balance enters the loan phase as a special repayment, so both engines must hold
    // the same amount.
    EXPECT_NEAR(eventsWithCode(*b.KreditHypo, HypoCode::Sonderzahlung)[0]->Betrag, b.Guthaben, 1e-9);

    b.UseVorausdarlehen = true;
    b.Vorausdarlehen->NominalBetrag = 50000;
    b.Vorausdarlehen->NominalZins = 4;
    b.FillHypo();
    EXPECT_TRUE(b.SparHypo->ImPlan);
    ASSERT_EQ(b.Plan.HypoCount(), 3);
    EXPECT_EQ(b.Plan.Hypo(2)->KreditBez, QStringLiteral("BSV(VoD)"));
    // Filling a second time must not add the advance loan to the plan once more.
    b.FillHypo();
    EXPECT_EQ(b.Plan.HypoCount(), 3);

    // A contract without a sum has no loan phase instead of a division by zero.
    TKreditBauObject empty(QStringLiteral("Leer"));
    empty.BausparSumme = 0;
    empty.FillHypo();
    EXPECT_EQ(empty.KreditHypo->EventCount(), 0);
    for (const THypoRec& e : empty.SparHypo->Events())
        EXPECT_TRUE(std::isfinite(e.Betrag));
}

// Covers currency and number texts, the shared title and help state, and the defaults of the user
// and house objects. The reference s points at the global settings, so each assignment takes
// effect at once.
TEST_F(KreditObjects, SettingsTextsAndSharedState)
{
    TFinanzSettings& s = FinanzSettings();
    // Any currency other than 0 is the euro, negative or unknown ones too.
    const struct {
        int currency;
        const char* text;
        const char* string;
        const char* format;
        double factor;
    } cases[] = {
        {0, " DEM", "DEM", "0,00 DEM", 1.0},
        {1, " EUR", "EUR", "0,00 EUR", 1.95583},
        {-1, " EUR", "EUR", "0,00 EUR", 1.95583},
        {7, " EUR", "EUR", "0,00 EUR", 1.95583},
    };
    // 1.95583 is the fixed number of German marks to one euro. Amounts in marks need no conversion
    // and have the factor 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        s.GlobalCurrency = c.currency;
        EXPECT_EQ(s.WaehrungsText(), QLatin1String(c.text));
        EXPECT_EQ(s.WaehrungsString(), QLatin1String(c.string));
        EXPECT_EQ(s.BetragsFormat(), QLatin1String(c.format));
        EXPECT_EQ(s.EuroFaktor(), c.factor);
    }
    s.GlobalCurrency = 1;
    EXPECT_EQ(FormatFinanzBetrag(1234567.891), QStringLiteral("1.234.567,89 EUR"));
    EXPECT_EQ(FormatFinanzProzent(5.5), QStringLiteral("5,500 %"));
    EXPECT_EQ(ObjektTypText(0), QStringLiteral("KAUF - ETW"));
    EXPECT_EQ(ObjektTypText(9), QStringLiteral("BAU - MFH"));
    // Types 0 to 9 have a text of their own; 10 is past the end and also the default HausType of a
    // new house object.
    EXPECT_EQ(ObjektTypText(10), QStringLiteral("Undefiniert"));

    QString shownTopic;
    FinanzState().helpTopicChanged = [&](const QString& t) { shownTopic = t; };
    // The setters return the text that was set before, so a caller can put it back later. The
    // first call finds nothing set, the second gets the title of the first.
    EXPECT_EQ(SetFinanzTitel(QStringLiteral("Tilgungsplan")), QString());
    EXPECT_EQ(SetFinanzTitel(QStringLiteral("Bausteine")), QStringLiteral("Tilgungsplan"));
    SetFinanzHelpTopic(QStringLiteral("Bausteine.htm"));
    // The callback receives the topic without its .htm ending.
    EXPECT_EQ(shownTopic, QStringLiteral("Bausteine"));
    EXPECT_EQ(SetFinanzHelpPage(QStringLiteral("a.htm")), QString());
    EXPECT_EQ(SetFinanzPanelText(QStringLiteral("<a href='n'>Neu</a>")), QString());

    TUserObject u;
    EXPECT_EQ(u.Staatsangehoerigkeit, QStringLiteral("Deutsch"));
    EXPECT_EQ(dateFromDayNumber(u.Geboren), QDate(1980, 1, 1));
    u.Eigenkapital = {{QStringLiteral("Konto"), 10000, dn(2024, 3, 1)}};
    u.Eigenkapital2 = {{QStringLiteral("Bauspar"), 5000, dn(2025, 6, 1)}};
    double total = 0, latest = 0;
    // Adds up both lists of own funds, 10000 + 5000, and reports the latest date found in either,
    // here that of the second list.
    u.GetEigenkapital(total, latest);
    EXPECT_EQ(total, 15000);
    EXPECT_EQ(latest, dn(2025, 6, 1));
    THausObject haus;
    EXPECT_EQ(haus.Bezeichnung, QStringLiteral("Neues Objekt"));
    EXPECT_EQ(haus.HausType, 10);
}

// A clone needs engines of its own, and its Plan has to list those and not the ones of the
// original. Otherwise an edit in the copy would change the source as well.
TEST_F(KreditObjects, ClonesShareNoEngines)
{
    TKreditBauObject b(QStringLiteral("BSV"));
    b.BausparSumme = 40000;
    b.MtlSparrate = 200;
    b.Ende = dn(2030, 1, 30);
    b.ZuteilungLautBSK = dn(2030, 1, 30);
    b.UseVorausdarlehen = true;
    b.FillHypo();
    ASSERT_EQ(b.Plan.HypoCount(), 3);
    std::unique_ptr<TKreditBase> copy = b.Clone();
    auto* c = dynamic_cast<TKreditBauObject*>(copy.get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Plan.HypoCount(), 3);
    EXPECT_EQ(c->Plan.Hypo(0).get(), c->SparHypo.get());
    EXPECT_EQ(c->Plan.Hypo(2).get(), c->Vorausdarlehen->Hypo.get());
    // IndexOf returns -1 for an engine the plan does not hold, so none of the three may turn up in
    // the original's plan.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b.Plan.IndexOf(c->Plan.Hypo(i).get()), -1);
    c->MtlSparrate = 400;
    c->FillHypo();
    // The copy now saves 400 a month and has been refilled; the original must still hold its 200.
    EXPECT_EQ(eventsWithCode(*b.SparHypo, HypoCode::Sonderzahlung)[0]->Betrag, 200);

    TKreditLebenObject l(QStringLiteral("LV"));
    auto lc = l.Clone();
    auto* lv = dynamic_cast<TKreditLebenObject*>(lc.get());
    ASSERT_NE(lv, nullptr);
    EXPECT_NE(lv->Hypo.get(), l.Hypo.get());
    // The contribution engine is the first entry of the plan even though FillHypo was never
    // called, so Clone has to rebuild that link by itself.
    EXPECT_EQ(lv->Plan.IndexOf(lv->BeitragHypo.get()), 0);
    TKreditTilgObject t(QStringLiteral("T"), false);
    auto tc = t.Clone();
    EXPECT_EQ(tc->LadeCode(), KreditLadeCode::Tilgung);
    EXPECT_NE(static_cast<TKreditHypoObject*>(tc.get())->Hypo.get(), t.Hypo.get());
}
