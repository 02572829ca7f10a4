// The financing module's datasets in a real keyed data file: cursors linked master to detail, writes
// through them, and the stored queries run with their parameters bound.
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzSchema.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "testsupport/TestHome.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace px;
using namespace px::data::financing;

namespace {

constexpr double kKurs = 1.95583;

double Day(int y, int m, int d)
{
    return toDayNumber(QDate(y, m, d));
}

// Person 5 with property 40 and the plans 70 (three blocks) and 71 (one block); person 6 with
// property 41 and plan 80. Amounts in DEM as stored; the file is in euro mode.
QString PlanFile(const test::TempHome& home)
{
    const QString file = home.file(QStringLiteral("plaene.pxv"));
    TFinanzDb db;
    db.Open(file, QString());
    CreateFinanzSchema(db);
    db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name, Vorname) VALUES (5, 'Muster', 'Eva'), (6, 'Beispiel', 'Max')"));
    db.Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, Bezeichnung) VALUES (40, 5, 'Haus'), (41, 6, 'Wohnung')"));
    db.Exec(QStringLiteral("INSERT INTO FPlan_Master (FPlanIndex, ObjectIndex, Bezeichnung) VALUES (70, 40, 'Plan A'), (71, 40, 'Plan B'), "
                           "(80, 41, 'Plan C')"));
    db.Exec(QStringLiteral("INSERT INTO Hypoth (HypothIndex, FPlanIndex, Bezeichnung, Variabel, NominalBetrag, NominalZins, VertragAbDate) "
                           "VALUES (1, 70, 'Erste', 0, 195583, 5, ?), (2, 71, 'Zweite', 1, 97791.5, 4.5, ?)"),
            {Day(2005, 3, 1), Day(2005, 4, 1)});
    db.Exec(QStringLiteral("INSERT INTO Hypoth_Sonder (HypothIndex, Betrag) VALUES (1, 10), (2, 20), (2, 30)"));
    db.Exec(QStringLiteral("INSERT INTO Lebens (LebensIndex, FPlanIndex, Bezeichnung, NominalBetrag, DatumAuszahlung) VALUES (3, 70, 'LV', 39116.6, ?)"),
            {Day(2010, 1, 1)});
    db.Exec(QStringLiteral("INSERT INTO Bauspar (BausparIndex, FPlanIndex, Bezeichnung, BausparSumme, BausparVertragDate) "
                           "VALUES (4, 70, 'BSV', 58674.9, ?)"),
            {Day(2005, 1, 1)});
    db.Exec(QStringLiteral("INSERT INTO MusterFaelle (MusterUser, MusterObj, MusterFp) VALUES (6, 41, 80)"));
    return file;
}

QList<int> Keys(TFinanzTabelle* t)
{
    QList<int> keys;
    TVXDataSet* ds = t->DataSet();
    const int col = ds->FieldIndex(t->KeyColumn());
    for (int r = 0; r < t->RecordCount(); ++r)
        keys << ds->FieldAt(r, col).AsInteger();
    return keys;
}

struct FinanzDatenmengen : ::testing::Test {
    test::TempHome home;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
    TDBMod mod;

