/*
 * Runs the account object against a test database and compares its answers with rows written or
 * read by plain SQL. The fixture freezes the clock at 15 May 2026, 10:30, because balances, query
 * periods and balance dates depend on today. Tests create accounts through the object itself, the
 * way the program does, and bookings directly in the table. The object stands on one current row:
 * a test has to seek before it uses plain getters or setters, post after setting, and refresh when
 * SQL has changed the row behind its back.
 */
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

// Gives each test the account object k on a fixed day and with no default accounts set, plus
// helpers for accounts and bookings.
struct Konten : EntitiesDb {
    TDzoKontoIntern* k = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 30)));
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_NE(k, nullptr);
        // The choice of the standard account reads both settings, so they start empty and a test
        // sets what it needs.
        ObjUser().SetDefaultKontoAuftrag(QString());
        ObjUser().SetDefaultOfflineKontoAuftrag(QString());
    }
    void TearDown() override
    {
        // The clock is shared by the whole process; without the reset the frozen time would reach
        // tests that expect the real one.
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // Creates and posts one account and returns its id. Without further arguments it is an offline
    // EUR account with no bank data and no owner (address 0).
    int add(const QString& name, int typ, int zugang = 0, const QString& blz = QString(), const QString& konto = QString(),
            const QString& waehrung = QStringLiteral("EUR"), int adresse = 0)
    {
        k->New();
        // New already assigns the id, so it can be read before Post and still names the stored
        // row.
        const int id = k->GetID();
        k->SetKontoname(name);
        k->SetKontoTyp(typ);
        k->SetOnlineZugang(zugang);
        k->SetKontoWaehrung(waehrung);
        k->SetBLZ(blz);
        k->SetKontonummer(konto);
        k->SetAdressID(adresse);
        k->Post();
        return id;
    }
    // Writes a booking past the booking code. The defaults, Standort 3 and SplittID 0, describe a
    // booking that counts in the balance; a test changes one of them to get a row that must be
    // left out.
    void booking(int konto, double betrag, const QDate& valuta, int standort = 3, int splitt = 0)
    {
        // Being static, the counter runs on from test to test and never repeats an id. It starts
        // at 1001 and so keeps clear of the small ids that some tests insert by hand.
        static int id = 1000;
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Standort, SplittID) VALUES (%1, %2, %3, %4, %5, %6)")
                 .arg(++id)
                 .arg(konto)
                 .arg(betrag)
                 .arg(toDayNumber(valuta))
                 .arg(standort)
                 .arg(splitt));
    }
};

} // namespace

TEST_F(Konten, NewAccountCarriesItsDefaultsIntoTheFile)
{
    k->New();
    // The type has no usable default: it stays -1 until the caller sets it.
    EXPECT_EQ(k->GetKontoTyp(), -1);
    k->SetKontoname(QStringLiteral("Giro"));
    k->SetKontoTyp(KontoTyp::Girokonto);
    k->SetKontoWaehrung(QStringLiteral("EUR"));
    // A negative second owner must arrive in the table as 0, which is the 0 after the two 1.0
    // values in the expected list.
    k->SetAdressID2(-4);
    const int id = k->GetID();
    k->Post();

    // The column names and the expected values are matched by position, so a column added here
    // needs its value at the same place there. The query bypasses k, so it sees what was really
    // stored and not what the object still holds in memory.
    const QString cols = QStringLiteral("OnlineZugang, OnlineZeitraum, Disagiotyp, Laufzeittyp, Zahlungshaeufigkeit, Bestaetigung, KreditFPlanId, "
                                        "KreditId, KreditTyp, KreditZvId, Aktualisieren, Uebernehmen, Anzeigen, Wertsteigerung1, "
                                        "Wertsteigerung2, AdressID2, Hypothek, Kontostand");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT %1 FROM KontoIntern WHERE KontoID=%2").arg(cols).arg(id));
    q->Open();
    ASSERT_EQ(q->GetRecordCount(), 1);
    // Yes/no columns read back as 1 for true.
    const QList<double> expected = {0, 90, 1, -1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1.0, 1.0, 0, 0, 0};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(q->GetDataSet()->Field(i).AsFloat(), expected[i]) << cols.split(QStringLiteral(", "))[i].toStdString();

    k->New();
    k->SetKontoname(QStringLiteral("ohne Typ"));
    // The setter must accept the empty currency, since it runs outside EXPECT_THROW; the refusal
    // has to come from Post.
    k->SetKontoWaehrung(QString());
    EXPECT_THROW(k->Post(), EVXError) << "a required column is empty";
}

