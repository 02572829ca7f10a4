// The data-file commands: reopening after compaction, saving under a new name.
#include "shell/dbfile/tests/DbFileFixture.h"

#include "shell/commands/uCommandWiring.h"
#include "shell/commands/uRestartDatenbank.h"
#include "platform/Clock.h"
#include "shell/dbfile/uDbState.h"

#include "data/sql/uVXTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

using namespace px;
using namespace px::shell;

namespace {

// Needs an open database, because GlobalDatabase creates the statement; the caller owns it, hence
// the unique_ptr.
void exec(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}
// Returns the first field of the first row, so it also serves for any single integer, such as the
// DepotID read further down.
int count(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

struct Restart : px::test::DbFileCase {
    // A depot with one order, an order of a depot that no longer exists, and many deleted rows.
    void fill()
    {
        // Puts the roughly 800 statements below into a single commit.
        TVXTransaction t(GlobalDatabase);
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (77, 'Depot', 501)"));
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID) VALUES (1, 77)"));
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID) VALUES (2, 999)"));
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Standort, SplittID, Verwendungszweck1bis8) "
                            "VALUES (1, 77, 1, 3, 0, '%1')").arg(QString(4000, QLatin1Char('x'))));
        // Copies booking 1 with its text of 4000 characters 799 times, about 3.2 million
        // characters in all.
        for (int i = 2; i <= 800; ++i)
            exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Standort, SplittID, Verwendungszweck1bis8) "
                                "SELECT %1, KontoID, BetragEUR, Standort, SplittID, Verwendungszweck1bis8 FROM Buchung WHERE BuchungID=1").arg(i));
        // Only booking 1 stays. The space of the deleted rows remains in the file until it is
        // compacted, and the size comparison in the first test relies on that.
        exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID > 1"));
        t.Commit();
    }
};

} // namespace

TEST_F(Restart, ReopensTheCompactedFileWithoutOrdersOfMissingDepots)
{
    neu(QStringLiteral("Pflege"));
    fill();
    ObjUser().Speichern();
    const QString file = base(QStringLiteral("Pflege")) + QStringLiteral(".pxd");
    const qint64 before = QFileInfo(file).size();

    ASSERT_TRUE(RestartDatenbank());
    EXPECT_TRUE(DbState().open);
    EXPECT_TRUE(asked.isEmpty()); // no password of its own: opened without asking
    // One long booking out of 800 is left, so half the old size is a wide margin that does not
    // depend on the exact file layout.
    EXPECT_LT(QFileInfo(file).size(), before / 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DepotOrder")), 1);
    // The count alone would not tell which order survived; 77 shows that it is the one whose depot
    // exists.
    EXPECT_EQ(count(QStringLiteral("SELECT DepotID FROM DepotOrder")), 77);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Buchung")), 1);
}

TEST_F(Restart, APackedFileIsPackedAfterCompactionAndOpensAgain)
{
    neu(QStringLiteral("Gepackt"));
    fill();
    // Set and saved before the restart, so that closing and reopening run with packing switched
    // on; the last check shows that the setting itself survives the round trip.
    ObjUser().SetDatenbankPacken(true);
    ObjUser().Speichern();
    ASSERT_TRUE(RestartDatenbank());
    EXPECT_TRUE(DbState().open);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DepotOrder")), 1);
    EXPECT_TRUE(ObjUser().GetDatenbankPacken());
}

TEST_F(Restart, NothingHappensWithoutAnOpenFile)
{
    // No neu() comes before this call, so no database is open: the result is false and the user
    // sees no message.
    EXPECT_FALSE(RestartDatenbank());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Restart, SaveAsProposesANameAndNeverOverwritesWithoutAsking)
{
    // The proposed name contains the current date, so the clock is fixed to make
    // "Haushalt_17.12.2026" predictable.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    EXPECT_EQ(SichernUnterVorschlag(QStringLiteral("Haushalt")), QStringLiteral("Haushalt_17.12.2026"));
    neu(QStringLiteral("Haushalt"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (77, 'Girokonto', 101)"));
    QStringList proposed;
    QString answer;
    // Stands in for the file dialog: it notes the proposed name and returns whatever answer holds
    // at that moment, so each step below only sets answer before calling the command.
    SetSaveAsDialog([&](const QString&, const QString& name) {
        proposed << name;
        return answer;
    });

    // The file in use: only the message.
    answer = base(QStringLiteral("Haushalt.PXD"));
    // The extension is in capitals here, but the path must still be recognised as the file in use.
    EXPECT_FALSE(DatenbankSichernUnter(false));
    EXPECT_TRUE(shown(QStringLiteral("Sie arbeiten gerade mit dieser Datei!")));
    EXPECT_EQ(DbState().name, QStringLiteral("Haushalt"));
    EXPECT_EQ(proposed.value(0), QStringLiteral("Haushalt_17.12.2026"));

    // A file of that name exists: "Nein" leaves it as it was.
    const QString other = base(QStringLiteral("Alt.pxd"));
    { QFile f(other); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("keep me"); }
    // The answers are used up in order: the first save meets "Nein", the second "Ja", with the
    // same target file both times.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrYes});
    setMsgBoxHandler(boxes);
    answer = other;
    EXPECT_FALSE(DatenbankSichernUnter(false));
    EXPECT_EQ(read(other), QByteArray("keep me"));
    EXPECT_TRUE(boxes->requests().value(0).text.startsWith(QStringLiteral("Die Datei \"Alt\" existiert bereits!")));
    // "Ja": replaced by the open file, which is now opened there.
    EXPECT_TRUE(DatenbankSichernUnter(false));
    EXPECT_EQ(DbState().name, QStringLiteral("Alt"));
    // The account added to "Haushalt" is found after the switch, so the new file holds the copied
    // data and not just an empty database.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID=77")), 1);
    // No leftover of the replaced file may stay beside the new one.
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral(".alt")));
    // The old file stays (packed when the user packs files).
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("Haushalt.pxd"))) || QFileInfo::exists(base(QStringLiteral("Haushalt.pxz"))));

    // The dialog callback refers to local variables and the fixed clock is global, so both are
    // reset before the test ends.
    SetSaveAsDialog(nullptr);
    platform::resetClock();
}

