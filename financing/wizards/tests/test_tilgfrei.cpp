// The interest-only loan calculator: couplings, date rules and the rate table without widgets, the
// schedule's events and the effective rate against an internal rate computed here, then the dialog
// and the sample plan's block through the shell's hook.
#include "financing/wizards/frmTilgFrei.h"
#include "financing/wizards/WizardDienste.h"
#include "financing/wizards/frmBauspDa.h"
#include "financing/wizards/frmLebensver.h"
#include "financing/calculators/forms/frmHypothek.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "shell/commands/uHilfe.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestHome.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

// GoogleTest finds this overload through argument-dependent lookup. QString lives in the global
// namespace, so the function has to stand outside px and the unnamed namespace for a failed
// comparison to print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;

namespace {

using F = TTilgFreiLogik::Feld;
using D = TTilgFreiLogik::Datum;

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate qd(double d) { return dateFromDayNumber(d); }

// 100,000 at 5 %, contract 1.1.2026, interest settled monthly at the start of the month, ten years.
std::unique_ptr<TKreditHypoObject> tilgfrei()
{
    // Built as the interest-only type but filled and returned as the mortgage base, which is what
    // the logic classes and the dialog take.
    auto p = std::make_unique<TKreditTilgFreiObject>(QStringLiteral("Endfällig"));
    TKreditHypoObject& b = *p;
    b.Bezeichnung = QStringLiteral("Endfällig");
    b.NominalBetrag = 100000;
    b.NominalZins = 5;
    b.VertragAbDate = dn(2026, 1, 1);
    b.VerrechnungsDate = dn(2026, 2, 1);
    b.VMNTermin = 0;
    b.Termin = 0;
    // The fixed period is held in days of a 360-day year, so ten years are 10 × 360 = 3600.
    // Several tests below rely on this number, on the contract date 1.1.2026 and on the nominal
    // amount of 100000.
    b.Zinsfestschriebung = 3600;
    b.LfdGebBeginn = b.LfdGebBeginn2 = b.VertragAbDate;
    return p;
}

// Holds the process-wide calculation settings at fixed values for as long as it lives. The member
// initialiser copies them before the constructor body changes them, and the destructor puts the
// copy back even when an ASSERT leaves the test early. It must be a named local that outlives the
// calculation.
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

QString ereignisse(const THypo& h)
{
    QStringList s;
    for (const THypoRec& e : h.Events())
        s << QStringLiteral("%1:%2:%3:%4").arg(e.Code).arg(e.Text).arg(e.Code == HypoCode::Nominalzins || e.Code == HypoCode::Zinswechsel ? e.Zins : e.Betrag, 0, 'f', 2).arg(formatDate(e.Datum));
    return s.join(QLatin1Char('|'));
}

// Counts events of one code. An empty text, which is the default, matches any text, so the caller
// can narrow the count where several events share a code.
int zaehle(const THypo& h, int code, const QString& text = {})
{
    int n = 0;
    for (const THypoRec& e : h.Events())
        if (e.Code == code && (text.isEmpty() || e.Text == text))
            ++n;
    return n;
}

// Internal rate of 30/360 cash flows (days from the payout, amounts signed), by bisection.
double interneRendite(const std::vector<std::pair<int, double>>& flows)
{
    const auto npv = [&](double r) {
        double s = 0;
        for (auto [tage, betrag] : flows)
            s += betrag / std::pow(1 + r, tage / 360.0);
        return s;
    };
    double lo = -0.5, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        if ((npv(lo) > 0) == (npv(mid) > 0))
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2 * 100;
}

// Calculates the plan first and then writes one line per row with date, text, payment and balance.
// Amounts are cut to two decimals, so two plans compare equal when they agree to the cent.
QString planText(THypo& h)
{
    h.CalcPlan();
    QStringList s;
    for (const TPlanZeile& z : h.GetPlanZeilen())
        s << QStringLiteral("%1 %2 %3 %4").arg(formatDate(z.Datum), z.Text).arg(z.Zahlung, 0, 'f', 2).arg(z.Saldo, 0, 'f', 2);
    return s.join(QLatin1Char('\n'));
}

} // namespace

