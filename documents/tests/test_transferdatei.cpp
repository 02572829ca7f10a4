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

} // namespace
