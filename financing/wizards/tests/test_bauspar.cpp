// The building-savings calculation: couplings, the savings and loan phases against figures computed
// here independently (30/360 simple interest settled yearly; the closed-form annuity), due dates,
// the grid checks, the tariff takeover and the small dialogs' arithmetic.
#include "financing/wizards/uBausparLogik.h"

#include "financing/wizards/tests/BausparVertrag.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"

#include <QDate>
#include <QMap>
#include <cmath>
#include <gtest/gtest.h>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate qd(double d) { return dateFromDayNumber(d); }
std::int64_t cents(double v) { return std::llround(v * 100); }

std::unique_ptr<TKreditBauObject> vertrag() { return test::BausparVertrag(); }

// Credit at the allocation computed here: deposits on their 30/360 days, simple interest on the
// balance without the interest of the running year, settled on each 30.12.
double guthabenGolden(double sparzins, const std::vector<std::pair<std::int32_t, double>>& einzahlungen, std::int32_t von,
                      std::int32_t zuteilung)
{
    double saldo = 0, zinsen = 0;
    std::int32_t t = von;
    int y, m, d;
    DecodeDay360(von, y, m, d);
    std::int32_t jahresende = EncodeDay360(y, 12, 30);
    auto laufen = [&](std::int32_t bis) {
        while (t < bis) {
            const std::int32_t stop = std::min(bis, jahresende);
            zinsen += saldo * sparzins / 100.0 * (stop - t) / 360.0;
            t = stop;
            if (t == jahresende) {
                saldo += std::round(zinsen * 100) / 100;
                zinsen = 0;
                jahresende += 360;
            }
        }
    };
    std::vector<std::pair<std::int32_t, double>> e = einzahlungen;
    std::sort(e.begin(), e.end());
    for (const auto& [tag, betrag] : e) {
        if (tag > zuteilung)
            break;
        laufen(tag);
        saldo += betrag;
    }
    laufen(zuteilung);
    return saldo + zinsen;
}

// Months and last instalment of an annuity loan paid monthly with the fixed instalment.
std::pair<int, double> annuitaetGolden(double darlehen, double nominal, double rate)
{
    const double i = nominal / 1200.0;
    const double n = -std::log(1 - darlehen * i / rate) / std::log(1 + i);
    const int voll = static_cast<int>(std::ceil(n)) - 1;
    const double rest = darlehen * std::pow(1 + i, voll) - rate * (std::pow(1 + i, voll) - 1) / i;
    return {voll + 1, rest * (1 + i)};
}

} // namespace

TEST(BausparKopplung, PercentagesAmountsAndContribution)
{
    auto b = vertrag();
    TBausparRechner r(*b);
    r.SetAbschlussProzent(1.6);
    EXPECT_EQ(cents(b->AbschlussGebuehrDEM), 160000);
    r.SetMindestBetrag(30000);
    EXPECT_DOUBLE_EQ(b->MindestGuthabenProz, 30);
    r.SetMindestBetrag(120000); // above the sum
    EXPECT_EQ(cents(b->MindestGuthabenDEM), cents(100000));
    EXPECT_DOUBLE_EQ(b->MindestGuthabenProz, 100);
    r.SetMindestProzent(40);
    r.SetBausparSumme(50000);
    EXPECT_EQ(cents(b->MindestGuthabenDEM), cents(20000));
    EXPECT_EQ(cents(b->AbschlussGebuehrDEM), cents(800));
    r.SetBausparSumme(0);
    r.SetAbschlussBetrag(500);
    EXPECT_EQ(b->AbschlussGebuehrProz, 0);

    struct Fall {
        double promille, zins, erwartet;
    } faelle[] = {{3, 4.5, 3.75}, {3, 5, 4.16667}, {6, 4.5, 6}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zins);
        r.SetBausparSumme(100000);
        b->MinTilBetrag = f.promille;
        b->NominalZins = f.zins;
        r.HebeTilgungsbeitrag();
        EXPECT_NEAR(b->MinTilBetrag, f.erwartet, 5e-6);
        EXPECT_EQ(cents(r.StandardRate), cents(100 * f.erwartet));
    }
}

