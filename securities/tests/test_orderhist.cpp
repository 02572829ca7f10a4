// The order history's logic: the details layout per transaction type, change tracking, the edit
// request with its taxes, deleting with the balance recomputed, and the depot's report row.
#include "entities/reports/uDzoBerichte.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uOrderHist.h"
#include "securities/uPortfolio.h"

#include <gtest/gtest.h>

namespace px::securities {
namespace {

namespace db = test::testdb;

struct OrderHist : test::SecuritiesFixture {
    int Order(int typ, double nennwert, double kurs, double cashFlow, double kest = 0)
    {
        // The counter is static, so order ids start at 7001 and go on rising from test to test,
        // without a clash inside one run.
        static int doid = 7000;
        ++doid;
        // The arguments fill the markers in ascending number, so `kest` (%9) is passed before
        // `cashFlow` (%10), the reverse of the parameter list. %6 sets order date and value date
        // alike. The expenses are fixed at 2.50, which the expected cash flows below rely on.
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, OrderTyp, OrderDatum, Valuta, Nennwert, Kurs, Wechselkurs, "
                            "Spesen, Courtage, Gebuehren, Fremdspesen, KESt, CashFlow, Waehrung) VALUES (%1, %2, %3, %4, %5, %6, %6, %7, %8, 1, 2.5, 0, 0, 0, %9, %10, 'EUR')")
                 .arg(doid)
                 .arg(db::Wertpapierdepot)
                 .arg(db::WertpapierAktie)
                 .arg(db::Giro)
                 .arg(typ)
                 .arg(Tag(2024, 6, 3))
                 .arg(nennwert)
                 .arg(kurs)
                 .arg(kest)
                 .arg(cashFlow));
        return doid;
    }
    // The result points into the caller's vector and is valid as long as that vector lives
    // unchanged. Null means that the order is not in the list.
    static const TOrderHistZeile* Zeile(const std::vector<TOrderHistZeile>& z, int doid)
    {
        for (const auto& r : z)
            if (r.DOID == doid)
                return &r;
        return nullptr;
    }
};

