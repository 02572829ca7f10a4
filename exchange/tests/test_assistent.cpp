// The import assistant's flow per source, its leave checks and presets; the table frame and its
// model; the export wizard's pages and the Sage KHK text export.
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/csvimport/frmFrameCSVImport.h"
#include "exchange/csvimport/uCaptureModel.h"
#include "exchange/csvimport/uCSVImport.h"
#include "exchange/export/frmExport.h"
#include "exchange/export/uSageKHK.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "shell/fields/uKategorieFelder.h"
#include "testsupport/TestDb.h"

#include "QtDruck.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;
namespace tdb = px::test::testdb;

// Each case walks the page chain the way the dialog's Weiter would: starting at TabImportQuelle,
// it asks NaechsteSeite for the next page until the answer is empty. The collected path must match
// the listed one, and only its last page may count as a finish page.
TEST(ImportFluss, QuelleSeitenImporter)
{
    // Several sources share a tail. Three of them end on TabImportQIF with the importer "QIF",
    // three on TabImportTable with "Tabelle", so changing the successor of one of those two pages
    // touches more than one case.
    struct F {
        int quelle;
        QStringList seiten;
        const char* importer;
    } faelle[] = {
        {QuelleID::QIF, {"TabImportQuelle", "TabImportQIF"}, "QIF"},
        {QuelleID::MSMoney, {"TabImportQuelle", "TabImportMSMoney", "TabImportQIF"}, "QIF"},
        {QuelleID::Quicken, {"TabImportQuelle", "TabImportQuicken", "TabImportQIF"}, "QIF"},
        {QuelleID::StarMoney, {"TabImportQuelle", "TabImportStarMoney", "TabImportCSV", "TabImportTable"}, "Tabelle"},
        {QuelleID::CSV, {"TabImportQuelle", "TabImportCSV", "TabImportTable"}, "Tabelle"},
        {QuelleID::WebCopy, {"TabImportQuelle", "TabImportWebCopy", "TabImportTable"}, "Tabelle"},
        {QuelleID::EMailZV, {"TabImportQuelle", "TabImportEMailZV"}, "Zahlungsvorlage"},
        {QuelleID::DTA, {"TabImportQuelle", "TabImportDTA"}, "DTA"},
        {QuelleID::Outlook, {"TabImportQuelle", "TabImportOutlook"}, "Kontakte"},
        {QuelleID::Mirondo5, {"TabImportQuelle", "TabImportMirondo"}, "Banking4"},
        {QuelleID::ModernCash, {"TabImportQuelle", "TabImportModernCash"}, "ModernCash"},
        {QuelleID::Boerse, {"TabImportQuelle", "TabImportBoerse"}, "Boerse"},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.quelle);
        QStringList weg{QStringLiteral("TabImportQuelle")};
        QString s = weg.first();
        // The empty string is the only thing that ends this loop, so a chain leading back to an
        // earlier page would hang the test rather than fail it. For QuelleID::CSV it collects
        // TabImportCSV and TabImportTable, then stops with three pages.
        while (!(s = NaechsteSeite(s, f.quelle)).isEmpty())
            weg << s;
        EXPECT_EQ(weg, f.seiten);
        EXPECT_TRUE(IstFertigSeite(weg.last()));
        // i + 1 < size leaves out the last page, which the line before has already checked as the
        // finish page.
        for (int i = 0; i + 1 < weg.size(); ++i)
            EXPECT_FALSE(IstFertigSeite(weg[i])) << weg[i].toStdString();
        EXPECT_EQ(ImporterVon(f.quelle), QString::fromLatin1(f.importer));
    }
    // Presets open on their page; the importers of other parts say plainly they are not there.
    EXPECT_EQ(StartSeite(8), QStringLiteral("TabImportOutlook"));
    EXPECT_EQ(StartSeite(13), QStringLiteral("TabImportDTA"));
    // Preset 0 means no preset, so the user still has to choose a source.
    EXPECT_EQ(StartSeite(0), QStringLiteral("TabImportQuelle"));
    EXPECT_TRUE(NichtVorhanden(QuelleID::QIF).isEmpty());
    EXPECT_EQ(NichtVorhanden(QuelleID::Boerse), QStringLiteral("Der Import aus \"Korvani Börse 2005, 4, 3\" ist in diesem Programm noch nicht verfügbar."));
    // Without the desktop mail program the contacts row is grey; the archive row only with its importer.
    const QList<TDatenquelle> q = Datenquellen(false);
    // An assertion, since the checks below index into the list. The order matters beyond this
    // test: VerlassensPruefungenUndGraueZeile picks its sources by fixed row numbers.
    ASSERT_EQ(q.size(), 13);
    EXPECT_EQ(q[0].id, QuelleID::Boerse);
    EXPECT_EQ(q[1].id, QuelleID::Outlook);
    EXPECT_EQ(q[1].enabled, 0);
}

