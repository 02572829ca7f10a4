// Account actions: the answers of New, Edit and Delete, the rename that travels through dependent
// tables, the delete cascade in one transaction, confirmations and the two lists.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/tests/EntitiesDb.h"
#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDateTime>

using namespace px;
using namespace px::test;

namespace {

using Keys = std::initializer_list<std::pair<const char*, QString>>;

// Turns a braced list of key/value pairs into a request, adding the pairs in the order written.
// Values are already text, so numbers go through S first and dates have to be written as the
// action expects to read them.
tKeyValueBearbeitung Kv(Keys keys)
{
    tKeyValueBearbeitung kv;
    for (const auto& [k, v] : keys)
        kv.AddString(QString::fromLatin1(k), v);
    return kv;
}

QString S(int v) { return QString::number(v); }

// Each test gets the test database, the account object k and two address rows to act as owners.
// The tests talk to k mostly through requests and answers; rows of other tables are written and
// counted with plain SQL, so a check does not depend on the code it is testing.
struct KontoAktion : EntitiesDb {
    TDzoKontoIntern* k = nullptr;
    void SetUp() override
    {
        // The base set-up has to run first, because the lookup of k and the insert below work on
        // what it prepares.
        EntitiesDb::SetUp();
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null k.
        ASSERT_NE(k, nullptr);
        // Owner 501 is the default of neu(). 502 serves as a second owner, and an id such as 777
        // stands for an owner without an address row.
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (501, 'Anna'), (502, 'Bert')"));
    }
    // Sends one request and hands back a fresh answer object, so keys left by an earlier action
    // cannot satisfy a later check.
    tKeyValueBearbeitung run(const tKeyValueBearbeitung& rq)
    {
        tKeyValueBearbeitung an;
        k->ExecuteAktion(rq, an);
        return an;
    }
    // Sends a New request with a complete set of fields for an offline EUR account of owner 501.
    // Callers vary just what their case is about: name and number have to differ from call to
    // call, or the action refuses the account as a duplicate.
    tKeyValueBearbeitung neu(const QString& name, const QString& nr, int typ = KontoTyp::Girokonto, Keys extra = {})
    {
        auto rq = Kv({{"Aktion", "New"}, {"KontoTyp", S(typ)}, {"Blz", "10020030"}, {"KontoNr", nr}, {"KontoName", name},
                      {"KontoWaehrung", "EUR"}, {"AdressId1", "501"}, {"ZugangsArt", "0"}});
        // The extras go in with SetString and not AddString, because they may name a key already
        // filled above. With {"AdressId1", "502"} the owner becomes 502 instead of 501.
        for (const auto& [key, v] : extra)
            rq.SetString(QString::fromLatin1(key), v);
        return run(rq);
    }
    // Creates an account that is expected to succeed and returns its id. The check is an EXPECT,
    // since GoogleTest's ASSERT macros need a void function; after a refusal the test therefore
    // runs on with whatever NewId yields, and the RCText in the message tells why.
    int neuId(const QString& name, const QString& nr, int typ = KontoTyp::Girokonto, Keys extra = {})
    {
        const auto an = neu(name, nr, typ, extra);
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
        return an.GetInteger(QStringLiteral("NewId"));
    }
    // The argument is pasted behind FROM as it stands, so it may carry a WHERE clause, and the
    // caller has to quote its text values.
    static int count(const QString& sql) { return scalar(QStringLiteral("SELECT Count(*) FROM ") + sql).toInt(); }
};

TEST_F(KontoAktion, AnswersOfNewAndEdit)
{
    // The table below leans on these two rows: both have bank code 10020030, currency EUR and
    // access 0, and differ in name, number and type. Type 101 in the requests is the type of the
    // first one.
    const int giro = neuId(QStringLiteral("Giro"), QStringLiteral("111"));
    const int spar = neuId(QStringLiteral("Spar"), QStringLiteral("222"), KontoTyp::Sparbuch);
    const QString doppelt = QStringLiteral("Es existiert bereits ein Konto mit diesen Angaben: \r\nKontotyp, BLZ, Kontonummer, Währung, Zugangsart");
    // The cases run in order on the same data, so a refused one must leave both rows as they were
    // for the next. The partial edit shows that missing fields are filled from the stored row:
    // type 101 and number 111, joined with the savings book's own bank code, EUR and access 0,
    // give exactly the first account, hence the refusal. The new twin has another name and owner
    // 0, so neither counts towards the identity. An account keeping its own name does not collide
    // with itself.
    const struct {
        const char* name;
        tKeyValueBearbeitung rq;
        int rc;
        QString text;
    } cases[] = {
        {"lower-case action", Kv({{"Aktion", "new"}}), -1, QStringLiteral("ungültiger Funktionsaufruf")},
        {"no action", Kv({}), -1, QStringLiteral("ungültiger Funktionsaufruf")},
        {"new without required keys", Kv({{"Aktion", "New"}, {"KontoName", "X"}}), -1, QStringLiteral("Es fehlen Muss-Felder")},
        {"new with address abc",
         Kv({{"Aktion", "New"}, {"KontoTyp", "101"}, {"Blz", ""}, {"KontoNr", "9"}, {"KontoName", "X"}, {"KontoWaehrung", "EUR"},
             {"AdressId1", "abc"}, {"ZugangsArt", "0"}}),
         -1, QStringLiteral("Ungültige AdressId1")},
        {"new with a taken name",
         Kv({{"Aktion", "New"}, {"KontoTyp", "101"}, {"Blz", ""}, {"KontoNr", "9"}, {"KontoName", "Giro"}, {"KontoWaehrung", "EUR"},
             {"AdressId1", "0"}, {"ZugangsArt", "0"}}),
         -1, QStringLiteral("Es existiert bereits ein Konto mit diesem Namen!")},
        {"new twin of an account",
         Kv({{"Aktion", "New"}, {"KontoTyp", "101"}, {"Blz", "10020030"}, {"KontoNr", "111"}, {"KontoName", "Zwilling"},
             {"KontoWaehrung", "EUR"}, {"AdressId1", "0"}, {"ZugangsArt", "0"}}),
         -1, doppelt},
        {"edit without id", Kv({{"Aktion", "Edit"}, {"KontoName", "Y"}}), -1, QStringLiteral("Es fehlen Muss-Felder")},
        {"edit to another's name", Kv({{"Aktion", "Edit"}, {"KontoId", S(spar)}, {"KontoName", "Giro"}}), -1,
         QStringLiteral("Ein Konto mit diesem Namen existiert schon")},
        {"edit into a twin",
         Kv({{"Aktion", "Edit"}, {"KontoId", S(spar)}, {"KontoTyp", "101"}, {"Blz", "10020030"}, {"KontoNr", "111"},
             {"KontoWaehrung", "EUR"}, {"ZugangsArt", "0"}}),
         -1, doppelt},
        {"edit of the account number alone into a twin", Kv({{"Aktion", "Edit"}, {"KontoId", S(spar)}, {"KontoTyp", "101"}, {"KontoNr", "111"}}), -1,
         doppelt},
        {"edit of the account number alone", Kv({{"Aktion", "Edit"}, {"KontoId", S(spar)}, {"KontoNr", "333"}}), 0,
         QStringLiteral("Kontodaten erfolgreich geändert")},
        {"edit of an unknown id", Kv({{"Aktion", "Edit"}, {"KontoId", "9999"}, {"Kontobeschreibung", "x"}}), -1,
         QStringLiteral("Kontodaten konnten nicht geändert werden")},
        {"edit", Kv({{"Aktion", "Edit"}, {"KontoId", S(giro)}, {"DispoLimit", "1500,5"}}), 0, QStringLiteral("Kontodaten erfolgreich geändert")},
        {"edit keeping its own name", Kv({{"Aktion", "Edit"}, {"KontoId", S(giro)}, {"KontoName", "Giro"}}), 0,
         QStringLiteral("Kontodaten erfolgreich geändert")},
        {"delete of nothing", Kv({{"Aktion", "Delete"}}), 0, QStringLiteral("Konto/Konten erfolgreich gelöscht")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto an = run(c.rq);
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), c.rc);
        EXPECT_EQ(an.GetString(QStringLiteral("RCText")), c.text);
        // The answer must hold a single RC entry, so a default code and a later result may not
        // both be added. RCText does not disturb the count, because "RC=" does not occur in
        // "RCText=".
        EXPECT_EQ(an.GetText().count(QStringLiteral("RC=")), 1);
    }
    // A refusal because of the name also tells the caller which account holds it, in KontoId.
    // Number 5 is unused, so the name is the sole clash.
    EXPECT_EQ(neu(QStringLiteral("Giro"), QStringLiteral("5")).GetInteger(QStringLiteral("KontoId")), giro);
    ASSERT_TRUE(k->Seek(giro));
    // "1500,5" is read with a decimal comma: 1500.5 times 100 is 150050. Comparing rounded cents
    // avoids depending on the exact binary value.
    EXPECT_EQ(std::llround(k->GetDispolimit() * 100), 150050);
    EXPECT_EQ(k->GetKontoname(), QStringLiteral("Giro"));
    EXPECT_EQ(count(QStringLiteral("KontoIntern")), 2) << "refusals write nothing";
}