TEST(BausparDaten, PremiumYearDueDatesAndWaitingTime)
{
    auto b = vertrag();
    TBausparRechner r(*b);
    r.Laden();
    b->BausparVertragDate = dn(2020, 3, 31);
    EXPECT_EQ(r.ErstesFoerderjahr(), 2020);
    b->BausparVertragDate = dn(2020, 4, 1);
    EXPECT_EQ(r.ErstesFoerderjahr(), 2021);

    // Monthly at the month end: an allocation on 30.06. pays first on 30.07.
    EXPECT_EQ(qd(TBausparRechner::CalcTerminNach(2, 0, dn(2027, 6, 30))), QDate(2027, 7, 30));
    EXPECT_EQ(qd(TBausparRechner::CalcTermin(2, 0, dn(2027, 6, 30))), QDate(2027, 6, 30));
    b->RateSchuessig = b->VerrechSchuessig = 2;
    b->RatenPeriode = b->VerrechPeriode = 0;
    b->Ratentermin = b->Zinsverech = dn(2020, 1, 30);
    b->ZuteilungLautBSK = dn(2027, 6, 30);
    r.UpdateTermine(QStringLiteral("ZuteilungsDate"));
    EXPECT_EQ(qd(b->Ratentermin), QDate(2027, 7, 30));
    EXPECT_EQ(qd(b->Zinsverech), QDate(2027, 7, 30));

    // The minimum balance after about a year, the waiting time 24 months.
    auto w = vertrag();
    w->MtlSparrate = 3500;
    w->Mindestwartezeit = 24;
    w->EndeDateFest = false;
    TBausparRechner rw(*w);
    rw.Laden();
    ASSERT_GT(rw.MindestDatum, 0);
    EXPECT_LT(DateToDay360(rw.MindestDatum) - DateToDay360(w->BausparVertragDate), 720);
    EXPECT_EQ(DateToDay360(rw.FruehesteZuteilung) - DateToDay360(w->BausparVertragDate), 720);
}

TEST(BausparSparphase, MinimumDateAllocationAndExistingContract)
{
    // An immediate deposit above the minimum: reached "before" the contract, so on the contract date.
    auto b = vertrag();
    b->Soforteinzahlung = 45000;
    b->MtlSparrate = 0;
    b->AltKredit = true;
    b->AbschlussGebuehrProz = 1;
    TBausparRechner r(*b);
    r.Laden();
    EXPECT_GE(r.MindestDatum, b->BausparVertragDate);
    EXPECT_LE(DateToDay360(r.MindestDatum), DateToDay360(b->BausparVertragDate) + 30);
    // An existing contract gets no closing fee, whatever the fields hold.
    EXPECT_GT(b->AbschlussGebuehrDEM, 0);
    for (int i = 0; i < b->SparHypo->EventCount(); ++i)
        EXPECT_NE(b->SparHypo->Event(i).Code, HypoCode::GebuehrZuschlag);

    // An allocation before the minimum date is raised to it, with the closing there.
    auto c = vertrag();
    c->ZuteilungLautBSK = dn(2021, 1, 1);
    TBausparRechner rc(*c);
    rc.Laden();
    ASSERT_GT(rc.MindestDatum, dn(2021, 1, 1));
    EXPECT_EQ(c->ZuteilungLautBSK, rc.MindestDatum);
    const int abschluss = c->SparHypo->FindEventByKind(HypoCode::Abschluss);
    ASSERT_GE(abschluss, 0);
    EXPECT_EQ(c->SparHypo->Event(abschluss).Tag, DateToDay360(rc.MindestDatum));
    EXPECT_GE(cents(rc.Guthaben), cents(c->MindestGuthabenDEM));
}

