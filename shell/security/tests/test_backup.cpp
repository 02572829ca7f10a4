/*
 * Runs backup and restore end to end against a real data file with 250 bookings. Archives come
 * from BackupSchreiben or are built by hand with libzip, and go back through BackupZuruecklesen
 * directly or through the pages of TdlgBackupAssistent. Results are judged by row count and sum,
 * by file bytes and by what is left in the folders. The tests share process-wide state:
 * GlobalDatabase, ObjUser and the clock. To compare a restored file, a test first closes the open
 * one and opens the copy, because the row helper reads whatever GlobalDatabase points at. The
 * programs unzip and sleep must be installed.
 */
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "platform/TempFiles.h"
#include "platform/Tresor.h"
#include "shell/commands/uCommandWiring.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/dbfile/uDbState.h"
#include "base/ProgramPaths.h"
#include "shell/security/frmBackupAssistent.h"
#include "shell/security/uBackup.h"
#include "testsupport/Leftovers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QAction>
#include <QFileDialog>
#include <QDateTime>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <zip.h>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;

namespace {

// A fingerprint of the booking table. Amounts are held as whole cents so that the defaulted
// comparison is exact and needs no tolerance.
struct Stats {
    int count = 0;
    long long cents = 0;
    bool operator==(const Stats&) const = default;
};

// Reads through GlobalDatabase, so the same call describes the original or the restored file
// depending on which one is open. The floating sum is multiplied by 100 and rounded to the nearest
// integer, which absorbs the small errors of adding decimals: 1671.2499999 and 1671.25 both become
// 167125.
Stats buchungen()
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT COUNT(*) AS N, SUM(BetragEUR) AS S FROM Buchung"));
    q->Open();
    return {q->FieldByName(QStringLiteral("N")).AsInteger(), std::llround(q->FieldByName(QStringLiteral("S")).AsFloat() * 100)};
}

void exec(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

// Makes missing parent folders first, so tests can name nested paths freely. Opening with
// WriteOnly empties an existing file. A failing ASSERT leaves only this helper, not the calling
// test, which carries on with a failure recorded. The content reaches the disk when the QFile goes
// out of scope.
void write(const QString& file, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Reads archives with an independent program, so a mistake shared by the writer and reader under
// test can't hide. A non-zero exit code, as after a wrong password, turns into the text FAILED,
// which tests can compare like normal output.
QString unzip(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QStringLiteral("FAILED");
}

// An archive with the given entries, encrypted under the archive password of password.
void craft(const QString& file, const QList<QPair<QByteArray, QByteArray>>& entries, const QString& password)
{
    int err = 0;
    // ZIP_TRUNCATE discards an existing archive of that name, so the result holds just the entries
    // given here.
    zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    const QByteArray pw = BackupArchivPasswort(password).toUtf8();
    for (const auto& [name, content] : entries) {
        // The final 0 tells libzip not to take ownership of the buffer. It reads the bytes only in
        // zip_close, so the content must live until then; it does, since the loop binds references
        // into the caller's list.
        zip_source_t* src = zip_source_buffer(za, content.constData(), zip_uint64_t(content.size()), 0);
        // The name goes in exactly as given, which is how the tests obtain entries such as
        // ../../evil.pxd that a backup of ordinary files would not contain.
        const zip_int64_t i = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, pw.constData());
    }
    // Until this call the entries are only queued; compressing, encrypting and writing happen
    // here, so its return value decides whether the archive exists.
    ASSERT_EQ(zip_close(za), 0);
}

// Gives each test a fresh, open data file with known bookings and keeps their fingerprint in
// original, for comparison after a restore.
struct BackupCase : DbFileCase {
    Stats original;
    QString db;
    void SetUp() override
    {
        DbFileCase::SetUp();
        neu(QStringLiteral("haushalt"));
        db = base(QStringLiteral("haushalt.pxd"));
        // Odd numbers get a negative amount and even ones a positive: 1 gives -13.37, 2 gives
        // 26.74. Each pair therefore adds 13.37, and 125 pairs make 1671.25, or 167125 cents. As
        // the amounts all differ, a lost or swapped row shows in the sum as well as in the count.
        for (int i = 1; i <= 250; ++i)
            exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR) VALUES (%1, 1, %2)")
                     .arg(i)
                     .arg(QString::number((i % 2 ? -1 : 1) * (i * 13.37), 'f', 2)));
        original = buchungen();
        ASSERT_EQ(original.count, 250);
    }
    // Names the data file alone. Tests that want a vault, bank files or documents in the archive
    // add them to the returned copy.
    TBackupQuellen quellen() const
    {
        TBackupQuellen q;
        q.datenbank = db;
        return q;
    }
};

} // namespace

