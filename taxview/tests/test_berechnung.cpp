#include "taxview/core/uSteuerBerechnung.h"

#include "taxview/core/SteuerDB.h"

#include "base/NumberDate.h"
#include "taxview/core/uSteuerLog.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <vector>

namespace px::taxview {
namespace {

// Controls of the recording stand-in, reached through the same loaded library as the run uses. It
// stays mapped while the run loads and frees the library, so what it recorded can be read after.
class FakeTaxcalc {
public:
    FakeTaxcalc() : m_lib(dlopen(PX_TAXCALC_FAKE, RTLD_NOW | RTLD_NODELETE))
    {
        EXPECT_NE(m_lib, nullptr) << dlerror();
        m_setze = reinterpret_cast<void (*)(int, double)>(dlsym(m_lib, "FakeTaxcalcSetze"));
        m_aufrufe = reinterpret_cast<int (*)()>(dlsym(m_lib, "FakeTaxcalcAufrufe"));
        m_argumente = reinterpret_cast<const double* (*)()>(dlsym(m_lib, "FakeTaxcalcArgumente"));
        Setze(0, 0);
    }
    ~FakeTaxcalc() { dlclose(m_lib); }
    void Setze(int mode, double result) { m_setze(mode, result); }
    int Aufrufe() const { return m_aufrufe(); }
    std::vector<double> Argumente() const { return std::vector<double>(m_argumente(), m_argumente() + 44); }

private:
    void* m_lib;
    void (*m_setze)(int, double) = nullptr;
    int (*m_aufrufe)() = nullptr;
    const double* (*m_argumente)() = nullptr;
};

TSteuerItem Item(int dbid, int kategorie, int relevanz, double betrag)
{
    TSteuerItem i;
    i.dbid = dbid;
    i.kategorieid = kategorie;
    i.steuerrelevanz = std::uint8_t(relevanz);
    i.betrag = betrag;
    i.buchungstag = toDayNumber(QDate(2005, 3, 10));
    i.SetKategorieName(GetSteuerKategorieName(kategorie));
    return i;
}

TSteuerfall Ledig()
{
    TSteuerfall f;
    InitSteuerfall(f, 2005);
    f.grunddaten.religion1 = 9;
    f.einnahmen.bruttolohn1 = 30000;
    f.einnahmen.lohnsteuer1 = 4000;
    f.einnahmen.soli1 = 220;
    f.einnahmen.kirchensteuer1 = 360;
    return f;
}

// A married couple that touches every rounding and every fix of the run.
TSteuerfall Verheiratet(TSteuerItemList& items)
{
    TSteuerfall f;
    InitSteuerfall(f, 2005);
    auto& g = f.grunddaten;
    g.familienstand = 2;
    g.alleinestehend = false;
    g.geburtstag1 = toDayNumber(QDate(1965, 4, 2));
    g.geburtstag2 = toDayNumber(QDate(1968, 11, 30));
    g.religion1 = 8;
    g.religion2 = 8;
    g.kinderunter18 = 15;
    g.kinderueber18ausb = 5;
    auto& e = f.einnahmen;
    e.bruttolohn1 = 1234.50;
    e.bruttolohn2 = 1234.99;
    e.lohnsteuer1 = 1000;
    e.lohnsteuer2 = 500;
    e.soli1 = 100.50;
    e.soli2 = 200.00;
    e.kirchensteuer1 = 80;
    e.kirchensteuer2 = 40;
    e.altersbezuege2 = true;
    e.sozialversicherung2 = false;
    e.svfreimitvorsorge2 = true;
    e.steuerfreizurv1 = true;
    auto& w = f.werbungskosten;
    w.arbeitkm1 = 30;
    w.tagemitpkw1 = 220;
    w.erstattungen1.value = 100;
    w.erstattungen2.value = 500; // more than the expenses: the sum stops at 0
    w.dienstreisefahrzeug2 = 5;
    w.dienstreisekm2 = 100;
    f.weitereeinkuenfte.kapitalsteuerfrei.value = 2000;
    f.weitereeinkuenfte.vermietung.value = 500.40;
    f.sonderausgaben.rueruprente.value = 1234.56;
    f.sonderausgaben.steuerfreiagbeitrag.value = 99.99;
    f.sonderausgaben.pflegefreiwillig.value = 100.5;
    f.weitereabzuege.andereabzuege.value = 10.5;
    f.weitereabzuege.vorauszahlungen.value = 250;

    TSteuerItem computer = Item(1, 301, 1, 1200);
    computer.abschreibungmoeglich = computer.abschreibungnutzen = true;
    computer.abschreibungdauer = 36;
    computer.SetKategorieName(QStringLiteral("Computer"));
    items = {computer, Item(2, 502, 1, 60), Item(3, 502, 2, 40), Item(4, 603, 1, 100.25), Item(5, 508, 1, 30)};
    return f;
}

struct Lauf {
    TBerechnungsErgebnis e;
    QString bericht;
};

Lauf Rechne(TSteuerfall& f, TSteuerItemList& items, const QString& lib = QStringLiteral(PX_TAXCALC_FAKE))
{
    TLoggingObject log;
    TLogScope scope(&log);
    TSteuerRechner rechner(lib);
    Lauf l;
    l.e = rechner.DoSteuerberechnung(f, items);
    l.bericht = log.ReportText();
    return l;
}

TEST(Berechnung, ArgumentVectors)
{
    FakeTaxcalc fake;
    const double gb = 25569;
    struct Case {
        const char* name;
        TSteuerfall fall;
        TSteuerItemList items;
        std::vector<double> soll;
    } cases[] = {
        {"single with wage only",
         Ledig(),
         {},
         {1, 1, gb, gb, 9, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 30000, 0, 16, 0, 0, 0, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 2005, 0, 0, 0, 0}},
        {"married, rounded halves to even, capital income once",
         {},
         {},
         // 16: 1234.50 -> 1234; 17: 1234.99 -> 1235; 18: 16 + 333.33 - 100 + 1980 = 2229.33; 19: refunds
         // above the expenses give 0, plus 5.00 by bicycle; 20: 2000 alone; 24: 500.40 -> 500 without
         // the capital income; 26: 10.5 -> 10; 29: 60 of the taxpayer's donations only, as donations to
         // tax-privileged bodies (28, party donations, stays 0); 31: 100.5 -> 100;
         // 35: the item of category 508; 41 and 44 unrounded.
         {2, 0, toDayNumber(QDate(1965, 4, 2)), toDayNumber(QDate(1968, 11, 30)), 8, 8, 15, 5, 0, 0, 1, 1, 0, 0, 1,
          1234, 1235, 2229, 5, 2000, 0, 0, 0, 500, 0, 10, 0, 0, 60, 0, 100, 0, 0, 0, 30, 0, 0, 0, 0.0, 2005, 1234.56,
          1, 0, 99.99}},
    };
    cases[1].fall = Verheiratet(cases[1].items);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Setze(0, -100);
        const Lauf l = Rechne(c.fall, c.items);
        ASSERT_EQ(fake.Aufrufe(), 1);
        const std::vector<double> ist = fake.Argumente();
        for (size_t i = 0; i < 44; ++i)
            EXPECT_NEAR(ist[i], c.soll[i], 1e-9) << "argument " << i + 1;
        EXPECT_TRUE(l.e.berechenbar);
    }
    const TSteuerfall& v = cases[1].fall;
    EXPECT_EQ(v.ergebnis.solisumme, 300);        // 300.50 to the even neighbour
    EXPECT_EQ(v.weitereeinkuenfte.summe, 2500);  // the record still shows all other income
    EXPECT_EQ(v.ergebnis.vorauszahlungensumme, 350);
    EXPECT_NEAR(v.werbungskosten.summe1, 249.33, 1e-9);
    EXPECT_EQ(v.werbungskosten.summe2, 0.0);
    EXPECT_NEAR(v.werbungskosten.abschreibungen1, 333.33, 1e-9);
    // -100 from the library plus the taxes paid by both and the prepayments.
    EXPECT_NEAR(v.ergebnis.erstattung, -100 + 1000 + 500 + 100.50 + 200 + 80 + 40 + 350, 1e-9);
}

TEST(Berechnung, ReportShowsWholeEurosButPassesRounded)
{
    FakeTaxcalc fake;
    TSteuerItemList items;
    TSteuerfall f = Verheiratet(items);
    const Lauf l = Rechne(f, items);
    EXPECT_TRUE(l.bericht.contains(QStringLiteral("     Bruttolohn Ehepartner:").leftJustified(40) + QStringLiteral("     1.234,00 €\r\n")));
    EXPECT_TRUE(l.bericht.contains(QStringLiteral("  1235, {Bruttolohn Ehepartner}")));
}

TEST(Berechnung, SpouseIgnoredWhenSingle)
{
    FakeTaxcalc fake;
    TSteuerfall f = Ledig();
    f.einnahmen.bruttolohn2 = 20000;
    f.werbungskosten.arbeitsmittel2.value = 500;
    TSteuerItem computer = Item(9, 301, 2, 1200);
    computer.abschreibungmoeglich = computer.abschreibungnutzen = true;
    computer.abschreibungdauer = 36;
    TSteuerItemList items{computer};
    const TSteuerfall vorher = f;
    const Lauf l = Rechne(f, items);
    EXPECT_EQ(f.werbungskosten.summe2, 0.0);
    EXPECT_EQ(f.ergebnis.werbungskostengesamt2, 0);
    EXPECT_EQ(f.werbungskosten.abschreibungen2, 0.0);
    EXPECT_FALSE(l.bericht.contains(QStringLiteral("Abschreibungsobjekt")));
    EXPECT_FALSE(l.bericht.contains(QStringLiteral("     Bruttolohn Ehepartner")));
    // Inputs of the spouse stay as they were.
    EXPECT_EQ(f.einnahmen, vorher.einnahmen);
    EXPECT_EQ(f.werbungskosten.arbeitsmittel2, vorher.werbungskosten.arbeitsmittel2);
    EXPECT_EQ(fake.Argumente()[16], 20000); // passed as the record holds it; the library ignores it when single
}

TEST(Berechnung, RefundsReduceTheExpensesDownToZero)
{
    FakeTaxcalc fake;
    struct Case {
        double erstattung, summe1;
    } cases[] = {{0, 116}, {16, 100}, {116, 0}, {500, 0}};
    for (const Case& c : cases) {
        TSteuerfall f = Ledig();
        f.werbungskosten.arbeitsmittel1.value = 100;
        f.werbungskosten.erstattungen1.value = c.erstattung;
        TSteuerItemList items;
        Rechne(f, items);
        EXPECT_EQ(f.werbungskosten.summe1, c.summe1) << c.erstattung;
        EXPECT_EQ(fake.Argumente()[17], c.summe1);
    }
}

TEST(Berechnung, ComputableFlagAndLabels)
{
    FakeTaxcalc fake;
    struct Case {
        const char* name;
        double lohn1, vermietung, bibliothek;
        int familienstand;
        bool berechenbar;
        const char* info;
        const char* betrag;
        bool rot;
    } cases[] = {
        {"rental income of 0.40 rounds to nothing", 0, 0.40, 0, 2, false, "Steuererstattung:", "4.580,00 €", false},
        {"rental income of 0.60 counts", 0, 0.60, 0, 2, true, "Steuererstattung:", "4.580,00 €", false},
        {"back payment", 30000, 0, -5000, 1, true, "Steuernachzahlung:", "420,00 €", true},
        {"exactly zero is a refund", 30000, 0, -4580, 1, true, "Steuererstattung:", "0,00 €", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSteuerfall f = Ledig();
        f.grunddaten.familienstand = c.familienstand;
        f.einnahmen.bruttolohn1 = c.lohn1;
        f.weitereeinkuenfte.vermietung.value = c.vermietung;
        TSteuerItemList items;
        fake.Setze(0, c.bibliothek);
        const Lauf l = Rechne(f, items);
        EXPECT_EQ(l.e.berechenbar, c.berechenbar);
        EXPECT_EQ(l.e.labelInfo, QString::fromUtf8(c.info));
        EXPECT_EQ(l.e.labelErgebnis, QString::fromUtf8(c.betrag));
        EXPECT_EQ(l.e.nachzahlung, c.rot);
        EXPECT_TRUE(l.bericht.contains(QStringLiteral("Berechenbar %1").arg(c.berechenbar ? 1 : 0)));
    }
}

TEST(Berechnung, AFailedCallIsNoResult)
{
    FakeTaxcalc fake;
    struct Case {
        const char* name;
        const char* lib;
        int mode;
        int unter18, sonstige;
        int rc;
        int aufrufe;
    } cases[] = {
        {"library answers no number", PX_TAXCALC_FAKE, 1, 0, 0, kRcException, 1},
        {"library throws", PX_TAXCALC_FAKE, 2, 0, 0, kRcException, 1},
        {"library missing", "/gibt/es/nicht/taxcalc.so", 0, 0, 0, kRcKeineBibliothek, 0},
        {"13 children refused before the call", PX_TAXCALC_FAKE, 0, 115, 10, kRcZuVieleKinder, 0},
        {"halves round up to whole children", PX_TAXCALC_FAKE, 0, 100, 25, kRcZuVieleKinder, 0},
        {"12 children are computed", PX_TAXCALC_FAKE, 0, 100, 20, kRcOk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Setze(c.mode, 1000);
        TSteuerfall f = Ledig();
        f.grunddaten.kinderunter18 = c.unter18;
        f.grunddaten.kinderueber18sonst = c.sonstige;
        f.ergebnis.erstattung = 77;
        TSteuerItemList items;
        const Lauf l = Rechne(f, items, QString::fromUtf8(c.lib));
        EXPECT_EQ(l.e.rc, c.rc);
        EXPECT_EQ(fake.Aufrufe(), c.aufrufe);
        if (c.rc == kRcOk) {
            EXPECT_TRUE(l.e.berechenbar);
            continue;
        }
        EXPECT_FALSE(l.e.berechenbar);
        EXPECT_EQ(f.ergebnis.erstattung, 0.0);
        EXPECT_EQ(l.e.labelInfo, QStringLiteral("Berechnung fehlgeschlagen:"));
        EXPECT_FALSE(l.e.fehler.isEmpty());
        EXPECT_FALSE(l.bericht.contains(QStringLiteral("Endergebnins")));
        EXPECT_TRUE(l.bericht.contains(QStringLiteral("Berechenbar 0")));
    }
}

TEST(Berechnung, OtherIncomeSumRoundsHalfToEven)
{
    FakeTaxcalc fake;
    const double cases[][2] = {{1234.50, 1234}, {1235.50, 1236}, {-0.40, 0}, {-2.50, -2}};
    for (const auto& c : cases) {
        TSteuerfall f = Ledig();
        f.weitereeinkuenfte.vermietung.value = c[0];
        TSteuerItemList items;
        Rechne(f, items);
        EXPECT_EQ(f.weitereeinkuenfte.summe, c[1]) << c[0];
        EXPECT_EQ(fake.Argumente()[23], c[1]);
    }
}

TEST(Berechnung, WarningLines)
{
    FakeTaxcalc fake;
    TSteuerfall f = Ledig();
    TSteuerItemList items{Item(1, 508, 1, 300)};
    Lauf l = Rechne(f, items);
    // Only the typed amount is looked at, so the item of 508 does not silence the warning.
    EXPECT_TRUE(l.bericht.contains(QStringLiteral("für andere Versicherungen ist 0.")));
    EXPECT_TRUE(l.bericht.contains(QStringLiteral("geringer als die vom Versicherten gezahlte Kirchensteuer.")));
    f.sonderausgaben.vsohnekapitalwahl.value = 1;
    f.sonderausgaben.abziehbar.value = 360;
    l = Rechne(f, items);
    EXPECT_FALSE(l.bericht.contains(QStringLiteral("Warnung")));
}

// The whole report of a run, as the result page shows it, against its golden file.
void VergleicheBericht(const QString& name, const QString& bericht)
{
    const QString pfad = QStringLiteral(PX_TAXVIEW_TESTDATA "/") + name;
    if (qEnvironmentVariableIsSet("PX_GOLDEN_WRITE")) {
        QFile out(pfad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bericht.toUtf8());
    }
    QFile in(pfad);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << pfad.toStdString();
    EXPECT_EQ(bericht.toStdString(), in.readAll().toStdString());
}

int Endtabellenzeilen(const QString& bericht)
{
    const qsizetype von = bericht.indexOf(QStringLiteral("- Endergebnins:\r\n"));
    const qsizetype bis = bericht.indexOf(QStringLiteral("  ===="), von);
    return int(bericht.mid(von, bis - von).count(QStringLiteral("\r\n"))) - 1;
}

TEST(Berechnung, GoldenReports)
{
    FakeTaxcalc fake;
    fake.Setze(0, -4213.77);
    TSteuerfall ledig = Ledig();
    TSteuerItemList keine;
    const Lauf a = Rechne(ledig, keine);
    EXPECT_EQ(Endtabellenzeilen(a.bericht), 6);
    VergleicheBericht(QStringLiteral("bericht_ledig.txt"), a.bericht);

    TSteuerItemList items;
    TSteuerfall paar = Verheiratet(items);
    const Lauf b = Rechne(paar, items);
    EXPECT_EQ(Endtabellenzeilen(b.bericht), 9);
    VergleicheBericht(QStringLiteral("bericht_verheiratet.txt"), b.bericht);
}

// The sample database's household as the preview computes it: its row and its bookings read from the
// file, through the whole run. The sample's year follows the build date and lies after the years the
// preview computes, so it gets no figure; the same household and bookings moved to 2006 go through
// the whole run, and the file holds "JJJJ" for the year.
TEST(Berechnung, GoldenReportOfTheSampleYear)
{
    FakeTaxcalc fake;
    fake.Setze(0, 1234.56);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.pxd"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_SAMPLE_DB), file));
    TLoggingObject log;
    TLogScope scope(&log);
    TDAOSteuer db(file, QString());
    ASSERT_TRUE(db.DbValid());
    const int jahr = db.SteuerJahre().value(0);
    TSteuerfall fall;
    InitSteuerfall(fall, jahr);
    ASSERT_EQ(db.GetUserFromDB(fall, fall), kDbOk);
    TSteuerItemList items;
    ASSERT_EQ(db.GetItemsFromDB(&items, jahr), kDbOk);
    ASSERT_GT(jahr, 2006);
    const Lauf ohne = Rechne(fall, items);
    EXPECT_EQ(fake.Aufrufe(), 0);
    EXPECT_FALSE(ohne.e.berechenbar);
    EXPECT_TRUE(ohne.bericht.contains(QStringLiteral("Die Berechnung umfasst die Steuerjahre 2004 bis 2006."))) << ohne.bericht.toStdString();

    constexpr int kJahr = 2006;
    fall.grunddaten.steuerjahr = kJahr;
    for (TSteuerItem& i : items)
        i.buchungstag = toDayNumber(dateFromDayNumber(i.buchungstag).addYears(kJahr - jahr));
    const Lauf l = Rechne(fall, items);
    EXPECT_EQ(fake.Aufrufe(), 1);
    EXPECT_EQ(Endtabellenzeilen(l.bericht), 9);
    // The depreciation's later years follow it as "JJJJ+1" and on.
    QString bericht = l.bericht;
    for (int k = 3; k >= 0; --k)
        bericht.replace(QString::number(kJahr + k), k ? QStringLiteral("JJJJ+%1").arg(k) : QStringLiteral("JJJJ"));
    VergleicheBericht(QStringLiteral("bericht_beispieljahr.txt"), bericht);
}

} // namespace
} // namespace px::taxview