TEST(OrderHistLayout, CaptionsAndGroupsPerType)
{
    struct Fall {
        const char* name;
        int typ, wpTyp;
        double faktor;
        bool gebuehren, steuern, konto, kurs, valuta;
        const char *menge, *kursTitel, *hinweis, *datum;
    };
    // The rows to watch are the mixed ones. The percent hint needs factor 100 and a price caption,
    // so bond interest has none while accrued interest does. Bonus shares hide account and price.
    // The subscription discount has no value date, and its date caption is then the plain
    // "Datum:".
    const Fall faelle[] = {
        {"purchase of a share", 9, 1, 1, true, false, true, true, true, "Stückzahl:", "Kaufkurs:", "", "Orderdatum:"},
        {"bond purchase", 9, 2, 100, true, false, true, true, true, "Nennwert:", "Kaufkurs:", "%", "Orderdatum:"},
        {"bonus shares", 13, 1, 1, true, false, false, false, true, "Anzahl neue:", "Kaufkurs:", "", "Orderdatum:"},
        {"subscription discount", 16, 1, 1, true, false, false, true, false, "Stückzahl:", "Abschlag/Stk:", "", "Datum:"},
        {"dividend", 18, 1, 1, false, true, true, true, true, "Stückzahl:", "Ertrag/St.:", "", "Orderdatum:"},
        {"bond interest", 19, 2, 100, false, true, true, true, true, "Nennwert:", "Ertrag/St.:", "", "Orderdatum:"},
        {"accrued interest", 20, 2, 100, false, true, true, true, true, "Nennwert:", "Kaufkurs:", "%", "Orderdatum:"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TOrderDetailLayout l = DetailLayout(f.typ, f.wpTyp, f.faktor);
        EXPECT_EQ(l.Gebuehren, f.gebuehren);
        EXPECT_EQ(l.Steuern, f.steuern);
        EXPECT_EQ(l.Konto, f.konto);
        EXPECT_EQ(l.Kurs, f.kurs);
        EXPECT_EQ(l.Valuta, f.valuta);
        // The expected captions are UTF-8 literals with umlauts, so they are converted explicitly
        // before comparing.
        EXPECT_EQ(l.MengeTitel, QString::fromUtf8(f.menge));
        EXPECT_EQ(l.KursTitel, QString::fromUtf8(f.kursTitel));
        EXPECT_EQ(l.KursHinweis, QString::fromUtf8(f.hinweis));
        EXPECT_EQ(l.DatumTitel, QString::fromUtf8(f.datum));
    }
}

TEST(OrderHistLayout, NominalSignFollowsTheType)
{
    // Each input carries the sign opposite to the expected one. The result therefore depends on
    // the type and the magnitude alone: a sale entered as 5 is stored as -5, a purchase entered as
    // -5 as 5.
    for (int typ : {10, 11, 16})
        EXPECT_EQ(GespeicherterNennwert(typ, 5), -5) << typ;
    for (int typ : {9, 12, 13, 14, 18})
        EXPECT_EQ(GespeicherterNennwert(typ, -5), 5) << typ;
}

TEST_F(OrderHist, ChangesAreFoundOnlyInShownGroups)
{
    // 4 x 60 = 240 less 2.50 expenses gives the cash flow of 237.50.
    const int verkauf = Order(10, -4, 60, 237.5);
    const auto zeilen = LadeOrderHistorie(db::Wertpapierdepot);
    const TOrderHistZeile* z = Zeile(zeilen, verkauf);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Werte.Menge, 4); // shown as an absolute value
    const TOrderDetailLayout l = DetailLayout(z->OrderTyp, z->WpTyp, z->Werte.Kursfaktor);
    // The row is reduced to the values its layout shows, so both sides of the comparison start out
    // equal.
    const TOrderWerte zeile = SichtbareWerte(z->Werte, l);
    TOrderWerte panel = zeile;
    EXPECT_FALSE(HatAenderungen(zeile, panel, l));
    panel.Kest = 12; // the taxes group is hidden for a sale
    EXPECT_FALSE(HatAenderungen(zeile, panel, l));
    // The panel is reset before each case, so one changed field alone decides the result.
    panel = zeile;
    panel.Spesen = 3;
    EXPECT_TRUE(HatAenderungen(zeile, panel, l));
    panel = zeile;
    panel.Bemerkung = QStringLiteral("neu");
    EXPECT_TRUE(HatAenderungen(zeile, panel, l));
}