TEST_F(BackupCase, BackupOfTheOpenFileRestoresEveryRow)
{
    // Plain text stands in the vault's place because this test compares bytes and never opens the
    // vault.
    write(base(QStringLiteral("DT/haushalt.trs")), "vault bytes");
    write(base(QStringLiteral("docs/a/rechnung.pdf")), "first");
    write(base(QStringLiteral("docs/b/rechnung.pdf")), "second");
    write(base(QStringLiteral("docs/vertrag.txt")), "stored");
    write(base(QStringLiteral("ddbac/DDUSERS.DAT")), "users");
    write(base(QStringLiteral("ddbac/1.upd")), "upd");
    TBackupQuellen q = quellen();
    q.tresor = base(QStringLiteral("DT/haushalt.trs"));
    q.ddbacOrdner = base(QStringLiteral("ddbac"));
    q.dokumente = {base(QStringLiteral("docs/vertrag.txt"))};
    // Both files are called rechnung.pdf, so their names alone would collide in the archive. The
    // number paired with each path becomes the entry name, with the extension kept: 7.pdf and
    // 9.pdf.
    q.dokumenteExtern = {{base(QStringLiteral("docs/a/rechnung.pdf")), 7}, {base(QStringLiteral("docs/b/rechnung.pdf")), 9}};
    const QString pxb = base(QStringLiteral("Backup/sicherung.pxb"));
    QString why;
    ASSERT_EQ(BackupSchreiben(q, pxb, QStringLiteral("geheim123"), &why), TBackupErgebnis::Ok) << why.toStdString();

    // Entry names as listed by unzip; every entry needs the archive password.
    const QString listing = unzip({QStringLiteral("-Z1"), pxb});
    for (const char* name : {"haushalt.pxd", "haushalt.trs", "DDBAC/DDUSERS.DAT", "DDBAC/1.upd", "Dokumente/vertrag.txt",
                             "Dokumente_Extern/7.pdf", "Dokumente_Extern/9.pdf"})
        EXPECT_TRUE(listing.contains(QLatin1String(name))) << name << "\n" << listing.toStdString();
    // Reading 9.pdf and finding "second" proves that the key belongs to the right one of the two
    // equally named files, which the listing alone can't show.
    EXPECT_EQ(unzip({QStringLiteral("-P"), BackupArchivPasswort(QStringLiteral("geheim123")), QStringLiteral("-p"), pxb,
                     QStringLiteral("Dokumente_Extern/9.pdf")}),
              QStringLiteral("second"));
    EXPECT_EQ(unzip({QStringLiteral("-P"), QStringLiteral("wrong"), QStringLiteral("-p"), pxb, QStringLiteral("Dokumente/vertrag.txt")}),
              QStringLiteral("FAILED"));

    // The check takes only the path: what an archive holds can be told without its password, since
    // zip encryption covers the contents and not the entry names.
    const TBackupInhalt inhalt = SicherungPruefen(pxb);
    EXPECT_TRUE(inhalt.ok && inhalt.tresor && inhalt.hbci && inhalt.dokumente && inhalt.dokumenteExtern);
    EXPECT_EQ(inhalt.datenbankEintrag, QStringLiteral("haushalt.pxd"));

    // Changes after the backup are not in it.
    exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID > 100"));
    TRestoreAuftrag a;
    a.quelle = pxb;
    a.passwort = QStringLiteral("geheim123");
    // The target is deliberately not called haushalt. The vault and the document folder must
    // follow the new name, giving DT/kopie.trs and kopie.Dokumente next to kopie.pxd.
    a.ziel = base(QStringLiteral("wieder/kopie.pxd"));
    a.tresor = a.dokumente = a.dokumenteExtern = a.hbci = true;
    a.hbciOrdner = base(QStringLiteral("bank"));
    ASSERT_EQ(BackupZuruecklesen(a, &why), TRestoreErgebnis::Ok) << why.toStdString();
    EXPECT_EQ(read(base(QStringLiteral("wieder/DT/kopie.trs"))), QByteArray("vault bytes"));
    EXPECT_EQ(platform::tresor::vaultFile(QStringLiteral("kopie")), base(QStringLiteral("wieder/DT/kopie.trs")));
    // Stored and linked documents end up in one folder: 9.pdf came from Dokumente_Extern and
    // vertrag.txt from Dokumente.
    EXPECT_EQ(read(base(QStringLiteral("wieder/kopie.Dokumente/9.pdf"))), QByteArray("second"));
    EXPECT_EQ(read(base(QStringLiteral("wieder/kopie.Dokumente/vertrag.txt"))), QByteArray("stored"));
    EXPECT_EQ(read(base(QStringLiteral("bank/1.upd"))), QByteArray("upd"));
    EXPECT_TRUE(QDir(base(QStringLiteral("wieder"))).entryList({QStringLiteral(".pxrestore*")}, QDir::AllEntries | QDir::Hidden).isEmpty());

    // Without this switch the count would come from the original file, which now holds only 100 of
    // its 250 rows.
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(a.ziel, QString()));
    EXPECT_EQ(buchungen(), original);
}

