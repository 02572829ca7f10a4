/*
 * Checks the money side of securities orders: amounts per order type, the key=value entry point,
 * and the valuation of depots at a date. The first two tests call static calculations without a
 * database; the others run on a fixture that books orders and quotes and then reads lists, totals
 * and single columns. Stock and average price columns are read after FillVermoegensListe has run,
 * so that call has to come before those checks. Amounts are mostly compared in cents to keep
 * floating-point noise out, while values compared directly are meant to match exactly.
 */
#include "entities/securities/tests/SecuritiesDb.h"

#include <QMap>
#include <functional>
#include <cmath>

using namespace px;
using namespace px::test;

namespace {

// Adds one securities depot to the fixture. Tests book into it unless they name another account.
struct Depot : SecuritiesDb {
    int depot = 0;
    void SetUp() override
    {
        // The account can only be created once the base fixture has opened the database.
        SecuritiesDb::SetUp();
        depot = konto(QStringLiteral("Depot"), KontoTyp::Wertpapierdepot);
    }
    // Through the action entry point, as the order dialogs and the import do.
    int order(int wpid, int typ, double datum, double nennwert, double kurs, double wechselkurs = 1, double spesen = 0, int dep = 0)
    {
        tKeyValueBearbeitung a, r;
        a.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        // A dep of 0 stands for the fixture's own depot; a test passes another account's ID to
        // book elsewhere.
        a.AddInteger(QStringLiteral("DepotID"), dep ? dep : depot);
        a.AddInteger(QStringLiteral("WertpapierID"), wpid);
        a.AddInteger(QStringLiteral("OrderTyp"), typ);
        a.AddFloat(QStringLiteral("OrderDatum"), datum);
        a.AddFloat(QStringLiteral("Valuta"), datum);
        // The units keep the sign the caller gives them: sales in these tests pass negative units,
        // such as -4, so that the stock falls.
        a.AddFloat(QStringLiteral("Nennwert"), nennwert);
        a.AddFloat(QStringLiteral("Kurs"), kurs);
        a.AddFloat(QStringLiteral("WechselKurs"), wechselkurs);
        a.AddFloat(QStringLiteral("Spesen"), spesen);
        orders->KvbFunktion(a, r);
        // EXPECT and not ASSERT, because ASSERT needs a void function and this one returns the new
        // ID. After a failure the test therefore goes on with whatever NewId holds.
        EXPECT_EQ(r.GetInteger(QStringLiteral("RC")), 0) << r.GetString(QStringLiteral("RCText")).toStdString();
        return r.GetInteger(QStringLiteral("NewId"));
    }
    double spalte(const char* col, int doid)
    {
        // The column name is put into the SQL as text. Everything comes back as a double, so
        // integer columns are compared with values like 9.0.
        return Double(QStringLiteral("SELECT %1 FROM DepotOrder WHERE DOID=%2").arg(QLatin1String(col)).arg(doid));
    }
    // Exchange rates go through the same call under the currency's own WPID: quote(USD, day, 1.25,
    // "USD") means 1.25 dollars per euro.
    void quote(int wpid, double tag, double kurs, const QString& w = QStringLiteral("EUR")) { kurse->SaveKurs(wpid, QString(), QString(), tag, kurs, w); }
};

} // namespace

