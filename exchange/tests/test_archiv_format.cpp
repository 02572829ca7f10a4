// The archive file: the block codec, the sections and keys of the text, the plain, compressed and
// encrypted forms, old archives.
#include "exchange/archive/uDMmlZOBase.h"
#include "exchange/archive/uLZRW1KH.h"
#include "exchange/archive/uObjMml.h"
#include "platform/CodePage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;

namespace {

QByteArray RoundTrip(TLzrw1KH& c, const QByteArray& piece, bool& ok)
{
    const QByteArray block = c.Compress(piece);
    QByteArray out;
    ok = TLzrw1KH::Decompress(block.constData(), int(block.size()), out);
    return out;
}

QByteArray Zufall(int n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(g.bounded(256));
    return b;
}

QByteArray Lesen(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& p, const QByteArray& b)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// The pieces whose blocks are pinned by their hashes.
struct TGoldFall {
    const char* name;
    std::vector<QByteArray> stuecke;
};

std::vector<TGoldFall> GoldFaelle()
{
    QRandomGenerator g(20240611);
    auto zufall = [&](int n, int alphabet) {
        QByteArray b(n, Qt::Uninitialized);
        for (char& c : b)
            c = char('A' + g.bounded(alphabet));
        return b;
    };
    // Literals and copies from up to 5000 bytes back, 1 to 40 long: every offset and length the
    // codec can and cannot reach.
    auto kopien = [&](int n) {
        QByteArray b;
        b.reserve(n + 64);
        while (b.size() < n) {
            if (b.size() < 8 || g.bounded(3) == 0) {
                b.append(char(g.bounded(256)));
            } else {
                const int off = 1 + int(g.bounded(std::min<qsizetype>(b.size(), 5000)));
                const int len = 1 + int(g.bounded(40));
                for (int k = 0; k < len; ++k)
                    b.append(b[b.size() - off]);
            }
        }
        b.truncate(n);
        return b;
    };
    // Runs of 1 to 5000 equal bytes, lengths about the run item's 16 and 4095 often, a few other bytes
    // between them.
    auto laeufe = [&](int n) {
        static const int kLaengen[] = {1, 2, 3, 15, 16, 17, 18, 19, 4094, 4095, 4096, 4110, 4111, 4112};
        QByteArray b;
        while (b.size() < n) {
            const int len = g.bounded(2) ? kLaengen[g.bounded(int(std::size(kLaengen)))] : 1 + int(g.bounded(5000));
            b.append(QByteArray(len, char(g.bounded(4))));
            for (int k = int(g.bounded(4)); k > 0; --k)
                b.append(char(g.bounded(256)));
        }
        b.truncate(n);
        return b;
    };
    QByteArray archiv;
    for (int i = 0; archiv.size() < 4 * kLzrwPiece; ++i)
        archiv += "[\\B]\r\n[BuchungID:" + QByteArray::number(i) + "]\r\n[KontoID:" + QByteArray::number(1 + i % 20) +
                  "]\r\n[Empfaenger:Empf\xc3\xa4nger " + QByteArray::number(i % 700) + "]\r\n[BetragEUR:" +
                  QByteArray::number((i * 7919) % 40001 - 20000) + ",5]\r\n[Notiz:]\r\n[/B]\r\n";
    auto stuecke = [](const QByteArray& b) {
        std::vector<QByteArray> s;
        for (qsizetype p = 0; p < b.size(); p += kLzrwPiece)
            s.push_back(b.mid(p, kLzrwPiece));
        return s;
    };
    std::vector<TGoldFall> f;
    f.push_back({"Archivtext", stuecke(archiv)});
    f.push_back({"Zufall", stuecke(zufall(3 * kLzrwPiece, 256))});
    f.push_back({"vier Zeichen", stuecke(zufall(3 * kLzrwPiece, 4))});
    f.push_back({"zwanzig Zeichen", stuecke(zufall(3 * kLzrwPiece, 20))});
    f.push_back({"Kopien", stuecke(kopien(6 * kLzrwPiece))});
    f.push_back({"Laeufe", stuecke(laeufe(6 * kLzrwPiece))});
    TGoldFall kurz{"kurze Stuecke", {}};
    const QByteArray k = kopien(4000);
    for (int n = 0; n <= 80; ++n)
        kurz.stuecke.push_back(k.mid(n * 40, n));
    kurz.stuecke.push_back(QByteArray(kLzrwPiece, '\0'));
    kurz.stuecke.push_back(QByteArray(kLzrwPiece - 1, 'x') + 'y');
    f.push_back(kurz);
    // Random bytes with ever more of the piece copied: about the point where the stored form wins.
    TGoldFall grenze{"an der Grenze", {}};
    for (int anteil = 0; anteil <= 20; ++anteil) {
        QByteArray b = zufall(kLzrwPiece, 256);
        for (int p = 0; p + 64 < b.size(); p += 64)
            if (int(g.bounded(20)) < anteil)
                std::memcpy(b.data() + p, b.constData() + p - (p >= 64 ? 64 : 0), 32);
        grenze.stuecke.push_back(b);
    }
    f.push_back(grenze);
    return f;
}

QByteArray GoldHash(TLzrw1KH& c, const std::vector<QByteArray>& stuecke)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QByteArray& s : stuecke) {
        const QByteArray b = c.Compress(s);
        const quint32 l = quint32(b.size());
        const char le[4] = {char(l), char(l >> 8), char(l >> 16), char(l >> 24)};
        h.addData(QByteArrayView(le, 4));
        h.addData(b);
    }
    return h.result().toHex();
}

