#include "data/jet/tests/JetFixture.h"
#include "data/dzo/uBaseDZO.h"
#include "data/sql/uVXTransaction.h"

#include <QDomDocument>

using namespace px;
using namespace px::test;

namespace {

class TDzoPosten : public TStandardDzo {
public:
    TDzoPosten(TVXDatabase* db, const QString& table = QStringLiteral("Posten")) : TStandardDzo(db)
    {
        SetTableName(table);
        KeyField = QStringLiteral("PostenID");
    }
    QString ClassName() const override { return QStringLiteral("TDzoPosten"); }
    QString GetName() { return PropByName(QStringLiteral("Name"))->GetAsString(); }
    void SetName(const QString& v) { PropByName(QStringLiteral("Name"))->SetAsString(v); }
    void SetBetrag(double v) { PropByName(QStringLiteral("Betrag"))->SetAsFloat(v); }
    using TBaseDzo::PostByKey;
    using TBaseDzo::RefreshByKey;
};

struct BaseDzo : ::testing::Test {
    JetDb j;
    std::vector<int> sleeps;

    void SetUp() override
    {
        j.exec(QStringLiteral("CREATE TABLE Posten (PostenID LONG NOT NULL PRIMARY KEY, Name TEXT(50), Betrag DOUBLE)"));
        SetDzoRetrySleep([this](int ms) { sleeps.push_back(ms); });
    }
    void TearDown() override { SetDzoRetrySleep({}); }
    std::unique_ptr<TDzoPosten> posten() { return TBaseDzo::Create<TDzoPosten>(j.db.get()); }
    void rows(int upTo)
    {
        for (int i = 1; i <= upTo; ++i)
            j.exec(QStringLiteral("INSERT INTO Posten (PostenID, Name, Betrag) VALUES (%1, \"P%1\", %1)").arg(i));
    }
    int count() { return j.scalar(QStringLiteral("SELECT Count(*) FROM Posten")).toInt(); }
};

QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

TEST_F(BaseDzo, NewKeysComeFromTheLargestKey)
{
    auto p = posten();
    p->New();
    EXPECT_EQ(p->GetID(), 1);
    p->SetName(QStringLiteral("erster"));
    p->Post();
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=1")).toString(), QStringLiteral("erster"));
    EXPECT_EQ(p->GetID(), 1) << "after the post the object stands on the new row";
    EXPECT_EQ(p->GetName(), QStringLiteral("erster"));

    j.exec(QStringLiteral("INSERT INTO Posten (PostenID) VALUES (7)"));
    p->New();
    EXPECT_EQ(p->GetID(), 8);
    p->New();
    EXPECT_EQ(p->GetID(), 8) << "unposted keys are not counted while the maximum is asked each time";

    p->AlwaysQueryMaxID = false;
    p->New();
    EXPECT_EQ(p->GetID(), 9);
    p->New();
    EXPECT_EQ(p->GetID(), 10);
    p->PresetID = 50;
    p->New();
    EXPECT_EQ(p->GetID(), 50);
}

TEST_F(BaseDzo, PostAfterNewWritesOnlyWhatWasFilled)
{
    auto p = posten();
    p->New();
    p->Post();
    EXPECT_EQ(count(), 0) << "a new row without values is not written";

    rows(2);
    p->First();
    ASSERT_EQ(p->GetName(), QStringLiteral("P1"));
    p->New();
    EXPECT_TRUE(p->GetName().isEmpty());
    p->Post();
    EXPECT_EQ(count(), 3) << "the columns the old row had filled are written as NULL";
    EXPECT_TRUE(j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=3")).isNull());
}

TEST_F(BaseDzo, NavigationSeekEditAndDelete)
{
    rows(3);
    auto p = posten();
    EXPECT_FALSE(p->Seek(9));
    ASSERT_TRUE(p->Seek(3));
    p->Next();
    EXPECT_EQ(p->GetID(), 3) << "Next at the end does nothing";
    p->First();
    p->Prior();
    EXPECT_EQ(p->GetID(), 1);

    ASSERT_TRUE(p->Seek(2));
    p->SetBetrag(22.5);
    EXPECT_TRUE(p->HasEditLock());
    p->Post();
    EXPECT_FALSE(p->HasEditLock());
    EXPECT_DOUBLE_EQ(j.scalar(QStringLiteral("SELECT Betrag FROM Posten WHERE PostenID=2")).toDouble(), 22.5);
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=2")).toString(), QStringLiteral("P2"))
        << "an update writes only the changed column";

    p->Delete();
    EXPECT_EQ(p->GetID(), 3) << "after a delete the object stands on the following row";
    p->Delete();
    EXPECT_EQ(p->GetID(), 1) << "after deleting the last row it stands on the first";
    EXPECT_EQ(count(), 1);

    // A move drops unposted changes.
    p->SetName(QStringLiteral("verworfen"));
    p->First();
    EXPECT_EQ(p->GetName(), QStringLiteral("P1"));
    EXPECT_FALSE(p->HasEditLock());
}

// Rows far beyond the rows the cursor holds: the object finds them by their key and the cursor
// follows on the first move, so every move and field is what a row-by-row search gives.
TEST_F(BaseDzo, RowsFoundByKeyBehaveAsRowsReachedByTheCursor)
{
    {
        TVXTransaction tx(j.db.get());
        rows(3000);
        tx.Commit();
    }
    auto p = posten();
    p->SetOrderBy(QStringLiteral("Betrag DESC"));
    p->First();
    ASSERT_TRUE(p->Seek(1000));
    EXPECT_EQ(p->GetName(), QStringLiteral("P1000"));
    EXPECT_FALSE(p->GetBof());
    EXPECT_FALSE(p->GetEof());
    p->Next();
    EXPECT_EQ(p->GetID(), 999);
    p->Prior();
    p->Prior();
    EXPECT_EQ(p->GetID(), 1001);
    EXPECT_EQ(p->GetName(), QStringLiteral("P1001"));

    ASSERT_TRUE(p->Seek(1));
    EXPECT_EQ(p->GetDataSet()->RecNo(), 2999) << "callers of the cursor find it on the row";
    p->Next();
    EXPECT_EQ(p->GetID(), 1);
    EXPECT_TRUE(p->GetEof());

    // A change survives the cursor following the row; the post keeps the object on its row.
    ASSERT_TRUE(p->Seek(1500));
    p->SetName(QStringLiteral("geändert"));
    EXPECT_TRUE(p->GetSql()->GetActive());
    EXPECT_EQ(p->GetName(), QStringLiteral("geändert"));
    p->Post();
    EXPECT_EQ(p->GetID(), 1500);
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=1500")).toString(), QStringLiteral("geändert"));
    p->Next();
    EXPECT_EQ(p->GetID(), 1499);

    // The condition holds for keyed rows too; a key outside it leaves the object where it stands.
    p->SetWhere(QStringLiteral("Betrag < 2000"));
    ASSERT_TRUE(p->Seek(1200));
    EXPECT_FALSE(p->Seek(2500));
    EXPECT_FALSE(p->Seek(4000));
    EXPECT_EQ(p->GetID(), 1200);
    EXPECT_EQ(p->GetName(), QStringLiteral("P1200"));
    p->Prior();
    EXPECT_EQ(p->GetID(), 1201);

    // Another object's change reaches the keyed row by the refresh.
    auto other = posten();
    ASSERT_TRUE(p->Seek(1800));
    other->Seek(1800);
    other->SetName(QStringLiteral("von außen"));
    other->Post();
    EXPECT_EQ(p->GetName(), QStringLiteral("von außen"));
    EXPECT_EQ(p->GetID(), 1800);

    p->Delete();
    EXPECT_EQ(p->GetID(), 1799) << "after a delete the object stands on the following row";
    EXPECT_EQ(p->GetName(), QStringLiteral("P1799"));
    p->Last();
    EXPECT_EQ(p->GetID(), 1);
    EXPECT_TRUE(p->GetEof());
}

// Each case posts a new or changed row twice on the same rows, by Post and by PostByKey, then first
// touches the cursor its own way: what the object, its cursor and another object of the table show
// afterwards is the same both ways; the cursor holds the row wherever it lies beyond its first page.
TEST_F(BaseDzo, PostByKeyLeavesObjectAndCursorAsPostDoes)
{
    using Dzo = TDzoPosten;
    const auto neu = [](Dzo& p) {
        p.New();
        p.SetName(QStringLiteral("Neu"));
        p.SetBetrag(150.5);
    };
    const auto geaendert = [](Dzo& p) {
        ASSERT_TRUE(p.Seek(250));
        p.SetName(QStringLiteral("geändert"));
    };
    const auto ids = [](Dzo& p, int schritte, bool vor) {
        QStringList s;
        for (int i = 0; i < schritte; ++i) {
            vor ? p.Next() : p.Prior();
            s << QString::number(p.GetID()) + QLatin1Char(':') + p.GetName();
        }
        return s.join(QLatin1Char(' '));
    };
    struct Fall {
        const char* name;
        std::function<void(Dzo&)> zeile;
        std::function<void(Dzo&)> vorher;   // on the object before the post (empty: none)
        std::function<QString(Dzo&)> zuerst; // the first touch of the cursor after the post
        bool perSchluessel;
    };
    const Fall faelle[] = {
        {"new row, then Next", neu, {}, [&](Dzo& p) { return ids(p, 3, true); }, true},
        {"new row, then Prior", neu, {}, [&](Dzo& p) { return ids(p, 2, false); }, true},
        {"new row, then the row count", neu, {}, [](Dzo& p) { return QString::number(p.GetRecordCount()); }, true},
        {"new row, then the cursor's own row", neu, {},
         [](Dzo& p) { return p.GetDataSet()->FieldByName(QStringLiteral("Name")).AsString(); }, true},
        {"new row, then First to the end", neu, {},
         [](Dzo& p) {
             int n = 0;
             QString bei;
             for (p.First(); !p.GetEof(); p.Next()) {
                 ++n;
                 if (p.GetID() == 301)
                     bei = QString::number(n);
             }
             return bei + QLatin1Char('/') + QString::number(n);
         },
         true},
        {"new row, then Last", neu, {}, [](Dzo& p) {
             p.Last();
             return QString::number(p.GetID());
         },
         true},
        {"new row, then a seek and a move", neu, {},
         [&](Dzo& p) {
             p.Seek(151);
             return ids(p, 2, true);
         },
         true},
        {"new row, then a change kept while the cursor follows", neu, {},
         [&](Dzo& p) {
             p.SetName(QStringLiteral("nachher"));
             const int rec = p.GetSql()->GetDataSet()->RecNo();
             p.Post();
             return QString::number(rec) + p.GetName() + j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=301")).toString();
         },
         true},
        {"new row, then deleted", neu, {},
         [](Dzo& p) {
             p.Delete();
             return QString::number(p.GetID());
         },
         true},
        {"changed row, then Next", geaendert, {}, [&](Dzo& p) { return ids(p, 2, true); }, true},
        // Where the row cannot be read back by its key, or a hold defers the re-reading, it is Post.
        {"new row outside the condition", neu, [](Dzo& p) { p.SetWhere(QStringLiteral("Betrag < 100")); },
         [&](Dzo& p) { return ids(p, 2, true); }, false},
        {"new row under a hold", neu, [](Dzo& p) { p.LockRefresh(true); },
         [&](Dzo& p) {
             const QString s = ids(p, 1, true);
             p.LockRefresh(false);
             return s + QLatin1Char(' ') + ids(p, 1, true);
         },
         false},
        {"new row loading by key", neu, [](Dzo& p) { p.SetLoadByID(true); }, [&](Dzo& p) { return ids(p, 2, true); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList seen[2];
        for (int perSchluessel = 0; perSchluessel < 2; ++perSchluessel) {
            j.exec(QStringLiteral("DELETE FROM Posten"));
            {
                TVXTransaction tx(j.db.get());
                rows(300);
                tx.Commit();
            }
            auto p = posten();
            auto andere = posten();
            andere->First();
            p->SetOrderBy(QStringLiteral("Betrag DESC"));
            p->First();
            ASSERT_TRUE(p->Seek(20));
            if (f.vorher)
                f.vorher(*p);
            f.zeile(*p);
            if (perSchluessel) {
                EXPECT_EQ(p->PostByKey(), f.perSchluessel);
            } else {
                p->Post();
            }
            QStringList& s = seen[perSchluessel];
            s << QString::number(p->GetID()) << p->GetName() << QString::number(p->GetEof()) << QString::number(p->GetBof());
            s << f.zuerst(*p);
            s << QString::number(p->GetID()) << p->GetName() << QString::number(p->GetRecordCount());
            s << QString::number(andere->GetRecordCount()) << QString::number(andere->Seek(301));
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
}

TEST_F(BaseDzo, EditLockKeepsTwoObjectsOfOneTableApart)
{
    rows(1);
    auto a = posten();
    auto b = TBaseDzo::Create<TDzoPosten>(j.db.get(), QStringLiteral("POSTEN"));
    a->First();
    b->First();
    a->SetName(QStringLiteral("von a"));
    EXPECT_TRUE(messageOf([&] { b->SetName(QStringLiteral("von b")); })
                    .startsWith(QStringLiteral("uBaseDzo05: Der Datensatz ist bereits von einem anderen DZO gesperrt !")));
    EXPECT_EQ(b->GetName(), QStringLiteral("P1"));
    a->Post();
    EXPECT_EQ(b->GetName(), QStringLiteral("von a")) << "the other object was refreshed";
    b->SetName(QStringLiteral("von b"));
    b->Post();
    EXPECT_EQ(a->GetName(), QStringLiteral("von b"));

    // An object that goes away gives its lock back.
    auto c = posten();
    c->First();
    c->SetName(QStringLiteral("c"));
    c.reset();
    a->SetName(QStringLiteral("a wieder"));
    a->Post();
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Name FROM Posten")).toString(), QStringLiteral("a wieder"));
}

TEST_F(BaseDzo, RefreshHeldBackUntilTheLastLockIsReleased)
{
    rows(1);
    auto a = posten();
    auto b = posten();
    b->First();
    b->LockRefresh(true);
    b->LockRefresh(true);
    a->First();
    a->SetName(QStringLiteral("neu"));
    a->Post();
    EXPECT_EQ(b->GetName(), QStringLiteral("P1"));
    b->LockRefresh(false);
    EXPECT_EQ(b->GetName(), QStringLiteral("P1")) << "one lock is still held";
    b->LockRefresh(false);
    EXPECT_EQ(b->GetName(), QStringLiteral("neu"));

    b->LockGetFields(true);
    b->Last();
    b->First();
    EXPECT_TRUE(b->GetName().isEmpty()) << "the row is loaded when the lock ends";
    b->LockGetFields(false);
    EXPECT_EQ(b->GetName(), QStringLiteral("neu"));
}

TEST_F(BaseDzo, DuplicateKeyIsRetriedWithANewKeyOtherFailuresAreNot)
{
    rows(2);
    auto p = posten();
    p->New();
    ASSERT_EQ(p->GetID(), 3);
    p->SetName(QStringLiteral("neu"));
    j.exec(QStringLiteral("INSERT INTO Posten (PostenID, Name) VALUES (3, \"dazwischen\")"));
    p->Post();
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=4")).toString(), QStringLiteral("neu"));
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_TRUE(sleeps[0] >= 25 && sleeps[0] <= 250 && sleeps[0] % 25 == 0) << sleeps[0];

    j.exec(QStringLiteral("CREATE TABLE Pflicht (PostenID LONG NOT NULL PRIMARY KEY, Name TEXT(50) NOT NULL, Betrag DOUBLE)"));
    auto q = TBaseDzo::Create<TDzoPosten>(j.db.get(), QStringLiteral("Pflicht"));
    q->New();
    q->SetBetrag(1.5);
    EXPECT_THROW(q->Post(), EVXError);
    EXPECT_EQ(sleeps.size(), 1u) << "a failure that is no duplicate key is not retried";
    EXPECT_EQ(q->GetInternSql()->CurrentError().Code, -1);
    EXPECT_TRUE(q->IsNew());
    EXPECT_TRUE(q->HasEditLock());
    q->SetName(QStringLiteral("jetzt"));
    q->Post();
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Count(*) FROM Pflicht")).toInt(), 1);
}

TEST_F(BaseDzo, ABrokenUniqueColumnOtherThanTheKeyIsNotRetried)
{
    j.exec(QStringLiteral("CREATE TABLE Einmalig (PostenID LONG NOT NULL PRIMARY KEY, Name TEXT(50), Betrag DOUBLE)"));
    j.exec(QStringLiteral("CREATE UNIQUE INDEX EinmaligName ON Einmalig (Name)"));
    j.exec(QStringLiteral("INSERT INTO Einmalig (PostenID, Name) VALUES (1, \"da\")"));
    auto p = TBaseDzo::Create<TDzoPosten>(j.db.get(), QStringLiteral("Einmalig"));
    p->New();
    p->SetName(QStringLiteral("da"));
    try {
        p->Post();
        ADD_FAILURE() << "the second row with one name was written";
    } catch (const EEngineError& e) {
        EXPECT_TRUE(e.IsDuplicateKey());
    }
    EXPECT_TRUE(sleeps.empty()) << "a new key cannot mend another column: no waiting, one attempt";
    EXPECT_EQ(p->GetInternSql()->CurrentError().Code, -2) << "the insert's error record is kept";
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Count(*) FROM Einmalig")).toInt(), 1);
}

TEST_F(BaseDzo, ErrorsOfTheBase)
{
    EXPECT_TRUE(messageOf([] { TBaseDzo::Create<TDzoPosten>(nullptr); })
                    .startsWith(QStringLiteral("uBaseDzo03: Zum Anlegen von TBaseDzo muss eine gültige Database existieren!")));
    auto p = posten();
    p->RequiredFields << QStringLiteral("Name") << QStringLiteral("Betrag");
    p->New();
    p->SetBetrag(3);
    EXPECT_EQ(messageOf([&] { p->Post(); }), QStringLiteral("uBaseDzo04: Posten: es müssen zumindest die Felder \"Name,Betrag\" gefüllt sein"));
    EXPECT_TRUE(messageOf([&] { p->PropByName(QStringLiteral("Fehlt")); }).startsWith(QStringLiteral("uVXProps04")));
    p->Props().SetReadOnly(true);
    EXPECT_EQ(messageOf([&] { p->New(); }), QStringLiteral("uBaseDzo01: DZO TDzoPosten kann nicht geändert werden !"));
}

TEST_F(BaseDzo, LoadByIdReadsTheRowThroughTheDataStatement)
{
    rows(3);
    auto p = posten();
    p->SetLoadByID(true);
    p->SetWhere(QStringLiteral("PostenID > 1"));
    p->SetOrderBy(QStringLiteral("PostenID DESC"));
    p->First();
    EXPECT_EQ(p->GetSql()->GetFields().size(), 1u);
    EXPECT_EQ(p->GetID(), 3);
    EXPECT_EQ(p->GetName(), QStringLiteral("P3"));
    EXPECT_EQ(p->GetRecordCount(), 2);
    EXPECT_EQ(p->GetRecordSql(), p->GetDataSql());
}

TEST_F(BaseDzo, XmlImportPostsEveryGoodRecord)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QStringLiteral("<Posten><Datensatz><Name>eins</Name><Betrag>1</Betrag></Datensatz>"
                                              "<Datensatz><Name>zwei</Name><Betrag>keine Zahl</Betrag></Datensatz>"
                                              "<Datensatz><Name>drei</Name><Betrag>3.5</Betrag></Datensatz></Posten>")));
    auto p = posten();
    EXPECT_FALSE(p->ImportXml(doc.documentElement()));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(j.scalar(QStringLiteral("SELECT Name FROM Posten WHERE PostenID=2")).toString(), QStringLiteral("drei"));
    EXPECT_FALSE(p->HasEditLock());
}

// --- a back-end whose inserts fail on demand --------------------------------------------------

namespace {

struct FakeState {
    int duplicateFailures = 0;
    int otherFailures = 0;
    int attempts = 0;
    int maxId = 4;
    std::vector<int> insertedKeys;
};

class FakeSql : public TVXSqlBase {
public:
    FakeSql(TVXDatabase* db, FakeState* s) : TVXSqlBase(db), m_s(s) {}
    ~FakeSql() override { BeforeDestroy(); }
    QString ClassName() const override { return QStringLiteral("FakeSql"); }

protected:
    void DoOpen() override
    {
        m_data.Clear();
        const QString text = SqlText();
        if (text.startsWith(QLatin1String("SELECT Max"), Qt::CaseInsensitive)) {
            m_data.fields = {{QStringLiteral("Expr1000"), TFieldType::ftInteger, 0}};
            m_data.AddInt(m_s->maxId);
        } else if (text.startsWith(QLatin1String("SELECT Count"), Qt::CaseInsensitive)) {
            // The failed key was taken by someone else.
            m_data.fields = {{QStringLiteral("Expr1000"), TFieldType::ftInteger, 0}};
            m_data.AddInt(1);
        } else {
            m_data.fields = {{QStringLiteral("PostenID"), TFieldType::ftInteger, 0}, {QStringLiteral("Name"), TFieldType::ftString, 50}};
        }
        m_data.Loaded();
        m_active = true;
        m_data.First();
        Scrolled();
    }
    void DoExecSql() override
    {
        ++m_s->attempts;
        const int key = int(Params().front().value.toInt());
        if (m_s->duplicateFailures > 0 || m_s->otherFailures > 0) {
            const bool dup = m_s->duplicateFailures > 0;
            (dup ? m_s->duplicateFailures : m_s->otherFailures)--;
            ++m_s->maxId; // someone else took the key meanwhile
            const EEngineError e(QStringLiteral("EFake"), dup ? QStringLiteral("doppelt") : QStringLiteral("anders"), 1, dup);
            RecordError(QStringLiteral("ExecSql"), e, dup ? -2 : -1, true);
            throw e;
        }
        m_s->insertedKeys.push_back(key);
    }
    void DoPrepare() override {}
    void DoClose() override
    {
        m_active = false;
        m_data.Clear();
    }

private:
    FakeState* m_s;
};

class FakeDb : public TVXDatabase {
public:
    explicit FakeDb(FakeState* s) : m_s(s) {}
    ~FakeDb() override { FreeStatements(); }
    bool GetConnected() const override { return true; }
    void* GetNativeConnection() const override { return nullptr; }
    TVXSqlBase* CreateSql() override { return new FakeSql(this, m_s); }
    QString ClassName() const override { return QStringLiteral("FakeDb"); }

protected:
    void DoSetConnected(bool) override {}
    void DoStartTransaction() override {}
    void DoCommit() override {}
    void DoRollback() override {}
    void DoExecDirect(const QString&) override {}

private:
    FakeState* m_s;
};

} // namespace

TEST(BaseDzoRetry, AttemptsFollowTheRetryLimit)
{
    struct Case {
        int limit, duplicates, others;
        int attempts;
        bool written;
    };
    const Case cases[] = {
        {100, 0, 0, 1, true},   {100, 2, 0, 3, true},   {0, 1, 0, 1, false},    {3, 5, 0, 3, false},
        {-1, 150, 0, 151, true}, {100, 0, 1, 1, false},
    };
    std::vector<int> sleeps;
    SetDzoRetrySleep([&](int ms) { sleeps.push_back(ms); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " duplicates " << c.duplicates << " others " << c.others);
        FakeState s;
        s.duplicateFailures = c.duplicates;
        s.otherFailures = c.others;
        FakeDb db(&s);
        sleeps.clear();
        auto p = TBaseDzo::Create<TDzoPosten>(&db);
        p->RetryLimit = c.limit;
        p->New();
        p->SetName(QStringLiteral("x"));
        if (c.written) {
            p->Post();
            ASSERT_EQ(s.insertedKeys.size(), 1u);
            EXPECT_EQ(s.insertedKeys[0], 5 + c.duplicates) << "each retry asks the database for the largest key again";
        } else {
            EXPECT_THROW(p->Post(), EEngineError);
        }
        EXPECT_EQ(s.attempts, c.attempts);
        EXPECT_EQ(int(sleeps.size()), std::min(c.attempts - 1, c.duplicates));
    }
    SetDzoRetrySleep({});
}

TEST(DzoList, ObjectsAreRegisteredByTableWithoutRegardToCase)
{
    FakeState s;
    FakeDb db(&s);
    const int before = DzoList().Count();
    auto a = TBaseDzo::Create<TDzoPosten>(&db, QStringLiteral("Posten"));
    auto b = TBaseDzo::Create<TDzoPosten>(&db, QStringLiteral("POSTEN"));
    auto c = TBaseDzo::Create<TDzoPosten>(&db, QStringLiteral("Anders"));
    EXPECT_EQ(DzoList().Count(), before + 3);
    EXPECT_EQ(DzoList().CollectSameTable(a.get()), std::vector<TBaseDzo*>{b.get()});
    a->Edit();
    EXPECT_FALSE(DzoList().CanLock(b.get()));
    EXPECT_TRUE(DzoList().CanLock(c.get()));
    a.reset();
    EXPECT_TRUE(DzoList().CanLock(b.get()));
    EXPECT_EQ(DzoList().Count(), before + 2);
    EXPECT_EQ(b->GetSql()->Name(), QStringLiteral("TDzoPosten"));
    EXPECT_EQ(b->GetInternSql()->Name(), QStringLiteral("TDzoPosten-Intern"));
    EXPECT_EQ(b->Props().Name(), QStringLiteral("TDzoPosten-Props"));
}

TEST(DzoList, TableMatesAreThoseOfAComparisonWithEveryListedObject)
{
    FakeState s;
    FakeDb db(&s);
    std::vector<std::unique_ptr<TDzoPosten>> objekte;
    for (const char* name : {"Posten", "POSTEN", "Post", "PostenA", "posten", "Anders", "Zeta", "pOsten", "ANDERS", "Postem"})
        objekte.push_back(TBaseDzo::Create<TDzoPosten>(&db, QString::fromLatin1(name)));
    for (const auto& o : objekte) {
        std::vector<TBaseDzo*> alle;
        for (int i = 0; i < DzoList().Count(); ++i)
            if (TBaseDzo* d = DzoList().GetItem(i); d != o.get() && d->TableName().compare(o->TableName(), Qt::CaseInsensitive) == 0)
                alle.push_back(d);
        EXPECT_EQ(DzoList().CollectSameTable(o.get()), alle) << o->TableName().toStdString();
    }
}
