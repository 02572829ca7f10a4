/*
 * Checks that the folder tree stays a valid nested set whatever is done to it. Tests change the
 * tree through the table object, reread it with Tree() and pass it to ExpectValidNestedSet, which
 * compares the stored intervals with the parent keys. The changes covered are moves, an insert and
 * a delete, starting from the default tree of a new database. A last test covers the filing of
 * documents in folders.
 */
#include "entities/documents/uDzoDokumentOrdner.h"
#include "entities/tests/EntitiesDb.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using namespace px;

namespace {

struct Folder {
    int parent, left, right;
};

struct Ordner : test::EntitiesDb {
    TDzoDokumentOrdner* ordner() { return GlobalDzoAs<TDzoDokumentOrdner>(GlobalDzo::DokumentOrdner); }

    // Reads the table with a query of its own, so it shows what was written and not what the
    // object holds in memory.
    static std::map<int, Folder> Tree()
    {
        std::map<int, Folder> t;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT DokumentOrdnerID, Parent, LeftID, RightID FROM DokumentOrdner"));
        q->Open();
        for (int r = 0; r < q->GetRecordCount(); ++r) {
            const TVXDataSet* ds = q->GetDataSet();
            // Positions follow the SELECT: 0 is the key, 1 the parent, 2 and 3 the interval.
            t[ds->FieldAt(r, 0).AsInteger()] = {ds->FieldAt(r, 1).AsInteger(), ds->FieldAt(r, 2).AsInteger(), ds->FieldAt(r, 3).AsInteger()};
        }
        return t;
    }

    // Every folder reached from the root, numbers 1..2n used once, each folder inside its parent's
    // interval, and the interval holding exactly its descendants.
    static void ExpectValidNestedSet(const std::map<int, Folder>& t)
    {
        std::set<int> numbers;
        for (const auto& [id, f] : t) {
            SCOPED_TRACE("folder " + std::to_string(id));
            EXPECT_LT(f.left, f.right);
            numbers.insert(f.left);
            numbers.insert(f.right);
            // The root is its own parent and can't lie strictly inside itself.
            if (id != 1) {
                const Folder& p = t.at(f.parent);
                EXPECT_GT(f.left, p.left);
                EXPECT_LT(f.right, p.right);
            }
            int descendants = 0;
            for (const auto& [other, g] : t) {
                int a = other;
                bool below = false;
                // Climbs from the other folder until it meets this one or the root, so it relies
                // on each parent chain ending at folder 1.
                while (a != 1 && !below) {
                    a = t.at(a).parent;
                    below = a == id;
                }
                if (other != id && below) {
                    ++descendants;
                    EXPECT_TRUE(g.left > f.left && g.left < f.right);
                }
            }
            // Each descendant uses two numbers inside the interval: a folder without children has
            // right = left + 1, one with four descendants has right = left + 9.
            EXPECT_EQ(f.right - f.left - 1, 2 * descendants);
        }
        // The set swallows duplicates, so its size is 2n only if no number repeats. With 1 as the
        // smallest and 2n as the largest, nothing can be left out either.
        EXPECT_EQ(numbers.size(), 2 * t.size());
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), int(2 * t.size()));
    }
};

TEST_F(Ordner, DefaultTreeIsNumberedFromTheRoot)
{
    ASSERT_NE(ordner(), nullptr);
    const auto t = Tree();
    ASSERT_EQ(t.size(), 25u);
    EXPECT_EQ(t.at(1).left, 1);
    // 25 folders take two numbers each, so the root closes at 50.
    EXPECT_EQ(t.at(1).right, 50);
    const int vers = scalar(QStringLiteral("SELECT DokumentOrdnerID FROM DokumentOrdner WHERE Name = 'Versicherungen'")).toInt();
    EXPECT_EQ(t.at(vers).right - t.at(vers).left, 9); // four subfolders enclosed
    ExpectValidNestedSet(t);
    EXPECT_EQ(ordner()->HasUnterordner(1), 10); // nine top folders and the root itself
    EXPECT_EQ(ordner()->HasUnterordner(vers), 4);
}

