/*
 * Exercises the inbox data object against a test database. The tests build a bank's answer as a
 * key/value list, hand it to SaveUmsaetze (kind 102) or SaveDauerauftraege (kind 114) and read the
 * stored rows back, mostly with plain SQL. The fixture supplies a fixed clock, one account and two
 * main helpers: one writes the account's memory of the last query, the other builds a statement
 * with entries numbered from 1. SaveUmsaetze also writes a new memory back into the list it was
 * given, so a list belongs to one call.
 */
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/IdList.h"
#include "base/NumberDate.h"

#include <cmath>

using namespace px;
using namespace px::test;

namespace {

// One statement entry as text, so that the parsing of dates and amounts is part of what is tested.
// The defaults let a test name only what matters: {"10.03.2026", "-3"} keeps Bäckerei and Brot.
// Two entries given only the same date are therefore equal in every field.
struct Umsatz {
    QString datum;
    QString betrag = QStringLiteral("-10,00");
    QString name = QStringLiteral("Bäckerei");
    QString zweck0 = QStringLiteral("Brot");
};

struct Inbox : EntitiesDb {
    TDzoEingangsKorb* ek = nullptr;
    TDzoKontoIntern* k = nullptr;
    int konto = 0;
    void SetUp() override
    {
        // The base set-up has to run first: the global objects and the account fetched below
        // depend on it.
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
        ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_NE(ek, nullptr);
        // The int member konto hides the base class's method of the same name, hence the qualified
        // call.
        konto = EntitiesDb::konto(QStringLiteral("Giro"), KontoTyp::Girokonto, OnlineZugang::HBCI);
    }
    void TearDown() override
    {
        // Without the reset the fixed time would carry over into tests that run later in the same
        // process.
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // Sets what the account remembers of its last query: the day l, how many entries of that day
    // are already known (lc) and the reconciliation kind. An empty l is written as day 0, which
    // means no memory.
    void memory(const QString& l, int lc, int art = 0)
    {
        exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage=%1, LUAbfrageCount=%2, AbgleichArt=%3 WHERE KontoID=%4")
                 .arg(l.isEmpty() ? 0.0 : toDayNumber(parseDate(l)))
                 .arg(lc)
                 .arg(art)
                 .arg(konto));
    }
    // Builds a statement answer for the fixture's account. Entry numbers start at 1 while the list
    // index starts at 0, and the booking date doubles as the value date. The result is an ordinary
    // list, so tests can add, remove or damage single keys before saving it.
    tKeyValueBearbeitung answer(const QList<Umsatz>& u)
    {
        tKeyValueBearbeitung kv;
        kv.AddInteger(QStringLiteral("Vorgang"), 102);
        kv.AddInteger(QStringLiteral("KontoId"), konto);
        kv.AddInteger(QStringLiteral("Anzahl"), int(u.size()));
        for (int i = 0; i < u.size(); ++i) {
            kv.AddStringIdx(QStringLiteral("DatumBuchung"), u[i].datum, i + 1);
            kv.AddStringIdx(QStringLiteral("DatumValuta"), u[i].datum, i + 1);
            kv.AddStringIdx(QStringLiteral("Betrag"), u[i].betrag, i + 1);
            kv.AddStringIdx(QStringLiteral("EzName"), u[i].name, i + 1);
            kv.AddStringIdx(QStringLiteral("VZweck0"), u[i].zweck0, i + 1);
        }
        return kv;
    }
    // Counts the whole table, not just this account's rows, so an expected 0 also rules out rows
    // stored under another account.
    int rows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Eingangskorb")).toInt(); }
    // The stored purposes (first line) in key order.
    QStringList zwecke()
    {
        // The query object belongs to the caller; unique_ptr frees it on return.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT VZweckA FROM Eingangskorb ORDER BY EkID"));
        q->Open();
        QStringList r;
        for (int i = 0; i < q->GetRecordCount(); ++i)
            r << q->GetDataSet()->FieldAt(i, 0).AsString();
        return r;
    }
};

} // namespace