    void SetUp() override
    {
        ASSERT_TRUE(mod.OpenDatabase(PlanFile(home)));
        ASSERT_FALSE(mod.OpenFailed);
    }
    TFinanzTabelle* T(const char* name) { return mod.Tabelle(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(FinanzDatenmengen, CursorsStandOnTheCurrentSelectionAndDetailsFollowTheirMaster)
{
    for (const char* name : {"TbUser_Master", "TBObject_Master", "TBFPlan_Master", "TbHypoth", "TbHypoth_Sonder", "TBLebens", "TbBauspar",
                             "TbBSVor_Sonder", "TBUser_Kids", "TBObject_Posten", "TbDBVersion", "TBMusterFaelle"}) {
        ASSERT_NE(T(name), nullptr) << name;
        EXPECT_TRUE(T(name)->Active()) << name;
    }
    EXPECT_EQ(mod.DataSource(QStringLiteral("DSFPlan_Master")), T("TBFPlan_Master")->DataSet());
    EXPECT_EQ(mod.DataSource(QStringLiteral("DSFpDetail")), mod.Abfrage(QStringLiteral("STFpDetail"))->DataSet());
    EXPECT_EQ(mod.DataSource(QStringLiteral("DSNichts")), nullptr);

    // A plan of another person brings person and property along; each detail shows its master's rows.
    ASSERT_TRUE(mod.LocateFPlan(70));
    EXPECT_EQ(T("TbUser_Master")->KeyValue(), 5);
    EXPECT_EQ(Keys(T("TBObject_Master")), QList<int>{40});
    EXPECT_EQ(Keys(T("TBFPlan_Master")), (QList<int>{70, 71}));
    EXPECT_EQ(T("TBFPlan_Master")->KeyValue(), 70);
    EXPECT_EQ(Keys(T("TbHypoth")), QList<int>{1});
    EXPECT_EQ(Keys(T("TbHypoth_Sonder")).size(), 1);
    EXPECT_EQ(Keys(T("TbBauspar")), QList<int>{4});

    T("TBFPlan_Master")->Next();
    EXPECT_EQ(Keys(T("TbHypoth")), QList<int>{2});
    EXPECT_EQ(Keys(T("TbHypoth_Sonder")).size(), 2);
    EXPECT_TRUE(T("TbBauspar")->IsEmpty());

    ASSERT_TRUE(mod.LocateFPlan(80));
    EXPECT_EQ(T("TbUser_Master")->Value(QStringLiteral("Name")).toString(), QStringLiteral("Beispiel"));
    EXPECT_EQ(Keys(T("TBFPlan_Master")), QList<int>{80});
    EXPECT_TRUE(T("TbHypoth")->IsEmpty());
}

TEST_F(FinanzDatenmengen, RowsWrittenThroughTheCursorsGetTheirLinksAndKeys)
{
    ASSERT_TRUE(mod.LocateFPlan(71));
    // A new block belongs to the current plan; a new person gets the key of the gap rule.
    const qint64 block = T("TbHypoth")->Insert({{QStringLiteral("Bezeichnung"), QStringLiteral("Dritte")}});
    EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT FPlanIndex FROM Hypoth WHERE HypothIndex = ?"), {block}).toInt(), 71);
    EXPECT_EQ(T("TbHypoth")->KeyValue(), block);
    EXPECT_EQ(T("TbUser_Master")->Insert({{QStringLiteral("Name"), QStringLiteral("Neu")}}), 4);
    EXPECT_EQ(T("TbUser_Master")->KeyValue(), 4);
    EXPECT_TRUE(T("TBObject_Master")->IsEmpty());

    ASSERT_TRUE(mod.LocateFPlan(71));
    T("TBFPlan_Master")->Edit({{QStringLiteral("Bezeichnung"), QStringLiteral("Plan B2")}});
    EXPECT_EQ(T("TBFPlan_Master")->Value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Plan B2"));
    EXPECT_EQ(T("TBFPlan_Master")->KeyValue(), 71);

    // Names that are no columns never reach the statement; sample rows are not writable.
    EXPECT_THROW(T("TBFPlan_Master")->Edit({{QStringLiteral("Bezeichnung] = 'x' --"), 1}}), EVXError);
    EXPECT_THROW(T("TBFPlan_Master")->Edit({{QStringLiteral("GibtEsNicht"), 1}}), EVXError);
    EXPECT_THROW(T("TBMusterFaelle")->Insert({{QStringLiteral("MusterFp"), 1}}), EVXError);

    // Deleting through a cursor takes the sub-rows along; the module's own deletes show at once.
    EXPECT_TRUE(T("TBFPlan_Master")->Delete());
    EXPECT_EQ(Keys(T("TBFPlan_Master")), QList<int>{70});
    EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT count(*) FROM Hypoth_Sonder WHERE HypothIndex = 2")).toInt(), 0);
    EXPECT_EQ(Keys(T("TbHypoth")), QList<int>{1});
    mod.DeleteHypoth(1);
    EXPECT_TRUE(T("TbHypoth")->IsEmpty());
    EXPECT_TRUE(T("TbHypoth_Sonder")->IsEmpty());

    // Sample cases are refused with the message, whichever cursor deletes them.
    ASSERT_TRUE(mod.LocateFPlan(80));
    const auto before = boxes->requests().size();
    for (const char* name : {"TBFPlan_Master", "TBObject_Master", "TbUser_Master"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(T(name)->Delete());
        EXPECT_EQ(boxes->requests().back().text, QStringLiteral("Musterfälle können nicht gelöscht werden!"));
    }
    EXPECT_EQ(boxes->requests().size(), before + 3);
    EXPECT_EQ(Keys(T("TBFPlan_Master")), QList<int>{80});
}

TEST_F(FinanzDatenmengen, StoredQueriesRunWithTheirParametersBound)
{
    TFinanzAbfrage* q = mod.Abfrage(QStringLiteral("STFpDetail"));
    ASSERT_NE(q, nullptr);
    const auto run = [&](const char* name, std::vector<std::pair<const char*, QVariant>> params) {
        q->Close();
        q->SetStoredProcName(QString::fromLatin1(name));
        q->ClearParams();
        for (const auto& [n, v] : params)
            q->AddParam(QString::fromLatin1(n), TFieldType::ftUnknown, v);
        q->Open();
        return q->DataSet();
    };
    const auto column = [&](const char* field) {
        QVariantList values;
        TVXDataSet* ds = q->DataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            values << ds->FieldAt(r, ds->FieldIndex(QString::fromLatin1(field))).Value();
        return values;
    };

    // Blocks of plan 70 in shown amounts (stored DEM divided by the factor), with their link types.
    run("FPlanBausteine_ABL", {{"Uf", kKurs}, {"?", 70}});
    EXPECT_EQ(column("Typ"), (QVariantList{QStringLiteral("Hypo (fest)"), QStringLiteral("Lebensversicherung"), QStringLiteral("Bausparvertrag")}));
    const QVariantList betraege = column("Betrag");
    ASSERT_EQ(betraege.size(), 3);
    EXPECT_NEAR(betraege[0].toDouble(), 100000, 1e-6);
    EXPECT_NEAR(betraege[1].toDouble(), 20000, 1e-6);
    EXPECT_NEAR(betraege[2].toDouble(), 30000, 1e-6);
    run("FPlanKredite", {{"Uf", kKurs}, {"?", 70}});
    EXPECT_EQ(column("iTyp"), (QVariantList{0, 4, 5}));
    EXPECT_EQ(column("Name"), (QVariantList{QStringLiteral("Erste"), QStringLiteral("LV"), QStringLiteral("BSV")}));
    EXPECT_EQ(column("DBIndex"), (QVariantList{1, 3, 4}));

    // The financed sum counts the blocks paid out by the date needed.
    struct Summe {
        const char* datum;
        double expected;
    };
    for (const Summe& c : {Summe{"01.06.2005", 130000}, Summe{"31.12.2004", 0}, Summe{"01.01.2300", 150000}}) {
        SCOPED_TRACE(c.datum);
        run("FPSumme", {{"DatumObjekt", QString::fromLatin1(c.datum)}, {"Uf", kKurs}, {"?", 70}});
        ASSERT_EQ(q->DataSet()->RecordCount(), 1);
        EXPECT_NEAR(q->DataSet()->FieldByName(QStringLiteral("FinanzSumme")).AsFloat(), c.expected, 1e-6);
    }

    // The overview of a property: every plan, or the one Findex names.
    run("FPlanUebersicht", {{"DatumObjekt", QStringLiteral("01.01.2300")}, {"Uf", kKurs}, {"?", 40}, {"Findex", -1}});
    EXPECT_EQ(column("FPlanIndex"), (QVariantList{70, 71}));
    EXPECT_NEAR(column("Finanzsumme").value(1).toDouble(), 50000, 1e-6);
    run("FPlanUebersicht", {{"DatumObjekt", QStringLiteral("01.01.2300")}, {"Uf", 1.0}, {"?", 40}, {"Findex", 71}});
    EXPECT_EQ(column("FPlanIndex"), QVariantList{71});
    EXPECT_NEAR(column("Finanzsumme").value(0).toDouble(), 97791.5, 1e-6);

    run("GetIndexByFplan", {{"?", 80}});
    EXPECT_EQ(column("UserIndex"), QVariantList{6});
    EXPECT_EQ(column("ObjectIndex"), QVariantList{41});

    // Template lists take the factor as their one parameter and list the blocks of person 0.
    mod.Db().Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, Bezeichnung, Variabel, NominalBetrag) SELECT f.FPlanIndex, 'Vorlage', 0, 19558.3 "
                                 "FROM FPlan_Master f JOIN Object_Master o ON o.ObjectIndex = f.ObjectIndex WHERE o.UserIndex = 0"));
    run("GetDefHypoFest", {{"?", kKurs}});
    EXPECT_EQ(column("Bezeichnung"), QVariantList{QStringLiteral("Vorlage")});
    EXPECT_NEAR(column("Betrag").value(0).toDouble(), 10000, 1e-6);
    run("GetDefHypoVar", {{"?", kKurs}});
    EXPECT_EQ(q->DataSet()->RecordCount(), 0);
}

TEST_F(FinanzDatenmengen, StoredQueriesRefuseWhatTheyCannotBind)
{
    TFinanzAbfrage* q = mod.Abfrage(QStringLiteral("STFpSumme"));
    struct Case {
        const char* name;
        const char* query;
        std::vector<std::pair<const char*, QVariant>> params;
    };
    const Case cases[] = {
        {"unbekannte Abfrage", "GibtEsNicht", {{"?", 70}}},
        {"Parameter fehlt", "FPSumme", {{"Uf", 1.0}, {"?", 70}}},
        {"fremder Parameter", "FPlanBausteine", {{"Uf", 1.0}, {"?", 70}, {"Benutzer", 5}}},
        {"Faktor null", "FPlanBausteine", {{"Uf", 0.0}, {"?", 70}}},
        {"kein Datum", "FPSumme", {{"DatumObjekt", QStringLiteral("morgen")}, {"Uf", 1.0}, {"?", 70}}},
        {"Text statt Schluessel", "FPlanBausteine", {{"Uf", 1.0}, {"?", QStringLiteral("70 OR 1=1")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q->SetStoredProcName(QString::fromLatin1(c.query));
        q->ClearParams();
        for (const auto& [n, v] : c.params)
            q->AddParam(QString::fromLatin1(n), TFieldType::ftUnknown, v);
        EXPECT_THROW(q->Open(), EVXError);
        EXPECT_FALSE(q->Active());
    }
    EXPECT_EQ(FinanzAbfrageNamen().size(), 13);
}
