// MT940 statements written from the published format: fields, marks, dates, the structured purpose,
// code page 850, line breaks and the mapping into the import's record.
#include "exchange/mt940/uMT940.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

using namespace px::exchange;
using px::tKeyValueBearbeitung;

namespace {

// Name "MÜLLER ÄRZTE ÖL STRAßE" in code page 850 bytes.
const QByteArray kUmlautName = QByteArray("M\x9A" "LLER \x8E" "RZTE \x99" "L STRA\xE1" "E");

// Builds one complete statement, with sep between the lines and after the last. It adds up:
// 1000,00 + 100,50 - 20,00 - 0,50 + 1,00 = 1081,00, so a changed amount needs a changed closing
// balance. The name above is written as adjacent literals because a hex escape takes in following
// hex digits, as E1 would the final E.
QByteArray Auszug(const QByteArray& sep = "\r\n")
{
    // The first :86: runs on in the next list entry, so its subfields are spread over two lines.
    // The name is cut after 14 bytes, inside "ÖL", and has to be joined without a space. "D20,"
    // and "RD1," have no digits after the comma.
    QByteArrayList z = {
        ":20:STARTUMS",
        ":25:12345678/0001234567",
        ":28C:1/1",
        ":60F:C051229EUR1000,00",
        ":61:0512300102C100,50NTRFNONREF//4711",
        ":86:166?00GUTSCHRIFT?100815?20RECHNUNG 1?21RECHNUNG 2?22R3?23R4?24R5?25R6?26R7?27R8?28R9?29R10",
        "?30BANKCODE?3199887766?32" + kUmlautName.left(14) + "?33" + kUmlautName.mid(14) + "?34000?60Z11?61Z12?62Z13?63Z14",
        ":61:051230D20,NMSCNONREF",
        ":86:005?00LASTSCHRIFT?20MIETE",
        ":61:051231RC0,50NCHGNONREF",
        ":61:051231RD1,NCHGNONREF",
        ":86:UNSTRUKTURIERTER TEXT",
        "ZWEITE ZEILE",
        ":62F:C051231EUR1081,00",
        "-",
    };
    return z.join(sep) + sep;
}

} // namespace

TEST(MT940, FelderMarkenDatenUndVerwendung)
{
    // LiesMT940 reports through fehler and returns the statements in auszuege; both are checked
    // before the first element is touched.
    const TMT940Datei d = LiesMT940(Auszug());
    ASSERT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
    ASSERT_EQ(d.auszuege.size(), 1);
    const TMT940Auszug& a = d.auszuege[0];
    EXPECT_EQ(a.blz, QStringLiteral("12345678"));
    EXPECT_EQ(a.kontoNr, QStringLiteral("0001234567"));
    // Amounts are whole cents, so 1000,00 is 100000.
    EXPECT_EQ(a.start.cents, 100000);
    EXPECT_EQ(a.start.datum, QDate(2005, 12, 29));
    EXPECT_EQ(a.ende.cents, 108100);
    // Stimmt() compares the opening balance plus turnovers with the closing balance: 100000 +
    // 10050 - 2000 - 50 + 100 = 108100.
    EXPECT_TRUE(a.Stimmt());
    ASSERT_EQ(a.umsaetze.size(), 4);

    const TMT940Umsatz& u = a.umsaetze[0];
    // Value date in December, entry date in January of the next year.
    EXPECT_EQ(u.valuta, QDate(2005, 12, 30));
    // The entry date 0102 has no year of its own. The value date's year 2005 would put it almost
    // twelve months too early, so it becomes 2006.
    EXPECT_EQ(u.buchung, QDate(2006, 1, 2));
    EXPECT_EQ(u.cents, 10050);
    // The reference ends at the double slash; the 4711 behind it is not part of it.
    EXPECT_EQ(u.referenz, QStringLiteral("NONREF"));
    EXPECT_EQ(u.gvCode, 166);
    EXPECT_EQ(u.gvText, QStringLiteral("GUTSCHRIFT"));
    // Two digits after the question mark are the subfield's key: ?100815 is subfield 10 with the
    // value 0815, whose leading zero is kept.
    EXPECT_EQ(u.primanota, QStringLiteral("0815"));
    EXPECT_EQ(u.blz, QStringLiteral("BANKCODE"));
    EXPECT_EQ(u.kontoNr, QStringLiteral("99887766"));
    EXPECT_EQ(u.name, QStringLiteral("MÜLLER ÄRZTE ÖL STRAßE"));
    // Ten lines come from ?20 to ?29 and four from ?60 to ?63, in that order, although ?30 to ?34
    // stand between them in the field.
    EXPECT_EQ(u.zweck.size(), 14);
    EXPECT_EQ(u.zweck.first(), QStringLiteral("RECHNUNG 1"));
    EXPECT_EQ(u.zweck.last(), QStringLiteral("Z14"));

    // Marks: D lowers, RC (reversed credit) lowers, RD (reversed debit) raises.
    EXPECT_EQ(a.umsaetze[1].cents, -2000);
    EXPECT_EQ(a.umsaetze[1].kennung, QStringLiteral("D"));
    // This :61: has no entry date, so the value date stands in for it.
    EXPECT_EQ(a.umsaetze[1].buchung, a.umsaetze[1].valuta);
    EXPECT_EQ(a.umsaetze[2].cents, -50);
    EXPECT_EQ(a.umsaetze[3].cents, 100);
    // Without subfields the text is taken as it is, one purpose line for each line of the field.
    EXPECT_EQ(a.umsaetze[3].zweck, (QStringList{QStringLiteral("UNSTRUKTURIERTER TEXT"), QStringLiteral("ZWEITE ZEILE")}));
}

