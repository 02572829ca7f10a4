#include "data/database/DBStatus.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/sql/uVXSqlBase.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/dbfile/frmDBLogin.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDemoBank.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/documents/uDzoDokumente.h"
#include "base/NumberDate.h"
#include "platform/Paths.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "testsupport/NestedDialogs.h"
#include "controls/set/uVeltrumControls.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/dbfile/uKennwort.h"
#include "shell/global/uShellGlobals.h"

#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QToolButton>

#include <QFileInfo>
#include <QMap>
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

    // From another open file: the refusal alone, line by line, and the open file stays open.
    neu(QStringLiteral("zweite"));
    boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler nurDiese{boxes};
    EXPECT_FALSE(DatenbankOeffnen(path, QString(), false, true));
    ASSERT_EQ(messages().size(), 1) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("verwendet!\r\n\r\nSperrdatei: "))) << messages()[0].toStdString();
    EXPECT_FALSE(shown(QStringLiteral("ungültige DB-Version")));
    EXPECT_TRUE(DbState().open);
    EXPECT_TRUE(DatabaseOpen);
    EXPECT_EQ(DbState().name, QStringLiteral("zweite"));
}

// A back-dated booking shifts the later running balances by day; the closed file holds them in
// its rows again, so that whatever reads the file finds them there.
TEST_F(DbFileCase, ClosingFoldsTheDayShiftsIntoTheRunningBalances)
{
    neu(QStringLiteral("schieben"));
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_TRUE(k && b);
    k->New();
    const int giro = k->GetID();
    k->SetKontoname(QStringLiteral("Giro"));
    k->SetKontoTyp(KontoTyp::Girokonto);
    k->SetKontoWaehrung(QStringLiteral("EUR"));
    k->Post();
    const double tag = toDayNumber(QDate(2026, 3, 1));
    for (const auto& [tage, betrag] : {std::pair{10, 100.25}, std::pair{20, -30.10}, std::pair{30, 7.00}, std::pair{5, 50.05}}) {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), giro);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), tag + tage);
        r.AddFloat(QStringLiteral("Buchungsdatum"), tag + tage);
        r.AddInteger(QStringLiteral("Standort"), 3);
        b->ExecuteAktion(r, a);
        ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    }
    auto zahl = [](const QString& sql) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetDataSet()->Field(0).AsInteger();
    };
    ASSERT_GT(zahl(QStringLiteral("SELECT Count(*) FROM StandVerschiebung")), 0) << "the back-dated booking shifted the later days";

    CloseDatenbankUI(true, false);
    ASSERT_TRUE(OpenDatenbank(base(QStringLiteral("schieben")) + QStringLiteral(".pxd"), QString(), false));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Count(*) FROM StandVerschiebung")), 0);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT BetragEUR, Stand FROM Buchung WHERE KontoID=%1 AND Standort=3 AND SplittID=0 ORDER BY Valuta, BuchungID").arg(giro));
    q->Open();
    ASSERT_EQ(q->GetDataSet()->RecordCount(), 4);
    std::int64_t summe = 0;
    for (int r = 0; r < 4; ++r) {
        summe += toCents(q->GetDataSet()->FieldAt(r, 0).AsFloat());
        EXPECT_EQ(toCents(q->GetDataSet()->FieldAt(r, 1).AsFloat()), summe) << "row " << r;
    }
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

namespace {
// Account id and access of every account with online access.
QMap<int, int> OnlineKonten()
{
    QMap<int, int> m;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, OnlineZugang FROM KontoIntern WHERE OnlineZugang <> 0"));
    q->Open();
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        m.insert(q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger());
    return m;
}
const QString kOffline = QStringLiteral("wurden alle Konten dieser Datenbank auf offline gesetzt");
} // namespace