TEST(DepotBetraege, CashFlowPerOrderType)
{
    // 10 units at 50.00 USD, rate 1.25, fees 5: 400 euro before fees.
    const struct {
        int typ;
        double cashFlow;
    } faelle[] = {{0, 0},    {1, 0},   {2, 0},   {3, 0},   {4, 0},    {5, 0},   {6, 0},    {7, 0},    {8, 0},
                  {9, -405}, {10, 395}, {11, 395}, {12, 0}, {13, 0},   {14, 0},  {15, 395}, {16, 395}, {17, -405},
                  {18, 395}, {19, 395}, {20, -405}, {21, 395}, {22, 395}, {23, 0}, {24, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(TDZODepotOrder::GetOrderTypName(f.typ).toStdString());
        // A purchase pays the fees on top, -(10 × 50 / 1.25) - 5 = -405; a sale loses them, 400 -
        // 5 = 395. Types with 0 move no cash, not even the fees.
        EXPECT_EQ(toCents(TDZODepotOrder::BerechneCashFlow(f.typ, 10, 50, 1.25, 5, 1)), toCents(f.cashFlow));
    }
    // Accrued interest goes by the sign of the units; a rate of 0 counts as 1.
    EXPECT_EQ(toCents(TDZODepotOrder::BerechneCashFlow(20, -1000, 2, 0, 0, 100)), 2000);
    // 1000 × 2 / 100 is 20.00 euro, and the sign is the reverse of the units': positive units cost
    // money, negative units bring it in.
    EXPECT_EQ(toCents(TDZODepotOrder::BerechneCashFlow(20, 1000, 2, 0, 0, 100)), -2000);
    // Type 14 moves units without cash, so even a price of 999 has no effect.
    EXPECT_EQ(toCents(TDZODepotOrder::BerechneCashFlow(14, 10, 999, 1, 0, 1)), 0);
    // A quote factor of 0 gives a finite amount (quotes per piece), never infinity.
    EXPECT_EQ(toCents(TDZODepotOrder::BerechneCashFlow(9, 10, 50, 1, 0, 0)), -50000);
    // This sum treats a factor of 0 differently from the cash flow above: the result is 0, and the
    // 3 in the last argument is dropped as well.
    EXPECT_EQ(TDZODepotOrder::BerechneWpSumme(10, 50, 0, 3), 0.0);
    // 1000 × 98.5 / 100 = 985, plus 12.5 gives 997.5. The third argument divides and the fourth is
    // added.
    EXPECT_EQ(TDZODepotOrder::BerechneWpSumme(1000, 98.5, 100, 12.5), 997.5);
}

TEST(DepotBetraege, OrderDialogTotalPerOrderType)
{
    // Gross 500 in the security's currency at rate 1.25, fees 5, taxes 30, income 120.
    const struct {
        int typ;
        double summe;
    } faelle[] = {{9, -405}, {17, -405}, {12, -5},  {13, -5},  {14, -5},  {10, 365}, {11, 365}, {15, 365}, {16, 365},
                  {18, 85},  {19, 85},   {20, 485}, {21, 485}, {22, 485}, {0, 0},    {8, 0},    {23, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        // The gross becomes 500 / 1.25 = 400. Purchases give -(400 + 5) = -405 and ignore taxes
        // and income; sales give 400 - 5 - 30 = 365; types 18 and 19 give 120 - 5 - 30 = 85; types
        // 20 to 22 add both, 400 + 120 - 35 = 485. Types 12 to 14 cost just the fees.
        EXPECT_EQ(toCents(TDZODepotOrder::BerechneGesamtsumme(f.typ, 500, 1.25, 5, 30, 120)), toCents(f.summe));
    }
    // A rate of 0 makes the whole total 0 here, whereas BerechneCashFlow counts such a rate as 1.
    EXPECT_EQ(TDZODepotOrder::BerechneGesamtsumme(9, 500, 0, 5, 30, 120), 0.0);
    // Income needs no gross amount: 120 - 2 - 30 = 88.00.
    EXPECT_EQ(toCents(TDZODepotOrder::BerechneGesamtsumme(18, 0, 1, 2, 30, 120)), 8800);
    // The result itself is rounded to cents: 1 / 3 becomes 0.33, which is why it can be compared
    // without toCents.
    EXPECT_EQ(TDZODepotOrder::BerechneGesamtsumme(9, 1, 3, 0, 0, 0), -0.33);
}

// The request leaves out dates, exchange rate and cash flow, so the stored row shows what New
// fills in by itself.
TEST_F(Depot, NewFillsDefaultsAndComputesTheCashFlow)
{
    const int wpid = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    tKeyValueBearbeitung a, r;
    a.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    a.AddInteger(QStringLiteral("DepotID"), depot);
    a.AddInteger(QStringLiteral("WertpapierID"), wpid);
    a.AddInteger(QStringLiteral("OrderTyp"), OrderTyp::Ankauf);
    a.AddFloat(QStringLiteral("Nennwert"), 10);
    a.AddFloat(QStringLiteral("Kurs"), 50);
    a.AddFloat(QStringLiteral("Courtage"), 2.5);
    a.AddFloat(QStringLiteral("Gebuehren"), 2.5);
    a.AddFloat(QStringLiteral("Kest"), 7);
    orders->KvbFunktion(a, r);
    ASSERT_EQ(r.GetInteger(QStringLiteral("RC")), 0);
    // RCText belongs to failures; a successful answer must not carry the key at all.
    EXPECT_FALSE(r.KeyExists(QStringLiteral("RCText")));
    const int id = r.GetInteger(QStringLiteral("NewId"));
    ASSERT_GT(id, 0);
    // After New the object stands on the row it has just written.
    EXPECT_EQ(orders->GetID(), id);
    // -(10 × 50 + 2.5 + 2.5) = -505.00: Courtage and Gebuehren both count as fees, while the tax
    // of 7 is stored but not deducted.
    EXPECT_EQ(toCents(spalte("CashFlow", id)), -50500);
    EXPECT_EQ(spalte("Wechselkurs", id), 1.0);
    EXPECT_EQ(spalte("KESt", id), 7.0);
    // The fixed clock says 10:30, so an uncut time would leave a fraction in the day number.
    EXPECT_EQ(spalte("OrderDatum", id), Tag(2026, 5, 15)); // now, cut to the day
    EXPECT_EQ(spalte("Valuta", id), Tag(2026, 5, 15));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tendenz FROM DepotOrder WHERE DOID=%1").arg(id)).toString(), QStringLiteral("0"));

    // A given cash flow is stored as it stands; a quote factor from the request divides.
    a.AddFloat(QStringLiteral("CashFlow"), -1);
    orders->KvbFunktion(a, r);
    // Calculated, the value would again be -505; a key that is present wins over the calculation.
    EXPECT_EQ(spalte("CashFlow", r.GetInteger(QStringLiteral("NewId"))), -1.0);
    // The key has to go, otherwise its -1 would be stored again and the quote factor would not
    // show.
    a.RemoveKey(QStringLiteral("CashFlow"));
    a.AddFloat(QStringLiteral("Kursfaktor"), 100);
    orders->KvbFunktion(a, r);
    // 10 × 50 / 100 = 5, plus 5 fees, gives -10.00. The factor divides the price part but not the
    // fees.
    EXPECT_EQ(toCents(spalte("CashFlow", r.GetInteger(QStringLiteral("NewId")))), -1000);
}

// Each failing request must answer a negative code with a text and leave the table as it was.
TEST_F(Depot, ActionInterfaceAnswersFailures)
{
    const int wpid = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    // This order is the witness: its existence and its price of 50 are checked after each case.
    const int eins = order(wpid, OrderTyp::Ankauf, Tag(2026, 1, 5), 10, 50);
    const int anzahl = Int(QStringLiteral("SELECT COUNT(*) FROM DepotOrder"));
    const struct {
        const char* name;
        QList<std::pair<QString, QString>> keys;
    } faelle[] = {
        {"New without depot", {{QStringLiteral("Aktion"), QStringLiteral("New")}, {QStringLiteral("WertpapierID"), QString::number(wpid)}}},
        {"New with a depot that is no number", {{QStringLiteral("Aktion"), QStringLiteral("New")}, {QStringLiteral("DepotID"), QStringLiteral("x")}}},
        {"Edit without DOID", {{QStringLiteral("Aktion"), QStringLiteral("Edit")}, {QStringLiteral("Kurs"), QStringLiteral("1")}}},
        {"Edit of a missing DOID", {{QStringLiteral("Aktion"), QStringLiteral("Edit")}, {QStringLiteral("DOID"), QStringLiteral("4711")}}},
        {"Delete with an ID that is no number",
         {{QStringLiteral("Aktion"), QStringLiteral("Delete")}, {QStringLiteral("Id_1"), QString::number(eins)}, {QStringLiteral("Id_2"), QStringLiteral("1) OR (1=1")}}},
        {"unknown action", {{QStringLiteral("Aktion"), QStringLiteral("Copy")}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        tKeyValueBearbeitung a, r;
        for (const auto& [k, v] : f.keys)
            a.AddString(k, v);
        // The numbers are passed as strings here, so the entry point has to check them itself
        // before they reach a query.
        orders->KvbFunktion(a, r);
        EXPECT_LT(r.GetInteger(QStringLiteral("RC")), 0);
        EXPECT_FALSE(r.GetString(QStringLiteral("RCText")).isEmpty());
        EXPECT_EQ(r.GetText().count(QStringLiteral("RC=")), 1); // replaced, not added
        // In the delete case Id_1 is valid and Id_2 is not. The order still has to be there, so
        // one bad ID rejects the whole request instead of deleting the good part.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM DepotOrder")), anzahl);
        // An Edit without a DOID must not fall back on the row the object happens to stand on,
        // which would change this price to 1.
        EXPECT_EQ(spalte("Kurs", eins), 50.0);
    }
}

TEST_F(Depot, EditChangesOnlyWhatTheRequestNames)
{
    const int wpid = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    const int id = order(wpid, OrderTyp::Ankauf, Tag(2026, 1, 5), 10, 50, 1, 5);
    tKeyValueBearbeitung a, r;
    a.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    a.AddInteger(QStringLiteral("DOID"), id);
    a.AddFloat(QStringLiteral("Kurs"), 60);
    // Half a day is added to show that Edit, like New, stores dates cut to the day.
    a.AddFloat(QStringLiteral("Valuta"), Tag(2026, 1, 7) + 0.5);
    orders->KvbFunktion(a, r);
    EXPECT_EQ(r.GetInteger(QStringLiteral("RC")), 0);
    // Edit answers the row under Id, while New uses NewId.
    EXPECT_EQ(r.GetInteger(QStringLiteral("Id")), id);
    EXPECT_EQ(spalte("Nennwert", id), 10.0);
    EXPECT_EQ(spalte("OrderTyp", id), 9.0);
    EXPECT_EQ(spalte("Valuta", id), Tag(2026, 1, 7));
    EXPECT_EQ(spalte("OrderDatum", id), Tag(2026, 1, 5));
    // The cash flow is worked out again from the new price and the stored units and fees: -(10 ×
    // 60 + 5) = -605.00.
    EXPECT_EQ(toCents(spalte("CashFlow", id)), -60500);
}

// Delete answers the DOID to show next. The cases work on one shrinking table, so their order
// matters.
TEST_F(Depot, DeleteByIdsMovesToTheNeighbour)
{
    const int wpid = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    for (int i = 0; i < 10; ++i)
        order(wpid, OrderTyp::Ankauf, Tag(2026, 1, 5 + i), 1, 50); // DOID 1..10
    const struct {
        QList<int> ids;
        // The DOID after the last deleted one is preferred (9 gives 10), then the one before the
        // first (8 gives 7 since 9 is gone; 7 and 10 give 6). For 5 and 6 both 7 and 4 are gone,
        // and the answer is 1, not the nearer 3.
        int current;
    } faelle[] = {{{4, 9}, 10}, {{8}, 7}, {{7, 10}, 6}, {{5, 6}, 1}}; // the last: neither neighbour is left
    for (const auto& f : faelle) {
        tKeyValueBearbeitung a, r;
        a.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
        // The keys are numbered from 1: Id_1, Id_2 and so on.
        for (int i = 0; i < f.ids.size(); ++i)
            a.AddIntegerIdx(QStringLiteral("Id"), f.ids[i], i + 1);
        orders->KvbFunktion(a, r);
        EXPECT_EQ(r.GetInteger(QStringLiteral("RC")), 0);
        EXPECT_EQ(r.GetInteger(QStringLiteral("DOID")), f.current);
    }
    // Ten orders less 2 + 1 + 2 + 2 leaves DOIDs 1, 2 and 3.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM DepotOrder")), 3);
}

TEST_F(Depot, LookupsAndMaintenance)
{
    const int wpid = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    const int giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto);
    const int kauf = order(wpid, OrderTyp::Ankauf, Tag(2026, 1, 5), 10, 50);
    order(wpid, OrderTyp::Verkauf, Tag(2026, 2, 5), -4, 55);
    order(wpid, OrderTyp::Dividende, Tag(2026, 3, 5), 6, 2);
    // Same security and day, but booked on a current account: it must stay out of the depot's
    // figures and is the row DeleteOhneDepot removes below.
    const int fremd = order(wpid, OrderTyp::Ankauf, Tag(2026, 1, 5), 3, 50, 1, 0, giro);
    // 10 bought less 4 sold. Neither the 6 units on the dividend row nor the 3 units in the other
    // account count.
    EXPECT_EQ(orders->GetStueckzahl(depot, wpid), 6.0); // income rows don't count
    EXPECT_TRUE(orders->IsWertpapierUsed(wpid));
    EXPECT_FALSE(orders->IsWertpapierUsed(USD));
    // The time of day is ignored in the comparison, but another day or a difference of 0.0001
    // units makes it a different order.
    EXPECT_TRUE(orders->ExistsGleicheOrder(depot, OrderTyp::Ankauf, wpid, Tag(2026, 1, 5) + 0.3, 10, 50));
    EXPECT_FALSE(orders->ExistsGleicheOrder(depot, OrderTyp::Ankauf, wpid, Tag(2026, 1, 6), 10, 50));
    EXPECT_FALSE(orders->ExistsGleicheOrder(depot, OrderTyp::Ankauf, wpid, Tag(2026, 1, 5), 10.0001, 50));
    double cf, kurs, bestand;
    // Cash flow, price and stock come back through the reference arguments; the return value is
    // the DOID, or 0 if that exact day has no order, as for 6 January below.
    EXPECT_EQ(orders->GetOrderAmValuta(depot, wpid, cf, kurs, bestand, Tag(2026, 1, 5)), kauf);
    EXPECT_EQ(toCents(cf), -50000);
    EXPECT_EQ(orders->GetDOIDAmValuta(depot, wpid, Tag(2026, 1, 6)), 0);

    orders->SetNennwerte(kauf, 10, 12.5);
    // The purchase now has a second nominal value, so the search moves on to the next order, the
    // sale booked right after it.
    EXPECT_EQ(orders->GetDOIDOhneNennwert2(depot, wpid), kauf + 1);
    orders->ClearNennwert2ByDepot(depot);
    EXPECT_EQ(spalte("Nennwert2", kauf), 0.0);

    // Orders of an account that is no depot go; the depot's stay.
    orders->DeleteOhneDepot();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE DOID=%1").arg(fremd)), 0);
    // The depot keeps its purchase, sale and dividend.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM DepotOrder")), 3);
    orders->DeleteByDepot(depot);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM DepotOrder")), 0);
}

// Purchase fees become part of the average price, and a sale lowers the stock without changing
// that average.
TEST_F(Depot, BuyBuySellKeepsTheAveragePrice)
{
    const int wpid = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    const int k1 = order(wpid, OrderTyp::Ankauf, Tag(2026, 1, 5), 10, 100, 1, 10);
    const int k2 = order(wpid, OrderTyp::Ankauf, Tag(2026, 2, 5), 10, 120, 1, 10);
    const int v = order(wpid, OrderTyp::Verkauf, Tag(2026, 3, 5), -5, 130, 1, 10);
    quote(wpid, Tag(2026, 3, 10), 140);
    std::vector<TVermoegensZeile> liste;
    const double summe = orders->FillVermoegensListe(depot, &liste, Tag(2026, 3, 10));
    // (10 × 100 + 10) / 10 = 101.
    EXPECT_EQ(spalte("MittKaufKurs", k1), 101.0);
    EXPECT_EQ(spalte("Bestand", k2), 20.0);
    // (1010 + 1210) / 20 = 111: both purchases with their fees, spread over 20 units.
    EXPECT_EQ(toCents(spalte("MittKaufKurs", k2)), 11100);
    EXPECT_EQ(toCents(spalte("MittKaufKurs", v)), 11100);
    EXPECT_EQ(spalte("Bestand", v), 15.0);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Stueckzahl, 15.0);
    // The remaining 15 units cost 15 × 111 = 1665 and are worth 15 × 140 = 2100, a gain of 435.
    EXPECT_EQ(toCents(liste[0].KaufWert), 166500);
    EXPECT_EQ(toCents(liste[0].KursWert), 210000);
    EXPECT_EQ(toCents(liste[0].GewinnAbsolut), 43500);
    EXPECT_EQ(toCents(summe), 210000);

    // Realised gain of the sale: 5 × 111 bought, 640 received.
    TVXDataSet* g = orders->QtRealisierteGewinne(depot);
    ASSERT_NE(g, nullptr);
    // Purchases realise nothing, so the sale is the one row.
    ASSERT_EQ(g->RecordCount(), 1);
    EXPECT_EQ(toCents(g->FieldByName(QStringLiteral("KaufKursEur")).AsFloat()), 11100);
    EXPECT_EQ(toCents(g->FieldByName(QStringLiteral("EinkaufEur")).AsFloat()), 55500);
    EXPECT_EQ(toCents(g->FieldByName(QStringLiteral("GewinnEur")).AsFloat()), 8500);
    // 85 / 555 is 15.315 percent; times 100 and rounded this is 1532.
    EXPECT_EQ(std::lround(g->FieldByName(QStringLiteral("GewinnProzent")).AsFloat() * 100), 1532);

    TVXDataSet* s = orders->QtSpesen(depot);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->RecordCount(), 3);
    EXPECT_EQ(s->FieldByName(QStringLiteral("DoId")).AsInteger(), v); // newest first
    EXPECT_EQ(toCents(s->FieldByName(QStringLiteral("Umsatz")).AsFloat()), 65000);
    // Turnover is 5 × 130 = 650 before fees, and 10 / 650 is 1.538 percent.
    EXPECT_EQ(std::lround(s->FieldByName(QStringLiteral("KostenProz")).AsFloat() * 1000), 1538);
    TVXDataSet* h = orders->QtOrderHistorieWertpapiere(depot);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->RecordCount(), 3);
    EXPECT_EQ(h->FieldByName(QStringLiteral("Kontoname")).AsString(), QStringLiteral("Depot"));
    // Depot 0 asks for all depots; with one depot the count stays 3.
    EXPECT_EQ(orders->QtOrderHistorieWertpapiere(0)->RecordCount(), 3);
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Depot, AverageExchangeRateIncomeAndEmptyPositions)
{
    const int apple = security(QStringLiteral("Apple"), QStringLiteral("865985"), QStringLiteral("USD"));
    const int weg = security(QStringLiteral("Verkauft"), QStringLiteral("100001"));
    const int rest = security(QStringLiteral("Rest"), QStringLiteral("100002"));
    order(apple, OrderTyp::Ankauf, Tag(2026, 1, 5), 10, 100, 1.25);
    // The average rate is weighted by units, (10 × 1.25 + 10 × 1.5) / 20 = 1.375. Dividing 2000
    // dollars by their cost in euro would give about 1.364 instead.
    const int k2 = order(apple, OrderTyp::Ankauf, Tag(2026, 1, 6), 10, 100, 1.5);
    order(apple, OrderTyp::Dividende, Tag(2026, 2, 1), 0, 0);
    // The dividend was booked with no units and no price, so its cash flow is written directly.
    exec(QStringLiteral("UPDATE DepotOrder SET CashFlow=50 WHERE OrderTyp=18"));
    order(apple, OrderTyp::Stueckzinsen, Tag(2026, 2, 2), 1, 8);
    order(weg, OrderTyp::Ankauf, Tag(2026, 1, 5), 10, 10);
    order(weg, OrderTyp::Verkauf, Tag(2026, 1, 6), -10, 12);
    order(rest, OrderTyp::Ankauf, Tag(2026, 1, 5), 1, 10);
    // This leaves 1 - 0.999999 = 0.000001 units, a remainder that has to count as sold out.
    order(rest, OrderTyp::Verkauf, Tag(2026, 1, 6), -0.999999, 12);
    std::vector<TVermoegensZeile> liste;
    orders->FillVermoegensListe(depot, &liste, Tag(2026, 3, 1));
    EXPECT_DOUBLE_EQ(spalte("MittKaufDevKurs", k2), 1.375);
    ASSERT_EQ(liste.size(), 1u); // neither the sold-out nor the 0.000001 position
    EXPECT_EQ(liste[0].WPID, apple);
    // The dividend of 50 less the accrued interest paid, 1 × 8, is 42.
    EXPECT_EQ(toCents(liste[0].ZinsUndDivi), 4200);

    // Income is all gain; a sale is gain over its share of the purchase in euro.
    TVXDataSet* g = orders->QtRealisierteGewinne(depot);
    ASSERT_NE(g, nullptr);
    QMap<int, double> gewinne;
    // The sale of the security with the tiny remainder is skipped, as its gain would otherwise be
    // added to the other sale under the same order type.
    for (int r = 0; r < g->RecordCount(); ++r)
        if (g->FieldAt(r, g->FieldIndex(QStringLiteral("WpId"))).AsInteger() != rest)
            gewinne[g->FieldAt(r, g->FieldIndex(QStringLiteral("OrderTyp"))).AsInteger()] += g->FieldAt(r, g->FieldIndex(QStringLiteral("GewinnEur"))).AsFloat();
    EXPECT_EQ(toCents(gewinne.value(OrderTyp::Dividende)), 5000);
    EXPECT_EQ(toCents(gewinne.value(OrderTyp::Stueckzinsen)), -800);
    EXPECT_EQ(toCents(gewinne.value(OrderTyp::Verkauf)), 2000); // 10 bought at 10, sold at 12
    // Fees without turnover are 100 percent of it.
    exec(QStringLiteral("UPDATE DepotOrder SET Kurs=0, Spesen=3 WHERE OrderTyp=18"));
    // This must follow the update of price and fees, which still finds the row by type 18.
    exec(QStringLiteral("UPDATE DepotOrder SET OrderTyp=14 WHERE OrderTyp=18"));
    TVXDataSet* s = orders->QtSpesen(depot);
    ASSERT_NE(s, nullptr);
    const int split = s->Find(s->FieldIndex(QStringLiteral("OrderTyp")), 14);
    // Find answers a negative index when no row matches, so this check guards the access below.
    ASSERT_GE(split, 0);
    EXPECT_EQ(s->FieldAt(split, s->FieldIndex(QStringLiteral("KostenProz"))).AsFloat(), 100.0);
}

