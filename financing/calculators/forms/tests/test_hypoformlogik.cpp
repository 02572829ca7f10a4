// The mortgage forms' arithmetic without widgets: couplings, date rules, validation, the events of
// the preview and the overview against closed forms and an internal rate computed here.
#include "financing/calculators/forms/uHypoFormLogik.h"
#include "financing/calculators/forms/uKopieFelder.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// gtest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString, outside the unnamed one below. Without it a failed comparison would list the string's
// characters one by one instead of readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;

namespace {

// The blocks hold dates as day numbers of type double; dn and qd convert in both directions, so
// that expected dates can be written as calendar dates. A bare 0 serves as the missing date in the
// tests.
double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate qd(double d) { return dateFromDayNumber(d); }

using F = THypoFormLogik::Feld;

// A fixed-rate mortgage as the form gets it: 100,000 at 5 % with 1 % repayment, contract 1.1.2026.
std::unique_ptr<TKreditHypoObject> hypo(bool variabel = false)
{
    // Returned through a unique_ptr, so the tests bind a reference to the object and change it
    // before loading. The variabel flag goes to the constructor, not into a field set here.
    auto p = std::make_unique<TKreditHypoObject>(QStringLiteral("Testdarlehen"), variabel);
    TKreditHypoObject& b = *p;
    b.Bezeichnung = QStringLiteral("Testdarlehen");
    b.NominalBetrag = 100000;
    b.NominalZins = 5;
    b.AnfangstilgungProz = 1;
    // The yearly instalment: 100,000 * (5 + 1) / 100 = 6,000, which is 500 a month. It is written
    // out because setting the fields starts no coupling; a test that changes the amount or a rate
    // has to call Kopplung to bring it up to date.
    b.AnfangsTilgungDEM = 6000;
    b.VertragAbDate = dn(2026, 1, 1);
    b.ErsteRateDate = b.VerrechnungsDate = b.TilgVerrechDate = dn(2026, 2, 1);
    b.VMNRatenTermin = b.VMNTermin = b.TMNTermin = 0;
    b.LfdGebBeginn = b.LfdGebBeginn2 = b.VertragAbDate;
    return p;
}

// Puts the global settings into a known state for one test. It must be a named local variable,
// since a temporary would restore the old values at the end of its own statement.
struct Settings {
    // The member initializer runs before the constructor body, so this copy holds the values from
    // before the three changes.
    TFinanzSettings before = FinanzSettings();
    Settings()
    {
        FinanzSettings().GlobalRundung = false;
        FinanzSettings().GlobalAIBD365 = false;
        FinanzSettings().GlobalNoTeilAusz = false;
    }
    // The destructor also runs when a failed ASSERT leaves the test early, so changed settings do
    // not leak into later tests.
    ~Settings() { FinanzSettings() = before; }
};

// Turns an event list into one string, so two lists can be compared with a single EXPECT_EQ that
// also covers their order. Amounts are rounded to two decimals; the fields Zins, Anzahl and
// ZahlungenProJahr do not enter the string.
QString ereignisse(const THypo& h)
{
    QStringList s;
    for (const THypoRec& e : h.Events())
        s << QStringLiteral("%1:%2:%3:%4").arg(e.Code).arg(e.Text).arg(e.Betrag, 0, 'f', 2).arg(formatDate(e.Datum));
    return s.join(QLatin1Char('|'));
}

// An empty text matches events of the code whatever their text; otherwise the text must be equal
// as a whole.
int zaehle(const THypo& h, int code, const QString& text = {})
{
    int n = 0;
    for (const THypoRec& e : h.Events())
        if (e.Code == code && (text.isEmpty() || e.Text == text))
            ++n;
    return n;
}

// Uses the same matching rule as zaehle and returns the first hit in list order, or nullptr. The
// pointer refers to an entry of h, so the tests look it up again after each CalcPreview.
const THypoRec* finde(const THypo& h, int code, const QString& text = {})
{
    for (const THypoRec& e : h.Events())
        if (e.Code == code && (text.isEmpty() || e.Text == text))
            return &e;
    return nullptr;
}

} // namespace

