// The e-mail payment template: the file against a golden one, reading outside files safely, the
// entry frame with the mail program stood in for by a script, and the import into a new order.
#include "controls/inputs/FltInput.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "payments/frames/frmEUUeberweisung.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/mail/frmPay.h"
#include "payments/mail/uPaymentRequest.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "shell/net/uMAPI.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::payments;

namespace {

// A file that cannot be opened reads as empty instead of failing here, so it is the comparison in
// the calling test that shows the problem.
QByteArray Lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function without a return value and leaves only this helper: the test is
// marked failed but runs on. WriteOnly truncates, so a second call on the same path replaces the
// content, and the destructor of f has flushed and closed the file by the time the caller reads
// it.
void Schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A valid national template that the tests alter to suit. The purpose is 28 characters long, one
// more than a piece holds, so it is written as 27 + 1. PartnerID stays empty and is therefore not
// written.
TPaymentRequest National()
{
    TPaymentRequest r;
    r.AuftragID = QStringLiteral("R-17");
    // Grouping point and decimal comma, as the program's forms write amounts. GetXml turns this
    // into "1234.50", and reading gives "1234,50" back.
    r.Betrag = QStringLiteral("1.234,50");
    r.Verwendungszweck = QStringLiteral("Rechnung 4711 vom 14.06.2024");
    r.Name = QStringLiteral("Müller & Söhne");
    r.BLZ = QStringLiteral("33355555");
    r.KtNr = QStringLiteral("1234567");
    r.IsNational = true;
    r.HasRueckinfo = true;
    r.RiEmpfaengerName = QStringLiteral("Müller");
    r.KundenInfo = QStringLiteral("Rechnung");
    r.EMail = QStringLiteral("kasse@beispiel.de");
    return r;
}

} // namespace

// The comparison is byte for byte, so a change to the indentation, the order of the elements, the
// escaping or the code page in GetXml or SaveToFile breaks it.
TEST(PaymentRequest, WritesTheGoldenFile)
{
    QTemporaryDir dir;
    TPaymentRequest r = National();
    const QString datei = dir.filePath(QStringLiteral("vorlage.xpf"));
    ASSERT_TRUE(r.SaveToFile(datei));
    // SendMail attaches whatever FileName holds, so a successful save has to leave the path here.
    EXPECT_EQ(r.FileName, datei);
    EXPECT_EQ(Lesen(datei), Lesen(QStringLiteral(PX_MAIL_DATA "/national.xpf")));
}

// Writes purposes of different lengths in pieces of 27 and reads them back, together with the
// other fields of the template.
TEST(PaymentRequest, PurposeSplitsAndRoundTrips)
{
    QTemporaryDir dir;
    struct Fall {
        const char* name;
        QString zweck;
        int elemente;
    };
    // The last case has 30 + 54 = 84 characters, which is three pieces of 27 and a rest of 3; its
    // last two pieces hold nothing but blanks and must survive reading. In "Zeichen" the € exists
    // in Windows-1252, while Ł does not and travels as &#321;. Pieces are cut before escaping, so
    // the longer escaped text does not raise the count.
    for (const Fall& f : {Fall{"27+3", QString(27, QLatin1Char('A')) + QStringLiteral("BCD"), 2}, Fall{"28", QString(28, QLatin1Char('x')), 2},
                          Fall{"27", QString(27, QLatin1Char('y')), 1}, Fall{"leer", QString(), 0},
                          Fall{"Zeichen", QStringLiteral("A&B <C> \"D\" Äöüß € Ł"), 1},
                          Fall{"Zeilen aus Leerzeichen", QString(30, QLatin1Char('z')) + QString(54, QLatin1Char(' ')), 4}}) {
        SCOPED_TRACE(f.name);
        TPaymentRequest r = National();
        r.Verwendungszweck = f.zweck;
        r.Name = QStringLiteral("<Name> & Ärger");
        // One case runs as an EU template, so BIC and IBAN make the round trip through the BLZ and
        // KtNr fields as well. The std::string makes this a comparison of text; two const char*
        // would compare addresses.
        r.IsNational = std::string(f.name) != "28";
        EXPECT_EQ(r.GetXml().count(QStringLiteral("<Verwendungszweck>")), f.elemente);
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".xpf"));
        ASSERT_TRUE(r.SaveToFile(datei));
        TPaymentRequest g;
        ASSERT_TRUE(g.LoadFromFile(datei));
        EXPECT_EQ(g.Verwendungszweck, f.zweck);
        EXPECT_EQ(g.Name, r.Name);
        EXPECT_EQ(g.IsNational, r.IsNational);
        EXPECT_EQ(g.BLZ, r.BLZ);
        EXPECT_EQ(g.KtNr, r.KtNr);
        // Not compared with r.Betrag: the grouping point is dropped on writing and does not come
        // back.
        EXPECT_EQ(g.Betrag, QStringLiteral("1234,50"));
        EXPECT_EQ(g.EMail, r.EMail);
        EXPECT_TRUE(g.HasRueckinfo);
    }
}