namespace {
// Adds a scratch folder to the database fixture. QTemporaryDir deletes it with all its files when
// the fixture goes, so no test here has to clean up what it exports or writes there.
struct Assistent : TestDbFixture {
    QTemporaryDir dir;
    // Writes the bytes exactly as given, so the caller decides on the encoding, and a second call
    // with the same name replaces the content. The QFile closes on return, which flushes the data
    // before the caller uses the path.
    QString Datei(const char* name, const QByteArray& inhalt)
    {
        const QString p = dir.filePath(QLatin1String(name));
        QFile f(p);
        // EXPECT and not ASSERT: gtest's fatal assertions return without a value and so don't
        // compile in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return p;
    }
};
} // namespace

// NextPage runs the checks of the page being left, in a fixed order: account, then file, then
// content. The steps build on each other, because the account and file set for one check stay set
// for the next.
TEST_F(Assistent, VerlassensPruefungenUndGraueZeile)
{
    TdlgImportAssistent a;
    a.Vorbereiten(0);
    a.show();
    EXPECT_EQ(a.ActivePage()->objectName(), QStringLiteral("TabImportQuelle"));
    EXPECT_FALSE(a.HilfePanel->toPlainText().isEmpty());
    // The grey contacts row: Weiter is refused without a message.
    a.tblDatenquelle->setCurrentCell(1, 0);
    // Silence can only be shown by comparing counts; last() would return some older message and
    // prove nothing.
    const auto vorher = boxes->requests().size();
    EXPECT_FALSE(a.NextPage());
    EXPECT_EQ(boxes->requests().size(), vorher);
    // A source whose importer is not there: Weiter says so.
    a.tblDatenquelle->setCurrentCell(0, 0);
    EXPECT_FALSE(a.NextPage());
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("noch nicht verfügbar")));
    // CSV: no account, then no file.
    a.tblDatenquelle->setCurrentCell(6, 0);
    // Fatal, because the refusals checked next belong to the CSV page and would mean nothing on
    // another one.
    ASSERT_TRUE(a.NextPage());
    EXPECT_EQ(a.ActivePage()->objectName(), QStringLiteral("TabImportCSV"));
    EXPECT_FALSE(a.NextPage());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie zuerst ein Konto aus."));
    // With the account in place the first check passes, so the next refusal must be the one about
    // the file.
    a.SetZielKonto(tdb::Giro);
    EXPECT_FALSE(a.NextPage());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie eine Datei für den Import aus."));
    // The file exists and can be read but holds no turnover, so it passes the check for a name and
    // fails only on its content.
    a.dfCSVDateiname->setText(Datei("nein.csv", "nur Text\n"));
    EXPECT_FALSE(a.NextPage());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Es wurden keine Umsätze gefunden.")));
    a.dfCSVDateiname->setText(QStringLiteral(PX_EXCHANGE_TESTDATA "/girokonto.csv"));
    ASSERT_TRUE(a.NextPage());
    EXPECT_EQ(a.ActivePage()->objectName(), QStringLiteral("TabImportTable"));
    // The title line named the columns and is no row.
    EXPECT_EQ(a.FrameCSVImport->Tabelle().RowCount(), 3);
    // Back to the sources: QIF needs an account to leave its page.
    a.PrevPage();
    // Two steps back are needed: from the table page to the CSV page, and from there to the
    // sources.
    a.PrevPage();
    // Takes away the account chosen on the CSV page. It would otherwise carry over, and the QIF
    // page would have nothing to refuse.
    a.SetZielKonto(0);
    a.tblDatenquelle->setCurrentCell(5, 0);
    ASSERT_TRUE(a.NextPage());
    EXPECT_EQ(a.ActivePage()->objectName(), QStringLiteral("TabImportQIF"));
    // QIF's page is a finish page, so its check is reached through Finish and not NextPage; the
    // wording of the account message differs from that of the CSV page.
    EXPECT_FALSE(a.Finish());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie ein Konto für den Import aus."));
    a.close();
}

