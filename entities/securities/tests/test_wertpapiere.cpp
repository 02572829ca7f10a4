/*
 * Checks the securities table and its quotes against a real test database: lookup, creation,
 * deletion, currencies, quote history, current values, pick lists and name lists. The tests act
 * through wp for securities and kurse for quotes, then read the tables back with Int, Double and
 * scalar, so they pin down what is stored as well as what is returned. The database starts with
 * eleven currency entries, IDs 1 to 11, which is why the first security a test adds gets ID 12.
 * Message boxes land in boxes, where a test can count them and read their text.
 */
#include "entities/securities/tests/SecuritiesDb.h"
#include "entities/securities/uDzoWpListen.h"

using namespace px;
using namespace px::test;

namespace {

// Adds nothing to SecuritiesDb; the derived type gives these tests a suite name of their own.
// GoogleTest builds a new fixture object for each TEST_F, so what one test leaves in the members
// does not reach the next.
struct Wertpapiere : SecuritiesDb {};

} // namespace

// Two securities with different codes are enough to tell the search keys apart. In the first case
// the WKN points to Allianz and the ISIN to SAP, so the result shows which key is asked first.
TEST_F(Wertpapiere, FindOrCreateLooksByWknThenIsinThenNameAndNeverForNothing)
{
    const int allianz = wp->AddWertpapier(QStringLiteral("840400"), QStringLiteral("DE0008404005"), QStringLiteral("Allianz"), QString(), 1, 1, QString());
    const int sap = wp->AddWertpapier(QStringLiteral("716460"), QStringLiteral("DE0007164600"), QStringLiteral("SAP"), QString(), 1, 1, QString());
    // An expected value of -1 stands for a miss. The texts are beginnings of the stored codes,
    // such as 8404 for 840400, because the search matches prefixes.
    struct Fall {
        const char* name;
        QString wkn, isin, text;
        int expected;
    } faelle[] = {
        {"WKN prefix wins over a matching ISIN", QStringLiteral("8404"), QStringLiteral("DE0007164600"), QString(), allianz},
        {"ISIN prefix", QString(), QStringLiteral("DE00071"), QString(), sap},
        {"name prefix", QString(), QString(), QStringLiteral("SA"), sap},
        {"no match", QStringLiteral("999"), QString(), QString(), -1},
        {"all empty", QString(), QString(), QString(), -1},
    };
    // Counted before the loop, so that the last check covers the misses in the table as well as
    // the empty call that asks for creation.
    const int anzahl = Int(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Puts the current entry on SAP before each case. Without it a miss could not be told from
        // a hit left over from the case before.
        ASSERT_TRUE(wp->Seek(sap));
        // The last argument forbids creating, so a miss has to come back as -1 instead of a new
        // ID.
        EXPECT_EQ(wp->FindOrCreate(f.wkn, f.isin, f.text, QString(), false), f.expected);
        // A miss leaves the current entry where it was.
        EXPECT_EQ(wp->GetID(), f.expected > 0 ? f.expected : sap);
    }
    // Nothing to look for creates nothing either.
    EXPECT_EQ(wp->FindOrCreate(QString(), QString(), QString(), QStringLiteral("EUR"), true), -1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere")), anzahl);
}

// Creation turns the old short form DM into DEM, takes EUR where no currency is given and keeps
// other codes. Type 1 and a quote factor of 1 are the defaults for a new entry.
TEST_F(Wertpapiere, FindOrCreateCreatesWithCurrencyDefaults)
{
    // Pairs of the currency passed in and the code expected in the table.
    const struct {
        QString waehrung, gespeichert;
    } faelle[] = {{QStringLiteral("DM"), QStringLiteral("DEM")}, {QString(), QStringLiteral("EUR")}, {QStringLiteral("USD"), QStringLiteral("USD")}};
    int n = 0;
    for (const auto& f : faelle) {
        // Counts up to NEU1, NEU2 and NEU3. The three share the name Neu, yet each round expects
        // its own currency in the row, so a WKN that misses must not fall back to a match by name.
        const QString wkn = QStringLiteral("NEU%1").arg(++n);
        const int id = wp->FindOrCreate(wkn, QString(), QStringLiteral("Neu"), f.waehrung, true);
        // IDs up to 11 belong to the currencies, so a larger one proves a new row and rules out -1
        // too. It is an assertion because the queries below need a valid ID.
        ASSERT_GT(id, 11);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Waehrung FROM Wertpapiere WHERE WPID=%1").arg(id)).toString(), f.gespeichert);
        EXPECT_EQ(Int(QStringLiteral("SELECT Wertpapiertyp FROM Wertpapiere WHERE WPID=%1").arg(id)), 1);
        EXPECT_EQ(Double(QStringLiteral("SELECT Kursfaktor FROM Wertpapiere WHERE WPID=%1").arg(id)), 1.0);
        // The same WKN without leave to create must now find the row just made.
        EXPECT_EQ(wp->FindOrCreate(wkn, QString(), QString(), QString(), false), id);
    }
}

// The rate is stored before the security exists, so it has to be picked up while the security is
// being added. The security has no quote of its own yet, hence a current quote of 0 next to a rate
// of 1.25.
TEST_F(Wertpapiere, AddedSecurityKeepsItsCurrencyAndTheRateOfIt)
{
    kurse->SaveKurs(USD, QString(), QString(), Tag(2026, 5, 14), 1.25, QStringLiteral("USD"));
    const int id = security(QStringLiteral("Apple"), QStringLiteral("865985"), QStringLiteral("USD"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Waehrung FROM Wertpapiere WHERE WPID=%1").arg(id)).toString(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT AktExchRate FROM Wertpapiere WHERE WPID=%1").arg(id)), 1.25);
    EXPECT_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(id)), 0.0);
}