// Credit at allocation and the loan phase for five contracts against the figures computed here.
TEST(BausparSparphase, GoldenCreditAndLoanPhase)
{
    struct Fall {
        const char* name;
        double rate, sofort, zins, nominal, promille;
        int zuteilungJahr;
        double sonderBetrag; // yearly special payment from 1.7.2021, three times
    } faelle[] = {
        {"rate", 400, 0, 1, 3, 6, 2029, 0},
        {"sofort", 200, 10000, 2, 2.5, 5, 2028, 0},
        {"sonder", 300, 0, 1.5, 3.5, 7, 2028, 2000},
        {"hoch", 1000, 5000, 0.5, 4, 5, 2025, 0},
        {"beides", 250, 2500, 2.5, 2, 4, 2030, 1500},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto b = vertrag();
        b->MtlSparrate = f.rate;
        b->Soforteinzahlung = f.sofort;
        b->Sparzins = f.zins;
        b->NominalZins = f.nominal;
        b->MinTilBetrag = f.promille;
        b->MindestGuthabenProz = 1; // reached at once: the allocation stays where it is set
        b->EndeDateFest = true;
        b->Ende = b->ZuteilungLautBSK = dn(f.zuteilungJahr, 6, 30);
        b->Ratentermin = b->Zinsverech = dn(f.zuteilungJahr, 7, 30);
        TBausparRechner r(*b);
        r.Laden();
        if (f.sonderBetrag > 0) {
            r.SparGrid[0] = {QStringLiteral("3"), 4, QString::number(f.sonderBetrag), dn(2021, 7, 1), {}};
            r.BuildSparphase();
            r.BuildKreditphase();
        }

        std::vector<std::pair<std::int32_t, double>> ein;
        const std::int32_t start = DateToDay360(b->BausparVertragDate);
        const std::int32_t zut = DateToDay360(b->ZuteilungLautBSK);
        for (std::int32_t t = DateToDay360(b->BeginnDate); t <= DateToDay360(b->Ende); t += 30)
            ein.push_back({t, f.rate});
        if (f.sofort > 0)
            ein.push_back({start, f.sofort});
        for (int k = 0; k < 3 && f.sonderBetrag > 0; ++k)
            ein.push_back({EncodeDay360(2021 + k, 7, 1), f.sonderBetrag});
        const double golden = guthabenGolden(f.zins, ein, start - 1, zut);
        // The engine rounds each row's interest to cents; the golden figure rounds only the settlements.
        EXPECT_NEAR(r.Guthaben, golden, 0.25);

        b->KreditHypo->CalcPlan();
        const auto& k = b->KreditHypo->Rows();
        int raten = 0;
        double letzte = 0;
        for (int i = 0; i < k.Count(); ++i)
            if (k[i].Code == HypoCode::Rate || k[i].Code == HypoCode::Restschuld) {
                ++raten;
                letzte = k[i].Zahlung;
            }
        const auto [monate, schluss] = annuitaetGolden(100000 - r.Guthaben, f.nominal, 100000 / 1000.0 * f.promille);
        EXPECT_EQ(raten, monate);
        EXPECT_NEAR(letzte, schluss, 0.5);
    }
}

