// The quick-entry take-over window on the shared test database: which page it shows, taking rows
// over one transaction at a time and stopping at a refused one, deleting with the focus kept, edits
// written into the holding rows, the prefilled document capture, and the signals of the quick-entry
// program arriving on the single-instance socket.
#include "documents/capture/frmNeuesDokument.h"
#include "documents/quickentry/frmSchnellerfassung.h"
#include "documents/quickentry/uSchnellerfassung.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "testsupport/Sane.h"

#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uHilfe.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uSingleInstance.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace px;
using namespace px::documents;
using namespace px::test;

namespace {

// SANE reads only a folder of the test's own that names no device.
const bool kSaneLeer = [] {
    // Runs while the program's global objects are set up, before the first test starts. The value
    // true is there only so that a constant can be initialised by the call.
    px::test::SaneNur("test\n");
    return true;
}();

// The window under test, together with a timer that answers notices which would otherwise wait for
// a user. Texts from those notices gather in hinweise, and the message boxes are recorded by the
// base fixture.
struct Uebernahme : TestDbFixture {
    std::unique_ptr<TFormSchnellerfassung> form;
    QTimer schliesser;
    QStringList hinweise;
    void SetUp() override
    {
        // The database has to be ready before the window is created, and TearDown goes the other
        // way: the window is destroyed before the database is taken away.
        TestDbFixture::SetUp();
        form = std::make_unique<TFormSchnellerfassung>();
        // The notices that can be switched off are windows of their own: read and closed.
        schliesser.setInterval(0);
        // With interval 0 the timer fires whenever an event loop is running, including the loop of
        // a modal notice that is blocking the test. Other modal windows, such as the capture
        // dialog, are left alone because the cast fails for them.
        QObject::connect(&schliesser, &QTimer::timeout, [this] {
            if (auto* info = qobject_cast<shell::TFormMPInfo*>(QApplication::activeModalWidget()); info && info->isVisible()) {
                // The text is read before done(), while the notice is certain to be open.
                hinweise << info->labelMessage->text();
                info->done(mrOk);
            }
        });
        schliesser.start();
    }
    void TearDown() override
    {
        form.reset();
        TestDbFixture::TearDown();
    }
    static int zahl(const QString& sql) { return scalar(sql).toInt(); }
    // Puts both kinds of message into one list, the notices first and then the boxes. The order in
    // which they appeared is lost, so tests look for a text with contains().
    QStringList texte() const
    {
        QStringList t = hinweise;
        for (const MsgBoxRequest& r : boxes->requests())
            t << r.text;
        return t;
    }
    // Puts one receipt into the holding table. The account is inserted without quotes and has to
    // be a number, with 0 for none; the purpose is put between quotes and must not contain one
    // itself. The default day number 45366 is 15.03.2024.
    static void Beleg(int id, const QString& konto, const QString& verwendung, double datum = 45366)
    {
        exec(QStringLiteral("INSERT INTO BSE_Buchung (BSE_BuchungID, KontoID, Betrag, Datum, Verwendung, Empfaenger) VALUES (%1, %2, -12.5, %3, '%4', 'Bäcker Kranz')")
                 .arg(id)
                 .arg(konto)
                 .arg(datum)
                 .arg(verwendung));
    }
};

TEST(UebernahmeLogik, PageChoiceAndFocusAfterDeleting)
{
    struct Fall {
        const char* name;
        int aktiv;
        // Row counts in the order of the page constants: receipts, documents, fuel receipts,
        // notes.
        std::array<int, kBseSeiten> anzahl;
        int erwartet;
    };
    // The active page stays if it has rows. Otherwise the first page with rows is chosen, which is
    // why {0, 0, 2, 4} leads to fuel receipts and not to notes. With no rows anywhere the page is
    // left as it is.
    const Fall faelle[] = {
        {"active page with rows stays", BseDokument, {3, 1, 0, 0}, BseDokument},
        {"empty notes page goes to receipts", BseMerkzettel, {2, 0, 1, 0}, BseBuchung},
        {"only notes", BseBuchung, {0, 0, 0, 4}, BseMerkzettel},
        {"fuel before notes", BseBuchung, {0, 0, 2, 4}, BseTankquittung},
        {"nothing anywhere keeps the page", BseTankquittung, {0, 0, 0, 0}, BseTankquittung},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BseSeiteWaehlen(f.aktiv, f.anzahl), f.erwartet) << f.name;

    // The keys stand in the order of the rows on screen, which is not sorted by number. The focus
    // goes to the row after the deleted ones: without 3 and 9 that is 7. Behind 7 and 8 there is
    // nothing, so it goes to the first row, 5.
    const QList<int> reihe{5, 3, 9, 7, 8};
    EXPECT_EQ(BseFokusNachLoeschen(reihe, {7, 8}), 5);   // the last two: the first row
    EXPECT_EQ(BseFokusNachLoeschen(reihe, {3, 9}), 7);   // a block in the middle: the row after it
    EXPECT_EQ(BseFokusNachLoeschen(reihe, {9, 3}), 7);   // in any selection order
    // 0 stands for no row.
    EXPECT_EQ(BseFokusNachLoeschen(reihe, reihe), 0);    // nothing left
}

TEST_F(Uebernahme, EveryReceiptThatCanBeBookedIsBookedAndARefusedOneStays)
{
    // The receipt that cannot be booked lies between two good ones, so booking the third shows
    // that a refusal does not end the run for receipts.
    Beleg(1, QStringLiteral("1"), QStringLiteral("Brot"), 45366);
    Beleg(2, QStringLiteral("0"), QStringLiteral("ohne Konto"), 45367);
    Beleg(3, QStringLiteral("1"), QStringLiteral("Brötchen"), 45368);
    // Bookings already in the table are counted first, and the test looks at the difference.
    const int vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
    form->LoadDaten();
    ASSERT_EQ(form->pControl->currentIndex(), int(BseBuchung));
    EXPECT_EQ(form->Frame(BseBuchung)->model->rowCount(), 3);
    // The stored -12.5 and 45366 are shown as an amount in euros and a date in the program's
    // format.
    EXPECT_EQ(form->Frame(BseBuchung)->model->item(0, 2)->text(), QStringLiteral("-12,50 €"));
    EXPECT_EQ(form->Frame(BseBuchung)->model->item(0, 3)->text(), QStringLiteral("15.03.2024"));
    form->btnSave->click();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")), vorher + 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Verwendungszweck1bis8 IN ('Brot', 'Brötchen') AND KontoID = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung")), 1);
    // The row left behind must be the refused one; the count above would also be 1 if the wrong
    // receipt had stayed.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung WHERE BSE_BuchungID = 2")), 1);
    EXPECT_TRUE(texte().contains(QStringLiteral("Die erzeugten Buchungen finden Sie jetzt im Buchungscenter")));
    // Day number 45367 is the 16.03.2024 in this message, which names payee, amount and date so
    // that the user can find the row, and then the reason.
    EXPECT_TRUE(texte().contains(QStringLiteral("Dieser Beleg wurde nicht gebucht und bleibt in der Liste:\r\n\r\nBäcker Kranz, -12,50 €, 16.03.2024: "
                                                "Kein Konto angegeben.")));
    EXPECT_EQ(form->Frame(BseBuchung)->model->rowCount(), 1);
}

