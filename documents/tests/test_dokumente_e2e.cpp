// End to end on the sample database through the program's own wiring: the page from the bar
// button, its folder, list and details, the search folder, the booking details' documents frame,
// and deleting a stored copy.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "controls/set/uVeltrumControls.h"
#include "documents/capture/frmNeuesDokument.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/frmDokumente.h"
#include "documents/links/FrameDMSZuordnung.h"
#include "documents/meters/frmVbdatenSWH.h"
#include "documents/preview/FrameVorschau.h"
#include "documents/search/uDokumentSuche.h"
#include "documents/store/FrameDokumentTabelle.h"
#include "documents/types/FrameKeyword.h"
#include "documents/vehicles/frmVerbrauchsdaten.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/settings/uObjUser.h"
#include "platform/scanner/Scanner.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"
#include "testsupport/Sane.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::documents;
using px::bookings::e2e::Wert;

namespace {

class DokumenteE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    QString archiv;
    int buchung = 0;

    void SetUp() override
    {
        // SANE sees only its test device (SANE reads the folder once per process).
        px::test::SaneNur("test\n");
        ProgrammAmBeispiel::SetUp();
        archiv = ObjUser().GetDokumentePfad();
        ASSERT_TRUE(QDir().mkpath(archiv));
        {
            QPdfWriter pdf(archiv + QStringLiteral("901.pdf"));
            QPainter maler(&pdf);
            QFont f = maler.font();
            f.setPointSize(24);
            maler.setFont(f);
            maler.drawText(300, 800, QStringLiteral("Rechnung Nr. R-2007-17"));
            maler.drawText(300, 1400, QStringLiteral("Heizungswartung 184,50 EUR"));
        }
        QImage scan(600, 400, QImage::Format_RGB32);
        scan.fill(QColor(230, 230, 210));
        ASSERT_TRUE(scan.save(archiv + QStringLiteral("902.jpg"), "JPEG", 90));
        QFile text(QDir(archiv).filePath(QStringLiteral("../notiz.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Termin Schornsteinfeger");
        text.close();
        buchung = Wert(QStringLiteral("SELECT Min(BuchungID) FROM Buchung WHERE BetragEUR < 0 AND Standort <> 2")).toInt();
        ASSERT_GT(buchung, 0);
        // The sample file may come from an earlier test of this program.
        for (const char* t : {"Dokument_Keyword", "DokumentInOrdner", "Dokument_Zuordnung", "Dokumente"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Sql(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Dateiname, DateiPfad, DateiExt, Original, Notiz, DokumentArtID, Datum) VALUES "
                           "(901, 'Rechnung Heizung', '901.pdf', '%1', '.pdf', 0, 'Wartung', 2, 39120), "
                           "(902, 'Scan Quittung', '902.jpg', '%1', '.jpg', 0, '', 1, 39150), "
                           "(903, 'Notiz Schornstein', 'notiz.txt', '%2/', '.txt', -1, '', 1, 39152)")
                .arg(archiv, QFileInfo(text.fileName()).absolutePath()));
        Sql(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentOrdnerID, DokumentID) VALUES (1, 901), (20, 901), (1, 902), (1, 903)"));
        Sql(QStringLiteral("INSERT INTO Dokument_Keyword (KeywordID, DokumentID, Wert, Datum, Betrag) VALUES (2, 901, 'R-2007-17', 0, 0), "
                           "(6, 901, '184,50', 0, 184.5)"));
        Sql(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID) VALUES (901, %1)").arg(buchung));
        Sql(QStringLiteral("UPDATE Buchung SET AnzahlDokumente = 1 WHERE BuchungID = %1").arg(buchung));
    }
    static void Sql(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
};

TEST_F(DokumenteE2E, ThePageListsShowsSearchesAndDeletes)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDokumentenverwaltung")));
    TFormDokumente* f = FormDokumente();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FrameDokumentOrdner->GetFocusedOrdnerID(), 1);
    EXPECT_EQ(f->FrameDokumente->tblDokumente->model()->rowCount(), 3);
    // The details at once, stored for the next visit.
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mDetails")));
    EXPECT_TRUE(ObjUser().GetDMSZeigeDetails());
    ASSERT_TRUE(f->FrameDokumente->LocateDokument(901));
    f->FrameVorschau->Laden();
    EXPECT_EQ(f->FrameVorschau->Art(), VorschauArt::Pdf);
    ASSERT_EQ(f->FrameKeywords->tblKeywords->rowCount(), 2);
    EXPECT_EQ(f->FrameKeywords->tblKeywords->item(1, 1)->text().toStdString(), "R-2007-17");
    ASSERT_EQ(f->FrameZuordnung->Zeilen().size(), 1);
    EXPECT_TRUE(f->FrameZuordnung->Zeilen().first().auswahlVorhanden);
    // The folder "Wohnen" lists the PDF filed there too.
    ASSERT_TRUE(f->FrameDokumentOrdner->FocusOrdner(20, false));
    EXPECT_EQ(f->FrameDokumente->tblDokumente->model()->rowCount(), 1);
    // The search by a search-word value, shown in "Suchergebnisse".
    TSuchAnfrage a;
    a.begriff = QStringLiteral("r-2007");
    ASSERT_EQ(DokumentSuchenAusfuehren(GlobalDatabase, a), 1);
    f->FrameDokumentOrdner->SetSuchergebnisse(true);
    ASSERT_TRUE(f->FrameDokumentOrdner->FocusOrdner(OrdnerSuchergebnisse, false));
    ASSERT_EQ(f->FrameDokumente->tblDokumente->model()->rowCount(), 1);
    EXPECT_EQ(f->FrameDokumente->GetDokumentID(), 901);
    f->FrameVorschau->Laden();
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("dokumente.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Dokumente"));