// One target account panel serves several pages. The test visits three sources that need an
// account and one that doesn't, and checks on each whether the panel shows, where it hangs in the
// widget tree and that it stays clear of the header.
TEST_F(Assistent, ZielkontoNurAufSeinenSeitenUndNieUeberDerUeberschrift)
{
    // Copies the current handler so it can be put back; the next line changes a table that
    // outlives this test.
    const auto vorher = ImportQuellen().ModernCash;
    // The stub lets the dialog leave the source page for ModernCash, which the loop below depends
    // on. No import is run here.
    ImportQuellen().ModernCash = [](QWidget*, const QString&) { return false; };
    // A scope guard restores the handler even when a failed ASSERT leaves the test early, so later
    // tests don't inherit the stub.
    const auto zurueck = qScopeGuard([&] { ImportQuellen().ModernCash = vorher; });
    TdlgImportAssistent a;
    a.Vorbereiten(0);
    // A fixed size keeps the geometry checks and the screenshots independent of the dialog's
    // default size.
    a.resize(760, 520);
    a.show();
    // Layouts settle in the event loop; positions read before that could be provisional.
    QTest::qWait(50);
    // The panel's place in the dialog against the header's.
    auto ueberdeckt = [&] {
        // A hidden panel can't cover anything, and its last geometry may be out of date, so it is
        // ruled out before the rectangles are compared.
        if (!a.pnlZielKonto->isVisible())
            return false;
        // Both rectangles are mapped into the dialog's coordinates. Panel and header may have
        // different parents, and intersects() only means something within one system.
        const QRect panel(a.pnlZielKonto->mapTo(&a, QPoint(0, 0)), a.pnlZielKonto->size());
        const QRect kopf(a.pnlAssistentHeader->mapTo(&a, QPoint(0, 0)), a.pnlAssistentHeader->size());
        return panel.intersects(kopf);
    };
    EXPECT_FALSE(a.pnlZielKonto->isVisible()) << "the source page shows no target account";
    EXPECT_FALSE(ueberdeckt());
    const QDir screens(QStringLiteral(PX_SCREENS_DIR));
    // QPixmap::save doesn't create folders, so the path is made first.
    QDir().mkpath(screens.path());
    a.grab().save(screens.filePath(QStringLiteral("import-quelle.png")));
    // ModernCash has to stay last: the focus check after the loop expects its page to be the
    // active one.
    for (int quelle : {QuelleID::QIF, QuelleID::CSV, QuelleID::WebCopy, QuelleID::ModernCash}) {
        SCOPED_TRACE(quelle);
        // Returns to the source page from wherever the last round ended. In the first round the
        // condition is false at once; a PrevPage that refuses also ends the loop, so it can't
        // spin.
        while (a.ActivePage()->objectName() != QLatin1String("TabImportQuelle") && a.PrevPage()) {
        }
        // Finds the row through the source id stored under Qt::UserRole, so this test doesn't
        // depend on the order of the rows.
        for (int r = 0; r < a.tblDatenquelle->rowCount(); ++r)
            if (a.tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == quelle)
                a.tblDatenquelle->setCurrentCell(r, 0);
        ASSERT_TRUE(a.NextPage());
        QTest::qWait(20);
        // Of the four sources only ModernCash works without a target account.
        const bool mitKonto = quelle != QuelleID::ModernCash;
        EXPECT_EQ(a.pnlZielKonto->isVisible(), mitKonto) << a.ActivePage()->objectName().toStdString();
        EXPECT_FALSE(ueberdeckt()) << a.ActivePage()->objectName().toStdString();
        if (mitKonto) {
            // Being visible isn't enough: the same panel must sit inside whichever page is active,
            // so it has to move along with the page.
            EXPECT_TRUE(a.ActivePage()->isAncestorOf(a.pnlZielKonto));
        }
        a.grab().save(screens.filePath(QStringLiteral("import-%1.png").arg(a.ActivePage()->objectName())));
    }
    // The ModernCash page names its folder and offers a chooser for it.
    auto* label = qobject_cast<QLabel*>(static_cast<QFormLayout*>(a.dfModernCashFolder->parentWidget()->layout()->itemAt(1)->layout())->labelForField(a.dfModernCashFolder));
    // The label is reached by position: the form is the second item in the layout of the field's
    // parent. The static_cast doesn't verify that, so rearranging this page means adjusting the
    // index here.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("ModernCash-&Ordner:"));
    // The buddy is what makes the mnemonic in "&Ordner" jump to the field; a label with the right
    // text alone wouldn't do it.
    EXPECT_EQ(label->buddy(), a.dfModernCashFolder);
    // The archive page names its file field.
    auto* archiv = qobject_cast<QLabel*>(static_cast<QFormLayout*>(a.dfArchivDateiname->parentWidget()->layout()->itemAt(0)->layout())->labelForField(a.dfArchivDateiname));
    ASSERT_NE(archiv, nullptr);
    EXPECT_EQ(archiv->text(), QStringLiteral("&Archivdatei:"));
    EXPECT_EQ(archiv->buddy(), a.dfArchivDateiname);
    // The chooser's action is found by object name and may belong to the field or to the dialog;
    // either is accepted.
    EXPECT_TRUE(a.dfModernCashFolder->findChild<QAction*>(QStringLiteral("dfModernCashFolderWahl")) || a.findChild<QAction*>(QStringLiteral("dfModernCashFolderWahl")));
    EXPECT_EQ(QApplication::focusWidget(), a.dfModernCashFolder);
    a.close();
}