TEST_F(Uebernahme, ARefusedStepLeavesNeitherItsWritesNorAGoneRow)
{
    Beleg(1, QStringLiteral("1"), QStringLiteral("Brot"));
    Beleg(2, QStringLiteral("1"), QStringLiteral("Milch"));
    // The second step writes and then refuses: its write rolls back, its row stays.
    const QList<int> genommen = BseUebernehmen(GlobalDatabase, BseBuchung, {1, 2, 99}, [](int id) {
        // The step writes to another table within its own transaction and then reports success for
        // key 1 alone. What it wrote shows whether that transaction was kept.
        exec(QStringLiteral("INSERT INTO BSE_Merkzettel (Notiz) VALUES ('Spur %1')").arg(id));
        return id == 1 ? 1 : 0;
    });
    // Key 1 returns 1 and is committed with its note. Key 2 returns 0, so its note is rolled back
    // and the receipt stays. Key 99 has no holding row and must not appear in the result.
    EXPECT_EQ(genommen, QList<int>{1});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BSE_Merkzettel WHERE Notiz = 'Spur 1'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BSE_Merkzettel WHERE Notiz = 'Spur 2'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung WHERE BSE_BuchungID = 2")), 1);
}

TEST_F(Uebernahme, OnlyNotesOpenTheNotesPageWithoutTakeOver)
{
    exec(QStringLiteral("INSERT INTO BSE_Merkzettel (Notiz) VALUES ('Reifen')"));
    exec(QStringLiteral("INSERT INTO BSE_Merkzettel (Notiz) VALUES ('Öl')"));
    form->LoadDaten();
    // The other pages are empty, so the window moves to the notes by the rule of BseSeiteWaehlen.
    EXPECT_EQ(form->pControl->currentIndex(), int(BseMerkzettel));
    // Notes can be read and deleted but not taken over, so the button has nothing to do on this
    // page.
    EXPECT_FALSE(form->btnSave->isEnabled());
    // The last note is the current one.
    EXPECT_EQ(form->Frame(BseMerkzettel)->MarkierteSchluessel().size(), 1);
    // Fuel receipts arriving later move an empty-handed page, but not the notes page that has rows.
    exec(QStringLiteral("INSERT INTO BSE_Tankquittung (Fahrzeug, Liter, GesamtPreis, LiterPreis, KilometerGesamt) VALUES ('Golf', 40, 64, 1.6, 12345.5)"));
    form->LoadDaten();
    // The notes page has rows and so stays active, although fuel receipts come before notes when a
    // page has to be chosen.
    EXPECT_EQ(form->pControl->currentIndex(), int(BseMerkzettel));
    const QStandardItemModel* tank = form->Frame(BseTankquittung)->model;
    // The kilometres get a thousands point and one decimal, the litres two decimals and the price
    // per litre three.
    EXPECT_EQ(tank->item(0, 2)->text(), QStringLiteral("12.345,5 km"));
    EXPECT_EQ(tank->item(0, 4)->text(), QStringLiteral("40,00 l"));
    EXPECT_EQ(tank->item(0, 6)->text(), QStringLiteral("1,600 €"));
}

