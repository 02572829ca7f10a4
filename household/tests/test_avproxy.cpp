// The pension calculator binding on the stand-in: the packed savings-plan records, the calculation
// results and errors, the refusals of construction, and the allowances of a table of households
// computed here from the figures of the law (§§ 10a, 79-86 EStG, 2005 and 2008).
#include "household/pension/uAVProxy.h"
#include "platform/pension/AVStandin.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace px::household::rente;
using namespace px::pension;

namespace {

template <class T>
T Wert(const QByteArray& b, int pos)
{
    T v;
    std::memcpy(&v, b.constData() + pos, sizeof(T));
    return v;
}

class AVProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(AVOrdner().isEmpty()) << "stand-in not built";
        av = std::make_unique<TAVProxy>();
        fehler = reinterpret_cast<TAVTestFehler>(av->Rechner().resolve("avTestFehler"));
        ASSERT_NE(fehler, nullptr);
    }
    void TearDown() override
    {
        if (fehler)
            fehler(avfKeiner, 0);
    }
    static TEingaben Einer(int jahr, double brutto)
    {
        TEingaben e;
        e.AnzahlPersonen = 1;
        e.Personen[0].Geburtsdatum = QDate(1970, 5, 5);
        e.Personen[0].HatVertrag = true;
        e.Personen[0].Foerderwuerdig = true;
        e.Personen[0].Einkommen.Brutto = brutto;
        e.Personen[0].Rentenbeginn = 67;
        e.Rentenbeginn = 67;
        e.Vertragsbeginn = QDate(jahr, 1, 1);
        e.ProduktArt = 2;
        e.Zahlweise = 4;
        return e;
    }
    static void Kind(TEingaben& e, int jahr, int slot)
    {
        TKind k;
        k.Geburtsdatum = QDate(jahr, 6, 1);
        k.KindergeldBis = 25;
        k.Zuordnung = slot;
        e.Kinder.Liste.push_back(k);
    }
    std::unique_ptr<TAVProxy> av;
    TAVTestFehler fehler = nullptr;
};