TEST_F(BackupCase, FailedRestoreLeavesTheCurrentFileUntouched)
{
    const QString pxb = base(QStringLiteral("gut.pxb"));
    QString why;
    ASSERT_EQ(BackupSchreiben(quellen(), pxb, QString(), &why), TBackupErgebnis::Ok) << why.toStdString();
    // The file is closed before its bytes are taken, so that the snapshot is not disturbed by an
    // open connection and any later difference must come from a restore.
    CloseDatenbank();
    const QByteArray before = read(db);
    const QString vault = base(QStringLiteral("DT/haushalt.trs"));
    const QByteArray vaultBefore = read(vault);

    QByteArray damaged = read(pxb);
    // XOR with a non-zero value alters each of the 64 bytes for certain. Starting a third of the
    // way in hits packed data and spares the directory at the archive's end, so the archive still
    // opens and the damage appears only when the entry is read.
    for (int i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i)
        damaged[i] = char(damaged[i] ^ 0x5a);
    write(base(QStringLiteral("kaputt.pxb")), damaged);
    // A well-formed archive with the right entry name and password, whose content is just 8192
    // letters. It gets past the archive checks, so the content itself has to be recognised as no
    // data file.
    craft(base(QStringLiteral("fremd.pxb")), {{"haushalt.pxd", QByteArray(8192, 'x')}}, QString());
    // The first entry is the genuine data file in this and the next two archives. The restore
    // would have something valid to write, so the refusal can only come from the name of the
    // second entry.
    craft(base(QStringLiteral("flucht.pxb")), {{"haushalt.pxd", before}, {"../../evil.pxd", "x"}}, QString());
    craft(base(QStringLiteral("absolut.pxb")), {{"haushalt.pxd", before}, {"/tmp/evil.pxd", "x"}}, QString());
    craft(base(QStringLiteral("ordner.pxb")), {{"haushalt.pxd", before}, {"Dokumente/../../evil", "x"}}, QString());
    write(base(QStringLiteral("keinzip.pxb")), "not an archive");

    struct Case {
        const char* name;
        const char* file;
        QString password;
        TRestoreErgebnis expected;
    } cases[] = {
        {"wrong password", "gut.pxb", QStringLiteral("falsch!!"), TRestoreErgebnis::FalschesPasswort},
        {"damaged entry", "kaputt.pxb", QString(), TRestoreErgebnis::Beschaedigt},
        {"not a data file", "fremd.pxb", QString(), TRestoreErgebnis::Beschaedigt},
        {"parent folder", "flucht.pxb", QString(), TRestoreErgebnis::UnzulaessigerName},
        {"absolute name", "absolut.pxb", QString(), TRestoreErgebnis::UnzulaessigerName},
        {"escape below a folder", "ordner.pxb", QString(), TRestoreErgebnis::UnzulaessigerName},
        {"not an archive", "keinzip.pxb", QString(), TRestoreErgebnis::Beschaedigt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRestoreAuftrag a;
        a.quelle = base(QLatin1String(c.file));
        a.passwort = c.password;
        // The target is the current data file itself, the case where a restore that wrote before
        // checking would destroy something.
        a.ziel = db;
        a.tresor = true;
        const TRestoreErgebnis got = BackupZuruecklesen(a, &why);
        // A wrong password passes the archive's one-byte check now and then; the entry then fails
        // to inflate and reads as damaged. Either way nothing may be touched.
        if (c.expected == TRestoreErgebnis::FalschesPasswort && got == TRestoreErgebnis::Beschaedigt)
            EXPECT_FALSE(why.isEmpty());
        else
            EXPECT_EQ(got, c.expected) << why.toStdString();
        EXPECT_EQ(read(db), before);
        EXPECT_EQ(read(vault), vaultBefore);
        EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).absoluteFilePath(QStringLiteral("../evil.pxd"))));
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".pxrestore*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    // The empty password was the right one all along. Work folders of killed restores (this build's
    // and an older one's) go; each held a whole copy of the data file.
    const QString work = QFileInfo(db).absolutePath() + QStringLiteral("/pxrestore");
    ASSERT_TRUE(test::MakeOldLeftover(test::LeftoverName(platform::ownedTempTemplate(work), test::DeadPid()), true));
    ASSERT_TRUE(test::MakeOldLeftover(QFileInfo(db).absolutePath() + QStringLiteral("/.pxrestore-Qw3rTz"), true));
    // Same archive, same target, but no password set: this restore succeeds, which shows that the
    // refusals above came from the inputs and not from the target or its folder.
    TRestoreAuftrag ok;
    ok.quelle = pxb;
    ok.ziel = db;
    EXPECT_EQ(BackupZuruecklesen(ok, &why), TRestoreErgebnis::Ok) << why.toStdString();
    EXPECT_TRUE(QDir(QFileInfo(db).absolutePath()).entryList({QStringLiteral(".pxrestore*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(BackupCase, CancelledBackupLeavesNoPartialFile)
{
    // Enough rows that copying and packing report progress more than once.
    exec(QStringLiteral("CREATE TABLE Ballast (T TEXT)"));
    // 800000 random bytes written as hex make 1.6 million characters. Random content packs to
    // about half at best, so there is enough work left in both phases for several progress
    // reports.
    exec(QStringLiteral("INSERT INTO Ballast VALUES (hex(randomblob(800000)))"));
    const QString pxb = base(QStringLiteral("Backup/alt.pxb"));
    write(pxb, "the previous backup");
    const QString folder = QFileInfo(pxb).absolutePath();

    QList<int> seen;
    QString why;
    // A trial run that never cancels. It records the percentages in order, and the cases below use
    // them to work out which call belongs to which phase.
    ASSERT_EQ(BackupSchreiben(quellen(), base(QStringLiteral("probe.pxb")), QString(), &why, [&](int p) {
                  seen << p;
                  return true;
              }),
              TBackupErgebnis::Ok);
    ASSERT_GE(seen.size(), 3);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.last(), 100);

    // Each case is a call number counted from 0. Had the trial reported 10, 40, 75, 100, packing
    // would be cancelled at call 2 and the end at call 3. The search for 75 or more always finds
    // one, because the last value was checked to be 100.
    struct Case {
        const char* name;
        int at; // the call that answers "cancel"
    } cases[] = {{"while copying the data file", 0},
                 {"while packing", int(std::find_if(seen.begin(), seen.end(), [](int p) { return p >= 75; }) - seen.begin())},
                 {"at the end", int(seen.size()) - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int call = 0;
        // The callback answers false exactly once, at call number c.at, and true before it. A
        // cancel at the very last report must still keep the old archive, so the target may not be
        // replaced before that answer is in.
        EXPECT_EQ(BackupSchreiben(quellen(), pxb, QString(), &why, [&](int) { return call++ != c.at; }), TBackupErgebnis::Abgebrochen);
        EXPECT_EQ(why, QStringLiteral("Die Datensicherung wurde abgebrochen."));
        EXPECT_EQ(read(pxb), QByteArray("the previous backup"));
        // Hidden entries are listed too, since half-written work files may begin with a dot. The
        // old archive has to be the only thing in the folder.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("alt.pxb")});
    }

    // In the wizard Abbrechen during the backup asks first; Nein lets it finish, Ja stops it.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        SCOPED_TRACE(answer);
        auto script = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{answer});
        ScopedMsgBoxHandler scoped(script);
        TdlgBackupAssistent w;
        w.Init();
        w.show();
        ASSERT_TRUE(w.NextPage());
        // Each answer gets a folder of its own, so the cancelled run can be checked for stray
        // files without seeing those of the finished one.
        const QString target = base(answer == mrYes ? QStringLiteral("abbruch/neu.pxb") : QStringLiteral("weiter/neu.pxb"));
        w.dfZielDateiname->setText(target);
        // Finish blocks until the backup ends, so the click is queued beforehand and delivered
        // when events are processed during the work. Passing btnAbbruch as context drops the click
        // if the button is gone by then.
        QTimer::singleShot(0, w.btnAbbruch, [&w] { w.btnAbbruch->click(); });
        const bool finished = w.Finish();
        // Two messages at least are expected: the question whether to cancel, then the closing one
        // that reports the outcome.
        ASSERT_GE(script->requests().size(), 2);
        EXPECT_EQ(script->requests().first().text, QStringLiteral("Möchten Sie die Datensicherung wirklich abbrechen?"));
        if (answer == mrYes) {
            EXPECT_FALSE(finished);
            EXPECT_TRUE(w.isVisible()) << "Abbrechen during the backup does not close the wizard";
            EXPECT_EQ(script->requests().last().text, QStringLiteral("Die Datensicherung wurde abgebrochen."));
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_TRUE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            // A cancelled backup must not be remembered as the latest, since the restore page
            // proposes the remembered file as its source.
            EXPECT_NE(ObjUser().GetLastBackupFilename(), target);
        } else {
            EXPECT_TRUE(finished);
            EXPECT_EQ(script->requests().last().text, QStringLiteral("Ihre Datensicherung wurde erfolgreich durchgeführt."));
            EXPECT_TRUE(QFileInfo(target).isFile());
        }
    }
}

TEST_F(BackupCase, DocumentsComeFromTheDocumentTable)
{
    // The trailing slash matters because file names are appended directly to this text.
    const QString archiv = base(QStringLiteral("archiv")) + QLatin1Char('/');
    ObjUser().SetDokumentPfad(archiv);
    // 1572864 bytes are 1.5 times 1048576, so the label checked below has to read 1,5 MB.
    write(archiv + QStringLiteral("3.txt"), QByteArray(1572864, 's'));
    write(base(QStringLiteral("docs/a/rechnung.pdf")), "first");
    write(base(QStringLiteral("docs/b/rechnung.pdf")), "second");
    // Adds one row to the document table. With original false the path stays empty and the file is
    // looked for in the archive folder; with true, path and name together point at a file
    // elsewhere.
    auto dokument = [&](int id, bool original, const QString& pfad, const QString& name) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original, DateiPfad, Dateiname, DateiExt, DokumentArtID) "
                                     "VALUES (:id, 'Dok', :o, :p, :n, '.x', 1)"));
        q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("o"), original, TFieldType::ftBoolean);
        q->SetParam(QStringLiteral("p"), pfad, TFieldType::ftString);
        q->SetParam(QStringLiteral("n"), name, TFieldType::ftString);
        q->ExecSql();
    };
    dokument(3, false, QString(), QStringLiteral("3.txt"));
    dokument(7, true, base(QStringLiteral("docs/a/")), QStringLiteral("rechnung.pdf"));
    dokument(9, true, base(QStringLiteral("docs/b/")), QStringLiteral("rechnung.pdf"));
    // Points at a file that was never written. It still counts among the three linked documents,
    // but is reported as not found.
    dokument(11, true, base(QStringLiteral("docs/weg/")), QStringLiteral("fehlt.pdf"));

    TdlgBackupAssistent w;
    w.Init();
    EXPECT_EQ(w.Quellen.dokumente, QStringList{archiv + QStringLiteral("3.txt")});
    ASSERT_EQ(w.Quellen.dokumenteExtern.size(), 3);
    EXPECT_EQ(w.Quellen.dokumenteExtern.at(1).dokumentID, 9);
    EXPECT_EQ(w.cbDokumente->text(), QStringLiteral("Dokumente (1 Stück, ca. 1,5 MB)"));
    // The two linked files that exist hold 5 and 6 bytes, which rounds to 0,0 MB. The missing one
    // makes the label turn red while the box stays ticked.
    EXPECT_EQ(w.cbDokumenteExtern->text(), QStringLiteral("verknüpfte Dokumente (3 Stück, ca. 0,0 MB),  1 Dokument(e) nicht gefunden!"));
    EXPECT_TRUE(w.cbDokumente->isChecked() && w.cbDokumenteExtern->isChecked());
    EXPECT_FALSE(w.cbDokumente->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(w.cbDokumenteExtern->styleSheet().contains(QStringLiteral("red")));

    w.show();
    ASSERT_TRUE(w.NextPage());
    const QString pxb = base(QStringLiteral("mitdoks.pxb"));
    w.dfZielDateiname->setText(pxb);
    ASSERT_TRUE(w.Finish());
    // The two files of one name stay apart under their keys; the missing one is left out.
    const QString listing = unzip({QStringLiteral("-Z1"), pxb});
    for (const char* name : {"Dokumente/3.txt", "Dokumente_Extern/7.pdf", "Dokumente_Extern/9.pdf"})
        EXPECT_TRUE(listing.contains(QLatin1String(name))) << name << "\n" << listing.toStdString();
    EXPECT_FALSE(listing.contains(QStringLiteral("11.pdf")));
}