TEST(HypoFormLogik, CouplingsOfInstalmentFeesAndPayout)
{
    THypoFormLogik l(false);
    // The block passed in is a temporary that dies at the end of this statement, so the logic must
    // work on a copy of its own.
    l.LoadBlock(*hypo());
    // The reference plays the part of the widgets: the test writes a field of the working copy,
    // then tells Kopplung which field was changed, and the dependent values follow.
    TKreditHypoObject& k = l.Kopie();
    l.Kopplung(F::NominalZins);
    EXPECT_NEAR(l.RateMonat(), 500, 1e-9);
    // A financed credit fee that is not deducted raises the base of the instalment.
    k.KreditGebuehrDEM = 1000;
    l.Kopplung(F::KreditGebDEM);
    k.KreditgebMitFinanz = true;
    l.Kopplung(F::KreditGebFinanziert);
    // The base is now 100,000 + 1,000, and 101,000 * 6 / 1200 = 505.
    EXPECT_NEAR(l.RateMonat(), 505, 1e-9);
    EXPECT_NEAR(k.KreditGebuehrProz, 1, 1e-12);
    // "als Abschlag" ticks "mitfinanziert" and takes the fee out of the payout, not into the base.
    k.KreditGebAbschlag = true;
    l.Kopplung(F::KreditGebAbschlag);
    EXPECT_NEAR(l.RateMonat(), 500, 1e-9);
    EXPECT_NEAR(l.Auszahlungsbetrag(), 99000, 1e-9);
    // The two flags are coupled both ways: a fee can be deducted only while it is financed, so
    // taking away "mitfinanziert" must clear the deduction as well.
    k.KreditgebMitFinanz = false;
    l.Kopplung(F::KreditGebFinanziert);
    EXPECT_FALSE(k.KreditGebAbschlag);

    // Sets the fee back to 0, so the payouts checked below depend on the disagio alone.
    k.KreditGebuehrDEM = 0;
    l.Kopplung(F::KreditGebDEM);
    k.DisagioProzent = 2;
    l.Kopplung(F::DisagioProz);
    EXPECT_DOUBLE_EQ(k.DisagioBetrag, 2000);
    // A disagio of 2,000 leaves the payout shown at the full 100,000 until it is marked as
    // financed; then 98,000 remain.
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 100000);
    k.MitFinanziert = true;
    l.Kopplung(F::DisagioFinanziert);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 98000);

    // Typing the monthly instalment gives the repayment back.
    l.SetRateMonat(625);
    l.Kopplung(F::RateMonat);
    // The reverse of the instalment formula: 625 * 1200 / 100,000 = 7.5 % a year, less 5 %
    // interest, leaves 2.5 % repayment.
    EXPECT_NEAR(k.AnfangstilgungProz, 2.5, 1e-12);
    // Amounts follow the rates when the nominal amount changes.
    k.NominalBetrag = 200000;
    // The percentages stay fixed and the amounts are worked out again: 2 % of 200,000 is 4,000,
    // and the instalment becomes 1,250.
    l.Kopplung(F::NominalBetrag);
    EXPECT_DOUBLE_EQ(k.DisagioBetrag, 4000);
    EXPECT_NEAR(l.RateMonat(), 200000 * 7.5 / 1200, 1e-9);
}

// Turning an amount into a percentage divides by the nominal amount. With a nominal amount of 0
// the result must be 0, because an infinity or NaN would spread into the fields coupled to it.
TEST(HypoFormLogik, CouplingsThatWouldDivideByZeroKeepZero)
{
    THypoFormLogik l(false);
    auto bP = hypo();
        TKreditHypoObject& b = *bP;
    b.NominalBetrag = 0;
    l.LoadBlock(b);
    TKreditHypoObject& k = l.Kopie();
    k.DisagioBetrag = 500;
    l.Kopplung(F::DisagioBetrag);
    EXPECT_EQ(k.DisagioProzent, 0);
    k.KreditGebuehrDEM = 300;
    l.Kopplung(F::KreditGebDEM);
    EXPECT_EQ(k.KreditGebuehrProz, 0);
    l.SetRateMonat(400);
    l.Kopplung(F::RateMonat);
    EXPECT_EQ(k.AnfangstilgungProz, 0);
    EXPECT_TRUE(std::isfinite(k.AnfangsTilgungDEM));

    THypoFormLogik t(true);
    // Used as constructed, with no nominal amount set, so the repayment loan's own way back from
    // instalment to percentage is tested too.
    TKreditTilgObject tb(QStringLiteral("T"), false);
    t.LoadBlock(tb);
    t.SetRateMonat(200);
    t.Kopplung(F::RateMonat);
    EXPECT_EQ(t.Kopie().AnfangstilgungProz, 0);
}

