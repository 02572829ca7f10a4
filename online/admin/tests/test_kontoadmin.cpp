// The direct account jobs against the simulated bank and the readers of their answers: the GV list
// merge, the TAN list values, the protocol rows.
#include "online/admin/frmKontoAdmin.h"
#include "testsupport/Lesbarkeit.h"
#include "online/admin/uKontoAdmin.h"
#include "online/answers/tests/AntwortFixture.h"
#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/pdf/PdfExport.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <QTableWidget>

using namespace px;
using namespace px::online;

namespace {

struct KontoAdmin : test::AntwortFixture {

    void SetUp() override
    {
        AntwortFixture::SetUp();
        InstallOnline(std::make_unique<test::BankWeiche>(bank.get()));
    }
    void TearDown() override
    {
        RemoveOnline();
        AntwortFixture::TearDown();
    }
    static TBCNode Bt(TBCAntwort& doc, const QString& inhalt)
    {
        EXPECT_TRUE(doc.Laden(QStringLiteral("<BC_RESPONSE><BusinessTransaction ID=\"0\">") + inhalt + QStringLiteral("</BusinessTransaction></BC_RESPONSE>")));
        return doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/BusinessTransaction"));
    }
};

TEST_F(KontoAdmin, GVListMergeKeepsKnownDaysAndReverseOrder)
{
    const struct {
        const char *name, *antwort, *alt, *neu;
    } faelle[] = {
        {"KAZ without Info keeps the known days", "<Transaction Account=\"TRUE\"><Name>KAZ</Name></Transaction>", "<GVs><KAZ>090</KAZ></GVs>",
         "<GVs><KAZ>090</KAZ></GVs>"},
        {"reported days with the reverse mark", "<Transaction><Name>UEB</Name></Transaction><Transaction><Name>KAZ</Name><Info>Tage:030 rückwirkend</Info></Transaction>",
         "<GVs><KAZ ord=\"rev\">090</KAZ></GVs>", "<GVs><UEB/><KAZ ord=\"rev\">030</KAZ></GVs>"},
        {"reported days without a colon gap", "<Transaction><Name>KAZ</Name><Info>Tage:030</Info></Transaction>", "<GVs/>", "<GVs><KAZ>030</KAZ></GVs>"},
        {"nothing known stays -1", "<Transaction><Name>KAZ</Name></Transaction>", "", "<GVs><KAZ>-1</KAZ></GVs>"},
        {"markup in codes and days stays out", "<Transaction><Name>X/&gt;&lt;Y</Name></Transaction><Transaction><Name>KAZ</Name><Info>T:&lt;a&gt;</Info></Transaction>",
         "", "<GVs><KAZ>&lt;a&gt;</KAZ></GVs>"},
        {"the reverse mark goes to KAZ, not to a code starting with it", "<Transaction><Name>KAZf</Name></Transaction><Transaction><Name>KAZ</Name><Info>Tage:030</Info></Transaction>",
         "<GVs><KAZ ord=\"rev\">090</KAZ></GVs>", "<GVs><KAZf/><KAZ ord=\"rev\">030</KAZ></GVs>"},
    };
    for (const auto& f : faelle) {
        TBCAntwort doc;
        const TBCNode bt = Bt(doc, QStringLiteral("<ACCOUNT_INFO>") + QString::fromUtf8(f.antwort) + QStringLiteral("</ACCOUNT_INFO>"));
        EXPECT_EQ(NeueGVListe(LiesAccountInfo(bt), QString::fromUtf8(f.alt)), QString::fromUtf8(f.neu)) << f.name;
    }
    TBCAntwort doc;
    const QList<TGeschaeftsvorfall> g =
        LiesAccountInfo(Bt(doc, QStringLiteral("<ACCOUNT_INFO><Transaction Account=\"true\"><Name>UEB</Name></Transaction>"
                                               "<Transaction Account=\"FALSE\"><Name>LAS</Name></Transaction></ACCOUNT_INFO>")));
    ASSERT_EQ(g.size(), 2);
    EXPECT_TRUE(g[0].konto);
    EXPECT_FALSE(g[1].konto);
}

TEST_F(KontoAdmin, TanListValuesAndTimes)
{
    EXPECT_EQ(ZeitText(QStringLiteral("134501")), QStringLiteral("13:45:01"));
    EXPECT_EQ(ZeitText(QStringLiteral("1345")), QStringLiteral("1345"));
    TBCAntwort doc;
    QString erstellt, nummer, zustand;
    const QList<TTanInfo> tans = LiesTanListe(
        Bt(doc, QStringLiteral("<KONTOADMIN><TAN-LISTE_ANZEIGEN><TAN-Listennummer>7</TAN-Listennummer><Zustandskennzeichen Text=\"aktiv\"/>"
                               "<TAN-Information><TAN>123456</TAN><Verbrauchsdatum>01.03.2026</Verbrauchsdatum><Verbrauchsuhrzeit>134501</Verbrauchsuhrzeit>"
                               "<Verbrauchskennzeichen Text=\"Überweisung\"/></TAN-Information><TAN-Information/></TAN-LISTE_ANZEIGEN></KONTOADMIN>")),
        erstellt, nummer, zustand);
    EXPECT_EQ(erstellt, QStringLiteral("n/a"));
    EXPECT_EQ(nummer, QStringLiteral("7"));
    EXPECT_EQ(zustand, QStringLiteral("aktiv"));
    ASSERT_EQ(tans.size(), 1);
    EXPECT_EQ(tans[0].datum, QStringLiteral("01.03.2026 13:45:01"));
    EXPECT_EQ(tans[0].vorgang, QStringLiteral("Überweisung"));
}

TEST_F(KontoAdmin, PinChangeAndTanJobsOnTheSimulatedBank)
{
    const int k = test::testdb::OnlineGiro;
    exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><PIN/><PAE/><TLA/><TAZ/><KAZ ord=\"rev\">090</KAZ></GVs>' WHERE KontoID=%1").arg(k));
    // No to the warning: nothing sent, nothing written.
    Answers({mrNo});
    EXPECT_TRUE(ExecPinAendern(k));
    EXPECT_TRUE(Protokoll().isEmpty());

    Answers({mrYes});
    EXPECT_TRUE(ExecPinAendern(k));
    ASSERT_EQ(Protokoll().size(), 1);
    EXPECT_EQ(Protokoll().last(), QStringLiteral("Ok|PIN ändern|erfolgreich"));
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Die PIN wurde erfolgreich geändert.")));

    // The TAN list order; then the list display opens its dialog.
    Answers({mrYes});
    EXPECT_TRUE(ExecPinTanTransaktion(k, 2));
    EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Ok|TAN-Liste Anforderung"))) << Protokoll().last().toStdString();
    bool gezeigt = false;
    shell::test::OnModal<TFormKontoAdminListe>([&](TFormKontoAdminListe* d) {
        gezeigt = d->windowTitle() == QStringLiteral("Verbrauchte TAN's");
        d->accept();
    });
    Answers({});
    EXPECT_TRUE(ExecPinTanTransaktion(k, 5));
    EXPECT_TRUE(gezeigt);

    // The bank services store the reported list; the reverse mark of the old list stays.
    shell::test::OnModal<TFormKontoAdminListe>([](TFormKontoAdminListe* d) { d->accept(); });
    EXPECT_TRUE(ExecPinTanTransaktion(k, 6));
    const QString gv = scalar(QStringLiteral("SELECT GV FROM KontoIntern WHERE KontoID=%1").arg(k)).toString();
    EXPECT_TRUE(gv.startsWith(QStringLiteral("<GVs><"))) << gv.toStdString();
    EXPECT_TRUE(gv.contains(QStringLiteral("<KAZ ord=\"rev\">090</KAZ>")) || !gv.contains(QStringLiteral("KAZ"))) << gv.toStdString();

    // The customer breaks off the PIN entry: no protocol row, true.
    const int vorher = int(Protokoll().size());
    abbrechen = true;
    Answers({mrYes});
    EXPECT_TRUE(ExecPinAendern(k));
    EXPECT_EQ(Protokoll().size(), vorher);
}