// The fields of the working copy are set directly and Kopplung is then told which one changed, as
// an edit in the form would do. The steps build on each other, so the expected payouts depend on
// their order.
TEST(TilgFreiLogik, FeePairsAndThePayoutAmount)
{
    TTilgFreiLogik l;
    auto b = tilgfrei();
    l.LoadBlock(*b);
    TKreditHypoObject& k = l.Kopie();
    // 2 % of 100000 gives an amount of 2000. As long as it is not financed with the loan the
    // payout stays at 100000, and ticking it takes the 2000 off.
    k.DisagioProzent = 2;
    l.Kopplung(F::DisagioProz);
    EXPECT_DOUBLE_EQ(k.DisagioBetrag, 2000);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 100000);
    k.MitFinanziert = true;
    l.Kopplung(F::DisagioFinanziert);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 98000);

    // "als Abschlag" ticks "mitfinanziert"; clearing "mitfinanziert" clears it and the payout grows back.
    k.KreditGebuehrDEM = 1000;
    // Here the amount is entered and the percentage follows: 1000 of 100000 is 1 %. As a deduction
    // it lowers the payout from 98000 to 97000.
    l.Kopplung(F::KreditGebDEM);
    EXPECT_DOUBLE_EQ(k.KreditGebuehrProz, 1);
    k.KreditGebAbschlag = true;
    l.Kopplung(F::KreditGebAbschlag);
    EXPECT_TRUE(k.KreditgebMitFinanz);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 97000);
    k.KreditgebMitFinanz = false;
    l.Kopplung(F::KreditGebFinanziert);
    EXPECT_FALSE(k.KreditGebAbschlag);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 98000);
    // The same coupling for two more fees, driven through member pointers so that one body serves
    // both. Each pass starts from a payout of 98000 and expects 97500 with the fee of 500
    // deducted.
    for (auto [betrag, abschlag, fin, fAb] : {std::tuple{&TKreditHypoObject::EinGeb, &TKreditHypoObject::EinGebZuschlag,
                                                         &TKreditHypoObject::EinGebMitFinaz, F::EinGebZuschlag},
                                              std::tuple{&TKreditHypoObject::CAPGebuehrDEM, &TKreditHypoObject::CAPGebAbschlag,
                                                         &TKreditHypoObject::CAPgebMitFinanz, F::CapAbschlag}}) {
        k.*betrag = 500;
        k.*abschlag = true;
        l.Kopplung(fAb);
        EXPECT_TRUE(k.*fin);
        EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 97500);
        // Taking the deduction back restores 98000, without which the next pass would start 500
        // too low.
        k.*abschlag = false;
        l.Kopplung(fAb);
    }
    // The amounts follow their percentages when the nominal amount changes; without one they are 0.
    k.NominalBetrag = 50000;
    l.Kopplung(F::NominalBetrag);
    EXPECT_DOUBLE_EQ(k.DisagioBetrag, 1000);
    // With a nominal amount of 0 there is nothing to relate the 700 to, so the percentage becomes
    // 0 instead of the result of a division by zero.
    k.NominalBetrag = 0;
    l.Kopplung(F::NominalBetrag);
    k.DisagioBetrag = 700;
    l.Kopplung(F::DisagioBetrag);
    EXPECT_DOUBLE_EQ(k.DisagioProzent, 0);
    k.NominalBetrag = 300000;
    // 300000 lies above the maximum of 250000, while a maximum of 0 means that there is no limit.
    EXPECT_TRUE(l.UeberMaximum(250000));
    EXPECT_FALSE(l.UeberMaximum(0));
}

// Dates are checked in the engine's calendar of 30-day months. LoadBlock already corrects the
// dates it is given, and after a direct change to the copy SyncDates has to be called with the
// date that moved.
TEST(TilgFreiLogik, DateRules)
{
    TTilgFreiLogik l;
    auto b = tilgfrei();
    b->VMNTermin = 2;
    b->VertragAbDate = dn(2026, 5, 31);
    b->VerrechnungsDate = dn(2026, 5, 31);
    l.LoadBlock(*b);
    TKreditHypoObject& k = l.Kopie();
    // 31.05. becomes 30.05., itself a month end: the first settlement lies at 30.06. at the earliest.
    EXPECT_EQ(qd(k.VertragAbDate), QDate(2026, 5, 30));
    EXPECT_EQ(qd(l.MinVerrechnung()), QDate(2026, 6, 30));
    EXPECT_EQ(qd(k.VerrechnungsDate), QDate(2026, 6, 30));
    // From 15.05. the end of the same month still lies ahead, so the earliest settlement is 30.05.
    // and not the end of June as above.
    k.VertragAbDate = dn(2026, 5, 15);
    l.SyncDates(D::Vertrag);
    EXPECT_EQ(qd(l.MinVerrechnung()), QDate(2026, 5, 30));

    // Moving the contract date by a month moves both end dates and keeps the day counts.
    k.BZinsfreieMonate = 6;
    // Both end dates are taken before the contract moves. They are derived from the contract date
    // plus a stored length, so 15.05.2036 becomes 15.06.2036 while the stored 3600 stays as it is.
    const QDate ende = qd(l.LaufzeitEnde()), frei = qd(l.ZinsfreiEnde());
    k.VertragAbDate = dn(2026, 6, 15);
    l.SyncDates(D::Vertrag);
    EXPECT_EQ(qd(l.LaufzeitEnde()), ende.addMonths(1));
    EXPECT_EQ(qd(l.ZinsfreiEnde()), frei.addMonths(1));
    EXPECT_EQ(k.Zinsfestschriebung, 3600);
    // Setting the end date works the other way round and stores the length: 15.06.2026 to
    // 15.06.2046 is 20 × 360 = 7200 days.
    l.SetLaufzeitEnde(dn(2046, 6, 15));
    EXPECT_EQ(k.Zinsfestschriebung, 7200);
    // A term longer than the field holds stops at its limit instead of turning negative.
    l.SetLaufzeitEnde(dn(2200, 1, 1));
    EXPECT_EQ(k.Zinsfestschriebung, 32767);
}

