/*
 * Pins the XML that the netbank functions build and read by comparing whole strings, so a changed
 * tag, attribute or order of elements fails a test. Requests go from key=value entries through
 * Record into BuildOrderRequest, and AddNoValidation then works on the finished XML. Answers go
 * the other way: ParseResponse turns XML into a record, whose text is compared with the expected
 * entries. No state is shared between the tests except the constant account data, which serves as
 * input in one form and as expected output in the other.
 */
#include "services/netbank/NbXml.h"

#include <gtest/gtest.h>

namespace px::services::netbank {
namespace {

// Joins the entries with character 3, the separator that also appears between entries in GetText,
// so requests and expected answers are written the same way. An entry must not contain that
// character itself.
tKeyValueBearbeitung Record(const QStringList& entries)
{
    tKeyValueBearbeitung r;
    r.SetText(entries.join(QChar(3)));
    return r;
}

// Expected XML for the account entries in kKontoKeys. The two must change together: Blz has to
// come out as BLZ and KontoNr as KontoNummer, with the elements in exactly this order.
const QString kKonto = QStringLiteral("<Ausgangskonto><BLZ>33355555</BLZ><KontoNummer>12345678</KontoNummer><KontoTyp>ktGiro</KontoTyp>"
                                      "<Waehrung>EUR</Waehrung><ZugangsArt>PIN-TAN_Internet</ZugangsArt></Ausgangskonto>");
const QStringList kKontoKeys = {QStringLiteral("Blz=33355555"), QStringLiteral("KontoNr=12345678"), QStringLiteral("KontoTyp=ktGiro"),
                                QStringLiteral("Waehrung=EUR"), QStringLiteral("ZugangsArt=PIN-TAN_Internet")};

TEST(NbXml, GoldenRequestsPerKind)
{
    EXPECT_EQ(NewLoginRequest(), QStringLiteral("<BC_REQUEST><Login><Client>PX.exe</Client></Login></BC_REQUEST>"));
    EXPECT_EQ(NewLogoutRequest(), QStringLiteral("<BC_REQUEST><Logout/></BC_REQUEST>"));

    // Shared by the transfer and the direct debit, which differ only in the element wrapped around
    // it. It shows three conversions: the ampersand in the name is escaped, 1234,56 becomes
    // 1234.56, and the currency moves into an attribute of the amount.
    const QString order = QStringLiteral("<Empfaenger><Name>Müller &amp; Söhne</Name><BLZ>37040044</BLZ><KontoNummer>532013000</KontoNummer>"
                                         "</Empfaenger><Betrag Waehrung=\"EUR\">1234.56</Betrag><Zweck>Rechnung 1</Zweck><Zweck>Kunde 7</Zweck>");
    const QStringList single = kKontoKeys + QStringList{QStringLiteral("EzName=Müller & Söhne"), QStringLiteral("EzBlz=37040044"),
                                                        QStringLiteral("EzKontoNr=532013000"), QStringLiteral("Betrag=1234,56"),
                                                        QStringLiteral("BWaehrung=EUR"), QStringLiteral("VZweck0=Rechnung 1"),
                                                        QStringLiteral("VZweck1=Kunde 7")};
    // Single orders use plain keys, while collective ones number them from 1 up to Anzahl. In
    // VZweck1_2 the first number is the purpose line and the last the order, so "Zwei" lands in
    // the second transfer. The collective debit leaves out BWaehrung_1 and still gets a Waehrung
    // attribute, only an empty one.
    struct Case {
        const char* name;
        QStringList keys;
        QString body;
    } cases[] = {
        {"transfer", single + QStringList{QStringLiteral("Aktion=UEB")}, QStringLiteral("<UEBERWEISUNG>") + order + QStringLiteral("</UEBERWEISUNG>")},
        {"direct debit", single + QStringList{QStringLiteral("Aktion=LAS")}, QStringLiteral("<LASTSCHRIFT>") + order + QStringLiteral("</LASTSCHRIFT>")},
        {"collective transfer",
         kKontoKeys + QStringList{QStringLiteral("Aktion=SUB"), QStringLiteral("Anzahl=2"), QStringLiteral("EzName_1=A"), QStringLiteral("EzBlz_1=1"),
                                  QStringLiteral("EzKontoNr_1=2"), QStringLiteral("Betrag_1=1,00"), QStringLiteral("BWaehrung_1=EUR"),
                                  QStringLiteral("EzName_2=B"), QStringLiteral("EzBlz_2=3"), QStringLiteral("EzKontoNr_2=4"), QStringLiteral("Betrag_2=2"),
                                  QStringLiteral("BWaehrung_2=EUR"), QStringLiteral("VZweck1_2=Zwei")},
         QStringLiteral("<SAMMELUEBERWEISUNG><UEBERWEISUNG><Empfaenger><Name>A</Name><BLZ>1</BLZ><KontoNummer>2</KontoNummer></Empfaenger>"
                        "<Betrag Waehrung=\"EUR\">1.00</Betrag></UEBERWEISUNG><UEBERWEISUNG><Empfaenger><Name>B</Name><BLZ>3</BLZ>"
                        "<KontoNummer>4</KontoNummer></Empfaenger><Betrag Waehrung=\"EUR\">2.00</Betrag><Zweck>Zwei</Zweck></UEBERWEISUNG>"
                        "</SAMMELUEBERWEISUNG>")},
        {"collective debit",
         kKontoKeys + QStringList{QStringLiteral("Aktion=SLA"), QStringLiteral("Anzahl=1"), QStringLiteral("EzName_1=A"), QStringLiteral("EzBlz_1=1"),
                                  QStringLiteral("EzKontoNr_1=2"), QStringLiteral("Betrag_1=0,5")},
         QStringLiteral("<SAMMELLASTSCHRIFT><LASTSCHRIFT><Empfaenger><Name>A</Name><BLZ>1</BLZ><KontoNummer>2</KontoNummer></Empfaenger>"
                        "<Betrag Waehrung=\"\">0.50</Betrag></LASTSCHRIFT></SAMMELLASTSCHRIFT>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString xml;
        ASSERT_EQ(BuildOrderRequest(Record(c.keys), xml), 0);
        EXPECT_EQ(xml, QStringLiteral("<BC_REQUEST><BusinessTransaction>") + kKonto + c.body + QStringLiteral("</BusinessTransaction></BC_REQUEST>"));
        // The marker has to go inside the transaction, after the order and directly before the
        // closing BusinessTransaction tag.
        EXPECT_EQ(AddNoValidation(xml),
                  QStringLiteral("<BC_REQUEST><BusinessTransaction>") + kKonto + c.body + QStringLiteral("<NoValidation/></BusinessTransaction></BC_REQUEST>"));
    }
    QString xml;
    // The record has no account entries either, yet the unknown Aktion is what gets reported.
    EXPECT_EQ(BuildOrderRequest(Record({QStringLiteral("Aktion=XYZ")}), xml), kRcBadKind);
    EXPECT_TRUE(xml.isEmpty());
    // A request without a BusinessTransaction has no place for the marker and must come back
    // unchanged.
    EXPECT_EQ(AddNoValidation(QStringLiteral("<BC_REQUEST><Logout/></BC_REQUEST>")), QStringLiteral("<BC_REQUEST><Logout/></BC_REQUEST>"));
}

TEST(NbXml, AmountsAndPurposeLines)
{
    // The comma is the decimal sign and a dot groups thousands, so 1.234,56 gives 1234.56. Output
    // has two decimals: 100 becomes 100.00, and 12,345 is rounded to 12.35. A second comma, a dot
    // followed by four digits, letters and empty text are refused.
    struct Case {
        const char* in;
        const char* out; // null: refused
    } cases[] = {
        {"1234,56", "1234.56"}, {"1.234,56", "1234.56"}, {"1,234,56", nullptr}, {"0,01", "0.01"},  {"12,345", "12.35"},
        {"9999999,99", "9999999.99"}, {"-5,00", "-5.00"}, {"100", "100.00"}, {"", nullptr}, {"1.2345", nullptr}, {"abc", nullptr},
    };
    for (const Case& c : cases) {
        QString out;
        EXPECT_EQ(AmountToXml(QString::fromUtf8(c.in), out), c.out != nullptr) << c.in;
        // Refused rows have no expected text, so for them only the return value counts.
        if (c.out) {
            EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
        }
    }
    // A missing line does not hide the ones after it; empty lines are skipped.
    QString xml;
    ASSERT_EQ(BuildOrderRequest(Record(kKontoKeys + QStringList{QStringLiteral("Aktion=UEB"), QStringLiteral("Betrag=1"),
                                                                QStringLiteral("VZweck0=null"), QStringLiteral("VZweck2=zwei"),
                                                                QStringLiteral("VZweck3="), QStringLiteral("VZweck13=dreizehn")}),
                                xml),
              0);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Zweck>null</Zweck><Zweck>zwei</Zweck><Zweck>dreizehn</Zweck></UEBERWEISUNG>")));
    // xml still holds the request built above, so the check for emptiness after this call shows
    // that a refused amount also clears earlier output.
    EXPECT_EQ(BuildOrderRequest(Record(kKontoKeys + QStringList{QStringLiteral("Aktion=UEB"), QStringLiteral("Betrag=1,234,56")}), xml), kRcBadAmount);
    EXPECT_TRUE(xml.isEmpty());
}

TEST(NbXml, ParsesAnswers)
{
    // Access kinds are not numbered in document order: HBCI comes first in the XML but gets number
    // 2. Anzahl counts the empty second Account too, although it adds no entries of its own. An
    // empty Meldung yields no RCText. For RC_PARTIAL, only the failed transaction's message is
    // appended to the header text, after a colon and a line break; the "ok" of the first is
    // dropped. With RC_ERROR the account list is ignored, so even Anzahl is missing.
    struct Case {
        const char* name;
        QString xml;
        QStringList want;
    } cases[] = {
        {"ok with text", QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis><Meldung>Alles gut</Meldung></Header></BC_RESPONSE>"),
         {QStringLiteral("RC=RC_OK"), QStringLiteral("RCText=Alles gut")}},
        {"warning without text", QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_WARNING</Ergebnis><Meldung/></Header></BC_RESPONSE>"),
         {QStringLiteral("RC=RC_WARNING")}},
        {"no header", QStringLiteral("<BC_RESPONSE/>"), {QStringLiteral("RC=-1")}},
        {"access kinds and accounts",
         QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis></Header><AdminTransaction><AccountSetup><AccountSetup1><ZugangsArten>"
                        "<HBCI/><PIN-TAN_Internet/></ZugangsArten></AccountSetup1></AccountSetup><UploadAccounts><Account><GVs><GV>A</GV></GVs>"
                        "<Meldung>m1</Meldung></Account><Account/></UploadAccounts></AdminTransaction></BC_RESPONSE>"),
         {QStringLiteral("RC=RC_OK"), QStringLiteral("ZugangsArt_1=PIN/TAN Internet"), QStringLiteral("ZugangsArt_2=HBCI"),
          QStringLiteral("XmlZugangsArt=<ZugangsArten><HBCI/><PIN-TAN_Internet/></ZugangsArten>"), QStringLiteral("Gvs_1=<GVs><GV>A</GV></GVs>"),
          QStringLiteral("Meldung_1=m1"), QStringLiteral("Anzahl=2")}},
        {"a refused order carries the bank's reason",
         QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_PARTIAL</Ergebnis><Meldung>1 von 2 Aufträgen nicht oder nur teilweise ausgeführt</Meldung>"
                        "</Header><BusinessTransaction ID=\"1\" Ergebnis=\"RC_OK\" Meldung=\"ok\"/>"
                        "<BusinessTransaction ID=\"2\" Ergebnis=\"RC_ERROR\" Meldung=\"Die Zugangsart &quot;PIN-TAN_Internet&quot; wird von der "
                        "Bank nicht angeboten\"/></BC_RESPONSE>"),
         {QStringLiteral("RC=RC_PARTIAL"), QStringLiteral("RCText=1 von 2 Aufträgen nicht oder nur teilweise ausgeführt:\n"
                                                          "Die Zugangsart \"PIN-TAN_Internet\" wird von der Bank nicht angeboten")}},
        {"refused answer has no details",
         QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_ERROR</Ergebnis></Header><AdminTransaction><UploadAccounts><Account/></UploadAccounts>"
                        "</AdminTransaction></BC_RESPONSE>"),
         {QStringLiteral("RC=RC_ERROR")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tKeyValueBearbeitung rec;
        ParseResponse(c.xml, rec);
        // Comparing the full text also fixes the order of the entries and catches surplus ones.
        EXPECT_EQ(rec.GetText(), c.want.join(QChar(3)));
    }
    // Three inputs that must end as parser errors: elements left open, a document type declaring
    // an external entity, and a run of bare opening brackets.
    for (const QString& bad : {QStringLiteral("<BC_RESPONSE><Header>"), QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><BC_RESPONSE>&e;</BC_RESPONSE>"),
                               QString(100, QLatin1Char('<'))}) {
        tKeyValueBearbeitung rec;
        ParseResponse(bad, rec);
        // An answer without a header also gives -1; here the RCText tells the two apart.
        EXPECT_EQ(rec.GetInteger(QStringLiteral("RC")), -1);
        // Only the start and the end of the message are fixed, leaving the detail between them
        // open.
        EXPECT_TRUE(rec.GetString(QStringLiteral("RCText")).startsWith(QStringLiteral("XML-Parser Error ")));
        EXPECT_TRUE(rec.GetString(QStringLiteral("RCText")).endsWith(QStringLiteral("Evtl. handelt es sich um ein Verbindungsproblem (Server).")));
    }
}

} // namespace
} // namespace px::services::netbank
