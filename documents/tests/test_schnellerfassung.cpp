// The quick-entry import on the shared test database: records into the holding tables with their
// files, the file reset to the master lists after the commit, the lock held meanwhile, and a
// failure or a hostile file leaving nothing behind.
#include "documents/quickentry/frmSchnellerfassungAktivieren.h"
#include "documents/quickentry/uSchnellerfassung.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/ProgramPaths.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Registry.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace px;
using namespace px::documents;

namespace {

// Gives each test a transfer file and an archive folder of its own below the fixture's dir, with
// helpers to write and read the file as raw bytes and to count what reached the holding tables.
// Neither path is created here, so a test that needs the file writes it first or lets the program
// do so.
struct Schnellerfassung : px::test::TestDbFixture {
    QString datei, archiv;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        datei = QDir(dir).filePath(QStringLiteral("transfer.bse"));
        archiv = QDir(dir).filePath(QStringLiteral("dokumente"));
    }
    // WriteOnly empties an existing file first, so the content is replaced and not appended. The
    // file is closed when f goes out of scope, before the import opens it. The ASSERT leaves this
    // helper and not the calling test.
    void Schreibe(const QByteArray& inhalt)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A file that cannot be opened reads as empty.
    QByteArray Lies()
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Adds up the four holding tables, so a 0 shows that an import left nothing in whichever table
    // it had reached.
    int Zeilen()
    {
        int n = 0;
        for (const char* t : {"BSE_Buchung", "BSE_Dokument", "BSE_Tankquittung", "BSE_Merkzettel"})
            n += scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt();
        return n;
    }
    // No file named and no database linked, as on a first start.
    static void OhneVerbindung()
    {
        platform::Registry r(platform::RegRoot::CurrentUser);
        if (r.openKey(SchnellerfassungSchluessel(), false)) {
            r.deleteValue(QStringLiteral("Transferdatei"));
            r.deleteValue(QStringLiteral("DBID"));
        }
    }
    // Three notes and two receipts, so five records. The umlauts are single bytes in the declared
    // ISO-8859-1, \xd6 for Ö and \xdc for Ü. The letters after them must not be hex digits, or the
    // compiler would read them as part of the escape. The second receipt has neither purpose nor
    // account name and still has to be taken.
    static QByteArray Erfasst()
    {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Schnellerfassung>"
               "<Merkzettel><Datensatz><Notiz>Reifen</Notiz></Datensatz><Datensatz><Notiz>\xd6l</Notiz></Datensatz>"
               "<Datensatz><Notiz>T\xdcV</Notiz></Datensatz></Merkzettel>"
               "<Belege><Datensatz><KontoID>1</KontoID><Betrag>-12,50</Betrag><Datum>14.03.2024</Datum><Verwendung>Brot</Verwendung>"
               "<Konto>Giro</Konto></Datensatz><Datensatz><KontoID>1</KontoID><Betrag>-3,20</Betrag><Datum>15.03.2024</Datum></Datensatz></Belege>"
               "</Schnellerfassung>";
    }
};

TEST_F(Schnellerfassung, RecordsGoToTheHoldingTablesAndTheFileKeepsItsLists)
{
    Schreibe(Erfasst());
    QString fehler;
    // The result is the number of records taken, 3 notes and 2 receipts.
    ASSERT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), 5) << fehler.toStdString();
    EXPECT_EQ(Zeilen(), 5);
    // The amounts are written with a decimal comma: -12,50 and -3,20 make -15.7. Had the decimals
    // been lost, the sum would be -15.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(Betrag) FROM BSE_Buchung")).toDouble(), -15.7);
    // Finds the note only if its bytes were decoded by the encoding the file declares.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BSE_Merkzettel WHERE Notiz = 'Öl'")).toInt(), 1);
    TTransferDaten rest;
    // The import has rewritten the file. It must still be readable, without the captured records
    // but with the lists the quick-entry side chooses from.
    ASSERT_TRUE(TransferLesen(Lies(), rest, fehler));
    EXPECT_EQ(rest.AnzahlErfasst(), 0);
    ASSERT_NE(rest.Liste(QStringLiteral("Konten")), nullptr);
    EXPECT_FALSE(rest.Liste(QStringLiteral("Konten"))->saetze.isEmpty());
    EXPECT_EQ(rest.Liste(QStringLiteral("ZahlungsArten"))->saetze.size(), 4);
    // A second run finds nothing new.
    EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), 0);
    // The count stays at five because the first run emptied the file of its records; a file left
    // as it was would have been imported twice.
    EXPECT_EQ(Zeilen(), 5);
}

