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
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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
    static void Dialog(std::function<void(TFormDruDlg&)> tun)
    {
        QTimer::singleShot(0, [tun] {
            auto* d = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            tun(*d);
        });
    }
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
        f.close();
        d.reject();
    });
    EXPECT_FALSE(f.PrintReport(bericht, 1));
    EXPECT_TRUE(Dateien().isEmpty()) << "the preview alone prints nothing";
}

} // namespace
} // namespace px::reports
