// The exports of the shared library as a host uses them: loaded by file name, bound by name, on a
// copy of the test database. The window's run is closed by a timer of the host; where a test must
// break into the window (an exception, a second call), the exports' source built into this test
// runs with its window run replaced.
#include "taxcalc/tests/TaxReference.h"
#include "taxview/export/SteuerExports.h"
#include "taxview/ui/taxviewerMain.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerStyle.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

#include <cstring>
#include <stdexcept>

using namespace px;

namespace {

// Closes the preview window once it shows and answers every message of the module with its cancel
// button; remembers how the window stood.
struct Schliesser {
    QTimer timer;
    int fenster = 0;
    bool oben = false;
    QWidget* eltern = nullptr;
    Schliesser()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::allWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible() || !d->isWindow())
                    continue;
                if (d->objectName() == QLatin1String("FormTaxviewer")) {
                    ++fenster;
                    oben = d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    eltern = d->parentWidget();
                    d->done(QDialog::Accepted);
                } else {
                    d->reject();
                }
            }
        });
        timer.start();
    }
};

struct Bibliothek {
    QLibrary lib;
    TSteuer_GetYears getYears = nullptr;
    TSteuer_ShowEx showEx = nullptr;
    TSteuer_CalcEx calcEx = nullptr;
    TSteuer_Run run = nullptr;
    explicit Bibliothek(const QString& datei) : lib(datei)
    {
        getYears = reinterpret_cast<TSteuer_GetYears>(lib.resolve("Steuer_GetYears"));
        showEx = reinterpret_cast<TSteuer_ShowEx>(lib.resolve("Steuer_ShowEx"));
        calcEx = reinterpret_cast<TSteuer_CalcEx>(lib.resolve("Steuer_CalcEx"));
        run = reinterpret_cast<TSteuer_Run>(lib.resolve("Steuer_Run"));
    }
    ~Bibliothek() { lib.unload(); }
    bool ok() { return getYears && showEx && calcEx && run && lib.resolve("Steuer_Show") && lib.resolve("Steuer_Calc"); }
};

struct SteuerExports : test::TestDbFixture {
    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        // 2005 (the current year) with a wage, 2004 without any income.
        exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 7000 WHERE steuerjahr = 2005"));
        exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 0, bruttolohn2 = 0 WHERE steuerjahr = 2004"));
        pfad = file().toUtf8();
    }
    QByteArray pfad;
    static QString LetztesJahr() { return scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag = 'steuerjahr'")).toString(); }
};

TEST_F(SteuerExports, NurDieSechsNamenSindSichtbar)
{
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok()) << qPrintable(b.lib.errorString());
    EXPECT_EQ(b.lib.resolve("_ZN2px10GlobalLogEv"), nullptr);
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(PX_TAXVIEW_LIB)});
    ASSERT_TRUE(nm.waitForFinished());
    for (const QByteArray& zeile : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.size() == 3 && (teile[1] == "T" || teile[1] == "t")) {
            EXPECT_TRUE(teile[2].startsWith("Steuer_") || teile[2].startsWith("_init") || teile[2].startsWith("_fini")) << zeile.constData();
        }
    }
}