// The container's blocks of a text, packed one piece after the other.
QByteArray Nacheinander(const QByteArray& text)
{
    TLzrw1KH c;
    QByteArray d;
    for (qsizetype p = 0; p < text.size(); p += kLzrwPiece) {
        const QByteArray b = c.Compress(text.mid(p, kLzrwPiece));
        const quint32 l = quint32(b.size());
        const char le[4] = {char(l), char(l >> 8), char(l >> 16), char(l >> 24)};
        d.append(le, 4);
        d.append(b);
    }
    return d;
}

QByteArray MitLaenge(const QByteArray& block)
{
    const quint32 l = quint32(block.size());
    const char le[4] = {char(l), char(l >> 8), char(l >> 16), char(l >> 24)};
    return QByteArray(le, 4) + block;
}

} // namespace

TEST(Lzrw1KH, RundlaufUeberZufallUndStruktur)
{
    TLzrw1KH c;
    QByteArray text;
    for (int i = 0; text.size() < kLzrwPiece; ++i)
        text += QByteArray("[BuchungID:") + QByteArray::number(i) + "]\r\n[Empfaenger:Stadtwerke M\xc3\xbcnchen]\r\n";
    text.truncate(kLzrwPiece);
    QByteArray gemischt = Zufall(4000, 7) + QByteArray(3000, 'x') + text.left(9000) + Zufall(17, 9);
    struct F {
        const char* name;
        QByteArray piece;
    } faelle[] = {{"leer", {}},
                  {"ein Byte", "A"},
                  {"drei gleiche", "aaa"},
                  {"Zufall", Zufall(kLzrwPiece, 1)},
                  {"Text", text},
                  {"gemischt", gemischt},
                  {"Nullen", QByteArray(kLzrwPiece, '\0')},
                  {"kurze Wiederholung", QByteArray("abcabcabcabcabcabcabcabcabcabcabc")}};
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        bool ok = false;
        EXPECT_EQ(RoundTrip(c, f.piece, ok), f.piece);
        EXPECT_TRUE(ok);
    }
    // A structured piece shrinks.
    EXPECT_LT(c.Compress(text).size(), text.size() / 2);
}

TEST(Lzrw1KH, UnkomprimierbaresStueckWirdGespeichert)
{
    TLzrw1KH c;
    const QByteArray piece = Zufall(kLzrwPiece, 3);
    const QByteArray block = c.Compress(piece);
    ASSERT_EQ(block.size(), 32784);
    EXPECT_EQ(quint8(block[0]), 0x80);
    EXPECT_EQ(block.mid(1), piece);
}

TEST(Lzrw1KH, LangerLaufWirdLaufelementVon4095)
{
    TLzrw1KH c;
    const QByteArray piece(5000, 'Z');
    const QByteArray b = c.Compress(piece);
    ASSERT_GE(b.size(), 11);
    EXPECT_EQ(quint8(b[0]), 0x40);
    // Control word: two run items, the rest of the bits zero.
    EXPECT_EQ(quint8(b[1]), 0xC0);
    EXPECT_EQ(quint8(b[2]), 0x00);
    // 4095 - 16 = 0x0FEF, then 905 - 16 = 0x0379.
    const QByteArray erwartet("\x00\x0f\xef" "Z" "\x00\x03\x79" "Z", 8);
    EXPECT_EQ(b.mid(3), erwartet);
    QByteArray out;
    ASSERT_TRUE(TLzrw1KH::Decompress(b.constData(), int(b.size()), out));
    EXPECT_EQ(out, piece);
}