TEST_F(AVProxyTest, SavingsPlanRecords)
{
    TEingaben e = Einer(2007, 30000);
    e.Personen[0].Geburtsdatum = QDate(1967, 1, 2); // turns 40 on 2 January 2007
    e.Personen[0].Geschlecht = 1;
    e.Zahlweise = 2;
    e.Zulagen.Eigenbeitrag[0] = 1000;
    e.Zulagen.Reihe2[0] = 154;
    e.Zulagen.Endbetrag = 77;
    e.Wertentwicklung = 5;
    ASSERT_FALSE(av->Banksparplaene().empty());
    ASSERT_FALSE(av->Fondssparplaene().empty());
    const TBanksparplan& bp = av->Banksparplaene().front();
    const QByteArray bank = BankEingabe(e, bp);
    ASSERT_EQ(bank.size(), 2944);
    EXPECT_EQ(Wert<qint32>(bank, 0), 2);
    EXPECT_EQ(Wert<qint32>(bank, 4), 39);
    EXPECT_EQ(Wert<qint32>(bank, 8), 67 - 39);
    EXPECT_EQ(Wert<qint32>(bank, 12), 3); // half-yearly
    EXPECT_EQ(Wert<double>(bank, 16), 1000);
    EXPECT_EQ(Wert<double>(bank, 16 + 56 * 8), 154);
    EXPECT_EQ(Wert<double>(bank, 16 + 2240), 77);
    EXPECT_EQ(Wert<qint32>(bank, 2280), 1);
    EXPECT_EQ(Wert<qint32>(bank, 2284), 2007);
    EXPECT_EQ(Wert<double>(bank, 2288), bp.Wert1);
    EXPECT_EQ(Wert<double>(bank, 2496 + 10 * 8), bp.Reihe1[10]);
    EXPECT_EQ(Wert<double>(bank, 2496 + 55 * 8), 0.0);

    e.Zahlweise = 0; // unset
    const TFondssparplan& fp = av->Fondssparplaene().front();
    const QByteArray fonds = FondsEingabe(e, fp);
    ASSERT_EQ(fonds.size(), 2528);
    EXPECT_EQ(Wert<qint32>(fonds, 12), 1);
    EXPECT_EQ(Wert<double>(fonds, 2264), 0.05);
    EXPECT_EQ(Wert<qint32>(fonds, 2272), 1);
    EXPECT_EQ(Wert<qint32>(fonds, 2276), 2007);
    EXPECT_EQ(Wert<double>(fonds, 2280), fp.Wert1);
    EXPECT_EQ(Wert<qint32>(fonds, 2312), fp.Kennzahl);

    // The result record: forecast below the guarantee is raised to it.
    auto vorgabe = reinterpret_cast<decltype(&rkTestErgebnis)>(av->Sparplaene().resolve("rkTestErgebnis"));
    ASSERT_NE(vorgabe, nullptr);
    vorgabe(1000, 900);
    const TSparplanErgebnis r = av->Fondssparplan(fp.ID, e);
    EXPECT_EQ(r.KapitalGarantiert, 1000);
    EXPECT_EQ(r.KapitalPrognose, 1000);
    EXPECT_FALSE(r.Hinweis.isEmpty());
    const TSparplanErgebnis b = av->Banksparplan(bp.ID, e);
    EXPECT_GE(b.KapitalPrognose, b.KapitalGarantiert);
    EXPECT_GT(b.KapitalGarantiert, 1154.0);
    EXPECT_THROW(av->Banksparplan(999, e), EAVFehler);

    // Provider and questions of a plan without a calculator call.
    const TAnbieterDaten a = av->SparplanAnbieter(bp.ID, 0);
    EXPECT_EQ(a.Name, bp.Anbieter);
    EXPECT_EQ(a.Internet, bp.Internet);
    EXPECT_GE(av->SparplanFragen(bp.ID, 0)->Count(), 1);
    EXPECT_EQ(av->SparplanFragen(0, 0)->Count(), 1);
}

TEST_F(AVProxyTest, SingleResultsAndErrors)
{
    TEingaben e = Einer(2008, 30000);
    e.Eigenbeitrag = 1000;
    const TZwischenergebnisse kandidaten = av->Zwischenergebnis(0, e);
    ASSERT_FALSE(kandidaten.empty());
    for (const TZwischenergebnis& z : kandidaten)
        EXPECT_EQ(z.Tarif.ID / 1000, 352);
    e.TarifID = kandidaten.front().Tarif.ID;
    e.AnbieterID = kandidaten.front().Anbieter.ID;

    const TBerechnungsergebnis r = av->Einzelergebnis(e);
    EXPECT_EQ(r.Tarif.ID, e.TarifID);
    EXPECT_GT(r.Kapitalergebnis.KapitalPrognose, r.Kapitalergebnis.KapitalGarantiert);
    // 29 payments of 1000 at the guaranteed 2.25 %, paid at the start of each year.
    double k = 0;
    for (int j = 0; j < 67 - 37; ++j)
        k = (k + 1000) * 1.0225;
    EXPECT_NEAR(r.Kapitalergebnis.KapitalGarantiert, k, 0.01);

    fehler(avfFehler1003, e.TarifID);
    try {
        av->Einzelergebnis(e);
        ADD_FAILURE() << "1003 not raised";
    } catch (const EAVBerechnungsfehler& f) {
        EXPECT_EQ(f.Fehler.Code, 1003);
        EXPECT_EQ(f.Text(), f.Fehler.Text);
    }
    fehler(avfFehler1004, e.TarifID);
    try {
        av->Einzelergebnis(e);
        ADD_FAILURE() << "1004 not raised";
    } catch (const EAVBerechnungsfehler& f) {
        EXPECT_EQ(f.Text(), QStringLiteral("Das üben wir nochmal"));
        EXPECT_EQ(f.Fehler.Code, -1004);
        EXPECT_EQ(f.Fehler.Text, QStringLiteral("Das über wir nochmal"));
    }
    fehler(avfErgebnis7, e.TarifID);
    try {
        av->Einzelergebnis(e);
        ADD_FAILURE() << "7 not raised";
    } catch (const EAVBerechnungsfehler&) {
        ADD_FAILURE() << "7 is no calculation error";
    } catch (const EAVFehler& f) {
        EXPECT_EQ(f.Text(), QStringLiteral("Kann avEinzelergebnis nicht aufrufen Nr:7"));
    }
    // Another tariff is not affected; the object stays usable.
    e.TarifID = kandidaten[1].Tarif.ID;
    EXPECT_NO_THROW(av->Einzelergebnis(e));
    fehler(avfKeiner, 0);

    // An answer that does not fit, and one cut short: refused, not read as a shorter answer.
    fehler(avfZuLang, 0);
    EXPECT_THROW(av->Zwischenergebnis(0, e), EAVFehler);
    fehler(avfAbgeschnitten, 0);
    EXPECT_THROW(av->Anbieterdaten(kandidaten.front().Anbieter.ID), EAVFehler);
    EXPECT_EQ(av->Anbieterdaten(kandidaten.front().Anbieter.ID).ID, kandidaten.front().Anbieter.ID);

    // An input set that does not fit the input buffer is refused.
    TEingaben gross = e;
    gross.Kinder.SetCount(500);
    EXPECT_THROW(av->Foerderrechner(gross), EAVFehler);
}