// The two lookups report a miss differently: GetWaehrungWPID gives 0 and FindWaehrungWPID gives
// -1. Callers must test for the value that belongs to the method they use.
TEST_F(Wertpapiere, CurrencyLookups)
{
    EXPECT_EQ(wp->GetWaehrungWPID(QStringLiteral("USD")), USD);
    EXPECT_EQ(wp->GetWaehrungWPID(QStringLiteral("XXX")), 0);
    EXPECT_EQ(wp->FindWaehrungWPID(QStringLiteral("USD")), USD);
    // Texts longer than a three-letter code, and an empty one, are misses as well.
    EXPECT_EQ(wp->FindWaehrungWPID(QStringLiteral("ABCDE")), -1);
    EXPECT_EQ(wp->FindWaehrungWPID(QStringLiteral("ABCDEF")), -1);
    EXPECT_EQ(wp->FindWaehrungWPID(QString()), -1);
    // A security with the currency's code is no currency entry.
    security(QStringLiteral("Fonds USD"), QStringLiteral("USD"));
    // The share added above has the WKN USD and is of another type; the lookup must still return
    // the currency entry.
    EXPECT_EQ(wp->GetWaehrungWPID(QStringLiteral("USD")), USD);
}

// The four texts are both input and output. A hit overwrites them with the stored values, a miss
// empties them, so a caller must not expect its search text to survive.
TEST_F(Wertpapiere, FindByWknIsinFillsOrClearsTheTexts)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    // Only the ISIN is given to search with; it ends in the WKN 716460. The x in waehrung is a
    // filler that the hit has to replace with EUR.
    QString wkn, isin = QStringLiteral("DE000716460"), waehrung = QStringLiteral("x"), name;
    EXPECT_EQ(wp->FindByWknIsin(wkn, isin, waehrung, name), id);
    EXPECT_EQ(wkn, QStringLiteral("716460"));
    EXPECT_EQ(name, QStringLiteral("SAP"));
    EXPECT_EQ(waehrung, QStringLiteral("EUR"));
    // Both codes are filled with values that match nothing, so that the emptying can be seen.
    wkn = QStringLiteral("000000");
    isin = QStringLiteral("XX");
    EXPECT_EQ(wp->FindByWknIsin(wkn, isin, waehrung, name), -1);
    EXPECT_TRUE(wkn.isEmpty() && isin.isEmpty() && waehrung.isEmpty() && name.isEmpty());
}

