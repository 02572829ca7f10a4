// The insurance-backed loan without widgets: date rules, fee couplings, validation, the events and
// overview of loan and premiums, and the premium dialog's searches against the future value of an
// annuity computed here.
#include "financing/wizards/uLVLogik.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// QString lives in the global namespace, so GoogleTest finds this overload by argument-dependent
// lookup only if it stands outside px and the unnamed namespace. Failed comparisons then show the
// text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate qd(double d) { return dateFromDayNumber(d); }

// 100,000 at 5 % paid out 1.2.2026, settled monthly, ten years; premiums of 600 a month.
std::unique_ptr<TKreditLebenObject> lv()
{
    auto p = std::make_unique<TKreditLebenObject>(QStringLiteral("Versicherungsdarlehen"));
    TKreditLebenObject& b = *p;
    b.Bezeichnung = QStringLiteral("Versicherungsdarlehen");
    b.NominalBetrag = 100000;
    b.NominalZins = 5;
    b.DatumAuszahlung = dn(2026, 2, 1);
    b.DatumStart = dn(2026, 3, 1);
    b.VMNTermin = 0;
    b.Termin = 0;
    b.DatumVertragEnde = dn(2036, 2, 1);
    b.LaufZeit = 120;
    b.BeitragsBetrag = 600;
    b.DatumBetragVon = dn(2026, 2, 1);
    // The last premium falls one month before the contract end, so 1.2.2026 to 1.1.2036 inclusive
    // makes 120 monthly premiums, the count behind the 72,000 in OverviewFigures.
    b.DatumBetragBis = dn(2036, 1, 1);
    return p;
}

// The engine settings are global, so a test that needs exact figures changes them for its own
// scope. The member initializer copies them before the constructor body runs, and the destructor
// puts them back even when an ASSERT leaves the test early.
struct Settings {
    TFinanzSettings before = FinanzSettings();
    Settings()
    {
        FinanzSettings().GlobalRundung = false;
        FinanzSettings().GlobalAIBD365 = false;
        FinanzSettings().GlobalNoTeilAusz = false;
    }
    ~Settings() { FinanzSettings() = before; }
};

// Collects the premium events by their exact text, in the order of the event list. The pointers
// refer into h's own events and hold only as long as h lives and that list is not rebuilt.
std::vector<const THypoRec*> beitraege(const THypo& h)
{
    std::vector<const THypoRec*> out;
    for (const THypoRec& e : h.Events())
        if (e.Text == QStringLiteral("Beitrag"))
            out.push_back(&e);
    return out;
}

} // namespace

TEST(LVLogik, DatesTermAndPremiumDates)
{
    TLVLogik l;
    auto b = lv();
    l.LoadBlock(*b);
    // k refers to the working copy inside the logic, so a write to it changes the field alone.
    // Dependent values follow once UpdateTermine or Kopplung is told which field changed.
    TKreditLebenObject& k = l.Kopie();
    EXPECT_EQ(k.LaufZeit, 120);
    // The stored premium dates survive loading.
    EXPECT_EQ(qd(k.DatumBetragBis), QDate(2036, 1, 1));

    // 120 to 60 months: the contract end moves 1800 days of the 30/360 calendar and keeps the odd days.
    k.DatumVertragEnde = dn(2036, 2, 11);
    l.UpdateTermine(TLVLogik::Termin::VertragsEnde);
    // 1.2.2026 to 11.2.2036 is 3610 days in 30/360; the term counts whole months, so the ten odd
    // days leave it at 120.
    EXPECT_EQ(k.LaufZeit, 120);
    const std::int32_t vorher = DateToDay360(k.DatumVertragEnde);
    k.LaufZeit = 60;
    l.UpdateTermine(TLVLogik::Termin::LaufZeit);
    // 60 months fewer are 60 × 30 = 1800 days taken off the old end. An end counted afresh from
    // the payout date would be 1.2.2031 and lose the ten odd days.
    EXPECT_EQ(DateToDay360(k.DatumVertragEnde), vorher - 1800);
    EXPECT_EQ(qd(k.DatumVertragEnde), QDate(2031, 2, 11));
    // A change of the term moves the premium end to the contract end, unlike loading, which leaves
    // the stored date alone.
    EXPECT_EQ(k.DatumBetragBis, k.DatumVertragEnde);

    // A 31st becomes the 30th; the premium start follows the payout date.
    k.DatumAuszahlung = dn(2026, 3, 31);
    l.UpdateTermine(TLVLogik::Termin::Auszahlung);
    EXPECT_EQ(qd(k.DatumAuszahlung), QDate(2026, 3, 30));
    EXPECT_EQ(k.DatumBetragVon, k.DatumAuszahlung);
    EXPECT_GT(k.DatumStart, k.DatumAuszahlung);
    // The term is derived again with integer division. With the end still at 11.2.2031, 30.3.2026
    // is 1751 days before it, which gives 58 full months.
    EXPECT_EQ(k.LaufZeit, (DateToDay360(k.DatumVertragEnde) - DateToDay360(k.DatumAuszahlung)) / 30);
}

