// The financing tables in a real keyed data file: alignment from the template, person keys,
// deleting with sub-rows, compaction.
#include "data/financing/uDBModule.h"
#include "data/financing/uDaoWartung.h"
#include "data/financing/uFinanzSchema.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "base/MsgBox.h"
#include "testsupport/Leftovers.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::data::financing;

namespace {

// An old data file: a version row below 3.0 and a Hypoth table of an older layout.
QString OldFile(const test::TempHome& home, const QString& name = QStringLiteral("alt.pxv"))
{
    const QString file = home.file(name);
    TFinanzDb db;
    db.Open(file, QString());
    db.Exec(QStringLiteral("CREATE TABLE DBVersion (DBVersion VARCHAR(10), DBMainVersion VARCHAR(20))"));
    db.Exec(QStringLiteral("INSERT INTO DBVersion VALUES ('1', '2.0')"));
    db.Exec(QStringLiteral("CREATE TABLE Hypoth (HypothIndex INTEGER PRIMARY KEY AUTOINCREMENT, FPlanIndex INTEGER, "
                           "Bezeichnung VARCHAR(20), TilgSofort BOOLEAN, Eigen VARCHAR(5))"));
    db.Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, Bezeichnung, TilgSofort, Eigen) VALUES (NULL, 'Alt', 0, 'x'), (3, 'Zwei', 0, 'y')"));
    return file;
}

double Sum(TFinanzDb& db, const char* sql)
{
    return db.Value(QString::fromLatin1(sql)).toDouble();
}

} // namespace

TEST(FinanzModul, AlignsAnOldFileOnceAndKeepsItsRows)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    const QString file = OldFile(home);
    {
        TDBMod mod;
        EXPECT_TRUE(mod.OpenDatabase(file));
        ASSERT_FALSE(mod.OpenFailed);
        TFinanzDb& db = mod.Db();
        for (const QString& sql : FinanzTabellen()) {
            const QString table = sql.section(QLatin1Char('['), 1, 1).section(QLatin1Char(']'), 0, 0);
            EXPECT_TRUE(db.HasTable(table)) << table.toStdString();
        }
        for (const auto& view : FinanzAbfragen())
            EXPECT_NO_THROW(db.Rows(QStringLiteral("SELECT * FROM [%1]").arg(view.first))) << view.first.toStdString();
        EXPECT_EQ(db.Value(QStringLiteral("SELECT DBMainVersion FROM DBVersion")).toString(), QStringLiteral("3.0"));
        // The two fixes after the alignment; the old rows, their values and the file's own column stay.
        const auto rows = db.Rows(QStringLiteral("SELECT FPlanIndex, Bezeichnung, TilgSofort, Eigen FROM Hypoth ORDER BY HypothIndex"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].value(0).toInt(), 7552);
        EXPECT_EQ(rows[1].value(0).toInt(), 3);
        EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("Alt"));
        EXPECT_EQ(rows[1].value(3).toString(), QStringLiteral("y"));
        EXPECT_EQ(rows[0].value(2).toInt(), 1);
        EXPECT_EQ(rows[1].value(2).toInt(), 1);
        EXPECT_TRUE(db.Columns(QStringLiteral("Hypoth")).contains(QStringLiteral("ZinsEndfaellig")));
        // Exactly one default person with one object and one plan.
        EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM User_Master")).toInt(), 1);
        EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM FPlan_Master f JOIN Object_Master o ON o.ObjectIndex = f.ObjectIndex "
                                          "WHERE o.UserIndex = 0 AND f.Bezeichnung = 'default'")).toInt(), 1);
    }
    // A damaged template is built again, so an outdated file is aligned all the same.
    QFile broken(FinanzVorlagePfad());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("kein Datenbankinhalt");
    broken.close();
    {
        TDBMod again;
        EXPECT_TRUE(again.OpenDatabase(OldFile(home, QStringLiteral("alt3.pxv"))));
        EXPECT_FALSE(again.OpenFailed);
        EXPECT_EQ(again.Db().Value(QStringLiteral("SELECT count(*) FROM User_Master")).toInt(), 1);
    }
    // A template that can neither be read nor made: a file at 3.0 opens without it, an outdated one does not.
    ASSERT_TRUE(QFile::remove(FinanzVorlagePfad()));
    ASSERT_TRUE(QDir().mkpath(FinanzVorlagePfad() + QStringLiteral("/x")));
    {
        TDBMod again;
        EXPECT_TRUE(again.OpenDatabase(file));
        EXPECT_FALSE(again.OpenFailed);
        EXPECT_EQ(again.Db().Value(QStringLiteral("SELECT count(*) FROM User_Master")).toInt(), 1);
    }
    TDBMod outdated;
    outdated.OpenDatabase(OldFile(home, QStringLiteral("alt2.pxv")));
    EXPECT_TRUE(outdated.OpenFailed);
}