TEST(HypoFormLogik, DateRules)
{
    THypoFormLogik l(false);
    auto bP = hypo();
        TKreditHypoObject& b = *bP;
    b.VMNRatenTermin = b.VMNTermin = b.TMNTermin = 2; // month end
    l.LoadBlock(b);
    TKreditHypoObject& k = l.Kopie();

    // The 31st is stored as the 30th, and the rules work from there.
    k.VertragAbDate = dn(2026, 3, 31);
    // The argument names the date that was just changed; the other dates are adjusted to it.
    l.SyncDates(THypoFormLogik::Datum::Vertrag);
    EXPECT_EQ(qd(k.VertragAbDate), QDate(2026, 3, 30));
    // The contract date is itself a due date (month end in 30/360): the first instalment is the next one.
    EXPECT_EQ(qd(l.MinErsteRate()), QDate(2026, 4, 30));
    EXPECT_GT(k.ErsteRateDate, k.VertragAbDate);

    // Three repayment-free months from 15 January: aligned from 1 April.
    k.VertragAbDate = dn(2026, 1, 15);
    l.SyncDates(THypoFormLogik::Datum::Vertrag);
    // The third argument is the number of repayment-free months; the first instalment date is
    // derived from it.
    l.SyncDates(THypoFormLogik::Datum::FreieMonate, 3);
    // This comparison relies on AlignDueDate itself; the literal date on the next line makes sure
    // that an error shared by both sides would show.
    EXPECT_EQ(k.ErsteRateDate, AlignDueDate(dn(2026, 4, 1), 2, 0));
    EXPECT_EQ(qd(k.ErsteRateDate), QDate(2026, 4, 30));
    // A first instalment typed as 1 June shows 5 months.
    k.ErsteRateDate = dn(2026, 6, 1);
    l.SyncDates(THypoFormLogik::Datum::ErsteRate);
    // June less January gives 5, although 15 January to 1 June is only about four and a half
    // months.
    EXPECT_EQ(k.TilgFreiMonate, 5);

    // The interest settlement is aligned and never before its first due date after the contract.
    k.VerrechnungsDate = dn(2025, 12, 1);
    l.SyncDates(THypoFormLogik::Datum::Verrechnung);
    // The contract date is 15 January 2026 at this point, so the date typed, 1 December 2025, lies
    // before it and has to be moved.
    EXPECT_GT(k.VerrechnungsDate, k.VertragAbDate);

    // A variable-rate block's term end ticks the payoff flag; back at the contract date it is cleared.
    THypoFormLogik v(false);
    v.LoadBlock(*hypo(true));
    v.SetZinsfestEnde(dn(2036, 1, 1));
    // The fixed period is counted in 30/360 days: ten years * 360 = 3600. ZinsfestEnde turns the
    // count back into the same calendar date.
    EXPECT_EQ(v.Kopie().Zinsfestschriebung, 3600);
    EXPECT_TRUE(v.Kopie().Abloesung);
    EXPECT_EQ(qd(v.ZinsfestEnde()), QDate(2036, 1, 1));
    v.SetZinsfestEnde(v.Kopie().VertragAbDate);
    EXPECT_FALSE(v.Kopie().Abloesung);
}