TEST_F(BackupCase, MenuCommandsOpenTheWizards)
{
    RegisterShellCommands();
    struct Case {
        const char* command;
        const char* dialog;
    } cases[] = {{"mDatensicherung", "dlgBackupAssistent"}, {"mSicherheit", "dlgSicherheitsAssistent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QString opened;
        // The command opens a modal dialog and returns only after it closes. The timer is
        // therefore set first; it fires inside the dialog's own event loop, notes the object name
        // and rejects the dialog so that the command can return.
        QTimer::singleShot(0, [&] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dlg->objectName();
                dlg->reject();
            }
        });
        EXPECT_EQ(TProgrammbefehle::Instance().ExecuteProgrammbefehl({QLatin1String(c.command), TCommandSourceKind::MenuItem, {}}, {}),
                  TCommandResult::Ran);
        EXPECT_EQ(opened, QLatin1String(c.dialog));
    }
}

TEST(BackupPasswort, HashTakesThePlaceOfTheHyphen)
{
    // The lengths sit around the block limit of eight. Zero characters give 10, 1 and 8 give 21, 9
    // gives 32 and 17 gives 43: each begun block adds 11 to a fixed 10. Even an empty password
    // therefore yields a non-empty archive password.
    for (int n : {0, 1, 8, 9, 17}) {
        SCOPED_TRACE(n);
        const QString pw = BackupArchivPasswort(QString(n, QLatin1Char('k')));
        EXPECT_EQ(pw.size(), 10 + 11 * ((n + 7) / 8));
    }
    EXPECT_NE(BackupArchivPasswort(QStringLiteral("a")), BackupArchivPasswort(QStringLiteral("b")));
}