TEST_F(Depot, ValuationInAForeignCurrencyAtPastDatesAndToday)
{
    const int apple = security(QStringLiteral("Apple"), QStringLiteral("865985"), QStringLiteral("USD"));
    order(apple, OrderTyp::Ankauf, Tag(2026, 3, 1), 10, 40, 1.25);
    order(apple, OrderTyp::Verkauf, Tag(2026, 3, 10), -4, 50, 1.25);
    // The rate has quotes on the same days as the share. On 6 March, halfway between them, both
    // are interpolated: 55 for the share and 1.375 for the rate.
    quote(USD, Tag(2026, 3, 1), 1.25, QStringLiteral("USD"));
    quote(USD, Tag(2026, 3, 11), 1.5, QStringLiteral("USD"));
    quote(apple, Tag(2026, 3, 1), 50, QStringLiteral("USD"));
    quote(apple, Tag(2026, 3, 11), 60, QStringLiteral("USD"));
    quote(apple, Tag(2026, 5, 14), 75, QStringLiteral("USD"));
    // For today these stored values are used in place of the quote table.
    exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs=80, AktExchRate=1.6 WHERE WPID=%1").arg(apple));

    const struct {
        const char* name;
        double tag;
        double stueck;
        double wert; // euro
    } faelle[] = {
        {"before the first order", Tag(2026, 2, 1), 0, 0},
        {"on the purchase day: 10 × 50 / 1.25", Tag(2026, 3, 1), 10, 400},
        {"between quotes: 10 × 55 / 1.375", Tag(2026, 3, 6), 10, 400},
        {"after the sale: 6 × 60 / 1.5", Tag(2026, 3, 11), 6, 240},
        {"today: the stored quote and rate, 6 × 80 / 1.6", Tag(2026, 5, 15), 6, 300},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<TVermoegensZeile> liste;
        const double summe = orders->FillVermoegensListe(depot, &liste, f.tag);
        EXPECT_EQ(toCents(summe), toCents(f.wert));
        // Before the first order the list is empty rather than holding a row with 0 units.
        EXPECT_EQ(liste.empty() ? 0.0 : liste[0].Stueckzahl, f.stueck);
        // The list's total and the separate depot value must agree at each date.
        EXPECT_EQ(toCents(orders->GetDepotstandWertpapiere(depot, f.tag)), toCents(f.wert));
    }
    // A date in the future counts as now.
    EXPECT_EQ(toCents(orders->GetDepotstand(depot, Tag(2027, 1, 1))), 30000);
}