TEST_F(Ordner, RandomMovesKeepTheTreeValidAndRefuseCycles)
{
    // A fixed seed repeats the same moves on each run with the same standard library; the
    // distribution may draw differently in another one.
    std::mt19937 rng(4711);
    const auto ids = Tree();
    std::vector<int> keys;
    for (const auto& [id, f] : ids)
        keys.push_back(id);
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    int moved = 0, refused = 0;
    for (int i = 0; i < 60; ++i) {
        const int folder = keys[pick(rng)], target = keys[pick(rng)];
        // Read again in each round, because every successful move renumbers the tree and the cycle
        // test below needs current intervals.
        const auto before = Tree();
        // A target in the folder's own subtree (or the root as folder) must be refused.
        const bool cycle = folder == 1 || (before.at(target).left >= before.at(folder).left && before.at(target).left <= before.at(folder).right);
        // Moving a folder to the parent it already has is no cycle and must succeed too.
        const bool ok = ordner()->MoveOrdner(folder, target);
        EXPECT_EQ(ok, !cycle);
        const auto after = Tree();
        if (ok) {
            ++moved;
            EXPECT_EQ(after.at(folder).parent, target);
        } else {
            ++refused;
            EXPECT_EQ(after.at(folder).parent, before.at(folder).parent);
        }
        ExpectValidNestedSet(after);
    }
    // Makes sure that both outcomes really occurred; otherwise the loop could pass without testing
    // one of them.
    EXPECT_GT(moved, 10);
    EXPECT_GT(refused, 0);
}

// One more folder raises the root's right number from 50 to 52, and deleting one brings it back.
// Tree() is read straight after Post and Delete, so the numbers must be right without a further
// call.
TEST_F(Ordner, InsertAndDeleteThroughTheObjectRenumberAtOnce)
{
    TDzoDokumentOrdner* o = ordner();
    const int vers = scalar(QStringLiteral("SELECT DokumentOrdnerID FROM DokumentOrdner WHERE Name = 'Versicherungen'")).toInt();
    o->New();
    o->SetName(QStringLiteral("Hausrat \"neu\""));
    o->SetParent(vers);
    o->SetSystemOrdner(false);
    o->SetSysFlags(0);
    o->Post();
    auto t = Tree();
    EXPECT_EQ(t.at(1).right, 52);
    ExpectValidNestedSet(t);
    // Names with quotes are compared as values, not as SQL.
    EXPECT_FALSE(o->IsNameFrei(QStringLiteral("Hausrat \"neu\""), vers));
    // Only folders with the same parent compete for a name, so it is still free below the root.
    EXPECT_TRUE(o->IsNameFrei(QStringLiteral("Hausrat \"neu\""), 1));

    // Has to be a folder without subfolders: the delete frees exactly two numbers, and the check
    // needs every remaining parent to exist.
    const int banken = scalar(QStringLiteral("SELECT DokumentOrdnerID FROM DokumentOrdner WHERE Name = 'Abonnements'")).toInt();
    ASSERT_TRUE(o->Seek(banken));
    o->Delete();
    t = Tree();
    EXPECT_EQ(t.at(1).right, 50);
    ExpectValidNestedSet(t);
}

TEST_F(Ordner, FilingOfDocuments)
{
    auto* io = GlobalDzoAs<TdzoDokumentInOrdner>(GlobalDzo::DokumentInOrdner);
    // Nothing to remove is still a success.
    EXPECT_TRUE(io->DeleteByDokumentID(99)); // a document in no folder
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original) VALUES (3, 'x', 0)"));
    exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentInOrdnerID, DokumentOrdnerID, DokumentID) VALUES (1, 4, 3)"));
    EXPECT_EQ(ordner()->HasDokumente(4), 1);
    EXPECT_TRUE(io->DeleteByDokumentID(3));
    EXPECT_EQ(ordner()->HasDokumente(4), 0);
}

} // namespace
