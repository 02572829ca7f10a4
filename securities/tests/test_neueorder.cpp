// The order dialog's logic: totals per type, value date, tax presets, the request keys, and storing
// the order with its offset booking in one transaction.
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uNeueOrder.h"

#include <gtest/gtest.h>
#include <cmath>

namespace px::securities {
namespace {

using test::SecuritiesFixture;
namespace db = test::testdb;

// Checks the order arithmetic on plain TOrderEingabe values first, then the key-value requests
// built from them, and finally SpeichereOrder against the test database. Kauf supplies the base
// input: it sets only quantity, price and costs, and since the default list entry is a purchase,
// other cases override ListIndex or Modus. Amounts are compared in cents where binary fractions
// could differ. The storing tests count rows before and after, so they show what was added as well
// as what was rolled back.
TOrderEingabe Kauf(double stueck, double kurs, double spesen)
{
    TOrderEingabe e;
    e.Stueckzahl = stueck;
    e.Kurs = kurs;
    e.Spesen = spesen;
    return e;
}

// The sign is the direction of the money: a purchase of 10 at 50 with 5 costs gives -(500 + 5) =
// -505, a sale of 4 at 55 gives 220 - 5 = 215. Costs always reduce the result, whichever way the
// money goes.
TEST(Gesamtsumme, EveryTransactionKind)
{
    struct Fall {
        const char* name;
        TOrderEingabe e;
        double summe;
    };
    std::vector<Fall> faelle;
    faelle.push_back({"purchase with costs", Kauf(10, 50, 5), -505});
    TOrderEingabe verkauf = Kauf(4, 55, 5);
    verkauf.ListIndex = OrderListe::Verkauf;
    faelle.push_back({"sale", verkauf, 215});
    TOrderEingabe steuer = verkauf;
    steuer.SteuernSichtbar = true;
    steuer.KESt = 10;
    faelle.push_back({"sale with tax", steuer, 205});
    TOrderEingabe endf = Kauf(1000, 100, 0);
    endf.ListIndex = OrderListe::Endfaelligkeit;
    // A factor of 100 means the price is in per cent of the nominal: 1000 * 100 / 100 = 1000, and
    // the accrued interest of 12.5 is added. The bond purchase below gives 1000 * 98 / 100 = 980
    // in the same way.
    endf.Kursfaktor = 100;
    endf.Stueckzinsen = 12.5;
    faelle.push_back({"redemption of a bond in per cent", endf, 1012.5});
    TOrderEingabe anleihe = Kauf(1000, 98, 0);
    anleihe.Kursfaktor = 100;
    faelle.push_back({"factor 100", anleihe, -980});
    TOrderEingabe usd = Kauf(10, 58, 0);
    // The rate is foreign currency per euro, so the amount is divided by it: 580 / 1.16 = 500.
    usd.Wechselkurs = 1.16;
    faelle.push_back({"USD at 1.16", usd, -500});
    // Quantity and price are filled in on purpose; they must not enter the sum, which is the 2 of
    // costs alone.
    for (int i : {OrderListe::Nennwertumstellung, OrderListe::Gratisaktien, OrderListe::Splitting}) {
        TOrderEingabe s = Kauf(10, 50, 2);
        s.ListIndex = i;
        s.AnzahlNeue = 10;
        faelle.push_back({"nominal change, bonus shares, split: fees only", s, -2});
    }
    TOrderEingabe br = Kauf(100, 0.12, 1);
    // The discount pays money in: 100 * 0.12 = 12, less 1 in costs.
    br.ListIndex = OrderListe::BRAbschlag;
    faelle.push_back({"subscription-right discount", br, 11});
    TOrderEingabe div;
    // In coupon mode the sum starts from DivGesamt rather than quantity times price: 100 - 20 -
    // 1.1 = 78.9.
    div.Modus = OrderModus::Kupon;
    div.DivStueck = 100;
    div.DivGesamt = 100;
    div.SteuernSichtbar = true;
    div.KESt = 20;
    div.SolZ = 1.1;
    div.GebuehrenSichtbar = false;
    faelle.push_back({"dividend after taxes", div, 78.9});
    TOrderEingabe zins = div;
    zins.WpTyp = 2;
    // Only the gross amount is converted, the taxes are already in euros: 100 / 2 - 21.1 = 28.9.
    zins.Wechselkurs = 2;
    faelle.push_back({"interest in a foreign currency", zins, 28.9});
    TOrderEingabe ohneKurs = Kauf(10, 50, 5);
    // Without a rate the result is 0 instead of a division by zero, and the costs are left out as
    // well.
    ohneKurs.Wechselkurs = 0;
    faelle.push_back({"no exchange rate", ohneKurs, 0});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(toCents(Gesamtsumme(f.e)), toCents(f.summe));
    }
    EXPECT_EQ(GetOrderTyp(OrderModus::Kupon, 0, 1), OrderTyp::Dividende);
    EXPECT_EQ(GetOrderTyp(OrderModus::Kupon, 0, 2), OrderTyp::Zinsen);
    // The stored type numbers do not simply count up with the list index: the last two entries are
    // 16 and then 14. Reordering the list would change the types written to DepotOrder.
    const int erwartet[] = {9, 10, 11, 12, 13, 16, 14};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetOrderTyp(OrderModus::Order, i, 1), erwartet[i]) << i;
}