TEST_F(AVProxyTest, ListsAndTaxRate)
{
    EXPECT_EQ(av->Bundeslaender().size(), 16u);
    const TPersonengruppen g = av->Personengruppen();
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.front().Name, QStringLiteral("Erziehungszeit 3 Jahre (RV-pflichtig)"));
    EXPECT_EQ(av->Steuersatz(0, 0), 0);
    EXPECT_EQ(av->Steuersatz(60000, 0), 42);
    EXPECT_LT(av->Steuersatz(60000, 1), 42);
    EXPECT_EQ(av->Leistungsfragen(2).size(), 3u);
    EXPECT_EQ(av->Leistungsantworten(352001).size(), 3u);
}

// Allowances and minimum own contributions of the first contract year, mode "Mindestbeitrag".
TEST_F(AVProxyTest, AllowancesFollowTheLaw)
{
    // The law's figures: basic and child allowance, maximum, percent, base amount.
    struct Recht {
        double grund, kind, kind2008, hoechst, prozent, sockel;
    };
    const auto recht = [](int jahr) { return jahr == 2005 ? Recht{76, 92, 92, 1050, 2, 60} : Recht{154, 185, 300, 2100, 4, 60}; };
    struct Fall {
        const char* was;
        int jahr;
        double brutto;
        int kinderVor2008, kinder2008;
    };
    const Fall faelle[] = {
        {"single 2005", 2005, 30000, 0, 0},          {"single 2008", 2008, 30000, 0, 0},
        {"two children 2008", 2008, 30000, 2, 0},     {"child born 2008", 2008, 30000, 0, 1},
        {"three children 2005", 2005, 25000, 3, 0},   {"small income 2005", 2005, 3000, 0, 0},
        {"around the minimum 2008", 2008, 5350, 0, 0}, {"high income 2008", 2008, 90000, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TEingaben e = Einer(f.jahr, f.brutto);
        for (int i = 0; i < f.kinderVor2008; ++i)
            Kind(e, 2003, 0);
        for (int i = 0; i < f.kinder2008; ++i)
            Kind(e, 2008, 0);
        const Recht r = recht(f.jahr);
        const double zulage = r.grund + f.kinderVor2008 * r.kind + f.kinder2008 * r.kind2008;
        const double mindest = std::max(r.sockel, std::min(f.brutto * r.prozent / 100, r.hoechst) - zulage);
        const TFoerderungen a = av->Foerderrechner(e);
        const TFoerderung& m = a.Varianten[1][0];
        EXPECT_NEAR(m.Zulage[0], zulage, 0.005);
        EXPECT_NEAR(m.Zulagen.Eigenbeitrag[0], mindest, 0.005);
        EXPECT_NEAR(m.Gesamtbeitrag[0], mindest + zulage, 0.005);
        // The maximum mode fills the special-expense maximum; the base mode pays the base amount.
        EXPECT_NEAR(a.Varianten[2][0].Gesamtbeitrag[0], std::max(r.hoechst, r.sockel + zulage), 0.005);
        EXPECT_NEAR(a.Varianten[0][0].Zulagen.Eigenbeitrag[0], r.sockel, 0.005);
        EXPECT_EQ(a.Jahre[0], 67 - (f.jahr - 1970 - 1));
    }

    // Below the minimum the allowance shrinks in proportion; the tax advantage is what the deduction
    // saves beyond the allowance.
    TEingaben e = Einer(2008, 30000);
    e.Personen[0].BeitragsArt = 3;
    e.Personen[0].IndividualBeitrag = 523;
    e.Personen[0].Steuersatz = 42;
    const TFoerderungen a = av->Foerderrechner(e);
    EXPECT_NEAR(a.Varianten[3][0].Zulage[0], 154 * 523.0 / 1046, 0.01);
    EXPECT_NEAR(a.Varianten[2][0].Steuervorteil, 2100 * 0.42 - 154, 0.01);

    // A couple with two contracts: the children are placed where they bring the most.
    TEingaben paar = Einer(2008, 40000);
    paar.AnzahlPersonen = 2;
    paar.Personen[1] = paar.Personen[0];
    paar.Personen[1].Einkommen.Brutto = 0;
    paar.Personen[0].Steuersatz = 42;
    Kind(paar, 2004, 0);
    Kind(paar, 2006, 0);
    const TFoerderungen beide = av->Foerderrechner(paar);
    EXPECT_NEAR(beide.Varianten[1][0].Zulage[0], 154 + 2 * 185, 0.005);
    EXPECT_NEAR(beide.Varianten[1][1].Zulage[0], 154, 0.005);
    const TFoerderungen best = av->Kinderoptimierung(paar);
    ASSERT_EQ(best.Kinder.Liste.size(), 2u);
    // At 42 % the deduction of the first partner is worth more without the child allowances.
    EXPECT_EQ(best.Kinder.Liste[0].Zuordnung, 1);
    EXPECT_EQ(best.Kinder.Liste[1].Zuordnung, 1);
}

TEST(AVProxyBau, RefusedConstruction)
{
    const QString ordner = AVOrdner();
    ASSERT_FALSE(ordner.isEmpty());
    QTemporaryDir dir;
    for (const char* datei : {"AVProxy.so", "Korvani.so", "bank.bin", "fonds.bin"})
        ASSERT_TRUE(QFile::copy(ordner + QLatin1String(datei), dir.filePath(QLatin1String(datei))));
    try {
        TAVProxy av(dir.path());
        ADD_FAILURE() << "built without Fragen.bin";
    } catch (const EAVFehler& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("Fragen.bin"))) << e.Text().toStdString();
    }
    try {
        TAVProxy av{QString()};
        ADD_FAILURE() << "built without a calculator";
    } catch (const EAVFehler& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("AVProxy.DLL nicht gefunden bzw. kann nicht geladen werden."));
    }
    {
        TAVProxy av(ordner);
        reinterpret_cast<TAVTestFehler>(av.Rechner().resolve("avTestFehler"))(avfInitVerweigert, 0);
        try {
            TAVProxy zweiter(ordner);
            ADD_FAILURE() << "initialised although refused";
        } catch (const EAVFehler& e) {
            EXPECT_EQ(e.Text(), QStringLiteral("AVProxy DLL kann nicht initialisiert werden"));
        }
        reinterpret_cast<TAVTestFehler>(av.Rechner().resolve("avTestFehler"))(avfKeiner, 0);
    }
}

} // namespace