TEST(HypoFormLogik, CheckInputsOrder)
{
    // One row of the table: setze spoils an otherwise valid block, meldung and control are the
    // expected answer. A null meldung means that no error may be reported.
    struct Fall {
        const char* name;
        std::function<void(THypoFormLogik&)> setze;
        const char* meldung;
        const char* control;
    };
    // The first row breaks three rules at once, which fixes the order of the checks. A Sonder row
    // holds count, period, amount, date and text; count and period are optional, so an empty cell
    // can be told from a typed 0. The messages are compared letter by letter, so a change of
    // wording has to be made here too.
    const std::vector<Fall> faelle = {
        {"alles leer: zuerst die Bezeichnung",
         [](THypoFormLogik& l) {
             l.Kopie().Bezeichnung.clear();
             l.Kopie().NominalBetrag = 0;
             l.Kopie().AnfangsTilgungDEM = 0;
         },
         "Bitte geben Sie eine Bezeichnung ein.", "EDBezeichnung"},
        {"Betrag 0", [](THypoFormLogik& l) { l.Kopie().NominalBetrag = 0; }, "Bitte geben Sie den Darlehensbetrag ein.", "EDNominalBetrag"},
        {"Rate 0", [](THypoFormLogik& l) { l.Kopie().AnfangsTilgungDEM = 0; }, "Bitte geben Sie die Rate ein.", "EDAnfangsTilgungDEM"},
        {"Sondertilgung ohne Anzahl",
         [](THypoFormLogik& l) { l.Sonder.push_back({std::nullopt, 4, 1000, dn(2027, 1, 1), {}}); },
         "Bitte gültige Anzahl der Zahlungen eingeben!", "StringGridSonderZahlung"},
        {"Sondertilgung Anzahl 0", [](THypoFormLogik& l) { l.Sonder.push_back({0, 4, 1000, dn(2027, 1, 1), {}}); },
         "Bitte gültige Anzahl der Zahlungen eingeben!", "StringGridSonderZahlung"},
        {"Sondertilgung ohne Periode", [](THypoFormLogik& l) { l.Sonder.push_back({2, std::nullopt, 1000, dn(2027, 1, 1), {}}); },
         "Bitte gültige Zahlungsperiode eingeben!", "StringGridSonderZahlung"},
        {"Sondertilgung ohne Datum", [](THypoFormLogik& l) { l.Sonder.push_back({2, 4, 1000, 0, {}}); }, "Bitte gültiges Datum eingeben!",
         "StringGridSonderZahlung"},
        {"Sondertilgung vor Vertrag", [](THypoFormLogik& l) { l.Sonder.push_back({2, 4, 1000, dn(2025, 1, 1), {}}); },
         "Datum liegt vor dem Vetragsabschluß", "StringGridSonderZahlung"},
        {"Zeile ohne Betrag zählt nicht", [](THypoFormLogik& l) { l.Sonder.push_back({std::nullopt, std::nullopt, 0, 0, {}}); }, nullptr,
         nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case gets a new logic and a new block, so nothing set by one case reaches the next.
        THypoFormLogik l(false);
        l.LoadBlock(*hypo());
        f.setze(l);
        const auto fehler = l.CheckInputs();
        if (!f.meldung) {
            EXPECT_FALSE(fehler);
            continue;
        }
        // Guards the dereferences below. A failure here ends the whole test, so the remaining rows
        // are not run.
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->Meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(fehler->Control, QString::fromUtf8(f.control));
    }
    // The repayment loan accepts a repayment of 0.
    THypoFormLogik t(true);
    TKreditTilgObject tb(QStringLiteral("T"), false);
    tb.Bezeichnung = QStringLiteral("T");
    tb.NominalBetrag = 1000;
    t.LoadBlock(tb);
    EXPECT_FALSE(t.CheckInputs());
}

TEST(HypoFormLogik, RepaymentLoan)
{
    THypoFormLogik t(true);
    TKreditTilgObject b(QStringLiteral("Tilgungsdarlehen"), false);
    b.Bezeichnung = QStringLiteral("Tilgungsdarlehen");
    b.NominalBetrag = 100000;
    b.VertragAbDate = dn(2026, 1, 1);
    t.LoadBlock(b);
    TKreditHypoObject& k = t.Kopie();
    k.AnfangstilgungProz = 2;
    // The instalment of this loan contains no interest: 100,000 * 2 / 1200 = 166.67 at 3 % and at
    // 7.5 % alike. For the mortgage the interest rate would be part of it.
    for (double zins : {3.0, 7.5}) {
        k.NominalZins = zins;
        t.Kopplung(F::NominalZins);
        EXPECT_EQ(germanLocale().toString(t.RateMonat(), 'f', 2), QStringLiteral("166,67"));
    }
    t.SetRateMonat(200);
    t.Kopplung(F::RateMonat);
    // The way back subtracts no interest either: 200 * 1200 / 100,000 = 2.4.
    EXPECT_NEAR(k.AnfangstilgungProz, 2.4, 1e-12);

    // "endfällig": the interest settlement is kind 20 (cumulated) instead of 19.
    k.ZinsEndfaellig = false;
    t.CalcPreview();
    EXPECT_EQ(zaehle(*k.Hypo, HypoCode::Verrechnung), 1);
    EXPECT_EQ(zaehle(*k.Hypo, HypoCode::VerrechnungKumuliert), 0);
    k.ZinsEndfaellig = true;
    // CalcPreview builds the event list of the working copy anew; if it appended, the settlement
    // from the first run would still be counted below.
    t.CalcPreview();
    EXPECT_EQ(zaehle(*k.Hypo, HypoCode::VerrechnungKumuliert), 1);
    EXPECT_EQ(zaehle(*k.Hypo, HypoCode::Verrechnung), 0);
}

TEST(HypoFormLogik, PreviewEventLists)
{
    Settings s;
    // Payouts of 50 % on 1 March and 1 July, contract 1 February, surcharges.
    {
        THypoFormLogik l(false);
        auto bP = hypo();
        TKreditHypoObject& b = *bP;
        b.VertragAbDate = dn(2026, 2, 1);
        // Each row holds date, percentage of the loan and text.
        b.TeilAuszahlungen = {{dn(2026, 3, 1), 50, QStringLiteral("Rohbau")}, {dn(2026, 7, 1), 50, QStringLiteral("Ausbau")}};
        b.TeilZinsZuschlag = 0.5;
        b.TeilZuschlag = 1;
        l.LoadBlock(b);
        l.CalcPreview();
        const THypo& h = *l.Kopie().Hypo;
        const THypoRec* v = finde(h, HypoCode::Auszahlung, QStringLiteral("Vertragsabschluss"));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Betrag, 0);
        EXPECT_EQ(qd(v->Datum), QDate(2026, 2, 1));
        // The two payouts and the event of amount 0 that marks the contract date, which has no
        // payout of its own here.
        EXPECT_EQ(zaehle(h, HypoCode::Auszahlung), 3);
        EXPECT_EQ(zaehle(h, HypoCode::GebuehrZuschlag, QStringLiteral("Zuschlag")), 2);
        // The surcharge of 1 % is taken on each partial payout: 1 % of 50,000 = 500.
        EXPECT_NEAR(finde(h, HypoCode::GebuehrZuschlag)->Betrag, 500, 1e-9);
        // The raised rate applies from the first payout until the last one, when the loan is fully
        // paid out and the plain nominal rate returns.
        const THypoRec* plus = finde(h, HypoCode::Zinswechsel, QStringLiteral("Nominalzins+Zuschlag"));
        ASSERT_TRUE(plus);
        EXPECT_EQ(qd(plus->Datum), QDate(2026, 3, 1));
        // finde compares the whole text, so this does not hit "Nominalzins+Zuschlag".
        const THypoRec* ende = finde(h, HypoCode::Zinswechsel, QStringLiteral("Nominalzins"));
        ASSERT_TRUE(ende);
        EXPECT_EQ(qd(ende->Datum), QDate(2026, 7, 1));
    }
    // One payout at the contract date with a surcharge: no surcharge event, no "Vertragsabschluss".
    {
        THypoFormLogik l(false);
        auto bP = hypo();
        TKreditHypoObject& b = *bP;
        b.TeilZinsZuschlag = 0.5;
        l.LoadBlock(b);
        l.CalcPreview();
        const THypo& h = *l.Kopie().Hypo;
        EXPECT_EQ(zaehle(h, HypoCode::Auszahlung), 1);
        EXPECT_EQ(zaehle(h, HypoCode::Zinswechsel), 0);
        EXPECT_FALSE(finde(h, HypoCode::Auszahlung, QStringLiteral("Vertragsabschluss")));
    }
    // "Sofort": the instalment counts -1 and no repayment settlement; unticked: count 0 (credited) and one.
    {
        THypoFormLogik l(false);
        auto bP = hypo();
        TKreditHypoObject& b = *bP;
        b.TilgSofort = true;
        l.LoadBlock(b);
        l.CalcPreview();
        EXPECT_EQ(zaehle(*l.Kopie().Hypo, HypoCode::Rate), 1);
        EXPECT_EQ(zaehle(*l.Kopie().Hypo, HypoCode::Tilgungsanrechnung), 0);
        // The flag is changed in the loaded copy; the next CalcPreview picks it up without a new
        // LoadBlock.
        l.Kopie().TilgSofort = false;
        l.CalcPreview();
        EXPECT_EQ(zaehle(*l.Kopie().Hypo, HypoCode::RateGutschrift), 1);
        EXPECT_EQ(zaehle(*l.Kopie().Hypo, HypoCode::Tilgungsanrechnung), 1);
    }
    // Ten fixed years: "Ende der Zinsbindung" with the later rate; payoff ticked: none, "Ablösebetrag".
    {
        THypoFormLogik l(false);
        auto bP = hypo();
        TKreditHypoObject& b = *bP;
        b.Zinsfestschriebung = 3600;
        b.ZinsNachFest = 7;
        l.LoadBlock(b);
        l.CalcPreview();
        const THypoRec* e = finde(*l.Kopie().Hypo, HypoCode::Zinswechsel, QStringLiteral("Ende der Zinsbindung"));
        ASSERT_TRUE(e);
        EXPECT_EQ(qd(e->Datum), QDate(2036, 1, 1));
        // The rate comes from ZinsNachFest, not from the nominal rate of 5.
        EXPECT_DOUBLE_EQ(e->Zins, 7);
        l.Kopie().Abloesung = true;
        const THypoUeberblick u = l.CalcPreview();
        EXPECT_FALSE(finde(*l.Kopie().Hypo, HypoCode::Zinswechsel, QStringLiteral("Ende der Zinsbindung")));
        EXPECT_EQ(u.RateNachCaption, QStringLiteral("Ablösebetrag"));
        ASSERT_TRUE(u.FestJahre);
        // 3600 days / 360 = 10 years.
        EXPECT_DOUBLE_EQ(*u.FestJahre, 10);
    }
    // A yearly special repayment of 1,000, five times: one event, count 5, rhythm yearly.
    {
        THypoFormLogik l(false);
        l.LoadBlock(*hypo());
        // The period code 4 stands for yearly and becomes ZahlungenProJahr = 1 in the event.
        l.Sonder.push_back({5, 4, 1000, dn(2027, 1, 1), QStringLiteral("Bonus")});
        l.CalcPreview();
        const THypoRec* e = finde(*l.Kopie().Hypo, HypoCode::Sonderzahlung);
        ASSERT_TRUE(e);
        // The five payments are not written out as five events; the single event carries their
        // count.
        EXPECT_EQ(zaehle(*l.Kopie().Hypo, HypoCode::Sonderzahlung), 1);
        EXPECT_EQ(e->Anzahl, 5);
        EXPECT_EQ(e->ZahlungenProJahr, 1);
        EXPECT_EQ(e->Text, QStringLiteral("Bonus"));
    }
    // A financed interest-cap premium: kind 16 on a variable-rate block only.
    for (bool variabel : {true, false}) {
        THypoFormLogik l(false);
        auto bP = hypo(variabel);
        TKreditHypoObject& b = *bP;
        b.CAPGebuehrDEM = 500;
        // Amount and percentage are set to match by hand, 0.5 % of 100,000 = 500, because no
        // coupling runs here.
        b.CAPGebuehrProz = 0.5;
        b.CAPgebMitFinanz = true;
        l.LoadBlock(b);
        l.CalcPreview();
        EXPECT_EQ(zaehle(*l.Kopie().Hypo, HypoCode::Kreditgebuehr, QStringLiteral("CAP-Prämie m.f.")), variabel ? 1 : 0);
    }
}

