// End to end on the sample database: the main program links quick entry through its command, the
// quick-entry window saves a receipt with account, category and a picked payee, a scanned document
// and a note into the real transfer file, its signal reaches the main program's socket, the main
// program asks and its take-over window books the receipt, puts the fuel receipt onto the vehicle
// and files the note; the file then holds only the six master lists.
#include "base/NumberDate.h"
#include "base/uObjParam.h"
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Sane.h"

#include "controls/set/uVeltrumControls.h"
#include "documents/quickentry/frmSchnellerfassung.h"
#include "documents/quickentry/frmSchnellerfassungAktivieren.h"
#include "documents/quickentry/uTransferDatei.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "documents/vehicles/frmNeueVerbrauchsdaten.h"
#include "entities/settings/uObjUser.h"
#include "platform/scanner/Scanner.h"
#include "quickentry/frmBSEMain.h"
#include "quickentry/frmBSEPages.h"
#include "quickentry/frmDokument.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uSingleInstance.h"
#include "testsupport/MenuWalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace px;
using px::bookings::e2e::Wert;

namespace {

class SchnellerfassungE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    QTemporaryDir ablage;
    QString datei;
    QTimer schliesser;
    QStringList hinweise;
    void SetUp() override
    {
        px::test::SaneNur("test\n");
        platform::Scanner::instance().shutdown();
        // Quick entry stays off in the sample database unless the program starts with the switch
        // that lets it be changed.
        createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
        ProgrammAmBeispiel::SetUp();
        datei = ablage.filePath(QStringLiteral("Schnellerfassung.bse"));
        // The notices and questions that can be switched off: read and answered "Ja"/"Ok".
        schliesser.setInterval(0);
        QObject::connect(&schliesser, &QTimer::timeout, [this] {
            if (auto* info = qobject_cast<shell::TFormMPInfo*>(QApplication::activeModalWidget()); info && info->isVisible()) {
                hinweise << info->labelMessage->text();
                if (info->btnJa && info->btnJa->isVisible())
                    info->btnJa->click();
                else
                    info->btnOK->click();
            }
        });
        schliesser.start();
    }
    void TearDown() override
    {
        schliesser.stop();
        documents::SchnellerfassungDeaktivieren();
        ProgrammAmBeispiel::TearDown();
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
    }
    static void WaehleImLookup(const std::function<void(quickentry::TFormLookup*)>& wahl)
    {
        QTimer::singleShot(0, [wahl] {
            auto* l = qobject_cast<quickentry::TFormLookup*>(QApplication::activeModalWidget());
            ASSERT_NE(l, nullptr);
            wahl(l);
            l->btnOk->click();
        });
    }
};