// The day counts of "Zinsfrei bis" and of the fixed period or term are held to what the block's
// fields store, in the mortgage, the repayment-loan and the interest-only forms alike: a far date
// stops at the limit instead of wrapping to a negative count, a date before the contract gives 0.
TEST(TilgFreiLogik, DayCountsOfEveryLoanFormStopAtTheFieldsLimit)
{
    THypoFormLogik hypo(false), tilg(true);
    TTilgFreiLogik frei;
    auto b = tilgfrei();
    hypo.LoadBlock(*b);
    tilg.LoadBlock(*b);
    frei.LoadBlock(*b);
    // Puts the three forms behind one shape: a reference to the working copy and two setters. The
    // setters are wrapped because the interest-only logic names its end date differently, although
    // the same field is written.
    struct Form {
        const char* name;
        TKreditHypoObject& k;
        std::function<void(double)> zinsfrei, ende;
    };
    // The lambdas and the references point into the three logic objects above, which therefore
    // have to outlive this table.
    const Form formen[] = {
        {"Hypothek", hypo.Kopie(), [&](double d) { hypo.SetZinsfreiEnde(d); }, [&](double d) { hypo.SetZinsfestEnde(d); }},
        {"Tilgungsdarlehen", tilg.Kopie(), [&](double d) { tilg.SetZinsfreiEnde(d); }, [&](double d) { tilg.SetZinsfestEnde(d); }},
        {"Tilgungsfrei", frei.Kopie(), [&](double d) { frei.SetZinsfreiEnde(d); }, [&](double d) { frei.SetLaufzeitEnde(d); }},
    };
    for (const Form& f : formen) {
        SCOPED_TRACE(f.name);
        // The interest-free time is stored in whole months, unlike the fixed period, which is
        // stored in days: 1.1. to 1.7.2026 gives 6.
        f.zinsfrei(dn(2026, 7, 1));
        EXPECT_EQ(f.k.BZinsfreieMonate, 6);
        // From 2026 to 5000 there are 2974 × 12 = 35688 months, more than the field's 32767.
        f.zinsfrei(dn(5000, 1, 1));
        EXPECT_EQ(f.k.BZinsfreieMonate, 32767);
        // Tested after the far date on purpose: the field holds 32767 at this point, so the 0
        // shows that an earlier date really overwrites it.
        f.zinsfrei(dn(2025, 1, 1));
        EXPECT_EQ(f.k.BZinsfreieMonate, 0);
        f.ende(dn(5000, 1, 1));
        EXPECT_EQ(f.k.Zinsfestschriebung, 32767);
        f.ende(dn(2025, 1, 1));
        EXPECT_EQ(f.k.Zinsfestschriebung, 0);
    }
}