TEST_F(KontoAdmin, TanListAsPdfReadBackByPdftotext)
{
    TBCAntwort doc;
    const TBCNode bt = Bt(doc, QStringLiteral("<KONTOADMIN><TAN-LISTE_ANZEIGEN><Erstellungsdatum>02.01.2026</Erstellungsdatum>"
                                              "<TAN-Listennummer>7</TAN-Listennummer><Zustandskennzeichen Text=\"aktiv\"/>"
                                              "<TAN-Information><TAN>123456</TAN><Verbrauchsdatum>01.03.2026</Verbrauchsdatum>"
                                              "<Verbrauchsuhrzeit>134501</Verbrauchsuhrzeit><Verbrauchskennzeichen Text=\"Überweisung\"/>"
                                              "</TAN-Information></TAN-LISTE_ANZEIGEN></KONTOADMIN>"));
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/tans.pdf");
    bool abbrechen = true;
    shell::SetPdfExportDialog([&](int, int) { return shell::TPdfDialogResult{!abbrechen, pdf, 0}; });
    shell::SetPdfViewer([](const QString&) {});
    shell::test::OnModal<TFormKontoAdminListe>([&](TFormKontoAdminListe* d) {
        ASSERT_TRUE(d->PdfKnopf()->isVisibleTo(d));
        // The account's lines with its type, readable column captions, the used TAN in its row.
        EXPECT_TRUE(d->findChildren<QLabel*>().constFirst()->text().contains(QStringLiteral("KontoTyp: ")));
        EXPECT_EQ(d->Tabelle()->rowCount(), 1);
        EXPECT_EQ(d->Tabelle()->item(0, 1)->text(), QStringLiteral("01.03.2026 13:45:01"));
        px::test::ExpectLesbar(d, QStringLiteral("Verbrauchte TAN's"));
#ifdef PX_SCREENS_DIR
        QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
        d->grab().save(QStringLiteral(PX_SCREENS_DIR "/tanliste.png"));
#endif
        // Cancelled: no file.
        EXPECT_FALSE(d->PdfErstellen());
        EXPECT_FALSE(QFile::exists(pdf));
        abbrechen = false;
        d->PdfKnopf()->click();
        d->accept();
    });
    ShowTANListe(test::testdb::OnlineGiro, bt);
    shell::SetPdfExportDialog({});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* erwartet : {"Verbrauchte TAN's", "Kontodaten", "Online-Giro", "33355555", "TAN-Liste", "aktiv", "02.01.2026",
                                 "123456", "01.03.2026 13:45:01", "Überweisung", "Verbrauchsdatum"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("----------------------------------------------------------------")));
}

} // namespace
