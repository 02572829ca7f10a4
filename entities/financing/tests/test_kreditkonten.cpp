// Loan accounts and the financing data module on a real migrated data file opened as the program
// opens it.
#include "data/financing/uDBModule.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/tests/EntitiesDb.h"

using namespace px;
using namespace px::test;

namespace {

// Puts a recording function in place of the hook that makes instalment schedules, so a test can
// see in neuErzeugt which accounts were to get new ones while no schedule is really written.
struct KreditKonten : EntitiesDb {
    std::vector<int> neuErzeugt;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        entities::KreditTerminErzeugen() = [this](int konto) { neuErzeugt.push_back(konto); };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and would outlive it, so it is cleared before
        // the base class takes the rest down. This also removes the program's own hook where a
        // test has installed that.
        entities::KreditTerminErzeugen() = nullptr;
        EntitiesDb::TearDown();
    }
    // Adds a loan account (KontoTyp 304) with both automatic flags on, stored as -1, and one
    // schedule of kind 39. konto(1, 12, 3, 0) gives account 1 named "Kredit 1", linked to plan 12,
    // block 3, type 0, and schedule 5001. The offset keeps schedule keys unique as long as the
    // account ids are.
    static void konto(int id, int plan, int index, int typ, int laufzeit = 0)
    {
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KreditFPlanId, KreditId, KreditTyp, KreditAuto, "
                            "AutoErzeugung, Laufzeit) VALUES (%1, 'Kredit %1', 304, %2, %3, %4, -1, -1, %5)")
                 .arg(id)
                 .arg(plan)
                 .arg(index)
                 .arg(typ)
                 .arg(laufzeit));
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art) VALUES (%1, %2, 39)").arg(id + 5000).arg(id));
    }
    // Puts the link and both flags into one text for comparison: plan, block, type, KreditAuto,
    // AutoErzeugung. A freshly made account 1 from the example above reads "12/3/0/-1/-1", an
    // unlinked one "-1/-1/-1/0/0".
    static QString link(int id)
    {
        return scalar(QStringLiteral("SELECT KreditFPlanId || '/' || KreditId || '/' || KreditTyp || '/' || KreditAuto || '/' || AutoErzeugung "
                                     "FROM KontoIntern WHERE KontoID = %1").arg(id))
            .toString();
    }
    static int termine(int id) { return scalar(QStringLiteral("SELECT count(*) FROM Termine WHERE KontoId = %1 AND Art = 39").arg(id)).toInt(); }
};

} // namespace

TEST_F(KreditKonten, OpeningGivesTheFileItsFinancingTablesAndClosingFreesTheModule)
{
    ASSERT_TRUE(data::financing::DBModExists());
    auto& mod = data::financing::DBMod();
    EXPECT_FALSE(mod.OpenFailed);
    EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT DBMainVersion FROM DBVersion")).toString(), QStringLiteral("3.0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FPlanUebersicht")).toInt(), 1);
    CloseDatenbank();
    EXPECT_FALSE(data::financing::DBModExists());
    // Opened again so that TearDown finds an open data file, as after the other tests.
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
}

// The accounts differ in one part of the link each, so a condition missing from the update would
// show: 2 has another block, 3 another type and 4 another plan.
TEST_F(KreditKonten, RelinkingMovesOneBlockOrDissolvesAPlan)
{
    konto(1, 12, 3, 0);
    konto(2, 12, 4, 0);
    konto(3, 12, 3, 1);
    konto(4, 20, 3, 0);
    ASSERT_EQ(termine(4), 1);
    ASSERT_EQ(termine(1), 1);
    EXPECT_EQ(entities::UpdateKreditVerknuepfung(GlobalDatabase, 12, 3, 0, 15, 3, 0), std::vector<int>{1});
    EXPECT_EQ(link(1), QStringLiteral("15/3/0/-1/-1"));
    // The old schedule is gone and the recording hook writes no new one, hence 0 and not 1.
    EXPECT_EQ(termine(1), 0);
    EXPECT_EQ(neuErzeugt, std::vector<int>{1});
    neuErzeugt.clear();

    // With -1 for block and type the whole plan is meant. Account 1 has moved to plan 15 by now,
    // so 2 and 3 are what is left of plan 12. Unlinking clears the flags and the schedules and
    // doesn't ask for new ones.
    EXPECT_EQ(entities::UpdateKreditVerknuepfung(GlobalDatabase, 12, -1, -1, -1, -1, -1), (std::vector<int>{2, 3}));
    EXPECT_EQ(link(2), QStringLiteral("-1/-1/-1/0/0"));
    EXPECT_EQ(link(3), QStringLiteral("-1/-1/-1/0/0"));
    EXPECT_EQ(termine(2), 0);
    EXPECT_TRUE(neuErzeugt.empty());
    EXPECT_EQ(link(4), QStringLiteral("20/3/0/-1/-1"));
    EXPECT_EQ(termine(4), 1);
    // Accounts 2 and 3 now carry -1 as their plan. A search for plan -1 must still match nothing,
    // or every unlinked account would be tied to plan 1.
    EXPECT_TRUE(entities::UpdateKreditVerknuepfung(GlobalDatabase, -1, -1, -1, 1, 1, 1).empty());
}

