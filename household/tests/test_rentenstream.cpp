// The pension calculator's streams: the byte layout of the records against bytes put together here
// by hand, and the refusals of the reader (long strings, unknown codes, negative counts, cut streams,
// short data files).
#include "platform/pension/uRentenErgebnisse.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace px::rente;

namespace {

// Little-endian bytes put together without the code under test.
struct Bytes {
    QByteArray b;
    // Appends four bytes, lowest first: 4 becomes 04 00 00 00. Shifting the unsigned value keeps
    // negative numbers well defined, so -1 becomes ff ff ff ff. Returning *this allows a record to
    // be written as one chain.
    Bytes& i(qint32 v)
    {
        unsigned char c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = static_cast<unsigned char>((quint32(v) >> (8 * k)) & 0xff);
        b.append(reinterpret_cast<const char*>(c), 4);
        return *this;
    }
    // Takes the bit pattern of the double unchanged and writes its eight bytes lowest first,
    // whatever the byte order of the machine.
    Bytes& d(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        for (int k = 0; k < 8; ++k)
            b.append(char((bits >> (8 * k)) & 0xff));
        return *this;
    }
    // Writes the length in bytes as a four-byte integer, then the text without its terminating
    // zero.
    Bytes& s(const char* t)
    {
        i(qint32(std::strlen(t)));
        b.append(t);
        return *this;
    }
    Bytes& byte(quint8 v)
    {
        b.append(char(v));
        return *this;
    }
};

template <class T>
QByteArray Stream(const T& t)
{
    TRentenSchreiber s;
    t.Write(s);
    return s.Daten();
}

// Copies with memcpy because offsets such as 2252 are not multiples of 8. The bytes are taken in
// the machine's own order, so this assumes a little-endian host. The caller has to keep pos + 8
// within b.
double DoubleAn(const QByteArray& b, qsizetype pos)
{
    double v;
    std::memcpy(&v, b.constData() + pos, 8);
    return v;
}

qint32 IntAn(const QByteArray& b, qsizetype pos)
{
    qint32 v;
    std::memcpy(&v, b.constData() + pos, 4);
    return v;
}

// Returns the text of the EStreamFehler thrown while reading a T, or an empty string if the read
// succeeds. Other exceptions pass through, and bytes left over after the record are not reported.
template <class T>
QString Fehler(const QByteArray& daten)
{
    TRentenLeser l(daten);
    T t;
    try {
        t.Read(l);
    } catch (const EStreamFehler& e) {
        return e.Text();
    }
    return QString();
}

} // namespace

TEST(RentenStream, PersonAndChildLayout)
{
    TPersonendaten p;
    p.Geburtsdatum = QDate(1970, 4, 2);
    p.Geschlecht = 1;
    p.IndividualBeitrag = 300;
    p.HatVertrag = true;
    p.Foerderwuerdig = true;
    p.KirchensteuerID = 9;
    p.BeitragsArt = 3;
    p.Einkommen.Brutto = 40000;
    p.Einkommen.ZuVersteuern = 32000;
    p.Rentenbeginn = 67;
    p.Steuersatz = 0.3;
    // The date goes out as day, month, year, and flags take a full integer. Geschlecht and
    // BeitragsArt are written one higher than in memory: 1 becomes 2, and 3 becomes 4.
    const QByteArray erwartet = Bytes{}
                                    .i(2).i(4).i(1970)
                                    .i(2) // woman, directly after the date
                                    .d(300).i(1).i(1).i(9).i(4)
                                    .i(0).d(40000).d(32000).d(0).d(0)
                                    .i(67).d(0.3)
                                    .b;
    EXPECT_EQ(Stream(p), erwartet);

    TKinder k;
    k.SetCount(2);
    k.Liste[1].Geburtsdatum = QDate(2003, 12, 24);
    k.Liste[1].KindergeldBis = 25;
    k.Liste[1].Zuordnung = 1;
    // After the count come five integers per child: day, month, year, KindergeldBis and Zuordnung
    // plus one. The untouched first child therefore gives four zeros and a 1.
    EXPECT_EQ(Stream(k), Bytes{}.i(2).i(0).i(0).i(0).i(0).i(1).i(24).i(12).i(2003).i(25).i(2).b);
    // Growing the list must keep the entries already there.
    k.SetCount(3);
    EXPECT_EQ(k.Liste[1].KindergeldBis, 25);
}