TEST_F(Konten, FindersAnswerNoneOneOrSeveralWithValuesBound)
{
    // a and b share bank code, number and currency and differ in the kind of online access, while
    // c is the single offline account. The apostrophe in the first name would break a statement
    // that pasted the name in without quoting.
    const int a = add(QStringLiteral("Bauer's Giro"), KontoTyp::Girokonto, OnlineZugang::HBCI, QStringLiteral("10020030"), QStringLiteral("4711"),
                      QStringLiteral("EUR"), 7);
    const int b = add(QStringLiteral("Zweitkonto"), KontoTyp::Girokonto, OnlineZugang::PinTanInternet, QStringLiteral("10020030"),
                      QStringLiteral("4711"), QStringLiteral("EUR"), 7);
    const int c = add(QStringLiteral("Sparbuch"), KontoTyp::Sparbuch, 0, QStringLiteral("10020030"), QStringLiteral("999"),
                      QStringLiteral("EUR"), 7);

    EXPECT_EQ(k->GetKontoIDByName(QStringLiteral("Bauer's Giro")), a);
    // The text is compared as an ordinary name, so nothing matches and the answer is 0. Pasted
    // into the statement, the condition would be true for each row.
    EXPECT_EQ(k->GetKontoIDByName(QStringLiteral("x' OR '1'='1")), 0);
    // Unlike the pure finders, this call also moves k to the row found, as the next line checks.
    EXPECT_EQ(k->SeekByKontoname(QStringLiteral("Sparbuch")), c);
    EXPECT_EQ(k->GetID(), c);

    EXPECT_EQ(k->FindOnlineKontoID(QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("EUR")), 0) << "two online accounts";
    EXPECT_EQ(k->FindOfflineKontoID(QStringLiteral("10020030"), QStringLiteral("999"), QStringLiteral("EUR")), c);
    // The number 4711 exists, but both of its accounts are online, so the offline search finds
    // none. An answer of 0 thus stands for none as well as for several.
    EXPECT_EQ(k->FindOfflineKontoID(QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("EUR")), 0);
    EXPECT_EQ(k->FindKontoIDByBLZKonto(QStringLiteral("10020030"), QStringLiteral("999")), c);
    // The account passed first is left out of the search, which makes the answer unambiguous: of a
    // and b only b remains. An empty bank code below finds nothing rather than matching any bank.
    EXPECT_EQ(k->FindAnderesKontoByBLZKonto(a, QStringLiteral("10020030"), QStringLiteral("4711")), b);
    EXPECT_EQ(k->FindAnderesKontoByBLZKonto(a, QString(), QStringLiteral("4711")), 0);

    // The result is -1 for no match, 1 for several and 0 for exactly one. The id is written in the
    // last case alone; it starts at -5 so that a write in the other cases would be noticed.
    struct Case {
        const char* name;
        int adresse;
        QString blz, konto;
        int rc, id;
    } cases[] = {
        {"none", 8, {}, {}, -1, -5},
        {"several", 7, {}, {}, 1, -5},
        {"one by bank data", 7, QStringLiteral("10020030"), QStringLiteral("999"), 0, c},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        int id = -5;
        EXPECT_EQ(k->FindEigenesKonto(t.adresse, t.blz, t.konto, id), t.rc);
        EXPECT_EQ(id, t.id);
    }

    EXPECT_TRUE(k->ExistsBLZKonto(10020030, QStringLiteral("999")));
    EXPECT_FALSE(k->ExistsBLZKonto(10020030, QStringLiteral("' OR ''='")));
    // The existence checks must not leave a filter behind on k, or later calls on the same object
    // would see fewer rows.
    EXPECT_TRUE(k->Where().isEmpty());
    EXPECT_EQ(k->CountByAdressID(7), 3);
    EXPECT_EQ(k->CountGirokonten(), 2);
    EXPECT_EQ(k->GetKontoIDsByTypen(QStringLiteral("101,201")), QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c));
    EXPECT_EQ(k->GetKontoIDsByTypen(QStringLiteral("101) OR (1=1")), QString()) << "a type list that is no list of numbers";
    // The account c has the same flag by default, but it is an offline savings book and is not
    // listed.
    QStringList uebernehmen;
    k->GetUebernehmenKontoIDs(uebernehmen);
    EXPECT_EQ(uebernehmen, QStringList({QString::number(a), QString::number(b)})) << "flags the object wrote match TRUE";
    k->SetAktualisierenById(b, false);
    // New switches Aktualisieren on for the three accounts; one was just switched off, so two are
    // left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE Aktualisieren=TRUE")).toInt(), 2);
}