// Two calendar days are added first, then the date rolls forward to a working day. Friday 15 May
// 2026 shows the difference: it lands on Sunday and moves to Monday the 18th, while two working
// days would give Tuesday.
TEST(Valuta, TwoDaysLaterOnTheNextBankWorkingDay)
{
    const struct {
        QDate schluss, valuta;
    } faelle[] = {{QDate(2026, 5, 13), QDate(2026, 5, 15)},   // Wednesday -> Friday
                  {QDate(2026, 5, 14), QDate(2026, 5, 18)},   // Thursday -> Monday
                  {QDate(2026, 5, 15), QDate(2026, 5, 18)},   // Friday -> Monday
                  {QDate(2026, 5, 16), QDate(2026, 5, 18)},   // Saturday -> Monday
                  {QDate(2026, 12, 30), QDate(2027, 1, 4)},   // New Year, then the weekend
                  {QDate(2026, 12, 22), QDate(2026, 12, 24)}, // Christmas Eve settles
                  {QDate(2026, 12, 23), QDate(2026, 12, 28)}, // both Christmas days
                  {QDate(2027, 3, 24), QDate(2027, 3, 30)},   // Good Friday and Easter Monday
                  {QDate(2027, 4, 29), QDate(2027, 5, 3)},    // 1 May on a Saturday
                  {QDate(2026, 4, 29), QDate(2026, 5, 4)}};   // 1 May on a Friday
    for (const auto& f : faelle)
        EXPECT_EQ(dateFromDayNumber(ValutaZu(toDayNumber(f.schluss) + 0.7)), f.valuta) << f.schluss.toString().toStdString();
}

// The preset depends on the security type. Type 1 gets 20 per cent in kest (250 gives 50); type 2
// gets 30 per cent in zast after conversion to euros (116 / 1.16 = 100 gives 30).
TEST(Steuervorgaben, CapitalGainsInterestAndSurcharge)
{
    double kest = 0, zast = 0;
    SteuerVorgabe(1, 250, 1, kest, zast);
    EXPECT_EQ(kest, 50);
    EXPECT_EQ(zast, 0);
    kest = zast = 0;
    SteuerVorgabe(2, 116, 1.16, kest, zast);
    EXPECT_EQ(zast, 30);
    EXPECT_EQ(kest, 0);
    // The 7 is a marker: it survives both calls only if the function leaves its outputs untouched
    // when it has no preset.
    kest = zast = 7;
    SteuerVorgabe(4, 100, 1, kest, zast);  // funds get no preset
    SteuerVorgabe(1, 100, 0, kest, zast);  // nor anything without a rate
    EXPECT_EQ(kest, 7);
    EXPECT_EQ(SolZAus(50, 0), 2.75);
    // The surcharge is 5.5 per cent of both taxes together: (12.34 + 1) * 0.055 = 0.7337.
    EXPECT_EQ(SolZAus(12.34, 1), 0.7337);
    // 33 * 0.123456 = 4.074048, rounded to four decimals. The amount per share below keeps five,
    // and a quantity of 0 yields 0 rather than a division.
    EXPECT_EQ(ErtragGesamt(33, 0.123456), 4.0740);
    EXPECT_EQ(ErtragProStueck(3, 10), 3.33333);
    EXPECT_EQ(ErtragProStueck(0, 10), 0);
}