TEST_F(Restart, NewFileAsksForNameAndPlaceAndNeverTakesAnExistingOne)
{
    neu(QStringLiteral("Haushalt"));
    QStringList proposed;
    QString answer;
    // Joins folder and name into one path, so the checks below can look at both the proposed file
    // name and its folder.
    SetNeueDatenbankDialog([&](const QString& folder, const QString& name) {
        proposed << QDir(folder).filePath(name);
        return answer;
    });

    // Cancelled: nothing happens.
    EXPECT_FALSE(NeueDatenbankMitDialog());
    EXPECT_EQ(DbState().name, QStringLiteral("Haushalt"));
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(QFileInfo(proposed[0]).fileName(), QStringLiteral("DefaultDB.pxd"));
    EXPECT_TRUE(QFileInfo(QFileInfo(proposed[0]).absolutePath()).isDir());

    // An existing file is refused and stays as it was.
    answer = base(QStringLiteral("Haushalt.pxd"));
    // The content is compared byte by byte afterwards, since a file overwritten with a fresh
    // database would still exist.
    const QByteArray before = read(answer);
    EXPECT_FALSE(NeueDatenbankMitDialog());
    EXPECT_TRUE(shown(QStringLiteral("Die Datei \"Haushalt\" existiert bereits!")));
    EXPECT_EQ(read(answer), before);
    EXPECT_EQ(DbState().name, QStringLiteral("Haushalt"));

    // A new name: that file is made and opened.
    answer = base(QStringLiteral("neu/Familie"));
    // The answer has no extension; ".pxd" is added to the file name, while the database's own name
    // stays "Familie".
    EXPECT_TRUE(NeueDatenbankMitDialog());
    EXPECT_EQ(DbState().name, QStringLiteral("Familie"));
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("neu/Familie.pxd"))));
    // The proposal is only a suggestion: "DefaultDB.pxd" must not have been created by any of the
    // three calls.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(proposed[0]).absoluteFilePath()));
    // Removes the callback, which refers to the local proposed and answer.
    SetNeueDatenbankDialog(nullptr);
}