TEST(HypoFormLogik, FinancedDisagioWithoutRowsPaysOutWhatTheFormShows)
{
    Settings s;
    auto bP = hypo();
        TKreditHypoObject& b = *bP;
    // Percentage and amount are both needed: FillHypo is called on the block directly, without the
    // form's couplings that would derive one from the other.
    b.DisagioProzent = 2;
    b.DisagioBetrag = 2000;
    b.MitFinanziert = true;
    // The stored block without payout rows and the form's preview (which makes row 1) agree.
    b.FillHypo();
    const THypoRec* direkt = finde(*b.Hypo, HypoCode::Auszahlung);
    ASSERT_TRUE(direkt);
    EXPECT_DOUBLE_EQ(direkt->Betrag, 98000);
    THypoFormLogik l(false);
    l.LoadBlock(b);
    const THypoUeberblick u = l.CalcPreview();
    EXPECT_DOUBLE_EQ(finde(*l.Kopie().Hypo, HypoCode::Auszahlung)->Betrag, 98000);
    EXPECT_NEAR(u.Auszahlung, 98000, 0.005);
    // The debt stays at 100,000 although 98,000 are paid out, since the borrower owes the financed
    // disagio too.
    EXPECT_NEAR(u.Nominalbetrag, 100000, 0.005);
}