// A SEPA credit as a savings bank writes it: every tag at a subfield's start, its value cut into
// lines of 27 wherever the 27th character falls (inside a reference, an IBAN, a word), the :86:
// itself wrapped at 65 columns.
TEST(MT940, SepaZweckWirdGanzZusammengesetzt)
{
    // The second, fourth, eighth and ninth entries carry no tag and continue the value before
    // them. For example "JS76" and "54343" belong together as "JS7654343".
    const QList<QByteArray> zweck = {"EREF+2024-01-31-RE-4711JS76", "54343", "KREF+SEPA-DTA-2024013112345", "678", "MREF+M-2024-0815",
                                     "CRED+DE98ZZZ09999999999", "SVWZ+Miete 01/2024 Whg 3 DE", "14740618130000033626 SEPA-U", "eberweisung",
                                     "ABWA+Hausverwaltung Muster"};
    QByteArray feld = "166?00SEPA-GUTSCHRIFT?100931";
    // i is appended as one digit after "?2", so the list may hold at most ten entries, ?20 to ?29.
    for (int i = 0; i < zweck.size(); ++i)
        feld += "?2" + QByteArray::number(i) + zweck[i];
    // ABWE sits in ?60 and so continues the purpose after ?29, while ?32 is the name and must stay
    // out of it.
    feld += "?60ABWE+Erika Mustermann?30GENODEF1ABC?31DE14740618130000033626?32HAUSVERWALTUNG MUSTER?34166";
    QByteArray umbrochen;
    // The break goes before each piece except the first and may fall anywhere, even inside a
    // subfield's key. The reader has to join the lines without adding a character.
    for (qsizetype i = 0; i < feld.size(); i += 65)
        umbrochen += (i > 0 ? "\r\n" : "") + feld.mid(i, 65);
    // The second turnover has the purpose text first and a reference of NOTPROVIDED. The balance
    // is 0,00 + 850,00 - 1,00 = 849,00.
    const QByteArray b = ":20:STARTUMSE\r\n:25:74061813/0033626\r\n:60F:C240131EUR0,00\r\n:61:2401310131CR850,00NTRFNONREF\r\n:86:" + umbrochen +
                         "\r\n:61:240131D1,00NTRFNONREF\r\n:86:166?20SVWZ+KURZ?21EREF+NOTPROVIDED\r\n:62F:C240131EUR849,00\r\n-\r\n";
    const TMT940Datei d = LiesMT940(b);
    ASSERT_EQ(d.auszuege.size(), 1) << d.fehler.toStdString();
    ASSERT_EQ(d.auszuege[0].umsaetze.size(), 2);
    const TMT940Umsatz& u = d.auszuege[0].umsaetze[0];
    EXPECT_EQ(u.name, QStringLiteral("HAUSVERWALTUNG MUSTER"));
    // Every tag's value whole, the purpose text first; the lines of 27 stand for the text exactly.
    EXPECT_EQ(u.zweck.join(QString()), QStringLiteral("Miete 01/2024 Whg 3 DE14740618130000033626 SEPA-Ueberweisung EREF: 2024-01-31-RE-4711JS7654343 "
                                                      "KREF: SEPA-DTA-2024013112345678 MREF: M-2024-0815 CRED: DE98ZZZ09999999999 "
                                                      "ABWA: Hausverwaltung Muster ABWE: Erika Mustermann"));
    // The last line is left out, since it holds the remainder and may be shorter than 27.
    for (qsizetype i = 0; i + 1 < u.zweck.size(); ++i)
        EXPECT_EQ(u.zweck[i].size(), 27) << i;
    // NOTPROVIDED says there is no reference, so no EREF part appears; the SVWZ text stands
    // without a label.
    EXPECT_EQ(d.auszuege[0].umsaetze[1].zweck, QStringList{QStringLiteral("KURZ")});
}

