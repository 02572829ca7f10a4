/*
 * Tests the outbox of online orders: the states of a row, collective orders made of a head and its
 * members, the list, and the key=value entry point. The fixture provides one HBCI account and a
 * fixed clock. Rows come either from row(), which writes plain SQL past the object, or from
 * call(), which goes through KvbFunktion with its checks. Results are mostly read back by SQL, so
 * they show what is in the table and not what the object holds. The states are 0 set back, 2
 * active and 4 waiting, with a separate one for results.
 */
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

struct Outbox : EntitiesDb {
    TDzoAusgangskorb* ak = nullptr;
    TDzoKontoIntern* k = nullptr;
    int konto = 0;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        // Pinned before any row is written, so the current time is the same throughout a test;
        // TearDown releases it again for the tests that follow.
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(9, 15)));
        ak = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_NE(ak, nullptr);
        k->New();
        // The key is already there after New(), before Post(), and is kept for the rows and
        // requests that name this account.
        konto = k->GetID();
        k->SetKontoname(QStringLiteral("Giro"));
        k->SetKontoTyp(KontoTyp::Girokonto);
        k->SetOnlineZugang(OnlineZugang::HBCI);
        k->SetKontoWaehrung(QStringLiteral("EUR"));
        k->SetBLZ(QStringLiteral("10020030"));
        k->SetKontonummer(QStringLiteral("4711"));
        k->Post();
    }
    void TearDown() override
    {
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // A row written straight into the table.
    int row(int vorgang, int aktiv, int viewState = 1, int sammler = 0, double betrag = 0, int ursprung = 0, double datum = 0,
            int konto_ = -1)
    {
        // The counter is static and runs on through all tests of the process, so ids are unique
        // but depend on which tests ran before. Tests must use the returned id, never a fixed one.
        static int id = 500;
        ++id;
        // Special arguments are resolved below: a negative sammler puts the row's own id into
        // AkSammlerID, which makes it the head of a collective; 0 leaves it a single order. A
        // negative konto_ takes the fixture's account, while 0 writes a row without one. A datum
        // of 0 means today. Neither send flag is set.
        exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, AkAktiv, AkViewState, AkSammlerID, AkBetrag, Ursprung, "
                            "AkADatum, AkSenden, DirektSenden) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 0, 0)")
                 .arg(id)
                 .arg(vorgang)
                 .arg(konto_ < 0 ? konto : konto_)
                 .arg(aktiv)
                 .arg(viewState)
                 .arg(sammler < 0 ? id : sammler)
                 .arg(betrag, 0, 'f', 2)
                 .arg(ursprung)
                 .arg(datum == 0 ? todayDayNumber() : datum));
        return id;
    }
    int aktiv(int id) { return scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(id)).toInt(); }
    double betrag(int id) { return scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(id)).toDouble(); }
    int count(const QString& where = QStringLiteral("1=1"))
    {
        // The condition is appended as it stands; the default 1=1 counts the whole table.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE ") + where).toInt();
    }
    tKeyValueBearbeitung kv(std::initializer_list<std::pair<const char*, QString>> entries)
    {
        tKeyValueBearbeitung r;
        for (const auto& [key, v] : entries)
            r.AddString(QString::fromLatin1(key), v);
        return r;
    }
    // The request is taken by value, so the entries of a case table stay as they are whatever the
    // entry point does with its argument.
    tKeyValueBearbeitung call(tKeyValueBearbeitung req)
    {
        tKeyValueBearbeitung answer;
        ak->KvbFunktion(req, answer);
        return answer;
    }
};

} // namespace

// ---- states ----