TEST(OrderAnfrage, KeysPerType)
{
    TOrderEingabe e = Kauf(10, 50, 5);
    e.DepotID = 17;
    e.KontoID = 1;
    // The same object is filled again by each call. The missing Kurs and Spesen keys in the split
    // case therefore also show that nothing is left over from the purchase.
    tKeyValueBearbeitung kv;
    BaueOrderAnfrage(e, 900, 55, kv);
    EXPECT_EQ(kv.GetString(QStringLiteral("Aktion")), QStringLiteral("New"));
    EXPECT_EQ(kv.GetInteger(QStringLiteral("OrderTyp")), 9);
    EXPECT_EQ(kv.GetFloat(QStringLiteral("Nennwert"), 0), 10);
    EXPECT_EQ(kv.GetFloat(QStringLiteral("Kurs"), 0), 50);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("BuchungID")), 55);
    EXPECT_EQ(kv.GetFloat(QStringLiteral("CashFlow"), 0), -505);
    EXPECT_TRUE(kv.KeyExists(QStringLiteral("Spesen")));
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("Kest")));

    e.ListIndex = OrderListe::Verkauf;
    BaueOrderAnfrage(e, 900, 0, kv);
    // A sale is stored with a negative nominal, so the holding is simply the sum over the orders.
    EXPECT_EQ(kv.GetFloat(QStringLiteral("Nennwert"), 0), -10);

    e.ListIndex = OrderListe::Splitting;
    e.AnzahlNeue = 20;
    e.Spesen = 0;
    e.GebuehrenSichtbar = false;
    BaueOrderAnfrage(e, 900, 0, kv);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("OrderTyp")), 14);
    // For a split the nominal comes from AnzahlNeue, not from the quantity of 10 still present in
    // e.
    EXPECT_EQ(kv.GetFloat(QStringLiteral("Nennwert"), 0), 20);
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("Kurs")));
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("Spesen")));
    EXPECT_EQ(kv.GetInteger(QStringLiteral("KontoID")), 0);  // a split of 0 moves no money

    TOrderEingabe k;
    k.Modus = OrderModus::Kupon;
    k.WpTyp = 2;
    k.DivStueck = 4;
    k.DivGesamt = 10;
    k.SteuernSichtbar = true;
    k.ZASt = 3;
    BaueOrderAnfrage(k, 900, 0, kv);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("OrderTyp")), 19);
    // The price is the payout per share, 10 / 4 = 2.5.
    EXPECT_EQ(kv.GetFloat(QStringLiteral("Kurs"), 0), 2.5);
    EXPECT_EQ(kv.GetFloat(QStringLiteral("Zast"), 0), 3);
}

struct OrderSpeichern : SecuritiesFixture {
    static int Zahl(const QString& tabelle) { return Int(QStringLiteral("SELECT Count(*) FROM ") + tabelle); }
    // A complete purchase: 5 * 60 + 4.90 = 304.90. Thursday 9 January 2025 plus two days is a
    // Saturday, so the value date becomes Monday the 13th.
    TOrderEingabe Eingabe()
    {
        TOrderEingabe e = Kauf(5, 60, 4.9);
        e.DepotID = db::Wertpapierdepot;
        e.KontoID = db::Giro;
        e.WPID = db::WertpapierAktie;
        e.Wkn = QStringLiteral("BSP100");
        e.Isin = QStringLiteral("DE000BSP1008");
        e.Name = QStringLiteral("Beispiel AG");
        e.Schlusstag = Tag(2025, 1, 9);
        e.Valuta = ValutaZu(e.Schlusstag);
        e.Bemerkung = QStringLiteral("Ankauf: Beispiel AG");
        return e;
    }
};