// Row numbers in this table count from 1. It shows at least ten rows, filled or not, and grows
// beyond that with its records.
TEST(TilgFreiLogik, RateTable)
{
    TZinsTabelle t;
    EXPECT_EQ(t.ZeilenAnzahl(), 10);
    std::vector<TDatumWert> liste;
    // Filled backwards, from 2038 down to 2027, so that the order found afterwards can only come
    // from the table's own sorting.
    for (int i = 12; i >= 1; --i)
        liste.push_back({dn(2026 + i, 1, 1), 4.0 + i / 10.0, {}});
    t.Fuellen(liste);
    // Twelve records: twelve data rows under the header, in date order.
    ASSERT_EQ(t.ZeilenAnzahl() + 1, 13);
    EXPECT_EQ(qd(t.Zeile(1).Datum), QDate(2027, 1, 1));
    EXPECT_EQ(t.Zeile(1).Satz, QStringLiteral("4,10000"));

    TZinsTabelle z;
    for (int i = 1; i <= 10; ++i)
        z.Hinzufuegen(dn(2027, i, 1), QStringLiteral("4"));
    EXPECT_EQ(z.ZeilenAnzahl(), 10);
    // A date that is already in the table refuses an addition even with another rate. An
    // unreadable rate refuses too, but 0 is a valid rate.
    EXPECT_FALSE(z.KannHinzufuegen(dn(2027, 3, 1), QStringLiteral("5")));
    EXPECT_FALSE(z.KannHinzufuegen(dn(2028, 3, 1), QStringLiteral("x")));
    EXPECT_TRUE(z.KannHinzufuegen(dn(2028, 3, 1), QStringLiteral("0")));
    // The same date with another rate may be changed; with the same rate not.
    EXPECT_EQ(z.KannAendern(3, dn(2027, 3, 1), QStringLiteral("5")), std::optional<bool>(true));
    // The rates are compared as numbers and not as text, so "4,0" counts as the 4 already there
    // and nothing would change.
    EXPECT_EQ(z.KannAendern(3, dn(2027, 3, 1), QStringLiteral("4,0")), std::optional<bool>(false));
    // 1.4.2027 belongs to row 4, and moving row 3 onto it would give one date two rates.
    EXPECT_EQ(z.KannAendern(3, dn(2027, 4, 1), QStringLiteral("5")), std::optional<bool>(false));
    EXPECT_EQ(z.KannAendern(3, dn(2029, 4, 1), QStringLiteral("5")), std::optional<bool>(true));
    // An unreadable rate gives no answer at all, which keeps it apart from a readable change that
    // is not allowed.
    EXPECT_EQ(z.KannAendern(3, dn(2029, 4, 1), QStringLiteral("abc")), std::nullopt);
    // An eleventh change grows the table; deleting one shrinks it back.
    EXPECT_EQ(z.Hinzufuegen(dn(2028, 1, 1), QStringLiteral("3,5")), 11);
    EXPECT_EQ(z.ZeilenAnzahl(), 11);
    // Loeschen returns the row to stand on next: the same number if a record moved up into it,
    // otherwise the one before. Deleting row 11 of 11 gives 10, and deleting row 1 gives 1.
    EXPECT_EQ(z.Loeschen(11), 10);
    EXPECT_EQ(z.ZeilenAnzahl(), 10);
    EXPECT_EQ(z.Loeschen(1), 1);
    EXPECT_EQ(z.ZeilenAnzahl(), 10);
    // Nine records are left, so row 10 is only an empty row of the minimum display and cannot be
    // deleted.
    EXPECT_FALSE(z.KannLoeschen(10));
    EXPECT_EQ(z.Loeschen(9), 8);

    // Dates before the contract move to it; an unreadable rate refuses with its row.
    z.Aendern(2, dn(2020, 1, 1), QStringLiteral("4,x"));
    z.DatenBegrenzen(dn(2026, 1, 1));
    EXPECT_EQ(qd(z.Zeile(2).Datum), QDate(2026, 1, 1));
    std::vector<TDatumWert> out;
    const auto fehler = z.Liste(out);
    ASSERT_TRUE(fehler);
    // The row in the result counts from 0, for use as an index, while the message counts from 1
    // for the user. Both mean the same record.
    EXPECT_EQ(fehler->Zeile, 1);
    EXPECT_TRUE(fehler->Meldung.contains(QStringLiteral("Zeile 2"))) << fehler->Meldung.toStdString();
    // The strict list refuses as a whole, but this one leaves out the unreadable record and
    // returns the other seven of eight.
    EXPECT_EQ(z.LesbareListe().size(), 7u);
}

// An interest-only loan has no special payments and no changes of repayment, so lists of that kind
// coming in with a block are emptied when the grids are written back. Rate changes and partial
// payouts stay.
TEST(TilgFreiLogik, GridsToListsOnOk)
{
    TTilgFreiLogik l;
    auto b = tilgfrei();
    b->Sonderzahlungen.push_back({dn(2027, 1, 1), 1000, 0, 1, {}});
    b->Tilgungswechsel.push_back({dn(2027, 1, 1), 2, {}});
    b->Zinswechsel.push_back({dn(2030, 1, 1), 6, {}});
    b->TeilAuszahlungen.push_back({dn(2026, 1, 1), 100, {}});
    l.LoadBlock(*b);
    // The caller's block is not touched by the working copy.
    l.Kopie().NominalZins = 7;
    EXPECT_DOUBLE_EQ(b->NominalZins, 5);
    EXPECT_EQ(b->Sonderzahlungen.size(), 1u);
    l.Zinsen.Hinzufuegen(dn(2032, 1, 1), QStringLiteral("0"));
    // The result carries an error, so false means success here and true, as at the end of this
    // test, means refused.
    ASSERT_FALSE(l.GridsToLists());
    const TKreditHypoObject& k = l.Kopie();
    EXPECT_TRUE(k.Sonderzahlungen.empty());
    EXPECT_TRUE(k.Tilgungswechsel.empty());
    ASSERT_EQ(k.Zinswechsel.size(), 2u);
    // The change to 0 % has to survive: a zero rate is a real entry and not an empty row.
    EXPECT_DOUBLE_EQ(k.Zinswechsel[1].Wert, 0);
    EXPECT_EQ(k.TeilAuszahlungen.size(), 1u);
    l.Zinsen.Hinzufuegen(dn(2033, 1, 1), QStringLiteral("sechs"));
    EXPECT_TRUE(l.GridsToLists());
}