// Replacing the categories asks first, and No must leave both categories and bookings as they
// were. The same dialog then runs with extending chosen, which shows that the refusal left it
// usable.
TEST_F(Assistent, QifMitErsetzenNurNachJa)
{
    TdlgImportAssistent a;
    a.Vorbereiten(QuelleID::QIF);
    a.show();
    // A preset skips the source page, so there is no NextPage before Finish in this test.
    ASSERT_EQ(a.ActivePage()->objectName(), QStringLiteral("TabImportQIF"));
    // The target is the fixed-term account and not the giro account, so that a line filed under
    // the giro account's category can become a transfer between two different accounts.
    a.SetZielKonto(tdb::Festgeld);
    a.dfQIFDatei->setText(QStringLiteral(PX_EXCHANGE_TESTDATA "/qif/grundfaelle.qif"));
    a.rbKategorienErsetzen->setChecked(true);
    // The test database has categories of its own, so "unchanged" is measured against this count
    // and not against zero.
    const int kategorien = scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=1")).toInt();
    Answers({mrNo});
    EXPECT_FALSE(a.Finish());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=1")).toInt(), kategorien);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Art=7").arg(tdb::Festgeld)).toInt(), 0);
    a.rbKategorienErweitern->setChecked(true);
    // No answers are scripted for this run: extending the categories gets through without a
    // confirmation.
    Answers({});
    EXPECT_TRUE(a.Finish());
    // The line in the giro account's category is a transfer to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Art=7").arg(tdb::Festgeld)).toInt(), 4);
    // The transfer has its own Art and is not among the four above, so the file leaves five
    // bookings of these two kinds: 4 with Art 7 and 1 with Art 15.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Art=15 AND GegenkontoID=%2").arg(tdb::Festgeld).arg(tdb::Giro)).toInt(), 1);
}