TEST(PaymentRequest, PurposeReadAsItWillBeWrittenAgain)
{
    // Line breaks (raw or as references) and tabs, a line of blanks only: the purpose read is what
    // writing and reading it again keeps.
    const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Auftrag><AuftragID>1</AuftragID><Ueberweisung><EmpfaengerNational>"
                            "<Name>A</Name><BLZ>1</BLZ><KtNr>2</KtNr></EmpfaengerNational><Betrag Waehrung = \"EUR\">1.00</Betrag>";
    const QByteArray fuss = "</Ueberweisung></Auftrag>";
    // In the first case the references &#13;&#10; reach the program as two characters and give two
    // blanks, while a raw \r\n is folded into one line end by the XML reader and gives one. In the
    // second, 2 + 26 + 27 + 1 = 56 characters are written again as 27 + 27 + 2. In the third, the
    // 20 blanks after "Zeile 1" and the 27 of the blank line add up to 47.
    struct Fall {
        QByteArray zwecke;
        QString erwartet;
    } const faelle[] = {
        {"<Verwendungszweck>Miete&#13;&#10;Januar\r\nund\rFeb\tru&#9;ar</Verwendungszweck>", QStringLiteral("Miete  Januar und Feb ru ar")},
        {"<Verwendungszweck>&#13;&#10;" + QByteArray(26, 'x') + QByteArray(27, ' ') + "z</Verwendungszweck>",
         QStringLiteral("  ") + QString(26, QLatin1Char('x')) + QString(27, QLatin1Char(' ')) + QStringLiteral("z")},
        {"<Verwendungszweck>Zeile 1" + QByteArray(20, ' ') + "</Verwendungszweck><Verwendungszweck>" + QByteArray(27, ' ') +
             "</Verwendungszweck><Verwendungszweck>Zeile 3   </Verwendungszweck><Verwendungszweck> </Verwendungszweck>",
         QStringLiteral("Zeile 1") + QString(47, QLatin1Char(' ')) + QStringLiteral("Zeile 3    ")},
    };
    for (const Fall& f : faelle) {
        TPaymentRequest r;
        ASSERT_TRUE(r.LoadFromBytes(kopf + f.zwecke + fuss)) << f.zwecke.toStdString();
        EXPECT_EQ(r.Verwendungszweck, f.erwartet);
        TPaymentRequest w;
        // The same encoding as in SaveToFile, without the way over the disk.
        ASSERT_TRUE(w.LoadFromBytes(platform::encode(r.GetXml(), platform::CodePage::Windows1252)));
        EXPECT_EQ(w.Verwendungszweck, r.Verwendungszweck);
        // Comparing the whole XML shows that after one reading the template no longer changes, in
        // its purpose or in its other fields.
        EXPECT_EQ(w.GetXml(), r.GetXml());
    }
}