TEST_F(Uebernahme, DeletingKeepsTheFocusAndRemovesStoredCopies)
{
    const QString ordner = ObjUser().GetDokumentePfad();
    QDir().mkpath(ordner);
    // Three documents with a stored file each. The third is marked as the user's original; it gets
    // a file as well, so that leaving it alone can be told from having none.
    for (int id : {1, 2, 3}) {
        exec(QStringLiteral("INSERT INTO BSE_Dokument (BSE_DokumentID, Name, Datum, DateiExt, Original) VALUES (%1, 'Dok %1', %2, '.pdf', %3)")
                 .arg(id)
                 .arg(45300 + id)
                 .arg(id == 3 ? 1 : 0));
        // The stored name is made of the prefix, the row's key and the extension, as the import
        // writes it.
        QFile f(QDir(ordner).filePath(QStringLiteral("BSE_%1.pdf").arg(id)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    form->LoadDaten();
    ASSERT_EQ(form->pControl->currentIndex(), int(BseDokument));
    TFrameBSE_Base* f = form->Frame(BseDokument);
    f->Markieren({1});
    form->btnDelete->click();
    EXPECT_EQ(f->Schluessel(), (QList<int>{2, 3}));
    // Row 2 followed the deleted row and takes the focus, so the user can go on deleting from
    // there.
    EXPECT_EQ(f->FokusSchluessel(), 2);
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("BSE_1.pdf"))));
    // A row marked as the user's own file leaves the file alone.
    f->Markieren({2, 3});
    form->btnDelete->click();
    EXPECT_EQ(f->model->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("BSE_2.pdf"))));
    // Documents 2 and 3 were deleted together. The stored copy of 2 goes with its row, while the
    // file of 3 stays because Original is set.
    EXPECT_TRUE(QFile::exists(QDir(ordner).filePath(QStringLiteral("BSE_3.pdf"))));
}

