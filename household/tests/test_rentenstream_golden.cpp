// Golden stream files of the pension calculator's records: each record, filled with values of its
// own, is written byte for byte as the checked-in file, and the file read and written back gives
// the same bytes. PX_GOLDEN_NEU=1 writes the files anew (after a deliberate change of a layout).
#include "platform/pension/uRentenErgebnisse.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace px::rente;

namespace {

// A value unique to its place, so that a swapped or shifted field changes the bytes.
double W(int feld, int i = 0)
{
    // The factor of 1000 keeps fields apart while i stays below 1000: W(8, 3) is 8003.25 and W(9,
    // 3) is 9003.25. The quarter is exact in binary, so a value read back can be compared with ==
    // and a loss of the fraction shows.
    return feld * 1000.0 + i + 0.25;
}

TJahresreihe Reihe(int feld)
{
    // The series is created at its full length of kJahre and then filled by index, so no entry
    // keeps a default. Reihe(8) starts 8000.25, 8001.25, 8002.25.
    TJahresreihe r(kJahre);
    for (int i = 0; i < kJahre; ++i)
        r[size_t(i)] = W(feld, i);
    return r;
}

TKurzinfo Info(const char* name, int id)
{
    TKurzinfo k;
    // The names arrive as plain char text and some hold umlauts ("Fonds Ä"), so they have to be
    // decoded as UTF-8.
    k.Name = QString::fromUtf8(name);
    k.ID = id;
    return k;
}

TTarif Tarif()
{
    TTarif t;
    t.Name = QStringLiteral("Demo-Tarif Ü");
    t.ID = 352007;
    t.Angabe1 = QStringLiteral("a1");
    t.Angabe2 = QStringLiteral("a2");
    // A null string among filled ones, so the record also covers a text without content. The
    // negative Kennzahl2 below does the same for the sign.
    t.Angabe3 = QString();
    t.Angabe4 = QStringLiteral("a4");
    t.Kennzahl1 = 11;
    t.Kennzahl2 = -12;
    t.Kennwert = W(13);
    return t;
}

TEingaben Eingaben()
{
    TEingaben e;
    e.AnzahlPersonen = 2;
    // The two persons differ in nearly every field: birth dates 1970-01-02 and 1971-02-03, incomes
    // 2000.25 and 2001.25. Swapping them therefore changes the bytes. HatVertrag and
    // Einkommen.Reserve are the same for both.
    for (int p = 0; p < 2; ++p) {
        TPersonendaten& d = e.Personen[size_t(p)];
        d.Geburtsdatum = QDate(1970 + p, 1 + p, 2 + p);
        d.Geschlecht = p;
        d.IndividualBeitrag = W(1, p);
        d.HatVertrag = true;
        d.Foerderwuerdig = p == 0;
        d.KirchensteuerID = 3 + p;
        d.BeitragsArt = 1 + p;
        d.Einkommen.Reserve = 7;
        d.Einkommen.Brutto = W(2, p);
        d.Einkommen.ZuVersteuern = W(3, p);
        d.Einkommen.Zusatz1 = W(4, p);
        d.Einkommen.Zusatz2 = W(5, p);
        d.Rentenbeginn = 65 + p;
        d.Steuersatz = W(6, p);
    }
    // Three children, one more than there are persons, so the list's length can't be confused with
    // AnzahlPersonen. Zuordnung runs 0, 1, 0.
    for (int k = 0; k < 3; ++k) {
        TKind c;
        c.Geburtsdatum = QDate(2001 + k, 3, 4);
        c.KindergeldBis = 18 + k;
        c.Zuordnung = k % 2;
        e.Kinder.Liste.push_back(c);
    }
    e.Modus = 1;
    e.ProduktArt = 4;
    e.Rentenbeginn = 65;
    e.Zahlweise = 4;
    e.Rentenoptionen.Bezugsform = 2;
    e.Rentenoptionen.Garantiezeit = 10;
    e.Eigenbeitrag = W(7);
    e.Wertentwicklung = 5;
    e.TarifID = 352007;
    e.FondsID = 44;
    e.AnbieterID = 352;
    e.Reserve1 = -1;
    e.Reserve2 = 2;
    e.Steuertabelle = 1;
    e.StrategieID = 9;
    e.Vertragsbeginn = QDate(2007, 1, 1);
    // The five series take the field numbers 8 to 12 and Endbetrag takes 13, so two exchanged
    // series show in the bytes although they have the same length.
    e.Zulagen.Eigenbeitrag = Reihe(8);
    e.Zulagen.Reihe2 = Reihe(9);
    e.Zulagen.Reihe3 = Reihe(10);
    e.Zulagen.Reihe4 = Reihe(11);
    e.Zulagen.Reihe5 = Reihe(12);
    e.Zulagen.Endbetrag = W(13);
    e.Zulagen.Kennung = true;
    // The switches get 1 to 16 instead of plain on and off: each of the sixteen bytes is then
    // different and none is zero.
    for (int i = 0; i < 16; ++i)
        e.Filtervorgaben.Schalter[size_t(i)] = quint8(i + 1);
    // The limits count on from 1 to 11 across GrenzeA to GrenzeD, so a value that slips from one
    // array into the next is noticed.
    e.Filtervorgaben.GrenzeA = {1, 2, 3, 4};
    e.Filtervorgaben.GrenzeB = {5, 6, 7, 8};
    e.Filtervorgaben.SchalterB = true;
    e.Filtervorgaben.GrenzeC = {9, 10};
    e.Filtervorgaben.GrenzeD = 11;
    e.Filtervorgaben.GrenzeE = W(14);
    return e;
}

// Uses the field numbers basis to basis + 9. Callers must keep their bases at least ten apart, or
// two blocks share values and an exchange between them could go unseen. A further field here needs
// wider steps in Foerderungen().
TFoerderung Foerderung(int basis)
{
    TFoerderung f;
    f.Zulagen.Eigenbeitrag = Reihe(basis);
    f.Zulagen.Reihe2 = Reihe(basis + 1);
    f.Zulagen.Endbetrag = W(basis + 2);
    f.Zulagen.Kennung = true;
    f.Steuervorteil = W(basis + 3);
    f.Quote = Reihe(basis + 4);
    f.Zulage = Reihe(basis + 5);
    f.Gesamtbeitrag = Reihe(basis + 6);
    f.Reihe4 = Reihe(basis + 7);
    f.Wert1 = W(basis + 8);
    f.Wert4 = W(basis + 9);
    return f;
}

TFoerderungen Foerderungen()
{
    TFoerderungen f;
    // The bases run 20, 30, 40 up to 90: m = 1 and s = 1 give 50, which fills the numbers 50 to
    // 59. The eight variants thus cover 20 to 99 without overlap, and the total at 200 stays clear
    // of them.
    for (int m = 0; m < 4; ++m)
        for (int s = 0; s < 2; ++s)
            f.Varianten[size_t(m)][size_t(s)] = Foerderung(20 + m * 20 + s * 10);
    f.Gesamt = Foerderung(200);
    // Takes the same three children as the input record, so a change to them in Eingaben() alters
    // the bytes of both golden files.
    f.Kinder = Eingaben().Kinder;
    f.Jahre = {31, 21};
    return f;
}

TZwischenergebnisse Zwischenergebnisse()
{
    TZwischenergebnisse z(2);
    // The two entries differ only in Info.ID, Fonds.ID and Filtergrund. These three are what
    // reveals an exchanged order of the entries.
    for (int i = 0; i < 2; ++i) {
        z[size_t(i)].Anbieter = Info("Beispiel Leben AG (Demo)", 352);
        z[size_t(i)].Info = Info("Info", i);
        z[size_t(i)].Anbieterart.Name = QStringLiteral("Versicherer");
        z[size_t(i)].Anbieterart.ID = 1;
        z[size_t(i)].Tarif = Tarif();
        z[size_t(i)].Fonds = Info("Fonds Ä", 44 + i);
        z[size_t(i)].Strategie = Info("Strategie", 9);
        z[size_t(i)].Filtergrund = i;
    }
    return z;
}

TBerechnungsergebnis Ergebnis()
{
    TBerechnungsergebnis r;
    // The year is the first index and the column the second: Jahreswerte[2][4] is W(304, 2) =
    // 304002.25. Writing the table column by column would therefore change the file.
    for (int j = 0; j < kJahre; ++j)
        for (int k = 0; k < 6; ++k)
            r.Jahreswerte[size_t(j)][size_t(k)] = W(300 + k, j);
    for (int i = 0; i < 5; ++i) {
        r.Rentenergebnis.Rentenwert1bis5[size_t(i)] = W(310, i);
        r.Kapitalergebnis.Kapitalwert1bis5[size_t(i)] = W(311, i);
    }
    r.Rentenergebnis.RenteGarantiert = W(312);
    r.Rentenergebnis.RentePrognose1Jahr = W(313);
    for (int i = 0; i < 40; ++i)
        r.Rentenergebnis.RentePrognose[size_t(i)] = W(314, i);
    r.Rentenergebnis.Rentenwert9 = W(315);
    r.Kapitalergebnis.KapitalGarantiert = W(316);
    r.Kapitalergebnis.KapitalPrognose = W(317);
    r.RenditeEigenbeitrag = 7.25;
    r.RenditeGesamtbeitrag = 6.5;
    r.Ergebniswert1 = W(318);
    r.Kennzahl = {1, 2, 3, 4};
    r.Info1 = Info("i1", 1);
    r.Info2 = Info("i2", 2);
    r.Tarif = Tarif();
    r.Strategie.Name = QStringLiteral("Strategie");
    r.Strategie.ID = 9;
    r.Strategie.Beschreibung = QStringLiteral("ausgewogen");
    r.Info3 = Info("i3", 3);
    r.Infoliste = {Info("l1", 1), Info("l2", 2)};
    r.Ergebniswert2 = W(319);
    r.Text1 = QStringLiteral("Text eins");
    r.Text2 = QStringLiteral("Text zwei");
    return r;
}

TBerechnungsfehler Fehler()
{
    TBerechnungsfehler f;
    // The umlaut makes the text's encoding part of the golden bytes, and the negative code below
    // does so for the sign.
    f.Text = QStringLiteral("Das über wir nochmal");
    f.Code = -1004;
    f.Info1 = Info("a", 1);
    f.Info2 = Info("b", 2);
    f.Info3 = Info("c", 3);
    return f;
}

TAnbieterDaten Anbieter()
{
    TAnbieterDaten a;
    a.ID = 352;
    a.Name = QStringLiteral("Beispiel Leben AG (Demo)");
    a.Zusatzname = QStringLiteral("Zusatz");
    a.Kennzahl1 = 1;
    a.Kennzahl2 = 2;
    a.Anbieterart.Name = QStringLiteral("Versicherer");
    a.Anbieterart.ID = 1;
    a.Beschreibung = QStringLiteral("Beschreibung");
    a.Kennzahl3bis7 = {3, 4, 5, 6, 7};
    a.Angabe1 = QStringLiteral("Musterweg 1");
    a.Angabe6 = QStringLiteral("12345 Musterstadt");
    a.Telefon = QStringLiteral("0123 456");
    a.EMail = QStringLiteral("info@example.org");
    a.Internet = QStringLiteral("https://example.org");
    return a;
}

TLeistungsfragen Fragen()
{
    TLeistungsfragen q(2);
    for (int i = 0; i < 2; ++i) {
        // The IDs 10 and 11 are the ones Antworten() puts into FrageID; keep the two in step.
        q[size_t(i)].ID = 10 + i;
        q[size_t(i)].Kurztext = QStringLiteral("K%1").arg(i);
        q[size_t(i)].Frage = QStringLiteral("Frage %1?").arg(i);
        q[size_t(i)].Langtext = QStringLiteral("Lang");
        q[size_t(i)].Kennzahl1 = i;
        q[size_t(i)].Kennzahl3 = -i;
    }
    return q;
}

TLeistungsantworten Antworten()
{
    TLeistungsantworten a(2);
    for (int i = 0; i < 2; ++i) {
        a[size_t(i)].AntwortID = 100 + i;
        a[size_t(i)].Kurztext = QStringLiteral("k");
        a[size_t(i)].Antwort = QStringLiteral("Antwort %1").arg(i);
        // 0xA0 and 0xA1 have the top bit set, so all eight bits of the byte matter in the
        // comparison.
        a[size_t(i)].Kennung = quint8(0xA0 + i);
        a[size_t(i)].FrageID = 10 + i;
        a[size_t(i)].Kennzahl = 5;
    }
    return a;
}

TBankSparplaene Bankplaene()
{
    TBankSparplaene b(1);
    b[0].ID = 7;
    b[0].Anbieter = QStringLiteral("Demobank Sparkasse (Demo)");
    b[0].Produkt = QStringLiteral("Banksparplan A");
    b[0].Art = 1;
    b[0].Internet = QStringLiteral("https://bank.example.org");
    b[0].Wert1 = W(400);
    b[0].Wert2 = W(401);
    b[0].Reihe1 = Reihe(402);
    b[0].Reihe2 = Reihe(403);
    // Both series are cleared from index 50 on, leaving values only in the first 50 places. Index
    // 49 is the last one filled, and the data file test below checks exactly that one.
    for (size_t i = 50; i < size_t(kJahre); ++i)
        b[0].Reihe1[i] = b[0].Reihe2[i] = 0;
    // Each row has a field number of its own, 404 to 407: row 3, column 5 is 407005.25.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            b[0].Faktoren[size_t(r)][size_t(c)] = W(404 + r, c);
    return b;
}

TFondsSparplaene Fondsplaene()
{
    TFondsSparplaene f(1);
    f[0].ID = 8;
    f[0].Anbieter = QStringLiteral("Musterfonds KVG (Demo)");
    f[0].Produkt = QStringLiteral("Fondssparplan X");
    f[0].EMail = QStringLiteral("fonds@example.org");
    f[0].Wert1 = W(500);
    f[0].Wert4 = W(501);
    f[0].Kennzahl = 2;
    f[0].Wert5 = W(502);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            f[0].Faktoren[size_t(r)][size_t(c)] = W(503 + r, c);
    return f;
}

std::vector<TFrageAntwort> Katalog()
{
    // One entry points to the bank plan with ID 7, one to the fund plan with ID 8, matching
    // Bankplaene() and Fondsplaene(). The third sets neither ID and keeps the defaults.
    std::vector<TFrageAntwort> k(3);
    k[0].BanksparplanID = 7;
    k[0].Frage = QStringLiteral("Garantie?");
    k[0].Antwort = QStringLiteral("Ja");
    k[1].FondssparplanID = 8;
    k[1].Frage = QStringLiteral("Kosten?");
    k[1].Antwort = QStringLiteral("1 %");
    k[2].Frage = QStringLiteral("Allgemein");
    k[2].Antwort = QStringLiteral("für alle");
    return k;
}

template <class T>
QByteArray Einzeln(const T& t)
{
    TRentenSchreiber s;
    t.Write(s);
    return s.Daten();
}

template <class T>
QByteArray Liste(const std::vector<T>& v)
{
    TRentenSchreiber s;
    SchreibeListe(s, v);
    return s.Daten();
}

// Read as the record and written back.
template <class T>
QByteArray ZurueckEinzeln(const QByteArray& b)
{
    // AmEnde() catches a Read that takes fewer bytes than the file holds. It is only an EXPECT, so
    // the record is still written back and the caller's byte comparison reports as well.
    TRentenLeser l(b);
    T t;
    t.Read(l);
    EXPECT_TRUE(l.AmEnde());
    return Einzeln(t);
}

// T is the element type, not the list type, because the vector is built here:
// ZurueckListe<TBanksparplan>, not TBankSparplaene.
template <class T>
QByteArray ZurueckListe(const QByteArray& b)
{
    TRentenLeser l(b);
    std::vector<T> v;
    LeseListe(l, v);
    EXPECT_TRUE(l.AmEnde());
    return Liste(v);
}

// One case: the file's name, the bytes freshly written from the filled record, and the function
// that reads given bytes and writes them again.
struct TGolden {
    const char* datei;
    QByteArray bytes;
    std::function<QByteArray(const QByteArray&)> zurueck;
};

} // namespace