TEST(Lzrw1KH, BeschaedigteBloeckeWerdenAbgelehnt)
{
    QByteArray ueberlauf("\x40\xff\x80", 3);
    // Nine runs of 4095 bytes: more than one piece.
    for (int i = 0; i < 9; ++i)
        ueberlauf += QByteArray("\x00\x0f\xef" "A", 4);
    struct F {
        const char* name;
        QByteArray block;
    } faelle[] = {
        {"zu lang", QByteArray(1, '\x80') + QByteArray(32784, 'a')},
        {"unbekannte Kennung", QByteArray("\x41\x00\x00", 3)},
        // Copy of offset 1 before any output.
        {"Kopie vor dem Anfang", QByteArray("\x40\x80\x00\x00\x10", 5)},
        // One literal, then a copy of offset 2.
        {"Kopie hinter den Anfang", QByteArray("\x40\x40\x00" "a" "\x00\x20", 6)},
        {"Ausgabe zu lang", ueberlauf},
        {"abgeschnittenes Laufelement", QByteArray("\x40\x80\x00\x00\x0f", 5)},
        {"leer", QByteArray()},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray out("vorher");
        EXPECT_FALSE(TLzrw1KH::Decompress(f.block.constData(), int(f.block.size()), out));
        EXPECT_EQ(out, QByteArray("vorher"));
    }
    QByteArray out;
    ASSERT_TRUE(TLzrw1KH::Decompress(ueberlauf.constData(), 3 + 8 * 4, out));
    EXPECT_EQ(out.size(), 8 * 4095);
}

// Archives are read back by older versions: the blocks stay byte for byte those of the first
// implementation, whose hashes these are.
TEST(Lzrw1KH, BloeckeWieBisher)
{
    const std::map<std::string, QByteArray> gold = {
        {"Archivtext", "0998f287ff87b134a8839b2e40730b8df1d4ab146034969f29cbbd625f8d8a42"},
        {"Zufall", "efd378b26b4c1b6f81693e825e75ce23e0346734f7072a8535f7e17532434c1a"},
        {"vier Zeichen", "3e28a430164f3c99b23535ca4179d85500afb42358246ad2b23f8a61cf0b87cd"},
        {"zwanzig Zeichen", "73fdbf7759a865ed8cf750660d99d7acbefc02384b1f718910cc028d8e317824"},
        {"Kopien", "fc2d9ba346e7a3ab9be838cd4d3a9670e7e4d99e56bc47189ca6b0596fd3032d"},
        {"Laeufe", "7ecb16bb5eab620fdcd753b91734298f9c2888d706efe81cac67117a1005c935"},
        {"kurze Stuecke", "5d0390376c5e5272ae7590e833ebb496da13dbf61193be4873bc8ac61060d288"},
        {"an der Grenze", "1d3b2124d63f5af37fb24dda748ec5a5923fb4df122bcbe2b9b5c5001704b105"},
    };
    TLzrw1KH c;
    const std::vector<TGoldFall> faelle = GoldFaelle();
    ASSERT_EQ(faelle.size(), gold.size());
    for (const TGoldFall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(GoldHash(c, f.stuecke), gold.at(f.name));
        for (const QByteArray& s : f.stuecke) {
            bool ok = false;
            ASSERT_EQ(RoundTrip(c, s, ok), s);
            ASSERT_TRUE(ok);
        }
    }
}

// The container's sequence packed on several threads is the one packed piece by piece, and comes
// apart behind what the text already holds; so do odd lengths about a piece and a thread's share.
TEST(Lzrw1KH, BlockfolgeAufMehrerenFaedenWieNacheinander)
{
    QByteArray text;
    for (const TGoldFall& f : GoldFaelle())
        for (const QByteArray& s : f.stuecke)
            text += s;
    ASSERT_GT(LzrwThreads(text.size()), 1);
    for (qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(kLzrwPiece), qsizetype(kLzrwPiece) + 1, qsizetype(8) * kLzrwPiece,
                        qsizetype(8) * kLzrwPiece + 5, text.size()}) {
        SCOPED_TRACE(n);
        const QByteArray t = text.left(n);
        const QByteArray d = LzrwPackeBloecke(t.constData(), t.size());
        EXPECT_EQ(d, Nacheinander(t));
        QByteArray zurueck("vorher");
        ASSERT_TRUE(LzrwEntpackeBloecke(d.constData(), d.size(), kMmlMaxText, zurueck));
        EXPECT_EQ(zurueck, "vorher" + t);
    }
}