TEST(PaymentRequest, ReadsOldFilesAndRefusesBadOnes)
{
    QTemporaryDir dir;
    // Takes the template by reference, so a test can fill fields beforehand and see which of them
    // a load leaves alone.
    const auto lade = [&](const char* name, const QByteArray& inhalt, TPaymentRequest& r) {
        const QString datei = dir.filePath(QString::fromLatin1(name));
        Schreiben(datei, inhalt);
        return r.LoadFromFile(datei);
    };
    // An old file: no declaration, Windows-1252, the currency in an attribute of another name, no return information.
    TPaymentRequest r;
    // Set before loading: without a "Rueckinfo" element the reader does not touch this field,
    // which the check further down relies on.
    r.KundenInfo = QStringLiteral("bleibt");
    ASSERT_TRUE(lade("alt.xpf",
                     QByteArray("<Auftrag> <AuftragID>7</AuftragID> <Lastschrift> <EmpfaengerEuro> <Name>Gr\xFC\x6E</Name> <BIC>DEUTDEFF</BIC> "
                                "<IBAN>DE02</IBAN> </EmpfaengerEuro> <Betrag Currency = \"USD\">12.5</Betrag> </Lastschrift></Auftrag>"),
                     r));
    EXPECT_EQ(r.Art, 1);
    EXPECT_EQ(r.Waehrung, QStringLiteral("USD"));
    // Only the separator is exchanged; the cents are not filled up to two digits.
    EXPECT_EQ(r.Betrag, QStringLiteral("12,5"));
    // The single byte FC is ü in Windows-1252 but no valid UTF-8, so this fails if a file without
    // a declaration is read as UTF-8.
    EXPECT_EQ(r.Name, QStringLiteral("Grün"));
    EXPECT_FALSE(r.IsNational);
    // An EU template keeps its BIC in BLZ and its IBAN in KtNr; IsNational tells which meaning
    // applies.
    EXPECT_EQ(r.BLZ, QStringLiteral("DEUTDEFF"));
    EXPECT_FALSE(r.HasRueckinfo);
    EXPECT_EQ(r.KundenInfo, QStringLiteral("bleibt"));
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    // A complete order element, so that the files using it are refused for what surrounds it.
    const QByteArray gut = "<Ueberweisung><EmpfaengerNational><Name>N</Name></EmpfaengerNational><Betrag W=\"EUR\">1.00</Betrag></Ueberweisung>";
    // An empty AuftragID is accepted, a missing one is not. The document type is refused before
    // the DOM is built, so the entity in "dtd.xpf" is never resolved. In "gross.xpf" the text
    // alone fills kVorlageMaxBytes, and the tags around it push the file over the limit.
    for (const Fall& f : {Fall{"ohne-id.xpf", "<Auftrag>" + gut + "</Auftrag>"},
                          Fall{"ohne-betrag.xpf", "<Auftrag><AuftragID/><Ueberweisung><EmpfaengerNational/></Ueberweisung></Auftrag>"},
                          Fall{"ohne-empfaenger.xpf", "<Auftrag><AuftragID/><Ueberweisung><Betrag W=\"EUR\">1</Betrag></Ueberweisung></Auftrag>"},
                          Fall{"dtd.xpf", "<!DOCTYPE Auftrag [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Auftrag><AuftragID>&x;</AuftragID>" + gut
                                              + "</Auftrag>"},
                          Fall{"kaputt.xpf", "<Auftrag><AuftragID>"},
                          Fall{"gross.xpf", "<Auftrag><AuftragID>" + QByteArray(kVorlageMaxBytes, 'a') + "</AuftragID>" + gut + "</Auftrag>"}}) {
        SCOPED_TRACE(f.name);
        // A new object for each file, so nothing read earlier can help a bad one through.
        TPaymentRequest x;
        EXPECT_FALSE(lade(f.name, f.inhalt, x));
    }
    TPaymentRequest x;
    EXPECT_FALSE(x.LoadFromFile(dir.filePath(QStringLiteral("fehlt.xpf"))));
}