TEST(RentenStream, InputSetWritesOnlyTheFilledPersons)
{
    TEingaben e;
    e.AnzahlPersonen = 1;
    e.Personen[1].Rentenbeginn = 99; // the second slot is not written
    e.ProduktArt = 2;
    e.Zahlweise = 4;
    e.Vertragsbeginn = QDate(2007, 1, 1);
    const QByteArray s = Stream(e);
    // Sizes in bytes: a person is ten integers and six doubles, 40 + 48 = 88. The zulagen part is
    // five series of 56 doubles, a final amount and a flag, 2252. The filter is thirty integers
    // and one double, 128.
    const qsizetype person = 88, zulagen = 280 * 8 + 8 + 4, filter = 16 * 4 + 4 * 4 + 4 + 4 * 4 + 4 + 2 * 4 + 4 + 4 + 8;
    EXPECT_EQ(s.size(), 4 + person + 4 + 4 + 4 + 4 + 4 + 16 + 12 + 16 + 5 * 4 + 4 + 4 + 12 + zulagen + filter);
    // Offset 0 holds the number of persons, so 4 + person is the first byte after the single
    // person. ProduktArt 2 and Zahlweise 4 are not written as they stand but as the codes 352 and
    // 12.
    EXPECT_EQ(IntAn(s, 0), 1);
    EXPECT_EQ(IntAn(s, 4 + person), 0);          // no children
    EXPECT_EQ(IntAn(s, 4 + person + 8), 352);    // product "RV"
    EXPECT_EQ(IntAn(s, 4 + person + 16), 12);    // monthly
    EXPECT_EQ(DoubleAn(s, 4 + person + 20), 6.0);
    EXPECT_EQ(DoubleAn(s, 4 + person + 28), 5.0);
    EXPECT_EQ(IntAn(s, 4 + person + 36), 1);     // default options: no dynamics, monthly, 10 years
    EXPECT_EQ(IntAn(s, 4 + person + 40), 12);
    EXPECT_EQ(IntAn(s, 4 + person + 44), 10);
    // 99 was put only into the unused second slot, so finding its four bytes anywhere would mean
    // that slot had been written.
    EXPECT_FALSE(s.contains(Bytes{}.i(99).b));

    TRentenLeser l(s);
    TEingaben zurueck;
    zurueck.Read(l);
    EXPECT_TRUE(l.AmEnde());
    // Writing the read set again and comparing the bytes covers each written field without a
    // comparison per member.
    EXPECT_EQ(Stream(zurueck), s);
}