TEST_F(KontoAktion, NewFillsTheRowAndCreatesTheStatementReport)
{
    // The extras mix odd but accepted input: the access kind by name instead of number, a negative
    // second owner, a date with a time, and a last query date that is no date. The last one must
    // not make the action fail, which neuId checks through RC 0.
    const int giro = neuId(QStringLiteral("Giro"), QStringLiteral("1"), KontoTyp::Girokonto,
                           {{"ZugangsArt", "PIN-TAN_Internet"}, {"AdressId2", "-4"}, {"SaldoVom", "03.02.2026 10:30:00"},
                            {"LuAbfrage", "kein Datum"}, {"AutoErzeugung", "1"}, {"GueltigBis", "12/28"}});
    const int depot = neuId(QStringLiteral("Depot"), QStringLiteral("2"), KontoTyp::Wertpapierdepot);
    const int punkte = neuId(QStringLiteral("Punkte"), QStringLiteral("3"), KontoTyp::Punktekonto);
    ASSERT_TRUE(k->Seek(giro));
    EXPECT_EQ(k->GetOnlineZugang(), ZugangsartNummer(QStringLiteral("PIN-TAN_Internet")));
    // The -4 sent for the second owner ends up as 0, meaning none.
    EXPECT_EQ(k->GetAdressID2(), 0);
    EXPECT_EQ(formatDate(k->GetSaldoVom()), QStringLiteral("03.02.2026"));
    EXPECT_TRUE(k->GetAutoErzeugung());
    EXPECT_EQ(k->GetValidbis(), QStringLiteral("12/28"));
    // The request carries no contract date, so New has to fill in the current day itself.
    EXPECT_EQ(k->GetVertragsabschluss(), todayDayNumber());
    // The report stores its account as text in brackets, for instance '(7)' for id 7, so the bare
    // id would find nothing. The report type follows the account type, 3 for the current account
    // and 4 for the depot, while the points account gets no report.
    EXPECT_EQ(count(QStringLiteral("Berichte WHERE BerichtTitel='Giro' AND BerichtTyp=3 AND Konto='(%1)'").arg(giro)), 1);
    EXPECT_EQ(count(QStringLiteral("Berichte WHERE BerichtTitel='Depot' AND BerichtTyp=4 AND Konto='(%1)'").arg(depot)), 1);
    EXPECT_EQ(count(QStringLiteral("Berichte WHERE Konto='(%1)'").arg(punkte)), 0);
}