TEST_F(OrderHist, EditedSaleKeepsItsNegativeNominalAndDividendTaxesAreStored)
{
    const int verkauf = Order(10, -4, 60, 237.5);
    // 10 x 1.50 = 15.00 less 3.75 tax gives 11.25. The 2.50 expenses that Order() writes do not
    // count for a dividend.
    const int dividende = Order(18, 10, 1.5, 11.25, 3.75);
    // The list is loaded once, before anything is stored. Both row pointers refer to this copy, so
    // saving the sale does not disturb the dividend's values.
    const auto zeilen = LadeOrderHistorie(db::Wertpapierdepot);

    const TOrderHistZeile* v = Zeile(zeilen, verkauf);
    ASSERT_NE(v, nullptr);
    TOrderDetailLayout l = DetailLayout(v->OrderTyp, v->WpTyp, v->Werte.Kursfaktor);
    TOrderWerte w = SichtbareWerte(v->Werte, l);
    // The quantity is edited as a positive number, and the sign comes back when the order is
    // stored.
    w.Menge = 5;
    // The total has to be recomputed after an edit and before storing, as it becomes the order's
    // cash flow.
    w.Gesamt = BerechneGesamt(v->OrderTyp, w, l);
    QString fehler;
    ASSERT_TRUE(SpeichereOrder(verkauf, db::Wertpapierdepot, v->OrderTyp, w, l, fehler)) << fehler.toStdString();
    EXPECT_EQ(Double(QStringLiteral("SELECT Nennwert FROM DepotOrder WHERE DOID=%1").arg(verkauf)), -5);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT CashFlow FROM DepotOrder WHERE DOID=%1").arg(verkauf)), 297.5); // 5 x 60 - 2.50

    const TOrderHistZeile* d = Zeile(zeilen, dividende);
    ASSERT_NE(d, nullptr);
    l = DetailLayout(d->OrderTyp, d->WpTyp, d->Werte.Kursfaktor);
    w = SichtbareWerte(d->Werte, l);
    EXPECT_EQ(w.Kest, 3.75);
    w.Kest = 4;
    w.Solz = 0.22;
    // Both tax fields are set before the total is computed, since an income row deducts them from
    // it.
    w.Gesamt = BerechneGesamt(d->OrderTyp, w, l);
    ASSERT_TRUE(SpeichereOrder(dividende, db::Wertpapierdepot, d->OrderTyp, w, l, fehler));
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT KESt FROM DepotOrder WHERE DOID=%1").arg(dividende)), 4);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT SolZ FROM DepotOrder WHERE DOID=%1").arg(dividende)), 0.22);
    // 10 x 1.50 = 15.00 income, 4.22 taxes; the fees are not part of an income row's panel.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT CashFlow FROM DepotOrder WHERE DOID=%1").arg(dividende)), 10.78);

    // An unknown order id must be reported as a failure with a message, not pass as an update that
    // hit no row. The values left over from the dividend do not matter here.
    EXPECT_FALSE(SpeichereOrder(999999, db::Wertpapierdepot, 9, w, l, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(OrderHist, DeletingTheLastRowRecomputesTheBalance)
{
    exec(QStringLiteral("DELETE FROM DepotOrder"));
    // 999 cannot result from any order in this test, so finding 0 later proves that the balance
    // was written.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=999 WHERE KontoID=%1").arg(db::Wertpapierdepot));
    const int kauf = Order(9, 10, 50, -502.5);
    int fokus = -1;
    QString fehler;
    ASSERT_TRUE(LoescheOrders(db::Wertpapierdepot, {kauf}, fokus, fehler));
    EXPECT_TRUE(LadeOrderHistorie(db::Wertpapierdepot).empty());
    // A depot without orders gets a balance of 0. The recomputation must also run when no row is
    // left to add up.
    EXPECT_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot)), 0);
}

TEST_F(OrderHist, DepotReportRowIsFoundByItsAccountNotItsTitle)
{
    // The depot's report row is removed first, so the next call has to create one. The account is
    // stored in parentheses, and the lookup depends on that form.
    exec(QStringLiteral("DELETE FROM Berichte WHERE (BerichtTyp=4) AND (Konto='(%1)')").arg(db::Wertpapierdepot));
    // Depot 0 means all depots and uses the fixed row 21.
    EXPECT_EQ(DepotBerichtID(0), 21);
    const int erst = DepotBerichtID(db::Wertpapierdepot);
    ASSERT_GT(erst, 0);
    EXPECT_NE(erst, 21);
    EXPECT_EQ(Int(QStringLiteral("SELECT BerichtTyp FROM Berichte WHERE BerichtID=%1").arg(erst)), 4);
    // A renamed depot keeps its row; a second show creates none.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontoname='Umbenannt' WHERE KontoID=%1").arg(db::Wertpapierdepot));
    // The id must stay the same after the renaming, because a lookup by title would miss the row
    // and add a second one.
    EXPECT_EQ(DepotBerichtID(db::Wertpapierdepot), erst);
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Berichte WHERE (BerichtTyp=4) AND (Konto='(%1)')").arg(db::Wertpapierdepot)), 1);
}

} // namespace
} // namespace px::securities