TEST(FinanzModul, MissingTemplateNamesItsPath)
{
    test::TempHome home;
    auto script = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler handler(script);
    const QString file = OldFile(home);
    // The template path is a folder: it can neither be read nor made.
    ASSERT_TRUE(QDir().mkpath(FinanzVorlagePfad() + QStringLiteral("/x")));
    TDBMod mod;
    EXPECT_FALSE(mod.OpenDatabase(file));
    EXPECT_TRUE(mod.OpenFailed);
    ASSERT_EQ(script->requests().size(), 1);
    EXPECT_TRUE(script->requests().front().text.contains(FinanzVorlagePfad()));
}

TEST(FinanzModul, NewPersonKeyTakesTheTopOfTheFirstGap)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        int expected;
    };
    const Case cases[] = {
        {"leer", {}, 1}, {"lueckenlos", {0, 1, 2}, 3}, {"luecke", {0, 1, 2, 5}, 4}, {"ab drei", {3, 4}, 2}, {"nur null", {0}, 1},
    };
    test::TempHome home;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDBMod mod;
        const QString file = home.file(QString::fromLatin1(c.name) + QStringLiteral(".pxv"));
        mod.Db().Open(file, QString());
        CreateFinanzSchema(mod.Db());
        for (int k : c.keys)
            mod.Db().Exec(QStringLiteral("INSERT INTO User_Master (UserIndex) VALUES (?)"), {k});
        EXPECT_EQ(mod.NeuerUserIndex(), c.expected);
        EXPECT_EQ(mod.AddUser(QStringLiteral("Neu")), c.expected);
    }
}

TEST(FinanzModul, DeletingAPlanRemovesItsBlocksAndSubRowsButNotSampleCases)
{
    test::TempHome home;
    auto script = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler handler(script);
    TDBMod mod;
    TFinanzDb& db = mod.Db();
    db.Open(home.file(QStringLiteral("d.pxv")), QString());
    CreateFinanzSchema(db);
    for (int plan : {10, 11}) {
        db.Exec(QStringLiteral("INSERT INTO FPlan_Master (FPlanIndex, ObjectIndex, Bezeichnung) VALUES (?, 1, 'p')"), {plan});
        db.Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex) VALUES (?)"), {plan});
        const qint64 h = db.LastId();
        db.Exec(QStringLiteral("INSERT INTO Hypoth_Sonder (HypothIndex, Betrag) VALUES (?, 5)"), {h});
        db.Exec(QStringLiteral("INSERT INTO Hypoth_Foerder (HypothIndex, Posten) VALUES (?, 2)"), {h});
        db.Exec(QStringLiteral("INSERT INTO Bauspar (FPlanIndex) VALUES (?)"), {plan});
        const qint64 b = db.LastId();
        db.Exec(QStringLiteral("INSERT INTO Bauspar_Sonder (BausparIndex, Posten) VALUES (?, 1)"), {b});
        db.Exec(QStringLiteral("INSERT INTO BSVor (BausparIndex) VALUES (?)"), {b});
        db.Exec(QStringLiteral("INSERT INTO BSVor_Sonder (HypothIndex) VALUES (?)"), {db.LastId()});
        db.Exec(QStringLiteral("INSERT INTO Lebens (FPlanIndex) VALUES (?)"), {plan});
        db.Exec(QStringLiteral("INSERT INTO Lebens_Foerder (LebensIndex) VALUES (?)"), {db.LastId()});
    }
    db.Exec(QStringLiteral("INSERT INTO MusterFaelle (MusterFp) VALUES (11)"));
    std::vector<int> unlinked;
    mod.KreditVerknuepfung = [&](int p, int, int, int newPlan, int, int) {
        EXPECT_EQ(newPlan, -1);
        unlinked.push_back(p);
    };

    EXPECT_TRUE(mod.DeleteFPlan(10));
    EXPECT_FALSE(mod.DeleteFPlan(11));
    ASSERT_EQ(script->requests().size(), 1);
    EXPECT_EQ(script->requests().front().text, QStringLiteral("Musterfälle können nicht gelöscht werden!"));
    EXPECT_EQ(unlinked, std::vector<int>{10});
    // Every table holds exactly the rows of plan 11.
    for (const char* t : {"FPlan_Master", "Hypoth", "Hypoth_Sonder", "Hypoth_Foerder", "Bauspar", "Bauspar_Sonder", "BSVor", "BSVor_Sonder",
                          "Lebens", "Lebens_Foerder"})
        EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), 1) << t;
}

