// The DTA export over outbox bookings on the shared test database: the file in the chosen folder
// read back, the accompanying note printed (to PDF) only after a successful write, refusals told to
// the user with nothing written.
#include "payments/dtaus/frmDta.h"
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"

#include "base/MsgBox.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace px;
using namespace px::payments;
using namespace px::test;

namespace {

struct DtaExport : TestDbFixture {
    QTemporaryDir ziel;
    QString pdf;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
        pdf = ziel.filePath(QStringLiteral("note.pdf"));
        SetDruckDatei(pdf);
        exec(QStringLiteral("UPDATE KontoIntern SET BLZ='33355555', Kontonummer='12345678' WHERE KontoID=%1").arg(testdb::OnlineGiro));
        Buchung(100, QStringLiteral("Hans Meier"), QStringLiteral("10010010"), QStringLiteral("4711"), -12.5, QStringLiteral("Miete Juni"));
        Buchung(101, QStringLiteral("Öl GmbH"), QStringLiteral("37040044"), QStringLiteral("532013000"), -99.99,
                QStringLiteral("Rechnung 17").leftJustified(27) + QStringLiteral("Kunde 9981"));
    }
    void TearDown() override
    {
        SetDruckDatei(QString());
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    static void Buchung(int id, const QString& empf, const QString& blz, const QString& konto, double betrag, const QString& zweck)
    {
        exec(QStringLiteral("UPDATE Buchung SET Empfaenger='%1', EmpfBLZ='%2', EmpfKontonummer='%3', BetragEUR=%4, Verwendungszweck1bis8='%5' "
                            "WHERE BuchungID=%6")
                 .arg(empf, blz, konto, QString::number(betrag, 'f', 2), zweck)
                 .arg(id));
    }
    QString Datei() const { return ziel.filePath(QStringLiteral("DTAUS1")); }
};

} // namespace

TEST_F(DtaExport, WritesTheFileAndThenPrintsTheNote)
{
    ASSERT_EQ(ExportDTA({QStringLiteral("100"), QStringLiteral("101")}, testdb::OnlineGiro, false, nullptr, ziel.path()), 0);
    TDTAUeberweisung r;
    ASSERT_EQ(r.LoadFile(Datei()), 0) << qPrintable(r.ErrorText());
    EXPECT_FALSE(r.IsLastschrift());
    EXPECT_EQ(r.BLZ(), QStringLiteral("33355555"));
    EXPECT_EQ(r.Kontonummer(), QStringLiteral("12345678"));
    ASSERT_EQ(r.GetCount(), 2);
    EXPECT_EQ(r.GetItem(0).Name, QStringLiteral("HANS MEIER"));
    EXPECT_EQ(r.GetItem(0).Verwendungszweck, QStringLiteral("MIETE JUNI"));
    EXPECT_DOUBLE_EQ(r.GetItem(1).Betrag, 99.99);
    EXPECT_EQ(r.GetItem(1).Erweiterungen, QStringLiteral("02KUNDE 9981"));
    EXPECT_EQ(r.SumEUR(), 1250 + 9999);
    const QString note = PdfText(pdf);
    for (const char* t : {"Datenträger - Begleitzettel", "(Ausfertigung für das Institut)", "(Ausfertigung für den Kunden)",
                          "Sammelüberweisungsauftrag", "DTAUS1", "112,49", "532.017.711", "47.050.054", "33355555", "03.06.2024",
                          "Stempel und Unterschrift"})
        EXPECT_TRUE(note.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(note);

    // A debit file from the same bookings.
    QFile::remove(pdf);
    QFile::remove(Datei());
    ASSERT_EQ(ExportDTA({QStringLiteral("100")}, testdb::OnlineGiro, true, nullptr, ziel.path()), 0);
    TDTALastschrift l;
    ASSERT_EQ(l.LoadFile(Datei()), 0);
    EXPECT_TRUE(l.IsLastschrift());
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Sammeleinziehungsauftrag")));
}

TEST_F(DtaExport, RefusalsWriteAndPrintNothing)
{
    struct Fall {
        const char* name;
        QString konto, zweck;
    };
    const Fall faelle[] = {
        {"12-digit account number", QStringLiteral("123456789012"), QStringLiteral("Miete")},
        {"purpose beyond 81 characters", QStringLiteral("4711"), QStringLiteral("X").repeated(27 * 3) + QStringLiteral("Rest")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Buchung(100, QStringLiteral("Hans Meier"), QStringLiteral("10010010"), f.konto, -1, f.zweck);
        const int n = int(boxes->requests().size());
        EXPECT_NE(ExportDTA({QStringLiteral("101"), QStringLiteral("100")}, testdb::OnlineGiro, false, nullptr, ziel.path()), 0);
        ASSERT_EQ(boxes->requests().size(), n + 1);
        EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Die DTA-Datei wurde nicht geschrieben.")));
        EXPECT_FALSE(QFile::exists(Datei()));
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(DtaExport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    QFile alt(Datei());
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    Answers({mrNo});
    EXPECT_EQ(ExportDTA({QStringLiteral("100")}, testdb::OnlineGiro, false, nullptr, ziel.path()), 1);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
    alt.close();
    EXPECT_FALSE(QFile::exists(pdf));
    Answers({mrYes});
    EXPECT_EQ(ExportDTA({QStringLiteral("100")}, testdb::OnlineGiro, false, nullptr, ziel.path()), 0);
    TDTAUeberweisung r;
    EXPECT_EQ(r.LoadFile(Datei()), 0);
    // A folder that is not there: the reason is told, nothing printed.
    QFile::remove(pdf);
    EXPECT_EQ(ExportDTA({QStringLiteral("100")}, testdb::OnlineGiro, false, nullptr, ziel.filePath(QStringLiteral("fehlt"))),
              dta::kSchreibFehler);
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("existiert nicht")));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DtaExport, WithoutAPrinterTheNoteGoesToThePdfFileOfThePrintDialog)
{
    if (!DruckerNamen().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    SetDruckDatei(QString());
    const QString gewaehlt = ziel.filePath(QStringLiteral("gewaehlt.pdf"));
    int dialoge = 0;
    auto& dialog = shell::ShellDienste().ExecDruckDialog;
    const auto zurueck = qScopeGuard([&dialog, alt = dialog] { dialog = alt; });
    // The print dialog of a system without printers names the PDF file it asked for.
    dialog = [&](shell::TDruckDlgArray& druck, bool, int, const QString&, std::function<void()>) {
        ++dialoge;
        druck.druckerIndex = 0;
        druck.pdfDatei = gewaehlt;
        return true;
    };
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    ASSERT_EQ(ExportDTA({QStringLiteral("100")}, testdb::OnlineGiro, false, nullptr, ziel.path()), 0);
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(PdfText(gewaehlt).contains(QStringLiteral("Datenträger - Begleitzettel")));
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("Begleitzettel konnte nicht"))) << r.text.toStdString();
}