TEST_F(BackupCase, WizardBacksUpAndRestoresThroughItsPages)
{
    // The proposed file name contains the current day, so the clock is pinned to make
    // haushalt_20260314.pxb predictable. It applies to the whole process, hence the reset at the
    // end.
    platform::setFixedNow(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    {
        TdlgBackupAssistent w;
        w.Init();
        w.show();
        EXPECT_TRUE(w.HasNextPage(w.TabAuswahl));
        ASSERT_TRUE(w.NextPage());
        ASSERT_EQ(w.ActivePage(), w.TabSicherung);
        EXPECT_TRUE(w.dfZielDateiname->text().endsWith(QStringLiteral("Backup/haushalt_20260314.pxb")));
        EXPECT_FALSE(w.cbDokumente->isEnabled());
        // The extension is in capitals on purpose: the name must be used as typed, without a
        // second .pxb or a change of case.
        w.dfZielDateiname->setText(base(QStringLiteral("ziel/sicherung.PXB")));

        // "kurz" has 4 characters and fails the minimum of 8 although both fields agree. The
        // second pair is long enough and differs only in the case of its last letter, so the
        // comparison has to respect case.
        struct Typed {
            const char* name;
            QString password, repeat;
            const char* message;
        } refused[] = {
            {"too short", QStringLiteral("kurz"), QStringLiteral("kurz"), "mindestens 8 Zeichen"},
            {"repetition differs", QStringLiteral("langgenug"), QStringLiteral("langgenuG"), "nicht identisch"},
        };
        for (const Typed& t : refused) {
            SCOPED_TRACE(t.name);
            w.dfKennwort->setText(t.password);
            w.dfKennwortWiederholung->setText(t.repeat);
            EXPECT_FALSE(w.Finish());
            EXPECT_TRUE(shown(QLatin1String(t.message)));
            // Checked after each refusal: the passwords are examined before anything is written to
            // the target.
            EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("ziel/sicherung.PXB"))));
        }
        EXPECT_TRUE(w.dfKennwort->text().isEmpty()) << "both fields are emptied after a mismatch";
        w.dfKennwort->setText(QStringLiteral("langgenug"));
        w.dfKennwortWiederholung->setText(QStringLiteral("langgenug"));
        ASSERT_TRUE(w.Finish());
        EXPECT_TRUE(shown(QStringLiteral("Ihre Datensicherung wurde erfolgreich durchgeführt.")));
    }
    EXPECT_EQ(ObjUser().GetLastBackupFilename(), base(QStringLiteral("ziel/sicherung.PXB")));
    EXPECT_EQ(ObjUser().GetLastBackupCount(), 0);
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("langgenug"))) << "a typed password never reaches a message";

    // A second wizard, created after the backup, so its source field is filled from the file name
    // that the first one stored.
    TdlgBackupAssistent r;
    r.Init();
    r.show();
    r.rbRestore->setChecked(true);
    ASSERT_TRUE(r.NextPage());
    ASSERT_EQ(r.ActivePage(), r.TabRestore);
    // The defaults are names, not patterns: the newest backup and the data folder.
    EXPECT_TRUE(r.dfQuellDateiname->text().endsWith(QStringLiteral("ziel/sicherung.PXB")));
    EXPECT_FALSE(r.dfRestoreZiel->text().contains(QLatin1Char('*')));
    // The target folder is the open file's, the file takes the archive's name, never the root folder.
    EXPECT_EQ(QDir::cleanPath(ExpandDokumentePfad(r.dfRestoreZiel->text())), QDir::cleanPath(DbState().folder));
    EXPECT_EQ(r.RestoreDatei(), QDir::cleanPath(DbState().folder + QStringLiteral("/haushalt.pxd")));
    r.dfQuellDateiname->setText(base(QStringLiteral("ziel/*.pxb")));
    EXPECT_FALSE(r.Finish()) << "a pattern is no backup file";
    EXPECT_TRUE(shown(QStringLiteral("Bitte wählen Sie eine Datensicherung aus.")));
    // The order matters here: the target folder is set first and the source afterwards, to show
    // that choosing another archive does not overwrite a target already entered.
    r.dfRestoreZiel->setText(base(QStringLiteral("neu")));
    r.dfQuellDateiname->setText(base(QStringLiteral("ziel/sicherung.PXB")));
    // The folder stays what the user chose; a folder not there yet is made by the restore.
    EXPECT_EQ(r.dfRestoreZiel->text(), base(QStringLiteral("neu")));
    EXPECT_EQ(r.RestoreDatei(), base(QStringLiteral("neu/haushalt.pxd")));
    EXPECT_TRUE(r.cbRestoreDT->isEnabled()) << "the new file's vault went into the backup";
    EXPECT_TRUE(r.cbRestoreDT->isChecked()) << "the vault and its logins come back with the file unless unticked";
    r.cbRestoreDT->setChecked(true);
    QString why;
    // quellen names no vault, so this archive lacks one, and the option to restore it must be
    // disabled and cleared as soon as the archive is selected.
    ASSERT_EQ(BackupSchreiben(quellen(), base(QStringLiteral("ohne.pxb")), QString(), &why), TBackupErgebnis::Ok);
    r.dfQuellDateiname->setText(base(QStringLiteral("ohne.pxb")));
    EXPECT_FALSE(r.cbRestoreDT->isEnabled());
    EXPECT_FALSE(r.cbRestoreDT->isChecked()) << "no vault in the archive";
    r.dfQuellDateiname->setText(base(QStringLiteral("ziel/sicherung.PXB")));

    r.dfKennwortRestore->setText(QStringLiteral("falschfalsch"));
    EXPECT_FALSE(r.Finish());
    EXPECT_TRUE(shown(QStringLiteral("Bitte geben Sie Ihr korrektes Kennwort ein")));
    // After the wrong password neither the data file nor a part of it may exist under the target
    // name; the next attempt with the right one runs in the same open wizard.
    EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("neu/haushalt.pxd"))));
    r.dfKennwortRestore->setText(QStringLiteral("langgenug"));
    ASSERT_TRUE(r.Finish());
    EXPECT_TRUE(shown(QStringLiteral("Ihre Datensicherung wurde erfolgreich zurückgelesen.")));
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(base(QStringLiteral("neu/haushalt.pxd")), QString()));
    EXPECT_EQ(buchungen(), original);
    platform::resetClock();
}