TEST_F(Uebernahme, EditsGoIntoTheHoldingRow)
{
    Beleg(1, QStringLiteral("1"), QStringLiteral("Brot"));
    form->LoadDaten();
    QStandardItemModel* m = form->Frame(BseBuchung)->model;
    // Setting an item's text makes the model report a change, just as typing in the grid does, and
    // that change writes the holding row.
    m->item(0, 1)->setText(QStringLiteral("Kuchen"));
    // Typed with a decimal comma and without the euro sign; the column must receive the number
    // -7.25.
    m->item(0, 2)->setText(QStringLiteral("-7,25"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendung FROM BSE_Buchung")).toString(), QStringLiteral("Kuchen"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Betrag FROM BSE_Buchung")).toDouble(), -7.25);
    // A value the column cannot take changes nothing.
    m->item(0, 3)->setText(QStringLiteral("kein Datum"));
    // Still the day number Beleg had put in, so the text that is no date was not written as 0 or
    // null.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Datum FROM BSE_Buchung")).toDouble(), 45366);
    // No fuel receipt was inserted in this test, so key 1 has no row there and the write reports
    // false.
    EXPECT_FALSE(BseWertSchreiben(GlobalDatabase, BseTankquittung, 1, QStringLiteral("Liter"), QStringLiteral("3")));
}

TEST_F(Uebernahme, DocumentsAndFuelReceiptsGoThroughTheirDialogs)
{
    const QString ordner = ObjUser().GetDokumentePfad();
    QDir().mkpath(ordner);
    exec(QStringLiteral("INSERT INTO BSE_Dokument (BSE_DokumentID, Name, Notiz, Datum, DateiExt, Original) VALUES (4, 'Rechnung', 'Heizung', 45366, '.txt', 0)"));
    {
        // The braces close the file, so its content is on disk before the capture dialog reads it.
        QFile f(QDir(ordner).filePath(QStringLiteral("BSE_4.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Rechnung Heizung");
    }
    const int dokumenteVorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Dokumente"));
    // The real capture dialog, prefilled from the row, finished by the user.
    QString name, notiz, datum;
    // Prepared before the click, because btnSave->click() does not return until the dialog is
    // closed. The dialog's own event loop runs this function. It copies the prefilled fields into
    // local variables, which are compared after the click.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TdlgDokumentErfassen*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        name = dlg->dfDokumentName->text();
        notiz = dlg->dfFreitext->toPlainText();
        datum = dlg->dfDokumentDatum->text();
        // If saving fails the dialog is rejected instead of left open; otherwise the click would
        // wait for good.
        if (dlg->DokumentSpeichern())
            dlg->accept();
        else
            dlg->reject();
    });
    form->LoadDaten();
    ASSERT_EQ(form->pControl->currentIndex(), int(BseDokument));
    form->btnSave->click();
    EXPECT_EQ(name, QStringLiteral("Rechnung"));
    EXPECT_EQ(notiz, QStringLiteral("Heizung"));
    EXPECT_EQ(datum, QStringLiteral("15.03.2024"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokumente")), dokumenteVorher + 1);
    // Once the document is stored, the holding row and its BSE_ file are both gone, so nothing can
    // be taken over twice.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BSE_Dokument")), 0);
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("BSE_4.txt"))));

    // A cancelled fuel entry stops the take-over with the row kept.
    exec(QStringLiteral("INSERT INTO BSE_Tankquittung (BSE_TankquittungID, Fahrzeug, Liter) VALUES (7, 'Golf', 40)"));
    exec(QStringLiteral("INSERT INTO BSE_Tankquittung (BSE_TankquittungID, Fahrzeug, Liter) VALUES (8, 'Golf', 30)"));
    QList<int> gefragt;
    // A copy of the current function, put back after the click. The replacement refers to the
    // local list and must not stay in place beyond this test.
    auto vorher = TFormSchnellerfassung::TankquittungErfassen();
    TFormSchnellerfassung::TankquittungErfassen() = [&](int id) {
        gefragt << id;
        return id == 7;
    };
    form->LoadDaten();
    ASSERT_EQ(form->pControl->currentIndex(), int(BseTankquittung));
    form->btnSave->click();
    TFormSchnellerfassung::TankquittungErfassen() = vorher;
    // 7 is accepted and taken over. 8 is asked for next and cancelled, which ends the run with its
    // row still there.
    EXPECT_EQ(gefragt, (QList<int>{7, 8}));
    EXPECT_EQ(form->Frame(BseTankquittung)->Schluessel(), QList<int>{8});
}