// DeleteByKvbIds returns the ID to show next: the largest requested ID plus one if that entry
// exists, else the one below, else the first entry. The steps build on each other, as each
// deletion removes a neighbour the next one would have moved to.
TEST_F(Wertpapiere, DeleteByIdsRemovesQuotesRefusesUsedSecuritiesAndMovesOn)
{
    // Six securities in a row, W0 to W5, take the IDs 12 to 17. The fixed numbers below depend on
    // this, which is why the first ID is asserted.
    int ids[6];
    for (int i = 0; i < 6; ++i)
        ids[i] = security(QStringLiteral("W%1").arg(i), QStringLiteral("10000%1").arg(i)); // 12..17
    ASSERT_EQ(ids[0], 12);
    // Gives 14 a quote, so that its removal along with the security can be checked.
    kurse->SaveKurs(14, QString(), QString(), Tag(2026, 5, 1), 10, QStringLiteral("EUR"));
    const int depot = konto(QStringLiteral("Depot"), KontoTyp::Wertpapierdepot);
    // An order on 15 makes that security one in use, which must be refused.
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, Nennwert) VALUES (1, %1, 15, 9, 1)").arg(depot));

    tKeyValueBearbeitung kv;
    kv.AddIntegerIdx(QStringLiteral("Id"), 14, 1);
    kv.AddIntegerIdx(QStringLiteral("Id"), 15, 2);
    // Of 14 and 15 just the first goes, but the refused 15 still counts as the largest, so the
    // result is 16.
    EXPECT_EQ(wp->DeleteByKvbIds(kv), 16); // largest + 1
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere WHERE WPID=14")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=14")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere WHERE WPID=15")), 1);
    // One refusal gives one message, and it names the security: ID 15 is W3, as 12 is W0.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("W3")));

    // With 17 deleted there is no 18, so 16 is next. With 16 deleted 17 is already gone, so it
    // falls back to 15.
    const struct {
        int id, current;
    } weiter[] = {{17, 16}, {16, 15}}; // 15 stayed: an order uses it
    for (const auto& f : weiter) {
        tKeyValueBearbeitung one;
        one.AddIntegerIdx(QStringLiteral("Id"), f.id, 1);
        EXPECT_EQ(wp->DeleteByKvbIds(one), f.current);
    }
    // Neither neighbour is left: the first entry.
    tKeyValueBearbeitung mitte;
    mitte.AddIntegerIdx(QStringLiteral("Id"), 13, 1);
    // Removes the lower neighbour directly in the table. 14 went earlier, so 13 has no entry on
    // either side and the result is the first currency, ID 1.
    exec(QStringLiteral("DELETE FROM Wertpapiere WHERE WPID=12"));
    EXPECT_EQ(wp->DeleteByKvbIds(mitte), 1);

    // An ID that is no whole number deletes nothing.
    tKeyValueBearbeitung schlecht;
    // 15 is kept by its order in any case. The count would drop if the second text became part of
    // a condition as it stands, because 1=1 holds for each row.
    schlecht.AddStringIdx(QStringLiteral("Id"), QStringLiteral("15"), 1);
    schlecht.AddStringIdx(QStringLiteral("Id"), QStringLiteral("1 OR 1=1"), 2);
    const int vorher = Int(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere"));
    wp->DeleteByKvbIds(schlecht);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere")), vorher);
}

