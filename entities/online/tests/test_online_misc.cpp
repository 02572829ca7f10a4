/*
 * Checks the smaller tables around online banking: the inbox work table, the reconciled entries,
 * the online log, the bank mailbox, the text keys and the list of bank connections. Each test
 * fills its table through the data object or by SQL, calls the object and compares the rows or the
 * returned list. The fixture fixes the clock at 14:30, so log times can be compared exactly and
 * the present moment differs from the start of the day. One test runs without the fixture to see
 * what logging does when there is no database.
 */
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/online/uDzoTextschluessel.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

struct Online : EntitiesDb {
    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 3, 12), QTime(14, 30)));
    }
    void TearDown() override
    {
        platform::resetClock();
        EntitiesDb::TearDown();
    }
};

} // namespace

TEST_F(Online, WorkTableRows)
{
    auto* t = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp);
    ASSERT_NE(t, nullptr);
    // Adds one row and returns its key, which is already known between New and Post. An ekId of 0
    // is not written at all, so that the column stays NULL instead of holding 0.
    auto add = [&](int ekId, int konto, int vorgang) {
        t->New();
        const int id = t->GetID();
        if (ekId)
            t->SetEkId(ekId);
        t->SetKontoId(konto);
        t->SetVorgang(vorgang);
        t->Post();
        return id;
    };
    const int a = add(10, 1, 102);
    add(11, 1, 102);
    add(11, 1, 102); // a second copy of entry 11
    const int ohne = add(0, 2, 102);
    // A key is returned only if exactly one row fits both entry and account; no match and several
    // matches both give 0.
    EXPECT_EQ(t->FindTmpId(10, 1), a);
    EXPECT_EQ(t->FindTmpId(11, 1), 0); // ambiguous
    EXPECT_EQ(t->FindTmpId(10, 2), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT EkId FROM EingangskorbTemp WHERE TmpId=%1").arg(ohne)).isNull());
    // The helper never sets this column; -1 is what a new row starts with.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bestaetigung FROM EingangskorbTemp WHERE TmpId=%1").arg(ohne)).toInt(), -1);
    EXPECT_EQ(t->QtByTmpId(999)->RecordCount(), 0);
    EXPECT_EQ(t->QtByTmpId(a)->RecordCount(), 1);
    EXPECT_EQ(t->QtByKontoVorgang(1, 102)->RecordCount(), 3);
    const QString name = QStringLiteral("\"Huber\" & O'Neil; --");
    t->SetEmpfaengerByEkId(11, 5, name);
    // A double quote inside a double-quoted SQL string is written twice. Both copies of entry 11
    // must have received the name, hence 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EingangskorbTemp WHERE EmpfName=\"%1\" AND EmpfAdressId=5").arg(QStringLiteral("\"\"Huber\"\" & O'Neil; --"))).toInt(), 2);
    // The rows are of kind 102, so deleting kind 112 must leave all three.
    t->DeleteByKontoVorgang(1, 112);
    EXPECT_EQ(t->QtByKontoVorgang(1, 102)->RecordCount(), 3);
    t->DeleteByKontoVorgang(1, 102);
    EXPECT_EQ(t->QtByKontoVorgang(1, 102)->RecordCount(), 0);
    // The row without an entry number is the last one left, so the table is empty afterwards.
    t->DeleteByKonto(2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EingangskorbTemp")).toInt(), 0);

    auto* abg = GlobalDzoAs<TDzoEkAbgeglichen>(GlobalDzo::EkAbgeglichen);
    ASSERT_NE(abg, nullptr);
    for (int ek : {1, 2}) {
        abg->New();
        abg->SetEkId(ek);
        abg->SetKontoId(3);
        // This table takes the kind as text, while the work table takes a number.
        abg->SetVorgang(QStringLiteral("102"));
        abg->Post();
    }
    EXPECT_EQ(abg->QtByKonto(3)->RecordCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bestaetigung FROM EkAbgeglichen WHERE EkId=1")).toInt(), -1);
    abg->SetEmpfaengerByEkId(2, 9, name);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfName FROM EkAbgeglichen WHERE EkId=2")).toString(), name);
    abg->DeleteByKontoEkId(3, 1);
    EXPECT_EQ(abg->QtByKonto(3)->RecordCount(), 1);
    abg->DeleteByKonto(3);
    EXPECT_EQ(abg->QtByKonto(3)->RecordCount(), 0);
}

TEST_F(Online, ProtocolCutsAndTrims)
{
    // The message is 300 characters long and is cut to the 255 expected below.
    AddOnlineHistory(QStringLiteral("Giro"), QStringLiteral("Saldoabfrage"), QString(300, QLatin1Char('x')) , QStringLiteral("Ok"));
    const QString text = scalar(QStringLiteral("SELECT MText FROM OnlineHistory")).toString();
    EXPECT_EQ(text, QString(255, QLatin1Char('x')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Datum FROM OnlineHistory")).toDouble(), nowDayNumber());
    // 0 days: everything before today goes, today's lines stay whatever their time.
    const double heute = todayDayNumber();
    // 0.01 day is 14.4 minutes, so this row lies at 23:45:36 yesterday. Six fixed decimals keep
    // the fraction; the default six significant digits would round a five-digit day number up to
    // today.
    exec(QStringLiteral("INSERT INTO OnlineHistory (ID, Datum, MText) VALUES (10, %1, 'gestern spät')").arg(heute - 0.01, 0, 'f', 6));
    exec(QStringLiteral("INSERT INTO OnlineHistory (ID, Datum, MText) VALUES (11, %1, 'heute früh')").arg(heute));
    exec(QStringLiteral("INSERT INTO OnlineHistory (ID, Datum, MText) VALUES (12, %1, 'vor drei Tagen')").arg(heute - 3 + 0.5, 0, 'f', 6));
    auto* h = GlobalDzoAs<TDzoOnlineHistory>(GlobalDzo::OnlineHistory);
    // The limit is the start of the day three days ago. The oldest row lies at noon of that day
    // and stays, so the three inserted rows and the logged line make 4.
    h->DeleteAelterAls(3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OnlineHistory")).toInt(), 4);
    // The row at exactly midnight today is not older than the limit. It stays along with the line
    // logged at 14:30, and the other two go.
    h->DeleteAelterAls(0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OnlineHistory")).toInt(), 2);
    EXPECT_EQ(h->GetRecordCount(), 2);
}

// Without the fixture the log object does not exist. The call must report this in a message box
// and return instead of failing.
TEST(OnlineWithoutDatabase, ProtocolLineShowsAMessageAndWritesNothing)
{
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    // Catches message boxes for the length of this test; the shared pointer lets the test read the
    // requests afterwards.
    ScopedMsgBoxHandler scoped(boxes);
    AddOnlineHistory(QStringLiteral("Giro"), QStringLiteral("Saldoabfrage"), QStringLiteral("x"), QStringLiteral("Ok"));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Objekt OnlineHistory existiert nicht!"));
}

TEST_F(Online, MailboxIsOrderedByDate)
{
    // The newer message has the lower key and is inserted first, so only ordering by date puts
    // number 2 in front.
    exec(QStringLiteral("INSERT INTO Bankpostfach (PostID, Datum, Betreff) VALUES (1, 46000, 'neu'), (2, 45000, 'alt')"));
    auto* m = GlobalDzoAs<TDZOBankmitteilungen>(GlobalDzo::Bankmitteilungen);
    ASSERT_NE(m, nullptr);
    m->First();
    EXPECT_EQ(m->GetID(), 2);
    EXPECT_EQ(m->PropByName(QStringLiteral("Betreff"))->GetAsString(), QStringLiteral("alt"));
}

TEST_F(Online, TextKeysOfOrderTypes)
{
    auto* ts = GlobalDzoAs<TDZOTextschluessel>(GlobalDzo::Textschluessel);
    ASSERT_NE(ts, nullptr);
    QList<QPair<QString, TInteger>> liste;
    ASSERT_TRUE(ts->GetTextschluesselListe(2, liste));
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].first, QStringLiteral("04 - Lastschrift (Abbuchungsauftragsverfahren)"));
    EXPECT_EQ(liste[1].first, QStringLiteral("05 - Lastschrift (Einzugsermächtigungsverfahren)"));
    EXPECT_EQ(liste[1].second.Value, 5);
    // The list still holds the two entries of the previous call; expecting exactly four shows that
    // it is refilled, not extended.
    ASSERT_TRUE(ts->GetTextschluesselListe(1, liste));
    QStringList texts;
    for (const auto& e : liste)
        texts << e.first;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("51 - Überweisungsgutschrift"), QStringLiteral("53 - Lohn-, Gehalts-, Renten-Gutschrift"),
                                  QStringLiteral("56 - Überweisung öffentlicher Kassen"),
                                  QStringLiteral("69 - Gutschrift einer Spendenüberweisung")}));
    // A kind without text keys is no error: the result is true and the list is emptied.
    EXPECT_TRUE(ts->GetTextschluesselListe(7, liste));
    EXPECT_TRUE(liste.isEmpty());
    QString z;
    TInteger(5).GetZweistellig(z);
    EXPECT_EQ(z, QStringLiteral("05"));
    EXPECT_EQ(TInteger(51).Zweistellig(), QStringLiteral("51"));
}

TEST_F(Online, BankConnectionsWithOwnAccountNames)
{
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang) VALUES (2, 'Giro', 101, 'EUR', 0)"));
    // Account 2 also exists in KontoIntern and account 3 does not; account 5 belongs to another
    // address and must be filtered out.
    exec(QStringLiteral("INSERT INTO Konto (KontoID, Kontonummer, BankID, AdressID) VALUES (3, '333', 1, 7), (2, '222', 1, 7), (5, '555', 2, 8)"));
    auto* b = GlobalDzoAs<TDZOBankverbindungsListe>(GlobalDzo::BankverbindungsListe);
    ASSERT_NE(b, nullptr);
    b->SetWhere(QStringLiteral("Konto.AdressID = 7"));
    b->First();
    TVXDataSet* ds = b->GetDataSet();
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldAt(0, ds->FieldIndex(QStringLiteral("Kontonummer"))).AsString(), QStringLiteral("222"));
    EXPECT_EQ(ds->FieldAt(0, ds->FieldIndex(QStringLiteral("Kontoname"))).AsString(), QStringLiteral("Giro"));
    // A connection without an own account stays in the list and has NULL as its name.
    EXPECT_TRUE(ds->FieldAt(1, ds->FieldIndex(QStringLiteral("Kontoname"))).IsNull());
}