// Follows one table through editing, naming, merging and macro recording, then replays the macro
// on a fresh load. The order matters: every naming and merging step after MakroAufzeichnen must
// turn up in the stored text.
TEST_F(Assistent, TabellenrahmenModellUndMarken)
{
    TFrameCSVImport f;
    f.SetAccount(tdb::Giro);
    // The kind is set before loading. The tests here use 2 with LoadCsv and 1 with
    // PasteFromClipboard.
    f.SetSourceKind(2);
    ASSERT_TRUE(f.LoadCsv(QStringLiteral(PX_EXCHANGE_TESTDATA "/girokonto.csv")));
    // The tester listens to the model for the rest of the test and aborts on the first
    // inconsistent signal or index, so it also covers the merge and the second load.
    QAbstractItemModelTester tester(f.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(f.btnAufzeichnen->isEnabled());
    // Nothing is stored for this account yet, so there is nothing to run; after MakroSpeichern the
    // button must be enabled.
    EXPECT_FALSE(f.btnAusfuehren->isEnabled());
    f.MakroAufzeichnen();
    EXPECT_TRUE(f.SpalteBenennen(0, QStringLiteral("Buchungsdatum")));
    EXPECT_EQ(f.Tabelle().Value(0, 0), QStringLiteral("02.01.2006"));
    EXPECT_FALSE(f.Model()->Rot(0, 0));
    // Goes through setData with EditRole, as an edit in the view would. "Anfang" is no date, so
    // the cell in the date column turns red, and restoring the date clears it again.
    f.Model()->setData(f.Model()->index(0, 0), QStringLiteral("Anfang"), Qt::EditRole);
    EXPECT_TRUE(f.Model()->Rot(0, 0));
    f.Model()->setData(f.Model()->index(0, 0), QStringLiteral("02.01.2006"), Qt::EditRole);
    // Naming another column the same is refused; renaming the column frees its old name.
    EXPECT_FALSE(f.SpalteBenennen(1, QStringLiteral("Buchungsdatum")));
    EXPECT_TRUE(f.SpalteBenennen(0, QStringLiteral("Wertstellungsdatum")));
    EXPECT_TRUE(f.SpalteBenennen(1, QStringLiteral("Buchungsdatum")));
    f.MarkiereSpalte(2, true);
    // Column 3 joins the mark on column 2 instead of replacing it; the merge below needs both.
    f.MarkiereSpalte(3, false);
    // The third column took its name from its title ("Empfänger").
    EXPECT_EQ(f.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Empfängername(1)"));
    // The merge puts the texts together without a separator and keeps the result in the left
    // column: "Stadtwerke" and "Abschlag Strom" become "StadtwerkeAbschlag Strom".
    f.SpaltenZusammenfuehren();
    EXPECT_EQ(f.Tabelle().Value(0, 2), QStringLiteral("StadtwerkeAbschlag Strom"));
    f.Model()->setData(f.Model()->index(0, 2), QStringLiteral("bearbeitet"), Qt::EditRole);
    EXPECT_EQ(f.Tabelle().Value(0, 2), QStringLiteral("bearbeitet"));
    // The stored text lists only steps that succeeded. The refused naming of column 1 is absent,
    // and so are the cell edits.
    f.MakroSpeichern();
    // The macro starts with what taking the title row did, so it replays on the table as it came.
    const QString titelSchritte = QStringLiteral("8;0;Buchungsdatum;2;\r\n8;1;Wertstellungsdatum;2;\r\n8;2;Empfängername;0;\r\n"
                                                 "8;3;Verwendungszweck;0;\r\n8;4;Betrag;1;\r\n8;5;Währung;0;\r\n9;0;\r\n");
    // Steps are separated by CRLF, with none after the last one. A step starting with 8 names a
    // column, as in "8;1;Buchungsdatum;2;", 9;0 takes out the title row, and 5;2;3 merges columns
    // 2 and 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Macro FROM ScreenParser WHERE KontoId=%1").arg(tdb::Giro)).toString(),
              titelSchritte + QStringLiteral("8;0;Buchungsdatum;2;\r\n8;0;Wertstellungsdatum;2;\r\n8;1;Buchungsdatum;2;\r\n5;2;3;"));
    EXPECT_TRUE(f.btnAusfuehren->isEnabled());
    // Replayed on a fresh load, the names come back with their entries.
    ASSERT_TRUE(f.LoadCsv(QStringLiteral(PX_EXCHANGE_TESTDATA "/girokonto.csv")));
    f.MakroAusfuehren();
    // Column 0 was named twice while recording; the replay runs both steps in order, so the later
    // name stands.
    EXPECT_EQ(f.Tabelle().Name(0, 0), QStringLiteral("Wertstellungsdatum"));
    // The value is the merged text from the file and not "bearbeitet", since cell edits are not
    // part of a macro.
    EXPECT_EQ(f.Tabelle().Value(0, 2), QStringLiteral("StadtwerkeAbschlag Strom"));
    // The replay gave column 1 this name, so the rule against duplicate names applies to replayed
    // names too.
    EXPECT_FALSE(f.SpalteBenennen(3, QStringLiteral("Buchungsdatum")));
    const int buchungen = f.Tabelle().RowCount();
    // A macro stored before titles left the table by themselves deletes the title row itself: it
    // replays on the table as it came and every booking stays.
    exec(QStringLiteral("UPDATE ScreenParser SET Macro='%1' WHERE KontoId=%2")
             .arg(QStringLiteral("8;0;Buchungsdatum;2;\r\n8;1;Wertstellungsdatum;2;\r\n8;4;Betrag;1;\r\n9;0;"))
             .arg(tdb::Giro));
    ASSERT_TRUE(f.LoadCsv(QStringLiteral(PX_EXCHANGE_TESTDATA "/girokonto.csv")));
    ASSERT_EQ(f.Tabelle().RowCount(), buchungen);
    f.MakroAusfuehren();
    // Had 9;0 been applied to a table whose title row was already gone, the first booking would
    // have been lost and the count would be one lower.
    EXPECT_EQ(f.Tabelle().RowCount(), buchungen);
    EXPECT_EQ(f.Tabelle().Value(0, 0), QStringLiteral("02.01.2006"));
    EXPECT_EQ(f.Tabelle().Name(0, 4), QStringLiteral("Betrag"));
}

// DKB's titles name the payee "Zahlungsempfänger*in"; a table the user must mend gets one message
// that says what and where.
TEST_F(Assistent, DkbZahlungsempfaengerUndEineMeldungJeGrund)
{
    // This local handler hides the fixture's member of the same name, so the counts and last()
    // below refer to messages raised within this test.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    // The bytes are Windows-1252, as the file is written raw: \xe4 is ä, and \x80 further down is
    // the euro sign. These five leading columns are shared by both files of the test.
    const QByteArray titel = "\"Buchungsdatum\";\"Wertstellung\";\"Status\";\"Zahlungspflichtige*r\";\"Zahlungsempf\xe4nger*in\";";
    const QByteArray zeile = "\"02.12.26\";\"02.12.26\";\"Gebucht\";\"Max Mustermann\";\"Stadtwerke Nord\";";
    TFrameCSVImport f;
    f.SetAccount(tdb::Giro);
    f.SetSourceKind(2);
    ASSERT_TRUE(f.LoadCsv(Datei("dkb.csv", titel + "\"Verwendungszweck\";\"Umsatztyp\";\"IBAN\";\"Betrag (\x80)\";\"Gl\xe4ubiger-ID\"\n" + zeile +
                                               "\"Abschlag Dezember\";\"Ausgang\";\"DE89370400440532013000\";\"-84,00\";\"\"\n")));
    // The title's "*in" must not keep it from being recognised as the payee column.
    EXPECT_EQ(f.Tabelle().Name(0, 4), QStringLiteral("Empfängername"));
    ASSERT_TRUE(f.DoCSVImport()) << boxes->requests().last().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Empfaenger='Stadtwerke Nord' AND BetragEUR=-84").arg(tdb::Giro)).toInt(), 1);

    // Without a purpose column: one message, naming the field and where it is assigned.
    ASSERT_TRUE(f.LoadCsv(Datei("ohne_zweck.csv", titel + "\"Betrag (\x80)\"\n" + zeile + "\"-12,00\"\n")));
    // Counted beforehand because the rule is exactly one message; last() alone would not notice a
    // second one.
    const qsizetype vorher = boxes->requests().size();
    EXPECT_FALSE(f.DoCSVImport());
    ASSERT_EQ(boxes->requests().size(), vorher + 1);
    EXPECT_EQ(boxes->requests().last().text,
              QStringLiteral("Bitte ordnen Sie den Verwendungszweck zu (rechte Maustaste auf die Spalte, \"Spalten zuweisen\")."));
}

// The column names the user gives, and the cells in view, are shown whole.
TEST_F(Assistent, TabellenrahmenZeigtNamenUndZellenGanz)
{
    TFrameCSVImport f;
    // Kept narrow on purpose, so that the table is short of room and its columns would be squeezed
    // if their widths weren't tied to the content.
    f.resize(620, 300);
    f.show();
    f.SetAccount(tdb::Giro);
    f.SetSourceKind(2);
    ASSERT_TRUE(f.LoadCsv(QStringLiteral(PX_EXCHANGE_TESTDATA "/girokonto.csv")));
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(f.SpalteBenennen(c, QStringList{QStringLiteral("Wertstellungsdatum"), QStringLiteral("Verwendungszweck"),
                                                    QStringLiteral("Empfängername")}[c]));
    QHeaderView* kopf = f.StringGrid1->horizontalHeader();
    QFont fett = kopf->font();
    // Names are measured in bold, usually the wider face. The comparison is strictly greater, so a
    // section exactly as wide as its name fails.
    fett.setBold(true);
    QAbstractItemModel* m = f.Model();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString name = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GT(kopf->sectionSize(c), QFontMetrics(fett).horizontalAdvance(name)) << name.toStdString();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data().toString();
            // Only texts narrower than 240 pixels must fit whole; a longer one may be cut and
            // doesn't force its column wider.
            if (f.StringGrid1->fontMetrics().horizontalAdvance(text) < 240) {
                EXPECT_GT(kopf->sectionSize(c), f.StringGrid1->fontMetrics().horizontalAdvance(text)) << text.toStdString();
            }
        }
    }
}