TEST(RentenStream, SeriesYearByYearAndAsBlock)
{
    // Each value marks its series and year. The stream runs year by year with five values per
    // year, so Reihe2[0] follows Eigenbeitrag[0] directly and Eigenbeitrag[1] comes at byte 40.
    TZulagen z;
    z.Eigenbeitrag[0] = 1;
    z.Reihe2[0] = 2;
    z.Reihe5[0] = 5;
    z.Eigenbeitrag[1] = 11;
    z.Reihe3[55] = 355;
    z.Endbetrag = 999;
    z.Kennung = true;
    const QByteArray s = Stream(z);
    ASSERT_EQ(s.size(), 280 * 8 + 8 + 4);
    EXPECT_EQ(DoubleAn(s, 0), 1);
    EXPECT_EQ(DoubleAn(s, 8), 2);
    EXPECT_EQ(DoubleAn(s, 32), 5);
    EXPECT_EQ(DoubleAn(s, 40), 11);
    // Year index 55 is the last of 56 and Reihe3 is the third value of its year: (55 * 5 + 2) * 8
    // = 2216.
    EXPECT_EQ(DoubleAn(s, (55 * 5 + 2) * 8), 355);
    EXPECT_EQ(DoubleAn(s, 280 * 8), 999);
    EXPECT_EQ(IntAn(s, 281 * 8), 1);

    // The block holds the same doubles series by series and leaves out Kennung: 281 * 8 = 2248
    // bytes. Reihe3[55] now sits at (2 * 56 + 55) * 8 = 1336 instead of 2216.
    const QByteArray block = z.Block();
    ASSERT_EQ(block.size(), 2248);
    EXPECT_EQ(DoubleAn(block, 0), 1);
    EXPECT_EQ(DoubleAn(block, 8), 11);
    EXPECT_EQ(DoubleAn(block, 56 * 8), 2);
    EXPECT_EQ(DoubleAn(block, (2 * 56 + 55) * 8), 355);
    EXPECT_EQ(DoubleAn(block, 4 * 56 * 8), 5);
    EXPECT_EQ(DoubleAn(block, 2240), 999);
}

TEST(RentenStream, FilterSwitchSixteenBeforeFifteen)
{
    TFiltervorgaben f;
    f.Schalter[0] = 1;
    f.Schalter[14] = 15;
    f.Schalter[15] = 16;
    f.GrenzeE = 2.5;
    const QByteArray s = Stream(f);
    Bytes b;
    b.i(1);
    for (int k = 2; k <= 14; ++k)
        b.i(0);
    // Schalter[15] is written ahead of Schalter[14]; the thirteen zeros before them are indices 1
    // to 13.
    b.i(16).i(15);
    // Fourteen integers left at zero separate the switches from GrenzeE.
    for (int k = 0; k < 4 + 1 + 4 + 1 + 2 + 1 + 1; ++k)
        b.i(0);
    b.d(2.5);
    EXPECT_EQ(s, b.b);
}

TEST(RentenStream, AnswerRecords)
{
    // One-byte Kennung, then FrageID.
    TLeistungsantwort a;
    a.AntwortID = 7;
    a.Kurztext = QStringLiteral("k");
    a.Antwort = QStringLiteral("Ja");
    a.Kennung = 1;
    a.FrageID = 42;
    a.Kennzahl = 3;
    EXPECT_EQ(Stream(a), Bytes{}.i(7).s("k").s("Ja").byte(1).i(42).i(3).b);

    // The subsidy answer: slot 0's four variants and year count, then slot 1's.
    TFoerderungen f;
    // 10 * m + slot is different for each pair, so a swap of variant and slot in the stream would
    // show up in the values.
    for (int m = 0; m < 4; ++m)
        for (int slot = 0; slot < 2; ++slot)
            f.Varianten[size_t(m)][size_t(slot)].Steuervorteil = 10 * m + slot;
    f.Jahre = {30, 25};
    const QByteArray s = Stream(f);
    // One variant takes 4084 bytes, and Steuervorteil stands behind the first 2252, the size of a
    // TZulagen record. Slot 0's year count is thus at 4 * 4084 = 16336, slot 1 starts at 16340 and
    // its year count is at 32676.
    const qsizetype foerderung = 2252 + 8 + 4 * 448 + 32;
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(DoubleAn(s, m * foerderung + 2252), 10 * m);
        EXPECT_EQ(DoubleAn(s, 4 * foerderung + 4 + m * foerderung + 2252), 10 * m + 1);
    }
    EXPECT_EQ(IntAn(s, 4 * foerderung), 30);
    EXPECT_EQ(IntAn(s, 8 * foerderung + 4), 25);
    TRentenLeser l(s);
    TFoerderungen zurueck;
    zurueck.Read(l);
    EXPECT_TRUE(l.AmEnde());
    EXPECT_EQ(zurueck.Varianten[3][1].Steuervorteil, 31);

    // A result and a provider read back as written.
    TBerechnungsergebnis r;
    r.Rentenergebnis.RenteGarantiert = 1000;
    r.Rentenergebnis.RentePrognose[39] = 1234.5;
    r.Kapitalergebnis.KapitalPrognose = 250000;
    r.Tarif.Name = QStringLiteral("Tarif A");
    r.Infoliste = {{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}};
    r.Text2 = QStringLiteral("Ende");
    const QByteArray rs = Stream(r);
    TRentenLeser lr(rs);
    TBerechnungsergebnis r2;
    r2.Read(lr);
    EXPECT_TRUE(lr.AmEnde());
    EXPECT_EQ(Stream(r2), rs);
    EXPECT_EQ(r2.Infoliste.size(), 2u);
    TAnbieterDaten ad;
    ad.Name = QStringLiteral("Anbieter");
    ad.Internet = QStringLiteral("https://beispiel.invalid");
    TRentenLeser la(Stream(ad));
    TAnbieterDaten ad2;
    ad2.Read(la);
    EXPECT_EQ(ad2.Internet, ad.Internet);
}