TEST_F(Outbox, StateTransitionsOfTheLifeOfARow)
{
    // Day numbers count whole days, so one less and one more give yesterday and tomorrow around
    // the due date.
    const double gestern = todayDayNumber() - 1, morgen = todayDayNumber() + 1;
    // from -> to, by cause
    const int faellig = row(20, AkAktiv::Wartend, 1, 0, -10, 1, gestern);    // 4 -> 2: due scheduled transfer
    const int heute = row(30, AkAktiv::Wartend, 1, 0, 10, 2, todayDayNumber()); // 4 -> 2: due today
    const int zukunft = row(20, AkAktiv::Wartend, 1, 0, -10, 1, morgen);     // stays 4: not due
    const int direkt = row(20, AkAktiv::Wartend, 1, 0, -10, 0, gestern);     // stays 4: deferred by hand
    const int kopf = row(22, AkAktiv::Wartend, 1, -1, 0, 1, gestern);        // stays 4: heads are not activated by date
    const int frage = row(101, AkAktiv::Wartend, 1, 0, 0, 1, gestern);       // stays 4: only transfers and debits
    // One call judges all six rows. The four that stay at 4 each miss a condition: the date, the
    // origin, being no collective head, or the kind of order.
    ak->AktiviereFaelligeTermine();
    EXPECT_EQ(aktiv(faellig), 2);
    EXPECT_EQ(aktiv(heute), 2);
    EXPECT_EQ(aktiv(zukunft), 4);
    EXPECT_EQ(aktiv(direkt), 4);
    EXPECT_EQ(aktiv(kopf), 4);
    EXPECT_EQ(aktiv(frage), 4);

    // 2 -> marked -> listed; set-back, waiting and result rows are never sent.
    const int zurueck = row(20, AkAktiv::Zurueckgestellt);
    const int ergebnis = row(102, AkAktiv::Ergebnis);
    // This member is active but hidden (view state 0), and its head still waits, so it must not be
    // sent on its own.
    const int mitglied = row(20, AkAktiv::Aktiv, 0, kopf);
    // Marking comes before listing, as QtZuSendende is expected to return marked rows only.
    ak->MarkAktiveZumSenden();
    TVXDataSet* ds = ak->QtZuSendende(false);
    QList<int> ids;
    for (int r = 0; r < ds->RecordCount(); ++r)
        ids << ds->FieldAt(r, ds->FieldIndex(QStringLiteral("AkID"))).AsInteger();
    // The lists are compared including their order, so the orders must come in the sequence in
    // which they were created.
    EXPECT_EQ(ids, (QList<int>{faellig, heute}));
    EXPECT_FALSE(ids.contains(zurueck) || ids.contains(ergebnis) || ids.contains(mitglied));
    EXPECT_EQ(ak->QtZuSendende(true)->RecordCount(), 0); // nothing marked for the direct run
    // refused by the bank: 0 and the direct flag cleared
    ak->SetDirektSendenById(faellig, true);
    // The state and the direct flag are separate columns and are set by separate calls; both are
    // checked below.
    ak->SetAkAktivById(faellig, AkAktiv::Zurueckgestellt);
    ak->SetDirektSendenById(faellig, false);
    EXPECT_EQ(aktiv(faellig), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DirektSenden FROM Ausgangskorb WHERE AkID=%1").arg(faellig)).toInt(), 0);
    ak->ResetAkSenden();
    // Counted over the whole table, since the marks must be gone from every row and not just from
    // the refused one.
    EXPECT_EQ(count(QStringLiteral("AkSenden<>0")), 0);
    // result rows survive queuing and go only with their account's result rows
    ak->DeleteVorgang102ByKonto(konto);
    // The row has Vorgang 102 but is in the result state, and that state protects it from this
    // deletion.
    EXPECT_EQ(count(QStringLiteral("AkID=%1").arg(ergebnis)), 1);
    EXPECT_EQ(ak->HasAktiveVorgaenge(), 1);
    // This call goes by account and state, and it does remove the result row.
    ak->DeleteByKontoAkAktiv(konto);
    EXPECT_EQ(count(QStringLiteral("AkID=%1").arg(ergebnis)), 0);
}

TEST_F(Outbox, AnOrderTakenBySendingIsNotChangedByALaterEdit)
{
    // Amounts in requests are text with a decimal comma: "-12,50" becomes -1250 cents.
    auto a = call(kv({{"Aktion", "New"}, {"Vorgang", "20"}, {"KontoId", QString::number(konto)}, {"AkAktiv", "2"}, {"AkBetrag", "-12,50"}}));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    const int id = a.GetInteger(QStringLiteral("NewId"));
    // From here on the order is both active and marked for sending, and this is what makes the
    // entry point refuse an edit.
    ak->MarkAktiveZumSenden();
    // The order dialog saves its older copy while the run has the order: refused, nothing changes.
    a = call(kv({{"Aktion", "Edit"}, {"AkId", QString::number(id)}, {"AkAktiv", "4"}, {"AkBetrag", "-99"}}));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Der AK-Eintrag wird gerade gesendet und kann nicht geändert werden"));
    // State and amount are both checked, because a refusal must not leave half of the request
    // written.
    EXPECT_EQ(aktiv(id), 2);
    EXPECT_EQ(toCents(betrag(id)), -1250);
    // Once the bank refused it, the user may correct and activate it again.
    ak->SetAkAktivById(id, 0);
    a = call(kv({{"Aktion", "Edit"}, {"AkId", QString::number(id)}, {"AkAktiv", "2"}, {"AkBetrag", "-13"}}));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(aktiv(id), 2);
    EXPECT_EQ(toCents(betrag(id)), -1300);
}

// ---- collective orders ----

TEST_F(Outbox, CollectiveStatesFollowTheirMembers)
{
    struct Case {
        const char* name;
        QList<int> members; // states of the members after the change
        int headBefore;
        int expectedHead;
    };
    // SetAkAktivUndSammler on the first member with its listed state.
    const Case cases[] = {
        {"all active", {2, 2, 2}, 0, 2},
        {"one set back sets back the order", {0, 2, 2}, 2, 0},
        {"one waiting makes it wait", {4, 2, 2}, 2, 4},
        {"set back wins over waiting", {4, 0, 2}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int head = row(22, c.headBefore, 1, -1);
        QList<int> ids;
        // The first member starts at 2 and only the call below gives it its listed state; the
        // others have theirs from the start. The amounts -1, -2 and -3 play no part in the states.
        for (int i = 0; i < c.members.size(); ++i)
            ids << row(20, i == 0 ? 2 : c.members[i], 0, head, -1.0 * (i + 1));
        ak->SetAkAktivUndSammler(ids[0], c.members[0]);
        EXPECT_EQ(aktiv(ids[0]), c.members[0]);
        // In the last case the call sets a member to 4, yet the head becomes 0 because of the
        // second member. The head thus follows all members and not just the new state.
        EXPECT_EQ(aktiv(head), c.expectedHead);
    }
    // A single order changes only itself, although the member queries run.
    const int einzeln = row(20, 2);
    // Both orders have AkSammlerID 0. If 0 were treated as a collective, setting back the first
    // would set back the second as well.
    const int anderer = row(20, 2);
    ak->SetAkAktivUndSammler(einzeln, 0);
    EXPECT_EQ(aktiv(einzeln), 0);
    EXPECT_EQ(aktiv(anderer), 2);
}

TEST_F(Outbox, HeadSyncAndWholeCollectiveSwitch)
{
    const int head = row(32, 2, 1, -1);
    const int m1 = row(30, 2, 0, head, 5);
    const int m2 = row(30, 4, 0, head, 6);
    // The head starts at 2 while m2 is at 4, a mismatch that row() can create because it writes
    // past the object.
    ak->SyncAlleSammler();
    EXPECT_EQ(aktiv(head), 4); // a waiting member makes the head wait
    // SetAkAktivById changes this one row and leaves the head alone, so the head needs the sync
    // that follows.
    ak->SetAkAktivById(m2, 2);
    ak->SyncSammlerAktiv(head);
    EXPECT_EQ(aktiv(head), 2); // nothing waits any more
    // A head the user set back stays set back, also when a member waits.
    ak->SetAkAktivWithSammler(head, 0);
    // Setting the head through SetAkAktivWithSammler carries the state down to its members,
    // whatever state they had before.
    EXPECT_EQ(aktiv(m1), 0);
    EXPECT_EQ(aktiv(m2), 0);
    ak->SetAkAktivById(m2, 4);
    ak->SyncSammlerAktiv(head);
    // The sync moves a head between 2 and 4 but does not lift it from 0. SetAkAktivUndSammler does
    // lift it, as the "all active" case above shows.
    EXPECT_EQ(aktiv(head), 0);
    ak->SetAkAktivById(m2, 0);
    ak->SyncSammlerAktiv(head);
    EXPECT_EQ(aktiv(head), 0);
}

TEST_F(Outbox, CollectiveSumInCentsFollowsMembers)
{
    // The head is its own collective by AkSammlerID, yet it does not count as a position: the
    // count below is 0.
    const int head = row(22, 2, 1, -1, 0);
    EXPECT_EQ(ak->CountSammlerPositionen(head), 0);
    // Without members the sum must come out as 0 rather than as an empty value.
    ak->UpdateSammlerSumme(head);
    EXPECT_EQ(toCents(ak->GetSammlerBetrag(head)), 0); // no members: 0
    // Ten times 0.10 is exactly 1.00 in the head, not 0.9999999.
    QList<int> ids;
    // 0.1 has no exact binary form, and adding it ten times as a double gives slightly less than
    // 1. Summing whole cents avoids this.
    for (int i = 0; i < 10; ++i)
        ids << row(20, 2, 0, head, -0.1);
    ak->UpdateSammlerSumme(head);
    // Compared as a plain double on purpose, since toCents would round a small error away.
    EXPECT_EQ(betrag(head), -1.0);
    EXPECT_EQ(ak->CountSammlerPositionen(head), 10);
    // A member that is deleted, edited or moved to another collective changes the sum.
    ak->DeleteById(ids[0]);
    // Deleting brings the head up to date without a call to UpdateSammlerSumme: nine members of
    // -10 cents remain.
    EXPECT_EQ(toCents(betrag(head)), -90);
    auto a = call(kv({{"Aktion", "Edit"}, {"AkId", QString::number(ids[1])}, {"AkBetrag", "-1,15"}}));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    // One member went from -10 to -115 cents: -90 + 10 - 115 = -195.
    EXPECT_EQ(toCents(betrag(head)), -195);
    const int other = row(22, 2, 1, -1, 0);
    ak->SetAkSammlerIdById(ids[1], other);
    // Moving a member has to correct both heads: the old one goes from -195 to -80 and the new one
    // from 0 to -115.
    EXPECT_EQ(toCents(betrag(head)), -80);
    EXPECT_EQ(toCents(betrag(other)), -115);
    // A new member through the entry point joins the sum.
    a = call(kv({{"Aktion", "New"}, {"Vorgang", "20"}, {"KontoId", QString::number(konto)}, {"AkViewState", "0"},
                 {"AkSammlerId", QString::number(other)}, {"AkBetrag", "-0,85"}}));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    // The new member adds -85 to the -115 already there.
    EXPECT_EQ(toCents(betrag(other)), -200);
    // Deleting a member through DeleteWithSammler removes the whole collective.
    ak->DeleteWithSammler(ids[2]);
    // The head carries its own id in AkSammlerID, so a count of 0 shows that it went together with
    // its members.
    EXPECT_EQ(count(QStringLiteral("AkSammlerID=%1").arg(head)), 0);
    // The other collective is untouched: its head, the member moved there and the one added
    // through the entry point.
    EXPECT_EQ(count(QStringLiteral("AkSammlerID=%1").arg(other)), 3);
    // Guards.
    ak->SetAkSammlerIdById(0, other);
    // Neither an order id of 0 nor a collective id of -1 may change anything; the count of two
    // positions for the other collective below confirms it.
    ak->SetAkSammlerIdById(ids[3], -1);
    EXPECT_EQ(ak->QtSammlerPositionen(0)->RecordCount(), 0);
    // Two positions against three rows above, as the head is not a position of its own order.
    EXPECT_EQ(ak->QtSammlerPositionen2(other)->RecordCount(), 2);
    EXPECT_EQ(ak->SeekByBuchungID(0), 0);
}

TEST_F(Outbox, ListShowsNoCollectiveMembers)
{
    const int head = row(22, 2, 1, -1);
    row(20, 2, 0, head);
    // The last argument 0 gives a row without an account, as jobs independent of accounts have.
    const int quote = row(200, 2, 1, 0, 0, 0, 0, 0);
    auto* liste = GlobalDzoAs<TDzoAusgangskorbListe>(GlobalDzo::AusgangskorbListe);
    ASSERT_NE(liste, nullptr);
    liste->Refresh();
    TVXDataSet* ds = liste->GetDataSet();
    // Three rows were written, but the member is hidden behind its head.
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldAt(0, ds->FieldIndex(QStringLiteral("AkID"))).AsInteger(), head);
    EXPECT_EQ(ds->FieldAt(0, ds->FieldIndex(QStringLiteral("OnlineZugang"))).AsInteger(), OnlineZugang::HBCI);
    EXPECT_EQ(ds->FieldAt(1, ds->FieldIndex(QStringLiteral("AkID"))).AsInteger(), quote);
    // OnlineZugang belongs to the account. A row without one must stay in the list with a null
    // there instead of dropping out.
    EXPECT_TRUE(ds->FieldAt(1, ds->FieldIndex(QStringLiteral("OnlineZugang"))).IsNull());
    EXPECT_TRUE(ak->HasAktiveOhneKonto());
    EXPECT_TRUE(ak->HasAktiveKontoAuftraege());
    // All three rows are in state 2, yet neither count reaches 3.
    EXPECT_EQ(ak->CountAktive(true), 1);
    EXPECT_EQ(ak->CountAktive(false), 2);
}

// ---- key=value entry point ----

TEST_F(Outbox, BuchungsArtBecomesVorgang)
{
    struct Case {
        int art;
        const char* betrag;
        int vorgang; // 0: refused
    };
    // Kinds 10 and 12 choose by sign: a positive amount gives 30, a negative one 20, and for kind
    // 10 an amount of 0 also gives 20. Kind 11 needs a negative amount, so 0 and 5 are refused.
    // Kinds 3 and 0 have no counterpart.
    const Case cases[] = {{1, "-5", 20},  {2, "5", 30},   {10, "0", 20},  {10, "5", 30},  {10, "-5", 20}, {11, "-5", 40},
                          {11, "0", 0},   {11, "5", 0},   {12, "0,01", 30}, {12, "-0,01", 20}, {13, "-5", 50}, {13, "5", 0},
                          {34, "-5", 25}, {3, "-5", 0},   {0, "-5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("BuchungsArt %1, Betrag %2").arg(c.art).arg(QString::fromLatin1(c.betrag)).toStdString());
        // Accepted cases leave their rows in the table, so a refusal is measured against the count
        // just before the call.
        const int vorher = count();
        auto a = call(kv({{"Aktion", "New"}, {"BuchungsArt", QString::number(c.art)}, {"KontoId", QString::number(konto)},
                          {"AkBetrag", QString::fromLatin1(c.betrag)}}));
        if (c.vorgang == 0) {
            EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
            EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("BuchungsArt ist nicht kompatibel zu Onlinecenter"));
            EXPECT_EQ(count(), vorher);
        } else {
            ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
            EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE AkID=%1").arg(a.GetInteger(QStringLiteral("NewId")))).toInt(),
                      c.vorgang);
        }
    }
}