TEST(BausparSparphase, BuildersAgreeAndPremiums)
{
    auto b = vertrag();
    b->BausparVertragDate = dn(2020, 4, 1);
    b->BeginnDate = dn(2020, 4, 1);
    b->EndeDateFest = true;
    TBausparRechner r(*b);
    r.SparGrid[0] = {QStringLiteral("2"), 4, QStringLiteral("1.000,00 EUR"), dn(2021, 2, 1), QStringLiteral("Bonus")};
    r.SparGrid[1] = {QStringLiteral("3"), 0, QStringLiteral("0"), dn(2021, 2, 1), {}}; // amount 0: ignored
    r.KreditGrid[0] = {QStringLiteral("1"), 0, QStringLiteral("5000"), dn(2031, 6, 1), {}};
    r.PraemienGrid[0] = {QStringLiteral("2020"), QStringLiteral("45,06")}; // 31.03.2020: before the contract
    r.PraemienGrid[1] = {QStringLiteral("2021"), QStringLiteral("45,06")};
    r.PraemienGrid[2] = {QStringLiteral("20x1"), QStringLiteral("45,06")};

    const auto wop = [](const THypo& h) {
        std::vector<std::int32_t> tage;
        for (int i = 0; i < h.EventCount(); ++i)
            if (h.Event(i).Text == QLatin1String("WOP"))
                tage.push_back(h.Event(i).Tag);
        return tage;
    };
    const auto vergleiche = [&](bool berechtigt) -> std::vector<std::int32_t> {
        SCOPED_TRACE(berechtigt);
        b->WohnPraemBerechtigt = berechtigt;
        r.Laden(); // the block's lists into the grids would drop the edited rows: fill them again
        r.SparGrid[0] = {QStringLiteral("2"), 4, QStringLiteral("1.000,00 EUR"), dn(2021, 2, 1), QStringLiteral("Bonus")};
        r.SparGrid[1] = {QStringLiteral("3"), 0, QStringLiteral("0"), dn(2021, 2, 1), {}};
        r.KreditGrid[0] = {QStringLiteral("1"), 0, QStringLiteral("5000"), dn(2031, 6, 1), {}};
        r.PraemienGrid[0] = {QStringLiteral("2020"), QStringLiteral("45,06")};
        r.PraemienGrid[1] = {QStringLiteral("2021"), QStringLiteral("45,06")};
        r.PraemienGrid[2] = {QStringLiteral("20x1"), QStringLiteral("45,06")};
        r.CalcStandardRate();
        r.BuildSparphase();
        r.BuildKreditphase();
        // The premium of 2020 lies before the contract: OK would refuse it, the builders skip it.
        const auto fehler = r.CheckGrids();
        EXPECT_TRUE(fehler && fehler->Grid == TBausparFehler::Praemie && fehler->Zeile == 0);
        r.StoreLists();
        EXPECT_EQ(r.SonderSumme, 2000);
        const std::vector<std::int32_t> rechner = wop(*b->SparHypo);
        const auto kopie = b->Clone();
        auto& k = static_cast<TKreditBauObject&>(*kopie);
        k.FillHypo();
        EXPECT_EQ(wop(*k.SparHypo), rechner);
        EXPECT_EQ(k.SparHypo->EventCount(), b->SparHypo->EventCount());
        for (int i = 0; i < std::min(k.SparHypo->EventCount(), b->SparHypo->EventCount()); ++i) {
            EXPECT_EQ(k.SparHypo->Event(i).Code, b->SparHypo->Event(i).Code);
            EXPECT_EQ(k.SparHypo->Event(i).Tag, b->SparHypo->Event(i).Tag);
            EXPECT_EQ(k.SparHypo->Event(i).Betrag, b->SparHypo->Event(i).Betrag);
        }
        EXPECT_EQ(cents(k.Guthaben), cents(r.Guthaben));
        k.KreditHypo->CalcPlan();
        b->KreditHypo->CalcPlan();
        EXPECT_EQ(k.KreditHypo->Rows().Count(), b->KreditHypo->Rows().Count());
        EXPECT_EQ(cents(k.KreditHypo->Rows().Last().Zahlung), cents(b->KreditHypo->Rows().Last().Zahlung));
        return rechner;
    };
    // Premiums dated 31 March, only from the contract on, only for an eligible contract.
    EXPECT_EQ(vergleiche(true), (std::vector<std::int32_t>{EncodeDay360(2021, 3, 30)}));
    ASSERT_EQ(b->WohnPraemien.size(), 2u);
    EXPECT_EQ(qd(b->WohnPraemien[1].Datum), QDate(2021, 3, 31));
    // Not eligible: the stored premiums stay in the list but reach neither builder's plan.
    EXPECT_TRUE(vergleiche(false).empty());
    EXPECT_EQ(b->WohnPraemien.size(), 2u);
}