TEST_F(Depot, DepotValueIsTheSumOfItsPositions)
{
    const int a = security(QStringLiteral("A"), QStringLiteral("100001"));
    const int b = security(QStringLiteral("B"), QStringLiteral("100002"), QStringLiteral("USD"));
    // A quote factor of 100 makes the price a percentage: 1000 nominal at 99.103 is worth 991.03.
    const int c = security(QStringLiteral("C"), QStringLiteral("100003"), QStringLiteral("EUR"), WpTyp::Anleihe, 100);
    order(a, OrderTyp::Ankauf, Tag(2026, 1, 2), 3, 33.333);
    order(b, OrderTyp::Ankauf, Tag(2026, 1, 2), 7, 12.345, 1.1);
    order(c, OrderTyp::Ankauf, Tag(2026, 1, 2), 1000, 98.765);
    const int anderesDepot = konto(QStringLiteral("Depot 2"), KontoTyp::Wertpapierdepot);
    // The second depot holds the same security, so a missing depot filter would show in the totals
    // below.
    order(a, OrderTyp::Ankauf, Tag(2026, 1, 2), 1, 33.333, 1, 0, anderesDepot);
    quote(a, Tag(2026, 2, 1), 31.117);
    quote(b, Tag(2026, 2, 1), 13.331, QStringLiteral("USD"));
    quote(USD, Tag(2026, 1, 15), 1.1234, QStringLiteral("USD"));
    quote(c, Tag(2026, 2, 1), 99.103);

    const double tag = Tag(2026, 2, 1);
    std::vector<TVermoegensZeile> liste;
    const double summe = orders->FillVermoegensListe(depot, &liste, tag);
    ASSERT_EQ(liste.size(), 3u);
    std::int64_t positionen = 0;
    for (const auto& z : liste)
        positionen += toCents(z.KursWert);
    // The total has to equal the sum of the positions after each is rounded to cents; 3 × 31.117 =
    // 93.351, for example, has a fraction to lose.
    EXPECT_EQ(toCents(summe), positionen);
    EXPECT_EQ(toCents(orders->GetDepotstandWertpapiere(depot, tag)), positionen);
    EXPECT_EQ(toCents(orders->GetDepotstand(depot, tag)), positionen);
    // The bond is quoted in percent of its nominal value.
    EXPECT_EQ(toCents(liste[2].KursWert), 99103);
    // All securities depots: both depots count.
    EXPECT_EQ(toCents(orders->FillVermoegensListe(0, nullptr, tag)), positionen + toCents(31.117));
    // Depot 0 adds the second depot's single unit at 31.117. The list version also accepts a null
    // list when just the total is wanted.
    EXPECT_EQ(toCents(orders->GetDepotstandWertpapiere(0, tag)), positionen + toCents(31.117));
}