TEST(RentenStream, BankPlanCarriesFiftyValuesPerSeries)
{
    TBanksparplan b;
    b.ID = 5;
    b.Anbieter = QStringLiteral("Beispielbank");
    // Fills all 56 places in memory, although the stream carries 50 per series. The two number
    // ranges make the boundary visible: 50 is the last value written of Reihe1 and 100 the first
    // of Reihe2.
    for (int k = 0; k < 56; ++k) {
        b.Reihe1[size_t(k)] = k + 1;
        b.Reihe2[size_t(k)] = 100 + k;
    }
    const QByteArray s = Stream(b);
    // The name takes a four-byte length and 12 letters, which makes the head 60 bytes long.
    const qsizetype kopf = 4 + (4 + 12) + 4 + 4 + 4 * 4 + 16;
    EXPECT_EQ(s.size(), kopf + 100 * 8 + 24 * 8);
    EXPECT_EQ(DoubleAn(s, kopf + 49 * 8), 50);
    EXPECT_EQ(DoubleAn(s, kopf + 50 * 8), 100);
    TRentenLeser l(s);
    TBanksparplan zurueck;
    zurueck.Read(l);
    // The reader keeps the full length of 56 and leaves the last six places at 0, so the values 51
    // to 56 do not survive a round trip.
    ASSERT_EQ(zurueck.Reihe1.size(), 56u);
    EXPECT_EQ(zurueck.Reihe1[49], 50);
    for (int k = 50; k < 56; ++k) {
        EXPECT_EQ(zurueck.Reihe1[size_t(k)], 0);
        EXPECT_EQ(zurueck.Reihe2[size_t(k)], 0);
    }
}

