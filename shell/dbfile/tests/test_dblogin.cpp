#include "data/database/DBStatus.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/sql/uVXSqlBase.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/dbfile/frmDBLogin.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QTimer>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;

namespace {
const QString kFalsch = QStringLiteral("Das eingegebene Kennwort ist nicht korrekt.");
}

TEST_F(DbFileCase, FirstStartCreatesDefaultFileWithItsOwnVault)
{
    ASSERT_TRUE(OpenDatabaseAtStart(QString()));
    const QString folder = GetPfadNeueDb();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("DefaultDB.pxd")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("DefaultDB.pxd.lock")));
    EXPECT_EQ(DbState().name, QStringLiteral("DefaultDB"));
    EXPECT_EQ(GetLastLogin(), QStringLiteral("DefaultDB"));
    EXPECT_TRUE(asked.isEmpty()); // no dialog on the first start

    TObjUser& user = ObjUser();
    EXPECT_EQ(user.GetPasswort(), HashPasswordDES(DefaultDatenbankPasswort()));
    EXPECT_EQ(user.GetDatentresorname(), QStringLiteral("DefaultDB"));
    const QString vaultPassword = user.GetDatentresorKennwort();
    ASSERT_TRUE(vaultPassword.startsWith(DefaultDatenbankPasswort()));
    bool digits = false;
    const qlonglong number = vaultPassword.mid(DefaultDatenbankPasswort().size()).toLongLong(&digits);
    EXPECT_TRUE(digits && number >= 0 && number <= 1999999999);
    EXPECT_EQ(platform::tresor::vaultFile(QStringLiteral("DefaultDB")), folder + QStringLiteral("DT/DefaultDB.trs"));
    EXPECT_TRUE(user.GetDatenbankPacken());
    EXPECT_EQ(user.GetAnzBackupDateien(), 5);
    EXPECT_TRUE(QFileInfo(user.GetBackupPfad()).isDir());
    // The vault opens with what the settings hold.
    TresorOpen(false);
    EXPECT_TRUE(TresorIsOpen());

    // A second new file in the same folder takes the next free name.
    ASSERT_TRUE(DatenbankOeffnen(QString(), QString(), true, true));
    EXPECT_EQ(DbState().name, QStringLiteral("DefaultDB0"));
    // Closing the first packed it and made its first backup copy.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("DefaultDB.pxz")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("DefaultDB.pxd")));
}

// Making the first data file and its vault takes a while: a message says why while it runs, and it is
// gone once the file is open. A start that opens an existing file shows none.
TEST_F(DbFileCase, FirstStartShowsAMessageWhileItMakesTheDataFile)
{
    struct Gesehen {
        bool sichtbar = false;
        QString text1, text2;
    } beimAnlegen;
    const auto vorher = DbFileHooks().afterCreate;
    DbFileHooks().afterCreate = [&beimAnlegen] {
        if (TFormFortschrittsanzeige* f = Fortschrittsanzeige()) {
            beimAnlegen = {f->isVisible(), f->lblFreitext1->text(), f->lblFreitext2->text()};
        }
    };
    const auto zurueck = qScopeGuard([vorher] { DbFileHooks().afterCreate = vorher; });
    ASSERT_TRUE(OpenDatabaseAtStart(QString()));
    EXPECT_TRUE(beimAnlegen.sichtbar);
    EXPECT_EQ(beimAnlegen.text1, QStringLiteral("Willkommen bei Pennox"));
    EXPECT_EQ(beimAnlegen.text2, QStringLiteral("Ihre Datenbank wird angelegt ..."));
    auto weg = [] { return !Fortschrittsanzeige() || !Fortschrittsanzeige()->isVisible(); };
    EXPECT_TRUE(weg()) << "the message goes once the file is open";

    // The next start opens the file it made: nothing is made, no message.
    CloseDatenbankUI(true, false);
    beimAnlegen = {};
    bool gezeigt = false;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] { gezeigt = gezeigt || !weg(); });
    wache.start(0);
    ASSERT_TRUE(OpenDatabaseAtStart(QString()));
    EXPECT_EQ(DbState().name, QStringLiteral("DefaultDB"));
    EXPECT_FALSE(beimAnlegen.sichtbar);
    EXPECT_FALSE(gezeigt);
}