TEST_F(Konten, DepotKindsAndAccountCounts)
{
    EXPECT_EQ(k->GetDepotTyp(), KontoTyp::Wertpapierdepot) << "no depot at all";
    EXPECT_FALSE(k->HasKonten(false, false));
    add(QStringLiteral("Versicherung"), KontoTyp::Versicherungsdepot);
    // With an insurance depot as the only depot its type is returned, while HasWertpapierdepot
    // still says no.
    EXPECT_EQ(k->GetDepotTyp(), KontoTyp::Versicherungsdepot);
    EXPECT_FALSE(k->HasWertpapierdepot());
    add(QStringLiteral("Online"), KontoTyp::Girokonto, OnlineZugang::HBCI);
    EXPECT_TRUE(k->HasKonten(true, false));
    // The insurance depot has access 0, and yet the answer is false, so it is not counted as an
    // offline account.
    EXPECT_FALSE(k->HasKonten(true, true)) << "offline wins when both are asked";
    QStringList depots;
    k->GetDepotKontoIDs(depots);
    EXPECT_EQ(depots.size(), 1);
}

TEST_F(Konten, StandardAccountFollowsTheUserSettings)
{
    // "First" means first by name, not by id, which is why Online C is created before Online B and
    // Kasse before Bar. A-Depot and Autokredit sort before the others and would be picked if their
    // type were not taken into account. A default that does not fit the wish is passed over: Bar
    // is offline, so an online request gets Online B.
    struct Case {
        const char* name;
        bool online, offlineStd;
        QString def, defOffline;
        QString expected; // account name; empty for -1
        bool withAccounts;
    } cases[] = {
        {"no accounts, unknown default", false, false, QStringLiteral("fehlt"), {}, {}, false},
        {"no accounts, online wanted", true, false, {}, {}, {}, false},
        {"default account named", false, false, QStringLiteral("Bar"), {}, QStringLiteral("Bar"), true},
        {"unknown default: a current account, never the loan first by name", false, false, QStringLiteral("fehlt"), {},
         QStringLiteral("Online B"), true},
        {"online wanted, default offline: first online", true, false, QStringLiteral("Bar"), {}, QStringLiteral("Online B"), true},
        {"online wanted, default online", true, false, QStringLiteral("Online C"), {}, QStringLiteral("Online C"), true},
        {"offline default replaces", false, true, QStringLiteral("Online C"), QStringLiteral("Kasse"), QStringLiteral("Kasse"), true},
        {"offline default unknown keeps the default", false, true, QStringLiteral("Online C"), QStringLiteral("fehlt"),
         QStringLiteral("Online C"), true},
        {"offline wanted, nothing named: first offline", false, true, {}, {}, QStringLiteral("Bar"), true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Each case starts from an empty table, because some need no accounts and the others would
        // meet names from the round before.
        exec(QStringLiteral("DELETE FROM KontoIntern"));
        if (t.withAccounts) {
            add(QStringLiteral("Online C"), KontoTyp::Girokonto, OnlineZugang::HBCI);
            add(QStringLiteral("Online B"), KontoTyp::Girokonto, OnlineZugang::PinTanWeb);
            add(QStringLiteral("Kasse"), KontoTyp::Bargeld);
            add(QStringLiteral("Bar"), KontoTyp::Bargeld);
            add(QStringLiteral("A-Depot"), KontoTyp::Wertpapierdepot);
            add(QStringLiteral("Autokredit"), KontoTyp::KreditFinanzplan);
        }
        ObjUser().SetDefaultKontoAuftrag(t.def);
        ObjUser().SetDefaultOfflineKontoAuftrag(t.defOffline);
        // The accounts are created anew in each round, so the expected id has to be looked up by
        // name. An empty name stands for the answer -1.
        const int expected = t.expected.isEmpty() ? -1 : k->GetKontoIDByName(t.expected);
        EXPECT_EQ(k->GetStandardKontoID(t.online, t.offlineStd), expected);
    }
}

TEST_F(Konten, BalanceCountsRealBookingsUpToTodayOnly)
{
    const int id = add(QStringLiteral("Giro"), KontoTyp::Girokonto);
    const int online = add(QStringLiteral("Online"), KontoTyp::Girokonto, OnlineZugang::HBCI);
    booking(id, 100.10, QDate(2026, 5, 1));
    booking(id, -20.05, QDate(2026, 5, 15));   // today counts
    booking(id, -999, QDate(2026, 5, 16));     // tomorrow does not
    booking(id, -50, QDate(2026, 5, 2), 2);    // planned
    booking(id, -7, QDate(2026, 5, 2), 3, 17); // split part
    booking(id, 1000.50, QDate(2025, 12, 31));
    booking(online, 5, QDate(2026, 5, 3));

    // 100.10 - 20.05 + 1000.50 gives 1080.55, returned as text with German separators. The other
    // three rows of this account each break one condition: value date after today, Standort other
    // than 3, or a SplittID other than 0.
    EXPECT_EQ(k->RecalcKontostand(id), QStringLiteral("1.080,55"));
    EXPECT_DOUBLE_EQ(k->GetKontostandByID(id), 1080.55);
    // The date reaches further than the sum: the booking of 16 May is not counted in the balance,
    // but it does set the date.
    EXPECT_EQ(formatDate(scalar(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID=%1").arg(id)).toDouble()),
              QStringLiteral("16.05.2026"))
        << "an offline account's balance date is its latest value date";
    // An unknown account yields zero as text and no error, so a caller cannot tell it from an
    // account without bookings.
    EXPECT_EQ(k->RecalcKontostand(4711), QStringLiteral("0,00"));

    // With the date at 0, a write by the recalculation would show up. Online accounts get their
    // balance date from the bank's answers instead.
    exec(QStringLiteral("UPDATE KontoIntern SET SaldoVom=0 WHERE KontoID=%1").arg(online));
    EXPECT_DOUBLE_EQ(k->RecalcKontostandJetzt(online), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID=%1").arg(online)).toDouble(), 0) << "online: left alone";

    k->UpdateKontostand(id, toDayNumber(QDate(2026, 1, 2)), 12.345678);
    // The amount is kept to five decimal places, so 12.345678 becomes 12.34568.
    EXPECT_DOUBLE_EQ(k->GetKontostandByID(id), 12.34568);
    double saldo, datum;
    QString waehrung;
    exec(QStringLiteral("UPDATE KontoIntern SET Bankkontostand=77.5 WHERE KontoID=%1").arg(id));
    // The bank balance was changed by SQL, so k has to read the row again before it can report
    // 77.5. The date below is the one UpdateKontostand stored.
    k->Refresh();
    k->GetBankSaldo(id, saldo, waehrung, datum);
    EXPECT_DOUBLE_EQ(saldo, 77.5);
    EXPECT_EQ(waehrung, QStringLiteral("EUR"));
    EXPECT_EQ(formatDate(datum), QStringLiteral("02.01.2026"));
    EXPECT_TRUE(k->SetKontostandGleichBank(id));
    EXPECT_DOUBLE_EQ(k->GetKontostandByID(id), 77.5);
    EXPECT_FALSE(k->SetKontostandGleichBank(4711));

    // The sum reads the account's index alone: an import's memory does not grow with the history
    // of its account.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // The plan belongs to the statement written here, not to the one k runs, so the two have to be
    // kept alike by hand for the check to mean anything.
    q->SetSqlText(QStringLiteral("EXPLAIN QUERY PLAN SELECT SUM(Round(BetragEUR * 100)) FROM Buchung WHERE (Buchung.KONTOID=1) AND "
                                 "(Buchung.Standort = 3) AND (Buchung.SplittID=0) AND (Valuta<50000)"));
    q->Open();
    QString plan;
    // SQLite gives one row per step of the plan, with the readable description in the fourth
    // column. A covering index there means that the sum is computed without touching the table
    // rows.
    for (TVXDataSet* p = q->GetDataSet(); !p->Eof(); p->Next())
        plan += p->Field(3).AsString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX IX_Buchung_KontoBetrag"))) << plan.toStdString();
}

TEST_F(Konten, AnswersOfOnlineQueriesTakeOnlyTheAccountsCurrency)
{
    // The account is kept in DEM but the first answer comes in EUR. It is accepted and sets the
    // balance date, while its amount is ignored, as adding up different currencies would make the
    // balance meaningless.
    const int id = add(QStringLiteral("Alt"), KontoTyp::Girokonto, OnlineZugang::HBCI, {}, {}, QStringLiteral("DEM"));
    tKeyValueBearbeitung kv;
    kv.AddInteger(QStringLiteral("KontoId"), id);
    kv.AddFloat(QStringLiteral("Betrag"), 500);
    kv.AddString(QStringLiteral("BWaehrung"), QStringLiteral("EUR"));
    EXPECT_TRUE(k->ApplySaldoabfrageAntwort(kv));
    EXPECT_DOUBLE_EQ(k->GetBankkontostandByID(id), 0);
    // Exact equality works because the clock stands still; the value includes the time of day.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID=%1").arg(id)).toDouble(), nowDayNumber());

    tKeyValueBearbeitung u;
    u.AddInteger(QStringLiteral("KontoId"), id);
    u.AddFloat(QStringLiteral("EndeBetrag"), 321.5);
    u.AddString(QStringLiteral("EndeWaehrung"), QStringLiteral("DEM"));
    u.AddString(QStringLiteral("LuAbfrage"), QStringLiteral("05.05.2026"));
    u.AddInteger(QStringLiteral("LuAbfrageCount"), 3);
    EXPECT_TRUE(k->ApplyUmsatzabfrageAntwort(u));
    // The answer object is also an output: the method adds the resulting bank balance to it for
    // the caller.
    EXPECT_DOUBLE_EQ(u.GetFloat(QStringLiteral("BankKontoStand"), 0), 321.5);
    EXPECT_DOUBLE_EQ(k->GetBankkontostandByID(id), 321.5);
    double ab, lu;
    int count, art, gen;
    ASSERT_TRUE(k->GetOnlineEinstellungen(id, ab, lu, count, art, gen));
    EXPECT_EQ(formatDate(lu), QStringLiteral("05.05.2026"));
    EXPECT_EQ(count, 3);
    // From 15 February to 15 May there are 14 + 31 + 30 + 15 = 90 days, counting both ends.
    EXPECT_EQ(formatDate(ab), QStringLiteral("15.02.2026")) << "90 days back, today included";
    EXPECT_FALSE(k->GetOnlineEinstellungen(4711, ab, lu, count, art, gen));

    ASSERT_TRUE(k->Seek(id));
    // The later of two dates is used: the last query, 5 May, or the start of the 90 days, 15
    // February. With the last query moved back to October 2025, the start of the period takes
    // over.
    EXPECT_EQ(k->GetUmsatzAbfrageAbText(), QStringLiteral("05.05.2026"));
    exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage=%1 WHERE KontoID=%2").arg(toDayNumber(QDate(2025, 10, 27))).arg(id));
    k->Refresh();
    EXPECT_EQ(k->GetUmsatzAbfrageAbText(), QStringLiteral("15.02.2026"));

    tKeyValueBearbeitung missing;
    missing.AddInteger(QStringLiteral("KontoId"), 4711);
    EXPECT_FALSE(k->ApplyUmsatzabfrageAntwort(missing));
}

TEST_F(Konten, BusinessTransactionsOfTheBank)
{
    const int leer = add(QStringLiteral("Leer"), KontoTyp::Girokonto, OnlineZugang::HBCI);
    const int liste = add(QStringLiteral("Liste"), KontoTyp::Girokonto, OnlineZugang::HBCI);
    const int slax = add(QStringLiteral("SLAX"), KontoTyp::Girokonto, OnlineZugang::HBCI);
    k->Seek(liste);
    // The list shows three spellings of an entry: closed at once, with an attribute, and with a
    // separate end tag. SetGV works on the row k stands on, hence the Seek before it and the Post
    // after it.
    k->SetGV(QStringLiteral("<GVs><SAL/><KAZ ord=\"rev\"/><SLA max=\"3\"></SLA></GVs>"));
    k->Post();
    k->Seek(slax);
    // SLAX begins with SLA, so a plain text search for the shorter code would wrongly report it as
    // supported.
    k->SetGV(QStringLiteral("<GVs><SLAX/></GVs>"));
    k->Post();
    // The demo bank names its transactions.
    const int namen = add(QStringLiteral("Namen"), KontoTyp::Girokonto, OnlineZugang::PinTanMirondo);
    k->Seek(namen);
    k->SetGV(QStringLiteral("<GVs><KONTOSTAND/><UMSAETZE/><UEBERWEISUNG/><DAUERAUFTRAG_ANLEGEN/></GVs>"));
    k->Post();

    // An account without a list counts as supporting the code asked for, whereas with a list the
    // code must be in it. The long names are mapped to the short codes: UEBERWEISUNG answers UEB,
    // DAUERAUFTRAG_ANLEGEN answers DAE and UMSAETZE answers KAZ.
    struct Case {
        int konto;
        const char* code;
        bool supported;
    } cases[] = {{leer, "ESU", true}, {liste, "SAL", true}, {liste, "KAZ", true}, {liste, "SLA", true},
                 {liste, "UEB", false}, {slax, "SLA", false}, {namen, "UEB", true}, {namen, "DAE", true},
                 {namen, "KAZ", true},  {namen, "LAS", false}, {namen, "TUE", false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.code);
        EXPECT_EQ(k->SupportsGV(t.konto, QString::fromLatin1(t.code)), t.supported);
    }
    // The list has SLA but not LAS, so one of the two is enough.
    EXPECT_TRUE(k->SupportsLASOrSLA(liste));
    EXPECT_TRUE(k->SupportsPinTanGV(4711, 6));
    EXPECT_TRUE(k->IsKAZReversed(liste));
    EXPECT_EQ(k->GetGVAttribut(liste, QStringLiteral("SLA"), QStringLiteral("max")), QStringLiteral("3"));
    EXPECT_EQ(k->GetGVAttribut(leer, QStringLiteral("KAZ"), QStringLiteral("ord")), QString());

    EXPECT_TRUE(k->SetOfflineById(liste));
    EXPECT_EQ(k->GetOnlineZugangByID(liste), 0);
    // UEB was refused for this account in the table above, because its list lacked it. Without a
    // list nothing is ruled out any more.
    EXPECT_TRUE(k->SupportsGV(liste, QStringLiteral("UEB"))) << "the list went with the online access";
    EXPECT_TRUE(k->SetAbgleichArtById(leer));
    EXPECT_TRUE(k->HasAbgleichArt(leer));
    EXPECT_TRUE(k->IsAbgleichKonto(leer));
    EXPECT_FALSE(k->IsAbgleichKonto(4711));
}

TEST_F(Konten, ListsWithComputedColumnsAndAccountsWithoutOwner)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (3, 'Inhaber')"));
    const int karte = add(QStringLiteral("Karte"), KontoTyp::GeldKarte);
    const int depot = add(QStringLiteral("Depot"), KontoTyp::Wertpapierdepot, OnlineZugang::HBCI, {}, {}, QStringLiteral("EUR"), 3);
    add(QStringLiteral("Punkte"), KontoTyp::Punktekonto, OnlineZugang::PinTanWeb);

    // The condition removes the points account, leaving the two rows examined below.
    TVXDataSet* d = k->QtKontenOnlineStatus(QStringLiteral("KontoTyp<>601"));
    ASSERT_EQ(d->RecordCount(), 2);
    const int colKonto = d->FieldIndex(QStringLiteral("KontoID"));
    // The rows are recognised by their id, so the check does not depend on the order of the
    // result. The offline cash card gets 3 for umsatzabfrage and takes no orders, the online depot
    // gets 2 and does.
    for (int r = 0; r < d->RecordCount(); ++r) {
        const int id = d->FieldAt(r, colKonto).AsInteger();
        const int umsatz = d->FieldAt(r, d->FieldIndex(QStringLiteral("umsatzabfrage"))).AsInteger();
        const int salden = d->FieldAt(r, d->FieldIndex(QStringLiteral("saldenabfrage"))).AsInteger();
        const int auftrag = d->FieldAt(r, d->FieldIndex(QStringLiteral("auftrag"))).AsInteger();
        if (id == karte) {
            EXPECT_EQ(umsatz, 3);
            EXPECT_EQ(salden, 0);
            EXPECT_EQ(auftrag, 0);
        } else {
            EXPECT_EQ(id, depot);
            EXPECT_EQ(umsatz, 2);
            EXPECT_EQ(auftrag, 1);
        }
    }
    EXPECT_EQ(k->OpenKontenUebersicht(QString())->RecordCount(), 1);
    // An unknown id in the list is simply not found, while an empty list means no restriction and
    // returns the three accounts.
    EXPECT_EQ(k->QtKontenOnlineStatus(QList<int>{depot, 4711})->RecordCount(), 1);
    EXPECT_EQ(k->QtKontenOnlineStatus(QList<int>{})->RecordCount(), 3);

    TVXDataSet* e = k->OpenEigeneKontenAdressen(0);
    ASSERT_EQ(e->RecordCount(), 3) << "every account, with or without an owner";
    int ohne = 0;
    for (int r = 0; r < e->RecordCount(); ++r)
        if (e->FieldAt(r, e->FieldIndex(QStringLiteral("Name"))).AsString().isEmpty())
            ++ohne;
    // The cash card and the points account have owner 0. They must stay in the result with an
    // empty name, which an inner join with the addresses would not do.
    EXPECT_EQ(ohne, 2);
    // The argument is no address id: the single owner here has id 3, yet 2 returns a row.
    EXPECT_EQ(k->OpenEigeneKontenAdressen(2)->RecordCount(), 1);

    // Three outcomes are told apart: a booking with an existing counter account gives its name,
    // one that points to the missing account 999 gives an empty text, and a booking that does not
    // exist gives a fixed message.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, GegenkontoID) VALUES (1, %1, %2)").arg(karte).arg(depot));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, GegenkontoID) VALUES (2, %1, 999)").arg(karte));
    EXPECT_EQ(k->GetGegenkontonameByBuchung(1), QStringLiteral("Depot"));
    EXPECT_EQ(k->GetGegenkontonameByBuchung(2), QString());
    EXPECT_EQ(k->GetGegenkontonameByBuchung(3), QStringLiteral("Konto nicht lokalisiert"));

    QString name, typ;
    EXPECT_EQ(k->GetNameUndTyp(depot, name, typ), KontoTyp::Wertpapierdepot);
    EXPECT_EQ(typ, QStringLiteral("Wertpapierdepot"));
    QString blz, nr, zugang;
    k->GetKontoBeschreibung(depot, name, blz, nr, zugang);
    EXPECT_EQ(name, QStringLiteral("Depot"));
    EXPECT_FALSE(zugang.isEmpty());
}
