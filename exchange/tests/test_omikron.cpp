// The ModernCash record files, byte by byte: fields, deleted records, header-only, truncated and
// oversized files, and the folder reader.
#include "exchange/moderncash/uOmikron.h"

#include "McFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace px::exchange;
namespace mc = px::test::mc;

TEST(McSaetze, KopfGeloeschteUndGroessen)
{
    QString fehler;
    const QByteArray kopf = mc::Kopf(256);
    EXPECT_TRUE(McSaetze(kopf, 256, QStringLiteral("K"), fehler).isEmpty());
    EXPECT_TRUE(fehler.isEmpty());

    QByteArray geloescht = mc::Konto("1", "2", "A", "B");
    geloescht[0] = char(0xFF);
    const QList<QByteArray> s = McSaetze(kopf + geloescht + mc::Konto("1", "3", "A", "C"), 256, QStringLiteral("K"), fehler);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(McKonto(s[0]).kontoNr, QStringLiteral("3"));

    // Without the mark (also "Omikron" followed by more text): no records, no error.
    QByteArray fremd = kopf;
    fremd[7] = 'X';
    EXPECT_TRUE(McSaetze(fremd + mc::Konto("1", "2", "A", "B"), 256, QStringLiteral("K"), fehler).isEmpty());
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_TRUE(McSaetze("Omik", 256, QStringLiteral("K"), fehler).isEmpty());

    // A cut record names the file.
    EXPECT_TRUE(McSaetze(kopf + mc::Konto("1", "2", "A", "B").left(100), 256, QStringLiteral("/x/Konto.ZDB"), fehler).isEmpty());
    EXPECT_TRUE(fehler.contains(QLatin1String("/x/Konto.ZDB"))) << fehler.toStdString();
    fehler.clear();
    EXPECT_TRUE(McSaetze(kopf + QByteArray(256 * 70000, '\0'), 256, QStringLiteral("G"), fehler).isEmpty());
    EXPECT_TRUE(fehler.contains(QStringLiteral("zu groß")));
}

TEST(McFelder, JederSatztyp)
{
    const TMCKonto k = McKonto(mc::Konto("12345678", "0001234567", "Hans M\x81ller", "Giro", "DEM"));
    EXPECT_EQ(k.blz, QStringLiteral("12345678"));
    EXPECT_EQ(k.kontoNr, QStringLiteral("0001234567"));
    EXPECT_EQ(k.inhaber, QStringLiteral("Hans Müller"));
    EXPECT_EQ(k.name, QStringLiteral("Giro"));
    EXPECT_EQ(k.waehrung, QStringLiteral("DEM"));
    EXPECT_TRUE(k.datum7.isEmpty());
    // A number without a following blank ends with the record.
    QByteArray rand(256, 'X');
    EXPECT_EQ(McKonto(rand).kontoNr, QString(104, QLatin1Char('X')));

    const TMCEmpfaenger e = McEmpfaenger(mc::Empfaenger("000012345678", "0098765432", "Stadtwerke"));
    EXPECT_EQ(e.blzHex, QStringLiteral("000012345678"));
    EXPECT_EQ(e.Blz(), QStringLiteral("12345678"));
    EXPECT_EQ(e.kontoNr, QStringLiteral("0098765432"));
    EXPECT_EQ(e.name, QStringLiteral("Stadtwerke"));

    struct R {
        int byte;
        const char* text;
    } rhythmen[] = {{0, "nicht"}, {1, "wöchentlich"}, {3, "monatlich"}, {5, "halbjährlich"}, {8, "zweimonatlich"}, {9, ""}, {255, ""}};
    for (const R& r : rhythmen)
        EXPECT_EQ(McBestand(mc::Bestand("B1", 'U', "x", 0, 0, r.byte)).rhythmus, QString::fromUtf8(r.text)) << r.byte;
    const TMCBestand b = McBestand(mc::Bestand("AUFTR01", 'U', "Miete Wohnung", 0, 0, 3));
    EXPECT_EQ(b.datei, QStringLiteral("AUFTR01.ZDB"));
    EXPECT_EQ(b.art, QStringLiteral("Überweisung"));
    EXPECT_EQ(b.name, QStringLiteral("Miete Wohnung"));
    EXPECT_EQ(b.start, QStringLiteral("31.12.1899"));
    EXPECT_EQ(b.ende, QStringLiteral("31.12.1899"));
    // Day 38366 is 15.01.2005.
    EXPECT_EQ(McBestand(mc::Bestand("B", 'L', "x", 38366, 0, 3)).start, QStringLiteral("15.01.2005"));
    EXPECT_EQ(McBestand(mc::Bestand("B", 'L', "x", 0, 0, 3)).art, QStringLiteral("Lastschrift"));

    TMCAuftrag a;
    ASSERT_TRUE(McAuftrag(mc::Auftrag("12345678", "0001234567", 0x51, 0x05, "Vermieter", "MIETE", "MAERZ", 750.5, "Notiz"), 2, a));
    EXPECT_EQ(a.bestand, 2);
    EXPECT_EQ(a.blz, QStringLiteral("12345678"));
    EXPECT_EQ(a.kontoNr, QStringLiteral("0001234567"));
    EXPECT_EQ(a.textSchluessel, QStringLiteral("51"));
    EXPECT_EQ(a.status, QStringLiteral("05"));
    EXPECT_EQ(a.name, QStringLiteral("Vermieter"));
    EXPECT_EQ(a.zweck1, QStringLiteral("MIETE"));
    EXPECT_EQ(a.betrag, QStringLiteral("750,5"));
    EXPECT_EQ(a.notiz, QStringLiteral("Notiz"));
    // Texts cut to 27 characters; a non-number amount refuses the record.
    EXPECT_TRUE(McAuftrag(mc::Auftrag("1", "1", 4, 0, "n", QByteArray(40, 'Z'), "", 1), 0, a));
    EXPECT_EQ(a.zweck1.size(), 27);
    EXPECT_FALSE(McAuftrag(mc::Auftrag("1", "1", 4, 0, "n", "", "", std::nan("")), 0, a));
}