// Blocks of short pieces (old archives have them) close up; damage anywhere in a long sequence and
// the limit on the text refuse it and leave the text as it was.
TEST(Lzrw1KH, BlockfolgeKurzeStueckeSchadenUndGrenze)
{
    TLzrw1KH c;
    const QByteArray kurz = "[\\K]\r\n[KontoID:5]\r\n";
    QByteArray viele;
    for (int i = 0; i < 40; ++i)
        viele += MitLaenge(c.Compress(i % 3 ? kurz : QByteArray(kLzrwPiece, char('a' + i % 26))));
    QByteArray erwartet;
    for (int i = 0; i < 40; ++i)
        erwartet += i % 3 ? kurz : QByteArray(kLzrwPiece, char('a' + i % 26));
    QByteArray text;
    ASSERT_TRUE(LzrwEntpackeBloecke(viele.constData(), viele.size(), kMmlMaxText, text));
    EXPECT_EQ(text, erwartet);

    QByteArray lang, langText;
    for (int i = 0; i < 40; ++i) {
        lang += MitLaenge(c.Compress(QByteArray(kLzrwPiece, char('a' + i % 26))));
        langText += QByteArray(kLzrwPiece, char('a' + i % 26));
    }
    // The flag of the 30th block.
    QByteArray mitteKaputt = lang;
    mitteKaputt[29 * (lang.size() / 40) + 4] = '\x41';
    const QByteArray kurzerBlock = MitLaenge(c.Compress(kurz));
    const QByteArray dreiKurze = kurzerBlock + kurzerBlock + kurzerBlock;
    // Before a block the text and one piece must fit: before the third of three short pieces, the
    // two before it and one piece.
    const qint64 dreiGrenze = kLzrwPiece + 2 * kurz.size();
    struct F {
        const char* name;
        QByteArray daten;
        qint64 grenze;
        bool ok;
        QByteArray text;
    } faelle[] = {
        {"Laenge abgeschnitten", lang + QByteArray("\x01\x00", 2), kMmlMaxText, false, {}},
        {"Block ueber dem Ende", lang + QByteArray("\x10\x00\x00\x00\x40\x00", 6), kMmlMaxText, false, {}},
        {"Block zu lang", lang + MitLaenge(QByteArray(1, '\x80') + QByteArray(kLzrwPiece + 1, 'x')), kMmlMaxText, false, {}},
        {"kaputter Block in der Mitte", mitteKaputt, kMmlMaxText, false, {}},
        {"kurze an der Grenze", dreiKurze, dreiGrenze, true, kurz + kurz + kurz},
        {"kurze ueber der Grenze", dreiKurze, dreiGrenze - 1, false, {}},
        {"ganze an der Grenze", lang, 40 * qint64(kLzrwPiece), true, langText},
        {"ganze ueber der Grenze", lang, 40 * qint64(kLzrwPiece) - 1, false, {}},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray t("vorher");
        EXPECT_EQ(LzrwEntpackeBloecke(f.daten.constData(), f.daten.size(), f.grenze + 6, t), f.ok);
        EXPECT_TRUE(t == "vorher" + f.text);
    }
}