TEST_F(SchnellerfassungE2E, AReceiptANoteAndADocumentReachTheMainProgram)
{
    // The link through the main program's "Extras" command.
    QTimer::singleShot(0, [this] {
        auto* dlg = qobject_cast<documents::TFormSchnellerfassungAktivieren*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->dfTransferdatei->setText(datei);
        dlg->OkClick();
    });
    ASSERT_TRUE(shell::DispatchCommand(QStringLiteral("mSchnellerfassungAktivieren")));
    ASSERT_TRUE(documents::IsSchnellerfassungDB());
    ASSERT_TRUE(QFile::exists(datei));

    // The main program listens on its socket as the program does.
    shell::TSingleInstance haupt(shell::DefaultInstanceNames());
    ASSERT_FALSE(haupt.IsAlreadyRunning({}));
    QObject::connect(&haupt, &shell::TSingleInstance::messageReceived, w.get(), &shell::TFormMain::ProgramMessage);
    QSignalSpy signale(&haupt, &shell::TSingleInstance::messageReceived);

    // The quick-entry window on the same file.
    quickentry::TBsePage::Datei() = quickentry::GetTransferFileName();
    ASSERT_EQ(quickentry::TBsePage::Datei(), datei);
    quickentry::TfrmBSEMain bse;
    bse.show();
    quickentry::TFrameBuchung* buchung = bse.FrameBuchung;
    ASSERT_FALSE(buchung->mdKonto.isEmpty());
    WaehleImLookup([](quickentry::TFormLookup* l) {
        const auto treffer = l->model->findItems(QStringLiteral("Bargeld"));
        ASSERT_FALSE(treffer.isEmpty());
        l->tblLookup->selectRow(treffer.first()->row());
    });
    QTest::mouseClick(buchung->FrameBeleg->btnKonto, Qt::LeftButton);
    QString kategorie;
    WaehleImLookup([&kategorie, &bse](quickentry::TFormLookup* l) {
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < l->TreeLookup->topLevelItemCount() && !item; ++i)
            if (l->TreeLookup->topLevelItem(i)->childCount() > 0)
                item = l->TreeLookup->topLevelItem(i)->child(0);
        ASSERT_NE(item, nullptr);
        l->TreeLookup->setCurrentItem(item);
        kategorie = item->text(0);
#ifdef PX_SCREENS_DIR
        // The page with the lookup open above it.
        QPixmap bild = bse.grab();
        {
            QPainter maler(&bild);
            maler.drawPixmap(bse.mapFromGlobal(l->mapToGlobal(QPoint(0, 0))), l->grab());
        }
        const QString ordner = QStringLiteral(PX_SCREENS_DIR);
        QDir().mkpath(ordner);
        EXPECT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("pxbse-beleg.png"))));