TEST_F(KontoAktion, QueryPeriodOfOnlineAccounts)
{
    // The rows show the order of precedence. A usable period in the request wins over the list
    // (30, not 45), whereas -1 counts as not given and lets KAZ decide. Broken XML is dropped as a
    // whole, even though a 45 can be read in it. For access 0 neither source is used and the 90
    // days remain.
    const struct { const char* name; const char* zugang; const char* zeitraum; const char* gvs; int expected; } cases[] = {
        // A new row starts with 90 days.
        {"given period", "2", "30", "<GVs><KAZ>45</KAZ></GVs>", 30},
        {"from the transaction list", "2", "-1", "<GVs><SAL>1</SAL><KAZ>45</KAZ></GVs>", 45},
        {"list without KAZ", "2", "", "<GVs><SAL>1</SAL></GVs>", 90},
        {"list that is no XML", "2", "", "<GVs><KAZ>45", 90},
        {"offline account", "0", "30", "<GVs><KAZ>45</KAZ></GVs>", 90},
    };
    int nr = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Name and number must be new in each round, or the action would refuse the account as a
        // duplicate. Using nr twice is well defined: elements of a braced list are evaluated from
        // left to right, so the increment for KontoNr is done before KontoName reads it.
        auto rq = Kv({{"Aktion", "New"}, {"KontoTyp", "101"}, {"Blz", "10020030"}, {"KontoNr", S(++nr)}, {"KontoName", S(nr)},
                      {"KontoWaehrung", "EUR"}, {"AdressId1", "501"}, {"ZugangsArt", QString::fromLatin1(c.zugang)},
                      {"Gvs", QString::fromLatin1(c.gvs)}});
        // An empty text in the table means that the key is left out of the request, not that it is
        // sent empty.
        if (*c.zeitraum)
            rq.AddString(QStringLiteral("OnlineZeitraum"), QString::fromLatin1(c.zeitraum));
        const auto an = run(rq);
        ASSERT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
        ASSERT_TRUE(k->Seek(an.GetInteger(QStringLiteral("NewId"))));
        EXPECT_EQ(k->GetOnlineZeitraum(), c.expected);
    }
}