namespace {

// Adds a fixed clock and a recording mail program to the database fixture. The clock is set before
// the base SetUp and reset after the base TearDown, so the database part runs under the fixed time
// from start to end.
struct Rahmen : px::test::TestDbFixture {
    QString aufruf;
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
        // The mail program: a script that records its arguments.
        aufruf = QDir(dir).filePath(QStringLiteral("aufruf.txt"));
        const QString skript = QDir(dir).filePath(QStringLiteral("mail.sh"));
        // Each argument goes on a line of its own. The redirection starts the file afresh on each
        // call, so it holds only the last one. The exit code comes from PX_MAIL_RC, or is 0 when
        // that is not set, which lets a test play a refusing mail program.
        Schreiben(skript, QByteArray("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"") + aufruf.toUtf8() + "\"\nexit ${PX_MAIL_RC:-0}\n");
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        shell::TMAPI::SetProgram(skript);
    }
    // The mail program and the environment variable belong to the process, not to this object;
    // left as they are, they would change the tests that run afterwards.
    void TearDown() override
    {
        shell::TMAPI::SetProgram(QString());
        qunsetenv("PX_MAIL_RC");
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // The texts of the message boxes in the order they were asked for, so last() is the newest. It
    // must not be called while there has been no message.
    QStringList Meldungen() const
    {
        QStringList t;
        for (const auto& r : boxes->requests())
            t << r.text;
        return t;
    }
};

} // namespace

// Takes one frame through its outcomes in turn: refused input, cancelled file dialog, mail
// accepted, mail refused. The steps build on each other, since the fields and the stored address
// carry over.
TEST_F(Rahmen, ChecksFileDialogMailAndLastAddress)
{
    ObjUser().SetLetzteePayEMail(QStringLiteral("letzte@beispiel.de"));
    TframePay f;
    f.SetKontoID(px::test::testdb::OnlineGiro);
    int fertig = 0;
    // Adds 1 for Fertig(true) and 0 for Fertig(false), so this counts only the closings with OK.
    QObject::connect(&f, &TframePay::Fertig, [&](bool ok) { fertig += ok; });
    // Without amount the bank check still replaces the amount message when the account has no bank.
    f.edtEmpfBLZ->setText(QStringLiteral("n/a"));
    EXPECT_FALSE(f.btnOKClick());
    EXPECT_EQ(Meldungen().last(), kPayBankFehlt);
    f.edtEmpfBLZ->setText(QStringLiteral("33355555"));
    f.edtEmpfKtNr->setText(QStringLiteral("1234567"));
    EXPECT_FALSE(f.btnOKClick());
    EXPECT_EQ(Meldungen().last(), kPayBetragFehlt);
    EXPECT_EQ(fertig, 0);

    f.edtBetrag->SetZahl(1234.5);
    f.edtVerwendungszweck1->setText(QStringLiteral("Rechnung"));
    // "Rechnung" has 8 characters and is filled with 19 blanks to 27, even though the second line
    // is empty.
    EXPECT_EQ(f.Verwendungszweck(), QStringLiteral("Rechnung") + QString(19, QLatin1Char(' ')));
    if (f.edtEMail->text().isEmpty())
        ADD_FAILURE() << "no address offered";
    // A cancelled file dialog writes nothing and closes.
    f.DateiWahl = [] { return QString(); };
    EXPECT_TRUE(f.btnOKClick());
    EXPECT_EQ(fertig, 1);
    EXPECT_TRUE(QDir(dir).entryList({QStringLiteral("*.xpf")}).isEmpty());
    EXPECT_FALSE(QFile::exists(aufruf));

    // Given without an extension; the checks below expect the frame to add ".xpf" both to the file
    // and to the attachment.
    const QString datei = QDir(dir).filePath(QStringLiteral("anfrage"));
    f.DateiWahl = [&] { return datei; };
    f.chRueckInfo->setChecked(true);
    f.edtEMail->setText(QStringLiteral("neu@beispiel.de"));
    EXPECT_TRUE(f.btnOKClick());
    EXPECT_EQ(Meldungen().last(), kPayMailGeoeffnet);
    EXPECT_EQ(ObjUser().GetLetzteePayEMail(), QStringLiteral("neu@beispiel.de"));
    // The body of the mail spans several lines in this record, so the test looks for single lines
    // and does not go by argument positions.
    const QStringList args = QString::fromUtf8(Lesen(aufruf)).split(QLatin1Char('\n'));
    EXPECT_TRUE(args.contains(QStringLiteral("eMail Zahlungsvorlage")));
    EXPECT_TRUE(args.contains(datei + QStringLiteral(".xpf")));
    TPaymentRequest r;
    ASSERT_TRUE(r.LoadFromFile(datei + QStringLiteral(".xpf")));
    EXPECT_EQ(r.Betrag, QStringLiteral("1234,50"));
    EXPECT_EQ(r.Verwendungszweck.size(), 27);
    EXPECT_TRUE(r.HasRueckinfo);

    // A refused mail keeps the file and says so; the last address stays.
    qputenv("PX_MAIL_RC", "3");
    f.edtEMail->setText(QStringLiteral("andere@beispiel.de"));
    // Still true: the template is on disk, so the frame closes although the mail did not go out.
    EXPECT_TRUE(f.btnOKClick());
    EXPECT_EQ(Meldungen().last(), kPayMailAbgelehnt);
    EXPECT_EQ(ObjUser().GetLetzteePayEMail(), QStringLiteral("neu@beispiel.de"));
}

// Imports by wildcard. The third file has no AuftragID and is passed over without a message, and
// the other two each open a dialog in the order of their names.
TEST_F(Rahmen, ImportOpensAPrefilledOrderPerFile)
{
    QTemporaryDir ordner;
    TPaymentRequest a = National();
    ASSERT_TRUE(a.SaveToFile(ordner.filePath(QStringLiteral("a.xpf"))));
    TPaymentRequest b = National();
    b.Verwendungszweck = QStringLiteral("Nur B");
    ASSERT_TRUE(b.SaveToFile(ordner.filePath(QStringLiteral("b.xpf"))));
    Schreiben(ordner.filePath(QStringLiteral("c.xpf")), "<Auftrag/>");
    QStringList zwecke;
    // The callback takes the place of the modal dialog. Its answer false counts as cancelled, so
    // no order is saved and the import as a whole returns false.
    const bool ok = ImportZahlungsvorlagen(ordner.filePath(QStringLiteral("*.xpf")), [&](QDialog* d) {
        auto* f = qobject_cast<TFormNeuerAuftrag*>(d);
        if (!f)
            return false;
        // The bar marks where line one ends: the 28 characters of the first purpose split into 27
        // and the last "4".
        zwecke << f->EditVerwendungszweck1->text() + QLatin1Char('|') + f->EditVerwendungszweck2->text();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("eMail Zahlungsvorlage"));
        EXPECT_TRUE(f->EditEmpfaenger->isReadOnly());
        EXPECT_EQ(f->EditBetrag->Zahl(), 1234.5);
        EXPECT_TRUE(f->FAnforderung);
        EXPECT_EQ(f->RiEMail, QStringLiteral("kasse@beispiel.de"));
        return false; // cancelled
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(zwecke, (QStringList{QStringLiteral("Rechnung 4711 vom 14.06.202|4"), QStringLiteral("Nur B|")}));
}

TEST_F(Rahmen, AmountsThatAreNoPaymentNeverReachTheOrderDialog)
{
    QTemporaryDir ordner;
    const char* const betraege[] = {"nan", "1e308", "-5.00", "12345678901234567890123456", "0.00", "12,50abc"};
    for (const char* b : betraege) {
        SCOPED_TRACE(b);
        TPaymentRequest r = National();
        ASSERT_TRUE(r.SaveToFile(ordner.filePath(QStringLiteral("v.xpf"))));
        QFile f(ordner.filePath(QStringLiteral("v.xpf")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray inhalt = f.readAll();
        f.close();
        // The first "\"> in the file closes the currency attribute: the declaration ends in "?>,
        // and quotes in texts are escaped. The + 2 steps over these two characters to the start of
        // the amount.
        const qsizetype a = inhalt.indexOf("\">") + 2, e = inhalt.indexOf("</Betrag>");
        // If neither mark is found, a is 1 and e is -1, so the test stops here before replacing
        // the wrong bytes.
        ASSERT_GT(e, a);
        inhalt.replace(a, e - a, b);
        Schreiben(f.fileName(), inhalt);
        TPaymentRequest x;
        EXPECT_FALSE(x.LoadFromFile(f.fileName()));
        EXPECT_TRUE(x.LastError().contains(QString::fromLatin1(b))) << x.LastError().toStdString();
        bool geoeffnet = false;
        // Counted before the import, so the check below proves exactly one new message for the
        // file.
        const int vorher = int(Meldungen().size());
        EXPECT_FALSE(ImportZahlungsvorlagen(f.fileName(), [&](QDialog*) {
            geoeffnet = true;
            return false;
        }));
        EXPECT_FALSE(geoeffnet);
        ASSERT_EQ(int(Meldungen().size()), vorher + 1);
        EXPECT_TRUE(Meldungen().last().startsWith(QStringLiteral("Die E-Mail-Zahlungsvorlage \"v.xpf\" wird nicht ausgeführt")));
    }
}

// Account number and bank code hold IBAN and BIC here, and IsNational = false leads the import to
// the EU form. The purpose has 33 characters and splits into 27 + 6.
TEST_F(Rahmen, AnEuTemplateOpensTheEuFormLockedAndFilled)
{
    QTemporaryDir ordner;
    TPaymentRequest r = National();
    r.IsNational = false;
    r.BLZ = QStringLiteral("COBADEFFXXX");
    r.KtNr = QStringLiteral("DE89370400440532013000");
    r.Verwendungszweck = QStringLiteral("Rechnung 4711 vom 14.06.2024 Rest");
    ASSERT_TRUE(r.SaveToFile(ordner.filePath(QStringLiteral("eu.xpf"))));
    // The checks sit inside the callback and would pass unnoticed if no EU dialog came up; the
    // counter proves that one did.
    int gesehen = 0;
    ImportZahlungsvorlagen(ordner.filePath(QStringLiteral("*.xpf")), [&](QDialog* d) {
        auto* eu = qobject_cast<TfrmEUUeb*>(d);
        if (!eu)
            return false;
        ++gesehen;
        const TFrameEUUeberweisung* f = eu->Frame;
        EXPECT_EQ(f->edtEmpfName->text(), QStringLiteral("Müller & Söhne"));
        EXPECT_EQ(f->edtIBAN->text(), QStringLiteral("DE89370400440532013000"));
        EXPECT_EQ(f->edtBIC->text(), QStringLiteral("COBADEFFXXX"));
        EXPECT_EQ(f->edtBetrag->GetAsFloat(), 1234.5);
        EXPECT_EQ(f->edtVerwendungszweck1->text(), QStringLiteral("Rechnung 4711 vom 14.06.202"));
        EXPECT_EQ(f->edtVerwendungszweck2->text(), QStringLiteral("4 Rest"));
        EXPECT_EQ(f->Rueckinfo.eMail, QStringLiteral("kasse@beispiel.de"));
        for (const QLineEdit* e : {f->edtEmpfName, f->edtIBAN, f->edtBIC, f->edtVerwendungszweck1})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        return false;
    });
    EXPECT_EQ(gesehen, 1);
}

// Typing past the end of line one continues in line two, and Backspace at the start of line two
// leads back.
TEST_F(Rahmen, PurposeLinesTypeAsOneText)
{
    TframePay f;
    // The frame has to be visible for its fields to take the focus, which the keys and the jump
    // between the lines depend on.
    f.show();
    f.edtVerwendungszweck1->setFocus();
    QTest::keyClicks(f.edtVerwendungszweck1, QStringLiteral("Rechnung 2024-117 Teil 1 ab"));
    ASSERT_EQ(f.edtVerwendungszweck1->text().size(), 27);
    // Character 28 is sent to the full first line and must arrive in the second.
    QTest::keyClicks(f.edtVerwendungszweck1, QStringLiteral("c"));
    EXPECT_EQ(f.edtVerwendungszweck2->text(), QStringLiteral("c"));
    QTest::keyClick(f.edtVerwendungszweck2, Qt::Key_Home);
    // At the start of line two Backspace only moves the cursor to the end of line one, position
    // 27; neither line loses a character.
    QTest::keyClick(f.edtVerwendungszweck2, Qt::Key_Backspace);
    EXPECT_EQ(f.edtVerwendungszweck2->text(), QStringLiteral("c"));
    EXPECT_EQ(f.edtVerwendungszweck1->cursorPosition(), 27);
    // Characters a bank form cannot carry are taken out as they are typed.
    f.edtVerwendungszweck2->setFocus();
    QTest::keyClicks(f.edtVerwendungszweck2, QStringLiteral("#"));
    EXPECT_EQ(f.edtVerwendungszweck2->text(), QStringLiteral("c"));
}