TEST(MT940, JedeZeilenendeFormGleich)
{
    // The CR LF form serves as the reference for the two other line endings.
    const TMT940Datei crlf = LiesMT940(Auszug("\r\n"));
    for (const char* sep : {"\n", "\r"}) {
        const TMT940Datei d = LiesMT940(Auszug(sep));
        ASSERT_TRUE(d.fehler.isEmpty()) << sep;
        ASSERT_EQ(d.auszuege[0].umsaetze.size(), 4);
        EXPECT_EQ(d.auszuege[0].umsaetze[0].name, crlf.auszuege[0].umsaetze[0].name);
        // The fourth turnover has a purpose of two plain lines, so a line break missed or counted
        // twice inside a field would show here.
        EXPECT_EQ(d.auszuege[0].umsaetze[3].zweck, crlf.auszuege[0].umsaetze[3].zweck);
        EXPECT_EQ(d.auszuege[0].ende.cents, 108100);
    }
}

TEST(MT940, FehlerUndLuecken)
{
    // A statement whose turnovers do not add up to its closing balance.
    QByteArray b = Auszug();
    // One cent more than the sum of 108100. The statement is still returned; the mismatch shows in
    // Stimmt() and not as a reading error.
    b.replace(":62F:C051231EUR1081,00", ":62F:C051231EUR1081,01");
    EXPECT_FALSE(LiesMT940(b).auszuege[0].Stimmt());
    struct F {
        QByteArray inhalt;
        const char* text;
    } faelle[] = {
        {"", "keinen Kontoauszug"},
        {"irgendwas\r\n", "keinen Kontoauszug"},
        {":20:X\r\n:61:0513300102C1,00NTRF\r\n", ":61: in Zeile 2"},
        {":20:X\r\n:60F:X051229EUR1,00\r\n", ":60F: in Zeile 2"},
        {":20:X\r\n:61:051230C,NTRF\r\n", ":61: in Zeile 2"},
        {":20:X\r\n:61:051230C99999999999999999,00NTRF\r\n", ":61: in Zeile 2"},
        // A balance is read whole, not by its leading digits.
        {":20:X\r\n:60F:C051229EUR12abc\r\n", ":60F: in Zeile 2"},
        {":20:X\r\n:60F:C051229EUR1e308\r\n", ":60F: in Zeile 2"},
        {":20:X\r\n:60F:C051229EUR1,005\r\n", ":60F: in Zeile 2"},
        {":20:X\r\n:62F:C051229EUR100000000000,00\r\n", ":62F: in Zeile 2"},
        {":20:X\r\n:61:051230C1,001NTRF\r\n", ":61: in Zeile 2"},
    };
    for (const F& f : faelle) {
        const TMT940Datei d = LiesMT940(f.inhalt);
        // An error leaves no statements behind, not even a partly read one.
        EXPECT_TRUE(d.auszuege.isEmpty());
        EXPECT_TRUE(d.fehler.contains(QLatin1String(f.text))) << d.fehler.toStdString();
    }
}

