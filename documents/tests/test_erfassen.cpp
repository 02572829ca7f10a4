// Document capture: file names the columns can't hold, a stored copy replaced under a new
// extension, a failure after the record leaving nothing behind, the many-links question and the
// wizard's page checks.
#include "documents/capture/frmNeuesDokument.h"
#include "testsupport/Sane.h"

#include "controls/inputs/frmPopupDatePicker.h"
#include "data/database/uDzoDatabase.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/preview/FrameVorschau.h"
#include "entities/settings/uObjUser.h"
#include "platform/scanner/Scanner.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::documents;

namespace {

// SANE sees only the test device (or nothing), so no real scanner is probed. SANE reads its
// folder once per process: the first fixture decides it.
bool& SaneGestartet()
{
    static bool an = false;
    return an;
}

void SaneEinmal(const char* geraete)
{
    if (SaneGestartet())
        return;
    SaneGestartet() = true;
    px::test::SaneNur(geraete);
}

struct Erfassen : px::test::TestDbFixture {
    QString archiv;
    virtual const char* SaneGeraete() const { return "test\n"; }
    void SetUp() override
    {
        TestDbFixture::SetUp();
        SaneEinmal(SaneGeraete());
        archiv = ObjUser().GetDokumentePfad();
        QDir().mkpath(archiv);
    }
    QString Datei(const QString& name, const QByteArray& inhalt = "inhalt") const
    {
        const QString p = QDir(dir).filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return p;
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_F(Erfassen, LinkedNamesOf255CharactersPass256AreRefused)
{
    const QString basis = QStringLiteral("/tmp/");
    const QString p255 = basis + QString(255 - basis.size() - 4, QLatin1Char('a')) + QStringLiteral(".pdf");
    const QString p256 = basis + QString(256 - basis.size() - 4, QLatin1Char('a')) + QStringLiteral(".pdf");
    ASSERT_EQ(p255.size(), 255);
    EXPECT_TRUE(DateiNamePruefen(p255, true).isEmpty());
    EXPECT_EQ(DateiNamePruefen(p256, true).toStdString(),
              "Bei einer Verknüpfung darf der Dateiname inklusive Pfad nicht länger als 255 Zeichen sein.\r\nDer von Ihnen gewählte Name hat 256 Zeichen.");
    EXPECT_FALSE(DateiNamePruefen(QStringLiteral("/tmp/x.") + QString(30, QLatin1Char('e')), false).isEmpty());
    // Never cut: a refused file stores nothing.
    TDokumentErfassung e;
    e.datei = p256;
    e.inhaltNeu = true;
    e.verknuepfung = true;
    e.name = QStringLiteral("Lang");
    QString fehler;
    const int vorher = Zahl(QStringLiteral("SELECT Count(*) FROM Dokumente"));
    EXPECT_FALSE(DokumentSpeichern(GlobalDatabase, e, fehler));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Dokumente")), vorher);
}

TEST_F(Erfassen, ANewFileReplacesTheCopyUnderTheOldExtensionOnlyAfterTheCommit)
{
    TDokumentErfassung e;
    e.datei = Datei(QStringLiteral("scan.jpg"), "jpeg");
    e.inhaltNeu = true;
    e.name = QStringLiteral("Quittung");
    e.ordner = {1, 20};
    QString fehler;
    ASSERT_TRUE(DokumentSpeichern(GlobalDatabase, e, fehler)) << fehler.toStdString();
    const int id = e.dokumentId;
    const QString jpg = archiv + QString::number(id) + QStringLiteral(".jpg");
    EXPECT_TRUE(QFile::exists(jpg));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Original FROM Dokumente WHERE DokumentID = %1").arg(id)), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM DokumentInOrdner WHERE DokumentID = %1").arg(id)), 2);
    // A failure after the record (in the folder rows) keeps the old copy and the old row.
    exec(QStringLiteral("CREATE TRIGGER kein_ordner BEFORE INSERT ON DokumentInOrdner BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    TDokumentErfassung neu;
    neu.dokumentId = id;
    neu.datei = Datei(QStringLiteral("rechnung.pdf"), "%PDF");
    neu.inhaltNeu = true;
    neu.name = QStringLiteral("Rechnung");
    neu.ordner = {1};
    EXPECT_FALSE(DokumentSpeichern(GlobalDatabase, neu, fehler));
    EXPECT_TRUE(QFile::exists(jpg));
    EXPECT_FALSE(QFile::exists(archiv + QString::number(id) + QStringLiteral(".pdf")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Dateiname FROM Dokumente WHERE DokumentID = %1").arg(id)).toString(), QString::number(id) + QStringLiteral(".jpg"));
    EXPECT_EQ(QDir(archiv).entryList(QDir::Files).filter(QStringLiteral(".tmp")).size(), 0);
    // A new document failing there leaves no row and no file.
    TDokumentErfassung fremd;
    fremd.datei = Datei(QStringLiteral("neu.pdf"), "%PDF");
    fremd.inhaltNeu = true;
    fremd.name = QStringLiteral("Neu");
    fremd.ordner = {1};
    const int dateien = int(QDir(archiv).entryList(QDir::Files).size());
    EXPECT_FALSE(DokumentSpeichern(GlobalDatabase, fremd, fehler));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Dokumente WHERE Name = 'Neu'")), 0);
    EXPECT_EQ(int(QDir(archiv).entryList(QDir::Files).size()), dateien);
    // Without the fault: 31.pdf in place, 31.jpg gone.
    exec(QStringLiteral("DROP TRIGGER kein_ordner"));
    ASSERT_TRUE(DokumentSpeichern(GlobalDatabase, neu, fehler));
    EXPECT_TRUE(QFile::exists(archiv + QString::number(id) + QStringLiteral(".pdf")));
    EXPECT_FALSE(QFile::exists(jpg));
    // Editing without a new file keeps the stored file.
    TDokumentErfassung bearbeiten;
    bearbeiten.dokumentId = id;
    bearbeiten.name = QStringLiteral("Rechnung Heizung");
    bearbeiten.ordner = {1};
    ASSERT_TRUE(DokumentSpeichern(GlobalDatabase, bearbeiten, fehler));
    EXPECT_TRUE(QFile::exists(archiv + QString::number(id) + QStringLiteral(".pdf")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Dateiname FROM Dokumente WHERE DokumentID = %1").arg(id)).toString(), QString::number(id) + QStringLiteral(".pdf"));
}

TEST_F(Erfassen, ManyTargetsAskAndCancelShowsNoWizard)
{
    TDokumentFilter filter;
    for (int i = 0; i < 101; ++i)
        filter.AddZuordnung(zuordnung::Buchung, 100 + i);
    Answers({mrCancel});
    EXPECT_EQ(ExecDokumentErfassen(0, QString(), &filter), -1);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Sie haben sehr viele Zuordnungen markiert.")));
}

TEST_F(Erfassen, TheWizardChecksEachPageBeforeGoingOn)
{
    TdlgDokumentErfassen dlg;
    EXPECT_FALSE(dlg.Weiter());
    dlg.SetDatei(Datei(QStringLiteral("brief.txt")));
    EXPECT_EQ(dlg.dfDokumentName->text().toStdString(), "brief.txt");
    dlg.dfDokumentName->clear();
    EXPECT_FALSE(dlg.Weiter());
    dlg.dfDokumentName->setText(QStringLiteral("Brief"));
    ASSERT_TRUE(dlg.Weiter());
    EXPECT_FALSE(dlg.Weiter());
    dlg.FrameDokumentOrdner->SetAuswahl(24, true);
    ASSERT_TRUE(dlg.Weiter());
    QStringList texte;
    for (const MsgBoxRequest& r : boxes->requests())
        texte << r.text;
    EXPECT_EQ(texte.join(QLatin1Char('|')).toStdString(),
              "Bitte wählen Sie zuerst ein Dokument das Sie erfassen möchten.|Bitte geben Sie einen Titel für das Dokument ein.|"
              "Bitte wählen Sie einen Ordner für Ihr Dokument.");
    ASSERT_TRUE(dlg.Weiter());
    dlg.Fertigstellen();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM DokumentInOrdner WHERE DokumentOrdnerID = 24 AND DokumentID = %1").arg(dlg.DokumentID())), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Dokument_Keyword WHERE DokumentID = %1").arg(dlg.DokumentID())), 0);
}

TEST_F(Erfassen, AScanFromTheTestDeviceIsStoredAsAJpegCopy)
{
    TdlgDokumentErfassen dlg;
    ASSERT_GT(dlg.cmbQuelle->count(), 3);
    EXPECT_EQ(dlg.cmbQuelle->itemData(3).toString().toStdString(), "test:0");
    // The separator leaves the previous source.
    dlg.cmbQuelle->setCurrentIndex(3);
    dlg.cmbQuelle->setCurrentIndex(2);
    EXPECT_EQ(dlg.cmbQuelle->currentIndex(), 3);
    TdlgDokumentErfassen::ScanExtras() = {{QStringLiteral("read-return-value"), QStringLiteral("Default")}};
    ASSERT_TRUE(dlg.Scannen(QStringLiteral("test:0"), QStringLiteral("Color"), 50));
    EXPECT_EQ(dlg.FrameVorschau->Art(), VorschauArt::Bild);
    dlg.dfDokumentName->setText(QStringLiteral("Scan"));
    ASSERT_TRUE(dlg.Weiter());
    dlg.FrameDokumentOrdner->SetAuswahl(1, true);
    ASSERT_TRUE(dlg.DokumentSpeichern());
    const int id = dlg.DokumentID();
    const QString jpg = archiv + QString::number(id) + QStringLiteral(".jpg");
    ASSERT_TRUE(QFile::exists(jpg));
    EXPECT_EQ(QImage(jpg).width(), dlg.FrameVorschau->Bild().width());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Original FROM Dokumente WHERE DokumentID = %1").arg(id)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Dateiname FROM Dokumente WHERE DokumentID = %1").arg(id)).toString(), QString::number(id) + QStringLiteral(".jpg"));
    // A failing read shows the message and takes nothing.
    TdlgDokumentErfassen::ScanExtras() = {{QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_IO_ERROR")}};
    TdlgDokumentErfassen zweiter;
    EXPECT_FALSE(zweiter.Scannen(QStringLiteral("test:0"), QStringLiteral("Gray"), 50));
    TdlgDokumentErfassen::ScanExtras() = {{QStringLiteral("read-return-value"), QStringLiteral("Default")}};
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text.toStdString(), "Beim Scannen der Vorlage ist ein unbekannter Fehler aufgetreten.");
    EXPECT_FALSE(zweiter.Weiter());
}

struct OhneScanner : Erfassen {
    const char* SaneGeraete() const override { return ""; }
};

TEST_F(OhneScanner, TheSourcesOfferNoScanner)
{
    if (!platform::Scanner::instance().devices().isEmpty())
        GTEST_SKIP() << "SANE of this process was started with the test device";
    TdlgDokumentErfassen dlg;
    EXPECT_EQ(dlg.cmbQuelle->count(), 2);
}

} // namespace