TEST_F(KontoAktion, NewLoanAccountBooksPayoutAndPassedInstalments)
{
    // With today set to 20 May, a contract of 10 February has three month ends behind it: 28
    // February, 31 March and 30 April. The instalment of 31 May is still to come and must not be
    // booked.
    platform::setFixedNow(QDateTime(QDate(2026, 5, 20), QTime(12, 0)));
    const int giro = neuId(QStringLiteral("Giro"), QStringLiteral("1"));
    const double abschluss = toDayNumber(QDate(2026, 2, 10));
    // The contract date travels as a day number in text form, written by FloatToText so that the
    // action can read it back.
    const int kredit = neuId(QStringLiteral("Autokredit"), QStringLiteral("2"), KontoTyp::Kredit,
                             {{"KreditAnlageBetrag", "10000"}, {"LaufenderBetrag", "300"}, {"GegenKontoId", S(giro)},
                              {"VertragsAbschluss", tKeyValueBearbeitung::FloatToText(abschluss)}});
    // The clock is reset before the first ASSERT, so an early return cannot leave the frozen time
    // to the tests that follow.
    platform::resetClock();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // The order by value date is what allows comparing row i with expected[i]; the four dates
    // differ, so the order is unambiguous.
    q->SetSqlText(QStringLiteral("SELECT Art, Valuta, BetragEUR, Empfaengerkonto FROM Buchung WHERE KontoID=%1 ORDER BY Valuta").arg(kredit));
    q->Open();
    TVXDataSet* ds = q->GetDataSet();
    // The payout is a debit of 10000.00 on the loan account, kept here as -1000000 cents, and the
    // instalments of 300.00 are credits. Art 33 marks the payout and 29 an instalment.
    const struct { int art; QDate valuta; long long cents; } expected[] = {
        {33, QDate(2026, 2, 10), -1000000}, {29, QDate(2026, 2, 28), 30000}, {29, QDate(2026, 3, 31), 30000}, {29, QDate(2026, 4, 30), 30000},
    };
    ASSERT_EQ(ds->RecordCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ds->MoveTo(i);
        EXPECT_EQ(ds->Field(0).AsInteger(), expected[i].art);
        EXPECT_EQ(dateFromDayNumber(ds->Field(1).AsFloat()), expected[i].valuta);
        EXPECT_EQ(std::llround(ds->Field(2).AsFloat() * 100), expected[i].cents);
        EXPECT_EQ(ds->Field(3).AsString(), QStringLiteral("Giro"));
    }
    q->Close();
    // -1000000 plus 3 times 30000 gives -910000 cents, so the stored balance must already include
    // the bookings made by New.
    EXPECT_EQ(std::llround(k->GetKontostandByID(kredit) * 100), -1000000 + 3 * 30000);
    // Guards the access to element 0 below, which is not allowed on an empty list.
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Alle bis heute anfälligen Buchungen")));
}

