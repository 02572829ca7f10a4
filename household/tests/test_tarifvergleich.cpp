// The tariff comparison on the calculator stand-in: one row per tariff, hidden failing tariffs,
// the debug text of an error, a savings plan without figures, a run re-entered or failing, and the
// addresses a provider may give.
#include "household/pension/uTarifvergleich.h"
#include "platform/pension/AVStandin.h"

#include <gtest/gtest.h>
#include <set>

using namespace px::household::rente;
using namespace px::pension;

namespace {

class Vergleich : public ::testing::Test {
protected:
    void SetUp() override
    {
        av = std::make_unique<TAVProxy>();
        fehler = reinterpret_cast<TAVTestFehler>(av->Rechner().resolve("avTestFehler"));
        ASSERT_NE(fehler, nullptr);
        e.AnzahlPersonen = 1;
        e.Personen[0].Geburtsdatum = QDate(1970, 5, 5);
        e.Personen[0].Rentenbeginn = 67;
        e.Personen[0].Foerderwuerdig = true;
        e.Rentenbeginn = 67;
        e.Vertragsbeginn = QDate(2007, 1, 1);
        e.Eigenbeitrag = 1000;
        e.Wertentwicklung = 5;
    }
    void TearDown() override
    {
        if (fehler)
            fehler(avfKeiner, 0);
    }
    static int Versicherungen(const TTarifvergleich& v)
    {
        int n = 0;
        for (const TVergleichszeile& z : v.Zeilen())
            n += z.TarifID != 0;
        return n;
    }
    std::unique_ptr<TAVProxy> av;
    TAVTestFehler fehler = nullptr;
    TEingaben e;
};

} // namespace

TEST_F(Vergleich, OneRowPerTariffAndHiddenFailures)
{
    TTarifvergleich v(*av);
    ASSERT_TRUE(v.Berechne(e));
    // 8 tariffs of each of five types; two fund tariffs of each fund type come twice in a row.
    EXPECT_EQ(v.Gesamt(), 40 + 4 + 3 + 3);
    EXPECT_EQ(Versicherungen(v), 40);
    std::set<int> ids;
    for (const TVergleichszeile& z : v.Zeilen()) {
        if (z.TarifID) {
            EXPECT_TRUE(ids.insert(z.TarifID).second) << z.TarifID;
        }
        if (z.TarifID == 600001) {
            EXPECT_EQ(z.Strategie, QStringLiteral("Strategie 2")) << "the second candidate's figures";
        }
    }
    EXPECT_EQ(v.Zeilen().size(), 46u);
    EXPECT_EQ(v.Zeilen().back().RowNumber, 46);
    // One closed tariff per type: counted, shown with its text.
    EXPECT_EQ(v.Fehler(), 5);
    EXPECT_TRUE(v.HinweisFaellig());
    int mitText = 0;
    for (const TVergleichszeile& z : v.Zeilen())
        mitText += z.Fehlertext.contains(QStringLiteral("nicht mehr angeboten"));
    EXPECT_EQ(mitText, 5);

    v.InaktiveAusblenden = true;
    ASSERT_TRUE(v.Berechne(e));
    EXPECT_EQ(Versicherungen(v), 35);
    EXPECT_TRUE(v.HinweisFaellig());
}

TEST_F(Vergleich, ErrorTextsAndPlanWithoutFigures)
{
    TTarifvergleich v(*av);
    fehler(avfFehler1004, 352001);
    v.Debug = true;
    ASSERT_TRUE(v.Berechne(e));
    const auto zeile = [&v](int id) {
        for (const TVergleichszeile& z : v.Zeilen())
            if (z.TarifID == id)
                return z;
        return TVergleichszeile{};
    };
    EXPECT_EQ(zeile(352001).Fehlertext, QStringLiteral("-1004   Das über wir nochmal"));
    EXPECT_FALSE(zeile(352001).HatWerte);
    EXPECT_TRUE(zeile(352002).HatWerte);
    v.Debug = false;
    auto planFehler = reinterpret_cast<decltype(&rkTestFehler)>(av->Sparplaene().resolve("rkTestFehler"));
    ASSERT_NE(planFehler, nullptr);
    planFehler(4); // every bank plan and the first fund plan
    ASSERT_TRUE(v.Berechne(e));
    EXPECT_EQ(zeile(352001).Fehlertext, QStringLiteral("Das über wir nochmal"));
    const TVergleichszeile& fonds = v.Zeilen()[v.Zeilen().size() - 3];
    EXPECT_EQ(fonds.Art, QStringLiteral("FS"));
    EXPECT_FALSE(fonds.Tarif.isEmpty());
    EXPECT_FALSE(fonds.HatWerte);
    EXPECT_TRUE(v.Zeilen().back().HatWerte);
}

TEST_F(Vergleich, ReentryAndFailuresLeaveLaterRunsPossible)
{
    TTarifvergleich v(*av);
    int aufrufe = 0;
    v.Zwischendurch = [&] {
        if (++aufrufe == 3) {
            EXPECT_FALSE(v.Berechne(e)) << "a run under way is not entered again";
        }
    };
    EXPECT_FALSE(v.Berechne(e));
    EXPECT_LT(v.Zeilen().size(), 10u) << "the run ended early for the restart";
    EXPECT_TRUE(v.NimmNeustart());
    v.Zwischendurch = nullptr;
    EXPECT_TRUE(v.Berechne(e));

    fehler(avfZuLang, 0);
    EXPECT_THROW(v.Berechne(e), EAVFehler);
    EXPECT_FALSE(v.Laeuft());
    EXPECT_TRUE(v.Berechne(e));
}

TEST(Anbieteradresse, OnlyWebAndMail)
{
    struct Fall {
        const char* adresse;
        bool mail;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"https://beispiel.invalid", false, "https://beispiel.invalid"},
        {"http://demobank.invalid/x", false, "http://demobank.invalid/x"},
        {"javascript:alert(1)", false, ""},
        {"file:///etc/passwd", false, ""},
        {"ftp://beispiel.invalid", false, ""},
        {"", false, ""},
        {"info@beispiel.invalid", true, "mailto:info@beispiel.invalid?subject=Förderrente"},
        {"info@beispiel.invalid?bcc=x@y", true, ""},
        {"javascript:x@y", true, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SichereAdresse(QString::fromUtf8(f.adresse), f.mail), QString::fromUtf8(f.erwartet)) << f.adresse;
}