TEST_F(Uebernahme, TheQuickEntrySignalsReachTheWindow)
{
    // Inactive link and nothing waiting: the notice, then the empty window.
    ShowSchnellerfassung();
    // Without a link the user is told to activate quick entry, but the window opens all the same.
    EXPECT_TRUE(texte().contains(QStringLiteral("Sie müssen die Schnellerfassung erst aktivieren um sie nutzen zu können.")));
    TFormSchnellerfassung* f = FormSchnellerfassung();
    ASSERT_NE(f, nullptr);
    // The window opened by ShowSchnellerfassung is not the fixture's form. The test takes
    // ownership, so it is destroyed when the test ends.
    std::unique_ptr<TFormSchnellerfassung> besitz(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(shell::HilfeSeite(QString(), f->objectName()).endsWith(QStringLiteral("hilfe_FormSchnellerfassung.htm")));

    // Linked, a record arrives in the transfer file and the window reads it on the signal.
    const QString datei = QDir(dir).filePath(QStringLiteral("transfer.bse"));
    SetTransferdatei(datei);
    QString fehler;
    // Activating writes the master lists, so the file exists and can be read below.
    ASSERT_TRUE(SchnellerfassungAktivieren(fehler)) << fehler.toStdString();
    TTransferDaten d;
    {
        QFile t(datei);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        ASSERT_TRUE(TransferLesen(t.readAll(), d, fehler));
    }
    // The note goes into the data just read and everything is written back, so the lists remain
    // beside the new record.
    d.ListeAnlegen(QStringLiteral("Merkzettel")).saetze.append(TTransferSatz{{{QStringLiteral("Notiz"), QStringLiteral("Winterreifen")}}});
    {
        QFile t(datei);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(TransferSchreiben(d));
    }
    // Lock and socket lie in the test's own folder, so another running program is neither found
    // nor disturbed.
    shell::TInstanceNames namen{QDir(dir).filePath(QStringLiteral("pennox.lock")), QDir(dir).filePath(QStringLiteral("pennox.sock"))};
    shell::TSingleInstance instanz(namen);
    // False means that this is the first instance, the one that receives the messages sent below.
    ASSERT_FALSE(instanz.IsAlreadyRunning({}));
    QSignalSpy spy(&instanz, &shell::TSingleInstance::messageReceived);
    // Passes message 3525 on as the main action. This slot runs within the same emission the spy
    // waits for, so the note has been read by the time wait() returns.
    QObject::connect(&instanz, &shell::TSingleInstance::messageReceived, [](int m, int, int) {
        if (m == 3525)
            shell::RunMainAction(shell::action::SchnellerfassungAktualisieren, 1);
    });
    // The action is linked to the window's refresh here, and the parameter 1 from the connection
    // above reaches it.
    shell::RegisterMainAction(shell::action::SchnellerfassungAktualisieren, [](int p) { return SchnellerfassungAktualisieren(p); });
    ASSERT_TRUE(shell::TSingleInstance::SendMessage(namen.serverName, 3525, 0, 0));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3525);
    EXPECT_EQ(f->Frame(BseMerkzettel)->model->rowCount(), 1);
    EXPECT_EQ(f->pControl->currentIndex(), int(BseMerkzettel));
    // A hidden window is refreshed by command 12 only when visible.
    f->hide();
    // With the window hidden and parameter 0 nothing is refreshed and the result is 0.
    EXPECT_EQ(SchnellerfassungAktualisieren(0), 0);
    ASSERT_TRUE(shell::TSingleInstance::SendMessage(namen.serverName, 3524, 12, 0));
    ASSERT_TRUE(spy.wait(5000));
    // The handler above ignores 3524, so this checks just that the number and its parameter 12
    // arrive unchanged.
    EXPECT_EQ(spy.at(1).at(0).toInt(), 3524);
    EXPECT_EQ(spy.at(1).at(1).toInt(), 12);
    // An empty function removes the action again, so that it does not outlast the test.
    shell::RegisterMainAction(shell::action::SchnellerfassungAktualisieren, {});
}

} // namespace