TEST_F(Inbox, StatementMemoryDecidesWhatIsNew)
{
    // Five entries over three days, with purposes 1 to 5, so the list of stored purposes shows
    // directly which entries were taken.
    const QList<Umsatz> u = {{"09.03.2026", "-1", "a", "1"}, {"10.03.2026", "-2", "b", "2"}, {"10.03.2026", "-3", "c", "3"},
                             {"10.03.2026", "-4", "d", "4"}, {"11.03.2026", "-5", "e", "5"}};
    // An empty lu means the call must leave no new memory in the answer; luCount is then not
    // looked at.
    struct Case {
        const char* name;
        QString l;
        int lc, art;
        QStringList stored;
        QString lu;
        int luCount;
    };
    // First case: entry 1 is older than 10.03. and is skipped, entries 2 and 3 are the two already
    // known of that day, so 4 and 5 are stored. The new memory is the last day, 11.03., with its
    // one entry. Kind 1 ignores the same memory and takes all five.
    const Case cases[] = {
        {"after last query", "10.03.2026", 2, 0, {"4", "5"}, "11.03.2026", 1},
        {"reconciliation kind 1 takes all", "10.03.2026", 2, 1, {"1", "2", "3", "4", "5"}, "11.03.2026", 1},
        {"all older", "12.03.2026", 0, 0, {}, "", 0},
        {"no memory", "", 0, 0, {"1", "2", "3", "4", "5"}, "11.03.2026", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows left by the previous case would be recognised as already stored and falsify the
        // next one.
        exec(QStringLiteral("DELETE FROM Eingangskorb"));
        memory(c.l, c.lc, c.art);
        auto kv = answer(u);
        ek->SaveUmsaetze(kv);
        EXPECT_EQ(zwecke(), c.stored);
        EXPECT_EQ(kv.GetString(QStringLiteral("LuAbfrage")), c.lu);
        EXPECT_EQ(kv.KeyExists(QStringLiteral("LuAbfrageCount")), !c.lu.isEmpty());
        if (!c.lu.isEmpty()) {
            EXPECT_EQ(kv.GetInteger(QStringLiteral("LuAbfrageCount")), c.luCount);
        }
    }
}

TEST_F(Inbox, PositionsWithinADayAndPurposeLines)
{
    tKeyValueBearbeitung kv = answer({{"01.02.2026"}, {"01.02.2026"}, {"01.02.2026"}, {"02.02.2026"}});
    kv.AddStringIdx(QStringLiteral("VZweck1"), QStringLiteral("Zeile 2"), 2);
    kv.AddStringIdx(QStringLiteral("VZweck8"), QStringLiteral("Zeile 9  "), 2);
    kv.AddStringIdx(QStringLiteral("BWaehrung"), QStringLiteral("USD"), 3);
    ek->SaveUmsaetze(kv);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT EkDtBuchung, EkDtValuta, VZweckA, VZweckB, RegelAnwenden, Waehrung, Bestaetigung FROM Eingangskorb ORDER BY EkID"));
    q->Open();
    ASSERT_EQ(q->GetRecordCount(), 4);
    const TVXDataSet* ds = q->GetDataSet();
    // The time of day encodes the position within the day, two seconds per entry: the three
    // entries of 01.02. get 2, 4 and 6 seconds, and counting starts again at 2 on 02.02.
    const int sekunden[] = {2, 4, 6, 2};
    for (int r = 0; r < 4; ++r) {
        const QDateTime t = dateTimeFromDayNumber(ds->FieldAt(r, 0).AsFloat());
        EXPECT_EQ(t.time(), QTime(0, 0, sekunden[r])) << r;
        EXPECT_EQ(dateTimeFromDayNumber(ds->FieldAt(r, 1).AsFloat()).time(), QTime(0, 0, sekunden[r]));
        EXPECT_EQ(ds->FieldAt(r, 4).AsInteger(), 0);
        // Statement entries start with the rule flag off and the confirmation at -1.
        EXPECT_EQ(ds->FieldAt(r, 6).AsInteger(), -1);
    }
    EXPECT_EQ(ds->FieldAt(0, 2).AsString(), QStringLiteral("Brot")); // only line 1: trimmed
    // Nothing beyond the eighth line leaves the second purpose column NULL, not empty.
    EXPECT_TRUE(ds->FieldAt(0, 3).IsNull());
    const QString a = ds->FieldAt(1, 2).AsString();
    EXPECT_EQ(a.size(), 216);
    EXPECT_EQ(a.mid(27, 7), QStringLiteral("Zeile 2"));
    EXPECT_EQ(ds->FieldAt(1, 3).AsString(), QStringLiteral("Zeile 9"));
    EXPECT_EQ(ds->FieldAt(2, 5).AsString(), QStringLiteral("USD"));
    // An entry without a currency key is stored as EUR.
    EXPECT_EQ(ds->FieldAt(0, 5).AsString(), QStringLiteral("EUR"));
}

TEST_F(Inbox, ReversedDaysAreTurnedRound)
{
    struct Case {
        const char* name;
        QStringList dates;
        QStringList order; // purposes after the reversal
    };
    // Only the order within a day is turned; the days keep theirs. In the first case entries 2 to
    // 4 share a day, so 2 and 4 change places while 3 stays in the middle and the single entry 1
    // is untouched.
    const Case cases[] = {
        {"one day of three after a single", {"01.02.2026", "02.02.2026", "02.02.2026", "02.02.2026"}, {"1", "4", "3", "2"}},
        {"two days of two", {"01.02.2026", "01.02.2026", "02.02.2026", "02.02.2026"}, {"2", "1", "4", "3"}},
        {"singles stay", {"01.02.2026", "02.02.2026", "03.02.2026"}, {"1", "2", "3"}},
        {"four on one day", {"05.02.2026", "05.02.2026", "05.02.2026", "05.02.2026"}, {"4", "3", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Umsatz> u;
        for (int i = 0; i < c.dates.size(); ++i)
            u.append({c.dates[i], QStringLiteral("-%1").arg(i + 1), QStringLiteral("n%1").arg(i + 1), QString::number(i + 1)});
        auto kv = answer(u);
        kv.AddStringIdx(QStringLiteral("VZweck1"), QStringLiteral("zweite"), 1); // a key that travels with its entry
        ek->UmsatzTageUmkehren(kv, QStringLiteral("Giro"));
        QStringList order;
        for (int i = 1; i <= c.dates.size(); ++i) {
            order << kv.GetStringIdx(QStringLiteral("VZweck0"), i);
            // Amount and purpose were built from the same number, so a mismatch means an entry was
            // torn apart by the reversal.
            EXPECT_EQ(kv.GetStringIdx(QStringLiteral("Betrag"), i), QStringLiteral("-") + order.last());
            EXPECT_EQ(kv.GetStringIdx(QStringLiteral("DatumBuchung"), i), c.dates[i - 1]);
        }
        EXPECT_EQ(order, c.order);
        // Looks for the extra line wherever entry 1 has ended up: with the order 2, 1, 4, 3 its
        // index is 1, so it must be found at entry 2.
        EXPECT_EQ(kv.GetStringIdx(QStringLiteral("VZweck1"), c.order.indexOf(QStringLiteral("1")) + 1), QStringLiteral("zweite"));
    }
    // No notice callback is set here, and the text arrives as a message box naming the account.
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Umsätze für Konto: Giro\r\nIhre Bank liefert")));
}

TEST_F(Inbox, BankWithReversedDaysIsStoredInBookingOrder)
{
    // The ord="rev" mark in the account's stored bank data makes SaveUmsaetze turn the days round
    // itself, before it assigns keys and booking times.
    exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><KAZ ord=\"rev\"/><SAL/></GVs>' WHERE KontoID=%1").arg(konto));
    auto kv = answer({{"01.02.2026", "-1", "a", "1"}, {"02.02.2026", "-2", "b", "2"}, {"02.02.2026", "-3", "c", "3"}, {"02.02.2026", "-4", "d", "4"}});
    int notices = 0;
    ek->Anzeige.notice = [&](const QString&) { ++notices; };
    ek->SaveUmsaetze(kv);
    // The callback refers to a local variable, so it has to be removed before the test returns.
    ek->Anzeige = {};
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(zwecke(), (QStringList{"1", "4", "3", "2"}));
    // The bank's newest-first order became oldest-first: the booking times follow the new order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EkID FROM Eingangskorb WHERE EkDtBuchung=(SELECT MAX(EkDtBuchung) FROM Eingangskorb)")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VZweckA FROM Eingangskorb WHERE EkID=4")).toString(), QStringLiteral("2"));

    // Swapping two entries moves the named keys and leaves others where they are.
    tKeyValueBearbeitung t;
    t.AddStringIdx(QStringLiteral("EzName"), QStringLiteral("A"), 1);
    t.AddStringIdx(QStringLiteral("VZweck0"), QStringLiteral("a0"), 1);
    t.AddStringIdx(QStringLiteral("VZweck1"), QStringLiteral("a1"), 1);
    t.AddStringIdx(QStringLiteral("Extra"), QStringLiteral("x"), 1);
    t.AddStringIdx(QStringLiteral("EzName"), QStringLiteral("B"), 2);
    t.AddStringIdx(QStringLiteral("VZweck0"), QStringLiteral("b0"), 2);
    // Entry 2 has no VZweck1. The swap must therefore also remove that key from entry 1; merely
    // overwriting the keys both entries have would leave "a1" behind in the wrong entry.
    TDzoEingangsKorb::TauscheUmsaetze(1, 2, t);
    EXPECT_EQ(t.GetStringIdx(QStringLiteral("EzName"), 1), QStringLiteral("B"));
    EXPECT_EQ(t.GetStringIdx(QStringLiteral("VZweck0"), 1), QStringLiteral("b0"));
    EXPECT_EQ(t.GetStringIdx(QStringLiteral("EzName"), 2), QStringLiteral("A"));
    EXPECT_EQ(t.GetStringIdx(QStringLiteral("VZweck1"), 2), QStringLiteral("a1"));
    EXPECT_FALSE(t.KeyExistsIdx(QStringLiteral("VZweck1"), 1));
    EXPECT_EQ(t.GetStringIdx(QStringLiteral("Extra"), 1), QStringLiteral("x"));
}

TEST_F(Inbox, SameAnswerTwiceStoresNothingNew)
{
    // Two equal turnovers on one day are two turnovers; fetched again, neither is stored twice.
    const QList<Umsatz> u = {{"10.03.2026", "-4,99", "Kiosk", "Zeitung"}, {"10.03.2026", "-4,99", "Kiosk", "Zeitung"},
                             {"11.03.2026", "-7,00", "Tankstelle", "Benzin"}};
    auto first = answer(u);
    ek->SaveUmsaetze(first);
    EXPECT_EQ(rows(), 3);
    // The caller did not store the memory (or reconciliation kind 1 ignores it): still nothing twice.
    for (int art : {0, 1}) {
        // With the memory empty, only a comparison with the stored rows can tell that these
        // entries are known.
        memory(QString(), 0, art);
        auto again = answer(u);
        ek->SaveUmsaetze(again);
        EXPECT_EQ(rows(), 3) << art;
    }
    // A later answer with a third equal turnover and a new day stores exactly those two.
    auto later = answer({u[0], u[1], u[0], u[2], {"12.03.2026", "-1", "x", "y"}});
    // Equal turnovers are compared by number, not by mere presence: the answer has three Kiosk
    // entries and the table two, so one is added. Together with the entry of 12.03. that makes 3 +
    // 2 = 5 rows.
    ek->SaveUmsaetze(later);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Eingangskorb WHERE EmpfName='Kiosk'")).toInt(), 3);
}

TEST_F(Inbox, AFailedImportLeavesNothing)
{
    struct Case {
        const char* name;
        const char* key;
        const char* value;
    };
    // Dates must be real days written with two digits for day and month and four for the year,
    // with nothing after them. A null value stands for a key that is absent altogether.
    const Case cases[] = {
        {"day 31 of February", "DatumBuchung", "31.02.2026"},
        {"short year", "DatumBuchung", "10.03.26"},
        {"one-digit day", "DatumBuchung", "1.03.2026"},
        {"trailing text", "DatumValuta", "10.03.2026x"},
        {"missing value date", "DatumValuta", nullptr},
        {"amount not a number", "Betrag", "zehn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kv = answer({{"09.03.2026"}, {"10.03.2026"}, {"10.03.2026"}, {"11.03.2026"}});
        // The damage sits in entry 3 of 4, so two good entries come before it. Zero rows
        // afterwards shows that these were not kept either.
        kv.RemoveKeyIdx(QString::fromLatin1(c.key), 3);
        if (c.value)
            kv.AddStringIdx(QString::fromLatin1(c.key), QString::fromLatin1(c.value), 3);
        EXPECT_THROW(ek->SaveUmsaetze(kv), EConvertError);
        EXPECT_EQ(rows(), 0);
        // Without a new memory in the answer the caller cannot record these days as fetched, and
        // the next query can bring them again.
        EXPECT_FALSE(kv.KeyExists(QStringLiteral("LuAbfrage")));
    }
    // The same answer with the entry mended stores all four, once.
    auto kv = answer({{"09.03.2026"}, {"10.03.2026"}, {"10.03.2026"}, {"11.03.2026"}});
    ek->SaveUmsaetze(kv);
    // Both equal entries of 10.03. are stored, so the failed attempts left nothing behind that
    // would count as a duplicate.
    EXPECT_EQ(rows(), 4);
}

TEST_F(Inbox, EntryNumbersBeyondTheAnswerRefuseItWhole)
{
    auto statement = [&] { return answer({{"09.03.2026"}, {"10.03.2026"}}); };
    // Measures an answer by its key/value pairs: separators in the text plus one.
    auto entries = [](const tKeyValueBearbeitung& kv) { return int(kv.GetText().count(QChar(tKeyValueBearbeitung::Separator))) + 1; };
    // Numbers need not be dense: only those that occur are kept.
    auto kv = statement();
    // The count is taken before the key is added, and the key itself raises it by one. The entry
    // number thus equals the final number of pairs, which is the highest one accepted.
    kv.AddStringIdx(QStringLiteral("Fremd"), QStringLiteral("1"), entries(kv) + 1);
    ek->SaveUmsaetze(kv);
    EXPECT_EQ(rows(), 2);
    exec(QStringLiteral("DELETE FROM Eingangskorb"));

    // The first number fits an int but lies far beyond the answer; the second overflows even 64
    // bits. An unknown name such as X is refused just like a known one.
    for (const QString& key : {QStringLiteral("X_888888881"), QStringLiteral("Betrag_99999999999999999999")}) {
        SCOPED_TRACE(key.toStdString());
        kv = statement();
        kv.AddString(key, QStringLiteral("1"));
        EXPECT_THROW(ek->SaveUmsaetze(kv), EConvertError);
        EXPECT_EQ(rows(), 0);
    }
    kv = statement();
    // One above the limit: after this key is added, the number exceeds the count of pairs by one.
    kv.AddStringIdx(QStringLiteral("Fremd"), QStringLiteral("1"), entries(kv) + 2);
    EXPECT_THROW(ek->SaveUmsaetze(kv), EConvertError);

    tKeyValueBearbeitung orders;
    orders.AddInteger(QStringLiteral("Vorgang"), 114);
    orders.AddInteger(QStringLiteral("KontoId"), konto);
    orders.AddStringIdx(QStringLiteral("EzName"), QStringLiteral("Miete"), 1);
    orders.AddString(QStringLiteral("EzName_888888881"), QStringLiteral("x"));
    EXPECT_THROW(ek->SaveDauerauftraege(orders), EConvertError);
    EXPECT_EQ(rows(), 0);
}

TEST_F(Inbox, WithoutAccountOrKindNothingHappens)
{
    tKeyValueBearbeitung kv = answer({{"10.03.2026"}});
    kv.RemoveKey(QStringLiteral("KontoId"));
    int shown = 0;
    // Counts over the whole test; the saves without a valid account must not open the progress
    // display.
    ek->Anzeige.showProgress = [&](int, const QString&) { ++shown; };
    ek->SaveUmsaetze(kv);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shown, 0);
    // An account that does not exist stores nothing either.
    kv.AddInteger(QStringLiteral("KontoId"), 999);
    ek->SaveUmsaetze(kv);
    EXPECT_EQ(rows(), 0);
    // Progress only for more than 10 entries, with the account's name.
    QString text1;
    ek->Anzeige.setProgressText1 = [&](const QString& t) { text1 = t; };
    // Days run from 10 to 20 because a one-digit day would be refused. The amount is -10 in the
    // first round and -11 in the second, so the second answer is not taken for known entries.
    for (int n : {10, 11}) {
        QList<Umsatz> u;
        for (int i = 0; i < n; ++i)
            u.append({QStringLiteral("%1.01.2026").arg(i + 10), QStringLiteral("-%1").arg(n)});
        auto a = answer(u);
        ek->SaveUmsaetze(a);
    }
    // Only the answer with 11 entries showed progress; 10 is still below the limit.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text1, QStringLiteral("Konto: Giro"));
    ek->Anzeige = {};
}

TEST_F(Inbox, HeldOrdersAreReplacedAsAWhole)
{
    auto orders = [&](const QStringList& names, const QString& erstmals) {
        tKeyValueBearbeitung kv;
        kv.AddInteger(QStringLiteral("Vorgang"), 114);
        kv.AddInteger(QStringLiteral("KontoId"), konto);
        for (int i = 0; i < names.size(); ++i) {
            kv.AddStringIdx(QStringLiteral("EzName"), names[i], i + 1);
            kv.AddStringIdx(QStringLiteral("Betrag"), QStringLiteral("-500"), i + 1);
            kv.AddStringIdx(QStringLiteral("Erstmals"), erstmals, i + 1);
            // As the bank's answer is read: a standing order has an empty "Termin".
            kv.AddStringIdx(QStringLiteral("Termin"), QString(), i + 1);
            kv.AddStringIdx(QStringLiteral("Zeiteinheit"), QStringLiteral("M"), i + 1);
            kv.AddIntegerIdx(QStringLiteral("Turnus"), 1, i + 1);
        }
        return kv;
    };
    // A multiple match for entry number 1, written directly to the table; no inbox row is needed
    // for it.
    ek->AddMehrfachZw(konto, 1, 77);
    auto kv = orders({"Miete", "Strom"}, QStringLiteral("01.01.2026"));
    ek->SaveDauerauftraege(kv);
    kv = orders({"Miete neu"}, QStringLiteral("01.02.2026"));
    ek->SaveDauerauftraege(kv);
    EXPECT_EQ(ek->CountByKontoVorgang(konto, 114), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfName FROM Eingangskorb")).toString(), QStringLiteral("Miete neu"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Erstmals FROM Eingangskorb")).toDouble(), toDayNumber(QDate(2026, 2, 1)));
    // The answer has no last date, which is stored as 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Letztmals FROM Eingangskorb")).toDouble(), 0.0);
    // Held orders start with the rule flag on, unlike statement entries.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RegelAnwenden FROM Eingangskorb")).toInt() != 0, true);
    // A bad date in the new list keeps the old list.
    kv = orders({"Kaputt"}, QStringLiteral("32.01.2026"));
    // The exception must leave the previous list in place, so a failed fetch never costs the user
    // the orders already held.
    EXPECT_THROW(ek->SaveDauerauftraege(kv), EConvertError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfName FROM Eingangskorb")).toString(), QStringLiteral("Miete neu"));
    // Held orders leave the multiple matches alone; statement entries take them along.
    EXPECT_EQ(ek->QtMehrfachZw(konto, 1)->RecordCount(), 1);
    ek->DeleteByKontoVorgang(konto, 102);
    EXPECT_EQ(ek->QtMehrfachZw(konto, 1)->RecordCount(), 0);
}

