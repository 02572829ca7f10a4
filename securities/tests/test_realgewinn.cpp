// Realised gains and fees: the worked examples, the cell texts and colours, the signed fee footer,
// and both pages with their own history names and the all-depots choice of their depot menu; the
// stock program's update on every page that offers it.
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/frmPfOrderHist.h"
#include "securities/frmPfRealGewinn.h"
#include "securities/frmPfVermoegen.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/main/uMainCommands.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace px::securities {
namespace {

namespace db = test::testdb;

// Starts each test from an empty order table, so the expected row counts come from the orders the
// test itself writes. Order ids begin at 6000 and rise in the sequence of the calls.
struct RealGewinn : test::SecuritiesFixture {
    int naechsteOrder = 6000;
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        exec(QStringLiteral("DELETE FROM DepotOrder"));
    }
    int Papier(const QString& wkn, const QString& isin, const QString& name, double faktor)
    {
        // The price factor decides the type: 100 makes a bond (type 2) quoted in percent, anything
        // else a share (type 1).
        return DzoWertpapiere()->AddWertpapier(wkn, isin, name, QStringLiteral("EUR"), faktor == 100 ? 2 : 1, faktor, QString());
    }
    int Order(int wpid, int typ, double tag, double nennwert, double kurs, double spesen, double cashFlow, int depot = db::Wertpapierdepot)
    {
        const int doid = naechsteOrder++;
        // %5 fills order date and value date alike. The cash flow is taken as given and not
        // derived from quantity and price, so a test can let the two differ, as the redemption
        // below does.
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, Kurs, Wechselkurs, Spesen, "
                            "Courtage, Gebuehren, Fremdspesen, CashFlow) VALUES (%1, %2, %3, %4, %5, %5, %6, %7, 1, %8, 0, 0, 0, %9)")
                 .arg(doid)
                 .arg(depot)
                 .arg(wpid)
                 .arg(typ)
                 .arg(tag)
                 .arg(nennwert)
                 .arg(kurs)
                 .arg(spesen)
                 .arg(cashFlow));
        return doid;
    }
    // Serves both row types, as it needs nothing but a DOID member. The pointer refers into the
    // passed vector, so it must not be used after that vector is sorted or changed.
    template <typename Zeile>
    static const Zeile* Finde(const std::vector<Zeile>& zeilen, int doid)
    {
        for (const Zeile& z : zeilen)
            if (z.DOID == doid)
                return &z;
        return nullptr;
    }
};