// Follows one security through four quotes to show what goes into the history and what into the
// current values on the security's own row.
TEST_F(Wertpapiere, OneQuotePerDayAndOnlyNewerQuotesBecomeCurrent)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    const double mai10 = Tag(2026, 5, 10);
    // Two times on the same day, 0.4 and 0.9, must end up as one row dated to the whole day, with
    // the later call's value of 101 replacing 100.123456.
    EXPECT_TRUE(kurse->SaveKurs(id, QString(), QString(), mai10 + 0.4, 100.123456, QStringLiteral("EUR")));
    EXPECT_TRUE(kurse->SaveKurs(id, QString(), QString(), mai10 + 0.9, 101, QStringLiteral("EUR")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1").arg(id)), 1);
    EXPECT_EQ(Double(QStringLiteral("SELECT Kursdatum FROM Kurs WHERE WertpapierID=%1").arg(id)), mai10);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(id)), 101);

    // An older quote goes into the history only.
    kurse->SaveKurs(id, QString(), QString(), mai10 - 3, 90, QStringLiteral("EUR"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1").arg(id)), 2);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(id)), 101);
    // The date beside the current quote stays at 10 May too, since the older quote changed none of
    // the current values.
    EXPECT_EQ(Double(QStringLiteral("SELECT KursfaktorDatum FROM Wertpapiere WHERE WPID=%1").arg(id)), mai10);

    // Five decimals.
    kurse->SaveKurs(id, QString(), QString(), mai10 + 1, 102.123456, QStringLiteral("EUR"));
    // 102.123456 is rounded to 102.12346, and being a day newer it becomes the current quote.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(id)), 102.12346);
    // The quote saved last has the highest KursID, so the lookup by day must return that one.
    EXPECT_EQ(kurse->GetKursIDAm(id, mai10 + 1), Int(QStringLiteral("SELECT MAX(KursID) FROM Kurs")));
    EXPECT_TRUE(kurse->ExistsKursAm(id, mai10 + 1));
    EXPECT_FALSE(kurse->ExistsKursAm(id, mai10 + 2));
}

// With a security ID of 0 SaveKurs finds the entry by its code; a leading # marks a WKN. If
// nothing matches it returns false and writes no row.
TEST_F(Wertpapiere, QuoteByCodeFindsTheEntryAndNoEntryStoresNothing)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    // Type 7 means currencies, so this filter hides the share. The code lookup has to see past the
    // filter and put it back afterwards.
    wp->SetWhere(QStringLiteral("Wertpapiertyp=7"));
    EXPECT_TRUE(kurse->SaveKurs(0, QStringLiteral("#716460"), QString(), Tag(2026, 5, 11), 50, QStringLiteral("EUR")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1").arg(id)), 1);
    EXPECT_EQ(wp->Where(), QStringLiteral("Wertpapiertyp=7"));
    // A currency code of three characters is taken as it stands.
    EXPECT_TRUE(kurse->SaveKurs(0, QStringLiteral("USD"), QString(), Tag(2026, 5, 11), 1.2, QStringLiteral("USD")));
    EXPECT_EQ(kurse->GetKursIDAm(USD, Tag(2026, 5, 11)) > 0, true);

    // Taken after the two successful saves, so the unknown code and the unknown ID must leave the
    // number unchanged.
    const int zeilen = Int(QStringLiteral("SELECT COUNT(*) FROM Kurs"));
    EXPECT_FALSE(kurse->SaveKurs(0, QStringLiteral("#999999"), QString(), Tag(2026, 5, 11), 50, QStringLiteral("EUR")));
    EXPECT_FALSE(kurse->SaveKurs(4711, QString(), QString(), Tag(2026, 5, 11), 50, QStringLiteral("EUR")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs")), zeilen);
    // A failed lookup gives 0 or -1 as ID; neither may end up as the owner of a quote.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID<=0")), 0);
}

// Between two quotes the value lies on a straight line by whole days; outside them the nearest
// quote holds. Where there is nothing to go by the result is 1, which leaves a multiplication or
// division unchanged.
TEST_F(Wertpapiere, QuoteAtADateIsInterpolatedBetweenDays)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    const int leer = security(QStringLiteral("Ohne"), QStringLiteral("000001"));
    // From 10 on 1 March to 20 on 11 March the quote gains 1 a day: 4 March gives 10 + 3 = 13, and
    // 6 March gives 15.
    kurse->SaveKurs(id, QString(), QString(), Tag(2026, 3, 1), 10, QStringLiteral("EUR"));
    kurse->SaveKurs(id, QString(), QString(), Tag(2026, 3, 11), 20, QStringLiteral("EUR"));
    // The flag geschaetzt is false just for a day that has a quote of its own. The first case adds
    // 0.7 of a day, which must not push 15 up to 15.7.
    const struct {
        const char* name;
        int wpid;
        double datum, kurs;
        bool geschaetzt;
    } faelle[] = {
        {"between", id, Tag(2026, 3, 6) + 0.7, 15, true},
        {"a third of the way", id, Tag(2026, 3, 4), 13, true},
        {"on a quote day", id, Tag(2026, 3, 1), 10, false},
        {"after the last", id, Tag(2026, 4, 1), 20, true},
        {"before the first", id, Tag(2026, 2, 1), 10, true},
        {"no quotes", leer, Tag(2026, 3, 6), 1, true},
        {"no entry", 0, Tag(2026, 3, 6), 1, true},
        {"no date", id, 0, 1, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts as the opposite of what is expected, so the check fails if the method leaves the
        // flag alone.
        bool geschaetzt = !f.geschaetzt;
        EXPECT_DOUBLE_EQ(kurse->GetKursAmDatum(f.wpid, geschaetzt, f.datum), f.kurs);
        EXPECT_EQ(geschaetzt, f.geschaetzt);
    }
}

// Starts with no quotes at all to fix the fallback values, then adds quotes one by one and watches
// the latest value, its date and the trend move.
TEST_F(Wertpapiere, LatestQuoteRateAndTrend)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    // The second argument chooses the answer for a security without quotes: 1 with false, 0 with
    // true.
    EXPECT_EQ(kurse->GetAktKurs(id, false), 1.0);
    EXPECT_EQ(kurse->GetAktKurs(id, true), 0.0);
    EXPECT_EQ(kurse->GetLetztesKursdatum(id), 0.0);
    // Without quotes this gives a date 69 days before 15 May 2026, which is 7 March, whereas
    // GetLetztesKursdatum gives 0.
    EXPECT_EQ(kurse->GetMaxKursdatum(id), Tag(2026, 5, 15) - 69);
    EXPECT_EQ(kurse->GetDevisenKurs(QStringLiteral("EUR")), 1.0);
    // USD has no quote yet and counts as 1. The German mark needs none, as its rate to the euro is
    // fixed at 1.95583.
    EXPECT_EQ(kurse->GetDevisenKurs(QStringLiteral("USD")), 1.0);
    EXPECT_DOUBLE_EQ(kurse->GetDevisenKurs(QStringLiteral("DEM")), 1.95583);

    kurse->SaveKurs(id, QString(), QString(), Tag(2026, 5, 1), 10, QStringLiteral("EUR"));
    // A trend needs two quotes: 0 means there is none yet, 2 a rise as from 10 to 12, and 1 a fall
    // as from 12 to 11.
    EXPECT_EQ(kurse->GetKursTendenz(id), 0);
    kurse->SaveKurs(id, QString(), QString(), Tag(2026, 5, 2), 12, QStringLiteral("EUR"));
    EXPECT_EQ(kurse->GetKursTendenz(id), 2);
    kurse->SaveKurs(id, QString(), QString(), Tag(2026, 5, 3), 11, QStringLiteral("EUR"));
    EXPECT_EQ(kurse->GetKursTendenz(id), 1);
    EXPECT_EQ(kurse->GetAktKurs(id, false), 11.0);
    EXPECT_EQ(kurse->GetLetztesKursdatum(id), Tag(2026, 5, 3));
    EXPECT_EQ(kurse->GetMaxKursdatum(id), Tag(2026, 5, 3));

    kurse->SaveKurs(USD, QString(), QString(), Tag(2026, 5, 3), 1.1, QStringLiteral("USD"));
    kurse->SaveKurs(USD, QString(), QString(), Tag(2026, 5, 4), 1.2, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(kurse->GetDevisenKurs(QStringLiteral("USD")), 1.2);
    bool geschaetzt = false;
    // Asks for the day of the older rate, so 1.1 must come back although 1.2 is the latest.
    EXPECT_DOUBLE_EQ(kurse->GetKursZumDatum(QStringLiteral("USD"), 0, Tag(2026, 5, 3), geschaetzt), 1.1);
    // The euro has no quotes, so its rate of 1 is reported as estimated.
    EXPECT_DOUBLE_EQ(kurse->GetKursZumDatum(QStringLiteral("EUR"), 0, Tag(2026, 5, 3), geschaetzt), 1.0);
    EXPECT_TRUE(geschaetzt);
}

// UpdateAktKurse refreshes the current values on the securities from the quote history. An ID of 0
// means the whole table, a currency's ID means that currency and the securities held in it.
TEST_F(Wertpapiere, UpdateAllCurrentQuotes)
{
    const int usdAktie = security(QStringLiteral("Apple"), QStringLiteral("865985"), QStringLiteral("USD"));
    const int gbpAktie = security(QStringLiteral("BP"), QStringLiteral("850517"), QStringLiteral("GBP"));
    const int haus = security(QStringLiteral("Haus"), QString(), QStringLiteral("EUR"), WpTyp::Sachwert);
    // Gives the house values that no quote backs. Objects of type Sachwert must keep theirs, so 77
    // and 3 have to survive the run.
    exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs=77, AktExchRate=3 WHERE WPID=%1").arg(haus));
    // A leftover rate of 9 with no GBP quote behind it must fall back to 1.
    exec(QStringLiteral("UPDATE Wertpapiere SET AktExchRate=9 WHERE WPID=%1").arg(gbpAktie));
    // Written straight into the table, because SaveKurs would set the current values itself and
    // leave the update nothing to prove.
    exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs) VALUES (50, %1, %2, 1.25)").arg(USD).arg(Tag(2026, 5, 1)));
    exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs) VALUES (51, %1, %2, 180.5)").arg(usdAktie).arg(Tag(2026, 5, 2)));

    EXPECT_GT(wp->UpdateAktKurse(0), 0);
    // Reads one column of one security. The column name is set into the statement before the ID,
    // in the order of %1 and %2.
    auto wert = [](const char* col, int id) { return Double(QStringLiteral("SELECT %1 FROM Wertpapiere WHERE WPID=%2").arg(QLatin1String(col)).arg(id)); };
    EXPECT_DOUBLE_EQ(wert("AktKurs", USD), 1.25);
    EXPECT_DOUBLE_EQ(wert("AktKurs", 3), 1.0); // a currency without quotes
    EXPECT_DOUBLE_EQ(wert("AktExchRate", 3), 1.0);
    EXPECT_DOUBLE_EQ(wert("AktKurs", usdAktie), 180.5);
    EXPECT_DOUBLE_EQ(wert("AktExchRate", usdAktie), 1.25);
    EXPECT_EQ(wert("KursfaktorDatum", usdAktie), Tag(2026, 5, 2));
    EXPECT_DOUBLE_EQ(wert("AktExchRate", gbpAktie), 1.0);
    EXPECT_DOUBLE_EQ(wert("AktKurs", haus), 77);
    EXPECT_DOUBLE_EQ(wert("AktExchRate", haus), 3);

    // One currency: its new rate reaches every security in it.
    exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs) VALUES (52, %1, %2, 1.5)").arg(USD).arg(Tag(2026, 5, 3)));
    // The new USD rate of 1.5 must reach the Apple share as well. An ID that does not exist gives
    // 0.
    EXPECT_EQ(wp->UpdateAktKurse(USD), 1);
    EXPECT_DOUBLE_EQ(wert("AktExchRate", usdAktie), 1.5);
    EXPECT_EQ(wp->UpdateAktKurse(4711), 0);
}

// InsertKurs writes rows without the one-per-day rule of SaveKurs, which is how the duplicates get
// in.
TEST_F(Wertpapiere, DuplicateQuotesOfADayShrinkToOne)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    // Rows 100 to 102 fall on the same day with quotes 10 to 12. Row 200 on the next day must not
    // be touched by the clean-up.
    for (int i = 0; i < 3; ++i)
        kurse->InsertKurs(100 + i, id, Tag(2026, 5, 10), 10 + i, QStringLiteral("EUR"), 4);
    kurse->InsertKurs(200, id, Tag(2026, 5, 11), 20, QStringLiteral("EUR"), 4);
    kurse->DeleteDoppelteKurse(id);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1 AND Kursdatum=%2").arg(id).arg(Tag(2026, 5, 10))), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT KursID FROM Kurs WHERE WertpapierID=%1 AND Kursdatum=%2").arg(id).arg(Tag(2026, 5, 10))), 102)
        << "the newest quote of the day stays";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1").arg(id)), 2);

    // The limit itself is kept: the quote of 11 May stays and the one of 10 May goes.
    kurse->DeleteAelterAls(id, Tag(2026, 5, 11));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1").arg(id)), 1);
    ASSERT_NE(kurse->QtKursHistorie(false, id), nullptr);
    EXPECT_EQ(kurse->QtKursHistorie(false, id)->RecordCount(), 1);
}