// Every field of the master data the main program writes names its column's type; dates are
// written in the program's format.
TEST_F(Schnellerfassung, MasterDataFieldsCarryTheirColumnsType)
{
    // The date column holds a day number, which must appear in the file as 01.04.2024.
    // Beschreibung is not given here and so stays null.
    exec(QStringLiteral("INSERT INTO VD_Auto_Typ (AutoID, Name, Versicherungsbeginn) VALUES (77, 'Kombi', %1)").arg(toDayNumber(QDate(2024, 4, 1))));
    QString fehler;
    ASSERT_TRUE(BSE_StammdatenSchreiben(GlobalDatabase, datei, fehler)) << fehler.toStdString();
    const QByteArray text = Lies();
    // The raw text is checked first because the type is an attribute of the element; the parsed
    // fields are gone through below.
    EXPECT_TRUE(text.contains("<Name Datatype=\"")) << text.left(400).constData();
    EXPECT_TRUE(text.contains("<ID>1</ID>")) << "the payment kinds carry no type";
    TTransferDaten d;
    ASSERT_TRUE(TransferLesen(text, d, fehler)) << fehler.toStdString();
    for (const TTransferListe& l : d.listen) {
        SCOPED_TRACE(l.name.toStdString());
        for (const TTransferSatz& s : l.saetze)
            for (qsizetype i = 0; i < s.felder.size(); ++i) {
                // Datentyp gives -1 for a field without a type. The payment kinds are the one list
                // written that way; a field of another list without a type fails here with its
                // name.
                if (l.name == QLatin1String("ZahlungsArten"))
                    EXPECT_EQ(s.Datentyp(i), -1);
                else
                    EXPECT_GE(s.Datentyp(i), 0) << s.felder[i].first.toStdString();
            }
    }
    const TTransferListe* fahrzeuge = d.Liste(QStringLiteral("Fahrzeuge"));
    ASSERT_NE(fahrzeuge, nullptr);
    // Without this flag a file that lacks car 77 would pass, since the checks inside the loop
    // would not run.
    bool gefunden = false;
    for (const TTransferSatz& s : fahrzeuge->saetze)
        if (s.Wert(QStringLiteral("AutoID")) == QLatin1String("77")) {
            gefunden = true;
            EXPECT_EQ(s.Wert(QStringLiteral("Versicherungsbeginn")), QStringLiteral("01.04.2024"));
            EXPECT_FALSE(s.Hat(QStringLiteral("Beschreibung"))) << "a null column is left out";
        }
    EXPECT_TRUE(gefunden);
}

TEST_F(Schnellerfassung, EmbeddedFilesAreStoredUnderTheirKey)
{
    // A row with key 16 is already there, so the new one gets 17 and its file must be called
    // BSE_17.jpg: the prefix, the key and the extension from the record. A name built from the
    // record's place in the file would give 1.
    exec(QStringLiteral("INSERT INTO BSE_Dokument (BSE_DokumentID, Name) VALUES (16, 'alt')"));
    // The length is passed on its own, so the array takes the first 20 bytes of the literal. They
    // include bytes that are not text, which have to come through the Base64 form unchanged.
    const QByteArray bild = QByteArray("\xff\xd8\xff\xe0 kein echtes Bild", 20);
    Schreibe("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Schnellerfassung><Dokumente><Datensatz><Name>Quittung</Name>"
             "<Original>False</Original><DateiExt>.jpg</DateiExt><Datei>" +
             bild.toBase64() + "</Datei></Datensatz></Dokumente></Schnellerfassung>");
    QString fehler;
    ASSERT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), 1) << fehler.toStdString();
    // The archive folder is not made by the test, so the import has to provide it before it stores
    // the file.
    QFile f(QDir(archiv).filePath(QStringLiteral("BSE_17.jpg")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bild);
}

TEST_F(Schnellerfassung, AFailureAfterTwoRowsLeavesNothing)
{
    Schreibe(Erfasst());
    const QByteArray vorher = Lies();
    QString fehler;
    // The callback gets a running row number and throws at 2, with three of the five records still
    // to come. The exception must not leave the import: it comes back as -1 with a text in fehler.
    EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler,
                                [](int zeile) {
                                    if (zeile == 2)
                                        throw std::runtime_error("Testfehler");
                                }),
              -1);
    EXPECT_FALSE(fehler.isEmpty());
    // The rows written before the exception are rolled back with the rest, and the file keeps its
    // bytes, so the same records can be read again in a later run.
    EXPECT_EQ(Zeilen(), 0);
    EXPECT_EQ(Lies(), vorher);
}