TEST_F(RealGewinn, TheGainAndFeeExamples)
{
    const double heute = Tag(2025, 1, 15);
    const int aktie = Papier(QStringLiteral("KAUF01"), QString(), QStringLiteral("Kaufhalt AG"), 1);
    // 10 x 50 plus 5 expenses costs 505, so each share stands at 50.50 for the later sale.
    const int kauf = Order(aktie, 9, heute - 30, 10, 50, 5, -505);
    const int verkauf = Order(aktie, 10, heute - 10, -4, 60, 0, 240);
    const int dividende = Order(aktie, 18, heute - 5, 0, 0, 0, 30);
    const int anleihe = Papier(QStringLiteral("ANL030"), QStringLiteral("DE0001102345"), QStringLiteral("Anleihe 2030"), 100);
    Order(anleihe, 9, heute - 40, 1000, 98.5, 0, -985);
    // The redemption is priced at 100 percent of 1000, yet brings in 950. This shows which figures
    // come from the cash flow and which from nominal and price.
    const int tilgung = Order(anleihe, 11, heute - 2, -1000, 100, 0, 950);
    const int gratis = Order(aktie, 13, heute - 1, 2, 0, 0, 0);
    const int fonds = Papier(QStringLiteral("FONDS1"), QString(), QStringLiteral("Fonds"), 1);
    const int grosskauf = Order(fonds, 9, heute - 3, 100, 20, 10, -2010);

    const std::vector<TRealGewinnZeile> g = LadeRealGewinne(db::Wertpapierdepot);
    // Sale, dividend and redemption realise a result. Purchases and bonus shares give no row.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g.front().DOID, tilgung); // newest first
    const TRealGewinnZeile* v = Finde(g, verkauf);
    ASSERT_NE(v, nullptr);
    // 4 x (500 + 5) / 10 = 202.00 bought, 240 received.
    EXPECT_EQ(toCents(v->GewinnEur), 3800);
    // The percentage relates to the purchase cost of the sold part: 38 / 202 = 18.81 %.
    EXPECT_EQ(RgZelle(*v, rgGewinnProzent).toString(), QStringLiteral("18,81 %"));
    // Without an ISIN the cell falls back to the WKN in parentheses.
    EXPECT_EQ(RgZelle(*v, rgIsin).toString(), QStringLiteral("(KAUF01)"));
    // The purchase price includes the expenses: 505 / 10 = 50.50.
    EXPECT_EQ(RgZelle(*v, rgKaufKurs).toString(), QStringLiteral("50,5000 EUR"));
    EXPECT_EQ(RgZelle(*v, rgOrderTyp).toString(), QStringLiteral("Verkauf"));
    const TRealGewinnZeile* d = Finde(g, dividende);
    ASSERT_NE(d, nullptr);
    // A dividend has no purchase cost to deduct, so all of its 30 counts as gain.
    EXPECT_EQ(RgZelle(*d, rgGewinnEur).toString(), QStringLiteral("30,00 €"));
    const TRealGewinnZeile* t = Finde(g, tilgung);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(RgZelle(*t, rgIsin).toString(), QStringLiteral("DE0001102345"));
    // A bond's price is shown in percent of its nominal, 985 / 1000 = 98.5 %, with the currency in
    // brackets.
    EXPECT_EQ(RgZelle(*t, rgKaufKurs).toString(), QStringLiteral("98,5000 %[EUR]"));
    // 985 paid, 950 back: the loss keeps its sign.
    EXPECT_EQ(RgZelle(*t, rgGewinnEur).toString(), QStringLiteral("-35,00 €"));
    EXPECT_EQ(Finde(g, kauf), nullptr);

    std::vector<TSpesenZeile> s = LadeSpesen(db::Wertpapierdepot);
    // Six of the seven orders appear in the fee list. The dividend is left out, while the bonus
    // shares stay in although they cost nothing.
    ASSERT_EQ(s.size(), 6u);
    const TSpesenZeile* k = Finde(s, grosskauf);
    ASSERT_NE(k, nullptr);
    // The turnover is quantity times price without the expenses, 100 x 20 = 2000, and negative for
    // a purchase.
    EXPECT_EQ(SpZelle(*k, spUmsatz).toString(), QStringLiteral("-2.000,00 €"));
    EXPECT_EQ(SpZelle(*k, spKostenEur).toString(), QStringLiteral("10,00 €"));
    // 10 / 2000 = 0.50 %. The percentage is positive although the turnover is negative.
    EXPECT_EQ(SpZelle(*k, spKostenProz).toString(), QStringLiteral("0,50 %"));
    const TZellStil fett = SpesenZellStil(*k, spKostenEur, SpZelle(*k, spKostenEur).toString());
    EXPECT_TRUE(fett.Fett);
    EXPECT_EQ(fett.Farbe, QColor(Qt::black));
    const TSpesenZeile* gr = Finde(s, gratis);
    ASSERT_NE(gr, nullptr);
    EXPECT_EQ(SpZelle(*gr, spUmsatz).toString(), QStringLiteral("0,00 €"));
    // The bonus shares have a turnover of 0, so the percentage must be set to 0 instead of being
    // divided out.
    EXPECT_EQ(SpZelle(*gr, spKostenProz).toString(), QStringLiteral("0,00 %"));
    const TZellStil dunkel = SpesenZellStil(*gr, spKostenEur, QString());
    EXPECT_FALSE(dunkel.Fett);
    // A row without costs is drawn in this colour and not in bold, whereas a row with costs is
    // bold black.
    EXPECT_EQ(dunkel.Farbe, QColor(128, 43, 43));
    // Purchases outweigh the sales: the turnover sum is negative and stays so.
    const TSpesenSummen summe = SpesenSummen(s);
    // The sums are in cents and add up to -224500. The redemption enters with 1000 x 100 % =
    // 1000.00 and not with the 950 received, so turnover follows nominal and price here.
    EXPECT_EQ(summe.Umsatz, -200000 - 50000 + 24000 - 98500 + 100000);
    // 5.00 from the share purchase and 10.00 from the fund.
    EXPECT_EQ(summe.KostenEur, 1500);

    // Direction 1 sorts ascending and 2 descending. The largest purchase, -2000, is the smallest
    // turnover and comes first, and "Kaufhalt AG" is the last name in the alphabet. The list is
    // sorted in place, so the row pointers taken above no longer name the same orders.
    SortiereSpesen(s, spUmsatz, 1);
    EXPECT_EQ(s.front().DOID, grosskauf);
    SortiereSpesen(s, spWpName, 2);
    EXPECT_EQ(s.front().WpName, QStringLiteral("Kaufhalt AG"));
}