    // The booking details' documents frame lists the PDF for its booking.
    shell::TShellDienste& d = shell::ShellDienste();
    std::unique_ptr<QWidget> rahmen(d.DokumenteFrame(nullptr));
    d.DokumenteFuerBuchungen(rahmen.get(), {buchung});
    auto* liste = qobject_cast<TFrameDokumente*>(rahmen.get());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->GetDokumentIDs(), (QList<int>{901}));

    // Deleting the scan removes its stored copy; the linked text file stays.
    ASSERT_TRUE(f->FrameDokumentOrdner->FocusOrdner(1, false));
    ASSERT_TRUE(f->FrameDokumente->LocateDokument(902));
    boxes->requests();
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [] {
        if (auto* info = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            info->accept();
    });
    schliesser.start(0);
    ASSERT_TRUE(f->FrameDokumente->DokumenteLoeschen(true));
    EXPECT_FALSE(QFile::exists(archiv + QStringLiteral("902.jpg")));
    EXPECT_TRUE(QFile::exists(archiv + QStringLiteral("901.pdf")));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Dokumente WHERE DokumentID = 902")).toInt(), 0);
    // Export: a copy through a temporary file; a target that can't be written leaves nothing.
    QTemporaryDir ziel;
    const QString kopie = ziel.filePath(QStringLiteral("Rechnung.pdf"));
    ASSERT_TRUE(DateiExportieren(archiv + QStringLiteral("901.pdf"), kopie));
    QFile quelle(archiv + QStringLiteral("901.pdf")), b(kopie);
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(quelle.readAll(), b.readAll());
    EXPECT_FALSE(DateiExportieren(archiv + QStringLiteral("901.pdf"), ziel.filePath(QStringLiteral("fehlt/Rechnung.pdf"))));
    EXPECT_FALSE(DateiExportieren(archiv + QStringLiteral("fehlt.pdf"), ziel.filePath(QStringLiteral("x.pdf"))));
    EXPECT_FALSE(QFile::exists(ziel.filePath(QStringLiteral("x.pdf"))));
    // Printing the PDF: its page on the printer (here a PDF file read back by poppler's tools).
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ziel.filePath(QStringLiteral("druck.pdf")));
    ASSERT_TRUE(DokumentDrucken(archiv + QStringLiteral("901.pdf"), drucker));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {ziel.filePath(QStringLiteral("druck.pdf"))});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    QPrinter nichts(QPrinter::HighResolution);
    nichts.setOutputFormat(QPrinter::PdfFormat);
    nichts.setOutputFileName(ziel.filePath(QStringLiteral("nichts.pdf")));
    EXPECT_FALSE(DokumentDrucken(QDir(archiv).filePath(QStringLiteral("../notiz.txt")), nichts));
    // A double click on the PDF's booking link opens the booking centre on the booking's account.
    ASSERT_TRUE(f->FrameDokumente->LocateDokument(901));
    f->FrameZuordnung->tblZuordnung->setCurrentCell(0, 1);
    f->FrameZuordnung->GeheZuZiel();
    ASSERT_NE(px::bookings::FormBuchungscenter(), nullptr);
    EXPECT_EQ(px::bookings::FormBuchungscenter()->KontoID(), Wert(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt());

    // Links to an account, a meter and a vehicle open their pages on the object.
    Sql(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, KontoID) VALUES (901, 1)"));
    Sql(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, VerbraucherID) VALUES (901, 1)"));
    Sql(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, FahrzeugID) VALUES (901, 2)"));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDokumentenverwaltung")));
    ASSERT_TRUE(f->FrameDokumente->LocateDokument(901));
    ASSERT_EQ(f->FrameZuordnung->Zeilen().size(), 4);
    const auto zeile = [&](int art) {
        for (int r = 0; r < f->FrameZuordnung->Zeilen().size(); ++r)
            if (f->FrameZuordnung->Zeilen().at(r).art == art)
                return r;
        return -1;
    };
    f->FrameZuordnung->tblZuordnung->setCurrentCell(zeile(zuordnung::Konto), 1);
    f->FrameZuordnung->GeheZuZiel();
    ASSERT_NE(px::accounts::FormKontoBearbeiten(), nullptr);
    EXPECT_EQ(px::accounts::FormKontoBearbeiten()->ShownKontoID(), 1);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDokumentenverwaltung")));
    ASSERT_TRUE(f->FrameDokumente->LocateDokument(901));
    f->FrameZuordnung->tblZuordnung->setCurrentCell(zeile(zuordnung::Verbraucher), 1);
    f->FrameZuordnung->GeheZuZiel();
    ASSERT_NE(FormVbdatenSWH(), nullptr);
    EXPECT_EQ(FormVbdatenSWH()->AktuellerZaehler(), 1);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDokumentenverwaltung")));
    ASSERT_TRUE(f->FrameDokumente->LocateDokument(901));
    f->FrameZuordnung->tblZuordnung->setCurrentCell(zeile(zuordnung::Fahrzeug), 1);
    f->FrameZuordnung->GeheZuZiel();
    ASSERT_NE(FormVerbrauchsdaten(), nullptr);
    EXPECT_EQ(FormVerbrauchsdaten()->AktuellesFahrzeug(), 2);
}