TEST_F(DbFileCase, WrongPasswordAsksAgainAndWildcardNameIsRefused)
{
    neu(QStringLiteral("haushalt"));
    ASSERT_EQ(ChangeDateiKennwort(QString(), QStringLiteral("geheim123"), true), 0);
    CloseDatenbankUI(true, false);
    ASSERT_FALSE(DbState().open);

    const QString path = base(QStringLiteral("haushalt"));
    answers = {{mrOk, QStringLiteral("*.px?"), QString()},
               {mrOk, path + QStringLiteral(".pxd"), QStringLiteral("falsch123")},
               {mrOk, path + QStringLiteral(".pxd"), QStringLiteral("geheim123")}};
    ASSERT_TRUE(OpenDatenbankDialog(path, QString(), true, false, false));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(shown(QStringLiteral("Bitte wählen Sie einen Dateinamen aus.")));
    EXPECT_EQ(messages().filter(kFalsch).size(), 1) << messages().join(QLatin1Char('|')).toStdString(); // the silent first try shows nothing
    EXPECT_TRUE(DbState().open);

    // The open file again: refused, stays open.
    EXPECT_FALSE(OpenDatenbankDialog(path, QString(), true, false, false));
    EXPECT_TRUE(shown(QStringLiteral("Die Datenbank ist bereits geöffnet.")));
    EXPECT_TRUE(DbState().open);
}

TEST_F(DbFileCase, CancelAtStartEndsTheProgram)
{
    neu(QStringLiteral("haushalt"));
    ASSERT_EQ(ChangeDateiKennwort(QString(), QStringLiteral("geheim123"), true), 0);
    CloseDatenbankUI(true, false);
    bool ended = false;
    DbFileHooks().endProgram = [&] { ended = true; };
    answers = {{mrCancel, QString(), QString()}};
    EXPECT_FALSE(OpenDatabaseAtStart(base(QStringLiteral("haushalt.pxd"))));
    EXPECT_TRUE(ended);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].exitOnCancel && asked[0].allowNew);
    DbFileHooks().endProgram = nullptr;
}

TEST_F(DbFileCase, PackedFileIsPreferredOverAStaleDataFile)
{
    neu(QStringLiteral("haushalt"));
    ObjUser().SetBenutzername(QStringLiteral("aus dem Archiv"));
    ObjUser().Speichern();
    CloseDatenbankUI(false, false); // packs
    const QString path = base(QStringLiteral("haushalt"));
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral(".pxz")));
    ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral(".pxd")));
    // A stale data file beside the archive.
    ASSERT_TRUE(QFile::copy(VorlagenDatenbank(), path + QStringLiteral(".pxd")));
    QFile::setPermissions(path + QStringLiteral(".pxd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ASSERT_TRUE(DatenbankOeffnen(path, QString(), false, true));
    EXPECT_EQ(ObjUser().GetBenutzername(), QStringLiteral("aus dem Archiv"));
    EXPECT_TRUE(DbState().archived);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".pxz")));
}

TEST_F(DbFileCase, OldFileGetsACheckedSafetyCopyBeforeMigration)
{
    // The template is a file at schema version 1.
    const QString path = base(QStringLiteral("alt"));
    ASSERT_TRUE(CopyFileChecked(VorlagenDatenbank(), path + QStringLiteral(".pxd")));
    const QByteArray before = read(path + QStringLiteral(".pxd"));

    ASSERT_TRUE(DatenbankOeffnen(path, QString(), false, true));
    EXPECT_TRUE(shown(QStringLiteral("Es wurde eine Sicherungskopie erstellt:\r\n") + path + QStringLiteral(".backup")));
    EXPECT_EQ(read(path + QStringLiteral(".backup.pxd")), before);
    EXPECT_NE(read(path + QStringLiteral(".pxd")), before); // migrated
    CloseDatenbankUI(true, false);

    // Without a copy (one exists already) the user is asked; "Nein" leaves the file as it was.
    const QString second = base(QStringLiteral("alt2"));
    ASSERT_TRUE(CopyFileChecked(VorlagenDatenbank(), second + QStringLiteral(".pxd")));
    ASSERT_TRUE(CopyFileChecked(VorlagenDatenbank(), second + QStringLiteral(".backup.pxd")));
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    ScopedMsgBoxHandler again(boxes);
    EXPECT_FALSE(DatenbankOeffnen(second, QString(), false, true));
    EXPECT_TRUE(shown(QStringLiteral("Es konnte keine Sicherungskopie erstellt werden.")));
    EXPECT_EQ(read(second + QStringLiteral(".pxd")), read(VorlagenDatenbank()));
    EXPECT_FALSE(DbState().open);
}