// ---- export ----

TEST_F(Assistent, ExportwizardSeiten)
{
    {
        TFormExport f;
        f.Init(2);
        EXPECT_EQ(f.Seite(), 2);
        // The start date defaults to 1 January of the current year. The year comes from
        // todayDayNumber and not from Qt's own clock.
        EXPECT_EQ(f.DTMStartdate->date(), QDate(dateFromDayNumber(todayDayNumber()).year(), 1, 1));
        EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("Datenbanksicherung")));
        // isHidden and not isVisible: this dialog is never shown, so isVisible would be false for
        // every widget and prove nothing.
        EXPECT_TRUE(f.btnZurueck->isHidden());
        f.DTMStartdate->setDate(QDate(2020, 5, 1));
        // Setting a date selects the radio button that goes with it, so the date takes effect
        // without a second click.
        EXPECT_TRUE(f.RadioDatum->isChecked());
    }
    {
        TFormExport f;
        f.Init(1);
        ASSERT_EQ(f.Seite(), 1);
        f.SetQifKonto(tdb::Giro);
        f.editDatumAb->setDate(QDate(2099, 1, 1));
        // Entered without a suffix. The export adds .qif and writes the full name back into the
        // field, which is checked below together with the file.
        f.editQIFFile->setText(dir.filePath(QStringLiteral("Buchungen")));
        f.btnWeiterClick();
        EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte geben Sie ein gültiges Datum an."));
        // result() is still 0, so the refused date did not accept the dialog; the same instance
        // goes on with a valid date.
        EXPECT_EQ(f.result(), 0);
        f.editDatumAb->setDate(QDate(2024, 1, 1));
        f.btnWeiterClick();
        EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Export erfolgreich beendet."));
        EXPECT_EQ(f.editQIFFile->text(), dir.filePath(QStringLiteral("Buchungen.qif")));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Buchungen.qif"))));
    }
    // A database of depots only: no QIF page.
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE KontoTyp < 400"));
    // Created after the DELETE, so that Init sees a database without the accounts of KontoTyp
    // below 400.
    TFormExport f;
    f.Init(1);
    EXPECT_EQ(f.Seite(), 0);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Sie haben kein Konto angelegt aus dem Buchungen exportiert werden könnten."));
    EXPECT_TRUE(f.btnZurueck->isHidden());
}

