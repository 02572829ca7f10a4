// vCard files: the reader on a fixture of good, foreign and broken cards, the writer's escaping and
// folding read back by ourselves and by an independent reader (python3-vobject), and the source.
#include "platform/contacts/VCard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace px::platform;

namespace {

QByteArray Datei(const QString& p)
{
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << p.toStdString();
    return f.readAll();
}

void Schreibe(const QString& p, const QByteArray& b)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

std::string S(const QString& s) { return s.toStdString(); }

} // namespace

TEST(VCardLesen, GuteFremdeUndKaputteKarten)
{
    const VCardRead r = readVCards(Datei(QStringLiteral(PX_VCARD_TESTDATA "/mixed.vcf")));
    ASSERT_TRUE(r.error.isEmpty()) << S(r.error);
    ASSERT_EQ(r.cards.size(), 5);

    const VCard& erika = r.cards[0];
    EXPECT_TRUE(erika.error.isEmpty()) << S(erika.error);
    EXPECT_EQ(erika.first(QStringLiteral("N"))->components(),
              QStringList({QStringLiteral("Mustermann"), QStringLiteral("Erika"), QString(), QStringLiteral("Dr."), QString()}));
    EXPECT_EQ(erika.first(QStringLiteral("ORG"))->components().value(0), QStringLiteral("Beispiel GmbH"));
    const VCardProperty* adr = erika.first(QStringLiteral("ADR"));
    EXPECT_TRUE(adr->hasType(QStringLiteral("WORK")));
    EXPECT_EQ(adr->components().value(2), QStringLiteral("Hauptstraße 1, Hinterhaus"));
    EXPECT_EQ(adr->components().value(3), QStringLiteral("Köln"));
    const VCardProperty* tel = erika.first(QStringLiteral("TEL"));
    EXPECT_EQ(tel->types(), QStringList({QStringLiteral("work"), QStringLiteral("voice")}));
    EXPECT_EQ(tel->param(QStringLiteral("value")), QStringList{QStringLiteral("uri")});
    EXPECT_EQ(erika.first(QStringLiteral("NOTE"))->text(), QStringLiteral("Zeile eins\nZeile zwei mit ; und \\ und ,  und gefaltet äöü"));

    // Version 3.0 with a group and lower-case parameter names.
    const VCard& hans = r.cards[1];
    EXPECT_TRUE(hans.error.isEmpty()) << S(hans.error);
    const VCardProperty* mail = hans.first(QStringLiteral("EMAIL"));
    EXPECT_EQ(mail->group, QStringLiteral("item1"));
    EXPECT_TRUE(mail->hasType(QStringLiteral("home")));
    EXPECT_EQ(mail->text(), QStringLiteral("hans@example.org"));
    EXPECT_TRUE(hans.first(QStringLiteral("TEL"))->hasType(QStringLiteral("cell")));

    EXPECT_EQ(r.cards[2].error, QStringLiteral("Zeile 21: kein Doppelpunkt"));
    EXPECT_EQ(r.cards[3].error, QStringLiteral("Zeile 23: Version 2.1 wird nicht unterstützt"));
    EXPECT_EQ(r.cards[4].error, QStringLiteral("Zeile 27: END:VCARD fehlt"));
}

TEST(VCardLesen, GanzeEingabeAbgelehnt)
{
    struct F {
        const char* name;
        QByteArray bytes;
        QString fehler;
    } faelle[] = {
        {"kein UTF-8", QByteArray("BEGIN:VCARD\r\nFN:M\xfc"
                                  "ller\r\nEND:VCARD\r\n"),
         QStringLiteral("Die Kontaktdatei ist nicht in UTF-8 geschrieben.")},
        {"Text vor der Karte", QByteArray("Hallo\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nEND:VCARD\r\n"),
         QStringLiteral("Zeile 1: kein Beginn einer Visitenkarte (BEGIN:VCARD).")},
        {"Text nach der Karte", QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nEND:VCARD\r\nFN:X\r\n"),
         QStringLiteral("Zeile 4: kein Beginn einer Visitenkarte (BEGIN:VCARD).")},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        const VCardRead r = readVCards(f.bytes);
        EXPECT_EQ(r.error, f.fehler);
        EXPECT_TRUE(r.cards.isEmpty());
    }
    EXPECT_TRUE(readVCards(QByteArray()).error.isEmpty());
    // A nested card spoils only its outer card.
    const VCardRead n = readVCards("BEGIN:VCARD\r\nVERSION:4.0\r\nBEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nFN:B\r\nEND:VCARD\r\n");
    ASSERT_EQ(n.cards.size(), 2);
    EXPECT_EQ(n.cards[0].error, QStringLiteral("Zeile 3: verschachtelte Visitenkarte"));
    EXPECT_TRUE(n.cards[1].error.isEmpty());
}