TEST_F(KontoAktion, RenameTravelsThroughBookingsSchedulesOutboxReportAndTransfers)
{
    const int giro = neuId(QStringLiteral("Giro"), QStringLiteral("1"));
    const int spar = neuId(QStringLiteral("Spar"), QStringLiteral("2"), KontoTyp::Sparbuch);
    // Booking 2 belongs to the savings book but carries the same name text. It shows whether the
    // rename picks rows by account id; a match by name alone would change it too.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname) VALUES (1, %1, 'Giro'), (2, %2, 'Giro')").arg(giro).arg(spar));
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Inhaberkontoname) VALUES (1, %1, 'Giro')").arg(giro));
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, KontoID, AkKontoName) VALUES (1, %1, 'Giro')").arg(giro));
    // A transfer category has both account names inside its own name and their ids in two columns.
    // The rename must replace the first name and keep the arrow and the second.
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, BaumID, Kategoriename, KategorieIDBaum2, KategorieIDBaum3) "
                        "VALUES (90001, -2, 'Transfer Giro -> Spar', %1, %2)").arg(giro).arg(spar));

    const auto an = run(Kv({{"Aktion", "Edit"}, {"KontoId", S(giro)}, {"KontoName", "Haushalt 'Müller'"}}));
    ASSERT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(an.GetInteger(QStringLiteral("NewId")), giro);
    // The new name as an SQL literal, with each inner apostrophe doubled. The value read back
    // further down has single apostrophes again, so a name stored with doubled ones would fail
    // there.
    const QString neu = QStringLiteral("'Haushalt ''Müller'''");
    EXPECT_EQ(count(QStringLiteral("Buchung WHERE Inhaberkontoname=") + neu), 1);
    EXPECT_EQ(count(QStringLiteral("Buchung WHERE BuchungID=2 AND Inhaberkontoname='Giro'")), 1) << "another account's row stays";
    EXPECT_EQ(count(QStringLiteral("Termine WHERE Inhaberkontoname=") + neu), 1);
    EXPECT_EQ(count(QStringLiteral("Ausgangskorb WHERE AkKontoName=") + neu), 1);
    EXPECT_EQ(count(QStringLiteral("Berichte WHERE BerichtTitel=%1 AND Konto='(%2)'").arg(neu).arg(giro)), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=90001")).toString(),
              QStringLiteral("Transfer Haushalt 'Müller' -> Spar"));
}

TEST_F(KontoAktion, DeleteWithMixedIndexesRunsTheCascade)
{
    const int giro = neuId(QStringLiteral("Giro"), QStringLiteral("1"));
    const int spar = neuId(QStringLiteral("Spar"), QStringLiteral("2"), KontoTyp::Sparbuch, {{"GegenKontoId", "0"}});
    // Makes the savings book point to the account about to be deleted, so that the cascade has a
    // reference in a surviving row to clear.
    exec(QStringLiteral("UPDATE KontoIntern SET GegenkontoID=%1 WHERE KontoID=%2").arg(giro).arg(spar));
    // Each statement goes through both arg calls. With ids 5 and 6 the first becomes (1, 5, 0),
    // (2, 6, 5): one booking of the account itself and one of the other account that points to it.
    // Statements without %2 simply ignore the second value.
    for (const QString& sql : {QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, GegenkontoID) VALUES (1, %1, 0), (2, %2, %1)"),
                               QStringLiteral("INSERT INTO Termine (TerminID, KontoId) VALUES (1, %1)"),
                               QStringLiteral("INSERT INTO Ausgangskorb (AkID, KontoID) VALUES (1, %1)"),
                               QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID) VALUES (1, %1)"),
                               QStringLiteral("INSERT INTO Zinsstaffel (ZsId, KontoId) VALUES (1, %1)"),
                               QStringLiteral("INSERT INTO ScreenParser (KontoId, Macro) VALUES (%1, 'x')"),
                               QStringLiteral("INSERT INTO TableSort (KontoId, Tabelle) VALUES (%1, 'Buchung')"),
                               QStringLiteral("INSERT INTO Regeln (RegelID, KontoID, SortID) VALUES (9001, %1, 1)")})
        exec(sql.arg(giro).arg(spar));
    // A new handler also starts with an empty list of requests, so the count below is not mixed
    // with questions asked earlier.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
    ScopedMsgBoxHandler ja(boxes);

    // One valid id stands between an invalid and an unknown one, so a failure must not stop the
    // loop. The indexed answer keys keep the numbers of the request, and the plain RC is -1 as
    // soon as one account was not deleted.
    const auto an = run(Kv({{"Aktion", "Delete"}, {"KontoId_1", "0"}, {"KontoId_2", S(giro)}, {"KontoId_3", "9999"}}));
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("Mind. 1 Konto nicht gelöscht"));
    EXPECT_EQ(an.GetIntegerIdx(QStringLiteral("RC"), 1), -1);
    EXPECT_EQ(an.GetStringIdx(QStringLiteral("RCText"), 1), QStringLiteral("KontoId ungültig"));
    EXPECT_EQ(an.GetIntegerIdx(QStringLiteral("RC"), 2), 0);
    EXPECT_EQ(an.GetStringIdx(QStringLiteral("RCText"), 2), QStringLiteral("Konto erfolgreich gelöscht"));
    EXPECT_EQ(an.GetStringIdx(QStringLiteral("RCText"), 3), QStringLiteral("Konto-ID 9999 konnte nicht gefunden werden"));
    ASSERT_EQ(boxes->requests().size(), 1) << "one question for the online centre's entries";
    EXPECT_EQ(boxes->requests()[0].kind, mtConfirmation);

    const QString id = S(giro);
    for (const char* t : {"KontoIntern WHERE KontoID=", "Buchung WHERE KontoID=", "Termine WHERE KontoId=", "Ausgangskorb WHERE KontoID=",
                          "Eingangskorb WHERE KontoID=", "Zinsstaffel WHERE KontoId=", "ScreenParser WHERE KontoId=",
                          "TableSort WHERE KontoId=", "Regeln WHERE KontoID=", "Berichte WHERE Konto='('||", "KontoIntern WHERE GegenkontoID=",
                          "Buchung WHERE GegenkontoID="}) {
        SCOPED_TRACE(t);
        // Most entries just need the id at the end. The entry for reports ends in || and is closed
        // by another piece: for id 5 it reads Konto='('||5||')', which SQLite joins to '(5)'.
        EXPECT_EQ(count(QString::fromLatin1(t) + id + (QByteArray(t).endsWith("||") ? QStringLiteral("||')'") : QString())), 0);
    }
    EXPECT_EQ(count(QStringLiteral("Buchung WHERE BuchungID=2")), 1) << "a transfer to the account stays as a plain booking";
}

