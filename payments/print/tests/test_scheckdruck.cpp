// Cheque printing: the coding line, the amount in words (checked against ICU's German spellout),
// the recipient line, capitals, both layouts read back from PDF, the OCR-A group characters, and
// the dialog's print flow on the test database.
#include "controls/inputs/FltInput.h"
#include "entities/settings/uObjUser.h"
#include "payments/print/frmScheckDruck.h"
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"
#include "payments/print/uScheckDruck.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

using namespace px;
using namespace px::payments;
using namespace px::test;

// Each layout pads to its own widths, which is why the same input is checked twice. KvScheck fills
// the cheque number to 13 digits, the account to 10 and the amount to 11; SigScheck takes 12
// digits for the cheque number and 9 for the amount and leaves the seven digits of the account as
// they are. The group character belongs to the field's text.
TEST(Scheck, CodingLineFieldsPerLayout)
{
    TScheckTexte t;
    t.ScheckNr = QStringLiteral("4711");
    t.KontoNr = QStringLiteral("1234567");
    t.BLZ = QStringLiteral("33355555");
    t.Betrag = 1234.5;
    const TCodierzeile kv = Codierzeile(Layout::KvScheck, t);
    EXPECT_EQ(kv.ScheckNr, QStringLiteral("0000000004711") + kGruppeB2);
    EXPECT_EQ(kv.KontoNr, QStringLiteral("0001234567") + kGruppeB5);
    EXPECT_EQ(kv.Betrag, QStringLiteral("00000123450~"));
    EXPECT_EQ(kv.BLZ, QStringLiteral("33355555") + kGruppeB2);
    EXPECT_EQ(kv.Textschluessel, QStringLiteral("01") + kGruppeB5);
    const TCodierzeile sig = Codierzeile(Layout::SigScheck, t);
    EXPECT_EQ(sig.ScheckNr, QStringLiteral("000000004711") + kGruppeB2);
    EXPECT_EQ(sig.KontoNr, QStringLiteral("1234567") + kGruppeB5);
    EXPECT_EQ(sig.Betrag, QStringLiteral("000123450~"));
    EXPECT_EQ(sig.Textschluessel, QStringLiteral("1") + kGruppeB5);
    // The cents come from the number: no locale text, no thousands point, no rounding drift.
    for (const auto& [betrag, ziffern] : {std::pair{0.29, "29"}, {1000000.0 - 0.01, "99999999"}, {1234.565, "123457"}, {-12.3, "1230"}})
        EXPECT_EQ(BetragsZiffern(betrag), QString::fromLatin1(ziffern)) << betrag;
    // The width is a minimum: 14 digits in a field of 13 come back whole, since a cut number would
    // name another cheque or account.
    EXPECT_EQ(LinksGefuellt(QStringLiteral("12345678901234"), 13), QStringLiteral("12345678901234"));
}

TEST(Scheck, WordsMatchIcuSpelloutAndWrapBetweenParts)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat icu(icu::URBNF_SPELLOUT, icu::Locale::getGermany(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Every number below 2000 is tried, which covers the irregular forms; after that a stride of
    // 997 keeps the final digits changing (2000, 2997, 3994) and the run short.
    for (int n = 1; n < 1000000; n += (n < 2000 ? 1 : 997)) {
        icu::UnicodeString u;
        icu.format(n, u);
        std::string s;
        u.toUTF8String(s);
        // ICU writes ß and puts soft hyphens between the parts of a number word, while WortTeile
        // writes ss and no hyphen. Both differences have to go before the comparison: dreißig
        // becomes dreissig.
        const QString erwartet = QString::fromStdString(s).replace(QStringLiteral("ß"), QStringLiteral("ss")).remove(QChar(0xAD));
        const QStringList teile = WortTeile(n);
        ASSERT_EQ(teile.join(QString()).toLower(), erwartet) << n;
        const QStringList zeilen = WorteZeilen(n, 30);
        ASSERT_EQ(zeilen.join(QString()), teile.join(QString())) << n;
        for (const QString& z : zeilen)
            ASSERT_LE(z.size(), 30) << n;
    }
    // The breaks fall before tausend and before sechsundfünfzig, between parts and not inside a
    // word; the cents stay on the line of the last part.
    EXPECT_EQ(WorteZeilen(123456.78), (QStringList{QStringLiteral("Einhundertdreiundzwanzig"), QStringLiteral("tausendvierhundert"),
                                                   QStringLiteral("sechsundfünfzig 78/100")}));
    // The cents are part of the amount in words, also below one euro and with a leading zero.
    EXPECT_EQ(WortTeile(250.05).join(QString()), QStringLiteral("Zweihundertfünfzig 05/100"));
    // Null stands in for the missing euros, so that the cents do not stand alone. A plain 0 gives
    // no parts at all, as the last check shows.
    EXPECT_EQ(WortTeile(0.5).join(QString()), QStringLiteral("Null 50/100"));
    // The sign is dropped, as BetragsZiffern does for the coding line, so words and digits agree.
    EXPECT_EQ(WortTeile(-12.34).join(QString()), QStringLiteral("Zwölf 34/100"));
    EXPECT_EQ(WortTeile(1001), (QStringList{QStringLiteral("Ein"), QStringLiteral("tausend"), QStringLiteral("eins")}));
    EXPECT_TRUE(WortTeile(0).isEmpty());
}

TEST(Scheck, RecipientLineAndCapitals)
{
    // Empty entries leave no stray comma, and the fifth entry, here the country, is left out; the
    // layout test sees the same with its own fifth entry.
    EXPECT_EQ(EmpfaengerZeile({QStringLiteral("Hans Muster"), QString(), QStringLiteral("Weg 1"), QStringLiteral("12345 Ort"),
                               QStringLiteral("Deutschland")}),
              QStringLiteral("Hans Muster, Weg 1, 12345 Ort"));
    EXPECT_EQ(EmpfaengerZeile({}), QString());
    // Letters a to z are raised, ü and ß stay as they are. QString::toUpper would give MÜNCHEN
    // STRASSE instead, one character longer.
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("münchen straße")), QStringLiteral("MüNCHEN STRAßE"));
}