TEST(TilgFreiLogik, ScheduleEvents)
{
    Settings s;
    // One case of the table: setup changes the loaded copy and its grids before the calculation,
    // and check reads the finished schedule and the overview figures.
    struct Fall {
        const char* name;
        std::function<void(TKreditHypoObject&, TTilgFreiLogik&)> setup;
        std::function<void(const THypo&, const THypoUeberblick&)> check;
    };
    const std::vector<Fall> faelle = {
        {"one payout at the contract date",
         [](TKreditHypoObject&, TTilgFreiLogik&) {},
         [](const THypo& h, const THypoUeberblick& u) {
             // The payout lies on the contract date itself, so no separate event is needed to mark
             // the contract.
             EXPECT_EQ(zaehle(h, HypoCode::Auszahlung, QStringLiteral("Vertragsabschluss")), 0);
             EXPECT_EQ(zaehle(h, HypoCode::Abschluss), 1);
             // The final repayment with the last settlement's interest.
             EXPECT_NEAR(u.RateNach, 100000 + 100000 * 0.05 / 12, 0.01);
             EXPECT_NEAR(u.Anfangsrate, 100000 * 0.05 / 12, 0.01);
         }},
        {"60/40 with a rate surcharge of 0,5",
         [](TKreditHypoObject& k, TTilgFreiLogik& l) {
             // The surcharge holds until the last part is paid out: 5 + 0.5 = 5.5 % from the
             // start, then a change back to 5 % on 1.7.2026.
             k.TeilZinsZuschlag = 0.5;
             l.Teil.Fuellen({{dn(2026, 1, 1), 60, {}}, {dn(2026, 7, 1), 40, QStringLiteral("Rest")}});
         },
         [](const THypo& h, const THypoUeberblick&) {
             EXPECT_DOUBLE_EQ(h.Event(h.FindEventByKind(HypoCode::Nominalzins)).Zins, 5.5);
             const int w = h.FindEventByKind(HypoCode::Zinswechsel);
             // The search gives a negative index when there is no such event, so this has to be
             // asserted before the index is used.
             ASSERT_GE(w, 0);
             EXPECT_DOUBLE_EQ(h.Event(w).Zins, 5);
             EXPECT_EQ(qd(h.Event(w).Datum), QDate(2026, 7, 1));
         }},
        {"a later first payout and the surcharge fee",
         [](TKreditHypoObject& k, TTilgFreiLogik& l) {
             // The fee is 1 % of each part: 60 % of 100000 gives 600 and 40 % gives 400. The first
             // part comes two months after the contract, which is why the contract date gets an
             // event of its own.
             k.TeilZuschlag = 1;
             l.Teil.Fuellen({{dn(2026, 3, 1), 60, {}}, {dn(2026, 7, 1), 40, {}}});
         },
         [](const THypo& h, const THypoUeberblick&) {
             EXPECT_EQ(zaehle(h, HypoCode::Auszahlung, QStringLiteral("Vertragsabschluss")), 1);
             QList<double> zuschlaege;
             for (const THypoRec& e : h.Events())
                 if (e.Text == QStringLiteral("Zuschlag"))
                     zuschlaege << e.Betrag;
             EXPECT_EQ(zuschlaege, (QList<double>{600, 400}));
         }},
        {"a single payout row ignores the rate surcharge",
         [](TKreditHypoObject& k, TTilgFreiLogik&) { k.TeilZinsZuschlag = 0.5; },
         [](const THypo& h, const THypoUeberblick&) {
             EXPECT_DOUBLE_EQ(h.Event(h.FindEventByKind(HypoCode::Nominalzins)).Zins, 5);
             EXPECT_EQ(zaehle(h, HypoCode::Zinswechsel), 0);
         }},
        {"unreadable and zero rates",
         [](TKreditHypoObject&, TTilgFreiLogik& l) {
             // For the calculation an unreadable rate is skipped, whereas GridsToLists refuses it.
             // One change remains, and it is the one to 0 %.
             l.Zinsen.Hinzufuegen(dn(2028, 1, 1), QStringLiteral("vier"));
             l.Zinsen.Hinzufuegen(dn(2029, 1, 1), QStringLiteral("0"));
         },
         [](const THypo& h, const THypoUeberblick&) {
             ASSERT_EQ(zaehle(h, HypoCode::Zinswechsel), 1);
             EXPECT_DOUBLE_EQ(h.Event(h.FindEventByKind(HypoCode::Zinswechsel)).Zins, 0);
         }},
        {"the three kinds of one-off fee",
         [](TKreditHypoObject& k, TTilgFreiLogik& l) {
             // The three fees differ in how they are marked: deducted from the payout, financed
             // only, and neither. Only the first one lowers the payout, hence 100000 - 300 = 99700
             // below.
             k.EinGeb = 300;
             k.EinGebMitFinaz = k.EinGebZuschlag = true;
             k.EinGeb2 = 200;
             k.EinGebMitFinaz2 = true;
             k.SonstigeGebuehren = 100;
             l.Kopplung(F::EinGebZuschlag);
         },
         [](const THypo& h, const THypoUeberblick& u) {
             QStringList art;
             for (const THypoRec& e : h.Events())
                 if (e.Text == QStringLiteral("Sondergeb.") || e.Text == QStringLiteral("Sonstige Geb."))
                     art << QStringLiteral("%1/%2/%3").arg(e.Code).arg(e.Finanziert).arg(e.Betrag);
             // Sorted because the check is about the kinds of event and not about their order in
             // the schedule.
             art.sort();
             EXPECT_EQ(art, (QStringList{QStringLiteral("95/0/100"), QStringLiteral("95/1/200"), QStringLiteral("96/1/300")}));
             // The financed loan fee counts in the loan amount.
             EXPECT_NEAR(u.Darlehensbetrag, 100000, 0.01);
             EXPECT_NEAR(u.Auszahlung, 99700, 0.01);
         }},
        {"term 0: no closing and no final repayment",
         [](TKreditHypoObject& k, TTilgFreiLogik&) { k.Zinsfestschriebung = 0; },
         [](const THypo& h, const THypoUeberblick&) {
             EXPECT_EQ(zaehle(h, HypoCode::Abschluss), 0);
             EXPECT_EQ(zaehle(h, HypoCode::Sonderzahlung, QStringLiteral("Ablösebetrag")), 0);
         }},
        {"interest due at the end settles with kind 20",
         [](TKreditHypoObject& k, TTilgFreiLogik&) { k.ZinsEndfaellig = true; },
         [](const THypo& h, const THypoUeberblick&) {
             EXPECT_EQ(zaehle(h, HypoCode::VerrechnungKumuliert), 1);
             EXPECT_EQ(zaehle(h, HypoCode::Verrechnung), 0);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TTilgFreiLogik l;
        auto b = tilgfrei();
        // Switched off on purpose: Berechnen has to turn the final repayment on by itself, which
        // is checked after the calculation.
        b->Abloesung = false;
        l.LoadBlock(*b);
        // Runs after LoadBlock because it works on the copy. The logic and the block are new for
        // each case, so nothing carries over from the one before.
        f.setup(l.Kopie(), l);
        const THypoUeberblick u = l.Berechnen();
        EXPECT_TRUE(l.Kopie().Abloesung);
        SCOPED_TRACE(ereignisse(*l.Kopie().Hypo).toStdString());
        f.check(*l.Kopie().Hypo, u);
    }
}

TEST(TilgFreiLogik, EffectiveRateAgainstAnIndependentInternalRate)
{
    Settings s;
    for (int jahre : {5, 10, 15}) {
        for (bool finanziert : {true, false}) {
            // Encodes both loop values in one number: 101 is ten years with the disagio financed,
            // 50 is five years without.
            SCOPED_TRACE(jahre * 10 + finanziert);
            TTilgFreiLogik l;
            auto b = tilgfrei();
            b->Zinsfestschriebung = static_cast<std::int16_t>(jahre * 360);
            l.LoadBlock(*b);
            TKreditHypoObject& k = l.Kopie();
            k.DisagioProzent = 2;
            // Financed or not, the borrower has the same money in hand, so both variants are
            // measured against the same flows.
            k.MitFinanziert = finanziert;
            l.Kopplung(F::DisagioProz);
            k.Wertermittlung = 500;
            k.KontoFuehrungsgebuehr = 60;
            const THypoUeberblick u = l.Berechnen();
            // By hand: the payout less the disagio and the valuation fee, monthly interest on the
            // nominal amount, the yearly account fee at each year's end (day 359 of the 30/360
            // year), the nominal repaid with the last interest at the end of the term.
            const double disagio = 2000;
            // The borrower receives 100000 - 2000 - 500 = 97500 on day 0. Receipts are positive
            // and payments negative.
            std::vector<std::pair<int, double>> flows{{0, 100000 - disagio - 500}};
            for (int m = 1; m <= jahre * 12; ++m)
                flows.push_back({m * 30, -RoundTo2Dec(100000 * 0.05 / 12) - (m == jahre * 12 ? 100000 : 0)});
            for (int y = 1; y <= jahre; ++y)
                flows.push_back({y * 360 - 1, -60});
            ASSERT_TRUE(u.EffZins);
            EXPECT_NEAR(*u.EffZins, interneRendite(flows), 0.002);
            EXPECT_NEAR(u.RateNach, 100000 + 100000 * 0.05 / 12, 0.01);
            if (::testing::Test::HasFailure())
                std::cerr << planText(*l.Kopie().Hypo).toStdString() << std::endl;
            // The tolerance is narrower than the effect of rounding each month: over 15 years 180
            // × 416.67 would be 75000.60 and not 75000.
            EXPECT_NEAR(u.Zinsen, 100000 * 0.05 * jahre, 0.05);
        }
    }
}

// ------------------------------------------------------------------ the dialog

namespace {

// The dialog is created inside the Exec function, so the test has no pointer to it. This finds it
// among the visible top-level windows and returns null if none is open.
THypoTilgFreiForm* offeneForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<THypoTilgFreiForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(TilgFreiForm, CancelKeepsTheBlockAndNominalZeroHidesTheOverview)
{
    std::unique_ptr<TKreditHypoObject> block = tilgfrei();
    TKreditHypoObject* vorher = block.get();
    // Queued before the dialog opens and run by the dialog's own event loop, since Exec returns
    // only after the dialog has closed. The function therefore has to end by closing it. An ASSERT
    // in here leaves only this function and not the test.
    QTimer::singleShot(0, [] {
        THypoTilgFreiForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tilgungsfreies Darlehen"));
        EXPECT_TRUE(f->PageControl1->isTabVisible(THypoTilgFreiForm::Ueberblick));
        f->EDNominalBetrag->setText(QStringLiteral("0"));
        EXPECT_FALSE(f->PageControl1->isTabVisible(THypoTilgFreiForm::Ueberblick));
        EXPECT_FALSE(f->btnOk->isEnabled());
        EXPECT_FALSE(f->CalcNomByEffz->isEnabled());
        // An unreadable number keeps the previous value.
        f->EDNominalBetrag->setText(QStringLiteral("12a"));
        // The last readable entry was 0, so 0 stays in the copy and is not replaced by the 12 at
        // the start of "12a".
        EXPECT_DOUBLE_EQ(f->Logik().Kopie().NominalBetrag, 0);
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecHypoTilgFrei(block, true, false, 0));
    // After a cancel the caller still has the same object and not just an equal one, and the 0
    // typed in the dialog has not reached it.
    EXPECT_EQ(block.get(), vorher);
    EXPECT_DOUBLE_EQ(block->NominalBetrag, 100000);

    THypoTilgFreiForm f;
    EXPECT_TRUE(shell::HilfeSeite({}, f.objectName()).endsWith(QStringLiteral("hilfe_HypoTilgFreiForm.htm")));
    TZinsTabelleModel m(f.Logik().Zinsen);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
}

// Every page of the loan calculators is reachable by its tab as it stands: the window opens large
// enough for the whole tab row, no caption behind the tab bar's scroll buttons.
TEST(TilgFreiForm, EveryLoanFormShowsAllItsTabsWhole)
{
    auto variabel = std::make_unique<TKreditHypoObject>(QStringLiteral("Variabel"), true);
    variabel->Bezeichnung = QStringLiteral("Variabel");
    variabel->NominalBetrag = 200000;
    variabel->NominalZins = 3.5;
    variabel->AnfangstilgungProz = 2;
    variabel->VertragAbDate = dn(2026, 12, 1);
    THypoDarlehenVarForm hypo(false);
    hypo.LoadBlock(*variabel);
    THypoTilgFreiForm frei;
    // The block is a temporary that is gone after this statement. That works because the form
    // edits its own copy.
    frei.LoadBlock(*tilgfrei());
    TLebensversicherungsForm lv;
    // The building-savings calculator stands its tabs at the left: there the window grows in height.
    TBauspDaForm bauspar;
    struct Form {
        const char* name;
        QWidget* fenster;
        QTabWidget* seiten;
    };
    for (const Form& f : {Form{"Hypothek", &hypo, hypo.PageControl1}, Form{"Tilgungsfrei", &frei, frei.PageControl1},
                          Form{"Lebensversicherung", &lv, lv.PageControl}, Form{"Bausparvertrag", &bauspar, bauspar.PageControl1}}) {
        SCOPED_TRACE(f.name);
        // The tab bar gets its final geometry only when the window is shown and the pending layout
        // events have run, so measuring earlier would give meaningless rectangles.
        f.fenster->show();
        QCoreApplication::processEvents();
        const QTabBar* bar = f.seiten->tabBar();
        // Compares the space the whole row asks for with the space it has. If it did not fit, the
        // bar would need its scroll buttons.
        EXPECT_TRUE(bar->rect().contains(QRect(QPoint(0, 0), bar->sizeHint())));
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i)) {
                EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
            }
        }
        f.fenster->hide();
    }
    // The variable rate has no rate after a fixed period: its row goes whole, caption and unit too.
    EXPECT_TRUE(hypo.FENZB->isHidden());
    EXPECT_TRUE(hypo.LFENZB->isHidden());
    EXPECT_TRUE(hypo.FENZBEinheit->isHidden());
}

TEST(TilgFreiForm, UnreadableRateRefusesOkWithItsRow)
{
    std::unique_ptr<TKreditHypoObject> block = tilgfrei();
    // Answers the message box with OK and records it. A real box would wait for a user and stop
    // the test.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk});
    ScopedMsgBoxHandler scoped(boxes);
    QTimer::singleShot(0, [] {
        THypoTilgFreiForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        f->ShowPageByIndex(THypoTilgFreiForm::Zinswechsel);
        f->_DateTimePickerZins->setDate(QDate(2030, 1, 1));
        f->_EDZinProz->setText(QStringLiteral("6"));
        f->UpdateZinsButtons();
        ASSERT_TRUE(f->TransButtonAdd->isEnabled());
        f->TransButtonAdd->click();
        // After the addition the date in the picker is taken, so the same entry cannot be added
        // twice.
        EXPECT_FALSE(f->TransButtonAdd->isEnabled());
        QAbstractItemModel* m = f->StringGridZinsWechsel->model();
        // The grid takes the unreadable text as it is. It is judged only when OK is pressed, which
        // then keeps the form open and brings up the page with the faulty row.
        ASSERT_TRUE(m->setData(m->index(0, 1), QStringLiteral("6,x")));
        f->btnOk->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->PageControl1->currentIndex(), THypoTilgFreiForm::Zinswechsel);
        ASSERT_TRUE(m->setData(m->index(0, 1), QStringLiteral("6,25")));
        f->btnOk->click();
    });
    ASSERT_TRUE(ExecHypoTilgFrei(block, true, false, 0));
    // Exactly one message for two clicks on OK: the first was refused, the second went through
    // with 6,25.
    ASSERT_EQ(boxes->requests().size(), 1);
    const QString meldung = boxes->requests().front().text;
    EXPECT_TRUE(meldung.contains(QStringLiteral("Zeile 1"))) << meldung.toStdString();
    ASSERT_EQ(block->Zinswechsel.size(), 1u);
    EXPECT_DOUBLE_EQ(block->Zinswechsel[0].Wert, 6.25);
    EXPECT_EQ(block->Art, KreditLadeCode::TilgFrei);
}

