/*
 * Checks the objects that act on a connection for as long as they live: transaction scopes, work
 * owed until the commit, the record of new rows and the temporary cache bound. A transaction scope
 * begins a level when it is created and undoes it when left without Commit, so the braces in these
 * tests are part of what is tested. Nested scopes become savepoints, while joining scopes share
 * the level already running. TransactionDepth shows how many levels are open and has to be 0 again
 * once the outermost scope is done.
 */
#include "data/jet/tests/JetFixture.h"
#include "data/sql/uVXCacheGrenze.h"
#include "data/sql/uVXTransaction.h"
#include "data/sql/uVXVorCommit.h"
#include "data/sql/uVXZeilenProtokoll.h"

#include <sqlcipher/sqlite3.h>

using namespace px;
using px::test::JetDb;

namespace {
int Count(JetDb& f)
{
    return f.scalar(QStringLiteral("SELECT Count(*) FROM T")).toInt();
}
} // namespace

TEST(Transaction, CommitsKeepsAndLeavingRollsBack)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG, CONSTRAINT PK PRIMARY KEY (ID))"));
    {
        // Without the Commit at the end, leaving this block would take both rows back.
        TVXTransaction tx(f.db.get());
        f.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
        f.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
        tx.Commit();
    }
    EXPECT_EQ(Count(f), 2);

    // An exception in the middle of a change undoes all of it.
    EXPECT_THROW(
        {
            TVXTransaction tx(f.db.get());
            f.exec(QStringLiteral("INSERT INTO T VALUES (3)"));
            f.exec(QStringLiteral("INSERT INTO T VALUES (1)")); // duplicate
            tx.Commit();
        },
        EEngineError);
    // Still the two rows from before: the insert of 3 had succeeded and was undone together with
    // the failed one.
    EXPECT_EQ(Count(f), 2);
    EXPECT_EQ(f.db->TransactionDepth(), 0);
}

TEST(Transaction, NestedScopesUseSavepoints)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG)"));
    {
        TVXTransaction outer(f.db.get());
        f.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
        {
            TVXTransaction inner(f.db.get());
            f.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
        } // not committed: only the inner insert goes
        {
            TVXTransaction inner(f.db.get());
            f.exec(QStringLiteral("INSERT INTO T VALUES (3)"));
            inner.Commit();
        }
        // The two inner scopes have closed their levels, one by rolling back and one by
        // committing, and only the outer one is left.
        EXPECT_EQ(f.db->TransactionDepth(), 1);
        outer.Commit();
    }
    // 1 + 3: row 2 went with its savepoint.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Sum(ID) FROM T")).toInt(), 4);

    // The outer scope ending without commit also drops what inner scopes committed.
    {
        TVXTransaction outer(f.db.get());
        TVXTransaction inner(f.db.get());
        f.exec(QStringLiteral("INSERT INTO T VALUES (10)"));
        inner.Commit();
    }
    // Rows 1 and 3 from the block before. The inner commit of 10 only released a savepoint and was
    // final only as far as the outer scope allowed.
    EXPECT_EQ(Count(f), 2);
    // Committing the outer scope while an inner one is open is a programming error.
    TVXTransaction outer(f.db.get());
    TVXTransaction inner(f.db.get());
    EXPECT_THROW(outer.Commit(), EVXError);
    // Rolling back the outer level takes the inner one with it, and the depth falls from 2 to 0 in
    // one step.
    outer.Rollback();
    EXPECT_EQ(f.db->TransactionDepth(), 0);
    inner.Rollback(); // nothing left to do
}