TEST_F(Depot, ReinvestmentCountsInTheHoldingsButNotInTheDepotValue)
{
    const int fonds = security(QStringLiteral("Fonds"), QStringLiteral("100001"), QStringLiteral("EUR"), WpTyp::Fonds);
    order(fonds, OrderTyp::Ankauf, Tag(2026, 1, 2), 10, 10);
    order(fonds, OrderTyp::FondsWiederanlage, Tag(2026, 1, 3), 2, 10);
    quote(fonds, Tag(2026, 2, 1), 10);
    std::vector<TVermoegensZeile> liste;
    // The list values all 12 units at 10.
    EXPECT_EQ(toCents(orders->FillVermoegensListe(depot, &liste, Tag(2026, 2, 1))), 12000);
    // Here the 2 reinvested units are left out, 10 × 10 = 100, so the two totals differ on purpose
    // for this order type.
    EXPECT_EQ(toCents(orders->GetDepotstandWertpapiere(depot, Tag(2026, 2, 1))), 10000);
}

TEST_F(Depot, QuoteFactorZeroIsReportedAndLeavesTheRowsAlone)
{
    const int kaputt = security(QStringLiteral("Kaputt"), QStringLiteral("100001"));
    const int gut = security(QStringLiteral("Gut"), QStringLiteral("100002"));
    const int k = order(kaputt, OrderTyp::Ankauf, Tag(2026, 1, 2), 10, 10);
    order(gut, OrderTyp::Ankauf, Tag(2026, 1, 2), 1, 10);
    quote(gut, Tag(2026, 2, 1), 12);
    // Values that a recalculation would not produce: 10 units bought at 10 would give 10 for both.
    // If the rows were rewritten, the 7 and 9 would be gone.
    exec(QStringLiteral("UPDATE DepotOrder SET Bestand=7, MittKaufKurs=9 WHERE DOID=%1").arg(k));
    // The factor is set to 0 only after the order has been booked with a usable one.
    exec(QStringLiteral("UPDATE Wertpapiere SET Kursfaktor=0 WHERE WPID=%1").arg(kaputt));
    std::vector<TVermoegensZeile> liste;
    const double summe = orders->FillVermoegensListe(depot, &liste, Tag(2026, 2, 1));
    // Just the other security counts, 1 × 12; the one with factor 0 also drops out of the list.
    EXPECT_EQ(toCents(summe), 1200);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_TRUE(std::isfinite(liste[0].KursWert));
    EXPECT_EQ(spalte("Bestand", k), 7.0);
    EXPECT_EQ(spalte("MittKaufKurs", k), 9.0);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("Kaputt")));
    EXPECT_EQ(toCents(orders->GetDepotstandWertpapiere(depot, Tag(2026, 2, 1))), 1200);
}