TEST(LVLogik, FeesPayoutAndValidation)
{
    TLVLogik l;
    auto b = lv();
    l.LoadBlock(*b);
    TKreditLebenObject& k = l.Kopie();
    k.DisagioProz = 2;
    k.DisagioMitFinanz = true;
    l.Kopplung(TLVLogik::Feld::DisagioProz);
    EXPECT_DOUBLE_EQ(k.DisagioDEM, 2000);
    // 2 % of 100,000 is 2000, and a disagio marked as financed is withheld from the payout. With
    // the mark removed below, the full 100,000 is paid out.
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 98000);
    k.DisagioMitFinanz = false;
    l.Kopplung(TLVLogik::Feld::DisagioFinanziert);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 100000);
    // The amount-to-percent coupling on a loan amount of 0 gives 0.
    k.NominalBetrag = 0;
    k.KreditGebuehrDEM = 500;
    l.Kopplung(TLVLogik::Feld::KreditGebDEM);
    // Dividing 500 by a loan amount of 0 would put infinity into the percent field, so the
    // coupling has to catch this case.
    EXPECT_DOUBLE_EQ(k.KreditGebuehrProz, 0);
    EXPECT_FALSE(l.Vollstaendig());
    // With name and amount both missing only the name is reported.
    k.Bezeichnung.clear();
    // The result is empty when nothing is missing, so it is tested before it is dereferenced.
    // Control names the input concerned.
    ASSERT_TRUE(l.CheckEingaben());
    EXPECT_EQ(l.CheckEingaben()->Control, QStringLiteral("EDBezeichnung"));
    k.Bezeichnung = QStringLiteral("LV");
    EXPECT_EQ(l.CheckEingaben()->Control, QStringLiteral("EDNominalBetrag"));
    // From here each step fills the field reported last and empties the next one, which pins the
    // order of the checks: name, amount, rate, term.
    k.NominalBetrag = 1;
    k.NominalZins = 0;
    EXPECT_EQ(l.CheckEingaben()->Control, QStringLiteral("EDNominalZins"));
    k.NominalZins = 1;
    k.LaufZeit = 0;
    EXPECT_EQ(l.CheckEingaben()->Control, QStringLiteral("EDLaufZeit"));
}