#endif
    });
    QTest::mouseClick(buchung->FrameBeleg->btnKategorie, Qt::LeftButton);
    WaehleImLookup([](quickentry::TFormLookup* l) {
        const auto treffer = l->model->findItems(QStringLiteral("Bäckerei Korn"));
        ASSERT_FALSE(treffer.isEmpty());
        l->tblLookup->selectRow(treffer.first()->row());
    });
    QTest::mouseClick(buchung->FrameBeleg->btnEmpfaenger, Qt::LeftButton);
    QTest::keyClicks(buchung->FrameBeleg->dfBetrag, QStringLiteral("12,50"));
    QTest::keyClicks(buchung->FrameBeleg->dfVerwendung, QStringLiteral("Semmeln Schnellerfassung"));
    QTest::mouseClick(bse.btnSave, Qt::LeftButton);
    EXPECT_TRUE(buchung->FrameBeleg->dfBetrag->text().isEmpty());

    // The signal arrives, the main program reads the file and asks; "Ja" opens the window.
    ASSERT_TRUE(signale.wait(5000));
    EXPECT_EQ(signale.at(0).at(0).toInt(), 3524);
    for (int i = 0; i < 50 && !documents::FormSchnellerfassung(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    documents::TFormSchnellerfassung* fenster = documents::FormSchnellerfassung();
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(hinweise.contains(QStringLiteral("Es sind neue Daten aus der Schnellerfassung eingetroffen. Möchten Sie diese jetzt bearbeiten?")));
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->pControl->currentIndex(), int(documents::BseBuchung));
    ASSERT_EQ(fenster->Frame(documents::BseBuchung)->model->rowCount(), 1);

    // A scanned page and a note follow; the open window takes them at once.
    bse.pControl->setCurrentWidget(bse.FrameDokument);
    bse.FrameDokument->FillSources();
    ASSERT_GE(bse.FrameDokument->cmbQuelle->count(), 4);
    bse.FrameDokument->cmbQuelle->setCurrentIndex(3);
    bse.FrameDokument->pbErfassenClick();
    ASSERT_TRUE(bse.FrameDokument->HatDokument());
    QTest::keyClicks(bse.FrameDokument->dfDokumentName, QStringLiteral("Kassenbon"));
#ifdef PX_SCREENS_DIR
    px::bookings::e2e::Grab(&bse, QStringLiteral("pxbse-dokument.png"));
#endif
    QTest::mouseClick(bse.btnSave, Qt::LeftButton);
    // A fuel receipt for the sample vehicle, late in the day after its last one: 600 km, 40 l, 60 €.
    bse.pControl->setCurrentWidget(bse.FrameBenzin);
    ASSERT_GT(bse.FrameBenzin->cmbFahrzeug->count(), 0);
    bse.FrameBenzin->cmbFahrzeug->setCurrentIndex(0);
    const QString fahrzeug = bse.FrameBenzin->cmbFahrzeug->currentText();
    const int fahrzeugId = bse.FrameBenzin->cmbFahrzeug->currentData().toInt();
    bse.FrameBenzin->dfTime->setTime(QTime(23, 30));
    bse.FrameBenzin->dfTrip->setText(QStringLiteral("600,0 km"));
    bse.FrameBenzin->dfLiter->setText(QStringLiteral("40,000 l"));
    bse.FrameBenzin->dfLiterValidate(bse.FrameBenzin->dfLiter);
    bse.FrameBenzin->dfRechnungsbetrag->setText(QStringLiteral("60,00 €"));
    bse.FrameBenzin->dfLiterValidate(bse.FrameBenzin->dfRechnungsbetrag);
    EXPECT_EQ(bse.FrameBenzin->dfPreis->text(), QStringLiteral("1,500 €"));
    bse.FrameBenzin->cbVollgetankt->setChecked(true);
#ifdef PX_SCREENS_DIR
    px::bookings::e2e::Grab(&bse, QStringLiteral("pxbse-tanken.png"));
#endif
    QTest::mouseClick(bse.btnSave, Qt::LeftButton);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Tankquittung")).toInt(), 0) << "the main program has not read it yet";
    bse.pControl->setCurrentWidget(bse.FrameMerkzettel);
    QTest::keyClicks(bse.FrameMerkzettel->mlMerkzettel, QStringLiteral("Winterreifen bestellen"));
    QTest::mouseClick(bse.btnSave, Qt::LeftButton);
    ASSERT_TRUE(signale.wait(5000));
    for (int i = 0; i < 50 && fenster->Frame(documents::BseMerkzettel)->model->rowCount() == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(fenster->Frame(documents::BseMerkzettel)->model->rowCount(), 1);
    EXPECT_EQ(fenster->Frame(documents::BseDokument)->model->rowCount(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Dokument WHERE Name = 'Kassenbon'")).toInt(), 1);

    // "Übernehmen" books the receipt into the booking centre.
    fenster->pControl->setCurrentIndex(documents::BseBuchung);
    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 8")).toInt();
    QTest::mouseClick(fenster->btnSave, Qt::LeftButton);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 8")).toInt(), vorher + 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID = 8 AND Verwendungszweck1bis8 = 'Semmeln Schnellerfassung'")).toDouble(), -12.5);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT k.Kategoriename FROM Buchung b JOIN Kategorie k ON k.KategorieID = b.KategorieID1 "
                                  "WHERE b.KontoID = 8 AND b.Verwendungszweck1bis8 = 'Semmeln Schnellerfassung'"))
                  .toString(),
              kategorie);
    EXPECT_TRUE(hinweise.contains(QStringLiteral("Die erzeugten Buchungen finden Sie jetzt im Buchungscenter")));
    // The fuel receipt goes through the vehicle's receipt dialog, prefilled, onto the vehicle.
    for (int i = 0; i < 50 && fenster->Frame(documents::BseTankquittung)->model->rowCount() == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    ASSERT_EQ(fenster->Frame(documents::BseTankquittung)->model->rowCount(), 1);
    const int belege = Wert(QStringLiteral("SELECT COUNT(*) FROM VD_Auto_Benzin WHERE AutoTypID = %1").arg(fahrzeugId)).toInt();
    fenster->pControl->setCurrentIndex(documents::BseTankquittung);
    fenster->Frame(documents::BseTankquittung)->grid->selectAll();
    QString vorbelegt;
    QTimer::singleShot(0, [&vorbelegt] {
        auto* dlg = qobject_cast<documents::TFormNeueVerbrauchsdaten*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        vorbelegt = dlg->cmbFahrzeug->currentText();
        dlg->OkClick();
    });
    QTest::mouseClick(fenster->btnSave, Qt::LeftButton);
    EXPECT_EQ(vorbelegt, fahrzeug);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM VD_Auto_Benzin WHERE AutoTypID = %1").arg(fahrzeugId)).toInt(), belege + 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM VD_Auto_Benzin WHERE AutoTypID = %1 AND GesamtEur = 60 AND Liter = 40 AND Tageskilometer = 600 "
                                  "AND VollGetankt <> 0")
                       .arg(fahrzeugId))
                  .toInt(),
              1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Tankquittung")).toInt(), 0);
    // The note is read and deleted.
    fenster->pControl->setCurrentIndex(documents::BseMerkzettel);
    fenster->Frame(documents::BseMerkzettel)->grid->selectAll();
    QTest::mouseClick(fenster->btnDelete, Qt::LeftButton);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Merkzettel")).toInt(), 0);
