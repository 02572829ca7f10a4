// The send preview: the protocol's text for two accounts and a quote job, its sums, the tab rule,
// and the protocol saved as RTF and as PDF and read back.
#include "payments/send/frmAkSendPreView.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextDocument>

using namespace px;
using namespace px::payments;

namespace {

struct Vorschau : test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 15, 30)));
        exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><UEB/><SUB/></GVs>' WHERE KontoID=%1").arg(test::testdb::OnlineGiro));
        exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><SAL/></GVs>' WHERE KontoID=%1").arg(test::testdb::Giro));
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }

    static TSendeAuftrag Job(int id, int vorgang, int konto, double betrag, const QString& wk = QStringLiteral("EUR"))
    {
        TSendeAuftrag s;
        s.a.AkID = id;
        s.a.Vorgang = vorgang;
        s.a.KontoID = konto;
        s.a.AkBetrag = betrag;
        s.a.AkBetragWK = wk;
        s.a.AkEmpfName = QStringLiteral("Empfänger %1").arg(id);
        s.a.AkEmpfBLZ = QStringLiteral("10020030");
        s.a.AkEmpfKtoNr = QStringLiteral("4455%1").arg(id);
        s.a.AkText = QStringLiteral("Rechnung %1 vom Februar und noch mehr Text").arg(id);
        return s;
    }
    static QList<TSendeAuftrag> Jobs()
    {
        TSendeAuftrag sammel = Job(4, 22, test::testdb::OnlineGiro, -300);
        sammel.member = {Job(5, 20, test::testdb::OnlineGiro, -100).a, Job(6, 20, test::testdb::OnlineGiro, -200).a};
        TSendeAuftrag dauer = Job(8, 40, test::testdb::Giro, -50);
        dauer.a.AkErstmals = toDayNumber(QDate(2026, 4, 1));
        dauer.a.AkZeiteinheit = QStringLiteral("M");
        dauer.a.AkTurnus = 3;
        TSendeAuftrag usd = Job(3, 20, test::testdb::OnlineGiro, -15, QStringLiteral("USD"));
        usd.ursprung = 1;
        return {Job(1, 200, 0, 0), Job(2, 20, test::testdb::OnlineGiro, -30), usd, sammel, Job(7, 30, test::testdb::Giro, 12.5), dauer,
                Job(9, 112, test::testdb::Giro, 0)};
    }
};

// Enough RTF to read the text back: groups, \par, \tab, \uN? and escaped characters.
QString RtfText(const QString& rtf)
{
    QString out;
    int tiefe = 0, fonttbl = -1;
    for (int i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            ++tiefe;
        } else if (c == QLatin1Char('}')) {
            if (tiefe == fonttbl)
                fonttbl = -1;
            --tiefe;
        } else if (c == QLatin1Char('\\')) {
            const QChar n = rtf[i + 1];
            if (!n.isLetter()) {
                if (fonttbl < 0)
                    out += n;
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter())
                ++j;
            const QString wort = rtf.mid(i + 1, j - i - 1);
            int k = j;
            while (k < rtf.size() && (rtf[k].isDigit() || rtf[k] == QLatin1Char('-')))
                ++k;
            const int zahl = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == QLatin1Char(' '))
                ++k;
            if (wort == QLatin1String("fonttbl"))
                fonttbl = tiefe;
            else if (fonttbl < 0 && wort == QLatin1String("par"))
                out += QLatin1Char('\n');
            else if (fonttbl < 0 && wort == QLatin1String("tab"))
                out += QLatin1Char('\t');
            else if (fonttbl < 0 && wort == QLatin1String("u")) {
                out += QChar(ushort(zahl));
                if (k < rtf.size() && rtf[k] == QLatin1Char('?'))
                    ++k;
            }
            i = k - 1;
        } else if (c != QLatin1Char('\n') && fonttbl < 0 && tiefe > 0) {
            out += c;
        }
    }
    return out;
}