namespace {

TEST(Starter, ExecIsQuotedAsDesktopEntriesWantIt)
{
    struct Fall {
        const char* pfad;
        const char* exec;
    };
    // Two escapes lie on top of each other. Within the quotes a backslash goes before ", `, $ and
    // the backslash itself, and then the desktop file's own rule for strings doubles those
    // backslashes. A $ is thus written with two backslashes before it, and one backslash becomes
    // four. A percent sign is doubled because it would otherwise start a field code. Spaces need
    // nothing beyond the quotes.
    const Fall faelle[] = {
        {"/usr/bin/PXBSE", "\"/usr/bin/PXBSE\""},
        {"/opt/Korvani Pennox/bin/PXBSE", "\"/opt/Korvani Pennox/bin/PXBSE\""},
        {"/opt/$HOME/`x`/PXBSE", "\"/opt/\\\\$HOME/\\\\`x\\\\`/PXBSE\""},
        {"/opt/a\"b/100%/PXBSE", "\"/opt/a\\\\\"b/100%%/PXBSE\""},
        {"/opt/a\\b/PXBSE", "\"/opt/a\\\\\\\\b/PXBSE\""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DesktopExec(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.exec)) << f.pfad;
    // The launchers go below PENNOX_HOME in tests.
    QString fehler;
    ASSERT_TRUE(SchnellerfassungStarterAnlegen(fehler)) << fehler.toStdString();
    // The menu launcher is looked for below PENNOX_HOME, so that variable must be set when the
    // tests run.
    QFile menue(QDir(qEnvironmentVariable("PENNOX_HOME")).filePath(QStringLiteral("applications/pennox-schnellerfassung.desktop")));
    ASSERT_TRUE(menue.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(menue.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"")));
    // The closing quote is followed by the line end, so the program is started without arguments.
    EXPECT_TRUE(text.contains(QStringLiteral("PXBSE\"\n")));
    EXPECT_TRUE(QFile::exists(QDir(qEnvironmentVariable("PENNOX_HOME")).filePath(QStringLiteral("Desktop/pennox-schnellerfassung.desktop"))));
}

} // namespace

TEST_F(Uebernahme, TheReceiptsGridShowsEveryColumnWithTheFirstLayoutRow)
{
    // The report row as a new database has it holds the evaluations' default columns: the grid shows
    // its own, the account and category by their names among them.
    Beleg(1, QStringLiteral("1"), QStringLiteral("Brot"));
    // Takes an existing category so that the grid has a name to look up in place of the number.
    exec(QStringLiteral("UPDATE BSE_Buchung SET KategorieID = (SELECT MIN(KategorieID) FROM Kategorie WHERE KategorieID > 100)"));
    const QString kategorie = scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = (SELECT KategorieID FROM BSE_Buchung)")).toString();
    const QString konto = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString();
    // The test means something only while the report row holds these columns of another list. If a
    // new database came with a different row, it should stop here.
    ASSERT_EQ(scalar(QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtTyp = 70")).toString(), QStringLiteral("(2,4,8,9,23,26)"));
    TFrameBSE_Buchung f(nullptr);
    f.LoadDaten();
    QHeaderView* h = f.grid->horizontalHeader();
    QStringList sichtbar, werte;
    // Goes through the columns by their place on screen and turns each place into the model's
    // column number, so the titles are collected in the order the user sees them.
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v))) {
            sichtbar << f.model->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
            werte << f.model->item(0, h->logicalIndex(v))->text();
        }
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Empfänger"), QStringLiteral("Verwendung"), QStringLiteral("Betrag"), QStringLiteral("Datum"),
                                     QStringLiteral("Konto"), QStringLiteral("Kategorie")}));
    EXPECT_EQ(werte.value(0), QStringLiteral("Bäcker Kranz"));
    EXPECT_EQ(werte.value(4), konto);
    EXPECT_EQ(werte.value(5), kategorie);
    // An empty name would equal an empty cell, so the comparison above proves something only if
    // the category has one.
    EXPECT_FALSE(kategorie.isEmpty());
}