TEST_F(OrderSpeichern, OffsetBookingDayQuoteAndOrderTogether)
{
    const int kurse = Zahl(QStringLiteral("Kurs"));
    const TOrderErgebnis erg = SpeichereOrder(Eingabe(), true);
    ASSERT_GT(erg.DOID, 0) << erg.Fehler.toStdString();
    ASSERT_GT(erg.BuchungID, 0);
    const QString b = QStringLiteral(" FROM Buchung WHERE BuchungID=%1").arg(erg.BuchungID);
    EXPECT_EQ(Int(QStringLiteral("SELECT KontoID") + b), db::Giro);
    EXPECT_EQ(toCents(Double(QStringLiteral("SELECT BetragEUR") + b)), -30490);
    // The small addition before floor keeps a stored day number a hair below the whole day from
    // dropping to the day before.
    EXPECT_EQ(std::floor(Double(QStringLiteral("SELECT Valuta") + b) + 1e-6), Tag(2025, 1, 13));
    EXPECT_EQ(Int(QStringLiteral("SELECT Standort") + b), 3);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Verwendungszweck1bis8") + b).toString().startsWith(QStringLiteral("Ankauf: Beispiel AG")));
    const QString o = QStringLiteral(" FROM DepotOrder WHERE DOID=%1").arg(erg.DOID);
    // The order carries the booking's number, which is why the booking has to be written first and
    // must be undone if the order then fails.
    EXPECT_EQ(Int(QStringLiteral("SELECT BuchungID") + o), erg.BuchungID);
    EXPECT_EQ(Int(QStringLiteral("SELECT OrderTyp") + o), 9);
    EXPECT_EQ(toCents(Double(QStringLiteral("SELECT CashFlow") + o)), -30490);
    EXPECT_EQ(Zahl(QStringLiteral("Kurs")), kurse + 1);
    EXPECT_EQ(Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE WertpapierID=900 AND Kursdatum=%1").arg(Tag(2025, 1, 9))), 60);
    // The depot follows its holding: 15 shares at the day's 60.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot)), 900);
}

TEST_F(OrderSpeichern, AFailureAfterTheBookingLeavesNoRowBehind)
{
    const int buchungen = Zahl(QStringLiteral("Buchung")), orders = Zahl(QStringLiteral("DepotOrder")), kurse = Zahl(QStringLiteral("Kurs"));
    TOrderEingabe e = Eingabe();
    // The booking itself is valid, so the error strikes in the middle of the work. Unchanged
    // counts in all three tables mean the transaction was rolled back as a whole.
    e.DepotID = 0;  // the depot order refuses it after the booking is written
    const TOrderErgebnis erg = SpeichereOrder(e, true);
    EXPECT_EQ(erg.DOID, 0);
    EXPECT_FALSE(erg.Fehler.isEmpty());
    EXPECT_EQ(Zahl(QStringLiteral("Buchung")), buchungen);
    EXPECT_EQ(Zahl(QStringLiteral("DepotOrder")), orders);
    EXPECT_EQ(Zahl(QStringLiteral("Kurs")), kurse);
}

TEST_F(OrderSpeichern, ASplitWithoutFeesMovesNoMoneyAndStoresNoQuote)
{
    const int buchungen = Zahl(QStringLiteral("Buchung")), kurse = Zahl(QStringLiteral("Kurs"));
    TOrderEingabe e = Eingabe();
    e.ListIndex = OrderListe::Splitting;
    e.Kurs = 0;
    e.Spesen = 0;
    e.AnzahlAlte = 10;
    e.AnzahlNeue = 10;
    const TOrderErgebnis erg = SpeichereOrder(e, true);
    ASSERT_GT(erg.DOID, 0) << erg.Fehler.toStdString();
    EXPECT_EQ(erg.BuchungID, 0);
    EXPECT_EQ(Zahl(QStringLiteral("Buchung")), buchungen);
    EXPECT_EQ(Zahl(QStringLiteral("Kurs")), kurse);
    EXPECT_EQ(Int(QStringLiteral("SELECT KontoID FROM DepotOrder WHERE DOID=%1").arg(erg.DOID)), 0);
    // The 10 shares already held plus 10 new ones make 20. Types from 18 up, such as interest
    // (19), are left out because they do not change the holding.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Sum(Nennwert) FROM DepotOrder WHERE DepotID=17 AND WertpapierID=900 AND OrderTyp<18")), 20);
}

TEST_F(OrderSpeichern, LongRemarksAndSalesBeyondTheHolding)
{
    TOrderEingabe e = Eingabe();
    // The remark is 466 characters long: the first 216 fill one field, the next 216 the second,
    // and the last 34 are dropped.
    e.Bemerkung = QString(216, QLatin1Char('a')) + QString(250, QLatin1Char('b'));
    tKeyValueBearbeitung kv;
    BaueBuchungAnfrage(e, kv);
    EXPECT_EQ(kv.GetString(QStringLiteral("Verwendungszweck1bis8")), QString(216, QLatin1Char('a')));
    EXPECT_EQ(kv.GetString(QStringLiteral("Verwendungszweck9bis16")), QString(216, QLatin1Char('b')));
    EXPECT_EQ(kv.GetString(QStringLiteral("Empfaengerkonto")), QStringLiteral("Wertpapierdepot"));
    e.ListIndex = OrderListe::Verkauf;
    e.Stueckzahl = 10;
    EXPECT_FALSE(VerkaufUeberBestand(e, 10));
    // Selling exactly the holding is allowed, while an excess of 0.00001 already counts as too
    // much. A purchase is not checked against the holding at all.
    e.Stueckzahl = 10.00001;
    EXPECT_TRUE(VerkaufUeberBestand(e, 10));
    e.ListIndex = OrderListe::Ankauf;
    EXPECT_FALSE(VerkaufUeberBestand(e, 0));
}

} // namespace
} // namespace px::securities