TEST(Transaction, AFailedStepWithoutSavepointDoomsTheWholeTransaction)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG)"));
    {
        TVXTransaction batch(f.db.get());
        f.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
        // Marks the running transaction as one that may only be rolled back. Nothing is undone
        // yet; the refusal comes at the outermost commit.
        f.db->MarkRollbackOnly();
        {
            TVXTransaction inner(f.db.get());
            f.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
            inner.Commit(); // inner levels still release their savepoints
        }
        // The commit throws and leaves the undoing to the end of the scope. Both inserts are gone
        // afterwards, including the one whose inner scope had committed.
        EXPECT_THROW(batch.Commit(), EVXError);
    }
    EXPECT_EQ(Count(f), 0);
    EXPECT_EQ(f.db->TransactionDepth(), 0);

    // The mark ends with its transaction: the next one commits.
    TVXTransaction next(f.db.get());
    f.exec(QStringLiteral("INSERT INTO T VALUES (3)"));
    next.Commit();
    EXPECT_EQ(Count(f), 1);
}

TEST(Transaction, AJoiningScopeUsesTheRunningTransactionOrItsOwn)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG)"));
    // Alone it is a transaction of its own.
    {
        // With no transaction running there is nothing to join, so the scope opens level 1 itself
        // and, left without commit, rolls it back.
        TVXTransaction tx(f.db.get(), TVXTransaction::Beitreten);
        EXPECT_EQ(f.db->TransactionDepth(), 1);
        f.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    }
    EXPECT_EQ(Count(f), 0);
    // Inside another one it opens no level, and its commit leaves the decision to the outer scope.
    {
        TVXTransaction outer(f.db.get());
        {
            TVXTransaction joined(f.db.get(), TVXTransaction::Beitreten);
            // Still 1 and not 2: joining sets no savepoint. That is also why a joined scope cannot
            // take back its own part alone.
            EXPECT_EQ(f.db->TransactionDepth(), 1);
            f.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
            joined.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(Count(f), 1);
    // Left without commit it cannot undo its half alone: the outer transaction cannot commit any more.
    {
        TVXTransaction outer(f.db.get());
        f.exec(QStringLiteral("INSERT INTO T VALUES (3)"));
        // The exception leaves the joined scope without commit and is then caught, so the outer
        // code could carry on as if nothing had happened. The mark left on the transaction makes
        // its commit fail all the same, and rows 3 and 4 are both lost.
        try {
            TVXTransaction joined(f.db.get(), TVXTransaction::Beitreten);
            f.exec(QStringLiteral("INSERT INTO T VALUES (4)"));
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_THROW(outer.Commit(), EVXError);
    }
    EXPECT_EQ(Count(f), 1);
    EXPECT_EQ(f.db->TransactionDepth(), 0);
}

TEST(Transaction, WorkOwedRunsBeforeTheCommitOrIsToldOfTheRollback)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG, CONSTRAINT PK PRIMARY KEY (ID))"));
    int vor = 0, verworfen = 0;
    // Registers two functions with the running transaction: the first runs just before the
    // outermost commit, the second if that transaction is rolled back.
    const auto owe = [&] { VorCommit(f.db.get(), [&] { ++vor; }, [&] { ++verworfen; }); };
    {
        TVXTransaction tx(f.db.get());
        owe();
        {
            // An inner commit owes on.
            TVXTransaction innen(f.db.get());
            innen.Commit();
        }
        // The inner commit has not run the work, because the outer scope could still roll
        // everything back.
        EXPECT_EQ(vor, 0);
        tx.Commit();
    }
    EXPECT_EQ(vor, 1);
    {
        TVXTransaction tx(f.db.get());
        owe();
    }
    EXPECT_EQ(verworfen, 1);
    // What the owed work throws rolls the transaction back.
    EXPECT_THROW(
        {
            TVXTransaction tx(f.db.get());
            f.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
            VorCommit(f.db.get(), [] { throw std::runtime_error("nein"); });
            tx.Commit();
        },
        std::runtime_error);
    // The work runs while the transaction is still open, so its exception stops the commit and
    // takes the insert with it.
    EXPECT_EQ(Count(f), 0);
    EXPECT_EQ(f.db->TransactionDepth(), 0);
    // Both counters are unchanged: work owed in an earlier transaction is not carried over into
    // the next.
    EXPECT_EQ(vor, 1);
    EXPECT_EQ(verworfen, 1);
}

