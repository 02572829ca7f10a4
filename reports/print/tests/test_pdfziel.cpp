// The PDF target dialog and the statement period dialog.
#include "reports/print/frmKontoauszugPdf.h"
#include "reports/print/frmPDFExport.h"
#include "reports/print/uPdfZiel.h"
#include "reports/print/tests/TestDrucker.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "shell/pdf/PdfExport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace px::reports {
namespace {

TEST(PdfZiel, FileNames)
{
    struct Fall {
        const char* ein;
        const char* aus;
    };
    const Fall faelle[] = {
        {"auszug", "/doks/auszug.pdf"},
        {"x.PDF", "/doks/x.PDF"},
        {"a.pdf.txt", "/doks/a.pdf.txt.pdf"},
        {"/tmp/ziel/konto", "/tmp/ziel/konto.pdf"},
        {"  name.pdf ", "/doks/name.pdf"},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PdfZielDatei(QString::fromUtf8(f.ein), QStringLiteral("/doks")), QString::fromUtf8(f.aus)) << f.ein;
}

TEST(PdfZiel, ExistingFileIsReplacedOnlyAfterYes)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("da.pdf"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        auto msg = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
        ScopedMsgBoxHandler scope(msg);
        EXPECT_EQ(PdfZielPruefen(datei), QString());
        ASSERT_EQ(msg->requests().size(), 1);
        EXPECT_EQ(msg->requests()[0].kind, mtConfirmation);
    }
    {
        auto msg = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
        ScopedMsgBoxHandler scope(msg);
        EXPECT_EQ(PdfZielPruefen(datei), datei);
    }
    {
        // A target that cannot be opened for writing (here a folder of that name) is refused with the warning.
        const QString ordner = dir.filePath(QStringLiteral("ordner.pdf"));
        ASSERT_TRUE(QDir().mkpath(ordner));
        auto msg = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
        ScopedMsgBoxHandler scope(msg);
        EXPECT_EQ(PdfZielPruefen(ordner), QString());
        ASSERT_EQ(msg->requests().size(), 2);
        EXPECT_TRUE(msg->requests()[1].text.startsWith(QStringLiteral("Die Datei kann nicht überschrieben werden.")));
    }
}

TEST(PdfZiel, DialogStoresAllSixBitsAndPutsABareNameIntoTheDocuments)
{
    InstallPdfZielDialog();
    ObjUser().SetExportPDF(1 | 2 | 16);
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TFormPDFExport*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("PDF-Ausgabe"));
        EXPECT_TRUE(form->Box(2)->isVisibleTo(form)) << "all six options are offered";
        EXPECT_TRUE(form->Box(1)->isChecked());
        EXPECT_TRUE(form->Box(2)->isChecked());
        form->Box(4)->setChecked(true);
        form->EditFileName()->setText(QStringLiteral("h61_ziel"));
        test::Bildschirmfoto(*form, QStringLiteral("pdf-ausgabe"));
        form->BtnOkClick();
    });
    ASSERT_TRUE(shell::ExportPdfStart(0));
    shell::PdfExport()->AddText(QStringLiteral("Inhalt"));
    shell::ExportPdfEnd();
    EXPECT_EQ(ObjUser().GetExportPDF(), 1 | 2 | 4 | 16) << "the contents bit is kept like the others";
    const QString datei = QDir(platform::documentsDir()).filePath(QStringLiteral("h61_ziel.pdf"));
    EXPECT_EQ(shell::PdfExportFileName(), datei);
    EXPECT_TRUE(QFile::exists(datei));
    QFile::remove(datei);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(shell::ExportPdfStart(0)) << "closed without OK";
    EXPECT_EQ(shell::PdfExport(), nullptr);
    shell::SetPdfExportDialog({});
}

QDateTime Jetzt() { return QDateTime(QDate(2006, 5, 17), QTime(14, 30)); }