TEST_F(Assistent, SageKHK)
{
    // A bare name is placed in the documents folder and given .asc. A name with a path and its own
    // suffix, as on the next line, stays as it is.
    EXPECT_EQ(SageDateiname(QStringLiteral("khk")), QDir(platform::documentsDir()).filePath(QStringLiteral("khk.asc")));
    EXPECT_EQ(SageDateiname(QStringLiteral("/tmp/x/export.hbs")), QStringLiteral("/tmp/x/export.hbs"));
    EXPECT_EQ(SageBetrag(-1234.5), QStringLiteral("-1.234,50"));
    EXPECT_EQ(SageFeld(QStringLiteral("Er sagte \"Hallo\"")), QStringLiteral("\"Er sagte \"\"Hallo\"\"\""));

    exec(QStringLiteral("UPDATE KontoIntern SET BLZ='10020030', Kontonummer='4711' WHERE KontoID=%1").arg(tdb::Festgeld));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Stand, Art, Verwendungszweck1bis8, SplittID, "
                        "Standort, KategorieID1, Kategorie1, Waehrung) VALUES (90001, %1, 45000, 45000, -1234.5, -1234.5, 1, "
                        "'Miete \"Mai\" und ein sehr langer Zweck der weitergeht', 0, 3, 0, 'Keine', 'EUR')")
             .arg(tdb::Festgeld));
    // The bank's name is not in the database; it is looked up by bank code in this table. The
    // table stays set after the call, which is why it is emptied explicitly further down.
    shell::SetBanktabelle(shell::BankSucheAus({{1, QStringLiteral("10020030"), QStringLiteral("Testbank Süd"), {}, {}, 165, {}}}));
    const QString ziel = dir.filePath(QStringLiteral("khk.asc"));
    // The target doesn't exist yet, so no overwrite question comes up and no answer is scripted.
    TSageErgebnis e = ExportiereSageKHK(tdb::Festgeld, ziel);
    ASSERT_EQ(e.art, TSageErgebnis::Geschrieben) << e.fehler.toStdString();
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first line is already the booking: no title line precedes it. Decoding as Windows-1252
    // is needed for the ü in the bank's name.
    const QString zeile = platform::decode(f.readAll(), platform::CodePage::Windows1252).split(QStringLiteral("\r\n")).first();
    const QString zweck = QStringLiteral("Miete \"Mai\" und ein sehr langer Zweck der weitergeht");
    // Twelve fields. The purpose is cut after 26 characters, counted before quotes are doubled:
    // the first part ends in "sehr l", the second starts with "anger Zweck". They are fields 10
    // and 11, which the import check at the end reads back.
    const QStringList felder{"4711", "10020030", "Testbank Süd", formatDate(45000), formatDate(45000), "-1.234,50", "EUR", "-1.234,50", "EUR", "Ja",
                             zweck.left(26), zweck.mid(26)};
    QStringList q;
    for (const QString& x : felder)
        q << SageFeld(x);
    EXPECT_EQ(zeile, q.join(QLatin1Char(';')));
    // The same QFile is opened again after the next exports, and open() fails on a file that is
    // still open.
    f.close();
    // An unknown bank code leaves the third field empty; a declined overwrite writes nothing and says so.
    shell::SetBanktabelle({});
    Answers({mrNo});
    e = ExportiereSageKHK(tdb::Festgeld, ziel);
    EXPECT_EQ(e.art, TSageErgebnis::Abgebrochen);
    Answers({mrYes});
    e = ExportiereSageKHK(tdb::Festgeld, ziel);
    ASSERT_EQ(e.art, TSageErgebnis::Geschrieben);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).startsWith(QStringLiteral("\"4711\";\"10020030\";\"\";")));
    f.close();

    // Texts that a spreadsheet would run as formulas are written as text; the amounts stay numbers.
    const QString formel = QStringLiteral("=HYPERLINK(\"x\")+1 Miete 25");
    // Exactly 26 characters, so the formula fills the first purpose field and "-A1+@B2" starts the
    // second. Both parts then begin with a character a spreadsheet would take for a formula.
    ASSERT_EQ(formel.size(), 26);
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8='%1' WHERE BuchungID=90001").arg(QString(formel.left(26)).replace('\'', "''") + "-A1+@B2"));
    Answers({mrYes});
    ASSERT_EQ(ExportiereSageKHK(tdb::Festgeld, ziel).art, TSageErgebnis::Geschrieben);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString geschrieben = platform::decode(f.readAll(), platform::CodePage::Windows1252);
    f.close();
    // The apostrophe is added after the cut, so the first field grows to 27 characters and no text
    // moves into the second.
    EXPECT_TRUE(geschrieben.contains(SageFeld(QLatin1Char('\'') + formel.left(26)) + QLatin1Char(';') + SageFeld(QStringLiteral("'-A1+@B2"))))
        << geschrieben.toStdString();
    // The amount starts with a minus as well but must stay without the apostrophe, or it would no
    // longer be read as a number.
    EXPECT_TRUE(geschrieben.contains(QStringLiteral(";\"-1.234,50\";")));
    // The first character decides, even when nothing follows it: a lone "-" gets the apostrophe
    // too.
    for (const QString& t : {QStringLiteral("+1"), QStringLiteral("@SUMME"), QStringLiteral("\tx"), QStringLiteral("-")})
        EXPECT_EQ(SageText(t), QLatin1Char('\'') + t);
    EXPECT_EQ(SageText(QStringLiteral("Miete")), QStringLiteral("Miete"));
    // The program's own CSV import reads the texts as they were.
    THTMLTable t;
    t.LoadCsvFile(ziel);
    // At least one row is needed, as the checks below take index RowCount() - 1.
    ASSERT_GE(t.RowCount(), 1);
    EXPECT_EQ(OhneTabellenSchutz(t.Value(t.RowCount() - 1, 10)), formel.left(26));
    EXPECT_EQ(OhneTabellenSchutz(t.Value(t.RowCount() - 1, 11)), QStringLiteral("-A1+@B2"));
}

