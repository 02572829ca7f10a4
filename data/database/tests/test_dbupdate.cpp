/*
 * Runs the update chain against real data files, partly through CreateDatenbank and OpenDatenbank
 * as the program does, partly with small hand-made chains on a direct connection. A chain consists
 * of steps, which raise the version stored in the file, and checks, which run at a version without
 * changing it. The tests pin down the order of both, the text of the log, the refusal of unknown
 * versions and the rollback of a failing step. The Migration fixture holds the connection;
 * newFile() must come before run(), value() or version().
 */
#include "data/database/tests/DbTestSupport.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/database/uDzoSchema.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QFile>

using namespace px;
using namespace px::test;

namespace {

QString updateLogPath()
{
    return platform::joinPath(platform::stateDir(), QStringLiteral("dbUpdate.log"));
}

QString readUpdateLog()
{
    QFile f(updateLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The log file is stored in Windows-1252; decoding it otherwise would spoil the umlaut in
    // "durchgeführt" and the comparisons with it. A missing file reads as an empty string.
    return platform::decode(f.readAll(), platform::CodePage::Windows1252);
}

struct Migration : DbCase {
    std::unique_ptr<TVXDatabase> db;

    // A version-1 file, connected.
    QString current = file();
    void newFile(const QString& version = QStringLiteral("1"), const QString& name = QStringLiteral("haushalt.pxd"))
    {
        current = file(name);
        // CreateDatenbank leaves the file at version 1, and connecting directly avoids
        // OpenDatenbank, which would migrate it at once. A test can so choose its own chain or
        // starting version.
        ASSERT_TRUE(CreateDatenbank(current, QString()));
        db = ConnectJet(QStringLiteral("ADO"), current);
        if (version != QStringLiteral("1"))
            run(QStringLiteral("UPDATE Version SET DBVersion=\"%1\"").arg(version));
    }
    void run(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
    QString value(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetRecordCount() > 0 ? q->GetDataSet()->Field(0).AsString() : QString();
    }
    QString version() { return value(QStringLiteral("SELECT DBVersion FROM Version")); }
};

} // namespace

TEST_F(Migration, FreshFileRunsTheWholeChainAndWritesTheLog)
{
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    EXPECT_EQ(scalar(file(), QStringLiteral("SELECT DBVersion FROM Version")), QStringLiteral("1"));
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true)) << messages().join(QLatin1Char('|')).toStdString();
    // Closed first, so that scalar() reads the stored version through a connection of its own.
    CloseDatenbank();
    EXPECT_EQ(scalar(file(), QStringLiteral("SELECT DBVersion FROM Version")), DbUpdateChain().TargetVersion());

    const QString log = readUpdateLog();
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << log.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Datenbank: ") + file());
    EXPECT_TRUE(lines[1].startsWith(QLatin1Char('[')) && lines[1].endsWith(QStringLiteral("]: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Update V1 -> V"))) << lines[2].toStdString();
    // Checks have an empty toVersion and are not counted as steps.
    int steps = 0;
    for (const TDbUpdateStep& s : DbUpdateChain().Steps())
        steps += s.toVersion.isEmpty() ? 0 : 1;
    for (int i = 2; i < lines.size() - 1; ++i) {
        if (lines[i].startsWith(QStringLiteral("Update V"))) {
            EXPECT_TRUE(lines[i].endsWith(QStringLiteral(" durchgeführt"))) << lines[i].toStdString();
        }
    }

    // A file already at the current version runs nothing and leaves the log alone.
    QFile::remove(updateLogPath());
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    EXPECT_FALSE(QFile::exists(updateLogPath()));
    EXPECT_GT(steps, 0);
}