TEST(ZeilenProtokoll, NotesTheNewRowsAndWhetherOneWasTouched)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG, CONSTRAINT PK PRIMARY KEY (ID))"));
    f.exec(QStringLiteral("CREATE TABLE U (ID LONG)"));
    f.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    // Records from here on, so the row inserted just before is old to it.
    TVXZeilenProtokoll p(f.db.get(), "T");
    ASSERT_TRUE(p.Active());
    for (int id : {2, 3, 4, 7})
        f.exec(QStringLiteral("INSERT INTO T VALUES (%1)").arg(id));
    f.exec(QStringLiteral("INSERT INTO U VALUES (9)"));
    // Neither of these counts as touching a new row: U is another table, and ID 1 was there before
    // the recording began.
    f.exec(QStringLiteral("UPDATE T SET ID = 10 WHERE ID = 1"));
    {
        // While this object lives, changes to new rows are not counted as touching them. ID 7 is
        // such a row.
        TVXZeilenProtokoll::TNebensache nebensache;
        f.exec(QStringLiteral("UPDATE T SET ID = 11 WHERE ID = 7"));
    }
    EXPECT_FALSE(p.Beruehrt());
    const auto b = p.Bereiche();
    ASSERT_EQ(b.size(), 1u);
    // The ranges are row numbers, not IDs. After row 1 the IDs 2, 3, 4 and 7 were stored as rows 2
    // to 5, which gives one unbroken range.
    EXPECT_EQ(b[0].first, 2);
    EXPECT_EQ(b[0].second, 5);
    // The same kind of change without the exemption: ID 4 is a new row, and deleting it sets the
    // mark.
    f.exec(QStringLiteral("DELETE FROM T WHERE ID = 4"));
    EXPECT_TRUE(p.Beruehrt());
    p.Beenden();
    EXPECT_FALSE(p.Active());

    // Rows out of order join into the ranges they close.
    TVXZeilenProtokoll q(f.db.get(), "T");
    // 29 closes the gap between 28 and 30, and 27 then extends that range downwards to give 27 to
    // 30. 40 has no neighbour and stays a range of its own. The row numbers are given outright so
    // that they can arrive out of order.
    for (int id : {30, 28, 40, 29, 27})
        f.exec(QStringLiteral("INSERT INTO T (rowid, ID) VALUES (%1, %1)").arg(id));
    const auto c = q.Bereiche();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], std::make_pair(std::int64_t(27), std::int64_t(30)));
    EXPECT_EQ(c[1], std::make_pair(std::int64_t(40), std::int64_t(40)));
}

TEST(CacheGrenze, BoundWhileItLivesThenAsBefore)
{
    JetDb f;
    auto* h = static_cast<sqlite3*>(f.db->GetNativeConnection());
    // Asks SQLite directly for the setting. A negative cache_size is an amount in KiB, a positive
    // one a number of pages.
    auto cache = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &st, nullptr);
        sqlite3_step(st);
        const qint64 v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    const qint64 vorher = cache();
    // Because the values are negative, the smaller number is the larger cache. With a cache
    // already within the bound the object would have nothing to limit and the checks below would
    // prove nothing.
    ASSERT_LT(vorher, -32768) << "the engine's cache is larger than the bound";
    {
        TVXCacheGrenze g(f.db.get(), 32768);
        EXPECT_TRUE(g.Active());
        EXPECT_EQ(cache(), -32768);
        // A bound above the cache leaves it.
        TVXCacheGrenze weit(f.db.get(), 1 << 30);
        // An object that limits nothing is not active. It ends before g and must leave the setting
        // alone.
        EXPECT_FALSE(weit.Active());
        EXPECT_EQ(cache(), -32768);
    }
    EXPECT_EQ(cache(), vorher);
    // Without a database the object can still be created and simply stays inactive.
    TVXCacheGrenze ohne(nullptr, 100);
    EXPECT_FALSE(ohne.Active());
}