TEST(FinanzWartung, CompactionKeepsEveryRowAndTheKey)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    const QString file = home.file(QStringLiteral("k.pxv"));
    {
        TFinanzDb db;
        db.Open(file, QString());
        CreateFinanzSchema(db);
        for (int i = 0; i < 500; ++i)
            db.Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, NominalBetrag, Bezeichnung) VALUES (?, ?, ?)"),
                    {i % 7, 1000.25 * i, QStringLiteral("Darlehen %1").arg(i)});
        db.Exec(QStringLiteral("DELETE FROM Hypoth WHERE FPlanIndex = 3"));
    }
    auto figures = [&] {
        TFinanzDb db;
        db.Open(file, QString());
        return std::make_tuple(db.Value(QStringLiteral("SELECT count(*) FROM Hypoth")).toInt(), Sum(db, "SELECT total(NominalBetrag) FROM Hypoth"),
                               db.Value(QStringLiteral("SELECT count(*) FROM DBVersion")).toInt(),
                               db.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='view'")).toInt());
    };
    const auto before = figures();
    const qint64 sizeBefore = QFileInfo(file).size();
    // Leftovers of killed compactions, of this program's current and older builds.
    const QString killed = test::LeftoverName(platform::ownedTempTemplate(file), test::DeadPid());
    ASSERT_TRUE(test::MakeOldLeftover(killed) && test::MakeOldLeftover(file + QStringLiteral(".TMP")));
    ASSERT_TRUE(CompactDatenbank(file, QString()));
    EXPECT_EQ(figures(), before);
    EXPECT_LT(QFileInfo(file).size(), sizeBefore);
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*k.pxv.*")}, QDir::Files | QDir::Hidden), QStringList());
    // Still keyed: without the key the file is no database, and its first bytes are no SQLite header.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    TFinanzDb wrong;
    EXPECT_ANY_THROW(wrong.Open(file, QStringLiteral("falsch")));
}