TEST(BausparGitter, ChecksAndStoring)
{
    auto b = vertrag();
    b->Ende = dn(2027, 1, 1);
    TBausparRechner r(*b);
    struct Fall {
        const char* name;
        TBausparSonderZeile zeile;
        bool kredit;
        int spalte;
        const char* text;
    } faelle[] = {
        {"count 0", {"0", 0, "100", dn(2021, 1, 1), {}}, false, 0, "Bitte gültige Anzahl der Zahlungen eingeben!"},
        {"count missing", {"", 0, "100", dn(2021, 1, 1), {}}, false, 0, "Bitte gültige Anzahl der Zahlungen eingeben!"},
        {"period missing", {"1", -1, "100", dn(2021, 1, 1), {}}, false, 1, "Bitte gültige Zahlungsperiode eingeben!"},
        {"date unreadable", {"1", 0, "100", -1, {}}, false, 3, "Bitte gültiges Datum eingeben!"},
        {"after saving", {"1", 0, "100", dn(2028, 1, 1), {}}, false, 3, "Datum liegt außerhalb der Ansparphase!"},
        {"before loan", {"1", 0, "100", dn(2026, 1, 1), {}}, true, 3, "Datum liegt außerhalb der Kreditphase!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.SparGrid.assign(TBausparRechner::kSonderZeilen, {});
        r.KreditGrid.assign(TBausparRechner::kSonderZeilen, {});
        r.SparGrid[0] = {"0", 0, "0", dn(1990, 1, 1), {}}; // amount 0: never checked
        (f.kredit ? r.KreditGrid : r.SparGrid)[1] = f.zeile;
        const auto fehler = r.CheckGrids();
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->Zeile, 1);
        EXPECT_EQ(fehler->Spalte, f.spalte);
        EXPECT_EQ(fehler->Text, QString::fromUtf8(f.text));
    }
    r.SparGrid.assign(TBausparRechner::kSonderZeilen, {});
    r.KreditGrid.assign(TBausparRechner::kSonderZeilen, {});
    r.PraemienGrid[3] = {QStringLiteral("2019"), QStringLiteral("10")};
    auto f = r.CheckGrids();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Text, QStringLiteral("Datum liegt nicht in der Ansparphase!"));
    EXPECT_EQ(f->Spalte, 2);
    r.PraemienGrid[3] = {};

    r.SparGrid[0] = {"2", 3, "0", dn(2021, 1, 1), {}};
    r.SparGrid[1] = {"2", 3, "150", dn(2021, 1, 1), QStringLiteral("x")};
    ASSERT_FALSE(r.CheckGrids());
    r.StoreLists();
    ASSERT_EQ(b->SonderzahlungenSpar.size(), 1u);
    EXPECT_EQ(b->SonderzahlungenSpar[0].Anzahl, 2);
    EXPECT_EQ(b->SonderzahlungenSpar[0].Rhythmus, 3);
    // Not eligible: the stored premiums are left as they were.
    b->WohnPraemien = {{dn(2021, 3, 31), 10, {}}};
    r.StoreLists();
    EXPECT_EQ(b->WohnPraemien.size(), 1u);

    // Counts beyond the limit date are lowered.
    const auto liste = TBausparRechner::Sonderzahlungen({{"10", 4, "100", dn(2020, 1, 1), {}}}, dn(2025, 6, 1));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Anzahl, 5);
}

