// Booking rules: list per account, built-in switches, order and the clean-up on removals.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/tests/EntitiesDb.h"

using namespace px;
using namespace px::test;

namespace {

// Each test starts with an empty Regeln table, so the order numbers begin at 1 and the lists hold
// only what the test adds.
struct Regeln : EntitiesDb {
    TDzoRegeln* r = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
        ASSERT_NE(r, nullptr);
        exec(QStringLiteral("DELETE FROM Regeln"));
        // The rows were deleted by a direct statement, so the object has to read the table again.
        r->Refresh();
    }
    int regel(int typ, int konto, int e1, bool aktiv = true, const QString& t1 = QString(), const QString& t2 = QString())
    {
        // Asked for before New, so the row being created cannot influence its own number.
        const int sort = r->GetNextSortID();
        r->New();
        const int id = r->GetID();
        r->SetSortID(sort);
        r->SetTypNr(typ);
        r->SetKontoID(konto);
        r->SetE1(e1);
        r->SetAktiv(aktiv);
        r->SetT1(t1);
        r->SetT2(t2);
        r->SetBenennung(QStringLiteral("Regel %1").arg(id));
        r->Post();
        return id;
    }
    QList<int> order()
    {
        QList<int> ids;
        // Account 0 lists the rules of all accounts, so the result shows the complete order.
        TVXDataSet* ds = r->QtRegelListe(0);
        for (int i = 0; i < ds->RecordCount(); ++i) {
            ds->MoveTo(i);
            ids << ds->FieldByName(QStringLiteral("RegelID")).AsInteger();
        }
        return ids;
    }
};

TEST_F(Regeln, ListPerAccountNamesTheRulesOfAllAccounts)
{
    EXPECT_EQ(r->GetNextSortID(), 1);
    const int giro = konto(QStringLiteral("Giro"));
    const int a = regel(8, 0, 1);
    const int b = regel(8, giro, 2);
    // Belongs to another account: it must be missing from the list of giro, yet it counts for the
    // next order number and the full list.
    regel(8, giro + 1, 3);
    EXPECT_EQ(r->GetNextSortID(), 4);
    EXPECT_EQ(order().size(), 3);
    TVXDataSet* ds = r->QtRegelListe(giro);
    ASSERT_EQ(ds->RecordCount(), 2);
    ds->MoveTo(0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("RegelID")).AsInteger(), a);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("KtoName")).AsString(), QStringLiteral("Alle Konten"));
    ds->MoveTo(1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("RegelID")).AsInteger(), b);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("KtoName")).AsString(), QStringLiteral("Giro"));
    // A rule whose account was never chosen shows the editor's placeholder, not an empty cell.
    const int offen = regel(8, -1, 4);
    ds = r->QtRegelListe(0);
    for (int i = 0; i < ds->RecordCount(); ++i) {
        ds->MoveTo(i);
        if (ds->FieldByName(QStringLiteral("RegelID")).AsInteger() == offen) {
            EXPECT_EQ(ds->FieldByName(QStringLiteral("KtoName")).AsString(), QStringLiteral("..."));
        }
    }
}

TEST_F(Regeln, BuiltInSwitches)
{
    EXPECT_FALSE(r->IsTypAktiv(1, 0));
    regel(1, 0, 0, true);
    // T1 is empty and T2 filled, which is what the variants of type 2 below depend on: 1 and 3 are
    // expected on, 2 and 4 off. Type 8 has no rule here and must be off.
    regel(2, 0, 0, true, QString(), QStringLiteral("x"));
    const struct {
        int typ, variante;
        bool aktiv;
    } cases[] = {{1, 0, true}, {2, 1, true}, {2, 2, false}, {2, 3, true}, {2, 4, false}, {8, 1, false}};
    for (const auto& c : cases) {
        // Names the failing case in the output: type 2 with variant 3 shows as 23.
        SCOPED_TRACE(c.typ * 10 + c.variante);
        EXPECT_EQ(r->IsTypAktiv(c.typ, c.variante), c.aktiv);
    }
    // No Refresh follows, so the switch has to notice a change made directly in the table.
    exec(QStringLiteral("UPDATE Regeln SET Aktiv=0 WHERE TypNr=2"));
    EXPECT_FALSE(r->IsTypAktiv(2, 3));
}

TEST_F(Regeln, MovingSwapsNeighboursAndStopsAtTheEnds)
{
    const int a = regel(8, 0, 1), b = regel(8, 0, 2), c = regel(8, 0, 3);
    bool erste = false, letzte = false;
    r->IsErsteOderLetzte(a, erste, letzte);
    EXPECT_TRUE(erste);
    EXPECT_FALSE(letzte);
    EXPECT_TRUE(r->MoveRegel(true, b));
    EXPECT_EQ(order(), (QList<int>{b, a, c}));
    // b is now first and c still last, so both moves must return false and leave the order alone;
    // the next check relies on that.
    EXPECT_FALSE(r->MoveRegel(true, b));
    EXPECT_FALSE(r->MoveRegel(false, c));
    EXPECT_TRUE(r->MoveRegel(false, a));
    EXPECT_EQ(order(), (QList<int>{b, c, a}));
    // An id without a rule must be refused as well.
    EXPECT_FALSE(r->MoveRegel(true, 999));
    r->IsErsteOderLetzte(a, erste, letzte);
    EXPECT_FALSE(erste);
    EXPECT_TRUE(letzte);
}

TEST_F(Regeln, RemovalsTakeOnlyTheirKindOfRule)
{
    // Three rules share the value 7 in E1 but differ in type: removing address 7 may take only
    // types 9 and 11, removing category 7 only type 8.
    const int kat = regel(8, 0, 7);
    regel(9, 0, 7);
    regel(11, 0, 7);
    const int andere = regel(10, 0, 8);
    regel(8, 5, 1);
    r->DeleteByAdressID(7);
    // The last rule was added four after kat and its id was not kept, so kat + 4 relies on ids
    // being given out without gaps.
    EXPECT_EQ(order(), (QList<int>{kat, andere, kat + 4}));
    r->DeleteByKategorieID(7);
    EXPECT_EQ(order(), (QList<int>{andere, kat + 4}));
    r->DeleteByKonto(5);
    EXPECT_EQ(order(), (QList<int>{andere}));
    bool erste = false, letzte = false;
    r->IsErsteOderLetzte(andere, erste, letzte);
    // A single remaining rule is both first and last.
    EXPECT_TRUE(erste && letzte);
}

} // namespace