#ifdef PX_SCREENS_DIR
    fenster->pControl->setCurrentIndex(documents::BseDokument);
    px::bookings::e2e::Grab(fenster, QStringLiteral("schnellerfassung-uebernahme.png"));
#endif

    // The file now holds the six master lists only.
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    documents::TTransferDaten d;
    QString fehler;
    ASSERT_TRUE(documents::TransferLesen(f.readAll(), d, fehler)) << fehler.toStdString();
    QStringList namen;
    for (const documents::TTransferListe& l : d.listen)
        namen << l.name;
    EXPECT_EQ(namen, (QStringList{"Fahrzeuge", "Konten", "ZahlungsArten", "Kategorien", "Empfänger", "DokumentArt"}));
    EXPECT_FALSE(kategorie.isEmpty());
    bse.close();
    haupt.Release();
}

TEST_F(SchnellerfassungE2E, TheExtrasItemSetsUpTheLinkWithTheProgramAndGivesItUpAgain)
{
    const QDir home(qEnvironmentVariable("PENNOX_HOME"));
    const QString menueStarter = home.filePath(QStringLiteral("applications/pennox-schnellerfassung.desktop"));
    const QString desktopStarter = home.filePath(QStringLiteral("Desktop/pennox-schnellerfassung.desktop"));
    QFile::remove(menueStarter);
    QFile::remove(desktopStarter);
    const QString programm = QDir(ablage.path()).filePath(QStringLiteral("Programme/Schnellerfassung/PXBSE"));
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<documents::TFormSchnellerfassungAktivieren*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        gezeigt = true;
        EXPECT_FALSE(dlg->pnlWarning->isVisible());
        EXPECT_FALSE(dlg->pnlDetails->isVisible());
        // The details: another program folder, a menu entry but no desktop icon.
        QTest::mouseClick(dlg->btnDetails, Qt::LeftButton);
        EXPECT_TRUE(dlg->pnlDetails->isVisible());
        QApplication::processEvents(); // the grown dialog laid out before the boxes are clicked
        dlg->dfProgrammPfad->setText(programm);
        QTest::mouseClick(dlg->cbCreateDesktopIcon, Qt::LeftButton, {}, QPoint(6, dlg->cbCreateDesktopIcon->height() / 2)); // on its box
        EXPECT_FALSE(dlg->cbCreateDesktopIcon->isChecked());
        EXPECT_TRUE(dlg->cbCreateStartFolder->isChecked());
        dlg->dfTransferdatei->setText(datei);
        px::bookings::e2e::Grab(dlg, QStringLiteral("schnellerfassung-aktivieren.png"));
        QTest::mouseClick(dlg->pbOk, Qt::LeftButton);
    });
    QAction* aktivieren = px::test::MenuAction(*w, {QStringLiteral("Extras"), QStringLiteral("Schnellerfassung aktivieren")});
    ASSERT_NE(aktivieren, nullptr);
    EXPECT_FALSE(aktivieren->isChecked());
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Extras"), QStringLiteral("Schnellerfassung aktivieren")}));
    ASSERT_TRUE(gezeigt);
    ASSERT_TRUE(documents::IsSchnellerfassungDB());
    EXPECT_TRUE(QFile::exists(datei));
    {
        // The master data written for the quick-entry program: each field with its column's type
        // code (the account's name a text, its ID an integer), the payment kinds without one.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        documents::TTransferDaten d;
        QString fehler;
        ASSERT_TRUE(documents::TransferLesen(f.readAll(), d, fehler)) << fehler.toStdString();
        const documents::TTransferListe* konten = d.Liste(QStringLiteral("Konten"));
        ASSERT_NE(konten, nullptr);
        ASSERT_FALSE(konten->saetze.isEmpty());
        const documents::TTransferSatz& satz = konten->saetze.first();
        bool name = false;
        for (qsizetype i = 0; i < satz.felder.size(); ++i) {
            const QString& feld = satz.felder[i].first;
            EXPECT_GE(satz.Datentyp(i), 0) << feld.toStdString();
            if (feld == QLatin1String("Kontoname")) {
                name = true;
                EXPECT_EQ(satz.Datentyp(i), 1);
            }
        }
        EXPECT_TRUE(name);
        const documents::TTransferListe* arten = d.Liste(QStringLiteral("ZahlungsArten"));
        ASSERT_NE(arten, nullptr);
        ASSERT_EQ(arten->saetze.size(), 4);
        EXPECT_EQ(arten->saetze.first().Datentyp(0), -1);
    }
    // The program was copied and can be started; the menu's launcher starts the copy.
    const QFileInfo kopie(programm);
    ASSERT_TRUE(kopie.exists());
    EXPECT_TRUE(kopie.isExecutable());
    EXPECT_EQ(kopie.size(), QFileInfo(documents::SchnellerfassungProgramm()).size());
    QFile starter(menueStarter);
    ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(starter.readAll()).contains(documents::DesktopExec(programm)));
    EXPECT_FALSE(QFile::exists(desktopStarter));

    // The item again gives the link up at once, without a dialog.
    bool nochmal = false;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<documents::TFormSchnellerfassungAktivieren*>(QApplication::activeModalWidget())) {
            nochmal = true;
            dlg->reject();
        }
    });
    QAction* punkt = px::test::MenuAction(*w, {QStringLiteral("Extras"), QStringLiteral("Schnellerfassung deaktivieren")});
    ASSERT_NE(punkt, nullptr);
    EXPECT_TRUE(punkt->isChecked());
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Extras"), QStringLiteral("Schnellerfassung deaktivieren")}));
    QApplication::processEvents();
    EXPECT_FALSE(nochmal);
    EXPECT_FALSE(documents::IsSchnellerfassungDB());
    EXPECT_FALSE(punkt->isChecked());
    EXPECT_EQ(px::test::MenuText(punkt->text()), QStringLiteral("Schnellerfassung aktivieren"));
    EXPECT_FALSE(documents::IsAndereSchnellerfassungDB());
    // The transfer file stays.
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(documents::Transferdatei(), datei);
}