namespace {
VCard Beispielkarte()
{
    VCard c;
    c.addText(QStringLiteral("FN"), QStringLiteral("Jörg Schäfer-Öztürk"));
    c.addStructured(QStringLiteral("N"), {QStringLiteral("Schäfer-Öztürk"), QStringLiteral("Jörg"), QString(), QStringLiteral("Herr"), QString()});
    c.addStructured(QStringLiteral("ADR"),
                    {QString(), QString(), QStringLiteral("Weg 3; Hof, links"), QStringLiteral("Düsseldorf"), QString(), QStringLiteral("40210"), QString()},
                    {QStringLiteral("home")});
    c.addText(QStringLiteral("TEL"), QStringLiteral("0211 12345"), {QStringLiteral("work"), QStringLiteral("cell")});
    QString lang;
    for (int i = 0; i < 30; ++i)
        lang += QStringLiteral("Größe %1; ").arg(i);
    c.addText(QStringLiteral("NOTE"), QStringLiteral("Erste Zeile\r\nZweite mit \\ und , ") + lang);
    return c;
}
} // namespace

TEST(VCardSchreiben, GefaltetUndMaskiertUndZurueckGelesen)
{
    const VCard c = Beispielkarte();
    const QByteArray b = writeVCard(c);
    for (const QByteArray& zeile : b.split('\n')) {
        EXPECT_LE(zeile.size(), 76) << zeile.toStdString(); // 75 octets and the CR
    }
    EXPECT_TRUE(b.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\n"));
    // Every octet sequence stays whole: the file is valid UTF-8 line by line.
    for (const QByteArray& zeile : b.split('\n'))
        EXPECT_FALSE(QString::fromUtf8(zeile).contains(QChar::ReplacementCharacter));
    const VCardRead r = readVCards(b);
    ASSERT_EQ(r.cards.size(), 1);
    ASSERT_TRUE(r.cards[0].error.isEmpty());
    const VCard& z = r.cards[0];
    EXPECT_EQ(z.first(QStringLiteral("NOTE"))->text(), c.first(QStringLiteral("NOTE"))->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(z.first(QStringLiteral("ADR"))->components().value(2), QStringLiteral("Weg 3; Hof, links"));
    EXPECT_EQ(z.first(QStringLiteral("N"))->components().value(0), QStringLiteral("Schäfer-Öztürk"));
    EXPECT_EQ(z.first(QStringLiteral("TEL"))->types(), QStringList({QStringLiteral("work"), QStringLiteral("cell")}));
}

TEST(VCardSchreiben, UnabhaengigerLeserPythonVobject)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("k.vcf"));
    Schreibe(datei, writeVCard(Beispielkarte()));
    const char* skript = R"(
import json, sys, vobject
c = vobject.readOne(open(sys.argv[1], encoding='utf-8').read())
a = c.adr.value
print(json.dumps({'fn': c.fn.value, 'family': c.n.value.family, 'given': c.n.value.given, 'prefix': c.n.value.prefix,
                  'street': a.street, 'city': a.city, 'code': a.code, 'tel': c.tel.value,
                  'teltypes': ','.join(c.tel.params.get('TYPE', [])), 'note': c.note.value}))
)";
    QProcess p;
    // Debian's interpreter, where the package is installed.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(skript), datei});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(o.value(QStringLiteral("fn")).toString(), QStringLiteral("Jörg Schäfer-Öztürk"));
    EXPECT_EQ(o.value(QStringLiteral("family")).toString(), QStringLiteral("Schäfer-Öztürk"));
    EXPECT_EQ(o.value(QStringLiteral("given")).toString(), QStringLiteral("Jörg"));
    EXPECT_EQ(o.value(QStringLiteral("prefix")).toString(), QStringLiteral("Herr"));
    EXPECT_EQ(o.value(QStringLiteral("street")).toString(), QStringLiteral("Weg 3; Hof, links"));
    EXPECT_EQ(o.value(QStringLiteral("city")).toString(), QStringLiteral("Düsseldorf"));
    EXPECT_EQ(o.value(QStringLiteral("code")).toString(), QStringLiteral("40210"));
    EXPECT_EQ(o.value(QStringLiteral("tel")).toString(), QStringLiteral("0211 12345"));
    EXPECT_EQ(o.value(QStringLiteral("teltypes")).toString(), QStringLiteral("work,cell"));
    EXPECT_TRUE(o.value(QStringLiteral("note")).toString().startsWith(QStringLiteral("Erste Zeile\nZweite mit \\ und , Größe 0; Größe 1;")));
}