TEST(ObjMml, AbschnitteSchluesselUndVersion)
{
    TObjMmlBase a;
    a.LoadText("VERSION=1,2\r\n[\\K]\r\n[kontoid:12]\r\n[Kontoname:A:b]c]\r\n[\\B]\r\n[BuchungID:1]\r\n[KontoID:99]\r\n[/B]\r\n"
               "[\\B]\r\n[BuchungID:2]\r\n[/B]\r\n[leer:]\r\n[/K]\r\n[\\B]\r\n[BuchungID:3]\r\n[/B]\r\n[\\K]\r\n[KontoID:13]\r\n[/K]\r\n");
    EXPECT_DOUBLE_EQ(a.Version(), 1.2);
    // "B" at top level only behind the "K" sections.
    ASSERT_TRUE(a.OpenSection(QStringLiteral("K")));
    int i = 0;
    QString s;
    EXPECT_TRUE(a.ReadInteger(QStringLiteral("KontoID"), i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(a.ReadString(QStringLiteral("KONTONAME"), s));
    EXPECT_EQ(s, QStringLiteral("A:b]c"));
    EXPECT_TRUE(a.ReadString(QStringLiteral("leer"), s));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(a.ReadString(QStringLiteral("BuchungID"), s));
    ASSERT_TRUE(a.FindSubSection(QStringLiteral("b")));
    EXPECT_TRUE(a.ReadInteger(QStringLiteral("BuchungID"), i));
    EXPECT_EQ(i, 1);
    ASSERT_TRUE(a.FindNextSubSection());
    EXPECT_TRUE(a.ReadInteger(QStringLiteral("BuchungID"), i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(a.FindNextSubSection());
    a.CloseSubSection();
    ASSERT_TRUE(a.OpenSection(QStringLiteral("B")));
    EXPECT_TRUE(a.ReadInteger(QStringLiteral("BuchungID"), i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(a.OpenSection(QStringLiteral("B")));

    struct V {
        QByteArray erste;
        double version;
    } versionen[] = {{"VERSION=1,2", 1.2}, {"version=1,2", 1.2}, {"VERSION=1.2", 12}, {"VERSION=x", 1.0}, {"[\\K]", 1.0}};
    for (const V& v : versionen) {
        SCOPED_TRACE(v.erste.constData());
        a.LoadText(v.erste + "\r\n");
        EXPECT_DOUBLE_EQ(a.Version(), v.version);
    }
}

TEST(ObjMml, DatumZahlUndBetrag)
{
    auto w = [](const char* s) { return TMmlWert{s, int(std::strlen(s))}; };
    EXPECT_DOUBLE_EQ(TObjMmlBase::DatumVon(w("15.03.2006")), 38791);
    EXPECT_NEAR(TObjMmlBase::DatumVon(w("15.03.2006 12:00:00")), 38791.5, 1e-9);
    EXPECT_NEAR(TObjMmlBase::DatumVon(w("15.03.2006 00:00:01,500")), 38791 + 1.5 / 86400, 1e-9);
    EXPECT_EQ(TObjMmlBase::DatumVon(w("31.02.2006")), 0);
    EXPECT_EQ(TObjMmlBase::DatumVon(w("gestern")), 0);
    EXPECT_DOUBLE_EQ(TObjMmlBase::FloatVon(w("-1234,56")), -1234.56);
    EXPECT_DOUBLE_EQ(TObjMmlBase::FloatVon(w("1.234,5")), 1234.5);
    EXPECT_EQ(TObjMmlBase::FloatVon(w("abc")), 0);
    EXPECT_EQ(TObjMmlBase::IntVon(w("-17")), -17);
    EXPECT_EQ(TObjMmlBase::IntVon(w("1x")), 0);
}

namespace {
struct Archivdatei : ::testing::Test {
    QTemporaryDir dir;
    QString Pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // One account with two bookings, the second a note with line breaks and section marks.
    static void Fuelle(TDMmlZOBase& z)
    {
        z.NewArchive();
        TDMmlZOKonto& k = z.Konto();
        k.ClearRecord();
        k.KontoID = 12;
        k.Kontoname = QStringLiteral("Girokonto Müller");
        k.BLZ = QStringLiteral("10020030");
        k.AnzahlDerBuchungen = 2;
        k.BeginRecord();
        k.WriteRecord();
        TDMmlZOBuchung& b = z.Buchung();
        b.ClearRecord();
        b.BuchungID = 1;
        b.Buchungsdatum = 38790.25;
        b.BetragEUR = -12.5;
        b.MWSTSatz = 19;
        b.BeginRecord();
        b.WriteRecord();
        b.EndRecord();
        b.ClearRecord();
        b.BuchungID = 2;
        b.Notiz = QStringLiteral("erste Zeile\r\nzweite [/B] und [\\K] ~ und [Kurs:5]\nEnde €");
        b.MWSTSatz = 5.5;
        b.BeginRecord();
        b.WriteRecord();
        b.EndRecord();
        k.EndRecord();
    }
    static void Pruefe(TDMmlZOBase& z)
    {
        ASSERT_FALSE(z.ReadError()) << z.Fehler().toStdString();
        ASSERT_FALSE(z.WrongPassword());
        EXPECT_NEAR(z.Version(), 1.3, 1e-12);
        ASSERT_TRUE(z.Konto().OpenFirst());
        EXPECT_EQ(z.Konto().Kontoname, QStringLiteral("Girokonto Müller"));
        EXPECT_EQ(z.Konto().KontoID, 12);
        ASSERT_TRUE(z.Buchung().OpenFirstChild());
        EXPECT_DOUBLE_EQ(z.Buchung().Buchungsdatum, 38790.25);
        EXPECT_DOUBLE_EQ(z.Buchung().BetragEUR, -12.5);
        EXPECT_DOUBLE_EQ(z.Buchung().Kurs, 0);
        ASSERT_TRUE(z.Buchung().OpenNextChild());
        EXPECT_EQ(z.Buchung().BuchungID, 2);
        EXPECT_EQ(z.Buchung().Notiz, QStringLiteral("erste Zeile\r\nzweite [/B] und [\\K] ~ und [Kurs:5]\nEnde €"));
        EXPECT_DOUBLE_EQ(z.Buchung().MWSTSatz, 5.5);
        EXPECT_DOUBLE_EQ(z.Buchung().Kurs, 0);
        EXPECT_DOUBLE_EQ(z.Buchung().BetragEUR, 0);
        EXPECT_FALSE(z.Buchung().OpenNextChild());
        z.Buchung().CloseChild();
        EXPECT_FALSE(z.Konto().OpenNext());
    }
};
} // namespace

TEST_F(Archivdatei, KlartextKomprimiertUndVerschluesselt)
{
    struct F {
        const char* name;
        bool compressed, scrambled;
    } faelle[] = {{"klartext", false, false}, {"komprimiert", true, false}, {"verschluesselt", false, true}, {"beides", true, true}};
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString p = Pfad(f.name);
        {
            TDMmlZOBase z;
            z.SetFileName(p);
            z.SetPassword(QStringLiteral("geheim"));
            z.SetCompressed(f.compressed);
            z.SetScrambled(f.scrambled);
            Fuelle(z);
            ASSERT_TRUE(z.Write()) << z.Fehler().toStdString();
        }
        const QByteArray roh = Lesen(p);
        if (!f.compressed && !f.scrambled) {
            EXPECT_TRUE(roh.startsWith("VERSION=1,3\r\n[\\K]\r\n[KontoID:12]\r\n"));
        } else {
            EXPECT_EQ(roh.left(4), QByteArray(4, '\0'));
            EXPECT_FALSE(roh.contains("pwd"));
        }
        if (f.scrambled) {
            EXPECT_FALSE(roh.contains("Girokonto"));
        }
        TDMmlZOBase z;
        z.SetFileName(p);
        z.SetPassword(QStringLiteral("geheim"));
        z.Read();
        Pruefe(z);
        // The container holds one empty line more.
        if (f.compressed || f.scrambled) {
            EXPECT_TRUE(z.Archiv().Line(z.Archiv().LineCount() - 1).isEmpty());
        }
    }
}

TEST_F(Archivdatei, GeraetStattDateiWirdAbgelehnt)
{
    const QString p = Pfad("null.mml");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p));
    TDMmlZOBase z;
    z.SetFileName(p);
    z.Read();
    EXPECT_TRUE(z.ReadError());
    EXPECT_TRUE(z.Fehler().contains(QStringLiteral("keine gewöhnliche Datei"))) << z.Fehler().toStdString();
}

TEST_F(Archivdatei, FalschesKennwortUndVeraendertesByte)
{
    const QString p = Pfad("a.mml");
    {
        TDMmlZOBase z;
        z.SetFileName(p);
        z.SetPassword(QStringLiteral("geheim"));
        z.SetCompressed(true);
        z.SetScrambled(true);
        Fuelle(z);
        ASSERT_TRUE(z.Write());
    }
    {
        TDMmlZOBase z;
        z.SetFileName(p);
        z.SetPassword(QStringLiteral("anders"));
        EXPECT_FALSE(z.Read());
        EXPECT_TRUE(z.WrongPassword());
        EXPECT_FALSE(z.Konto().OpenFirst());
    }
    const QByteArray gut = Lesen(p);
    // A byte of the data, of the version in the header, of the salt's check: never read as valid.
    for (int pos : {int(gut.size()) - 20, 200, 8, 60}) {
        SCOPED_TRACE(pos);
        QByteArray b = gut;
        b[pos] = char(b[pos] ^ 0x01);
        Schreiben(p, b);
        TDMmlZOBase z;
        z.SetFileName(p);
        z.SetPassword(QStringLiteral("geheim"));
        const bool fehler = z.Read();
        EXPECT_TRUE(fehler || z.WrongPassword());
        EXPECT_FALSE(z.Konto().OpenFirst());
    }
}

TEST_F(Archivdatei, AltesVerwuerfeltesArchiv)
{
    // Version 1.2: Windows-1252, values raw, the container scrambled by the XOR rows.
    const QByteArray text = platform::encode(QStringLiteral("VERSION=1,2\r\n[\\K]\r\n[KontoID:5]\r\n[Kontoname:Sparbuch Jörg~]\r\n"
                                                            "[\\B]\r\n[BuchungID:7]\r\n[BetragEUR:-1,5]\r\n[/B]\r\n[/K]\r\n\r\n"),
                                             platform::CodePage::Windows1252);
    const QString kennwort = QStringLiteral("alt");
    auto container = [&](bool compressed, const QByteArray& marker) {
        QByteArray header(152, '\0');
        const double v = 1.2;
        std::memcpy(header.data() + 8, &v, 8);
        header[16] = 1;
        header[17] = compressed ? 1 : 0;
        header.replace(134, 4, marker);
        TMmlXor x(kennwort);
        QByteArray daten;
        TLzrw1KH c;
        // Several pieces so that the rows change across them.
        for (int rep = 0; rep < 3; ++rep) {
            QByteArray stueck = compressed ? c.Compress(text) : text;
            if (compressed) {
                const quint32 l = quint32(stueck.size());
                stueck.prepend(QByteArray(reinterpret_cast<const char*>(&l), 4));
            }
            x.Anwenden(stueck.data(), stueck.size(), true);
            daten += stueck;
            if (!compressed)
                break;
        }
        return header + daten;
    };
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed);
        const QString p = Pfad("alt.mml");
        Schreiben(p, container(compressed, QByteArray("pwd\0", 4)));
        TDMmlZOBase z;
        z.SetFileName(p);
        z.SetPassword(kennwort);
        ASSERT_FALSE(z.Read()) << z.Fehler().toStdString();
        EXPECT_FALSE(z.WrongPassword());
        EXPECT_NEAR(z.Version(), 1.2, 1e-12);
        ASSERT_TRUE(z.Konto().OpenFirst());
        EXPECT_EQ(z.Konto().Kontoname, QStringLiteral("Sparbuch Jörg~"));
        ASSERT_TRUE(z.Buchung().OpenFirstChild());
        EXPECT_DOUBLE_EQ(z.Buchung().BetragEUR, -1.5);
    }
    // Another password: the old form cannot tell it from damage, the text is no archive.
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed);
        const QString p = Pfad("anders.mml");
        Schreiben(p, container(compressed, QByteArray("pwd\0", 4)));
        TDMmlZOBase z;
        z.SetFileName(p);
        z.SetPassword(QStringLiteral("neu"));
        EXPECT_FALSE(z.Read());
        EXPECT_TRUE(z.WrongPassword());
        EXPECT_FALSE(z.Konto().OpenFirst());
    }
    const QString p = Pfad("falsch.mml");
    Schreiben(p, container(true, QByteArray("xyz\0", 4)));
    TDMmlZOBase z;
    z.SetFileName(p);
    z.SetPassword(kennwort);
    EXPECT_FALSE(z.Read());
    EXPECT_TRUE(z.WrongPassword());
    EXPECT_FALSE(z.Konto().OpenFirst());
}

TEST_F(Archivdatei, FehlendeKurzeUndKaputteDateien)
{
    TObjMmlBase a;
    a.SetFileName(Pfad("fehlt.mml"));
    EXPECT_TRUE(a.Read());
    EXPECT_EQ(a.LineCount(), 0);
    Schreiben(Pfad("kurz.mml"), "ab");
    a.SetFileName(Pfad("kurz.mml"));
    EXPECT_FALSE(a.Read());
    Schreiben(Pfad("kopf.mml"), QByteArray(100, '\0'));
    a.SetFileName(Pfad("kopf.mml"));
    EXPECT_FALSE(a.Read());
    a.SetFileName(QString());
    EXPECT_FALSE(a.Read());
    EXPECT_FALSE(a.Write());
}