// What banks and their software put between and after messages is no part of a field: the
// end-of-file byte, SWIFT's block heads and ends, the bank's header lines, after the closing
// balance or after the available balances that follow it.
TEST(MT940, TrennerZwischenUndNachDenNachrichten)
{
    // The two messages follow on from each other: 100,00 - 10,00 = 90,00 and 90,00 + 5,50 = 95,50.
    // The closing balances are kept apart in e1 and e2, so the cases can put other text right
    // after them.
    const QByteArray a1 = ":20:A\r\n:25:12345678/1\r\n:28C:1\r\n:60F:C240101EUR100,00\r\n:61:240102D10,00NTRFNONREF\r\n:86:005?20MIETE\r\n";
    const QByteArray a2 = ":20:B\r\n:25:12345678/1\r\n:28C:2\r\n:60F:C240102EUR90,00\r\n:61:240103C5,50NTRFNONREF\r\n:86:051?20GUTSCHRIFT\r\n";
    const QByteArray e1 = ":62F:C240102EUR90,00\r\n", e2 = ":62F:C240103EUR95,50\r\n";
    // This head ends its line, so :20: starts the next one. The case with the head on the first
    // field's line writes {4: directly before :20:A and takes a1 from byte 7, behind its own
    // ":20:A" and line break.
    const QByteArray kopf = "{1:F01BANKDEFFAXXX0000000000}{2:O9400000000000BANKDEFFAXXX00000000000000000000N}{4:\r\n";
    const struct {
        const char* was;
        QByteArray inhalt;
    } faelle[] = {
        {"0x1A after the last message", a1 + e1 + "-\r\n" + a2 + e2 + "-\r\n\x1a"},
        {"0x1A on the closing balance's line", a1 + e1 + a2 + ":62F:C240103EUR95,50\x1a"},
        {"SWIFT blocks", kopf + a1 + e1 + "-}\r\n" + kopf + a2 + e2 + "-}{5:{CHK:0123456789AB}}\r\n"},
        {"a SWIFT head on the first field's line", "{1:F01BANKDEFFAXXX0000000000}{2:I940BANKDEFFXXXXN}{4::20:A\r\n" + a1.mid(7) + e1 + "-}\r\n" + a2 + e2},
        {"header lines between messages", "ABNANL2A\r\n940\r\nABNANL2A\r\n" + a1 + e1 + "ABNANL2A\r\n940\r\nABNANL2A\r\n" + a2 + e2},
        {"after the available balances", a1 + e1 + ":64:C240102EUR90,00\r\n:65:C240103EUR90,00\r\nSTARTUMSE 940\r\n" + a2 + e2 + ":64:C240103EUR95,50\r\nENDE\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const TMT940Datei d = LiesMT940(f.inhalt);
        ASSERT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
        // Two statements in each case: the text between the messages must neither add one nor
        // merge the two.
        ASSERT_EQ(d.auszuege.size(), 2);
        EXPECT_EQ(d.auszuege[0].referenz, QStringLiteral("A"));
        EXPECT_EQ(d.auszuege[1].nummer, QStringLiteral("2"));
        // Umsatzzahl() counts over the whole file, here one turnover in each statement.
        EXPECT_EQ(d.Umsatzzahl(), 2);
        EXPECT_TRUE(d.auszuege[0].Stimmt() && d.auszuege[1].Stimmt());
        // In the second case the byte 1A follows 95,50 directly and must not make the balance
        // unreadable.
        EXPECT_EQ(d.auszuege[1].ende.cents, 9550);
        EXPECT_EQ(d.auszuege[1].umsaetze[0].zweck, QStringList{QStringLiteral("GUTSCHRIFT")});
    }
}

// A statement without its closing balance is refused where it starts, whether the file ends in it
// or the next statement follows; a file of a :20: alone holds no statement.
TEST(MT940, AbgeschnittenerAuszugWirdAbgelehnt)
{
    const QByteArray ganz = ":20:A\r\n:25:12345678/1\r\n:60F:C240101EUR100,00\r\n:61:240102D10,00NTRFNONREF\r\n:86:005?20MIETE\r\n:62F:C240102EUR90,00\r\n-\r\n";
    // The text breaks off inside the :86: with no line end. The mid-file case therefore adds a
    // line break before the next statement.
    const QByteArray ohneSchluss = ":20:B\r\n:25:12345678/1\r\n:60F:C240102EUR90,00\r\n:61:240103C5,50NTRFNONREF\r\n:86:051?20GUTSCH";
    // A closing balance that is absent is reported at the statement's first line. One that is cut
    // off is reported as an unreadable field at its own line: 8 for :20:, 9 for :60F:, 10 for
    // :62F:.
    const struct {
        const char* was;
        QByteArray inhalt;
        QString fehler;
    } faelle[] = {
        {":20:STA", ":20:STA", QStringLiteral("Dem Kontoauszug ab Zeile 1 fehlt der Schlusssaldo (Feld :62F:).")},
        {"cut at the end", ganz + ohneSchluss, QStringLiteral("Dem Kontoauszug ab Zeile 8 fehlt der Schlusssaldo (Feld :62F:).")},
        {"the same mid-file", ganz + ohneSchluss + "\r\n" + ganz, QStringLiteral("Dem Kontoauszug ab Zeile 8 fehlt der Schlusssaldo (Feld :62F:).")},
        {"cut in the closing balance", ganz + ":20:B\r\n:60F:C240102EUR90,00\r\n:62F:C2401", QStringLiteral("Das Feld :62F: in Zeile 10 ist nicht lesbar.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const TMT940Datei d = LiesMT940(f.inhalt);
        // The complete statement before the cut one is dropped too; the file is taken as a whole
        // or not at all.
        EXPECT_TRUE(d.auszuege.isEmpty());
        EXPECT_EQ(d.fehler, f.fehler);
    }
}

TEST(MT940, TagNachMonatsendeIstDerLetzte)
{
    // A quarterly closing dated 30 February, an entry date of 31 April.
    const TMT940Datei d = LiesMT940(":20:X\r\n:25:12345678/1\r\n:60F:C060227EUR10,00\r\n:61:0602300230D5,00NCHGNONREF\r\n"
                                    ":61:0604300431D1,00NCHGNONREF\r\n:62F:C060230EUR4,00\r\n");
    ASSERT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
    ASSERT_EQ(d.auszuege[0].umsaetze.size(), 2);
    EXPECT_EQ(d.auszuege[0].umsaetze[0].valuta, QDate(2006, 2, 28));
    EXPECT_EQ(d.auszuege[0].umsaetze[0].buchung, QDate(2006, 2, 28));
    EXPECT_EQ(d.auszuege[0].umsaetze[1].buchung, QDate(2006, 4, 30));
    // The balance dates follow the same rule as those of the turnovers: 060230 becomes 28 February
    // 2006.
    EXPECT_EQ(d.auszuege[0].ende.datum, QDate(2006, 2, 28));
    // The rule ends at day 31. Day 32 exists in no month, so the field is refused.
    EXPECT_EQ(LiesMT940(":20:X\r\n:61:060232D5,00NCHG\r\n").fehler, QStringLiteral("Das Feld :61: in Zeile 2 ist nicht lesbar."));
}

TEST(MT940, KontoangabeIn25)
{
    // In a German IBAN the bank code is the eight digits after the check digits and the account
    // number the ten after those: DE89 37040044 0532013000. Spaces, a BIC before the slash and a
    // trailing currency are dropped. Where no bank code is recognised blz stays empty, and the
    // value with the wrong check digits is cut to its first ten characters.
    const struct {
        const char* wert;
        const char* blz;
        const char* nr;
    } faelle[] = {
        {"12345678/0001234567", "12345678", "0001234567"},
        {"DE89370400440532013000", "37040044", "0532013000"},
        {"DE89 3704 0044 0532 0130 00", "37040044", "0532013000"},
        {"COBADEFFXXX/DE89370400440532013000", "37040044", "0532013000"},
        {"37040044/0532013000EUR", "37040044", "0532013000"},
        {"DE89370400440532013000EUR", "37040044", "0532013000"},
        // A check digit that does not fit is no IBAN: read as an account number as before.
        {"DE00370400440532013000", "", "DE00370400"},
        {"0000004711", "", "0000004711"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        // Two equal balances without a turnover are enough for a valid statement, so the result
        // depends on :25: alone.
        const TMT940Datei d = LiesMT940(":20:X\r\n:25:" + QByteArray(f.wert) + "\r\n:60F:C060101EUR0,00\r\n:62F:C060101EUR0,00\r\n");
        ASSERT_EQ(d.auszuege.size(), 1);
        EXPECT_EQ(d.auszuege[0].blz, QString::fromLatin1(f.blz));
        EXPECT_EQ(d.auszuege[0].kontoNr, QString::fromLatin1(f.nr));
    }
}

TEST(MT940, UmlauteJedesZeichensatzes)
{
    const QString name = QStringLiteral("Müller Öl Straße Ärzte €");
    // Latin-1 and code page 850 hold no euro sign.
    const QString ohneEuro = name.chopped(2);
    // cp is the code page that should be recognised, which need not be the one written. Latin-1 is
    // expected as Windows-1252, since both give these letters the same bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        px::platform::CodePage cp;
        QString erwartet;
    } faelle[] = {
        {"UTF-8", name.toUtf8(), px::platform::CodePage::Utf8, name},
        {"Windows-1252", px::platform::encode(name, px::platform::CodePage::Windows1252), px::platform::CodePage::Windows1252, name},
        {"Latin-1", px::platform::encode(ohneEuro, px::platform::CodePage::Latin1), px::platform::CodePage::Windows1252, ohneEuro},
        {"Codepage 850", px::platform::encode(ohneEuro, px::platform::CodePage::Cp850), px::platform::CodePage::Cp850, ohneEuro},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray datei = ":20:X\r\n:25:12345678/1\r\n:60F:C060101EUR0,00\r\n:61:060101C1,00NTRFNONREF\r\n:86:166?20GUTSCHRIFT?32" + f.bytes +
                                 "\r\n:62F:C060101EUR1,00\r\n";
        // The code page is determined from the file's bytes alone; nothing in the fields names it.
        // The name read below then shows that LiesMT940 decodes to the same result.
        EXPECT_EQ(MT940Codepage(datei), f.cp);
        const TMT940Datei d = LiesMT940(datei);
        ASSERT_EQ(d.auszuege.size(), 1);
        ASSERT_EQ(d.auszuege[0].umsaetze.size(), 1);
        EXPECT_EQ(d.auszuege[0].umsaetze[0].name, f.erwartet);
    }
}

TEST(MT940Zweck, Zeilenumbrueche)
{
    // CR LF is one break, but LF CR is two, which leaves an empty line between them. A break at
    // the end adds no empty line.
    struct F {
        QString text;
        QStringList zeilen;
    } faelle[] = {
        {QStringLiteral("ABC\r\nDEF"), {QStringLiteral("ABC"), QStringLiteral("DEF")}},
        {QStringLiteral("ABC\nDEF"), {QStringLiteral("ABC"), QStringLiteral("DEF")}},
        {QStringLiteral("ABC\rDEF"), {QStringLiteral("ABC"), QStringLiteral("DEF")}},
        {QStringLiteral("ABC\n\rDEF"), {QStringLiteral("ABC"), QString(), QStringLiteral("DEF")}},
        {QStringLiteral("ABC\r\n"), {QStringLiteral("ABC")}},
    };
    for (const F& f : faelle)
        EXPECT_EQ(ZweckZeilen(f.text), f.zeilen) << f.text.toStdString();
    QStringList sechzehn;
    for (int i = 0; i < 16; ++i)
        sechzehn << QStringLiteral("L%1").arg(i);
    const QStringList z = ZweckZeilen(sechzehn.join(QLatin1Char('\n')));
    // A purpose has at most 14 lines. The surplus is not lost: the last line takes the rest joined
    // by spaces, here L13, L14 and L15.
    ASSERT_EQ(z.size(), 14);
    EXPECT_EQ(z[12], QStringLiteral("L12"));
    EXPECT_EQ(z[13], QStringLiteral("L13 L14 L15"));
}

// ReadStatement is called twice with the same record, so the second file must add to what the
// first one left there.
TEST(MT940Abbildung, ZweiDateienInEinenSatz)
{
    QTemporaryDir dir;
    const QString p1 = dir.filePath(QStringLiteral("a.sta")), p2 = dir.filePath(QStringLiteral("b.sta"));
    QFile f1(p1), f2(p2);
    ASSERT_TRUE(f1.open(QIODevice::WriteOnly) && f2.open(QIODevice::WriteOnly));
    // The first file goes from 10,00 to 16,00 with turnovers of 1,00, 2,00 and 3,00. The second
    // starts at 16,00 and ends at 12,00.
    f1.write(":20:A\r\n:25:12345678/1\r\n:60F:C051229EUR10,00\r\n:61:051230C1,00NTRF\r\n:86:051?20ABC\r\n:61:051230C2,00NTRF\r\n"
             ":61:051230C3,00NTRF\r\n:62F:C051230EUR16,00\r\n");
    f2.write(":20:B\r\n:25:12345678/1\r\n:60F:C051230EUR16,00\r\n:61:060102D4,00NTRF\r\n:86:051?20X?21Y\r\n:62F:C060102EUR12,00\r\n");
    // Closing writes out what is still buffered, so it has to come before ReadStatement opens the
    // same paths.
    f1.close();
    f2.close();

    tKeyValueBearbeitung rec;
    ASSERT_TRUE(TAccountMovement::ReadStatement(p1, rec));
    EXPECT_EQ(rec.GetInteger(QStringLiteral("AnzahlUmsaetze")), 3);
    // The turnovers are indexed from 2, so three of them take 2, 3 and 4. The count in
    // AnzahlUmsaetze is therefore one less than the last index.
    for (int i : {2, 3, 4})
        EXPECT_TRUE(rec.KeyExistsIdx(QStringLiteral("KontoNr"), i)) << i;
    EXPECT_FALSE(rec.KeyExistsIdx(QStringLiteral("KontoNr"), 5));
    // Index 3 is the second turnover. The amount is text with a decimal comma.
    EXPECT_EQ(rec.GetStringIdx(QStringLiteral("Betrag"), 3), QStringLiteral("2,00"));
    EXPECT_EQ(rec.GetStringIdx(QStringLiteral("VZweck0"), 2), QStringLiteral("ABC"));
    // The code is stored as a number, so 051 loses its leading zero.
    EXPECT_EQ(rec.GetStringIdx(QStringLiteral("GVCode"), 2), QStringLiteral("51"));

    ASSERT_TRUE(TAccountMovement::ReadStatement(p2, rec));
    // The opening balance stays that of the first file, while the closing balance is replaced by
    // the second file's; together they span both.
    EXPECT_EQ(rec.GetString(QStringLiteral("StartBetrag")), QStringLiteral("10,00"));
    EXPECT_EQ(rec.GetString(QStringLiteral("StartDatum")), QStringLiteral("29.12.2005"));
    EXPECT_EQ(rec.GetString(QStringLiteral("EndeBetrag")), QStringLiteral("12,00"));
    EXPECT_EQ(rec.GetString(QStringLiteral("EndeDatum")), QStringLiteral("02.01.2006"));
    // The count covers both files, 3 + 1.
    EXPECT_EQ(rec.GetInteger(QStringLiteral("AnzahlUmsaetze")), 4);
    // The second file's transaction continues at index 5; the first file's index 2 is untouched.
    EXPECT_EQ(rec.GetStringIdx(QStringLiteral("Betrag"), 5), QStringLiteral("-4,00"));
    // Purpose lines are numbered from 0, so VZweck1 is the text of ?21.
    EXPECT_EQ(rec.GetStringIdx(QStringLiteral("VZweck1"), 5), QStringLiteral("Y"));
    EXPECT_EQ(rec.GetStringIdx(QStringLiteral("Betrag"), 2), QStringLiteral("1,00"));

    QString fehler;
    // A missing file returns false, and the message names the file.
    EXPECT_FALSE(TAccountMovement::ReadStatement(dir.filePath(QStringLiteral("fehlt.sta")), rec, &fehler));
    EXPECT_TRUE(fehler.contains(QLatin1String("fehlt.sta")));
    // A statement name that stands for a device is refused before a byte is read.
    const QString geraet = dir.filePath(QStringLiteral("null.sta"));
    // /dev/zero delivers bytes without end, so a reader that did not check the kind of file first
    // would not come back from this link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), geraet));
    EXPECT_FALSE(TAccountMovement::ReadStatement(geraet, rec, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
}

namespace {

// Statements enough to fill more than one piece of the file reader, with a name of umlauts in the
// given bytes; a filler line before the first field puts the byte ziel() finds at the piece's last place.
QByteArray GrosseDatei(const QByteArray& umlaute, const std::function<qsizetype(const QByteArray&)>& ziel)
{
    QByteArray b;
    // Each statement has its own number in :28C:, so a lost or swapped one shows in the
    // comparison. The turnover runs from 1,00 to 90,00 and starts again, i = 89 giving 90,00 and i
    // = 90 giving 1,00. The closing balance uses the same expression and so matches an opening
    // balance of 0,00.
    for (int i = 0; i < 4000; ++i)
        b += ":20:STARTUMS\r\n:25:12345678/0001234567\r\n:28C:" + QByteArray::number(i + 1) +
             "/1\r\n:60F:C060101EUR0,00\r\n:61:060101C" + QByteArray::number(i % 90 + 1) +
             ",00NTRFNONREF\r\n:86:166?20RECHNUNG " + QByteArray::number(i) + "?21ZEILE ZWEI\r\n?22ZEILE DREI?32" + umlaute + "\r\n:62F:C060101EUR" +
             QByteArray::number(i % 90 + 1) + ",00\r\n-\r\n";
    constexpr qsizetype kStueck = 1 << 20;
    const qsizetype fuellung = kStueck - 1 - ziel(b) - 2;
    // The filler has its own line break, so the first :20: still stands at the start of a line.
    return QByteArray(std::max<qsizetype>(fuellung, 1), 'X') + "\r\n" + b;
}

} // namespace

// The file reader takes the file in pieces of 1 MiB: a line break, a character and an unreadable
// field cut or found past a piece's end give what the whole file's bytes give.
TEST(MT940Datei, StueckweiseWieAufEinmal)
{
    const QString name = QStringLiteral("Müller Ärzte Öl");
    const QByteArray cp850 = px::platform::encode(name, px::platform::CodePage::Cp850), utf8 = name.toUtf8();
    const auto crlf = [](const QByteArray& b) { return b.indexOf('\r', 1040000); };
    const auto zeichen = [&](const QByteArray& b) { return b.indexOf(utf8.mid(1, 2), 1040000); };
    struct F {
        const char* was;
        QByteArray inhalt;
    } faelle[] = {
        {"CR LF across the pieces, code page 850", GrosseDatei(cp850, crlf)},
        {"an umlaut across the pieces, UTF-8", GrosseDatei(utf8, zeichen)},
        {"a field past the first piece unreadable", GrosseDatei(cp850, crlf)},
    };
    // A reference, so that the change lands in the table entry itself before the loop reads it.
    QByteArray& kaputt = faelle[2].inhalt;
    // Month 13 makes the field unreadable. The search starts at 1100000, behind the first piece of
    // 1048576 bytes, and old and new text are both 10 bytes long, so nothing after them moves.
    kaputt.replace(kaputt.indexOf(":61:060101", 1100000), 10, ":61:061301");
    QTemporaryDir dir;
    for (const F& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_GT(f.inhalt.size(), 1 << 20);
        const QString pfad = dir.filePath(QStringLiteral("gross.sta"));
        QFile datei(pfad);
        // The cases use the same path one after the other, hence Truncate. The written size is
        // compared so that a short write is not taken for a reader's error.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(f.inhalt) == f.inhalt.size());
        datei.close();
        // Reading the same bytes in one go gives the expected result for the reading by pieces.
        const TMT940Datei ganz = LiesMT940(f.inhalt);
        QByteArray gesehen;
        QList<TMT940Auszug> auszuege;
        // Starts true, so the check below also proves that the reader sets it.
        bool lesefehler = true;
        // The first callback receives the raw bytes as they are read, the second takes over each
        // finished statement by move. A field error comes back as the return value, a failure to
        // read the file through lesefehler.
        const QString fehler = LiesMT940Datei(
            pfad, [&](QByteArrayView b) { gesehen += b; }, [&](TMT940Auszug&& a) { auszuege.append(std::move(a)); }, lesefehler);
        EXPECT_FALSE(lesefehler);
        // The raw bytes must arrive complete and in order, also in the case with the unreadable
        // field.
        EXPECT_EQ(gesehen, f.inhalt);
        EXPECT_EQ(fehler, ganz.fehler);
        // With an error LiesMT940 returns no statements, so there is nothing to compare the
        // collected ones with.
        if (!ganz.fehler.isEmpty())
            continue;
        ASSERT_EQ(auszuege.size(), ganz.auszuege.size());
        EXPECT_EQ(auszuege.size(), 4000);
        for (qsizetype i = 0; i < auszuege.size(); ++i) {
            const TMT940Auszug &a = auszuege[i], &g = ganz.auszuege[i];
            // Checked before the first turnover is used below; a field torn apart at a piece's end
            // could leave a statement without one.
            ASSERT_EQ(a.umsaetze.size(), 1);
            EXPECT_EQ(a.nummer, g.nummer);
            EXPECT_EQ(a.ende.cents, g.ende.cents);
            // Compared with the original text and not with the other reader's result, so a
            // decoding error common to both would be noticed.
            EXPECT_EQ(a.umsaetze[0].name, name);
            EXPECT_EQ(a.umsaetze[0].zweck, g.umsaetze[0].zweck);
            EXPECT_EQ(a.umsaetze[0].cents, g.umsaetze[0].cents);
        }
    }
}