TEST_F(DbFileCase, FileOpenedElsewhereIsRefused)
{
    neu(QStringLiteral("haushalt"));
    CloseDatenbankUI(true, false);
    const QString path = base(QStringLiteral("haushalt"));
    QLockFile other(path + QStringLiteral(".pxd.lock"));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(DatenbankOeffnen(path, QString(), false, true));
    EXPECT_TRUE(shown(QStringLiteral("Sperrdatei")));
    EXPECT_FALSE(DbState().open);
    EXPECT_FALSE(DatabaseOpen);
}

TEST_F(DbFileCase, NewDataFileStatementsComeOnlyFromTheInstalledParameterFile)
{
    // A user's own "gui.par" with a statement: it must not run.
    QFile user(userGuiParFile());
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("NewDBEntry1=UPDATE Userdaten SET Wert = 'boese' WHERE Eintrag = 'Benutzername'\r\n");
    user.close();
    neu(QStringLiteral("haushalt"));
    EXPECT_NE(ObjUser().GetBenutzername(), QStringLiteral("boese"));
}

TEST_F(DbFileCase, SampleDatabaseOpensFromTheUsersCopyWithTheDemoBankContact)
{
    const QString sample = BeispielDatenbank();
    ASSERT_FALSE(sample.isEmpty());
    EXPECT_TRUE(sample.startsWith(platform::dataDir()));
    ASSERT_TRUE(OpenBeispielDatenbank());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(ObjUser().GetIsBeispielDB());
    EXPECT_TRUE(GetLastLogin().isEmpty()); // the sample's name is not remembered
    const QString users = QDir(GetBankingDataDir()).filePath(QStringLiteral("DDUSERS.dat"));
    EXPECT_TRUE(read(users).contains("[280:33355555:12345678]"));
    EXPECT_TRUE(QFileInfo::exists(QDir(GetBankingDataDir()).filePath(QStringLiteral("280_33355555_220.bpd"))));

    // The sample holds a household: accounts, a year of bookings, schedules and a depot.
    const QString sampleFile = sample + QStringLiteral(".pxd");
    CloseDatenbankUI(true, false);
    ASSERT_TRUE(OpenBeispielDatenbank()); // a second time: the contact section is written once
    EXPECT_EQ(read(users).count("[280:33355555:12345678]"), 1);
    auto count = [](const QString& table) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
        q->Open();
        return q->FieldByName(QStringLiteral("N")).AsInteger();
    };
    EXPECT_GE(count(QStringLiteral("KontoIntern")), 4);
    EXPECT_GE(count(QStringLiteral("Buchung")), 150);
    EXPECT_GE(count(QStringLiteral("Termine")), 3);
    EXPECT_GE(count(QStringLiteral("DepotOrder")), 2);
    EXPECT_TRUE(QFileInfo::exists(sampleFile));
}

TEST_F(DbFileCase, LoginDialogShowsTheRequestAndTheRecentFiles)
{
    neu(QStringLiteral("haushalt"));
    SaveLastOpenDB(base(QStringLiteral("haushalt.pxd")));
    TFormDBLogin dlg;
    dlg.Prepare(TLoginRequest{QStringLiteral("/irgendwo/*.px?"), true, true});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Anmeldung")) << "the program's name comes from Qt, once";
    // The file name's label shows its accelerator, and tab goes file name, password, sign in.
    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("&Dateiname:")));
    for (QLabel* l : dlg.findChildren<QLabel*>()) {
        if (l->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
        }
    }
    EXPECT_EQ(dlg.dfPXDateiname->nextInFocusChain(), dlg.dfKennwort);
    EXPECT_EQ(dlg.dfKennwort->nextInFocusChain(), dlg.btnOk);
    EXPECT_EQ(dlg.btnAbbruch->text(), QStringLiteral("&Beenden"));
    EXPECT_FALSE(dlg.btnNeu->isHidden());
    EXPECT_EQ(dlg.dfKennwort->echoMode(), QLineEdit::Password);
    ASSERT_EQ(dlg.PopupDBListe->actions().size(), 1);
    dlg.PopupDBListe->actions().first()->trigger();
    EXPECT_EQ(ExpandDokumentePfad(dlg.dfPXDateiname->text()), base(QStringLiteral("haushalt.pxd")));
    dlg.dfKennwort->setText(QStringLiteral("geheim123"));
    dlg.btnOk->click();
    const TLoginAnswer a = dlg.Answer();
    EXPECT_EQ(a.result, int(mrOk));
    EXPECT_EQ(a.password, QStringLiteral("geheim123"));

    TFormDBLogin plain;
    plain.Prepare(TLoginRequest{QString(), false, false});
    EXPECT_EQ(plain.btnAbbruch->text(), QStringLiteral("A&bbrechen"));
    EXPECT_TRUE(plain.btnNeu->isHidden());
}