TEST_F(Erfassen, TheDateDropsDownACalendar)
{
    TdlgDokumentErfassen dlg;
    dlg.dfDokumentDatum->setText(QStringLiteral("03.02.2007"));
    auto* kalender = dlg.dfDokumentDatum->findChild<QAction*>(QStringLiteral("DatumKalender"));
    ASSERT_NE(kalender, nullptr);
    QDate gezeigt;
    QTimer::singleShot(0, [&] {
        auto* p = dynamic_cast<px::controls::TFormPopupDatePicker*>(QApplication::activePopupWidget());
        if (!p)
            return;
        gezeigt = p->DatePicker()->selectedDate();
        p->DatePicker()->setSelectedDate(QDate(2007, 2, 14));
        emit p->DatePicker()->clicked(QDate(2007, 2, 14));
    });
    kalender->trigger();
    EXPECT_EQ(gezeigt, QDate(2007, 2, 3));
    EXPECT_EQ(dlg.dfDokumentDatum->text(), QStringLiteral("14.02.2007"));
}

TEST_F(Erfassen, TheHelpPanelFollowsTheGroupBeingFilledIn)
{
    TdlgDokumentErfassen dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    EXPECT_TRUE(dlg.lblHilfe->text().startsWith(QStringLiteral("Wählen Sie aus welcher Quelle")));
    dlg.dfDokumentName->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.lblHilfe->text().startsWith(QStringLiteral("Vergeben Sie einen Namen")));
    dlg.cmbQuelle->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.lblHilfe->text().startsWith(QStringLiteral("Wählen Sie aus welcher Quelle")));
    dlg.SetDatei(Datei(QStringLiteral("brief.txt")));
    ASSERT_TRUE(dlg.Weiter());
    EXPECT_TRUE(dlg.lblHilfe->text().startsWith(QStringLiteral("Wählen Sie hier wo Ihr Dokument abgelegt werden soll")));
}

TEST_F(Erfassen, EnterGoesOnFromPageToPageAndFinishesOnTheLast)
{
    TdlgDokumentErfassen dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.SetDatei(Datei(QStringLiteral("quittung.txt")));
    dlg.FrameDokumentOrdner->SetAuswahl(24, true);
    // Weiter clicked with the mouse keeps the focus, as a user's click leaves it.
    dlg.btnWeiter->setFocus();
    for (int seite = 0; seite < 3; ++seite) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(dlg.isVisible()) << "page " << seite;
    }
    EXPECT_EQ(QApplication::focusWidget(), dlg.btnFertig);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM DokumentInOrdner WHERE DokumentOrdnerID = 24 AND DokumentID = %1").arg(dlg.DokumentID())), 1);
}