// Each block goes through the form, is handed over, cloned and filled again. The events must come
// out as in the preview, so whatever the preview shows has to be contained in the stored fields.
TEST(HypoFormLogik, PreviewEventsEqualTheStoredBlocks)
{
    Settings s;
    std::vector<std::pair<const char*, std::unique_ptr<TKreditHypoObject>>> bloecke;
    // The plain fixture; the blocks that follow combine features, so that their events are also
    // checked next to each other.
    bloecke.emplace_back("fest", hypo());
    auto bP = hypo();
        TKreditHypoObject& b = *bP;
    b.TeilAuszahlungen = {{dn(2026, 3, 1), 40, {}}, {dn(2026, 9, 1), 60, {}}};
    b.TeilZuschlag = 0.5;
    b.TeilZinsZuschlag = 0.25;
    b.Sonderzahlungen = {{dn(2027, 6, 1), 2000, 4, 3, {}}};
    b.DisagioProzent = 1;
    b.DisagioBetrag = 1000;
    b.MitFinanziert = true;
    b.KreditGebuehrDEM = 800;
    b.KreditgebMitFinanz = true;
    b.Zinsfestschriebung = 3600;
    // Moving the pointer hands over ownership but leaves the object where it is.
    bloecke.emplace_back("Teilauszahlungen, Gebühren, Zinsbindung", std::move(bP));
    auto vP = hypo(true);
        TKreditHypoObject& v = *vP;
    v.Zinswechsel = {{dn(2028, 1, 1), 6, {}}};
    v.CAPGebuehrDEM = 300;
    v.Zinsfestschriebung = 3600;
    v.Abloesung = true;
    bloecke.emplace_back("variabel mit CAP", std::move(vP));
    auto fP = hypo();
        TKreditHypoObject& f = *fP;
    f.LfdGeb = 10;
    f.LfdGebIntervall = 2;
    f.EinGeb = 250;
    f.EinGebMitFinaz = f.EinGebZuschlag = true;
    f.Wertermittlung = 400;
    f.KontoFuehrungsgebuehr = 60;
    // Five years from the contract, until 1 January 2031, so the early repayment in 2029 falls
    // inside the fixed period.
    f.Zinsfestschriebung = 1800;
    f.VorfaelligDate = dn(2029, 1, 1);
    f.VorfaelligGeb = 1500;
    bloecke.emplace_back("Sondergebühren und Vorfälligkeit", std::move(fP));
    for (auto& [name, block] : bloecke) {
        SCOPED_TRACE(name);
        THypoFormLogik l(false);
        l.LoadBlock(*block);
        l.CalcPreview();
        // The string is taken before Uebergeben, which gives the block away as a unique_ptr.
        const QString vorschau = ereignisse(*l.Kopie().Hypo);
        std::unique_ptr<TKreditHypoObject> gespeichert = l.Uebergeben();
        std::unique_ptr<TKreditBase> geladen = gespeichert->Clone();
        // Clone returns the base type; the cast is valid because the object cloned is a
        // TKreditHypoObject.
        auto* h = static_cast<TKreditHypoObject*>(geladen.get());
        h->FillHypo();
        EXPECT_EQ(ereignisse(*h->Hypo), vorschau);
        // Two empty lists would be equal as well, so the comparison alone would not prove that any
        // events were made.
        EXPECT_FALSE(vorschau.isEmpty());
    }
}