TEST(Scheck, OcrFontHasTheGroupCharacters)
{
    QFont f(kOcrSchrift);
    f.setPointSize(11);
    const QFontInfo info(f);
    // Qt silently puts another font in place of a missing family. QFontInfo names the one really
    // used, without which the glyph checks below could pass on a substitute.
    EXPECT_EQ(info.family(), kOcrSchrift) << "fonts-ocr-a is not installed";
    const QFontMetrics fm(f);
    for (QChar c : {kGruppeB2, kGruppeB5, QChar(u'~'), QChar(u'0')})
        EXPECT_TRUE(fm.inFont(c)) << int(c.unicode());
}

TEST(Scheck, LayoutsPrintWordsInFullAndTheCodingLine)
{
    TScheckTexte t;
    t.ScheckNr = QStringLiteral("4711");
    t.KontoNr = QStringLiteral("1234567");
    t.BLZ = QStringLiteral("33355555");
    t.BankName = QStringLiteral("Demobank");
    t.Betrag = 123456.78;
    t.Waehrung = QStringLiteral("EUR");
    t.Adresse = {QStringLiteral("Hans Muster"), QString(), QStringLiteral("Weg 1"), QStringLiteral("12345 Ort"), QStringLiteral("Land")};
    for (int code : {Layout::KvScheck, Layout::SigScheck}) {
        SCOPED_TRACE(code);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("scheck.pdf"));
        // The file holds for every job until cleared, so it is set for one page and reset right
        // after it; with a file set, the printer index 0 passed below plays no part.
        SetDruckDatei(pdf);
        const TDruckSeite seite = ScheckLayout(code, t, 2, -1);
        ASSERT_TRUE(DruckeSeite(0, QStringLiteral("Scheck"), [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, seite); }));
        SetDruckDatei({});
        const QList<PdfWort> w = PdfWoerter(pdf);
        QString alles;
        for (const PdfWort& x : w)
            alles += x.Text;
        // Every part of the words is printed, on at most two lines.
        for (const QString& teil : WortTeile(t.Betrag))
            EXPECT_TRUE(alles.contains(teil.trimmed())) << teil.toStdString();
        EXPECT_TRUE(alles.contains(QStringLiteral("sechsundfünfzig")));
        EXPECT_TRUE(alles.contains(QStringLiteral("78/100")));
        // The amount box, moved by the corrections.
        const double left = code == Layout::KvScheck ? 108.0 : 112.7, top = code == Layout::KvScheck ? 129.6 : 119.1;
        // The corrections of 2 and -1 mm move the KvScheck box from 108.0 and 129.6 to 110.0 and
        // 128.6. The left edge is a lower bound, so the amount may stand further right inside its
        // box; the height has to match closely.
        bool betrag = false;
        for (const PdfWort& x : w)
            betrag |= x.Text == QLatin1String("123.456,78") && x.X >= MmPt(left + 2) - 1 && std::abs(x.Y - MmPt(top - 1)) < 1.5;
        EXPECT_TRUE(betrag);
        EXPECT_TRUE(alles.contains(QStringLiteral("Hans Muster, Weg 1, 12345 Ort")) || alles.contains(QStringLiteral("HansMuster,Weg1,12345Ort")));
        EXPECT_TRUE(alles.contains(code == Layout::KvScheck ? QStringLiteral("00012345678") : QStringLiteral("012345678")));
        EXPECT_TRUE(alles.contains(code == Layout::KvScheck ? QStringLiteral("0000000004711") : QStringLiteral("000000004711")));
    }
}

