// The print window: direct printing, all pages and page lists through the dialog onto test printers
// that write PDF files, the preview's zoom and paging, and reported print errors.
#include "reports/print/frmDruDlg.h"
#include "reports/print/frmDrucken.h"
#include "reports/print/tests/PdfLesen.h"
#include "reports/print/tests/TestDrucker.h"

#include "base/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace px::reports {
namespace {

using namespace test;

class TSeitenBericht : public shell::TDruckBericht {
public:
    int SeitenZahl(const QSizeF&) override { return 6; }
    void MaleSeite(QPainter& p, int seite, const QSizeF& groesse) override
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(QRectF(QPointF(28, 28), groesse - QSizeF(56, 56)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Seite %1").arg(seite));
    }
};

class DruckenTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<TTestDrucker> drucker = std::make_shared<TTestDrucker>(dir.path());
    TSeitenBericht bericht;
    void SetUp() override { SetDruckerListe(drucker); }
    void TearDown() override { SetDruckerListe(nullptr); }
    QStringList Dateien() const { return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    QString Pfad(const QString& f) const { return dir.filePath(f); }
    static void Dialog(std::function<void(TFormDruDlg&)> tun) { test::DialogAntwort(std::move(tun)); }
};

TEST_F(DruckenTest, PageListPrintsOneJobPerPageWithTheDialogsChoice)
{
    Dialog([](TFormDruDlg& d) {
        d.CBName()->setCurrentIndex(1);
        d.Drucker()->setPageOrientation(QPageLayout::Landscape);
        d.RbSeiten()->setChecked(true);
        d.EditSeiten()->setText(QStringLiteral("3;5"));
        d.Anzahl()->setValue(2);
        d.BtnOKClick();
    });
    TFormDrucken f;
    EXPECT_TRUE(f.PrintReport(bericht, 1));
    const QStringList dateien = Dateien();
    ASSERT_EQ(dateien.size(), 2);
    for (const QString& d : dateien)
        EXPECT_TRUE(d.startsWith(QStringLiteral("job1-"))) << "the dialog's printer";
    for (int i = 0; i < 2; ++i) {
        const QString datei = Pfad(dateien[i]);
        const QList<QSizeF> seiten = PdfSeiten(datei);
        ASSERT_EQ(seiten.size(), 2) << "two copies";
        EXPECT_GT(seiten[0].width(), seiten[0].height()) << "landscape";
        const QString text = PdfText(datei);
        EXPECT_EQ(text.count(QStringLiteral("Seite %1").arg(i == 0 ? 3 : 5)), 2) << qPrintable(text);
        EXPECT_EQ(Lauf(QStringLiteral("qpdf"), {QStringLiteral("--check"), datei}).code, 0);
    }
}

TEST_F(DruckenTest, AllPagesAndCancel)
{
    Dialog([](TFormDruDlg& d) { d.BtnOKClick(); });
    TFormDrucken alle;
    EXPECT_TRUE(alle.PrintReport(bericht, 2));
    ASSERT_EQ(Dateien().size(), 1);
    EXPECT_EQ(PdfSeiten(Pfad(Dateien()[0])).size(), 6);

    Dialog([](TFormDruDlg& d) { d.reject(); });
    TFormDrucken abgebrochen;
    EXPECT_FALSE(abgebrochen.PrintReport(bericht, 1)) << "a receipt series stops here";
    EXPECT_EQ(Dateien().size(), 1);
}

TEST_F(DruckenTest, DirectModePrintsWithoutDialog)
{
    TFormDrucken f;
    EXPECT_TRUE(f.PrintReport(bericht, 0));
    ASSERT_EQ(Dateien(), QStringList{QStringLiteral("job0-01.pdf")});
    EXPECT_TRUE(PdfText(Pfad(Dateien()[0])).contains(QStringLiteral("Seite 6")));
}

TEST_F(DruckenTest, PrintErrorsAreReportedInEveryMode)
{
    drucker->Kaputt = true;
    struct Fall {
        int modus;
        const char* seiten; // nullptr: all pages
    };
    for (const Fall& fall : {Fall{0, nullptr}, Fall{1, nullptr}, Fall{1, "2;4"}}) {
        auto msg = std::make_shared<ScriptedMsgBoxHandler>();
        ScopedMsgBoxHandler scope(msg);
        if (fall.modus == 1)
            Dialog([fall](TFormDruDlg& d) {
                if (fall.seiten) {
                    d.RbSeiten()->setChecked(true);
                    d.EditSeiten()->setText(QString::fromUtf8(fall.seiten));
                }
                d.BtnOKClick();
            });
        TFormDrucken f;
        EXPECT_FALSE(f.PrintReport(bericht, fall.modus)) << fall.modus;
        ASSERT_EQ(msg->requests().size(), fall.seiten ? 2 : 1) << fall.modus << " one message per failed job";
        EXPECT_TRUE(msg->requests()[0].text.startsWith(QStringLiteral("Der Ausdruck auf"))) << qPrintable(msg->requests()[0].text);
        EXPECT_EQ(msg->requests()[0].kind, mtError);
    }
}

TEST_F(DruckenTest, PreviewZoomAndPaging)
{
    TFormDrucken f;
    Dialog([&f](TFormDruDlg& d) {
        d.BtnUserDef()->click(); // "Vorschau"
        EXPECT_TRUE(f.isVisible());
        // As large as the screen, also where no window manager maximizes it.
        ASSERT_NE(f.screen(), nullptr);
        EXPECT_GE(f.width(), f.screen()->availableGeometry().width() * 9 / 10);
        EXPECT_GE(f.height(), f.screen()->availableGeometry().height() * 9 / 10);
        EXPECT_EQ(f.Vorschau()->pageCount(), 6);
        EXPECT_EQ(f.Panel(0)->text(), QStringLiteral("6 Seite(n)"));
        EXPECT_EQ(f.Panel(1)->text(), QStringLiteral("S1"));
        f.CBZoomStufe()->setCurrentIndex(7);
        EXPECT_EQ(f.Vorschau()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        f.CBZoomStufe()->setCurrentIndex(8);
        EXPECT_EQ(f.Vorschau()->zoomMode(), QPrintPreviewWidget::FitInView);
        f.CBZoomStufe()->setCurrentIndex(5);
        EXPECT_EQ(f.Vorschau()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_DOUBLE_EQ(f.Vorschau()->zoomFactor(), 1.5);
        f.BtnNaechsteSeiteClick();
        f.BtnNaechsteSeiteClick();
        EXPECT_EQ(f.Panel(1)->text(), QStringLiteral("S3"));
        f.BtnVorherigeSeiteClick();
        EXPECT_EQ(f.Panel(1)->text(), QStringLiteral("S2"));
        f.CBZoomStufe()->setCurrentIndex(8);
        f.showNormal();
        f.resize(900, 700);
        Bildschirmfoto(f, QStringLiteral("druckvorschau"));
        f.close();
        d.reject();
    });
    EXPECT_FALSE(f.PrintReport(bericht, 1));
    EXPECT_TRUE(Dateien().isEmpty()) << "the preview alone prints nothing";
}


// A system without printers: the dialog offers a PDF file, says so, and prints into the file named.
class TOhneDrucker : public TSystemDrucker {
protected:
    QStringList SystemNamen() const override { return {}; }
};

TEST_F(DruckenTest, WithoutPrinterTheDialogOffersAPdfFileAndSaysSo)
{
    SetDruckerListe(std::make_shared<TOhneDrucker>());
    const QString ziel = Pfad(QStringLiteral("ausdruck.pdf"));
    int gefragt = 0;
    PdfDateiWahl() = [&](QWidget*, const QString&) {
        // The first answer is a cancelled file dialog: back in the print dialog, nothing printed.
        return ++gefragt == 1 ? QString() : ziel;
    };
    Dialog([&](TFormDruDlg& d) {
        EXPECT_EQ(d.CBName()->currentText(), kPdfDateiDrucker);
        EXPECT_TRUE(d.LblKeinDrucker()->isVisible());
        EXPECT_EQ(d.LblKeinDrucker()->text(), kKeinDruckerHinweis);
        EXPECT_EQ(d.LblTyp()->text(), QStringLiteral("PDF-Datei"));
        Bildschirmfoto(d, QStringLiteral("druckdialog-ohne-drucker"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "the file dialog was cancelled";
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    TFormDrucken f;
    EXPECT_TRUE(f.PrintReport(bericht, 1));
    EXPECT_EQ(gefragt, 2);
    ASSERT_TRUE(QFile::exists(ziel));
    EXPECT_EQ(PdfSeiten(ziel).size(), 6);
    EXPECT_TRUE(PdfText(ziel).contains(QStringLiteral("Seite 6")));

    // The direct mode asks for the file as well.
    const QString direkt = Pfad(QStringLiteral("direkt.pdf"));
    PdfDateiWahl() = [&](QWidget*, const QString&) { return direkt; };
    TFormDrucken g;
    EXPECT_TRUE(g.PrintReport(bericht, 0));
    EXPECT_TRUE(QFile::exists(direkt));
    PdfDateiWahl() = nullptr;
}

// An empty printer list: OK says there is no printer and the dialog stays; nothing closes silently.
class TLeer : public TDruckerListe {
public:
    QStringList Namen() const override { return {}; }
    int Standard() const override { return -1; }
    std::unique_ptr<QPrinter> Drucker(int) const override { return nullptr; }
};

TEST_F(DruckenTest, NoPrinterAtAllIsToldOnOk)
{
    SetDruckerListe(std::make_shared<TLeer>());
    auto msg = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(msg);
    Dialog([](TFormDruDlg& d) {
        EXPECT_TRUE(d.LblKeinDrucker()->isVisible());
        d.BtnOKClick();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    TFormDrucken f;
    EXPECT_FALSE(f.PrintReport(bericht, 1));
    ASSERT_EQ(msg->requests().size(), 1);
    EXPECT_EQ(msg->requests()[0].text, QStringLiteral("Es ist kein Drucker eingerichtet. Bitte richten Sie einen Drucker ein."));
}

TEST_F(DruckenTest, PreviewSavesThePdf)
{
    const QString ziel = Pfad(QStringLiteral("vorschau.pdf"));
    PdfDateiWahl() = [&](QWidget*, const QString&) { return ziel; };
    TFormDrucken f;
    Dialog([&f](TFormDruDlg& d) {
        d.BtnUserDef()->click();
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("btnSpeichern")), Qt::LeftButton);
        f.close();
        d.reject();
    });
    EXPECT_FALSE(f.PrintReport(bericht, 1));
    PdfDateiWahl() = nullptr;
    ASSERT_TRUE(QFile::exists(ziel));
    EXPECT_EQ(PdfSeiten(ziel).size(), 6);
    EXPECT_TRUE(PdfText(ziel).contains(QStringLiteral("Seite 1")));
}

} // namespace
} // namespace px::reports