namespace {

// Internal rate of 30/360 cash flows (days from the payout, amounts signed): the yearly rate at
// which their present value is 0, by bisection.
double interneRendite(const std::vector<std::pair<int, double>>& flows)
{
    // Present value at the yearly rate r: a flow after 30 days is divided by (1 + r) to the power
    // 30/360.
    const auto npv = [&](double r) {
        double s = 0;
        for (auto [tage, betrag] : flows)
            s += betrag / std::pow(1 + r, tage / 360.0);
        return s;
    };
    // The rate is sought between -50 % and 100 %. The lower end keeps 1 + r positive, which the
    // fractional powers need.
    double lo = -0.5, hi = 1.0;
    // 200 halvings of an interval 1.5 wide go far beyond the precision of a double, so no stopping
    // test is needed.
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        // The end with the same sign as the middle moves there, so the zero stays between lo and
        // hi whether the present value rises or falls with the rate. If the sign is the same over
        // the whole range, the result creeps towards 100.
        if ((npv(lo) > 0) == (npv(mid) > 0))
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2 * 100;
}

} // namespace

TEST(HypoFormLogik, OverviewAgainstAnIndependentInternalRateAndTheAnnuity)
{
    Settings s;
    struct Kredit {
        double nominal, zins, tilgung, disagioProz;
        bool disagioFinanziert;
        double gebuehr;
    };
    const std::vector<Kredit> kredite = {
        {100000, 5, 2, 0, false, 0},      {100000, 4, 3, 2, true, 0},     {150000, 3.5, 2, 0, false, 1000},
        {200000, 6, 1, 3, true, 500},     {80000, 4.5, 5, 1, false, 0},
    };
    for (const Kredit& c : kredite) {
        // The sum merely labels the case; it differs for each row, for example 100005 for the
        // first and 100004 for the second.
        SCOPED_TRACE(c.nominal + c.zins);
        THypoFormLogik l(false);
        auto bP = hypo();
        TKreditHypoObject& b = *bP;
        b.NominalBetrag = c.nominal;
        b.NominalZins = c.zins;
        b.AnfangstilgungProz = c.tilgung;
        b.DisagioProzent = c.disagioProz;
        b.MitFinanziert = c.disagioFinanziert;
        b.Wertermittlung = c.gebuehr;
        l.LoadBlock(b);
        // The fixture's disagio amount and its instalment of 6,000 a year do not fit the new
        // figures. This call derives the amount from the percentage, the next one the instalment
        // from the rates.
        l.Kopplung(F::DisagioProz);
        l.Kopplung(F::NominalZins);
        ASSERT_DOUBLE_EQ(l.Kopie().DisagioBetrag, c.nominal * c.disagioProz / 100);
        const THypoUeberblick u = l.CalcPreview();

        // The schedule by hand: monthly interest on the debt, instalment R until it is repaid.
        const double q = c.zins / 1200;
        const double rate = c.nominal * (c.zins + c.tilgung) / 1200;
        const double disagio = c.nominal * c.disagioProz / 100;
        // The disagio is subtracted whether it is financed or not: kept back from the payout or
        // paid separately on day 0, it leaves the borrower the same net sum. The fee lowers the
        // sum in the same way.
        std::vector<std::pair<int, double>> flows{{0, c.nominal - disagio - c.gebuehr}};
        double rest = c.nominal;
        int monat = 0;
        // Ends because each row has a repayment above 0, so the instalment exceeds the interest
        // and the debt shrinks. The small limit absorbs a rounding remainder after the last
        // payment.
        while (rest > 1e-9) {
            ++monat;
            // The last payment is just the remaining debt with its interest, not a full
            // instalment.
            const double zahlung = std::min(rate, rest * (1 + q));
            rest = rest * (1 + q) - zahlung;
            // Each month counts 30 days, which fits the first instalment on 1 February after the
            // contract on 1 January. Payments are negative, the payout is positive.
            flows.push_back({monat * 30, -zahlung});
        }
        ASSERT_TRUE(u.EffZins);
        EXPECT_NEAR(*u.EffZins, interneRendite(flows), 0.002);
        // The instalment is the annuity of the closed-form term n = -ln(1 - N q / R) / ln(1 + q).
        const double n = -std::log(1 - c.nominal * q / rate) / std::log(1 + q);
        // In the first row R = 583.33 and n is about 301.29. Put into the annuity formula, this
        // unrounded n gives R back, so the overview's instalment is checked by a second route.
        EXPECT_NEAR(u.Anfangsrate, c.nominal * q / (1 - std::pow(1 + q, -n)), 0.01);
        EXPECT_NEAR(u.LaufzeitMonate, std::ceil(n), 1.0);
        // A fractional term needs one more, smaller payment: 301.29 gives 302 months. Subtracting
        // 1e-9 keeps a whole n that rounding has pushed slightly up from counting an extra month.
        EXPECT_EQ(monat, static_cast<int>(std::ceil(n - 1e-9)));
    }
}