TEST(RentenStream, ReaderRefusals)
{
    // The longest string accepted is 2048 bytes. Both streams are complete records that differ
    // only in this length, so a refusal can only come from the limit.
    const QByteArray lang = Bytes{}.i(2049).b + QByteArray(2049, 'x') + Bytes{}.i(1).b;
    const QByteArray grenze = Bytes{}.i(2048).b + QByteArray(2048, 'x') + Bytes{}.i(1).b;
    struct Fall {
        const char* was;
        QString fehler;
    };
    // The reads run while this table is built. Codes on the stream start at 1, so gender 0 lies
    // below the range and assignment 3 above it. The huge count must end in EStreamFehler as well,
    // since a failed allocation would pass through Fehler.
    const Fall faelle[] = {
        {"2049 characters", Fehler<TKurzinfo>(lang)},
        {"assignment code 3", Fehler<TKind>(Bytes{}.i(1).i(1).i(2000).i(18).i(3).b)},
        {"gender code 0", Fehler<TPersonendaten>(Bytes{}.i(1).i(1).i(1970).i(0).b)},
        {"negative count", Fehler<TKinder>(Bytes{}.i(-1).b)},
        {"count beyond the stream", Fehler<TKinder>(Bytes{}.i(0x7fffffff).b)},
        {"negative length", Fehler<TKurzinfo>(Bytes{}.i(-5).i(1).b)},
        {"cut stream", Fehler<TKurzinfo>(Bytes{}.i(10).b + "abc")},
    };
    EXPECT_EQ(faelle[0].fehler, QStringLiteral("Kann nicht aus Stream lesen, String zu lang"));
    EXPECT_EQ(faelle[1].fehler, QStringLiteral(" Ungültiger Index TMM_ZUORDNUNG"));
    EXPECT_EQ(faelle[2].fehler, QStringLiteral(" Ungültiger Index TMM_GESCHLECHT"));
    // For the remaining cases some error text is enough; the wording is fixed only for the first
    // three.
    for (const Fall& f : faelle)
        EXPECT_FALSE(f.fehler.isEmpty()) << f.was;
    EXPECT_EQ(Fehler<TKurzinfo>(grenze), QString());

    // A boolean counts only as 1.
    TRentenLeser l(Bytes{}.i(2).i(1).b);
    EXPECT_FALSE(l.Bool());
    EXPECT_TRUE(l.Bool());

    // Every cut of a whole input set is refused, none read past its end.
    TEingaben e;
    e.AnzahlPersonen = 2;
    e.Kinder.SetCount(2);
    const QByteArray voll = Stream(e);
    // Starts with an empty stream. Steps of 7 share no factor with the field sizes 4 and 8, so the
    // cuts fall on field borders as well as at varying places inside integers and doubles.
    for (qsizetype n = 0; n < voll.size(); n += 7)
        EXPECT_FALSE(Fehler<TEingaben>(voll.left(n)).isEmpty()) << n;
}

TEST(RentenStream, DataFilesAndCatalogue)
{
    QTemporaryDir dir;
    TFrageAntwort a;
    a.BanksparplanID = 5;
    a.Frage = QStringLiteral("Kosten?");
    a.Antwort = QStringLiteral("Keine");
    TFrageAntwort ohne;
    // Writes a file into the temporary directory and returns its path. The local QFile closes when
    // the lambda ends, so the content is on disk before the caller reads it.
    const auto schreibe = [&](const QString& name, const QByteArray& inhalt) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return dir.filePath(name);
    };
    // A data file is a count followed by that many records without separators. The second question
    // keeps its defaults, and OhnePlan() is true for it, unlike the one with plan ID 5.
    const QString gut = schreibe(QStringLiteral("Fragen.bin"), Bytes{}.i(2).b + Stream(a) + Stream(ohne));
    TBSFragenkatalog k;
    LeseDatendatei(gut, k);
    ASSERT_EQ(k.Count(), 2);
    EXPECT_EQ(k[0].Antwort, QStringLiteral("Keine"));
    EXPECT_TRUE(k[1].OhnePlan());
    EXPECT_FALSE(k[0].OhnePlan());
    TBSFragenkatalog gefiltert;
    // Add returns the index of the new entry, 0 in an empty catalogue.
    EXPECT_EQ(gefiltert.Add(&k[0]), 0);
    EXPECT_EQ(gefiltert[0].Frage, QStringLiteral("Kosten?"));

    // Three announced, two there: the file is named.
    TBanksparplan b;
    const QString kurz = schreibe(QStringLiteral("bank.bin"), Bytes{}.i(3).b + Stream(b) + Stream(b));
    TBankSparplaene plaene;
    try {
        LeseDatendatei(kurz, plaene);
        // Reached only if the short file is read without an exception.
        ADD_FAILURE() << "short file read";
    } catch (const EStreamFehler& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("bank.bin"))) << e.Text().toStdString();
    }
    TFondsSparplaene fonds;
    // This file was not created: a missing file raises the same exception type as a short one.
    EXPECT_THROW(LeseDatendatei(dir.filePath(QStringLiteral("fonds.bin")), fonds), EStreamFehler);
}