TEST(LVLogik, OverviewEvents)
{
    Settings s;
    // One row of the table: setup edits the loaded copy before the overview is computed, check
    // reads the result. An ASSERT inside check leaves only that lambda, so the remaining cases
    // still run.
    struct Fall {
        const char* name;
        std::function<void(TKreditLebenObject&, TLVLogik&)> setup;
        std::function<void(const TKreditLebenObject&, const TLVUeberblick&)> check;
    };
    const std::vector<Fall> faelle = {
        {"dynamics every two years by 5 %",
         [](TKreditLebenObject& k, TLVLogik&) {
             k.BeitragsBetrag = 100;
             k.DynJahre = 2;
             k.DynProzent = 5;
         },
         [](const TKreditLebenObject& k, const TLVUeberblick&) {
             const auto p = beitraege(*k.BeitragHypo);
             // Two years are 24 monthly premiums: indices 0 to 23 stay at 100, 24 to 47 are 105,
             // and 48 is 105 × 1.05 = 110.25. The size is asserted first because the indices below
             // would otherwise run past the end.
             ASSERT_GE(p.size(), 72u);
             EXPECT_DOUBLE_EQ(p[0]->Betrag, 100);
             EXPECT_DOUBLE_EQ(p[23]->Betrag, 100);
             EXPECT_DOUBLE_EQ(p[24]->Betrag, 105);
             EXPECT_DOUBLE_EQ(p[47]->Betrag, 105);
             EXPECT_NEAR(p[48]->Betrag, 110.25, 1e-9);
         }},
        {"half-yearly premiums every 180 days",
         [](TKreditLebenObject& k, TLVLogik&) { k.BeitragZahlungen = 3; },
         [](const TKreditLebenObject& k, const TLVUeberblick&) {
             const auto p = beitraege(*k.BeitragHypo);
             ASSERT_GE(p.size(), 3u);
             // Tag counts 30/360 days, so both half years measure 180, although 1.2. to 1.8.2026
             // is 181 calendar days.
             EXPECT_EQ(p[1]->Tag - p[0]->Tag, 180);
             EXPECT_EQ(p[2]->Tag - p[1]->Tag, 180);
             // Two premiums a year for ten years, the last on 1.8.2035; the next would fall on
             // 1.2.2036, after the premium end of 1.1.2036.
             EXPECT_EQ(p.size(), 20u);
         }},
        {"no premium: the loan engine alone",
         [](TKreditLebenObject& k, TLVLogik&) { k.BeitragsBetrag = 0; },
         [](const TKreditLebenObject& k, const TLVUeberblick& u) {
             // Without premiums the plan holds the loan account only, and the yield stays empty
             // instead of 0 because there are no payments to compute it from.
             EXPECT_EQ(k.Plan.HypoCount(), 1);
             EXPECT_DOUBLE_EQ(u.Beitragssumme, 0);
             EXPECT_FALSE(u.Rendite);
         }},
        {"rate surcharge from the first to the last payout",
         [](TKreditLebenObject& k, TLVLogik& l) {
             k.TeilZinsZuschlag = 0.5;
             l.Teil.Fuellen({{dn(2026, 2, 1), 50, {}}, {dn(2026, 8, 1), 50, {}}});
         },
         [](const TKreditLebenObject& k, const TLVUeberblick&) {
             const THypo& h = *k.Hypo;
             // The surcharge is part of the opening rate, 5 + 0.5 = 5.5. The rate change on
             // 1.8.2026, the date of the last partial payout, marks where it ends.
             EXPECT_DOUBLE_EQ(h.Event(h.FindEventByKind(HypoCode::Nominalzins)).Zins, 5.5);
             const int w = h.FindEventByKind(HypoCode::Zinswechsel);
             ASSERT_GE(w, 0);
             EXPECT_EQ(qd(h.Event(w).Datum), QDate(2026, 8, 1));
         }},
        {"a later first payout adds the zero payout at the payout date",
         [](TKreditLebenObject&, TLVLogik& l) { l.Teil.Fuellen({{dn(2026, 4, 1), 100, {}}}); },
         [](const TKreditLebenObject& k, const TLVUeberblick&) {
             int n = 0;
             for (const THypoRec& e : k.Hypo->Events())
                 if (e.Text == QStringLiteral("Vertragsabschluss")) {
                     ++n;
                     EXPECT_DOUBLE_EQ(e.Betrag, 0);
                 }
             EXPECT_EQ(n, 1);
         }},
        {"no end of fixed interest at or after the contract end",
         [](TKreditLebenObject& k, TLVLogik&) { k.ZinsFestSchreibung = 3600; },
         [](const TKreditLebenObject& k, const TLVUeberblick& u) {
             for (const THypoRec& e : k.Hypo->Events())
                 EXPECT_NE(e.Text, QStringLiteral("Ende der Zinsbindung"));
             EXPECT_EQ(u.ZinsFestMonate, 120);
         }},
        {"a fixed period shorter than the term changes the rate",
         [](TKreditLebenObject& k, TLVLogik&) {
             // 1800 days are 60 months, half the term, which leaves 120 − 60 = 60 months at the
             // later rate.
             k.ZinsFestSchreibung = 1800;
             k.ZinsNachFest = 7;
         },
         [](const TKreditLebenObject& k, const TLVUeberblick& u) {
             int n = 0;
             for (const THypoRec& e : k.Hypo->Events())
                 n += e.Text == QStringLiteral("Ende der Zinsbindung");
             EXPECT_EQ(n, 1);
             // The loan is not repaid during its term, so a monthly rate is pure interest on the
             // full amount: 416.67 at 5 % and 583.33 at 7 %.
             EXPECT_NEAR(u.Rate, 100000 * 0.05 / 12, 0.01);
             EXPECT_NEAR(u.RateNach, 100000 * 0.07 / 12, 0.01);
             EXPECT_EQ(u.RestlaufzeitMonate, 60);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case gets its own logic and block, so that no setup carries over into the next one.
        TLVLogik l;
        auto b = lv();
        l.LoadBlock(*b);
        f.setup(l.Kopie(), l);
        // Has to run between setup and check: the checks read the loan and premium accounts of the
        // copy as this call leaves them.
        const TLVUeberblick u = l.ShowUebersicht();
        f.check(l.Kopie(), u);
    }
}

TEST(LVLogik, OverviewFigures)
{
    Settings s;
    TLVLogik l;
    auto b = lv();
    l.LoadBlock(*b);
    const TLVUeberblick u = l.ShowUebersicht();
    EXPECT_NEAR(u.Beitragssumme, 600 * 120, 0.01);
    // With no repayment before the end, each of the ten years costs 5 % of the full 100,000, which
    // makes 50,000.
    EXPECT_NEAR(u.Kreditzinsen, 100000 * 0.05 * 10, 1.0);
    ASSERT_TRUE(u.Rendite);
    // 72,000 paid in to repay 100,000 after ten years needs a yield of several percent.
    EXPECT_GT(*u.Rendite, 5);
    // A rough estimate for the bounds: the premiums lie about five years on average, and 100 / 72
    // = 1.39 over five years is somewhat under 7 % a year.
    EXPECT_LT(*u.Rendite, 9);
    ASSERT_TRUE(u.Mischeffektivzins);
    EXPECT_GT(*u.Mischeffektivzins, 0);
    ASSERT_TRUE(u.Barwert);
    EXPECT_TRUE(u.Kredit.startsWith(QStringLiteral("Darlehen über 100.000,00 vom 01.02.2026 bis 01.02.2036")));
}

// ------------------------------------------------------------------ premium searches

namespace {

// The same loan and premiums as in lv(), in the form the premium searches take. Rhythmus 0 means
// monthly here, and Ablauf is the date by which the premiums must have grown to Darlehen.
TLVBeitragWerte werte()
{
    TLVBeitragWerte w;
    w.Darlehen = 100000;
    w.Beitrag = 600;
    w.Rhythmus = 0;
    w.BeitragVon = dn(2026, 2, 1);
    w.BeitragBis = dn(2036, 1, 1);
    w.Ablauf = dn(2036, 2, 1);
    w.Rendite = 5;
    return w;
}

// The future value at the maturity of premiums x·f_i paid every 30 days, at a yearly yield y with
// 30/360 exponents: x = A / Σ f_i (1 + y)^((T − t_i) / 360), f_i the geometric increase.
double beitragFuer(const TLVBeitragWerte& w, double rendite)
{
    const std::int32_t t = DateToDay360(w.Ablauf);
    // Number of monthly premiums between two increases. At 0 there is no increase, and the test
    // for k > 0 below also avoids dividing by zero.
    const int k = 12 * w.DynJahre;
    double s = 0;
    int i = 0;
    // Both ends are included: 3570 days in steps of 30 give 120 premiums, the last of which earns
    // interest for 30 days. The integer division i / k raises the premium in steps, so with yearly
    // increases 0 to 11 have exponent 0 and 12 to 23 have exponent 1.
    for (std::int32_t d = DateToDay360(w.BeitragVon); d <= DateToDay360(w.BeitragBis); d += 30, ++i) {
        const double f = k > 0 ? std::pow(1 + w.DynProzent / 100, i / k) : 1.0;
        s += f * std::pow(1 + rendite / 100, (t - d) / 360.0);
    }
    // The future value is proportional to the first premium, so dividing by the value of a premium
    // of 1 gives the answer without a search. At 5 % and no increase s is about 155, which makes
    // about 645.
    return w.Darlehen / s;
}

} // namespace

TEST(LVBeitrag, SeriesIncreaseAndPeriods)
{
    TLVBeitragRechner r;
    TLVBeitragWerte w = werte();
    w.DynJahre = 1;
    w.DynProzent = 3;
    // The premium passed here counts, not the 600 in w. With yearly increases of 3 % index 11 is
    // still 100 and index 12 is the first at 103.
    r.BuildSeries(w, 4, 100, w.BeitragBis, w.Ablauf);
    const auto p = beitraege(r.Hypo());
    ASSERT_GE(p.size(), 13u);
    EXPECT_DOUBLE_EQ(p[11]->Betrag, 100);
    EXPECT_NEAR(p[12]->Betrag, 103, 1e-9);
    w.Rhythmus = 3;
    // The second build reuses the same calculator; p points into the events of the first one and
    // is not read after this.
    r.BuildSeries(w, 4, 100, w.BeitragBis, w.Ablauf);
    const auto h = beitraege(r.Hypo());
    EXPECT_EQ(h[1]->Tag - h[0]->Tag, 180);
}

TEST(LVBeitrag, SearchesAgainstTheFutureValueOfAnAnnuity)
{
    Settings s;
    struct Fall {
        double rendite;
        int dynJahre;
        double dynProzent;
    };
    for (const Fall& f : {Fall{5, 0, 0}, Fall{3.5, 0, 0}, Fall{6, 1, 3}, Fall{4, 2, 5}}) {
        // Folds the case into one number for the failure message: 500, 350, 613 and 425 for the
        // four cases.
        SCOPED_TRACE(f.rendite * 100 + f.dynJahre * 10 + f.dynProzent);
        TLVBeitragRechner r;
        TLVBeitragWerte w = werte();
        w.Rendite = f.rendite;
        w.DynJahre = f.dynJahre;
        w.DynProzent = f.dynProzent;
        const double erwartet = beitragFuer(w, f.rendite);
        // w still carries its premium of 600, which differs from the expected value, so handing
        // the input back would not pass.
        const double x = r.CalcBeitrag(w);
        EXPECT_NEAR(x, erwartet, erwartet * 2e-3);
        // Schritte is read before the same calculator is used for the next search. The limit
        // guarantees that the halving ends.
        EXPECT_LE(r.Schritte(), TLVBeitragRechner::kMaxHalbierungen);
        // The yield of that premium is the yield again.
        TLVBeitragWerte v = werte();
        v.Beitrag = erwartet;
        v.DynJahre = f.dynJahre;
        v.DynProzent = f.dynProzent;
        // v.Rendite is still 5 from werte(), so in the cases with 3.5, 6 and 4 the result has to
        // come from the premiums.
        const std::optional<double> y = r.CalcRendite(v);
        ASSERT_TRUE(y);
        EXPECT_NEAR(*y, f.rendite, 0.02);
        // And the amount at maturity of that premium at that yield is the loan amount.
        v.Rendite = f.rendite;
        EXPECT_NEAR(r.CalcDarlehensbetrag(v), 100000, 100000 * 2e-3);
    }
}

TEST(LVBeitrag, LastPremiumDate)
{
    Settings s;
    TLVBeitragRechner r;
    TLVBeitragWerte w = werte();
    // At 5 % this premium, about 645, reaches the 100,000 just at maturity, so the date search
    // should end close to it. The 60 days allowed below are two monthly premiums.
    w.Beitrag = beitragFuer(w, 5);
    const double datum = r.CalcLaufzeit(w);
    // Near the date the annuity reaches the amount (the last premium of the ten years).
    EXPECT_NEAR(DateToDay360(datum), DateToDay360(w.Ablauf), 60);
    // Premiums that never get there within 18,000 days end at the fallback.
    TLVBeitragWerte z = werte();
    z.Beitrag = 1;
    z.Darlehen = 10000000;
    // 18,000 days hold 600 premiums of 1, worth about 2,600 at 5 %, far from ten million. The
    // fallback adds the days directly to the day number of the first premium, not in 30/360.
    EXPECT_DOUBLE_EQ(r.CalcLaufzeit(z), z.BeitragVon + TLVBeitragRechner::kLaufzeitTage);
}

TEST(LVBeitrag, RoundedSearchComputesEveryStep)
{
    Settings s;
    TLVBeitragRechner gerundet(true);
    TLVBeitragWerte w = werte();
    const double erwartet = beitragFuer(w, 5);
    // The tolerance is wider than in the unrounded searches, 0.3 % instead of 0.2 %, to leave room
    // for rounded bookings.
    EXPECT_NEAR(gerundet.CalcBeitrag(w), erwartet, erwartet * 3e-3);
    // Rounding was asked of this calculator only; the global switch, set to false by Settings,
    // must read the same after the search.
    EXPECT_FALSE(FinanzSettings().GlobalRundung);
}