namespace {

// Sends the dialog's prints to a PDF file in the test's directory, under a fixed clock.
// ExecDruckDialog is replaced by a double that confirms at once; the clock brackets the base
// fixture, set before its SetUp and reset after its TearDown.
struct ScheckDialog : TestDbFixture {
    QString pdf;
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
        pdf = QDir(dir).filePath(QStringLiteral("scheck.pdf"));
        SetDruckDatei(pdf);
        shell::ShellDienste().ExecDruckDialog = [](shell::TDruckDlgArray&, bool, int, const QString&, std::function<void()>) { return true; };
        ObjUser().Drucken().SetOffSetX(0);
        ObjUser().Drucken().SetOffSetY(0);
    }
    void TearDown() override
    {
        shell::ShellDienste().ExecDruckDialog = nullptr;
        SetDruckDatei({});
        TestDbFixture::TearDown();
        platform::resetClock();
    }
};

} // namespace

TEST_F(ScheckDialog, AmountWordsNumbersAndPrinting)
{
    TFormScheckDruck f;
    f.NeuerScheck(false);
    EXPECT_EQ(f.EditScheckNummer->text(), QStringLiteral("1"));
    f.NeuerScheck(true);
    EXPECT_EQ(f.EditScheckNummer->text(), QStringLiteral("2"));
    // No amount: nothing is printed.
    EXPECT_FALSE(f.btnDruckenClick());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte geben Sie einen Betrag ein!"));
    f.EditBetrag->setText(QStringLiteral("1234,5"));
    // setText moves no focus, so the leave handler that formats the amount and fills both word
    // labels is called by hand.
    f.EditBetragExit();
    EXPECT_EQ(f.EditBetrag->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(f.LblBetragsZahl->text(), QStringLiteral("Eintausendzweihundert"));
    EXPECT_EQ(f.LblBetragsZahl->text() + f.LblBetragsZahl2->text(), QStringLiteral("Eintausendzweihundertvierunddreissig 50/100"));
    f.GrosseSchrift = true;
    f.edVonOrt->setText(QStringLiteral("köln"));
    f.GrossSchreiben(f.edVonOrt);
    EXPECT_EQ(f.edVonOrt->text(), QStringLiteral("KöLN"));
    f.memoAnAdresse->setPlainText(QStringLiteral("Hans Muster\nWeg 1"));
    f.InhaberAnzeigen(px::test::testdb::Giro);
    ObjUser().Drucken().SetDefaultScheck(6);
    // btnDruckenClick blocks while its dialog is open. The timer has to be queued first and then
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->accept();
    });
    ASSERT_TRUE(f.btnDruckenClick());
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(text.contains(QStringLiteral("KöLN")));
    // A code that is no cheque layout asks for a template first; without one chosen nothing prints.
    QFile::remove(pdf);
    ObjUser().Drucken().SetDefaultScheck(2);
    bool vorlagen = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            vorlagen = w->objectName().contains(QStringLiteral("Auswahl"));
            w->reject();
        }
    });
    EXPECT_FALSE(f.btnDruckenClick());
    EXPECT_TRUE(vorlagen) << "the template choice opens";
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie zuerst eine Vorlage aus!"));
    // The earlier PDF was removed above, so a file here could come from this click alone.
    EXPECT_FALSE(QFile::exists(pdf));
    // The picture sheet.
    ObjUser().Drucken().SetDefaultScheck(5);
    // Nothing is queued to answer a modal dialog, so the picture sheet has to print without
    // asking.
    ASSERT_TRUE(f.btnDruckenClick());
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Scheck")));
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    f.grab().save(QStringLiteral(PX_SCREENS_DIR "/scheck.png"));
}

TEST_F(ScheckDialog, EachOwnAccountFieldHasItsChooserButton)
{
    TFormScheckDruck f;
    f.InhaberAnzeigen(px::test::testdb::Giro);
    const QString vorher = f.EditInhKonto->text();
    for (QLineEdit* e : {f.EditInhBank, f.EditInhBLZ, f.EditInhKonto}) {
        auto* knopf = e->findChild<QAction*>(QStringLiteral("InhaberAuswahl"));
        ASSERT_TRUE(knopf) << e->objectName().toStdString();
        QString titel;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                titel = w->windowTitle();
                w->reject();
            }
        });
        knopf->trigger();
        // titel stays empty if no dialog opened, so this check also proves that the button opens
        // one.
        EXPECT_EQ(titel, QStringLiteral("Kontenauswahl"));
        EXPECT_EQ(f.EditInhKonto->text(), vorher) << "cancel changes nothing";
    }
}