TEST_F(DokumenteE2E, ACapturedPdfIsFiledTypedAndLinked)
{
    QString pdfPfad = QDir(archiv).filePath(QStringLiteral("../eingang.pdf"));
    {
        QPdfWriter pdf(pdfPfad);
        QPainter maler(&pdf);
        maler.drawText(300, 800, QStringLiteral("Versicherungsschein"));
    }
    QFile text(QDir(archiv).filePath(QStringLiteral("../hinweis.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Bitte aufbewahren");
    text.close();
    bool gelaufen = false;
    QTimer fahrer;
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        TdlgDokumentErfassen* dlg = OffeneErfassung();
        if (!dlg || !dlg->isVisible() || gelaufen)
            return;
        gelaufen = true;
        dlg->SetDatei(pdfPfad);
        dlg->dfDokumentName->setText(QStringLiteral("Rechnung Versicherung"));
        dlg->SetDokumentArtID(2);
        ASSERT_TRUE(dlg->Weiter());
        dlg->FrameDokumentOrdner->SetAuswahl(1, true);
        dlg->FrameDokumentOrdner->SetAuswahl(2, true);
        ASSERT_TRUE(dlg->Weiter());
        for (TFrameKeywordEdit* e : dlg->FrameKeywords->Editoren()) {
            if (e->lblKeyword->text() == QLatin1String("Rechnungsnummer"))
                e->dfWert->setText(QStringLiteral("VS-88"));
            if (e->lblKeyword->text() == QLatin1String("Betrag"))
                e->dfWert->setText(QStringLiteral("312,00"));
        }
        ASSERT_TRUE(dlg->Weiter());
        dlg->FrameZuordnung->AddZuordnung(zuordnung::Buchung, buchung);
        dlg->Fertigstellen();
    });
    fahrer.start(0);
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeuesDokument")));
    fahrer.stop();
    ASSERT_TRUE(gelaufen);
    const int id = Wert(QStringLiteral("SELECT DokumentID FROM Dokumente WHERE Name = 'Rechnung Versicherung'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(QFile::exists(archiv + QString::number(id) + QStringLiteral(".pdf")));
    EXPECT_EQ(Wert(QStringLiteral("SELECT DokumentArtID FROM Dokumente WHERE DokumentID = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM DokumentInOrdner WHERE DokumentID = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Dokument_Keyword WHERE DokumentID = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT AnzahlDokumente FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt(), 2);
    // The search finds it by a search-word value; a linked text file is captured as a link.
    TSuchAnfrage a;
    a.begriff = QStringLiteral("vs-88");
    EXPECT_EQ(DokumentSuchenAusfuehren(GlobalDatabase, a), 1);
    TDokumentErfassung verknuepft;
    verknuepft.datei = QFileInfo(text).absoluteFilePath();
    verknuepft.inhaltNeu = true;
    verknuepft.verknuepfung = true;
    verknuepft.name = QStringLiteral("Hinweis");
    verknuepft.ordner = {1};
    QString fehler;
    ASSERT_TRUE(DokumentSpeichern(GlobalDatabase, verknuepft, fehler));
    EXPECT_NE(Wert(QStringLiteral("SELECT Original FROM Dokumente WHERE DokumentID = %1").arg(verknuepft.dokumentId)).toInt(), 0);
    // A scan from the test device, stored as its JPEG copy; deleting it removes the copy.
    bool gescannt = false;
    QTimer scanner;
    QObject::connect(&scanner, &QTimer::timeout, [&] {
        TdlgDokumentErfassen* dlg = OffeneErfassung();
        if (!dlg || !dlg->isVisible() || gescannt)
            return;
        gescannt = true;
        ASSERT_GT(dlg->cmbQuelle->count(), 3);
        dlg->cmbQuelle->setCurrentIndex(3);
        TdlgDokumentErfassen::ScanExtras() = {{QStringLiteral("test-picture"), QStringLiteral("Color pattern")}};
        ASSERT_TRUE(dlg->Scannen(dlg->cmbQuelle->currentData().toString(), QStringLiteral("Color"), 75));
        dlg->dfDokumentName->setText(QStringLiteral("Scan Tankquittung"));
        dlg->resize(900, 600);
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(dlg, QStringLiteral("dokument-erfassen.png"));
        px::test::ExpectLesbar(dlg, QStringLiteral("Dokument erfassen"));
        ASSERT_TRUE(dlg->Weiter());
        dlg->FrameDokumentOrdner->SetAuswahl(1, true);
        ASSERT_TRUE(dlg->Weiter());
        ASSERT_TRUE(dlg->Weiter());
        dlg->Fertigstellen();
    });
    scanner.start(0);
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeuesDokument")));
    scanner.stop();
    ASSERT_TRUE(gescannt);
    const int scan = Wert(QStringLiteral("SELECT DokumentID FROM Dokumente WHERE Name = 'Scan Tankquittung'")).toInt();
    ASSERT_GT(scan, 0);
    const QString jpg = archiv + QString::number(scan) + QStringLiteral(".jpg");
    EXPECT_TRUE(QFile::exists(jpg));
    ASSERT_TRUE(DokumenteLoeschenAlle(GlobalDatabase, {scan}));
    EXPECT_FALSE(QFile::exists(jpg));
    // The booking details list both documents of the booking.
    shell::TShellDienste& d = shell::ShellDienste();
    std::unique_ptr<QWidget> rahmen(d.DokumenteFrame(nullptr));
    d.DokumenteFuerBuchungen(rahmen.get(), {buchung});
    EXPECT_EQ(qobject_cast<TFrameDokumente*>(rahmen.get())->tblDokumente->model()->rowCount(), 2);
}

TEST_F(DokumenteE2E, ADoubleClickWithTheDetailsHiddenShowsThemAndWithThemShownOpens)
{
    ObjUser().SetDMSZeigeDetails(false);
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Dokumente")}));
    TFormDokumente* f = FormDokumente();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->DetailsSichtbar());
    auto doppelklick = [f](int id) {
        ASSERT_TRUE(f->FrameDokumente->LocateDokument(id));
        QAbstractItemView* t = f->FrameDokumente->tblDokumente;
        const QModelIndexList zeilen = t->selectionModel()->selectedRows();
        ASSERT_EQ(zeilen.size(), 1);
        const QRect r = t->visualRect(zeilen.first().siblingAtColumn(TFrameDokumente::colName));
        ASSERT_TRUE(r.isValid());
        t->window()->activateWindow();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    };
    const qsizetype boxenVorher = boxes->requests().size();
    doppelklick(902);
    EXPECT_TRUE(f->DetailsSichtbar()) << "the double click shows the details";
    EXPECT_TRUE(ObjUser().GetDMSZeigeDetails());
    EXPECT_EQ(boxes->requests().size(), boxenVorher) << "nothing was opened";
    EXPECT_EQ(f->FrameDokumente->GetDokumentID(), 902);
    // Shown, the double click opens the document: its missing file is reported.
    ASSERT_TRUE(QFile::remove(archiv + QStringLiteral("902.jpg")));
    doppelklick(902);
    ASSERT_GT(boxes->requests().size(), boxenVorher);
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("nicht gefunden"))) << boxes->requests().last().text.toStdString();
    EXPECT_TRUE(f->DetailsSichtbar());
}

} // namespace

// The sample database as shipped: its documents lie beside it and open in the preview.
using BeispielDokumente = px::bookings::e2e::ProgrammAmBeispiel;

TEST_F(BeispielDokumente, ThePdfTheScanAndTheNoteOfTheSampleAreThere)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDokumentenverwaltung")));
    TFormDokumente* f = FormDokumente();
    ASSERT_NE(f, nullptr);
    if (!ObjUser().GetDMSZeigeDetails()) {
        ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mDetails")));
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Dokumente")).toInt(), 3);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Dokument_Zuordnung WHERE BuchungID > 0 OR KontoID > 0 OR AdresseID > 0")).toInt(), 3);
    for (int id : {1, 2, 3}) {
        const int ordner = Wert(QStringLiteral("SELECT Min(DokumentOrdnerID) FROM DokumentInOrdner WHERE DokumentID = %1").arg(id)).toInt();
        ASSERT_TRUE(f->FrameDokumentOrdner->FocusOrdner(ordner, false));
        ASSERT_TRUE(f->FrameDokumente->LocateDokument(id)) << id;
        f->FrameVorschau->Laden();
        QString pfad;
        GlobalDzoAs<TdzoDokumente>(GlobalDzo::Dokumente)->GetDokumentPfad(id, pfad);
        EXPECT_TRUE(QFileInfo::exists(pfad)) << pfad.toStdString();
        EXPECT_EQ(f->FrameVorschau->Art(), id == 1 ? VorschauArt::Pdf : id == 2 ? VorschauArt::Bild : VorschauArt::Text) << id;
    }
}