TEST_F(SteuerExports, CalcExJahreUndBibliothek)
{
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok());
    double r1 = -1, r2 = -1;
    ASSERT_EQ(b.calcEx(0, &r1, &r2, pfad.constData()), 1);
    EXPECT_EQ(r1, 0.0);
    EXPECT_NE(r2, 0.0);
    const double erstattung = r2;
    // The current year: computed without a switch, the same figure.
    EXPECT_EQ(b.calcEx(2005, &r1, &r2, pfad.constData()), 1);
    EXPECT_EQ(r2, erstattung);
    // A year without income.
    EXPECT_EQ(b.calcEx(2004, &r1, &r2, pfad.constData()), -4);
    EXPECT_EQ(r1, 0.0);
    EXPECT_EQ(r2, 0.0);
    // The silent call leaves the year the user last looked at alone.
    EXPECT_EQ(LetztesJahr(), QStringLiteral("2005"));
    // A path longer than the module takes is refused, never cut.
    const QByteArray lang = QByteArray(400, 'a');
    EXPECT_EQ(b.calcEx(0, &r1, &r2, lang.constData()), -2);
    EXPECT_EQ(b.showEx(nullptr, &r1, &r2, lang.constData(), nullptr), -2);
    char jahre[64] = "x", pfad2[512];
    std::memcpy(pfad2, lang.constData(), 401);
    EXPECT_EQ(b.getYears(jahre, pfad2, 64, 512), -2);
    EXPECT_STREQ(jahre, "x");

    // Without the income-tax library beside the module: -4, not a refund of 0,00.
    QTemporaryDir ohne;
    const QString kopie = ohne.filePath(QStringLiteral("taxview.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_TAXVIEW_LIB), kopie));
    Bibliothek allein(kopie);
    ASSERT_TRUE(allein.ok());
    EXPECT_EQ(allein.calcEx(0, &r1, &r2, pfad.constData()), -4);
    EXPECT_EQ(r2, 0.0);
    Schliesser s;
    std::uint16_t jahr = 0;
    EXPECT_EQ(allein.showEx(nullptr, &r1, &r2, pfad.constData(), &jahr), -4);
    EXPECT_EQ(jahr, 2005);
}

// The refund the library hands the main program, year by year, against the tariff of s. 32a EStG
// of that year written down from the law (2006 kept the tariff of 2005) and the solidarity
// surcharge of that year: no wage, so the taxable income is the rental income less the
// special-expense lump sum of 36 euros per person, and the refund is the prepayments less tax and
// surcharge. The 16 euros of account fees every new year carries stay below the employee lump sum
// and so make no loss without a wage.
TEST_F(SteuerExports, CalcExNachDemTarifDesJahres)
{
    namespace ref = px::taxcalc::testref;
    // The oracle itself, at the figures of the official tables.
    EXPECT_EQ(ref::Grundtabelle(2004, 20000), 2902);
    EXPECT_EQ(ref::Grundtabelle(2005, 20000), 2850);
    EXPECT_EQ(ref::Splittingtabelle(2005, 40000), 5700);
    EXPECT_EQ(ref::Grundtabelle(2006, 52152), 13989);
    EXPECT_EQ(ref::Grundtabelle(2025, 30000), 4303);
    EXPECT_EQ(ref::Splittingtabelle(2025, 60000), 8606);

    // 01.01.1970 for both: no relief for age.
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 0, bruttolohn2 = 0, lohnsteuer1 = 0, soli1 = 0, kirchensteuer1 = 0, "
                        "religion1 = 0, religion2 = 0, kinderunter18 = 0, kinderueber18ausb = 0, kinderueber18sonst = 0, "
                        "geburtstag1 = 25569, geburtstag2 = 25569, sozialversicherung1 = 0, sozialversicherung2 = 0, "
                        "alleinestehend = 0"));
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok());
    struct Fall {
        int jahr;
        int familienstand;  // 1 single, 2 married
        int einkuenfte;
        int vorauszahlungen;
    };
    // 2004 to 2006 through the zero zone, both progression zones and the top zone of the basic
    // table, and the splitting table.
    std::vector<Fall> faelle = {
        {2004, 1, 7500, 0},    {2004, 1, 10000, 500},  {2004, 1, 30000, 6000},  {2004, 1, 80000, 30000},
        {2004, 2, 30000, 3000}, {2004, 2, 150000, 50000}, {2005, 1, 7500, 0},   {2005, 1, 10000, 500},
        {2005, 1, 30000, 6000}, {2005, 1, 80000, 30000}, {2005, 2, 30000, 3000}, {2005, 2, 150000, 50000},
        {2006, 1, 7500, 0},    {2006, 1, 10000, 500},  {2006, 1, 30000, 6000},  {2006, 1, 80000, 30000},
        {2006, 2, 30000, 3000}, {2006, 2, 150000, 50000},
    };
    // The years after 2006 have only their tariff in the library, not the rest of their law: they get
    // no figure (the tariffs themselves are checked in the library's own tests).
    for (int jahr = 2007; jahr <= 2027; ++jahr)
        faelle.push_back({jahr, 1, 40000, 40000});
    int freiesJahr = 2004;  // the file holds 2004 and 2005; the row of a year done serves the next
    for (const Fall& f : faelle) {
        if (f.jahr > 2005 && f.jahr != freiesJahr) {
            exec(QStringLiteral("UPDATE taxviewer SET steuerjahr = %1 WHERE steuerjahr = %2").arg(f.jahr).arg(freiesJahr));
            freiesJahr = f.jahr;
        }
        SCOPED_TRACE(testing::Message() << f.jahr << " Familienstand " << f.familienstand << " Einkünfte " << f.einkuenfte);
        exec(QStringLiteral("UPDATE taxviewer SET familienstand = %1, vermietung = %2, vorauszahlungen = %3 WHERE steuerjahr = %4")
                 .arg(f.familienstand)
                 .arg(f.einkuenfte)
                 .arg(f.vorauszahlungen)
                 .arg(f.jahr));
        const int teiler = f.familienstand == 2 ? 2 : 1;
        const int zvE = f.einkuenfte - 36 * teiler;
        const int steuer = teiler == 2 ? ref::Splittingtabelle(f.jahr, zvE) : ref::Grundtabelle(f.jahr, zvE);
        const double erwartet = f.vorauszahlungen - steuer - ref::Solidaritaetszuschlag(f.jahr, steuer, teiler);
        double r1 = -1, r2 = -1;
        if (f.jahr > 2006) {
            EXPECT_EQ(b.calcEx(f.jahr, &r1, &r2, pfad.constData()), -4);
            EXPECT_EQ(r2, 0.0);
            continue;
        }
        ASSERT_EQ(b.calcEx(f.jahr, &r1, &r2, pfad.constData()), 1);
        EXPECT_NEAR(r2, erwartet, 0.005);
    }
}