TEST(KontaktQuelle, DateiBehaeltIhreBytesUndOrdnerBekommtNeueDateien)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Kontakte.vcf"));
    QString fehler;
    ContactSource neu(datei);
    EXPECT_FALSE(neu.exists());
    VCard a;
    a.addText(QStringLiteral("FN"), QStringLiteral("A"));
    ASSERT_TRUE(neu.add(a, fehler)) << S(fehler);
    // Someone else's card without a final line break stays as it was.
    const QByteArray fremd = "BEGIN:VCARD\nVERSION:3.0\nFN:Fremd\nX-EIGEN;x-param=\"a:b\":wert\nEND:VCARD";
    Schreibe(datei, Datei(datei) + fremd);
    VCard b;
    b.addText(QStringLiteral("FN"), QStringLiteral("B"));
    ASSERT_TRUE(neu.add(b, fehler)) << S(fehler);
    const QByteArray alles = Datei(datei);
    EXPECT_TRUE(alles.contains(fremd + "\r\nBEGIN:VCARD"));
    QList<VCard> karten;
    ASSERT_TRUE(neu.read(karten, fehler)) << S(fehler);
    ASSERT_EQ(karten.size(), 3);
    EXPECT_EQ(karten[1].first(QStringLiteral("X-EIGEN"))->param(QStringLiteral("X-PARAM")), QStringList{QStringLiteral("a:b")});
    EXPECT_EQ(karten[2].first(QStringLiteral("FN"))->text(), QStringLiteral("B"));
    EXPECT_TRUE(karten[2].first(QStringLiteral("UID"))->text().startsWith(QStringLiteral("urn:uuid:")));

    const QString ordner = dir.filePath(QStringLiteral("adressbuch"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    ContactSource o(ordner);
    ASSERT_TRUE(o.add(a, fehler) && o.add(b, fehler)) << S(fehler);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 2);
    ASSERT_TRUE(o.read(karten, fehler));
    EXPECT_EQ(karten.size(), 2);
    // A broken file in the folder refuses the read with its name.
    Schreibe(QDir(ordner).filePath(QStringLiteral("0kaputt.vcf")), "kein vcard");
    EXPECT_FALSE(o.read(karten, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("0kaputt.vcf"))) << S(fehler);
    // A card name in the folder that stands for a device is refused, not read; so is a contacts
    // file that is one, before a card is added to it.
    QFile::remove(QDir(ordner).filePath(QStringLiteral("0kaputt.vcf")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QDir(ordner).filePath(QStringLiteral("0null.vcf"))));
    EXPECT_FALSE(o.read(karten, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << S(fehler);
    const QString geraet = dir.filePath(QStringLiteral("Geraet.vcf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), geraet));
    EXPECT_FALSE(ContactSource(geraet).add(a, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << S(fehler);
    EXPECT_TRUE(QFileInfo(geraet).isSymLink());
}