TEST(RentenStreamGolden, EveryRecordAsItsFile)
{
    const std::vector<TGolden> faelle{
        {"eingaben.bin", Einzeln(Eingaben()), ZurueckEinzeln<TEingaben>},
        {"foerderungen.bin", Einzeln(Foerderungen()), ZurueckEinzeln<TFoerderungen>},
        {"zwischenergebnisse.bin", Liste(Zwischenergebnisse()), ZurueckListe<TZwischenergebnis>},
        {"berechnungsergebnis.bin", Einzeln(Ergebnis()), ZurueckEinzeln<TBerechnungsergebnis>},
        {"berechnungsfehler.bin", Einzeln(Fehler()), ZurueckEinzeln<TBerechnungsfehler>},
        {"anbieterdaten.bin", Einzeln(Anbieter()), ZurueckEinzeln<TAnbieterDaten>},
        {"leistungsfragen.bin", Liste(Fragen()), ZurueckListe<TLeistungsfrage>},
        {"leistungsantworten.bin", Liste(Antworten()), ZurueckListe<TLeistungsantwort>},
        {"bank.bin", Liste(Bankplaene()), ZurueckListe<TBanksparplan>},
        {"fonds.bin", Liste(Fondsplaene()), ZurueckListe<TFondssparplan>},
        {"fragen.bin", Liste(Katalog()), ZurueckListe<TFrageAntwort>},
    };
    const QDir ordner(QStringLiteral(PX_GOLDEN_DIR));
    // An unset or non-numeric variable yields 0, so only the value 1 leads to writing.
    const bool neu = qEnvironmentVariableIntValue("PX_GOLDEN_NEU") == 1;
    for (const TGolden& f : faelle) {
        QFile datei(ordner.filePath(QString::fromLatin1(f.datei)));
        // In this mode nothing is compared. Each file is truncated and rewritten, and closed when
        // datei goes out of scope at the end of the pass.
        if (neu) {
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly)) << f.datei;
            datei.write(f.bytes);
            continue;
        }
        // A file that can't be opened ends the whole test, so the cases after it stay unchecked in
        // that run.
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << f.datei;
        const QByteArray golden = datei.readAll();
        EXPECT_EQ(f.bytes, golden) << f.datei << ": written " << f.bytes.size() << " bytes, file " << golden.size();
        // Starts from the file's bytes, not from f.bytes, so reading is tested even when the
        // comparison above has failed. A field that Read skips or puts in the wrong place shows up
        // here.
        EXPECT_EQ(f.zurueck(golden), golden) << f.datei;
    }
}

// Loads the golden files through LeseDatendatei instead of the stream classes directly. The
// expected values are those of Bankplaene(), Fondsplaene() and Katalog(), so changing these means
// changing this test too.
TEST(RentenStreamGolden, TheDataFilesReadAsTheCalculatorReadsThem)
{
    const QDir ordner(QStringLiteral(PX_GOLDEN_DIR));
    TBankSparplaene bank;
    LeseDatendatei(ordner.filePath(QStringLiteral("bank.bin")), bank);
    // Has to be an ASSERT, since the next lines access element 0.
    ASSERT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank[0].Produkt, QStringLiteral("Banksparplan A"));
    EXPECT_EQ(bank[0].Reihe1[49], W(402, 49));
    TFondsSparplaene fonds;
    LeseDatendatei(ordner.filePath(QStringLiteral("fonds.bin")), fonds);
    ASSERT_EQ(fonds.size(), 1u);
    EXPECT_EQ(fonds[0].Kennzahl, 2);
    TBSFragenkatalog katalog;
    LeseDatendatei(ordner.filePath(QStringLiteral("fragen.bin")), katalog);
    EXPECT_EQ(katalog.Count(), 3);
}