// Three shares and one object, next to the currencies, show that each list picks the right types
// and order.
TEST_F(Wertpapiere, ListsAndAutocomplete)
{
    security(QStringLiteral("Unilever"), QStringLiteral("A0JMZB"));
    security(QStringLiteral("BASF"), QStringLiteral("BASF11"));
    security(QStringLiteral("Adidas"), QStringLiteral("A1EWWW"));
    security(QStringLiteral("Haus"), QString(), QStringLiteral("EUR"), WpTyp::Sachwert);

    // The letter U also begins the currency name US-Dollar, but completion offers securities
    // alone.
    TVXDataSet* d = wp->QtAutovervollstaendigung(QString(), QString(), QStringLiteral("U"));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->RecordCount(), 1); // not "US-Dollar"
    EXPECT_EQ(d->FieldByName(QStringLiteral("Bezeichnung")).AsString(), QStringLiteral("Unilever"));
    // Searches by WKN this time: A0JMZB and A1EWWW begin with A, BASF11 does not.
    d = wp->QtAutovervollstaendigung(QStringLiteral("A"), QString(), QString());
    EXPECT_EQ(d->RecordCount(), 2);
    // With no text there is no search and no data set, so callers have to expect a null pointer.
    EXPECT_EQ(wp->QtAutovervollstaendigung(QString(), QString(), QString()), nullptr);

    // The number picks the sort column counted from 1, so 2 is the column FieldAt reads as 1. A
    // negative number sorts upwards with A0JMZB first, a positive one downwards with BASF11 first.
    d = wp->QtByTyp(WpTyp::Aktie, -2);
    ASSERT_EQ(d->RecordCount(), 3);
    EXPECT_EQ(d->FieldAt(0, 1).AsString(), QStringLiteral("A0JMZB"));
    d = wp->QtByTyp(WpTyp::Aktie, 2);
    EXPECT_EQ(d->FieldAt(0, 1).AsString(), QStringLiteral("BASF11"));

    EXPECT_EQ(wp->QtWertpapierListe()->RecordCount(), 3);
    EXPECT_EQ(wp->QtDevisenListe()->RecordCount(), 11);
    EXPECT_EQ(wp->QtObjektListe()->RecordCount(), 1);
    QStringList namen;
    wp->GetNamenListe(WpTyp::Aktie, namen);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Adidas"), QStringLiteral("BASF"), QStringLiteral("Unilever")}));
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// The lookups between type number and name are static and fall back instead of failing: a number
// past the last type gives n/a, an unknown name gives type 1.
TEST_F(Wertpapiere, KindNames)
{
    EXPECT_EQ(TDzoWertpapiere::GetTypBezeichnung(3), QStringLiteral("Genußschein"));
    EXPECT_EQ(TDzoWertpapiere::GetTypBezeichnung(13), QStringLiteral("Versicherung"));
    EXPECT_EQ(TDzoWertpapiere::GetTypBezeichnung(14), QStringLiteral("n/a"));
    EXPECT_EQ(TDzoWertpapiere::GetTypNummer(QStringLiteral("Devise")), 7);
    EXPECT_EQ(TDzoWertpapiere::GetTypNummer(QStringLiteral("Unbekannt")), 1);
    // Cuts at the colon and leaves a text without one whole.
    EXPECT_EQ(TDzoWertpapiere::TextVorDoppelpunkt(QStringLiteral("Xetra: DE")), QStringLiteral("Xetra"));
    EXPECT_EQ(TDzoWertpapiere::TextVorDoppelpunkt(QStringLiteral("Xetra")), QStringLiteral("Xetra"));
}