// Asset depots are valued by the rows of each object's latest day up to the date asked for, not by
// units and quotes.
TEST_F(Depot, AssetDepotsAreWorthTheirLatestValues)
{
    const int sachwerte = konto(QStringLiteral("Sachwerte"), KontoTyp::Sachwertdepot);
    const int giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto);
    const int haus = security(QStringLiteral("Haus"), QString(), QStringLiteral("EUR"), WpTyp::Sachwert);
    const int auto_ = security(QStringLiteral("Auto"), QString(), QStringLiteral("EUR"), WpTyp::Sachwert);
    const struct {
        int wpid;
        double tag, wert;
    } zeilen[] = {{haus, Tag(2025, 1, 1), 200000}, {haus, Tag(2026, 1, 1), 210000}, {auto_, Tag(2025, 6, 1), 20000},
                  {auto_, Tag(2026, 2, 1), 15000},  {auto_, Tag(2026, 2, 1), 500.55}};
    int doid = 100;
    // Rows are inserted directly with their own DOIDs from 101. The value goes into both CashFlow
    // and Kurs, and order date and valuta are the same day.
    for (const auto& z : zeilen)
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, CashFlow, Bestand, Kurs) "
                            "VALUES (%1, %2, %3, 25, %4, %4, %5, 1, %5)")
                 .arg(++doid)
                 .arg(sachwerte)
                 .arg(z.wpid)
                 .arg(z.tag)
                 .arg(z.wert));
    // At the end of 2025 the house still counts 200000 and the car 20000.
    EXPECT_EQ(toCents(orders->GetDepotstand(sachwerte, Tag(2025, 12, 31))), toCents(220000));
    // 210000 + 15000 + 500.55: the car has two rows on its latest day, and both are added.
    EXPECT_EQ(toCents(orders->GetDepotstand(sachwerte, Tag(2026, 3, 1))), toCents(225500.55));
    // A date before the first row, and an account that is no depot, are worth 0.
    EXPECT_EQ(orders->GetDepotstand(sachwerte, Tag(2024, 1, 1)), 0.0);
    EXPECT_EQ(orders->GetDepotstand(giro, Tag(2026, 3, 1)), 0.0);

    TVXDataSet* h = orders->QtOrderHistorie(sachwerte, KontoTyp::Sachwertdepot);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->RecordCount(), 5);
    TVXDataSet* b = orders->QtAktuellerBestand(sachwerte, KontoTyp::Sachwertdepot);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->RecordCount(), 3); // the house's latest row and both of the car's
    // With depot 0 the account type selects the rows. No match gives an empty data set, not null.
    EXPECT_EQ(orders->QtAktuellerBestand(0, KontoTyp::Versicherungsdepot)->RecordCount(), 0);
}