struct RealGewinnSeiten : RealGewinn {
    QWidget host;
    void SetUp() override
    {
        RealGewinn::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
    }
    void TearDown() override
    {
        // The history lets go of the pages before they are destroyed. The pending deletions are
        // then carried out before the workspace and the host are reset, because the widgets may
        // still refer to both.
        shell::TObjHistory::Instance().Clear();
        frmPfRealGewinn::destroyForm();
        frmPfSpesen::destroyForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::TObjArbeitsbereich::Instance().Clear(nullptr, nullptr);
        shell::TObjHistory::Instance().SetHost(nullptr);
        RealGewinn::TearDown();
    }
    // Tells whether a cell is drawn in red by painting it into a small image. This tests the
    // grid's own drawing and needs no visible window.
    static bool Rot(controls::TOutLookDBGrid* grid, int spalte, int zeile)
    {
        QImage bild(120, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read, as an image should not
            // be examined while a painter is still active on it.
            QPainter p(&bild);
            grid->OnDrawCell(&p, spalte, zeile, bild.rect(), false);
        }
        for (int x = 0; x < bild.width(); ++x)
            for (int y = 0; y < bild.height(); ++y) {
                const QColor c = bild.pixelColor(x, y);
                // Smoothed glyph edges mix with the white background, so the test accepts a range
                // of strong reds. One such pixel is enough.
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    }
};

TEST_F(RealGewinnSeiten, EachPageHasItsHistoryNameRowsColoursAndSignedFooter)
{
    const double heute = Tag(2025, 1, 15);
    const int aktie = Papier(QStringLiteral("KAUF01"), QString(), QStringLiteral("Kaufhalt AG"), 1);
    Order(aktie, 9, heute - 30, 10, 50, 5, -505);
    // Sold below cost: 4 x 40 = 160 against 4 x 50.50 = 202 gives -42.
    const int verkauf = Order(aktie, 10, heute - 10, -4, 40, 0, 160);
    // Sold above cost: 2 x 80 = 160 against 2 x 50.50 = 101 gives 59. It is the newer sale and
    // therefore stands in row 0 at first.
    const int gewinn = Order(aktie, 10, heute - 5, -2, 80, 0, 160);

    frmPfRealGewinn::generateForm();
    TFormPfRealGewinn* g = FormPfRealGewinn();
    ASSERT_NE(g, nullptr);
    g->ShowPage(db::Wertpapierdepot);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Realisierte Gewinne"));
    EXPECT_EQ(g->cbAuswahl->text(), QStringLiteral("Wertpapierdepot"));
    ASSERT_EQ(g->ZeilenAnzahl(), 2);
    EXPECT_EQ(g->Grid->model()->index(1, rgGewinnEur).data().toString(), QStringLiteral("-42,00 €"));
    EXPECT_TRUE(Rot(g->Grid, rgGewinnEur, 1));
    EXPECT_TRUE(Rot(g->Grid, rgGewinnProzent, 1));
    EXPECT_FALSE(Rot(g->Grid, rgGewinnEur, 0));
    EXPECT_TRUE(g->FokussiereDOID(verkauf));
    EXPECT_EQ(g->AusgewaehlteDOIDs(), QList<int>{verkauf});
    // Sorted by the gain ascending, the loss comes first.
    emit g->Grid->TitleClick(rgGewinnEur);
    EXPECT_EQ(g->Grid->model()->index(0, rgGewinnEur).data().toString(), QStringLiteral("-42,00 €"));
    emit g->Grid->TitleClick(rgGewinnEur);
    // The selection follows the order and not the row number: the sale that made the loss stays
    // selected after both sorts have moved it.
    EXPECT_EQ(g->AusgewaehlteDOIDs(), QList<int>{verkauf});
    EXPECT_EQ(g->Grid->model()->index(0, rgGewinnEur).data().toString(), QStringLiteral("59,00 €"));
    EXPECT_TRUE(g->FokussiereDOID(gewinn));
    // The own report of the depot menu reads "... aller Depots" and shows every depot.
    bool eigene = false;
    // Id and text must match on the same entry, as the page replaces the general wording by its
    // own for all depots.
    for (QAction* a : g->PopupMenuDepots->actions())
        eigene = eigene || (a->data().toInt() == 38 && a->text() == QStringLiteral("Realisierte Gewinne aller Depots"));
    EXPECT_TRUE(eigene);
    g->DepotMenuKlick(38);
    EXPECT_EQ(AktDepotID(), 0);
    EXPECT_EQ(g->cbAuswahl->text(), QStringLiteral("alle Depots"));
    // The count stays at two because all orders of this test lie in the one depot.
    EXPECT_EQ(g->ZeilenAnzahl(), 2);

    frmPfSpesen::generateForm();
    TFormPfSpesen* s = FormPfSpesen();
    ASSERT_NE(s, nullptr);
    s->ShowPage(db::Wertpapierdepot);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Spesenübersicht"));
    // The purchase and both sales are listed, including the sales that cost nothing.
    EXPECT_EQ(s->ZeilenAnzahl(), 3);
    // 500 bought against 160 + 160 sold: the turnover sum keeps its minus.
    EXPECT_TRUE(s->LabelFooter->text().contains(QStringLiteral("-180,00 €"))) << s->LabelFooter->text().toStdString();
    EXPECT_TRUE(s->LabelFooter->text().contains(QStringLiteral("5,00 €")));
    // The sums stand in the grid's footer row under their columns, a negative one in red.
    ASSERT_NE(s->FooterZeile, nullptr);
    EXPECT_EQ(s->FooterZeile->item(0, spUmsatz)->text(), QStringLiteral("-180,00 €"));
    EXPECT_EQ(s->FooterZeile->item(0, spUmsatz)->foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(s->FooterZeile->item(0, spKostenEur)->text(), QStringLiteral("5,00 €"));
    // The footer is a table of its own, so its column widths have to follow the grid for the sums
    // to stand under their columns.
    EXPECT_EQ(s->FooterZeile->columnWidth(spWpName), s->Grid->columnWidth(spWpName));
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    ASSERT_NE(berichte, nullptr);
    // Showing the fees page leaves the shared reports object on row 39.
    EXPECT_EQ(berichte->GetID(), 39);
}

// The update may add orders: every page brings the depot's balance up to date after it, not only the
// order history and the wealth overview.
TEST_F(RealGewinnSeiten, TheStockProgramsUpdateLeavesTheDepotBalanceCurrentOnEveryPage)
{
    const int aktie = Papier(QStringLiteral("BOERS1"), QString(), QStringLiteral("Börsenhalt AG"), 1);
    Order(aktie, 9, Tag(2025, 1, 2), 10, 50, 0, -500);
    // This is a reference to the shell's global hook, so assigning to it replaces the update for
    // the whole process.
    auto& boerse = shell::ShellDienste().UpdateDepotAusBoerse;
    const auto vorher = boerse;
    // The guard puts the old hook back even if an ASSERT leaves the test early. Otherwise the hook
    // would keep references to local variables that no longer exist.
    const auto zurueck = qScopeGuard([&] { boerse = vorher; });
    int aufrufe = 0;
    boerse = [&](int) { Order(aktie, 9, Tag(2025, 1, 10), 5, 60, 0, -300 - 10 * aufrufe++); };
    // The pages are opened one at a time inside the loop and reduced to their common base, because
    // the test needs nothing beyond ShowPage() and the workspace click.
    const std::pair<const char*, std::function<TFormPfBasis*()>> seiten[] = {
        {"Realisierte Gewinne", [] { return frmPfRealGewinn::generateForm() ? static_cast<TFormPfBasis*>(FormPfRealGewinn()) : nullptr; }},
        {"Spesenübersicht", [] { return frmPfSpesen::generateForm() ? static_cast<TFormPfBasis*>(FormPfSpesen()) : nullptr; }},
        {"Orderhistory", [] { return frmPfOrderHist::generateForm() ? static_cast<TFormPfBasis*>(FormPfOrderHist()) : nullptr; }},
        {"Vermögensübersicht", [] { return frmPfVermoegen::generateForm() ? static_cast<TFormPfBasis*>(FormPfVermoegen()) : nullptr; }},
    };
    const QString stand = QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot);
    for (const auto& [name, oeffne] : seiten) {
        SCOPED_TRACE(name);
        TFormPfBasis* f = oeffne();
        ASSERT_NE(f, nullptr);
        f->ShowPage(db::Wertpapierdepot);
        // The mark is set after ShowPage(), which may update the balance itself. Whatever replaces
        // 999 must then come from the click.
        exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=999 WHERE KontoID=%1").arg(db::Wertpapierdepot));
        const int vorherAufrufe = aufrufe;
        EXPECT_TRUE(f->ArbeitsbereichKlick(QStringLiteral("mKorvaniBoerseAktual")));
        // One click must run the update exactly once.
        EXPECT_EQ(aufrufe, vorherAufrufe + 1);
        const double nachher = Double(stand);
        EXPECT_NE(nachher, 999);
        // The reference value is computed afresh after `nachher` was read. If the click had left
        // the balance stale, the two would differ by the shares just added.
        ASSERT_TRUE(UpdateDepotstand(db::Wertpapierdepot));
        EXPECT_DOUBLE_EQ(nachher, Double(stand));
    }
    // The fixture closes its own two pages, so the two opened here in addition are closed by the
    // test. Their pending deletions are carried out in TearDown().
    frmPfOrderHist::destroyForm();
    frmPfVermoegen::destroyForm();
}

} // namespace
} // namespace px::securities