TEST_F(Schnellerfassung, ADateOrAmountThatIsNoneRefusesTheFile)
{
    // Each refuses the whole file with the field named; nothing is taken and the file stays.
    struct Fall {
        // The amount and the date go into a receipt as they stand, and feld is the field the
        // message has to name. 31.02.2024 looks like a date but is no calendar day, and year 0 and
        // an empty date are refused as well. Among the amounts, the 23 digits and 1e308 would
        // still fit a double, so being readable as a number is not enough; "12abc" must not be
        // taken as 12.
        const char* betrag;
        const char* datum;
        const char* feld;
    } const faelle[] = {
        {"-12,50", "31.02.2024", "Datum"},
        {"-12,50", "01.01.0000", "Datum"},
        {"-12,50", "", "Datum"},
        {"12345678901234567890123", "14.03.2024", "Betrag"},
        {"12abc", "14.03.2024", "Betrag"},
        {"1e308", "14.03.2024", "Betrag"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.betrag) + " " + f.datum);
        // A valid note stands before the bad receipt. Finding no rows afterwards shows that the
        // whole file was refused and not just the record at fault.
        Schreibe(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz>"
                            "</Merkzettel><Belege><Datensatz><KontoID>1</KontoID><Betrag>") +
                 f.betrag + "</Betrag><Datum>" + f.datum + "</Datum></Datensatz></Belege></Schnellerfassung>");
        const QByteArray vorher = Lies();
        QString fehler;
        EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), -1);
        EXPECT_TRUE(fehler.contains(QStringLiteral("das Feld %1").arg(QLatin1String(f.feld)))) << fehler.toStdString();
        EXPECT_EQ(Zeilen(), 0);
        EXPECT_EQ(Lies(), vorher);
    }
}

TEST_F(Schnellerfassung, AHostileFileIsRefusedWhole)
{
    // The extension becomes part of the stored file's name, so "/../x" would add folder steps to
    // the path. The valid note before it must not be taken either.
    Schreibe("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel>"
             "<Dokumente><Datensatz><Original>False</Original><DateiExt>/../x</DateiExt><Datei>AAAA</Datei></Datensatz></Dokumente></Schnellerfassung>");
    const QByteArray vorher = Lies();
    QString fehler;
    EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), -1);
    EXPECT_EQ(Zeilen(), 0);
    EXPECT_EQ(Lies(), vorher);
    // The archive folder may be missing or empty, but it must not hold a file.
    EXPECT_FALSE(QDir(archiv).exists() && !QDir(archiv).entryList(QDir::Files).isEmpty());
}

TEST_F(Schnellerfassung, TheQuickEntrySideWaitsForTheImport)
{
    Schreibe(Erfasst());
    QString fehler;
    bool gesperrt = false;
    // The callback runs in the middle of the import and tries the lock with a second QLockFile on
    // the same path. tryLock(0) does not wait: it fails at once while the import holds the lock.
    // The variable keeps the result of the last row.
    ASSERT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler,
                                [&](int) {
                                    QLockFile andere(TransferSperre(datei));
                                    gesperrt = !andere.tryLock(0);
                                }),
              5);
    EXPECT_TRUE(gesperrt);
    // After the import the other side gets the lock and its record stays for the next run.
    QLockFile andere(TransferSperre(datei));
    // Succeeds only if the import has given up its lock.
    ASSERT_TRUE(andere.tryLock(0));
    TTransferDaten d;
    ASSERT_TRUE(TransferLesen(Lies(), d, fehler));
    // Plays the part of the quick-entry program: under the lock it reads the file, adds a note and
    // writes everything back, so the master lists stay in the file.
    d.ListeAnlegen(QStringLiteral("Merkzettel")).saetze.append(TTransferSatz{{{QStringLiteral("Notiz"), QStringLiteral("neu")}}});
    Schreibe(TransferSchreiben(d));
    // Released before the next import, which needs the same lock.
    andere.unlock();
    // One record, the note added above; the five from the first run are no longer in the file.
    EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BSE_Merkzettel WHERE Notiz = 'neu'")).toInt(), 1);
}

