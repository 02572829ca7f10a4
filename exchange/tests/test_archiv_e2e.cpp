// End to end on the sample database through the program's own wiring: the export wizard archives
// the bookings before 1 January of the sample's last year into an encrypted file, every balance stays; the import
// assistant's archive source reads them back and removes the archive bookings.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "base/uObjParam.h"
#include "controls/set/uVeltrumControls.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/export/frmExport.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::exchange;
using px::bookings::e2e::Wert;

namespace {

class ArchivE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        ProgrammAmBeispiel::TearDown();
    }
    void Answers(QList<int> antworten)
    {
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
    // The balances as the sums of the real bookings per account (the stored ones are recomputed for
    // the fixed clock's day, which lies before the sample's bookings).
    static QString Summen()
    {
        return Wert(QStringLiteral("SELECT GROUP_CONCAT(k || ':' || s, ',') FROM (SELECT KontoID AS k, ROUND(SUM(BetragEUR) * 100) AS s FROM Buchung "
                                   "WHERE Standort = 3 AND SplittID = 0 GROUP BY KontoID ORDER BY KontoID)"))
            .toString();
    }
    static int Anzahl(const QString& where) { return Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + where).toInt(); }
};

} // namespace

TEST_F(ArchivE2E, ArchivierenImExportUndZuruecklesenImAssistenten)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("2006.mml"));
    // The sample runs from 1 January of the year before its build to the build date.
    const QDate stichtag(dateFromDayNumber(Wert(QStringLiteral("SELECT MAX(Buchungsdatum) FROM Buchung WHERE Standort = 3")).toDouble()).year(), 1, 1);
    const double vor = toDayNumber(stichtag);
    const QString summen = Summen();
    const int alle = Anzahl(QStringLiteral("Art <> 16"));
    const QString geldkonten = QStringLiteral(" AND KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoTyp < 400)");
    const int archivierbar = Anzahl(QStringLiteral("Buchungsdatum < %1 AND Art <> 16 AND Standort = 3").arg(vor) + geldkonten);
    ASSERT_GT(archivierbar, 0);

    // The wizard's note on backups, the question, the result.
    Answers({mrOk, mrYes, mrOk});
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFormExport*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        gesehen = true;
        ASSERT_EQ(f->Seite(), 2);
        EXPECT_TRUE(f->dxCheckEditVerschluesseln->isChecked());
        // A date typed (the field may already show the key day) picks the date mode.
        f->DTMStartdate->setDate(stichtag.addDays(-1));
        f->DTMStartdate->setDate(stichtag);
        EXPECT_TRUE(f->RadioDatum->isChecked());
        f->ElFileNameEditArchivDatei->clear();
        QTest::keyClicks(f->ElFileNameEditArchivDatei, datei);
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(f, QStringLiteral("archivieren.png"));
        QTest::mouseClick(f->btnWeiter, Qt::LeftButton);
        if (f->isVisible())
            static_cast<QDialog*>(f)->reject();
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mExportierenArch")));
    ASSERT_TRUE(gesehen);
    ASSERT_TRUE(QFile::exists(datei));
    ASSERT_GE(boxes->requests().size(), 3);
    EXPECT_EQ(boxes->requests().at(1).text, QStringLiteral("Möchten Sie alle Buchungen vor dem %1 archivieren?").arg(formatDate(vor)));
    EXPECT_EQ(boxes->requests().at(2).text, QStringLiteral("Archivierung erfolgreich beendet."));
    EXPECT_EQ(Anzahl(QStringLiteral("Buchungsdatum < %1 AND Art <> 16 AND Standort = 3").arg(vor) + geldkonten), 0);
    EXPECT_GT(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Summen(), summen);
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(4), QByteArray(4, '\0'));
    }

    Answers({});
    gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<TdlgImportAssistent*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        gesehen = true;
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
            if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == QuelleID::Archiv)
                a->tblDatenquelle->setCurrentCell(r, 0);
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportArchiv"));
        a->dfArchivDateiname->clear();
        QTest::keyClicks(a->dfArchivDateiname, datei);
        QTest::mouseClick(a->btnFertigstellen, Qt::LeftButton);
        if (a->isVisible())
            static_cast<QDialog*>(a)->reject();
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mImportieren")));
    ASSERT_TRUE(gesehen);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("Buchungen in"))) << boxes->requests().last().text.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Art <> 16")), alle);
    EXPECT_EQ(Summen(), summen);
}