// Texts with an apostrophe go in and come back unchanged, which requires that they are bound or
// escaped on the way to the database.
TEST_F(Wertpapiere, ObjectsRemarksAndIdentifiers)
{
    const int haus = security(QStringLiteral("Haus"), QString(), QStringLiteral("EUR"), WpTyp::Sachwert);
    EXPECT_TRUE(wp->UpdateObjekt(QStringLiteral("Haus am See"), QStringLiteral("Baujahr '71"), WpTyp::Sachwert, haus));
    EXPECT_EQ(wp->GetBemerkungById(haus), QStringLiteral("Baujahr '71"));
    EXPECT_EQ(wp->GetBemerkungById(4711), QString());
    // The entry may be of either of two types. A miss gives 0 here, not -1 as in FindOrCreate.
    EXPECT_EQ(wp->FindByNameUndTyp(QStringLiteral("Haus am See"), WpTyp::Sachwert, 0), haus);
    EXPECT_EQ(wp->FindByNameUndTyp(QStringLiteral("Haus am See"), WpTyp::Aktie, WpTyp::Versicherung), 0);
    wp->SetWKNById(haus, QStringLiteral("O'1"));
    wp->SetISINById(haus, QStringLiteral("XX1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT WKN || '/' || ISIN FROM Wertpapiere WHERE WPID=%1").arg(haus)).toString(), QStringLiteral("O'1/XX1"));
}