TEST(FinanzWartung, CompactionRefusesAFileOpenElsewhere)
{
    test::TempHome home;
    auto script = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler handler(script);
    const QString file = home.file(QStringLiteral("l.pxv"));
    {
        TFinanzDb db;
        db.Open(file, QString());
        CreateFinanzSchema(db);
    }
    // Process 1 is alive and is not this process.
    QFile lock(file + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("1\nanderes\n\n");
    lock.close();
    const qint64 size = QFileInfo(file).size();
    EXPECT_FALSE(CompactDatenbank(file, QString()));
    ASSERT_EQ(script->requests().size(), 1);
    EXPECT_TRUE(script->requests().front().text.contains(file + QStringLiteral(".lock")));
    EXPECT_EQ(QFileInfo(file).size(), size);
}

namespace {

QString MakeFile(const QString& file, const QStringList& statements)
{
    TFinanzDb db;
    db.Open(file, QString());
    for (const QString& sql : statements)
        db.Exec(sql);
    return file;
}

} // namespace

TEST(FinanzWartung, AlignmentWidensAColumnInPlaceOrChangesNothing)
{
    test::TempHome home;
    const QString vorlage = MakeFile(home.file(QStringLiteral("v.pxv")),
                                     {QStringLiteral("CREATE TABLE T (a INTEGER NOT NULL, b VARCHAR(50), c DOUBLE)"),
                                      QStringLiteral("CREATE INDEX ix_T_b ON T (b)"), QStringLiteral("CREATE TABLE Neu (x INTEGER)"),
                                      QStringLiteral("INSERT INTO Neu VALUES (7)"), QStringLiteral("CREATE VIEW V AS SELECT a, b FROM T")});
    const QString gut = MakeFile(home.file(QStringLiteral("g.pxv")),
                                 {QStringLiteral("CREATE TABLE T (b VARCHAR(20), a INTEGER NOT NULL, eigen VARCHAR(5))"),
                                  QStringLiteral("INSERT INTO T VALUES ('zwanzig', 1, 'e')")});
    ASSERT_TRUE(DatenbankStrukturAbgleichen(vorlage, QString(), gut, QString()));
    TFinanzDb db;
    db.Open(gut, QString());
    const auto info = db.Rows(QStringLiteral("PRAGMA table_info(T)"));
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[1].value(1).toString(), QStringLiteral("b"));
    EXPECT_EQ(info[1].value(2).toString(), QStringLiteral("VARCHAR(50)"));
    EXPECT_EQ(info[3].value(1).toString(), QStringLiteral("eigen"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT a, b, eigen FROM T")).front(), (QVariantList{1LL, QStringLiteral("zwanzig"), QStringLiteral("e")}));
    EXPECT_EQ(db.Value(QStringLiteral("SELECT x FROM Neu")).toInt(), 7);
    EXPECT_EQ(db.Value(QStringLiteral("SELECT b FROM V")).toString(), QStringLiteral("zwanzig"));
    EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'ix_T_b'")).toInt(), 1);
    db.Close();

    // A row that cannot take the template's rule stops the alignment: the file stays as it was.
    const QString schlecht = MakeFile(home.file(QStringLiteral("s.pxv")),
                                      {QStringLiteral("CREATE TABLE T (a VARCHAR(10), b VARCHAR(20))"), QStringLiteral("INSERT INTO T VALUES (NULL, 'x')")});
    QString why;
    EXPECT_FALSE(DatenbankStrukturAbgleichen(vorlage, QString(), schlecht, QString(), &why));
    EXPECT_FALSE(why.isEmpty());
    db.Open(schlecht, QString());
    EXPECT_FALSE(db.HasTable(QStringLiteral("Neu")));
    EXPECT_EQ(db.Rows(QStringLiteral("PRAGMA table_info(T)")).at(0).value(2).toString(), QStringLiteral("VARCHAR(10)"));
    EXPECT_EQ(db.Value(QStringLiteral("SELECT b FROM T")).toString(), QStringLiteral("x"));
}

TEST(FinanzWartung, TablesAreCopiedRenamedAndStatementsRunOnClosedFiles)
{
    test::TempHome home;
    const QString quelle = MakeFile(home.file(QStringLiteral("q.pxv")),
                                    {QStringLiteral("CREATE TABLE Tarife (id INTEGER, name VARCHAR(50))"), QStringLiteral("CREATE UNIQUE INDEX ix_id ON Tarife (id)"),
                                     QStringLiteral("INSERT INTO Tarife VALUES (1, 'A'), (2, 'B')")});
    const QString ziel = MakeFile(home.file(QStringLiteral("z.pxv")), {QStringLiteral("CREATE TABLE Tarife (alt INTEGER)")});
    ASSERT_TRUE(CopyTabelleAusDatenbank(quelle, QString(), ziel, QString(), QStringLiteral("Tarife"), QStringLiteral("Tarife"), true));
    ASSERT_TRUE(CopyTabelleAusDatenbank(quelle, QString(), ziel, QString(), QStringLiteral("Tarife"), QStringLiteral("Leer"), false));
    EXPECT_FALSE(CopyTabelleAusDatenbank(quelle, QString(), ziel, QString(), QStringLiteral("Fehlt"), QStringLiteral("Fehlt"), true));
    EXPECT_TRUE(ExecuteSqlInDatenbank(ziel, QString(), QStringLiteral("UPDATE Tarife SET name = 'C' WHERE id = 2")));
    EXPECT_FALSE(ExecuteSqlInDatenbank(ziel, QString(), QStringLiteral("UPDATE Fehlt SET x = 1")));
    EXPECT_TRUE(RenameTabelle(ziel, QString(), QStringLiteral("Leer"), QStringLiteral("Leer2")));
    EXPECT_FALSE(RenameTabelle(ziel, QString(), QStringLiteral("Fehlt"), QStringLiteral("X")));
    EXPECT_FALSE(ExecuteSqlInDatenbank(ziel, QStringLiteral("falsch"), QStringLiteral("SELECT 1")));
    TFinanzDb db;
    db.Open(ziel, QString());
    EXPECT_EQ(db.Value(QStringLiteral("SELECT group_concat(name, '') FROM (SELECT name FROM Tarife ORDER BY id)")).toString(), QStringLiteral("AC"));
    EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM Leer2")).toInt(), 0);
    EXPECT_EQ(db.Columns(QStringLiteral("Leer2")), (QStringList{QStringLiteral("id"), QStringLiteral("name")}));
    // The unique index came along: a second id 1 is refused.
    EXPECT_ANY_THROW(db.Exec(QStringLiteral("INSERT INTO Tarife VALUES (1, 'D')")));
    EXPECT_ANY_THROW(db.Exec(QStringLiteral("INSERT INTO Leer2 VALUES (1, 'D'), (1, 'E')")));
}

TEST(FinanzModul, SelectionFollowsTheOwnersAndIsRememberedInEuroMode)
{
    test::TempHome home;
    const QString file = home.file(QStringLiteral("s.pxv"));
    {
        TFinanzDb db;
        db.Open(file, QString());
        CreateFinanzSchema(db);
        db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (5, 'Muster')"));
        db.Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, Bezeichnung) VALUES (40, 5, 'Haus')"));
        db.Exec(QStringLiteral("INSERT INTO FPlan_Master (FPlanIndex, ObjectIndex, Bezeichnung, Eigenkapital) VALUES (70, 40, 'Plan A', 195.583)"));
    }
    {
        TDBMod mod;
        ASSERT_TRUE(mod.OpenDatabase(file));
        EXPECT_DOUBLE_EQ(mod.Waehrungsfaktor, 1.95583);
        EXPECT_DOUBLE_EQ(mod.GetFPlanEigenkapital(70), 100);
        EXPECT_EQ(mod.GetFPlanEigenkapital(71), 0);
        mod.SelectUserObjectPlan(5, -1, 70);
        EXPECT_EQ(mod.AktUserIndex, 5);
        EXPECT_EQ(mod.AktFPlanIndex, -1);
        // A plan of another person brings its person and object along.
        mod.SelectUserObjectPlan(0, 1, -1);
        ASSERT_TRUE(mod.LocateFPlan(70));
        EXPECT_EQ(mod.AktUserIndex, 5);
        EXPECT_EQ(mod.AktObjectIndex, 40);
        EXPECT_EQ(mod.AktFPlanName, QStringLiteral("Plan A"));
        mod.SetFPlanEigenkapital(70, 200);
        mod.SaveGlobals();
    }
    TDBMod again;
    ASSERT_TRUE(again.OpenDatabase(file));
    EXPECT_EQ(again.AktFPlanIndex, 70);
    EXPECT_EQ(again.AktObjectIndex, 40);
    EXPECT_DOUBLE_EQ(again.Db().Value(QStringLiteral("SELECT Eigenkapital FROM FPlan_Master WHERE FPlanIndex = 70")).toDouble(), 391.166);
}

// With the financing module hooked in as in the program, a file that does not open still tells why
// (the connection's reason), not a failed update.
TEST(FinanzModul, OpeningAFileThatDoesNotOpenGivesTheConnectionsReason)
{
    test::TempHome home;
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    InstallFinanzHooks();
    const QString good = home.file(QStringLiteral("haushalt.pxd"));
    ASSERT_TRUE(CreateDatenbank(good, QStringLiteral("geheim1")));
    const QString random = home.file(QStringLiteral("zufall.pxd"));
    {
        QFile f(random);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(100 * 1024, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((unsigned(i) * 2654435761u) >> 13);
        f.write(bytes);
    }
    struct Case {
        const char* label;
        QString file;
        QString password;
    } cases[] = {
        {"wrong password", good, QStringLiteral("falsch1")},
        {"random bytes", random, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qsizetype before = boxes->requests().size();
        EXPECT_FALSE(OpenDatenbank(c.file, c.password, true));
        EXPECT_EQ(GlobalDatabase, nullptr);
        ASSERT_EQ(boxes->requests().size(), before + 1);
        const QString shown = boxes->requests().last().text;
        EXPECT_TRUE(shown.contains(QStringLiteral("Ist das Passwort richtig?"))) << shown.toStdString();
    }
    const bool opened = OpenDatenbank(good, QStringLiteral("geheim1"), true);
    CloseDatenbank();
    DatabaseHooks() = TDatabaseHooks{};
    ASSERT_TRUE(opened) << boxes->requests().last().text.toStdString();
}