TEST_F(BackupCase, RestoreIntoAFolderTakesTheArchivesNameAndOnlyItsOwnerReadsIt)
{
    const QString pxb = base(QStringLiteral("sicherung.pxb"));
    QString why;
    ASSERT_EQ(BackupSchreiben(quellen(), pxb, QStringLiteral("langgenug"), &why), TBackupErgebnis::Ok) << why.toStdString();
    // The folder has to exist beforehand, as the test types a bare folder as the target and
    // expects the file to be created inside it.
    ASSERT_TRUE(QDir().mkpath(base(QStringLiteral("ordner"))));

    TdlgBackupAssistent r;
    r.Init();
    r.show();
    r.rbRestore->setChecked(true);
    ASSERT_TRUE(r.NextPage());
    r.dfQuellDateiname->setText(pxb);
    r.dfRestoreZiel->setText(base(QStringLiteral("ordner")));
    r.dfKennwortRestore->setText(QStringLiteral("langgenug"));
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(r.grab().save(QStringLiteral(PX_SCREENS_DIR "/wiederherstellen.png")));
    ASSERT_TRUE(r.Finish());
    const QString restored = base(QStringLiteral("ordner/haushalt.pxd"));
    EXPECT_EQ(r.dfRestoreZiel->text(), base(QStringLiteral("ordner")));
    EXPECT_TRUE(QFileInfo::exists(restored));
    // A folder taken for a file name without a base would lead to a file called just .pxd, so its
    // absence is checked separately.
    EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("ordner/.pxd"))));
    // Only the read and write bits of group and others are masked. The owner's bits are left out
    // because those must be set for the file to be usable.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(restored) & others, QFileDevice::Permissions());
    EXPECT_TRUE(shown(QStringLiteral("Ihre Datensicherung wurde erfolgreich zurückgelesen.")));

    // What the user types, and the file a restore writes for it.
    const QString folder = base(QStringLiteral("ordner"));
    // "ordner" and "ordner/neu" are both paths without an extension. The first exists as a folder
    // and receives the archive's file name, while the second does not exist and is taken as a file
    // name that gains .pxd. A pattern counts as its folder, and a foreign extension is replaced.
    const struct {
        const char* name;
        QString typed, expected;
    } cases[] = {
        {"folder", folder, folder + QStringLiteral("/haushalt.pxd")},
        {"folder with separator", folder + QLatin1Char('/'), folder + QStringLiteral("/haushalt.pxd")},
        {"pattern", folder + QStringLiteral("/*.mdb"), folder + QStringLiteral("/haushalt.pxd")},
        {"other extension", folder + QStringLiteral("/neu.mdb"), folder + QStringLiteral("/neu.pxd")},
        {"name without extension", folder + QStringLiteral("/neu"), folder + QStringLiteral("/neu.pxd")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RestoreZiel(c.typed, QStringLiteral("haushalt.pxd")), c.expected);
    }
    EXPECT_EQ(RestoreZiel(folder, QString()), QString()) << "no name to take";

    // Called directly with a nameless target, the restore refuses instead of writing ".pxd".
    TRestoreAuftrag a;
    a.quelle = pxb;
    a.passwort = QStringLiteral("langgenug");
    a.ziel = folder + QStringLiteral("/.pxd");
    EXPECT_EQ(BackupZuruecklesen(a, &why), TRestoreErgebnis::Fehler);
    EXPECT_FALSE(QFileInfo::exists(a.ziel));
}