// Two receipts, the first paid by card from an online account whose italic bookings are switched
// off, the second in cash: "Übernehmen" books the cash one and leaves the card one in the list with
// its reason; "Löschen" asks before it removes the row, and "Nein" keeps it.
TEST_F(SchnellerfassungE2E, EachReceiptThatCanBeBookedIsBookedAndTheRefusedOneStaysWithItsReason)
{
    const auto sql = [](const QString& text) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(text);
        q->ExecSql();
    };
    const int bargeld = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontotyp IN (102, 105) AND OnlineZugang < 1 ORDER BY KontoID")).toInt();
    const int giro = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontotyp = 101 ORDER BY KontoID")).toInt();
    ASSERT_GT(bargeld, 0);
    ASSERT_GT(giro, 0);
    // The card's account: online, "Keine kursiven Buchungen erzeugen" set in the account settings.
    sql(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 1, Abgleichgenauigkeit = -1 WHERE KontoID = %1").arg(giro));
    const double tag = toDayNumber(platform::now().date());
    sql(QStringLiteral("INSERT INTO BSE_Buchung (BSE_BuchungID, KontoID, Betrag, Datum, Verwendung, Empfaenger) VALUES "
                       "(1, %1, -23.4, %2, 'Tanken EC', 'Tankstelle Ost')")
            .arg(giro)
            .arg(tag - 2));
    sql(QStringLiteral("INSERT INTO BSE_Buchung (BSE_BuchungID, KontoID, Betrag, Datum, Verwendung, Empfaenger) VALUES "
                       "(2, %1, -7.8, %2, 'Brötchen bar', 'Bäckerei Korn')")
            .arg(bargeld)
            .arg(tag - 1));
    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung")).toInt();

    ASSERT_TRUE(px::test::ClickMenu(*w, px::test::MenuPathOf(*w, QStringLiteral("mSchnellerfassung"))));
    documents::TFormSchnellerfassung* fenster = documents::FormSchnellerfassung();
    ASSERT_NE(fenster, nullptr);
    ASSERT_TRUE(fenster->isVisible());
    auto* belege = static_cast<documents::TFrameBSE_Buchung*>(fenster->Frame(documents::BseBuchung));
    ASSERT_EQ(belege->model->rowCount(), 2);
    QTest::mouseClick(fenster->btnSave, Qt::LeftButton);

    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung")).toInt(), vorher + 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Verwendungszweck1bis8 = 'Brötchen bar' AND "
                                  "Standort = 3 AND Round(BetragEur * 100) = -780").arg(bargeld)).toInt(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Verwendungszweck1bis8 = 'Tanken EC'")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung")).toInt(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung WHERE BSE_BuchungID = 1")).toInt(), 1);
    EXPECT_TRUE(hinweise.contains(QStringLiteral("Die erzeugten Buchungen finden Sie jetzt im Buchungscenter")));
    // The reason in one message with the receipt named, and on the row that stayed.
    const QString kursiv = QStringLiteral("abzugleichenden Buchungen (Kursiv)");
    bool gesagt = false;
    for (const MsgBoxRequest& r : boxes->requests())
        gesagt = gesagt || (r.text.contains(QStringLiteral("Tankstelle Ost, -23,40 €")) && r.text.contains(kursiv));
    EXPECT_TRUE(gesagt);
    ASSERT_EQ(belege->model->rowCount(), 1);
    // Marking the row is no edit: nothing is written back and the list stays still.
    QSignalSpy neuGeladen(belege->model, &QStandardItemModel::rowsInserted);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(neuGeladen.count(), 0);
    EXPECT_TRUE(belege->model->item(0, 0)->toolTip().contains(kursiv));
    EXPECT_TRUE(belege->Grund(1).contains(kursiv));
    px::bookings::e2e::Grab(fenster, QStringLiteral("schnellerfassung-uebernahme.png"));

    // "Löschen" asks first: "Nein" keeps the row, "Ja" removes it.
    for (const int antwort : {int(mrNo), int(mrYes)}) {
        auto frage = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{antwort});
        ScopedMsgBoxHandler beantwortet(frage);
        belege->grid->selectRow(0);
        QTest::mouseClick(fenster->btnDelete, Qt::LeftButton);
        ASSERT_EQ(frage->requests().size(), 1);
        EXPECT_EQ(frage->requests().first().kind, int(mtConfirmation));
        EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM BSE_Buchung")).toInt(), antwort == mrNo ? 1 : 0);
    }
    fenster->hide();
}

} // namespace