// The sample financing file's interest-only loan opened through the shell's hook, a payout split
// entered, stored as a new block and loaded again.
TEST(TilgFreiForm, SamplePlanBlockThroughTheHookStoredAndLoadedAgain)
{
    test::TempHome home;
    const QString sample = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
    // The test works on a copy in the temporary home, because the block is saved further down and
    // the installed sample must stay unchanged.
    ASSERT_TRUE(QFile::copy(sample, file));
    data::financing::TDBMod mod;
    ASSERT_TRUE(mod.OpenDatabase(file));
    const QVariant planIndex = mod.Db().Value(QStringLiteral("SELECT FPlanIndex FROM FPlan_Master WHERE Bezeichnung = ?"),
                                              {QStringLiteral("Finanzierung Reihenhaus")});
    ASSERT_TRUE(planIndex.isValid());
    ASSERT_TRUE(mod.LocateFPlan(planIndex.toInt()));
    financing::TKreditSpeicher store(mod);
    const QVariant index = mod.Db().Value(QStringLiteral("SELECT HypothIndex FROM Hypoth WHERE FPlanIndex = ? AND TilgungsFrei"), {planIndex});
    ASSERT_TRUE(index.isValid());
    std::unique_ptr<TKreditBase> geladen = store.LoadKreditObject(index.toInt(), KreditLadeCode::TilgFrei);
    ASSERT_TRUE(geladen);
    // Ownership moves from the base pointer to the derived one in a single expression. The cast
    // relies on the load code, which asked for an interest-only loan.
    std::unique_ptr<TKreditHypoObject> block(static_cast<TKreditHypoObject*>(geladen.release()));

    // The shell reaches the dialog through a hook that this call sets, so it has to come before
    // the call through ShellDienste.
    InstallFinanzWizards();
    ASSERT_TRUE(FinanzWizardsInstalliert());
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    // Read before the dialog starts, because the function below needs it to date the second
    // payout.
    const double vertrag = block->VertragAbDate;
    QTimer::singleShot(0, [&] {
        THypoTilgFreiForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        f->resize(900, 600);
        f->ShowPageByIndex(THypoTilgFreiForm::Teilauszahlungen);
        TTeilZModel* m = f->TeilZ->Model();
        // Only the first share is entered. The second row is given just a date and a remark, and
        // the final repayment starting with "40." shows the overview taking part in the change.
        ASSERT_TRUE(m->setData(m->index(0, TTeilZModel::Prozent), 60.0));
        ASSERT_TRUE(m->setData(m->index(1, TTeilZModel::Datum), vertrag + 120));
        ASSERT_TRUE(m->setData(m->index(1, TTeilZModel::Bemerkung), QStringLiteral("Rohbau")));
        f->ShowPageByIndex(THypoTilgFreiForm::Ueberblick);
        EXPECT_NE(f->Wert(QStringLiteral("Effektivzins"))->text(), QStringLiteral("–"));
        EXPECT_TRUE(f->Wert(QStringLiteral("Ablösebetrag"))->text().startsWith(QStringLiteral("40.")));
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/tilgungsfrei.png")));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // If OK was refused the dialog is still open and its loop would run on without end, so the
        // reason is reported and the dialog cancelled.
        if (f->isVisible()) {
            ADD_FAILURE() << "OK was refused: " << f->ErrorString->text().toStdString();
            f->btnAbbrechen->click();
        }
    });
    ASSERT_TRUE(shell::ShellDienste().ExecHypoTilgFrei(block, true, false, 0));
    ASSERT_EQ(block->TeilAuszahlungen.size(), 2u);
    EXPECT_EQ(block->TeilAuszahlungen[1].Kommentar, QStringLiteral("Rohbau"));

    const std::int32_t neu = store.SaveKreditObject(KreditLadeCode::TilgFrei, *block);
    ASSERT_GE(neu, 0);
    std::unique_ptr<TKreditBase> zurueck = store.LoadKreditObject(neu, KreditLadeCode::TilgFrei);
    ASSERT_TRUE(zurueck);
    auto* h = static_cast<TKreditHypoObject*>(zurueck.get());
    // The schedule is built from the block's fields and is needed before planText can read it.
    // Building it for both blocks compares what was stored with what is in memory, row by row and
    // to the cent.
    h->FillHypo();
    block->FillHypo();
    EXPECT_EQ(planText(*h->Hypo), planText(*block->Hypo));
    EXPECT_EQ(h->Art, KreditLadeCode::TilgFrei);
}