TEST_F(Vorschau, TabRuleAndRhythm)
{
    const struct {
        const char* label;
        int tabs;
    } faelle[] = {{"BLZ:", 3}, {"Konto-Nr.:", 2}, {"Verwendungszweck 1:", 1}, {"Auftraggeberkonto:", 1}, {"Diese Zeile hat 24 Zeich", 0},
                  {"Ein Label mit mehr als 24 Zeichen", 0}, {"", 3}, {"1234567890123456", 1}, {"123456789012345", 2}};
    for (const auto& f : faelle)
        EXPECT_EQ(TabsNachLabel(QString::fromUtf8(f.label)), f.tabs) << f.label;
    EXPECT_EQ(TurnusText(QStringLiteral("W"), 2), QStringLiteral("alle 2 Wochen"));
    EXPECT_EQ(TurnusText(QStringLiteral("M"), 3), QStringLiteral("vierteljährlich"));
    EXPECT_EQ(TurnusText(QStringLiteral("M"), 4), QStringLiteral("n/a"));
    EXPECT_EQ(TurnusText(QStringLiteral("J"), 1), QStringLiteral("n/a"));
}

TEST_F(Vorschau, GoldenTextForTwoAccountsAndAQuoteJob)
{
    TSendeVorschau v(nowDayNumber(), QStringLiteral("/daten/haushalt.pxd"));
    v.Baue(Jobs());
    const QString text = v.Text();
    QFile golden(QStringLiteral(PX_SEND_TESTDATA "/sendevorschau.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(text, QString::fromUtf8(golden.readAll())) << text.toStdString();
    // USD is shown but not summed; the collective's head counts once.
    EXPECT_TRUE(text.contains(QStringLiteral("15,00 USD")));
    EXPECT_TRUE(text.contains(QStringLiteral("Summe Soll:\t\t330,00 EUR")));
    EXPECT_TRUE(text.contains(QStringLiteral("Summe Haben:\t\t12,50 EUR")));
    EXPECT_TRUE(text.contains(QStringLiteral("Letztmals:\t\tn/a")));
    EXPECT_TRUE(text.contains(QStringLiteral("Transaktion:\t\t112")));
    EXPECT_EQ(text.count(QStringLiteral("Diese Funktion wird evtl. nicht von der Bank unterstützt!")), 2); // debit and standing order
}

TEST_F(Vorschau, EmptyRunHasOnlyTheHead)
{
    TSendeVorschau v(nowDayNumber(), QStringLiteral("x.pxd"));
    v.Baue({});
    EXPECT_FALSE(v.Text().contains(QStringLiteral("Ende des Transaktionsprotokolls.")));
    EXPECT_TRUE(v.Text().contains(QStringLiteral("Transaktionsprotokoll")));
}

TEST_F(Vorschau, SavedAsRtfAndPdfAndReadBack)
{
    TFormAkSendPreView dlg;
    dlg.SetAuftraege(Jobs());
    const QString rtf = dir + QStringLiteral("/protokoll.rtf");
    ASSERT_TRUE(dlg.SpeichereRtf(rtf));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString roh = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(roh.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(roh.contains(QStringLiteral("{\\b\\ul Auftraggeberkonto:")));
    EXPECT_EQ(RtfText(roh), dlg.Vorschau().Text() + QLatin1Char('\n'));

    const QString pdf = dir + QStringLiteral("/protokoll.pdf");
    shell::SetPdfExportDialog([pdf](int, int) { return shell::TPdfDialogResult{true, pdf, 0}; });
    shell::SetPdfViewer([](const QString&) {});
    ASSERT_TRUE(dlg.ErstellePdf());
    shell::SetPdfExportDialog({});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString gelesen = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(gelesen.contains(QStringLiteral("Transaktionsprotokoll"))) << gelesen.toStdString();
    EXPECT_TRUE(gelesen.contains(QStringLiteral("Kursaktualisierung")));
    EXPECT_TRUE(gelesen.contains(QStringLiteral("330,00 EUR")));
#ifdef PX_SCREENS_DIR
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    dlg.show();
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(PX_SCREENS_DIR "/sendevorschau.png")));
#endif
}

} // namespace