// The plan is deleted through the financing module, while the link sits in KontoIntern; the test
// shows that the deletion reaches across to the account.
TEST_F(KreditKonten, DeletingAPlanUnlinksItsAccounts)
{
    auto& mod = data::financing::DBMod();
    mod.Db().Exec(QStringLiteral("INSERT INTO FPlan_Master (FPlanIndex, ObjectIndex, Bezeichnung) VALUES (30, 1, 'Neubau')"));
    konto(7, 30, 1, 5);
    ASSERT_TRUE(mod.DeleteFPlan(30));
    EXPECT_EQ(link(7), QStringLiteral("-1/-1/-1/0/0"));
}

// A Laufzeit of -999999 marks the accounts still to be converted, so 8 and 9 are changed and 10
// with its 120 is left alone. The message has to name 2 loans, and the hook must be called for
// just these two.
TEST_F(KreditKonten, OldLoanAccountsAreConvertedOnce)
{
    konto(8, 7552, 1, 0, -999999);
    konto(9, 7552, 2, 0, -999999);
    konto(10, 7552, 3, 0, 120);
    entities::UpdateAlteKredite(GlobalDatabase);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().front().text.endsWith(QStringLiteral("\r\n\r\nIhre bestehenden 2 Kredite werden nun automatisch angepaßt.")));
    EXPECT_EQ(neuErzeugt, (std::vector<int>{8, 9}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KontoIntern WHERE Laufzeit = -999999")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Laufzeit FROM KontoIntern WHERE KontoID = 10")).toInt(), 120);
    EXPECT_GE(scalar(QStringLiteral("SELECT count(*) FROM Berichte WHERE BerichtTitel = 'Kredit 8'")).toInt(), 1);
    // The first run has replaced the marker, so the second finds no account and shows no further
    // message; the number of boxes stays at 1.
    entities::UpdateAlteKredite(GlobalDatabase);
    EXPECT_EQ(boxes->requests().size(), 1);
}