TEST_F(Depot, FailingListsNameThemselvesAndAnswerNothing)
{
    // With the table renamed, the queries that read it fail, which makes the error path reachable.
    exec(QStringLiteral("ALTER TABLE Wertpapiere RENAME TO WertpapiereAlt"));
    const struct {
        const char* meldung;
        // Stored as a function so that the query runs inside the loop, after the messages have
        // been counted.
        std::function<TVXDataSet*()> liste;
    } faelle[] = {
        {"PortFolio Wertpapiere: SQL!", [&] { return wp->QtWertpapierListe(); }},
        {"PortFolio Devisen: SQL!", [&] { return wp->QtDevisenListe(); }},
        {"PortFolio Objekte: SQL!", [&] { return wp->QtObjektListe(); }},
        {"PortFolio OrderHistory: SQL!", [&] { return orders->QtOrderHistorieWertpapiere(depot); }},
        {"PortFolio Vers./Sachwert OrderHistory: SQL!", [&] { return orders->QtOrderHistorie(depot, KontoTyp::Sachwertdepot); }},
        {"PortFolio Spesenübersicht: SQL!", [&] { return orders->QtSpesen(depot); }},
        {"PortFolio Versich./Sachwert Vermögen: SQL!", [&] { return orders->QtAktuellerBestand(depot, KontoTyp::Sachwertdepot); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        // Messages pile up over the cases, so each one is measured against the count before it.
        const qsizetype vorher = boxes->requests().size();
        // A failed list is null, which lets callers tell it from a list without rows.
        EXPECT_EQ(f.liste(), nullptr);
        ASSERT_EQ(boxes->requests().size(), vorher + 1);
        // The list's own title comes first, then a line break before the rest. It is read as UTF-8
        // because some titles contain umlauts.
        EXPECT_TRUE(boxes->requests().last().text.startsWith(QString::fromUtf8(f.meldung) + QStringLiteral("\r\n")));
        EXPECT_EQ(boxes->requests().last().kind, mtError);
    }
    // A failing write reports in the same way but answers false.
    EXPECT_FALSE(wp->UpdateObjekt(QStringLiteral("x"), QString(), 12, 1));
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("PortFolio Wertapiere: SQL!")));
}