TEST(HypoFormLogik, ARateTheEngineCannotFindShowsADash)
{
    EXPECT_EQ(EffZinsText(std::nullopt), QStringLiteral("–"));
    // Three decimals with the German decimal comma, so 5.1162 is cut to 5,116.
    EXPECT_EQ(EffZinsText(5.1162), QStringLiteral("5,116 %"));
    THypoFormLogik l(false);
    auto bP = hypo();
        TKreditHypoObject& b = *bP;
    b.AnfangstilgungProz = 0;
    b.AnfangsTilgungDEM = 0;
    b.NominalZins = 0;
    l.LoadBlock(b);
    const THypoUeberblick u = l.CalcPreview();
    if (!u.EffZins) {
        EXPECT_EQ(EffZinsText(u.EffZins), QStringLiteral("–"));
    }
}

TEST(KopieFelder, NumberFieldsReadEmptyAsZeroAndKeepTheValueOnUnreadableText)
{
    // An empty wert stands for text that cannot be read, as opposed to a valid 0. The dot groups
    // thousands and the comma marks decimals, so "1.234,5" is 1234.5; a percent sign is ignored,
    // which makes a lone "%" count as empty and give 0.
    struct Fall {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {{"", 0.0}, {"  ", 0.0}, {"1.234,5", 1234.5}, {"4,5 %", 4.5}, {"abc", std::nullopt}, {"%", 0.0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(TKopieFelder<TKreditHypoObject>::Lesen(QString::fromLatin1(f.text)), f.wert) << f.text;
}