// Accounts 11 and 12 share one link, but just 12 has categories. Account 13 uses the same
// categories without being a loan account and serves as the control for the clearing.
TEST_F(KreditKonten, LinkCategoriesAndTheirClearing)
{
    konto(11, 12, 3, 0);
    konto(12, 12, 3, 0);
    exec(QStringLiteral("UPDATE KontoIntern SET ZinskategorieID = 0, TilgungskategorieID = 0 WHERE KontoID = 11"));
    exec(QStringLiteral("UPDATE KontoIntern SET ZinskategorieID = 21, TilgungskategorieID = 22 WHERE KontoID = 12"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, ZinskategorieID, TilgungskategorieID) VALUES (13, 'Giro', 101, 21, 22)"));
    int plan = 0, index = 0, typ = 0, zk = -1, tk = -1;
    // The 12 passed in is the account id; the 12 expected back is the plan it is linked to.
    ASSERT_TRUE(entities::GetKreditDaten(GlobalDatabase, 12, plan, index, typ));
    EXPECT_EQ(std::vector<int>({plan, index, typ}), std::vector<int>({12, 3, 0}));
    EXPECT_FALSE(entities::GetKreditDaten(GlobalDatabase, 99, plan, index, typ));
    // Account 11 matches the link too, with 0 for both categories, so the lookup has to pass over
    // it to arrive at 21 and 22.
    ASSERT_TRUE(entities::GetKreditKategorien(GlobalDatabase, 12, 3, 0, zk, tk));
    EXPECT_EQ(std::vector<int>({zk, tk}), std::vector<int>({21, 22}));
    EXPECT_FALSE(entities::GetKreditKategorien(GlobalDatabase, 12, 4, 0, zk, tk));
    // A failed lookup must reset both results; otherwise the 21 and 22 of the call before would
    // still be there.
    EXPECT_EQ(zk + tk, 0);

    // Category 99 is used by no account, so this call must leave the 21 in place before the next
    // one clears it.
    entities::ClearZinskategorie(GlobalDatabase, 99);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZinskategorieID FROM KontoIntern WHERE KontoID = 12")).toInt(), 21);
    entities::ClearZinskategorie(GlobalDatabase, 21);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZinskategorieID FROM KontoIntern WHERE KontoID = 12")).toInt(), 0);
    // Takes no category, so it clears the field by the kind of account; account 13 keeps its 22
    // and the sum below stays 21 + 22 = 43.
    entities::ClearTilgungskategorieByTyp(GlobalDatabase);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TilgungskategorieID FROM KontoIntern WHERE KontoID = 12")).toInt(), 0);
    // Only loan accounts lose their categories.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZinskategorieID + TilgungskategorieID FROM KontoIntern WHERE KontoID = 13")).toInt(), 43);
    entities::SetLaufzeitById(GlobalDatabase, 12, 240);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Laufzeit FROM KontoIntern WHERE KontoID = 12")).toInt(), 240);
}

TEST_F(KreditKonten, RelinkingMakesTheAccountsInstalmentSchedulesThroughTheSchedulesObject)
{
    entities::RegisterGlobalDzoFactories(); // the program's own hook instead of the recording one
    konto(1, 12, 3, 0);
    ASSERT_EQ(entities::UpdateKreditVerknuepfung(GlobalDatabase, 12, 3, 0, 15, 3, 0), std::vector<int>{1});
    // One schedule for the first and one for the second day of each month, both of kind 39.
    EXPECT_EQ(termine(1), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Termine WHERE KontoId = 1 AND Art <> 39")).toInt(), 0);
}

// The accounts cover both conditions of the list: 3 is a loan account whose KreditTyp of 2 keeps
// it out, and 4 has a fitting KreditTyp but is no loan account. That leaves 1 and 2.
TEST_F(KreditKonten, LoanAccountsPlansAndTheirLoansAsTheAccountPagesReadThem)
{
    konto(1, -1, -1, 0);
    konto(2, -1, -1, 1);
    konto(3, -1, -1, 2);
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KreditTyp) VALUES (4, 'Giro', 301, 0)"));
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    TVXDataSet* ds = nullptr;
    ASSERT_TRUE(entities::QtHypothekenKonten(*konten, ds));
    QList<int> ids;
    for (int r = 0; r < ds->RecordCount(); ++r)
        ids << ds->FieldAt(r, ds->FieldIndex(QStringLiteral("KontoID"))).AsInteger();
    // Sorted because the test makes no demand on the order of the rows.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 2}));

    // Two plans of the current property with their blocks (amounts stored in DEM).
    auto& mod = data::financing::DBMod();
    const int plan = mod.Db().Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master")).toInt();
    ASSERT_TRUE(mod.LocateFPlan(plan));
    mod.Db().Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung) VALUES (?, 'Zweiter')"), {mod.AktObjectIndex});
    const int zweiter = int(mod.Db().LastId());
    // The amount is multiplied by the currency factor on the way in, so reading it through the
    // plan's loan list must give 1000 again.
    mod.Db().Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, Bezeichnung, Variabel, NominalBetrag) VALUES (?, 'Fest', 0, ?), (?, 'Tilg', 1, 0)"),
                  {plan, 1000 * mod.Waehrungsfaktor, zweiter});
    // "Tilg" has Variabel 1 as well, yet is expected as type 2 below, so this flag has to take
    // precedence.
    mod.Db().Exec(QStringLiteral("UPDATE Hypoth SET Tilgungsdarlehen = 1 WHERE Bezeichnung = 'Tilg'"));
    mod.Db().Exec(QStringLiteral("INSERT INTO Bauspar (FPlanIndex, Bezeichnung) VALUES (?, 'BSV')"), {plan});
    // The rows were written by SQL directly, so the module's tables are refreshed before the lists
    // are read.
    mod.RefreshTables();

    // Every plan of the list, its loans read in turn on the one block query.
    TVXDataSet* plaene = entities::GetFPlanDataSet();
    ASSERT_NE(plaene, nullptr);
    QStringList seen;
    for (int r = 0; r < plaene->RecordCount(); ++r) {
        const int p = plaene->FieldAt(r, plaene->FieldIndex(QStringLiteral("FPlanIndex"))).AsInteger();
        // The next call reuses the same query for another plan, so the rows are read completely
        // before the loop goes on.
        TVXDataSet* kredite = entities::OpenFPlanKredite(p);
        ASSERT_NE(kredite, nullptr);
        for (int k = 0; k < kredite->RecordCount(); ++k)
            seen << QStringLiteral("%1:%2:%3")
                        .arg(p == plan ? QStringLiteral("A") : QStringLiteral("B"))
                        .arg(kredite->FieldAt(k, kredite->FieldIndex(QStringLiteral("Name"))).AsString())
                        .arg(kredite->FieldAt(k, kredite->FieldIndex(QStringLiteral("iTyp"))).AsInteger());
        if (p == plan) {
            EXPECT_NEAR(kredite->FieldAt(0, kredite->FieldIndex(QStringLiteral("Betrag"))).AsFloat(), 1000, 1e-9);
        }
    }
    // The first plan lists its mortgage before the building savings contract, and each loan turns
    // up under its own plan alone. A query that kept the previous plan would repeat the A rows
    // under B.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A:Fest:0"), QStringLiteral("A:BSV:5"), QStringLiteral("B:Tilg:2")}));
    // Confirms that the loans came from the module's named query and that the data source is tied
    // to that query's data set.
    EXPECT_EQ(mod.Abfrage(QStringLiteral("STFpDetail"))->StoredProcName(), QStringLiteral("FPlanKredite"));
    EXPECT_EQ(mod.DataSource(QStringLiteral("DSFpDetail")), mod.Abfrage(QStringLiteral("STFpDetail"))->DataSet());
}