TEST_F(KontoAktion, RefusedConfirmationsDeleteNothing)
{
    // Three accounts with different reasons to ask: a clearing account used by a depot, the depot
    // with its counter account, and an account with an outbox entry. Each also has a schedule, so
    // a partial delete would show in the counts.
    const int verrechnung = neuId(QStringLiteral("Verrechnung"), QStringLiteral("1"), KontoTyp::Girokonto, {{"VerrechnungsTyp", "1"}});
    const int depot = neuId(QStringLiteral("Depot"), QStringLiteral("2"), KontoTyp::Wertpapierdepot, {{"GegenKontoId", S(verrechnung)}});
    const int korb = neuId(QStringLiteral("Korb"), QStringLiteral("3"));
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, KontoID) VALUES (1, %1)").arg(korb));
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId) VALUES (1, %1), (2, %2), (3, %3)").arg(verrechnung).arg(depot).arg(korb));

    // Having nobody to ask must count as a refusal, not as consent. The scripted handler lists one
    // refusal for each of the three deletions below, in the same order.
    const struct {
        const char* name;
        std::shared_ptr<MsgBoxHandler> handler;
    } handlers[] = {
        {"nobody to ask", std::make_shared<HeadlessMsgBoxHandler>()},
        {"the user cancels", std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrCancel, mrCancel, mrNo})},
    };
    for (const auto& h : handlers) {
        SCOPED_TRACE(h.name);
        ScopedMsgBoxHandler scopedHandler(h.handler);
        for (int id : {verrechnung, depot, korb}) {
            // Declared inside the loop, so the reason left by the previous account cannot pass for
            // this one.
            QString grund;
            EXPECT_FALSE(k->DeleteKonto(id, grund));
            EXPECT_EQ(grund, QStringLiteral("Abbruch durch Benutzer"));
        }
        EXPECT_EQ(count(QStringLiteral("KontoIntern")), 3);
        EXPECT_EQ(count(QStringLiteral("Termine")), 3);
        EXPECT_EQ(count(QStringLiteral("Ausgangskorb")), 1);
    }
    QString grund;
    EXPECT_TRUE(k->DeleteKonto(depot, grund)) << "the default answer of a present user confirms";
}