TEST_F(Migration, VersionsTheChainDoesNotKnowAreRefusedAndTheFileIsUntouched)
{
    // "1.0" equals 1 as a number and is still refused: the stored version must match the chain's
    // text. The empty string stands for a Version table without a row, emptied below.
    for (const QString& v : {QStringLiteral("99.1"), QStringLiteral("1.0"), QStringLiteral("")}) {
        SCOPED_TRACE(v.toStdString());
        newFile(v, QStringLiteral("v%1.pxd").arg(v));
        if (v.isEmpty())
            run(QStringLiteral("DELETE * FROM Version"));
        QString log;
        {
            auto upd = TBaseDzo::Create<TDzoDbUpdate>(db.get());
            EXPECT_FALSE(upd->UpdateDB(log));
        }
        EXPECT_TRUE(log.contains(QStringLiteral("Gefunden wurde eine Datenbank der Version ") + v + QStringLiteral("\r\n\r\n")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Erwartet wurde eine Datenbank der Version ") + DbUpdateChain().TargetVersion()));
        EXPECT_FALSE(log.contains(QStringLiteral("Update V")));
        EXPECT_EQ(version(), v);
        db.reset();
    }
}

TEST_F(Migration, RefusalIsShownAndNoLogWritten)
{
    newFile(QStringLiteral("99.1"));
    // The direct connection is given up before OpenDatenbank opens the same file.
    db.reset();
    EXPECT_FALSE(OpenDatenbank(file(), QString(), true));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Fehler bei der Aktualisierung der Datenbank: Die Datenbank die Sie")));
    EXPECT_EQ(boxes->requests()[0].kind, int(mtWarning));
    EXPECT_EQ(GlobalDatabase, nullptr);
    EXPECT_FALSE(QFile::exists(updateLogPath()));
}

TEST_F(Migration, StepFailingHalfWayLeavesTheFileAtItsVersionAndRunsAgainNextTime)
{
    newFile();
    // The third statement fails, after a row and a table have been added and before the fourth
    // runs. Rows 77 and 78 and the table Zusatz must all be missing afterwards, and the version
    // stays 1.
    TDbUpdateChain broken;
    broken.AddStep(QStringLiteral("1"), QStringLiteral("2"),
                   {QStringLiteral("INSERT INTO Baum (BaumID, Baumbezeichnung) VALUES (77, \"neu\")"),
                    QStringLiteral("CREATE TABLE Zusatz (ZID INTEGER PRIMARY KEY)"),
                    QStringLiteral("INSERT INTO GibtEsNicht (X) VALUES (1)"),
                    QStringLiteral("INSERT INTO Baum (BaumID, Baumbezeichnung) VALUES (78, \"nie\")")});
    EXPECT_FALSE(UpdateDatenbankOn(db.get(), file(), broken));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Fehler bei der Aktualisierung der Datenbank:\r\nUpdate V1 -> V2 FEHLER: ")))
        << messages()[0].toStdString();
    EXPECT_EQ(version(), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM Baum WHERE BaumID IN (77, 78)")), QStringLiteral("0"));
    EXPECT_THROW(value(QStringLiteral("SELECT Count(*) FROM Zusatz")), EVXError) << "the step's table is rolled back too";
    EXPECT_FALSE(QFile::exists(updateLogPath()));

    TDbUpdateChain mended;
    mended.AddStep(QStringLiteral("1"), QStringLiteral("2"),
                   {QStringLiteral("INSERT INTO Baum (BaumID, Baumbezeichnung) VALUES (77, \"neu\")"),
                    QStringLiteral("CREATE TABLE Zusatz (ZID INTEGER PRIMARY KEY)")});
    mended.AddStep(QStringLiteral("2"), QStringLiteral("2.1"), [](TDzoDbUpdate& u) {
        // A statement run this way may fail: it returns false and the step goes on, so the row
        // with 5 still arrives and the version becomes 2.1.
        EXPECT_FALSE(u.ExecIgnoringFailure(QStringLiteral("INSERT INTO GibtEsNicht (X) VALUES (1)")));
        u.ExecTemp(QStringLiteral("INSERT INTO Zusatz (ZID) VALUES (5)"));
    });
    EXPECT_TRUE(UpdateDatenbankOn(db.get(), file(), mended));
    EXPECT_EQ(version(), QStringLiteral("2.1"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM Baum WHERE BaumID = 77")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT Max(ZID) FROM Zusatz")), QStringLiteral("5"));
    EXPECT_TRUE(readUpdateLog().endsWith(QStringLiteral("]: \r\nUpdate V1 -> V2 durchgeführt\r\nUpdate V2 -> V2.1 durchgeführt\r\n")))
        << readUpdateLog().toStdString();
}

TEST_F(Migration, ChecksRunAtTheirVersionAndWriteTheirOwnSuffix)
{
    newFile();
    TDbUpdateChain chain;
    // A step without statements just raises the version.
    chain.AddStep(QStringLiteral("1"), QStringLiteral("4"), QStringList());
    chain.AddCheck(QStringLiteral("4"), QStringLiteral("Check V4"), [](TDzoDbUpdate& u) {
        if (!u.OpenTemp(QStringLiteral("SELECT BaumID FROM Baum WHERE (BaumID=20);"))) {
            u.ExecTemp(QStringLiteral("INSERT INTO Baum (BaumID, Baumbezeichnung) VALUES (20, \"x\")"));
            u.AppendLog(QStringLiteral(" durchgeführt"));
        }
    });
    // The file goes from 1 straight to 4 and is never at version 2, so this check must not run.
    chain.AddCheck(QStringLiteral("2"), QStringLiteral("Check V2"), [](TDzoDbUpdate& u) { u.AppendLog(QStringLiteral(" nie")); });
    chain.AddStep(QStringLiteral("4"), QStringLiteral("4.1"), QStringList());
    QString log;
    {
        auto upd = TBaseDzo::Create<TDzoDbUpdate>(db.get(), &chain);
        ASSERT_TRUE(upd->UpdateDB(log));
    }
    EXPECT_EQ(log, QStringLiteral("\r\nUpdate V1 -> V4 durchgeführt\r\nCheck V4 durchgeführt\r\nUpdate V4 -> V4.1 durchgeführt"));
    // Back at 4 the check runs again, but row 20 now exists, so it appends no suffix. The log
    // holds the second run alone: UpdateDB starts it anew.
    run(QStringLiteral("UPDATE Version SET DBVersion=\"4\""));
    {
        auto upd = TBaseDzo::Create<TDzoDbUpdate>(db.get(), &chain);
        ASSERT_TRUE(upd->UpdateDB(log));
    }
    EXPECT_EQ(log, QStringLiteral("\r\nCheck V4\r\nUpdate V4 -> V4.1 durchgeführt"));
}

TEST(DbUpdateChain, OrderFollowsTheVersionValueWithChecksBeforeTheStep)
{
    TDbUpdateChain c;
    for (const char* from : {"7.10", "5.90", "4", "3", "5.5", "7.09", "6.00", "5.95", "4.92", "4.91", "5"})
        c.AddStep(QString::fromLatin1(from), QStringLiteral("x") + QString::fromLatin1(from), QStringList());
    // Checks carry no version to go to. They are placed before the step from the same version and
    // keep the order in which they were added.
    c.AddCheck(QStringLiteral("4"), QStringLiteral("Check V4"), {});
    c.AddCheck(QStringLiteral("4"), QStringLiteral("Checking Berichte."), {}, false);
    QStringList order;
    for (const TDbUpdateStep& s : c.Steps())
        order << (s.toVersion.isEmpty() ? s.label : s.fromVersion);
    EXPECT_EQ(order, QStringList({"3", "Check V4", "Checking Berichte.", "4", "4.91", "4.92", "5", "5.5", "5.90", "5.95", "6.00",
                                  "7.09", "7.10"}));
    // The target is where the last step in sorted order leads, here the one from 7.10, although it
    // was added first.
    EXPECT_EQ(c.TargetVersion(), QStringLiteral("x7.10"));
    EXPECT_EQ(c.Steps()[0].label, QStringLiteral("Update V3 -> Vx3"));
    // Two steps from the same version would leave the way on undecided, so the second is refused.
    EXPECT_THROW(c.AddStep(QStringLiteral("5.5"), QStringLiteral("y"), QStringList()), EVXError);
    EXPECT_EQ(TDbUpdateChain().TargetVersion(), QStringLiteral("1"));
}

TEST_F(Migration, SurplusTreeIsExtendedOnce)
{
    newFile();
    run(QStringLiteral("DELETE * FROM Kategorie"));
    run(QStringLiteral("DELETE * FROM Baum"));
    run(QStringLiteral("INSERT INTO Baum (BaumID, Baumbezeichnung) VALUES (5, \"Überschuss\")"));
    run(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (300, 0, 5, \"Betriebseinnahmen\")"));
    run(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (301, 0, 5, \"Betriebsausgaben\")"));
    // An empty chain has the target version 1, which is the file's version. No step runs, so the
    // extension comes from UpdateDatenbankOn itself.
    TDbUpdateChain none;
    ASSERT_TRUE(UpdateDatenbankOn(db.get(), file(), none));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("Datenbank-Update:\r\n\r\nDer Kategorienbaum \"Überschuss\" wurde erweitert!")}));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE SortierID=300 AND BaumID=5")), QStringLiteral("9"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE SortierID=301 AND BaumID=5")), QStringLiteral("6"));
    EXPECT_EQ(value(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=316")),
              QStringLiteral("Miete und Pacht für Gegenstände"));
    EXPECT_EQ(value(QStringLiteral("SELECT Kategoriebezeichnung FROM Kategorie WHERE KategorieID=302")), QStringLiteral("Textimport"));

    ASSERT_TRUE(UpdateDatenbankOn(db.get(), file(), none));
    EXPECT_EQ(messages().size(), 1);
    // The two categories inserted above plus 9 and 6 new ones make 17; a second extension would
    // raise the number.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM Kategorie")), QStringLiteral("17"));
}