// The years the preview computes, as the start page asks for them: those the income-tax library and
// the preview's own allowances carry in full; none without the library.
TEST_F(SteuerExports, GetRangeNenntDieBerechnetenJahre)
{
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok());
    const auto getRange = reinterpret_cast<TSteuer_GetRange>(b.lib.resolve("Steuer_GetRange"));
    ASSERT_NE(getRange, nullptr);
    std::int32_t von = 0, bis = 0;
    EXPECT_EQ(getRange(&von, &bis), 1);
    EXPECT_EQ(von, 2004);
    EXPECT_EQ(bis, 2006);
    QTemporaryDir ohne;
    const QString kopie = ohne.filePath(QStringLiteral("taxview.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_TAXVIEW_LIB), kopie));
    Bibliothek allein(kopie);
    const auto ohneBibliothek = reinterpret_cast<TSteuer_GetRange>(allein.lib.resolve("Steuer_GetRange"));
    ASSERT_NE(ohneBibliothek, nullptr);
    EXPECT_EQ(ohneBibliothek(&von, &bis), -4);
    EXPECT_EQ(von, 0);
    EXPECT_EQ(bis, 0);
}

TEST_F(SteuerExports, GetYears)
{
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok());
    exec(QStringLiteral("UPDATE taxviewer SET steuerjahr = 2006 WHERE steuerjahr = 2005"));
    exec(QStringLiteral("UPDATE taxviewer SET steuerjahr = 2005 WHERE steuerjahr = 2004"));
    char jahre[32];
    char db[300];
    std::memset(jahre, '#', sizeof jahre);
    std::strcpy(db, pfad.constData());
    EXPECT_EQ(b.getYears(jahre, db, 32, 300), 2);
    EXPECT_STREQ(jahre, "2006|2005");
    EXPECT_EQ(QString::fromUtf8(db), file());
    // One byte too small for the years: nothing is written.
    std::memset(jahre, '#', sizeof jahre);
    EXPECT_EQ(b.getYears(jahre, db, 9, 300), -1);
    EXPECT_EQ(jahre[0], '#');
    EXPECT_EQ(b.getYears(jahre, db, 10, 300), 2);
    EXPECT_EQ(jahre[10], '#');
    // The path one byte too small for the answer.
    std::strcpy(db, pfad.constData());
    EXPECT_EQ(b.getYears(jahre, db, 32, int(pfad.size())), -1);
    // A file without years: 0, the buffers untouched.
    exec(QStringLiteral("DELETE FROM taxviewer"));
    std::memset(jahre, '#', sizeof jahre);
    EXPECT_EQ(b.getYears(jahre, db, 32, 300), 0);
    EXPECT_EQ(jahre[0], '#');
    EXPECT_EQ(QString::fromUtf8(db), file());
}