TEST_F(KontoAktion, FailureInTheCascadeKeepsEverything)
{
    const int giro = neuId(QStringLiteral("Giro"), QStringLiteral("1"));
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId) VALUES (1, %1)").arg(giro));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID) VALUES (1, %1)").arg(giro));
    exec(QStringLiteral("INSERT INTO ScreenParser (KontoId, Macro) VALUES (%1, 'x')").arg(giro));
    // The last step of the cascade fails: what went before it must come back.
    exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE DELETE ON ScreenParser BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    // RAISE(ABORT) undoes just the failing statement and leaves the surrounding transaction open.
    // The rows deleted before it therefore come back only through a rollback of the whole
    // transaction, which the three counts below prove.
    const auto an = run(Kv({{"Aktion", "Delete"}, {"KontoId_1", S(giro)}}));
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(an.GetStringIdx(QStringLiteral("RCText"), 1), QStringLiteral("Exception bei der Löschung aus div. Tabellen"));
    EXPECT_EQ(count(QStringLiteral("KontoIntern")), 1);
    EXPECT_EQ(count(QStringLiteral("Termine")), 1);
    EXPECT_EQ(count(QStringLiteral("Buchung")), 1);
}

TEST_F(KontoAktion, ListsOfExemptionsAndCounterAccounts)
{
    // The accounts are created out of alphabetical order, so the sorting of the lists becomes
    // visible. "Ohne" has an exemption of 0 and "Niemand" an owner without an address row.
    neuId(QStringLiteral("B-Spar"), QStringLiteral("1"), KontoTyp::Sparbuch, {{"Freistellung", "200"}});
    neuId(QStringLiteral("A-Giro"), QStringLiteral("2"), KontoTyp::Girokonto, {{"Freistellung", "100,5"}});
    neuId(QStringLiteral("Bert"), QStringLiteral("3"), KontoTyp::Festgeld, {{"Freistellung", "50"}, {"AdressId1", "502"}});
    neuId(QStringLiteral("Ohne"), QStringLiteral("4"), KontoTyp::Girokonto, {{"Freistellung", "0"}});
    neuId(QStringLiteral("Niemand"), QStringLiteral("5"), KontoTyp::Kreditkarte, {{"Freistellung", "9"}, {"AdressId1", "777"}});

    const auto f = run(Kv({{"Aktion", "ListeFreistellung"}}));
    EXPECT_FALSE(f.KeyExists(QStringLiteral("RC")));
    // The last argument is the section, one per owner, and the one before it the position: 0 holds
    // the owner, accounts count from 1. Anna's section has A-Giro before B-Spar, Bert's follows,
    // and no third section may exist for "Ohne" or "Niemand".
    EXPECT_EQ(f.GetStringSec(QStringLiteral("Inhaber1"), 0, 1), QStringLiteral("Anna"));
    EXPECT_EQ(f.GetStringSec(QStringLiteral("KontoName"), 1, 1), QStringLiteral("A-Giro"));
    EXPECT_EQ(std::llround(f.GetFloatSec(QStringLiteral("Freistellung"), 0, 1, 1) * 100), 10050);
    EXPECT_EQ(f.GetStringSec(QStringLiteral("KontoName"), 2, 1), QStringLiteral("B-Spar"));
    EXPECT_EQ(f.GetStringSec(QStringLiteral("Inhaber1"), 0, 2), QStringLiteral("Bert"));
    EXPECT_EQ(f.GetStringSec(QStringLiteral("KontoName"), 1, 2), QStringLiteral("Bert"));
    EXPECT_FALSE(f.KeyExistsSec(QStringLiteral("Inhaber1"), 0, 3));

    const auto g = run(Kv({{"Aktion", "ListeGegenkonto"}}));
    EXPECT_FALSE(g.KeyExists(QStringLiteral("RC")));
    QStringList namen;
    // Positions start at 1 and must have no gap, since the loop ends at the first missing number.
    for (int n = 1; g.KeyExistsIdx(QStringLiteral("KontoName"), n); ++n)
        namen << g.GetStringIdx(QStringLiteral("KontoName"), n);
    // "Ohne" appears here although it has no exemption. "Niemand" differs from the others both in
    // type and in its missing owner row, so this check does not tell which of the two keeps it
    // out.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("A-Giro"), QStringLiteral("B-Spar"), QStringLiteral("Bert"), QStringLiteral("Ohne")}));
}

} // namespace