// A copy of the sample without the demo bank's parameter files beside it: they come from the
// installed sample, and its accounts keep their online access.
TEST_F(DbFileCase, ACopyOfTheSampleWithoutItsParameterFilesKeepsTheDemoBank)
{
    const QString installiert = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
    ASSERT_TRUE(QFileInfo::exists(installiert));
    QDir().mkpath(base(QStringLiteral("kopie")));
    const QString kopie = base(QStringLiteral("kopie/demoPx2006.pxd"));
    ASSERT_TRUE(QFile::copy(installiert, kopie));
    ASSERT_TRUE(OpenDatenbankDialog(kopie, QString(), true, false, false));
    EXPECT_TRUE(ObjUser().GetIsBeispielDB());
    EXPECT_FALSE(shown(kOffline)) << messages().join(QLatin1Char('|')).toStdString();
    for (const char* name : kDemoBankDateien)
        EXPECT_TRUE(QFileInfo::exists(QDir(GetBankingDataDir()).filePath(QLatin1String(name)))) << name;
    EXPECT_EQ(OnlineKonten().size(), 3);
}

// When the demo bank cannot be set up the accounts go offline, and the user reads why and how to get
// it back; once the cause is gone the next opening puts them online again, with their own access.
TEST_F(DbFileCase, ASampleThatCannotReachTheDemoBankSaysSoAndGetsItBack)
{
    ASSERT_TRUE(OpenBeispielDatenbank());
    const QMap<int, int> vorher = OnlineKonten();
    ASSERT_EQ(vorher.size(), 3);
    CloseDatenbankUI(true, false);
    // The banking components' user file cannot be read: a folder stands in its place.
    const QString users = QDir(GetBankingDataDir()).filePath(QStringLiteral("DDUSERS.dat"));
    ASSERT_TRUE(QFile::remove(users));
    ASSERT_TRUE(QDir().mkpath(users));
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        const qsizetype vorherBoxen = boxes->requests().size();
        ASSERT_TRUE(OpenBeispielDatenbank());
        ASSERT_EQ(boxes->requests().size(), vorherBoxen + 1) << messages().join(QLatin1Char('|')).toStdString();
        const MsgBoxRequest& r = boxes->requests().last();
        EXPECT_EQ(r.kind, mtWarning);
        EXPECT_TRUE(r.text.contains(kOffline)) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral("DDUSERS.dat\" kann nicht gelesen werden"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral("So erhalten Sie die Demobank zurück:\r\nSorgen Sie dafür, dass Sie"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral("dann öffnen Sie die Datenbank erneut"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral("Datei › Beispieldatenbank öffnen"))) << r.text.toStdString();
        EXPECT_TRUE(OnlineKonten().isEmpty());
        CloseDatenbankUI(true, false);
    }
    ASSERT_TRUE(QDir(users).removeRecursively());
    const qsizetype vorherBoxen = boxes->requests().size();
    ASSERT_TRUE(OpenBeispielDatenbank());
    EXPECT_EQ(boxes->requests().size(), vorherBoxen) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(OnlineKonten(), vorher);
    EXPECT_TRUE(read(users).contains("[280:33355555:12345678]"));
}