TEST_F(Schnellerfassung, ATransferFileOfAnotherKindIsRefused)
{
    const QString exe = QDir(dir).filePath(QStringLiteral("transfer.exe"));
    {
        // The dialog gives the name its own kind before anything is written.
        TFormSchnellerfassungAktivieren dlg;
        // The transfer file is what matters here, so the place for the program is left empty.
        dlg.dfProgrammPfad->clear();
        dlg.dfTransferdatei->setText(exe);
        dlg.OkClick();
        // The field may show a shortened path, so it is expanded before the comparison. The
        // setting holds the full path.
        EXPECT_EQ(ExpandDokumentePfad(dlg.dfTransferdatei->text()), QDir(dir).filePath(QStringLiteral("transfer.bse")));
        EXPECT_EQ(Transferdatei(), QDir(dir).filePath(QStringLiteral("transfer.bse")));
        EXPECT_FALSE(QFile::exists(exe));
    }
    // Put into the settings by someone else: neither written nor read.
    SetTransferdatei(exe);
    QString fehler;
    // SetTransferdatei stores the name as given, so the kind is checked again when the link is
    // made. The message has to name the file.
    EXPECT_FALSE(SchnellerfassungAktivieren(fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("transfer.exe")));
    EXPECT_FALSE(QFile::exists(exe));
    // The name's case does not matter for the right kind.
    EXPECT_TRUE(TransferdateiZulaessig(QDir(dir).filePath(QStringLiteral("Transfer.BSE")), fehler));
}