// The list has one row per security with its units added up over the depots.
TEST_F(Wertpapiere, HoldingsForTheQuoteRequest)
{
    const int a = security(QStringLiteral("A"), QStringLiteral("100001"));
    const int b = security(QStringLiteral("B"), QStringLiteral("100002"));
    // A is held with 5 units in each of two depots, B with 30 in one. The list must show B first,
    // and A with 10.
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, Nennwert) VALUES (1, 50, %1, 9, 5), (2, 51, %1, 9, 5), "
                        "(3, 50, %2, 9, 30)")
             .arg(a)
             .arg(b));
    TVXDataSet* d = wp->QtBestandFuerKursabfrage();
    ASSERT_EQ(d->RecordCount(), 2); // currencies left out
    EXPECT_EQ(d->FieldAt(0, 0).AsInteger(), b);
    EXPECT_EQ(d->FieldAt(1, 5).AsFloat(), 10.0);
    EXPECT_EQ(d->FieldAt(0, 6).AsFloat(), 1.0); // no quote date yet
}

// The small name tables share one way of looking up an ID by name, with 0 for an unknown name.
TEST_F(Wertpapiere, NameListsMapNamesToIds)
{
    auto* plaetze = GlobalDzoAs<TDZOPlaetze>(GlobalDzo::Plaetze);
    auto* laender = GlobalDzoAs<TDZOLaender>(GlobalDzo::Laender);
    // Checks that the six global objects are registered before the pointers are used.
    ASSERT_TRUE(plaetze && laender && GlobalDzoAs<TDZOBranchen>(GlobalDzo::Branchen) && GlobalDzoAs<TDZOSegmente>(GlobalDzo::Segmente) &&
                GlobalDzoAs<TDzoOrderProv>(GlobalDzo::OrderProv) && GlobalDzoAs<TDZOOrderProvisonen>(GlobalDzo::OrderProvisonen));
    EXPECT_EQ(plaetze->GetIDByName(QStringLiteral("Xetra")), 2);
    EXPECT_EQ(laender->GetIDByName(QStringLiteral("Atlantis")), 0);
    // The apostrophe is doubled because the name stands inside an SQL literal; the stored name has
    // just one, and the lookup must find it in that form.
    exec(QStringLiteral("INSERT INTO Laender (LaenderID, Name) VALUES (99, 'Côte d''Ivoire')"));
    EXPECT_EQ(laender->GetIDByName(QStringLiteral("Côte d'Ivoire")), 99);
    ASSERT_TRUE(laender->Seek(99));
    EXPECT_EQ(laender->GetName(), QStringLiteral("Côte d'Ivoire"));
}