TEST_F(SteuerExports, ShowExObenOderMitBesitzer)
{
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok());
    double r1 = 0, r2 = 0, calc = 0;
    ASSERT_EQ(b.calcEx(0, &r1, &calc, pfad.constData()), 1);
    {
        Schliesser s;
        std::uint16_t jahr = 0;
        EXPECT_EQ(b.showEx(reinterpret_cast<void*>(1), &r1, &r2, pfad.constData(), &jahr), 1);
        EXPECT_EQ(s.fenster, 1);
        EXPECT_TRUE(s.oben);
        EXPECT_EQ(s.eltern, nullptr);
        EXPECT_EQ(jahr, 2005);
        EXPECT_EQ(r2, calc);
    }
    {
        QWidget besitzer;
        besitzer.show();
        Schliesser s;
        std::uint16_t jahr = 0;
        EXPECT_EQ(b.showEx(&besitzer, &r1, &r2, pfad.constData(), &jahr), 1);
        EXPECT_FALSE(s.oben);
        EXPECT_EQ(s.eltern, &besitzer);
    }
    // After the window the year shown is the one kept.
    EXPECT_EQ(LetztesJahr(), QStringLiteral("2005"));
}

// The main program loads the library for each call and unloads it after: the window's fonts and
// texts that Qt keeps from the first showing must still be there at the second.
TEST_F(SteuerExports, ShowExNachDemEntladenZeigtDasFensterWieder)
{
    Schliesser s;
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        {
            Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
            ASSERT_TRUE(b.ok());
            double r1 = 0, r2 = 0;
            std::uint16_t jahr = 0;
            EXPECT_EQ(b.showEx(nullptr, &r1, &r2, pfad.constData(), &jahr), 1);
            EXPECT_EQ(s.fenster, mal);
        }
        // The host draws in the window's font while the library is unloaded.
        QLabel text(QStringLiteral("Steuervorschau"));
        text.setFont(taxview::SteuerFont());
        EXPECT_FALSE(text.grab().isNull());
    }
}

TEST_F(SteuerExports, RunNurEinsIstOben)
{
    Bibliothek b(QStringLiteral(PX_TAXVIEW_LIB));
    ASSERT_TRUE(b.ok());
    taxview::SetSteuerBibliothek(PX_TAXCALC_LIB);
    struct Fall {
        const char* befehl;
        bool oben;
    };
    for (const Fall& f : {Fall{"1", true}, Fall{"0", false}, Fall{"2", false}, Fall{"abc", false}, Fall{"", false}}) {
        SCOPED_TRACE(f.befehl);
        Schliesser s;
        b.run(nullptr, nullptr, f.befehl, 1);
        EXPECT_EQ(s.fenster, 1);
        EXPECT_EQ(s.oben, f.oben);
        EXPECT_EQ(s.eltern, nullptr);
    }
}

// The exports built into this test, with the window's run replaced.
TEST_F(SteuerExports, BesitzerNachAusnahmeZurueckUndBesetzt)
{
    taxview::SetSteuerBibliothek(PX_TAXCALC_LIB);
    QWidget vorher, aufrufer;
    taxview::SetSteuerOwner(&vorher);
    int busy = 0;
    QWidget* waehrend = nullptr;
    const auto alt = taxview::SetModalLauf([&](taxview::TFormSteuer& form) -> int {
        waehrend = taxview::SteuerOwner();
        EXPECT_EQ(form.parentWidget(), &aufrufer);
        // A second call while this one runs gets the busy answer.
        double a = 0, c = 0;
        busy = Steuer_CalcEx(0, &a, &c, nullptr);
        throw std::runtime_error("eingeschleust");
    });
    double r1 = 0, r2 = 0;
    std::uint16_t jahr = 0;
    EXPECT_EQ(Steuer_ShowEx(&aufrufer, &r1, &r2, pfad.constData(), &jahr), -2);
    EXPECT_EQ(waehrend, &aufrufer);
    EXPECT_EQ(busy, -2);
    EXPECT_EQ(taxview::SteuerOwner(), &vorher);
    EXPECT_EQ(r2, 0.0);
    taxview::SetModalLauf(alt);
    taxview::SetSteuerOwner(nullptr);
}

} // namespace
