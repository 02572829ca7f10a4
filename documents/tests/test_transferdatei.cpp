// The quick-entry transfer file: master lists written and read back, the quick-entry program's
// records counted, and hostile files refused whole.
#include "documents/quickentry/uTransferDatei.h"

#include <gtest/gtest.h>

using namespace px::documents;

namespace {

TEST(Transferdatei, MasterListsRoundTripInLatin1)
{
    TTransferDaten d;
    TTransferListe& f = d.ListeAnlegen(QStringLiteral("Fahrzeuge"));
    // A null column is simply not there.
    f.saetze.append(TTransferSatz{{{QStringLiteral("AutoID"), QStringLiteral("1")}, {QStringLiteral("Name"), QStringLiteral("Kombi")}}});
    d.listen.append(ZahlungsArten());
    d.ListeAnlegen(QStringLiteral("Empfänger"))
        .saetze.append(TTransferSatz{{{QStringLiteral("AdressID"), QStringLiteral("7")}, {QStringLiteral("SpeichernUnter"), QStringLiteral("Bäcker € <&>")}}});
    const QByteArray datei = TransferSchreiben(d);
    EXPECT_TRUE(datei.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(datei.contains("Empf\xe4nger"));
    EXPECT_TRUE(datei.contains("&#8364;"));

    TTransferDaten r;
    QString fehler;
    ASSERT_TRUE(TransferLesen(datei, r, fehler)) << fehler.toStdString();
    ASSERT_EQ(r.listen.size(), 3);
    ASSERT_NE(r.Liste(QStringLiteral("ZahlungsArten")), nullptr);
    ASSERT_EQ(r.Liste(QStringLiteral("ZahlungsArten"))->saetze.size(), 4);
    EXPECT_EQ(r.Liste(QStringLiteral("ZahlungsArten"))->saetze[3].Wert(QStringLiteral("Name")), QStringLiteral("Rechnung"));
    EXPECT_FALSE(r.Liste(QStringLiteral("Fahrzeuge"))->saetze[0].Hat(QStringLiteral("Beschreibung")));
    EXPECT_EQ(r.Liste(QStringLiteral("Empfänger"))->saetze[0].Wert(QStringLiteral("SpeichernUnter")), QStringLiteral("Bäcker € <&>"));
    EXPECT_EQ(r.AnzahlErfasst(), 0);
    EXPECT_EQ(TransferSchreiben(r), datei);

    TTransferDaten leer;
    ASSERT_TRUE(TransferLesen(LeereTransferdatei(), leer, fehler));
    EXPECT_TRUE(leer.listen.isEmpty());
}

TEST(Transferdatei, TextTheFileCannotHoldIsLeftOutAndTheRestReadsBack)
{
    // Half a surrogate pair once went into the file and made it unreadable; control characters
    // are not XML; a character beyond the BMP travels as one reference.
    const QString notiz = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b\x01" "c\tz") + QString::fromUcs4(U"\U0001F600") + QChar(0xDC00);
    TTransferDaten d;
    d.ListeAnlegen(QStringLiteral("Merkzettel")).saetze.append(TTransferSatz{{{QStringLiteral("Notiz"), notiz}}});
    const QByteArray datei = TransferSchreiben(d);
    EXPECT_TRUE(datei.contains("<Notiz>abc\tz&#128512;</Notiz>")) << datei.constData();

    TTransferDaten r;
    QString fehler;
    ASSERT_TRUE(TransferLesen(datei, r, fehler)) << fehler.toStdString();
    EXPECT_EQ(r.Liste(QStringLiteral("Merkzettel"))->saetze[0].Wert(QStringLiteral("Notiz")), QStringLiteral("abc\tz") + QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(TransferSchreiben(r), datei);
}

TEST(Transferdatei, RecordsOfTheQuickEntryProgramAreCounted)
{
    const QByteArray datei = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Schnellerfassung>"
                             "<Merkzettel><Datensatz><Notiz>a</Notiz></Datensatz><Datensatz><Notiz>b</Notiz></Datensatz>"
                             "<Datensatz><Notiz>c</Notiz></Datensatz></Merkzettel>"
                             "<Belege><Datensatz><Betrag>-12,50</Betrag><Konto>Giro</Konto></Datensatz><Datensatz><Betrag>-3</Betrag></Datensatz></Belege>"
                             "<Dokumente><Datensatz><Name>Quittung</Name><Original>False</Original><DateiExt>.jpg</DateiExt>"
                             "<Datei>/9j/4AAQ</Datei></Datensatz></Dokumente>"
                             "</Schnellerfassung>";
    TTransferDaten r;
    QString fehler;
    ASSERT_TRUE(TransferLesen(datei, r, fehler)) << fehler.toStdString();
    EXPECT_EQ(r.AnzahlErfasst(), 6);
    EXPECT_EQ(r.Liste(QStringLiteral("Belege"))->saetze[0].Wert(QStringLiteral("Konto")), QStringLiteral("Giro"));
}

TEST(Transferdatei, HostileFilesAreRefusedWhole)
{
    const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"extension leaving the folder",
         kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel><Dokumente><Datensatz><Original>False</Original>"
                "<DateiExt>/../x</DateiExt><Datei>AAAA</Datei></Datensatz></Dokumente></Schnellerfassung>"},
        {"external entity",
         kopf + "<!DOCTYPE Schnellerfassung [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Schnellerfassung><Merkzettel><Datensatz>"
                "<Notiz>&x;</Notiz></Datensatz></Merkzettel></Schnellerfassung>"},
        {"damaged embedded file",
         kopf + "<Schnellerfassung><Dokumente><Datensatz><Original>False</Original><DateiExt>.pdf</DateiExt><Datei>%%%%</Datei></Datensatz>"
                "</Dokumente></Schnellerfassung>"},
        {"another root", kopf + "<Andere/>"},
        {"unknown list", kopf + "<Schnellerfassung><Skripte><Datensatz/></Skripte></Schnellerfassung>"},
        {"too deep", kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz><b>x</b></Notiz></Datensatz></Merkzettel></Schnellerfassung>"},
        {"cut off", kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x"},
        {"empty", QByteArray()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TTransferDaten r;
        r.ListeAnlegen(QStringLiteral("Merkzettel"));
        QString fehler;
        EXPECT_FALSE(TransferLesen(f.inhalt, r, fehler));
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_TRUE(r.listen.isEmpty());
    }
}

// The reader for files as the two programs write them and the general XML reader judge every
// file alike: the same verdict, the same lists, fields and texts.
TEST(Transferdatei, TheFastReaderAndTheXmlReaderAgree)
{
    const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    auto datei = [&](const QByteArray& notiz) {
        return kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>" + notiz + "</Notiz></Datensatz></Merkzettel></Schnellerfassung>";
    };
    const QByteArray faelle[] = {
        datei("a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos; &#8364; &#x1F600; &#65;"),
        datei("Zeile 1\r\nZeile 2\rZeile 3\n\t Ende  "),
        datei("Gr\xfc\xdf" "e \x85\x9f\x7f >"),
        datei("   "),
        datei(""),
        datei("a]]>b"),
        datei("a]]b] >"),
        datei("&#1;"),
        datei("&#xD800;"),
        datei("&#0;"),
        datei("&#x110000;"),
        datei("&#;"),
        datei("&#x;"),
        datei("&unbekannt;"),
        datei("&amp"),
        datei("a\x01z"),
        datei("<![CDATA[<x>]]>"),
        datei("<!-- Notiz -->x"),
        datei("a<b/>"),
        kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz/><Leer></Leer></Datensatz><Datensatz/></Merkzettel><Belege/></Schnellerfassung>",
        kopf + "<Schnellerfassung >\n<Merkzettel\t><Datensatz><Notiz >x</Notiz ></Datensatz></Merkzettel></Schnellerfassung>",
        kopf + "<Schnellerfassung><Merkzettel a=\"1\"><Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel></Schnellerfassung>",
        kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel></Schnellerfassung>\n<!-- Ende -->\n",
        kopf + "<Schnellerfassung><Merkzettel>x<Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel></Schnellerfassung>",
        kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel></Schnellerfassung>x",
        kopf + "<Schnellerfassung></Schnellerfassung><Schnellerfassung/>",
        kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz></Belege></Schnellerfassung>",
        kopf + "<Schnellerfassung><Empf\xe4nger><Datensatz><AdressID>7</AdressID></Datensatz></Empf\xe4nger></Schnellerfassung>",
        kopf + "<Schnellerfassung><Merkzettel><Datensatz><1Notiz>x</1Notiz></Datensatz></Merkzettel></Schnellerfassung>",
        kopf + "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz>",
        kopf + "<Schnellerfassung/>",
        kopf,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Schnellerfassung><Merkzettel><Datensatz><Notiz>Gr\xc3\xbc\xc3\x9f" "e</Notiz></Datensatz></Merkzettel></Schnellerfassung>",
        "<Schnellerfassung><Merkzettel><Datensatz><Notiz>x</Notiz></Datensatz></Merkzettel></Schnellerfassung>",
        // The master data's type codes on fields, and what the fast reader leaves to the XML reader.
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID Datatype=\"3\">1</KontoID><Kontoname Datatype=\"1\">Giro</Kontoname></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID Datatype=\"3\"/><Kontoname>Giro</Kontoname></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID Datatype=\"\">1</KontoID></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID Datatype=\"1234\">1</KontoID></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID  Datatype=\"3\">1</KontoID></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID Datatype=\"3\" x=\"y\">1</KontoID></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz Datatype=\"3\"><KontoID>1</KontoID></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Konten><Datensatz><KontoID Datatype=\"x\">1</KontoID></Datensatz></Konten></Schnellerfassung>",
        kopf + "<Schnellerfassung><Dokumente><Datensatz><Original>False</Original><DateiExt>.pdf</DateiExt><Datei>JVBERi0x</Datei></Datensatz></Dokumente></Schnellerfassung>",
        kopf + "<Schnellerfassung><Dokumente><Datensatz><Original>False</Original><DateiExt>.pdf</DateiExt><Datei>JVBE Ri0x</Datei></Datensatz></Dokumente></Schnellerfassung>",
    };
    for (const QByteArray& f : faelle) {
        SCOPED_TRACE(f.constData());
        TTransferDaten schnell, xml;
        QString fehler1, fehler2;
        const bool ok1 = TransferLesen(f, schnell, fehler1);
        const bool ok2 = TransferLesenXml(f, xml, fehler2);
        ASSERT_EQ(ok1, ok2) << fehler1.toStdString() << " / " << fehler2.toStdString();
        EXPECT_EQ(fehler1.isEmpty(), fehler2.isEmpty());
        ASSERT_EQ(schnell.listen.size(), xml.listen.size());
        for (qsizetype l = 0; l < xml.listen.size(); ++l) {
            EXPECT_EQ(schnell.listen[l].name, xml.listen[l].name);
            ASSERT_EQ(schnell.listen[l].saetze.size(), xml.listen[l].saetze.size());
            for (qsizetype i = 0; i < xml.listen[l].saetze.size(); ++i) {
                EXPECT_EQ(schnell.listen[l].saetze[i].felder, xml.listen[l].saetze[i].felder);
                for (qsizetype k = 0; k < xml.listen[l].saetze[i].felder.size(); ++k)
                    EXPECT_EQ(schnell.listen[l].saetze[i].Datentyp(k), xml.listen[l].saetze[i].Datentyp(k)) << k;
                EXPECT_EQ(schnell.listen[l].saetze[i].datei, xml.listen[l].saetze[i].datei);
            }
        }
    }
    // The embedded file arrives decoded.
    TTransferDaten d;
    QString fehler;
    ASSERT_TRUE(TransferLesen(faelle[std::size(faelle) - 2], d, fehler));
    EXPECT_EQ(d.Liste(QStringLiteral("Dokumente"))->saetze[0].datei, QByteArray("%PDF-1"));
}

TEST(Transferdatei, EmbeddedFilesArriveDecodedOrTheFileIsRefused)
{
    auto datei = [](const QByteArray& base64) {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Schnellerfassung><Dokumente><Datensatz><Original>False</Original>"
               "<DateiExt>.bin</DateiExt><Datei>" + base64 + "</Datei></Datensatz></Dokumente></Schnellerfassung>";
    };
    QByteArray inhalt;
    for (int i = 0; i < 3000; ++i)
        inhalt += char((i * 131 + 7) & 0xff);
    for (const int n : {0, 1, 2, 3, 4, 5, 3000}) {
        SCOPED_TRACE(n);
        for (const QByteArray& b64 : {inhalt.left(n).toBase64(), inhalt.left(n).toBase64(QByteArray::OmitTrailingEquals)}) {
            TTransferDaten d;
            QString fehler;
            ASSERT_TRUE(TransferLesen(datei(b64), d, fehler)) << fehler.toStdString();
            EXPECT_EQ(d.Liste(QStringLiteral("Dokumente"))->saetze[0].datei, inhalt.left(n));
        }
    }
    for (const char* kaputt : {"A", "AAAAA", "AA=A", "A===", "AAA\xe4", "AA\nAA", "-_AA"}) {
        SCOPED_TRACE(kaputt);
        TTransferDaten d;
        QString fehler;
        EXPECT_FALSE(TransferLesen(datei(kaputt), d, fehler));
    }
}

} // namespace

// The type codes of the master data are written as the fields' attribute and read back with them.
TEST(Transferdatei, TypeCodesOfTheMasterDataRoundTrip)
{
    TTransferDaten d;
    TTransferSatz satz;
    satz.felder = {{QStringLiteral("KontoID"), QStringLiteral("7")}, {QStringLiteral("Kontoname"), QStringLiteral("Giro")}};
    satz.datentypen = {3, 1};
    d.ListeAnlegen(QStringLiteral("Konten")).saetze.append(satz);
    d.listen.append(ZahlungsArten());
    const QByteArray text = TransferSchreiben(d);
    EXPECT_TRUE(text.contains("<KontoID Datatype=\"3\">7</KontoID>")) << text.constData();
    EXPECT_TRUE(text.contains("<Kontoname Datatype=\"1\">Giro</Kontoname>"));
    EXPECT_TRUE(text.contains("<ID>1</ID>")) << "the payment kinds carry no type";
    for (bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML reader" : "fast reader");
        TTransferDaten zurueck;
        QString fehler;
        ASSERT_TRUE(xml ? TransferLesenXml(text, zurueck, fehler) : TransferLesen(text, zurueck, fehler)) << fehler.toStdString();
        const TTransferSatz& s = zurueck.Liste(QStringLiteral("Konten"))->saetze.first();
        EXPECT_EQ(s.felder, satz.felder);
        EXPECT_EQ(s.Datentyp(0), 3);
        EXPECT_EQ(s.Datentyp(1), 1);
        EXPECT_EQ(zurueck.Liste(QStringLiteral("ZahlungsArten"))->saetze.first().Datentyp(0), -1);
        // Written again, the file is the same.
        EXPECT_EQ(TransferSchreiben(zurueck), text);
    }
}