TEST_F(Schnellerfassung, ATransferNameThatStandsForADeviceIsNeitherReadNorWritten)
{
    const QString geraet = QDir(dir).filePath(QStringLiteral("geraet.bse"));
    // The link ends in .bse and so passes the check of the name. What it leads to has no end, and
    // a plain read of the whole file would not return.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), geraet));
    // The time limit at the end shows that neither the import nor the activation started to read
    // the device.
    QElapsedTimer uhr;
    uhr.start();
    QString fehler;
    EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, geraet, archiv, fehler), -1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
    EXPECT_EQ(Zeilen(), 0);
    SetTransferdatei(geraet);
    // Emptied so that the second message cannot be the one left over from the import.
    fehler.clear();
    EXPECT_FALSE(SchnellerfassungAktivieren(fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
    EXPECT_FALSE(IsSchnellerfassungDB());
    // The link is still a link, so writing the master lists has not put an ordinary file in its
    // place.
    EXPECT_TRUE(QFileInfo(geraet).isSymLink());
    EXPECT_LT(uhr.elapsed(), 2000);
}

TEST_F(Schnellerfassung, TheLinkBelongsToOneDatabase)
{
    // The set-up dialog names the file and links the open database.
    TFormSchnellerfassungAktivieren dlg;
    dlg.dfTransferdatei->setText(datei);
    dlg.OkClick();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Transferdatei(), datei);
    QString fehler;
    EXPECT_TRUE(IsSchnellerfassungDB());
    const QString id = ObjUser().GetSchnelleingabeGUID();
    // A GUID in its usual text form: 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(id.size(), 38);
    TTransferDaten d;
    // Accepting the dialog has already written the master lists, so the quick-entry side can start
    // with them.
    ASSERT_TRUE(TransferLesen(Lies(), d, fehler));
    EXPECT_NE(d.Liste(QStringLiteral("Kategorien")), nullptr);
    // Records arrive and are read for the linked database only.
    Schreibe(Erfasst());
    // The result is 1 although five records were waiting: it says that something was read, not how
    // much.
    EXPECT_EQ(SchnellerfassungEinlesen(), 1);
    EXPECT_TRUE(SchnellerfassungVorhanden());
    // Another database takes the link: this one reads nothing any more.
    ObjUser().SetSchnelleingabeGUID(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    // The id of the open database was changed, not the stored link, which still names the old id.
    // To this database the link now looks like someone else's.
    EXPECT_FALSE(IsSchnellerfassungDB());
    Schreibe(Erfasst());
    EXPECT_EQ(SchnellerfassungEinlesen(), 0);
    // The id is put back first, because a database can give up only its own link.
    ObjUser().SetSchnelleingabeGUID(id);
    SchnellerfassungDeaktivieren();
    EXPECT_FALSE(IsSchnellerfassungDB());
}

TEST_F(Schnellerfassung, AFolderAsProgramPlaceGetsTheProgramAndAFailureSaysWhy)
{
    // A folder typed as the program's place takes the program under its own name.
    const QString ordner = QDir(dir).filePath(QStringLiteral("programme"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    {
        TFormSchnellerfassungAktivieren dlg;
        dlg.dfProgrammPfad->setText(ordner);
        dlg.dfTransferdatei->setText(datei);
        // Both launchers are switched off so that nothing but the copying of the program is tried.
        dlg.cbCreateStartFolder->setChecked(false);
        dlg.cbCreateDesktopIcon->setChecked(false);
        dlg.OkClick();
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
        // The typed path is an existing folder, so the program goes into it as PXBSE and must be
        // executable there.
        EXPECT_TRUE(QFileInfo(QDir(ordner).filePath(QStringLiteral("PXBSE"))).isExecutable());
    }
    // A place that cannot be made names its reason.
    QFile blocker(QDir(dir).filePath(QStringLiteral("datei")));
    // An ordinary file now stands where the path typed below needs a folder. No folder can be made
    // beneath a file, whatever rights the user has.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TFormSchnellerfassungAktivieren dlg;
    dlg.dfProgrammPfad->setText(QDir(dir).filePath(QStringLiteral("datei/unter/PXBSE")));
    dlg.dfTransferdatei->setText(datei);
    dlg.OkClick();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // Stops here if no message came, since last() must not be called on an empty list.
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("konnte nicht angelegt werden"))) << boxes->requests().last().text.toStdString();
    // Gives up the link the first dialog made, so that it does not outlast the test.
    SchnellerfassungDeaktivieren();
}

TEST_F(Schnellerfassung, TheSetUpDialogWarnsWhenAnotherDatabaseHoldsTheLink)
{
    // The dialog fills its fields when it is created, so the settings have to be cleared before
    // that.
    OhneVerbindung();
    {
        // Nobody linked: no warning, the details closed, the file beside the database.
        TFormSchnellerfassungAktivieren dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Schnellerfassung aktivieren"));
        // Before show() isVisible() is false for every child widget, so the panels are asked
        // whether they were hidden explicitly. Once the dialog is shown, isVisible() can be used.
        EXPECT_TRUE(dlg.pnlWarning->isHidden());
        EXPECT_TRUE(dlg.pnlDetails->isHidden());
        EXPECT_EQ(dlg.btnDetails->text(), QStringLiteral("&Details >>"));
        EXPECT_TRUE(dlg.cbCreateStartFolder->isChecked());
        EXPECT_TRUE(dlg.cbCreateDesktopIcon->isChecked());
        EXPECT_TRUE(dlg.dfProgrammPfad->text().endsWith(QStringLiteral("PXBSE")));
        // Without a stored name the file is proposed next to the database, in the shortened form
        // the field uses.
        EXPECT_EQ(dlg.dfTransferdatei->text(), CompressDokumentePfad(QDir(GetDatenbankPfad()).filePath(QStringLiteral("Schnellerfassung.bse"))));
        EXPECT_TRUE(dlg.pbOk->isDefault());
        // "Details" opens the two groups and closes them again.
        dlg.show();
        QTest::mouseClick(dlg.btnDetails, Qt::LeftButton);
        EXPECT_TRUE(dlg.pnlDetails->isVisible());
        EXPECT_TRUE(dlg.pnlInstall->isVisible());
        EXPECT_EQ(dlg.btnDetails->text(), QStringLiteral("<< Keine &Details"));
        QTest::mouseClick(dlg.btnDetails, Qt::LeftButton);
        EXPECT_FALSE(dlg.pnlDetails->isVisible());
        EXPECT_EQ(dlg.btnDetails->text(), QStringLiteral("&Details >>"));
        // The file named without extension gets ".bse", the program stays where it is installed.
        dlg.dfTransferdatei->setText(QDir(dir).filePath(QStringLiteral("transfer")));
        dlg.cbCreateStartFolder->setChecked(false);
        dlg.cbCreateDesktopIcon->setChecked(false);
        QTest::mouseClick(dlg.pbOk, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
        // "transfer" without an extension has become transfer.bse, in the field as well as in the
        // setting. The field shows the shortened form, while the setting keeps the full path.
        EXPECT_EQ(dlg.dfTransferdatei->text(), CompressDokumentePfad(datei));
        EXPECT_EQ(Transferdatei(), datei);
        EXPECT_TRUE(IsSchnellerfassungDB());
        // A link exists, but it belongs to this database, so it is not reported as another's.
        EXPECT_FALSE(IsAndereSchnellerfassungDB());
    }
    // The same database opens the dialog without the warning and with its file.
    {
        TFormSchnellerfassungAktivieren dlg;
        EXPECT_TRUE(dlg.pnlWarning->isHidden());
        EXPECT_EQ(dlg.dfTransferdatei->text(), CompressDokumentePfad(datei));
    }
    // Another database holds the link: the warning; giving up a link not its own does nothing.
    const QString id = ObjUser().GetSchnelleingabeGUID();
    // The open database takes a new id while the stored link keeps the old one, which is how a
    // link held by another database looks from here.
    ObjUser().SetSchnelleingabeGUID(QStringLiteral("{00000000-0000-0000-0000-000000000002}"));
    EXPECT_TRUE(IsAndereSchnellerfassungDB());
    {
        TFormSchnellerfassungAktivieren dlg;
        EXPECT_FALSE(dlg.pnlWarning->isHidden());
    }
    // False means that nothing was given up. The link survives: with the old id restored the
    // database is linked again and can release it.
    EXPECT_FALSE(SchnellerfassungDeaktivieren());
    ObjUser().SetSchnelleingabeGUID(id);
    EXPECT_TRUE(IsSchnellerfassungDB());
    EXPECT_TRUE(SchnellerfassungDeaktivieren());
    EXPECT_FALSE(IsSchnellerfassungDB());
    // After the release nobody holds the link, which must not be taken for a link of another
    // database.
    EXPECT_FALSE(IsAndereSchnellerfassungDB());
}

TEST_F(Schnellerfassung, AnEmptyTransferFileKeepsTheDialogOpen)
{
    // A message handler of its own for this test, put in place until the end of the scope, so that
    // the messages can be counted without others among them.
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(antworten);
    // Done before the dialog is created, which would otherwise start with a stored file name.
    OhneVerbindung();
    TFormSchnellerfassungAktivieren dlg;
    dlg.dfTransferdatei->clear();
    dlg.cbCreateStartFolder->setChecked(false);
    dlg.cbCreateDesktopIcon->setChecked(false);
    dlg.OkClick();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // The extension is added to the empty name too. The bare ".bse" that results must still be
    // refused, with one message and nothing stored.
    EXPECT_EQ(dlg.dfTransferdatei->text(), QStringLiteral(".bse"));
    EXPECT_TRUE(Transferdatei().isEmpty());
    EXPECT_FALSE(IsSchnellerfassungDB());
    EXPECT_EQ(antworten->requests().size(), 1);
}

// The extension after the last dot is replaced, or added if there is none. Dots in a folder name
// do not count, so "/da.ten/transfer" gains an ending, and of "a.b.c" just the last part is
// exchanged. No database is needed, hence no fixture.
TEST(SchnellerfassungDatei, TheTransferFileEndsInBse)
{
    EXPECT_EQ(MitBseEndung(QStringLiteral("/daten/transfer")), QStringLiteral("/daten/transfer.bse"));
    EXPECT_EQ(MitBseEndung(QStringLiteral("/daten/transfer.xml")), QStringLiteral("/daten/transfer.bse"));
    EXPECT_EQ(MitBseEndung(QStringLiteral("/daten/transfer.bse")), QStringLiteral("/daten/transfer.bse"));
    EXPECT_EQ(MitBseEndung(QStringLiteral("/da.ten/transfer")), QStringLiteral("/da.ten/transfer.bse"));
    EXPECT_EQ(MitBseEndung(QStringLiteral("/daten/a.b.c")), QStringLiteral("/daten/a.b.bse"));
    EXPECT_EQ(MitBseEndung(QString()), QStringLiteral(".bse"));
}

TEST_F(Schnellerfassung, WritingTheMasterListsKeepsTheWaitingRecords)
{
    Schreibe(Erfasst());
    QString fehler;
    // Writes into a file in which captured records are waiting. They have to be carried over, or
    // whatever was entered since the last import would be lost.
    ASSERT_TRUE(BSE_StammdatenSchreiben(GlobalDatabase, datei, fehler)) << fehler.toStdString();
    TTransferDaten d;
    ASSERT_TRUE(TransferLesen(Lies(), d, fehler));
    // AnzahlErfasst counts the captured records and not the entries of the master lists, which are
    // now in the file as well.
    EXPECT_EQ(d.AnzahlErfasst(), 5);
    EXPECT_NE(d.Liste(QStringLiteral("Kategorien")), nullptr);
    // The records were not just kept but can still be imported in full.
    EXPECT_EQ(BSE_DatenEinlesen(GlobalDatabase, datei, archiv, fehler), 5);
}

} // namespace