TEST(KontoauszugZeitraum, DefaultsAndEnd)
{
    // Today: runs up to now; an earlier day: that whole day.
    TKontoauszugZeitraum heute(0, 0, 0, Jetzt());
    EXPECT_EQ(heute.Von(), QDateTime(QDate(2006, 5, 17), QTime(0, 0)));
    EXPECT_EQ(heute.Ende(), Jetzt());
    TKontoauszugZeitraum frueher(0, toDayNumber(QDate(2006, 4, 1)), toDayNumber(QDate(2006, 4, 30)), Jetzt());
    EXPECT_EQ(frueher.Von().date(), QDate(2006, 4, 1));
    EXPECT_EQ(frueher.Ende(), QDateTime(QDate(2006, 5, 1), QTime(0, 0)));
    // The next statement starts where the last one ended.
    const double letztes = toDayNumber(QDateTime(QDate(2006, 5, 1), QTime(9, 15)));
    TKontoauszugZeitraum weiter(letztes, toDayNumber(QDate(2006, 1, 1)), 0, Jetzt());
    EXPECT_EQ(weiter.Von(), QDateTime(QDate(2006, 5, 1), QTime(9, 15)));
    // A period beyond today ends today.
    TKontoauszugZeitraum zukunft(0, 0, toDayNumber(QDate(2006, 12, 31)), Jetzt());
    EXPECT_EQ(zukunft.Bis(), QDate(2006, 5, 17));
}

TEST(KontoauszugZeitraum, FieldRules)
{
    TKontoauszugZeitraum z(0, toDayNumber(QDate(2006, 4, 1)), toDayNumber(QDate(2006, 4, 30)), Jetzt());
    z.SetBis(QDate(2006, 3, 15)); // before "von", not today: "von" follows
    EXPECT_EQ(z.Von().date(), QDate(2006, 3, 15));
    EXPECT_EQ(z.Bis(), QDate(2006, 3, 15));
    z.SetBis(QDate(2006, 6, 1)); // after today
    EXPECT_EQ(z.Bis(), QDate(2006, 5, 17));
    z.SetVon(QDateTime(QDate(2006, 5, 20), QTime(8, 0))); // after now
    EXPECT_EQ(z.Von(), Jetzt());
    z.SetBis(QDate(2006, 5, 10));
    z.SetVon(QDateTime(QDate(2006, 5, 12), QTime(8, 0))); // after "bis", which is not today
    EXPECT_EQ(z.Bis(), QDate(2006, 5, 12));
    z.SetVon(QDateTime());
    EXPECT_EQ(z.Bis(), QDate(2006, 5, 12)) << "an invalid value is ignored";
}

TEST(KontoauszugPdf, DialogHandsBackThePeriodAsDates)
{
    ObjUser().SetDatumKontoAuszug(0);
    TFormKontoauszugPdf form(0, toDayNumber(QDate(2006, 4, 1)), toDayNumber(QDate(2006, 4, 30)));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PDF-Ausgabe Buchungen"));
    EXPECT_FALSE(form.DeditVon()->isEnabled());
    form.AlsKontoauszug()->setChecked(true);
    EXPECT_TRUE(form.DeditVon()->isEnabled());
    EXPECT_EQ(form.DEditBis()->date(), QDate(2006, 4, 30));
    // Both ends read as dates; a time only where the last statement ended during a day.
    EXPECT_EQ(form.DeditVon()->text(), QStringLiteral("01.04.2006"));
    EXPECT_EQ(form.DEditBis()->text(), QStringLiteral("30.04.2006"));
    {
        TFormKontoauszugPdf weiter(toDayNumber(QDateTime(QDate(2006, 5, 1), QTime(9, 15))), 0, 0);
        EXPECT_EQ(weiter.DeditVon()->text(), QStringLiteral("01.05.2006 09:15"));
    }
    // Backspace edits the field: the year's last digit removed and typed anew.
    form.show();
    form.DEditBis()->setFocus();
    form.DEditBis()->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(form.DEditBis(), Qt::Key_Backspace);
    QTest::keyClicks(form.DEditBis(), QStringLiteral("20"));
    EXPECT_EQ(form.DEditBis()->date(), QDate(2006, 4, 20));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    const shell::TKontoauszugWahl w = form.Wahl();
    EXPECT_TRUE(w.ok && w.alsKontoauszug);
    EXPECT_EQ(dateFromDayNumber(w.von), QDate(2006, 4, 1));
    EXPECT_EQ(dateTimeFromDayNumber(w.ende), QDateTime(QDate(2006, 4, 21), QTime(0, 0)));
}

} // namespace
} // namespace px::reports