// What killed backups and restores left goes at the next start and the next backup: only work files
// of ours, by their names, whose process is gone (a name without its process when a day old); a
// running process's, a fresh nameless one and the user's own files stay.
TEST_F(BackupCase, LeftoversOfKilledBackupsAndRestoresGoAtTheNextStartAndBackup)
{
    const qint64 tot = test::DeadPid();
    // Supplies a process number that is certain to be in use, as the counterpart to the dead one.
    // The 120 seconds leave ample time for both rounds of checks.
    QProcess lebend;
    lebend.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(lebend.waitForStarted());
    // A planted path and whether it must still exist after the clean-up.
    struct Rest {
        QString pfad;
        bool bleibt;
    };
    const auto pflanzen = [&](const QString& folder) {
        // Builds a work name of the current scheme, which carries a process number, in the given
        // folder. The names written out by hand in the list carry none, so only their age can tell
        // whether they are abandoned.
        const auto eigen = [&](const QString& name, qint64 pid) { return test::LeftoverName(platform::ownedTempTemplate(folder + QLatin1Char('/') + name), pid); };
        // Eight entries must go and seven must stay. Some of the kept ones look much like work
        // files, such as .neu.pxb.txt and .pxbackup-notizen, and guard against matching by prefix
        // alone.
        const QList<Rest> reste = {
            {eigen(QStringLiteral("pxbackup"), tot), false},
            {eigen(QStringLiteral("pxrestore"), tot), false},
            {eigen(QStringLiteral("haushalt_20261230.pxb"), tot), false},
            {eigen(QStringLiteral("haushalt_20261230.pxb"), tot) + QStringLiteral(".Qw3rTz"), false},
            {folder + QStringLiteral("/.pxbackup-Qw3rTz"), false},
            {folder + QStringLiteral("/.pxrestore-Qw3rTz"), false},
            {folder + QStringLiteral("/.alt.pxb.Qw3rTz"), false},
            {folder + QStringLiteral("/.alt.pxb.Qw3rTz.Zx9Yv8"), false},
            {eigen(QStringLiteral("pxbackup"), lebend.processId()), true},
            {eigen(QStringLiteral("haushalt_20261230.pxb"), lebend.processId()), true},
            {folder + QStringLiteral("/.pxbackup-Fr1sch"), true},
            {folder + QStringLiteral("/.neu.pxb.Fr1sch"), true},
            {folder + QStringLiteral("/.neu.pxb.txt"), true},
            {folder + QStringLiteral("/.pxbackup-notizen"), true},
            {folder + QStringLiteral("/alt.pxb"), true},
        };
        for (const Rest& r : reste) {
            const QString name = QFileInfo(r.pfad).fileName();
            const bool ordner = name.startsWith(QLatin1String(".pxbackup")) || name.startsWith(QLatin1String(".pxrestore"));
            // The entries of the running process are aged as well, although they must stay. This
            // shows that a live process protects its files whatever their age.
            const bool alt = !name.contains(QLatin1String("Fr1sch")) && !name.contains(QLatin1String("notizen")) && !name.endsWith(QLatin1String(".txt"))
                             && name != QLatin1String("alt.pxb");
            if (alt)
                EXPECT_TRUE(test::MakeOldLeftover(r.pfad, ordner)) << r.pfad.toStdString();
            else
                write(ordner ? r.pfad + QStringLiteral("/db.pxd") : r.pfad, "halb");
        }
        return reste;
    };
    // Compares in both directions, so a file deleted too eagerly fails just like one left behind.
    const auto pruefen = [](const QList<Rest>& reste) {
        for (const Rest& r : reste)
            EXPECT_EQ(QFileInfo::exists(r.pfad), r.bleibt) << r.pfad.toStdString();
    };

    // The start: beside the data file and in its backup folder.
    const QList<Rest> daten = pflanzen(dir.path());
    // Both folders are filled before the file is reopened, since a single opening has to clean the
    // two of them.
    const QList<Rest> sicherungen = pflanzen(base(QStringLiteral("Backup")));
    // Closing first makes the next call a real opening, which is what triggers the clean-up being
    // tested.
    CloseDatenbankUI(false, false);
    ASSERT_TRUE(DatenbankOeffnen(base(QStringLiteral("haushalt")), QString(), false, false));
    pruefen(daten);
    pruefen(sicherungen);

    // A backup into another folder.
    const QList<Rest> anderswo = pflanzen(base(QStringLiteral("Anderswo")));
    QString why;
    // The new archive bears the same name as some of the planted work files, so the clean-up must
    // remove the dead ones without touching the running process's file or the result.
    ASSERT_EQ(BackupSchreiben(quellen(), base(QStringLiteral("Anderswo/haushalt_20261230.pxb")), QString(), &why), TBackupErgebnis::Ok)
        << why.toStdString();
    pruefen(anderswo);
    const QStringList uebrig = QDir(base(QStringLiteral("Anderswo"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(uebrig.size(), 8) << uebrig.join(QLatin1Char(' ')).toStdString(); // the seven kept and the new backup
    // Ended only now: had the process stopped earlier, its files would have counted as abandoned
    // and been removed.
    lebend.kill();
    lebend.waitForFinished();
}