// The sample's stored documents lie in its document archive, where the program opens stored copies
// (and nothing else); a user's copy made before it had that folder gets it, and the demo bank's files,
// without its data file being touched.
TEST_F(DbFileCase, TheSamplesDocumentsLieWhereTheProgramOpensThem)
{
    const QString sample = BeispielDatenbank();
    ASSERT_FALSE(sample.isEmpty());
    const QString ordner = QFileInfo(sample).absolutePath();
    ASSERT_TRUE(QDir(ordner + QStringLiteral("/demoPx2006.Dokumente")).removeRecursively());
    ASSERT_TRUE(QFile::remove(ordner + QStringLiteral("/280_33355555_220.bpd")));
    {
        QFile f(sample + QStringLiteral(".pxd"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(4096, '\0'));
    }
    const qint64 groesse = QFileInfo(sample + QStringLiteral(".pxd")).size();
    ASSERT_EQ(BeispielDatenbank(), sample);
    EXPECT_EQ(QFileInfo(sample + QStringLiteral(".pxd")).size(), groesse) << "the user's copy is kept";
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/280_33355555_220.bpd")));
    ASSERT_TRUE(QFile::copy(platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd")),
                            ordner + QStringLiteral("/frisch.pxd")));
    QFile::remove(sample + QStringLiteral(".pxd"));
    ASSERT_TRUE(QFile::rename(ordner + QStringLiteral("/frisch.pxd"), sample + QStringLiteral(".pxd")));
    ASSERT_TRUE(OpenBeispielDatenbank());

    QStringList geoeffnet;
    SetDokumentOpener([&geoeffnet](const QString& pfad, const QString&) {
        geoeffnet << pfad;
        return 42;
    });
    const auto zurueck = qScopeGuard([] { SetDokumentOpener(nullptr); });
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT DokumentID, Dateiname, Original FROM Dokumente ORDER BY DokumentID"));
    q->Open();
    ASSERT_EQ(q->GetDataSet()->RecordCount(), 3);
    const QString archiv = ObjUser().GetDokumentePfad();
    EXPECT_EQ(QDir::cleanPath(archiv), QDir::cleanPath(ordner + QStringLiteral("/demoPx2006.Dokumente")));
    auto dok = TBaseDzo::Create<TdzoDokumente>(GlobalDatabase);
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r) {
        const int id = q->GetDataSet()->FieldAt(r, 0).AsInteger();
        const QString datei = q->GetDataSet()->FieldAt(r, 1).AsString();
        const bool original = q->GetDataSet()->FieldAt(r, 2).AsBoolean();
        SCOPED_TRACE(datei.toStdString());
        if (!original) {
            EXPECT_TRUE(QFileInfo::exists(archiv + datei));
        }
        geoeffnet.clear();
        const qsizetype vorherBoxen = boxes->requests().size();
        dok->OpenDokument(id);
        EXPECT_EQ(boxes->requests().size(), vorherBoxen) << messages().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_EQ(QFileInfo(geoeffnet.first()).fileName(), datei);
    }
}

// A file without a data vault (the sample) gets one where a vault entry is to be kept; its name and
// sealed password go into the file's settings, and the next call finds it open.
TEST_F(DbFileCase, TheSampleGetsADataVaultWhenOneIsNeeded)
{
    InitDatentresor();
    ASSERT_TRUE(OpenBeispielDatenbank());
    EXPECT_TRUE(ObjUser().GetDatentresorname().isEmpty());
    ASSERT_TRUE(DatentresorSicherstellen());
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("demoPx2006"));
    EXPECT_TRUE(ObjUser().GetDatentresorKennwort().startsWith(DefaultDatenbankPasswort()));
    EXPECT_TRUE(TresorIsOpen());
    EXPECT_FALSE(platform::tresor::vaultFile(QStringLiteral("demoPx2006")).isEmpty());
    EXPECT_TRUE(DatentresorSicherstellen());
    // Closed and opened again: the file's own vault opens with what its settings hold.
    CloseDatenbankUI(true, false);
    ASSERT_TRUE(OpenBeispielDatenbank());
    EXPECT_FALSE(TresorIsOpen());
    ASSERT_TRUE(DatentresorSicherstellen());
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("demoPx2006"));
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