TEST_F(Inbox, MatchesAndTheirRepairs)
{
    auto kv = answer({{"10.03.2026"}, {"10.03.2026", "-3"}, {"11.03.2026", "-4"}});
    ek->SaveUmsaetze(kv);
    // The keys of a fresh table follow the order of storing, beginning at 1.
    const int e1 = 1, e2 = 2, e3 = 3;
    EXPECT_EQ(ek->CountByKontoVorgang(konto, 102), 3);
    EXPECT_EQ(ek->CountByKontoVorgang(konto, 112), 0);
    // Three entries of one account and one kind form a single group.
    EXPECT_EQ(ek->QtKontoVorgaenge()->RecordCount(), 1);
    // one booking matched twice: undone; matched once: kept
    ek->SetBuchungId(e1, 50);
    ek->SetBuchungId(e2, 50);
    ek->SetBuchungId(e3, 60);
    // The result tells whether anything was undone. Booking 60 has one entry and stays; booking 50
    // has two, and both go back to 0, which leaves a sum of 60.
    EXPECT_FALSE(ek->ResetMehrfachBuchungId(konto, 60));
    EXPECT_TRUE(ek->ResetMehrfachBuchungId(konto, 50));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(BuchungId) FROM Eingangskorb")).toInt(), 60);
    // Orphans: booking 60 does not exist, 70 does; a multiple match (-e2) stays.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR) VALUES (70, %1, -1)").arg(konto));
    ek->SetBuchungId(e1, 70);
    // The entry's own number, negated, marks it as matched to several bookings; the bookings
    // themselves are in the multiple-match table.
    ek->SetBuchungId(e2, -e2);
    ek->AddMehrfachZw(konto, e2, 70);
    ek->AddMehrfachZw(konto, e2, 61);
    ek->SetWhere(QStringLiteral("KontoId=%1").arg(konto));
    // Booking 60 is missing, so entry 3 goes back to 0. Of the two multiple matches of entry 2,
    // the one with 61 is dropped and the one with 70 stays. The filter set above is gone
    // afterwards, so a caller who needs it has to set it again.
    ek->ClearVerwaisteBuchungen(konto, 102);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungId FROM Eingangskorb WHERE EkID=%1").arg(e1)).toInt(), 70);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungId FROM Eingangskorb WHERE EkID=%1").arg(e2)).toInt(), -e2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungId FROM Eingangskorb WHERE EkID=%1").arg(e3)).toInt(), 0);
    EXPECT_EQ(ek->QtMehrfachZw(konto, e2)->RecordCount(), 1);
    EXPECT_TRUE(ek->Where().isEmpty());
    EXPECT_EQ(ek->GetRecordCount(), 3);
    // rule flag toggles, NULL counts as false, a missing row changes nothing
    exec(QStringLiteral("UPDATE Eingangskorb SET RegelAnwenden=NULL WHERE EkID=%1").arg(e3));
    ek->ToggleRegelAnwenden(e3);
    ek->ToggleRegelAnwenden(e1);
    ek->ToggleRegelAnwenden(999);
    EXPECT_NE(scalar(QStringLiteral("SELECT RegelAnwenden FROM Eingangskorb WHERE EkID=%1").arg(e3)).toInt(), 0);
    EXPECT_NE(scalar(QStringLiteral("SELECT RegelAnwenden FROM Eingangskorb WHERE EkID=%1").arg(e1)).toInt(), 0);
    // a number of one entry; back to 0 for the account's kind only
    ek->SetZuweisung(e1, 3);
    ek->SetZuweisung(e2, 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zuweisung FROM Eingangskorb WHERE EkID=%1").arg(e2)).toInt(), 4);
    // The entries are of kind 102, so clearing kind 112 must change nothing: the numbers still add
    // up to 3 + 4 = 7, and bookings 70 and -2 both count as set.
    ek->ClearZuweisungen(konto, 112);
    ek->ClearBuchungIds(konto, 112);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Zuweisung) FROM Eingangskorb")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Eingangskorb WHERE BuchungId<>0")).toInt(), 2);
    ek->ClearZuweisungen(konto, 102);
    ek->ClearBuchungIds(konto, 102);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Zuweisung) FROM Eingangskorb")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Eingangskorb WHERE BuchungId<>0")).toInt(), 0);
    // names with quotes and semicolons stored unchanged
    const QString name = QStringLiteral("O'Brien \"GmbH\"; DROP TABLE Eingangskorb;--");
    ek->SetEmpfaengerByEkId(e1, 12, name);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfName FROM Eingangskorb WHERE EkID=%1").arg(e1)).toString(), name);
    EXPECT_TRUE(ek->HasEintraegeByKonto(konto));
    // Removes the account's entries whatever their kind.
    ek->DeleteByKonto(konto);
    EXPECT_FALSE(ek->HasEintraegeByKonto(konto));
}