TEST_F(Uebernahme, TheReceiptsGridKeepsItsLayoutInTheReportRowOfItsType)
{
    // Without the row nothing is applied or stored.
    exec(QStringLiteral("DELETE FROM Berichte WHERE BerichtTyp = 70"));
    {
        // Both report false when there is no row of this type, and SpeichereLayout does not create
        // one.
        TFrameBSE_Buchung ohne(nullptr);
        EXPECT_FALSE(ohne.LadeLayout());
        EXPECT_FALSE(ohne.SpeichereLayout());
    }
    // The new row carries no layout yet, so what is found in it later was stored by the frame.
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTyp, Berichttitel) VALUES (9070, 70, 'Schnellerfassung Belege')"));
    Beleg(1, QStringLiteral("1"), QStringLiteral("Brot"));
    Beleg(2, QStringLiteral("1"), QStringLiteral("Apfel"));
    TFrameBSE_Buchung f(nullptr);
    f.LoadDaten();
    QHeaderView* h = f.grid->horizontalHeader();
    ASSERT_GE(h->count(), 4);
    // Finds the column by its title, so the test does not depend on its position in the model.
    const int verwendung = [&] {
        for (int c = 0; c < f.model->columnCount(); ++c)
            if (f.model->headerData(c, Qt::Horizontal).toString().contains(QStringLiteral("Verwendung")))
                return c;
        return 1;
    }();
    h->setSectionHidden(0, true);
    // moveSection takes places on screen, while hiding, resizing and sorting take the model's
    // column numbers. Mixing them up works only until the first column has been moved.
    h->moveSection(h->visualIndex(verwendung), 0);
    h->resizeSection(verwendung, 177);
    h->setSortIndicatorShown(true);
    h->setSortIndicator(verwendung, Qt::DescendingOrder);
    // Leaving the frame stores the layout.
    Q_EMIT qApp->focusChanged(f.grid, nullptr);
    // The focus change is emitted by hand with the grid as the widget being left, so no real
    // window needs the focus. The layout is already in the table when the emission returns.
    const QString felder = scalar(QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtID = 9070")).toString();
    // The shown columns are listed by model number in the order on screen, so the list starts with
    // the column that was moved to the front.
    EXPECT_TRUE(felder.startsWith(QStringLiteral("(%1,").arg(verwendung))) << felder.toStdString();
    // The hidden column 0 must be missing. Its number is looked for with its separators at the
    // start, in the middle and at the end, so that a 10 is not mistaken for it.
    EXPECT_FALSE(felder.contains(QStringLiteral("(0,")) || felder.contains(QStringLiteral(",0,")) || felder.contains(QStringLiteral(",0)")));
    // The widths follow the same order as the columns, so 177 comes first. The sort list does too,
    // and begins with 2 for the descending order set above.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Felderbreite FROM Berichte WHERE BerichtID = 9070")).toString().startsWith(QStringLiteral("(177,")));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Sort FROM Berichte WHERE BerichtID = 9070")).toString().startsWith(QStringLiteral("(2,")));

    // A new frame shows the stored layout and its rows in the stored order.
    TFrameBSE_Buchung neu(nullptr);
    neu.LoadDaten();
    QHeaderView* n = neu.grid->horizontalHeader();
    EXPECT_TRUE(n->isSectionHidden(0));
    // The moved column is found at the first place although column 0 is hidden: places on screen
    // count hidden columns too.
    EXPECT_EQ(n->logicalIndex(0), verwendung);
    EXPECT_EQ(n->sectionSize(verwendung), 177);
    // Descending by purpose puts "Brot" before "Apfel", and the rows of the model themselves have
    // to stand in that order.
    EXPECT_EQ(neu.model->item(0, verwendung)->text(), QStringLiteral("Brot"));
    EXPECT_EQ(neu.model->item(1, verwendung)->text(), QStringLiteral("Apfel"));
}