TEST(McOrdner, LiestAllesUndWeistFremdePfadeAb)
{
    QTemporaryDir dir;
    const QString o = dir.path();
    mc::Schreibe(o + QStringLiteral("/ZVLDAA02.STA"), ":20:X\r\n");
    mc::Schreibe(o + QStringLiteral("/zvldaa01.sta"), ":20:X\r\n");
    mc::Schreibe(o + QStringLiteral("/ANDERE.STA"), ":20:X\r\n");
    // Names in other case than ModernCash writes them.
    mc::Schreibe(o + QStringLiteral("/DAT/KONTO.zdb"), mc::Kopf(256) + mc::Konto("12345678", "1", "I", "Giro"));
    mc::Schreibe(o + QStringLiteral("/DAT/PRIMANOT.ZDB"),
                 mc::Kopf(256) + mc::Bestand("B1", 'U', "Eins", 0, 0, 0) + mc::Bestand("../X", 'U', "Fremd", 0, 0, 0) +
                     mc::Bestand("B2", 'L', "Zwei", 0, 0, 0));
    mc::Schreibe(o + QStringLiteral("/DAT/B1.ZDB"), mc::Kopf(812) + mc::Auftrag("1", "1", 0x51, 0, "A", "", "", 1));
    mc::Schreibe(o + QStringLiteral("/DAT/B2.ZDB"), mc::Kopf(812) + mc::Auftrag("1", "1", 0x05, 0, "B", "", "", 2) +
                                                         mc::Auftrag("1", "1", 0x05, 0, "C", "", "", 3));
    mc::Schreibe(o + QStringLiteral("/DAT/ZVLCUST.ZDB"), mc::Kopf(512));

    const TOmikron r(o);
    EXPECT_TRUE(r.Ok()) << r.Fehler().toStdString();
    ASSERT_EQ(r.auszuege.size(), 2);
    EXPECT_TRUE(r.auszuege[0].endsWith(QLatin1String("ZVLDAA02.STA")));
    EXPECT_EQ(r.konten.size(), 1);
    EXPECT_EQ(r.bestaende.size(), 3);
    EXPECT_EQ(r.abgelehnteBestaende, QStringList{QStringLiteral("Fremd")});
    ASSERT_EQ(r.auftraege.size(), 3);
    EXPECT_EQ(r.auftraege[0].bestand, 0);
    EXPECT_EQ(r.auftraege[2].bestand, 2);
    EXPECT_TRUE(r.empfaenger.isEmpty());

    // A truncated order file ends the read with its name.
    mc::Schreibe(o + QStringLiteral("/DAT/B2.ZDB"), mc::Kopf(812) + QByteArray(100, '\0'));
    const TOmikron kaputt(o);
    EXPECT_FALSE(kaputt.Ok());
    EXPECT_TRUE(kaputt.Fehler().contains(QLatin1String("B2.ZDB")));
    // A record file that stands for a device is refused, not read.
    QFile::remove(o + QStringLiteral("/DAT/B2.ZDB"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), o + QStringLiteral("/DAT/B2.ZDB")));
    const TOmikron geraet(o);
    EXPECT_FALSE(geraet.Ok());
    EXPECT_TRUE(geraet.Fehler().contains(QStringLiteral("keine gewöhnliche Datei"))) << geraet.Fehler().toStdString();
}