TEST_F(Outbox, EntryPointChecksAndAnswers)
{
    const QString kid = QString::number(konto);
    struct Case {
        const char* name;
        tKeyValueBearbeitung req;
        const char* text;
    };
    // Each request breaks one rule and is paired with the exact text of the answer. The action
    // name is case-sensitive, and a missing field, a malformed number and an unknown id each have
    // their own message.
    const Case cases[] = {
        {"lower-case action", kv({{"Aktion", "new"}, {"Vorgang", "20"}, {"KontoId", kid}}), "ungültiger Funktionsaufruf"},
        {"Ausfuehren", kv({{"Aktion", "Ausfuehren"}}), "ungültiger Funktionsaufruf"},
        {"no account", kv({{"Aktion", "New"}, {"Vorgang", "20"}}), "Es fehlen MUSS-Felder"},
        {"both kinds", kv({{"Aktion", "New"}, {"Vorgang", "20"}, {"BuchungsArt", "1"}, {"KontoId", kid}}), "Doppelte Angabe Vorgang/BuchungsArt"},
        {"standing debit", kv({{"Aktion", "New"}, {"Vorgang", "40"}, {"KontoId", kid}, {"AkBetrag", "5"}}),
         "Externe Daueraufträge als Lastschrift sind nicht implementiert"},
        {"scheduled debit", kv({{"Aktion", "New"}, {"Vorgang", "50"}, {"KontoId", kid}, {"AkBetrag", "5"}}),
         "Externe Terminaufträge als Lastschrift sind nicht implementiert"},
        {"not a number", kv({{"Aktion", "New"}, {"Vorgang", "x"}, {"KontoId", kid}}), "Ungültige Vorgang-ID"},
        {"negative", kv({{"Aktion", "New"}, {"Vorgang", "-1"}, {"KontoId", kid}}), "Ungültige Vorgang-ID"},
        {"missing account", kv({{"Aktion", "New"}, {"Vorgang", "20"}, {"KontoId", "999"}}), "Ungültige Konto-ID"},
        {"edit without id", kv({{"Aktion", "Edit"}}), "Es fehlen MUSS-Felder"},
        {"edit missing row", kv({{"Aktion", "Edit"}, {"AkId", "999"}}), "Der AK-Eintrag konnte nicht gefunden werden"},
        {"independent without kind", kv({{"Aktion", "KontoUnabhaengigNew"}}), "Es fehlen MUSS-Felder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = call(c.req);
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
        EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QString::fromUtf8(c.text));
        EXPECT_FALSE(a.KeyExists(QStringLiteral("NewId")));
        // The table stays empty over all the cases, so a plain 0 is enough here.
        EXPECT_EQ(count(), 0);
    }
    // Vorgang 40 with a negative amount is accepted; a new row without "AkAktiv" is set back.
    auto a = call(kv({{"Aktion", "New"}, {"Vorgang", "40"}, {"KontoId", kid}, {"AkBetrag", "-5"}, {"AkDatum", "46100,75"},
                      {"VZweckA", "Miete"}, {"TextSchluessel", "52"}}));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("AK-Eintrag erfolgreich angelegt"));
    const int id = a.GetInteger(QStringLiteral("NewId"));
    ASSERT_TRUE(ak->Seek(id));
    EXPECT_EQ(ak->GetAkAktiv(), 0);
    // The request gave only the account id; name and bank code were copied from the account into
    // the row.
    EXPECT_EQ(ak->GetAkKontoName(), QStringLiteral("Giro"));
    EXPECT_EQ(ak->GetAkKontoBLZ(), QStringLiteral("10020030"));
    // VZweckA ends up in AkText, while AkTextB, for which the request has no key, is empty.
    EXPECT_EQ(ak->GetAkText(), QStringLiteral("Miete"));
    EXPECT_EQ(ak->GetAkTextB(), QString());
    EXPECT_EQ(ak->GetBestaetigung(), -1);
    // The comma is read as the decimal sign and the time of day is cut off: 46100,75 is stored as
    // 46100.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkADatum FROM Ausgangskorb WHERE AkID=%1").arg(id)).toDouble(), 46100.0);
    // The independent job ignores the account.
    a = call(kv({{"Aktion", "KontoUnabhaengigNew"}, {"Vorgang", "200"}, {"KontoId", kid}, {"AkAktiv", "2"}, {"DirektSenden", "TRUE"}}));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    ASSERT_TRUE(ak->Seek(a.GetInteger(QStringLiteral("NewId"))));
    // The request does name an account, but this action stores 0 in its place.
    EXPECT_EQ(ak->GetKontoID(), 0);
    EXPECT_TRUE(ak->GetDirektSenden());
    // Edit with a missing account answers so and leaves the row.
    a = call(kv({{"Aktion", "Edit"}, {"AkId", QString::number(id)}, {"KontoId", "999"}, {"AkEmpfName", "X"}}));
    // The text differs from that for a new row, where an unknown account is answered with
    // "Ungültige Konto-ID".
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Das Konto zum AK-Eintrag konnte nicht gefunden werden"));
    // Edit without account takes the account columns from the request; a given key changes, others stay.
    a = call(kv({{"Aktion", "Edit"}, {"AkId", QString::number(id)}, {"KontoName", "Alt"}, {"AkEmpfName", "Vermieter \"Müller\"; x"}}));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("AK-Eintrag erfolgreich geändert"));
    ASSERT_TRUE(ak->Seek(id));
    EXPECT_EQ(ak->GetAkKontoName(), QStringLiteral("Alt"));
    // The bank code stays because the request has no key for it; only the name was given.
    EXPECT_EQ(ak->GetAkKontoBLZ(), QStringLiteral("10020030"));
    // Quotes and a semicolon in a value must pass through the key=value request and the table
    // unchanged.
    EXPECT_EQ(ak->GetAkEmpfName(), QStringLiteral("Vermieter \"Müller\"; x"));
    // Still the value from creating the row, as the edits did not mention it.
    EXPECT_EQ(ak->GetTextSchluessel(), QStringLiteral("52"));
}