TEST_F(DbFileCase, APasswordTypedAfterChoosingAFileGoesIntoThePasswordField)
{
    for (const char* name : {"haushalt.pxd", "zweite.pxd"}) {
        QFile f(base(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SaveLastOpenDB(base(QStringLiteral("zweite.pxd")));
    TFormDBLogin dlg;
    dlg.Prepare(TLoginRequest{QStringLiteral("*.pxd"), true, false});
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    ASSERT_EQ(QApplication::focusWidget(), dlg.dfPXDateiname);

    // "..." and a file picked in the file dialog, then the password typed at once.
    const QString gewaehlt = base(QStringLiteral("haushalt.pxd"));
    ASSERT_TRUE(QFileInfo::exists(gewaehlt));
    test::WhenModal<QFileDialog>([gewaehlt](QFileDialog* fd) {
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(gewaehlt);
        QMetaObject::invokeMethod(fd, "accept");
    });
    QTest::mouseClick(dlg.btnBrowse, Qt::LeftButton);
    QTest::keyClicks(dlg.focusWidget(), QStringLiteral("Lindner-2006!"));
    EXPECT_EQ(ExpandDokumentePfad(dlg.dfPXDateiname->text()), base(QStringLiteral("haushalt.pxd")));
    EXPECT_EQ(dlg.dfKennwort->text(), QStringLiteral("Lindner-2006!"));

    // The same after a file from the recent list; the password typed for the other file goes.
    dlg.dfPXDateiname->setFocus();
    ASSERT_EQ(dlg.PopupDBListe->actions().size(), 1);
    dlg.PopupDBListe->actions().first()->trigger();
    EXPECT_TRUE(dlg.dfKennwort->text().isEmpty());
    QTest::keyClicks(dlg.focusWidget(), QStringLiteral("geheim"));
    EXPECT_EQ(ExpandDokumentePfad(dlg.dfPXDateiname->text()), base(QStringLiteral("zweite.pxd")));
    EXPECT_EQ(dlg.dfKennwort->text(), QStringLiteral("geheim"));
}

namespace {
// The user's switched-off notices and remembered answers, kept for the test's run.
struct NoticeMemory : TNoticeStore {
    QMap<QString, int> answers;
    bool SollHinweisZeigen(const QString& bereich, const QString& name) override { return !answers.contains(bereich + name); }
    bool GetGespeicherteAntwort(const QString& bereich, const QString& name, bool& answer) override
    {
        if (!answers.contains(bereich + name))
            return true;
        answer = answers.value(bereich + name) != 0;
        return false;
    }
    void AddHinweis(const QString& bereich, const QString& name, bool, int nResult) override { answers.insert(bereich + name, nResult); }
};
} // namespace

TEST_F(DbFileCase, ThePasswordQuestionAtCloseNamesTheFileAndCanBeSwitchedOff)
{
    auto store = std::make_shared<NoticeMemory>();
    SetNoticeStore(store);
    auto weg = qScopeGuard([] { SetNoticeStore(nullptr); });
    int dialoge = 0;
    SetPasswortDialogRunner([&dialoge](bool) {
        ++dialoge;
        return int(mrCancel);
    });
    neu(QStringLiteral("Haushalt"));
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    k->New();
    k->SetKontoname(QStringLiteral("Giro"));
    k->SetKontoTyp(KontoTyp::Girokonto);
    k->SetKontoWaehrung(QStringLiteral("EUR"));
    k->SetOnlineZugang(0);
    k->Post();

    QString frage;
    px::test::WhenModal<TFormMPInfo>([&frage](TFormMPInfo* d) {
        frage = d->labelMessage->text();
        d->cbNichtMehrZeigen->setChecked(true);
        QTest::mouseClick(d->btnNein, Qt::LeftButton);
    });
    CloseDatenbankUI(true, true);
    EXPECT_TRUE(frage.contains(QStringLiteral("\"Haushalt.pxd\""))) << frage.toStdString();
    EXPECT_TRUE(frage.contains(QStringLiteral("Möchten Sie jetzt ein Kennwort vergeben?")));
    EXPECT_TRUE(messages().isEmpty()) << "asked once, by the switchable question only";
    EXPECT_EQ(dialoge, 0);

    // Asked no more for that file once switched off.
    ASSERT_TRUE(OpenDatenbank(base(QStringLiteral("Haushalt")) + QStringLiteral(".pxd"), QString(), false));
    DbState().open = true;
    DbState().name = QStringLiteral("Haushalt");
    int gezeigt = 0;
    QTimer zaehler;
    QObject::connect(&zaehler, &QTimer::timeout, [&gezeigt] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++gezeigt;
            d->reject();
        }
    });
    zaehler.start(10);
    CloseDatenbankUI(true, true);
    EXPECT_EQ(gezeigt, 0);
    px::test::DropPendingSteps();
}