TEST_F(Assistent, WebCopyProtokollNurWennEingeschaltet)
{
    const QString log = QDir(platform::stateDir()).filePath(QStringLiteral("Web-copy.log"));
    // A log left by an earlier run would make the check for its absence fail.
    QFile::remove(log);
    // The clipboard takes ownership in setMimeData, so the object must neither be deleted here nor
    // live on the stack.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<table><tr><td>01.02.2006</td><td>-5,00</td></tr></table>"));
    QGuiApplication::clipboard()->setMimeData(mime);
    TFrameCSVImport f;
    f.SetAccount(tdb::Giro);
    f.SetSourceKind(1);
    ASSERT_TRUE(f.PasteFromClipboard());
    EXPECT_EQ(f.Tabelle().Value(0, 1), QStringLiteral("-5,00"));
    EXPECT_FALSE(QFile::exists(log));
    // Switched on, the statement goes to the user's state folder, readable by the user alone.
    ObjUser().SetLogging(true);
    ASSERT_TRUE(f.PasteFromClipboard());
    ObjUser().SetLogging(false);
    ASSERT_TRUE(QFile::exists(log));
    // Only the group's and others' read and write bits are compared; the log holds account data,
    // and the owner's own rights don't matter here.
    EXPECT_EQ(QFile::permissions(log) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile::remove(log);
}

TEST(DatumsFrage, VorschauDerErstenBuchungen)
{
    TFormAskDateFormat f;
    // QIF lines carry their meaning in the first letter: D date, T amount, P payee, L category, M
    // memo, and ^ ends a record. The first record has no memo, the second neither payee nor
    // category.
    f.FillPreview({"D01.02.05", "T-1,00", "PErster", "LAuto", "^", "D03.04.05", "T-2,00", "MZweck", "^"});
    // Two records still give three rows.
    ASSERT_EQ(f.StringGridBuchungen->rowCount(), 3);
    // The date is shown as it stands in the file. It could mean 1 February or 2 January, which is
    // exactly what the user is being asked.
    EXPECT_EQ(f.StringGridBuchungen->item(0, 0)->text(), QStringLiteral("01.02.05"));
    EXPECT_EQ(f.StringGridBuchungen->item(0, 2)->text(), QStringLiteral("Erster"));
    // A record without a category line shows "Keine Angabe" in that column instead of an empty
    // cell.
    EXPECT_EQ(f.StringGridBuchungen->item(1, 3)->text(), QStringLiteral("Keine Angabe"));
    EXPECT_EQ(f.StringGridBuchungen->item(1, 4)->text(), QStringLiteral("Zweck"));
    EXPECT_EQ(f.Antwort(), 0);
    f.rbMonatTag->setChecked(true);
    EXPECT_EQ(f.Antwort(), 1);
}