TEST(BausparTarif, TakeoverCurrencyRhythmAndZero)
{
    QMap<QString, QVariant> row{{"F001", "Bausparkasse Nord"}, {"F007", "Classic"}, {"F008", 0}, {"F019", 1.6},
                                {"F027", 2.0}, {"F031", 0.5}, {"F049", 0}, {"F075", 6}, {"F117", "halbjährlich"},
                                {"F118", "quartal"}, {"F135", 10}, {"F146", 24}, {"F005", "info@example.org"}};
    const auto feld = [&](const QString& n) { return row.value(n); };
    auto b = vertrag();
    b->RatenPeriode = 4;
    b->VerrechPeriode = 0;
    UebernehmeBausparTarif(feld, *b, true, 1.95583);
    EXPECT_EQ(b->Bausparnummer, QStringLiteral("Bausparkasse Nord"));
    EXPECT_EQ(cents(b->KtoGebuehrSpar), 1956);
    EXPECT_NEAR(b->KtoGebuehrKredit, 19.5583, 1e-9);
    EXPECT_EQ(b->DarlGebuehr, 2.0); // a percentage: no factor
    EXPECT_EQ(b->NominalZins, 3);   // 0 never overwrites
    EXPECT_EQ(b->MindestGuthabenProz, 40);
    EXPECT_EQ(b->RatenPeriode, 4); // "halbjährlich" is no known word
    EXPECT_EQ(b->VerrechPeriode, 2);
    EXPECT_EQ(b->Mindestwartezeit, 24);
    EXPECT_TRUE(b->Infos.startsWith(QStringLiteral("Bausparkasse Nord\r\n\r\nTarif:\tClassic\r\n")));
    UebernehmeBausparTarif(feld, *b, false, 1.95583);
    EXPECT_EQ(b->KtoGebuehrSpar, 10);

    EXPECT_EQ(BausparTarifLink(QStringLiteral("info@example.org"), true), QStringLiteral("mailto:info@example.org"));
    EXPECT_TRUE(BausparTarifLink(QStringLiteral("info.example.org"), true).isEmpty());
    EXPECT_EQ(BausparTarifLink(QStringLiteral("www.example.org"), false), QStringLiteral("http://www.example.org"));
    EXPECT_TRUE(BausparTarifLink(QStringLiteral("file:///etc/passwd"), false).isEmpty());
    EXPECT_TRUE(BausparTarifLink(QStringLiteral("javascript:alert(1)"), false).isEmpty());
}

TEST(BausparDialoge, ContributionAllocationAndPreLoan)
{
    TTilgBeitrag t{100000, 3, 375};
    EXPECT_EQ(cents(t.Betrag()), 30000);
    t.Verlassen();
    EXPECT_NEAR(t.Promille, 3.75, 1e-12);

    EXPECT_EQ(qd(NeuerVertragsabschluss(dn(2028, 1, 1), dn(2020, 1, 1), dn(2027, 1, 1))), QDate(2021, 1, 1));

    // Without a savings rate there is no "Rate" event: the search works on a clone with one of 0.
    auto b = vertrag();
    b->MtlSparrate = 0;
    b->Soforteinzahlung = 1000;
    TBausparRechner r(*b);
    r.Laden();
    const int vorher = b->SparHypo->EventCount();
    const auto rate = FindeNeuenSparbetrag(*b, false, dn(2027, 1, 1));
    EXPECT_EQ(b->SparHypo->EventCount(), vorher);
    ASSERT_TRUE(rate);
    // About the future value of an annuity: 84 rates plus the deposit's interest reach 40,000.
    const double i = 0.01 / 12;
    const double fv = *rate * (std::pow(1 + i, 84) - 1) / i + 1000 * std::pow(1.01, 7);
    EXPECT_NEAR(fv, 40000, 400);
    const auto sofort = FindeNeuenSparbetrag(*b, true, dn(2027, 1, 1));
    ASSERT_TRUE(sofort);
    EXPECT_NEAR(*sofort * std::pow(1.01, 7), 40000, 400);

    // The constant model: 100,000 at 6 % bridged interest-only costs 500 a month.
    auto c = vertrag();
    c->NominalZins = 6;
    TBausparRechner rc(*c);
    rc.Laden();
    rc.InitVorausdarlehen();
    c->UseVorausdarlehen = true;
    c->FillVorausdarlehen();
    THypo& v = *c->Vorausdarlehen->Hypo;
    v.CalcPlan();
    int zinsRaten = 0;
    for (int k = 0; k < v.Rows().Count(); ++k)
        if (v.Rows()[k].Code == HypoCode::Verrechnung && cents(-v.Rows()[k].Zinsen) == 50000)
            ++zinsRaten;
    EXPECT_GT(zinsRaten, 12);
    EXPECT_EQ(c->Plan.HypoCount(), 3);
}
