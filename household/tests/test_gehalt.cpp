// The salary calculator: the request byte for byte, the number formats, the answer's error table,
// no stale values after a failed run, and results against the wage-tax library called directly and
// the contribution rates and ceilings of 2005.
#include "household/salary/uGehaltsAssistentLogik.h"
#include "household/salary/uGehaltsrechner.h"

#include "base/MsgBox.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace px;
using namespace px::household;

namespace {

// Wraps hand-written results in the XML frame of an answer, with further elements placed before
// ERGEBNIS, so that reading an answer is tested without a tax library. The tests follow the
// calculator's path: GehaltsAnfrage turns the inputs into a request, Berechnen hands it to the
// library of the year, and Auswerten fills the amounts or Fehlertext from the answer. The last
// tests load the real library a second time and compare its direct answer and the contributions
// worked out here with what the calculator reports.
QByteArray Antwort(const QByteArray& ergebnis, const QByteArray& kinder)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><GEHALTSRECHNER>" + kinder + "<ERGEBNIS>" + ergebnis + "</ERGEBNIS></GEHALTSRECHNER>";
}

// Amounts are in cents and consistent: the seven deductions from LOHNST to AV, with PVAUSCHALE at
// 0, add up to 119800, and 300000 - 119800 = 180200.
const QByteArray kErfolg = "<BRUTTO>300000</BRUTTO><LOHNST>50000</LOHNST><SOLI>2750</SOLI><KIST>4500</KIST><KV>21000</KV><PV>2550</PV>"
                           "<PVAUSCHALE>0</PVAUSCHALE><RV>29250</RV><AV>9750</AV><ABZUEGE>119800</ABZUEGE><NETTO>180200</NETTO>";

// Takes the message boxes for the life of the object and records them. The handler is declared
// before the scope, since members are built in this order and the scope needs it.
struct Stille {
    std::shared_ptr<ScriptedMsgBoxHandler> boxen = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope{boxen};
};

} // namespace

TEST(Gehaltsanfrage, DefaultRequestByteForByte)
{
    const QByteArray erwartet =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><GEHALTSRECHNER><BETRAG>30000</BETRAG><ZEITRAUM>2</ZEITRAUM><MONAT>1</MONAT>"
        "<JAHR>2005</JAHR><GEBURTSDATUM>01.01.1970</GEBURTSDATUM><KINDERLOS>1</KINDERLOS><BUNDESLAND>11</BUNDESLAND>"
        "<RELIGION>1</RELIGION><STKLASSE>1</STKLASSE><AV>1</AV><PV>1</PV><RV>1</RV><KFB>0</KFB><GZRV>1</GZRV><TARIF>1</TARIF>"
        "<KV>10</KV><EINHEIT>0</EINHEIT><FREIBETRAG>0</FREIBETRAG><BERECHNUNGSART>1</BERECHNUNGSART></GEHALTSRECHNER>";
    // The comparison covers the order of the elements and the absence of white space too, so a
    // changed default or a moved element fails here.
    EXPECT_EQ(GehaltsAnfrage(TGehaltsdaten{}), erwartet);
}

TEST(Gehaltsanfrage, NumberFormats)
{
    // Exact halves go to the even cent: 0.125 is 12.5 cents and becomes 12. The next value is just
    // above 13.5 and becomes 14, which rules out plain truncation.
    EXPECT_EQ(GehaltsCent(0.125f), 12);
    EXPECT_EQ(GehaltsCent(0.135f), 14); // held as 0.1350000053..., so not a half
    // The nearest float is about 1234.56494, so 123456.494 cents are rounded down although the
    // written number looks like a half.
    EXPECT_EQ(GehaltsCent(1234.565f), 123456);
    EXPECT_EQ(GehaltsCent(300.0f), 30000);
    EXPECT_EQ(GehaltsZahl(0.5f), QStringLiteral("0,5"));
    EXPECT_EQ(GehaltsZahl(10.0f), QStringLiteral("10"));
    // The float is widened to double and written with up to 15 significant digits, which makes its
    // rounding error visible in the text.
    EXPECT_EQ(GehaltsZahl(14.3f), QStringLiteral("14,3000001907349"));
    TGehaltsdaten d;
    // Tarif is sent inverted: true becomes 0, whereas the default request carries 1.
    d.Tarif = true;
    d.KFB = 1.5f;
    // As a float this lies slightly below 99.99; cutting off instead of rounding would send 9998.
    d.FREIBETRAG = 99.99f;
    const QByteArray a = GehaltsAnfrage(d);
    EXPECT_TRUE(a.contains("<TARIF>0</TARIF>"));
    EXPECT_TRUE(a.contains("<KFB>1,5</KFB>"));
    EXPECT_TRUE(a.contains("<FREIBETRAG>9999</FREIBETRAG>"));
}

TEST(Gehaltsanfrage, AnswerErrorsKeepValuesAndUnreadableAnswersClearThem)
{
    Stille s;
    TObjGehaltsrechner r(1999); // no library of that year: the object still reads answers
    EXPECT_FALSE(r.HatBibliothek());
    ASSERT_EQ(s.boxen->requests().size(), 1);
    EXPECT_EQ(s.boxen->requests().at(0).text, QStringLiteral("Fehler: steuer1999.dll konnte nicht gefunden werden!"));
    EXPECT_FALSE(r.Berechnen());

    // Auswerten turns cents into euros: 300000 becomes 3000.0 and 2750 becomes 27.5.
    r.Auswerten(Antwort("RC_OK", kErfolg));
    EXPECT_TRUE(r.Fehlertext.isEmpty());
    EXPECT_FLOAT_EQ(r.Brutto, 3000.0f);
    EXPECT_FLOAT_EQ(r.Netto, 1802.0f);
    EXPECT_FLOAT_EQ(r.Soli, 27.5f);

    struct Fall {
        const char* meldung;
        const char* text;
    };
    const Fall faelle[] = {
        {"0x1001", "Gehalt darf nicht negativ sein!"},
        {"0x1008", "Bei der Steuerklasse sind nur Werte zwischen 1 und 6 gestattet."},
        {"0x1017", "Der Freibetrag darf nicht größer sein als das Gehalt!"},
        {"0x1019", "Bitte beachten Sie, dass der Wert positiv und kleiner als Gehalt ist."},
        {"0x2000", "Ein unbekannter Fehler ist aufgetreten!"},
        {"", "Ein unbekannter Fehler ist aufgetreten!"},
    };
    for (const Fall& f : faelle) {
        // The object is not refilled between the cases, so the 3000 of the good answer has to
        // outlast all the error answers.
        r.Auswerten(Antwort("RC_ERROR", QByteArray("<MELDUNG>") + f.meldung + "</MELDUNG>"));
        EXPECT_EQ(r.Fehlertext, QString::fromUtf8(f.text)) << f.meldung;
        EXPECT_FLOAT_EQ(r.Brutto, 3000.0f) << "an error answer leaves the values";
    }

    // An answer that does not parse, or lacks a value, is a failed run without the old values.
    for (const QByteArray& kaputt : {QByteArray("<GEHALTSRECHNER><BRUTTO>1"), QByteArray("kein xml"),
                                     Antwort("RC_OK", "<BRUTTO>100</BRUTTO>"), Antwort("RC_OK", QByteArray(kErfolg).replace("180200", "x"))}) {
        // Good values are put in before each broken answer; without them the zeros below could be
        // left over from the round before.
        r.Auswerten(Antwort("RC_OK", kErfolg));
        r.Auswerten(kaputt);
        EXPECT_EQ(r.Fehlertext, QStringLiteral("Ein unbekannter Fehler ist aufgetreten!")) << kaputt.constData();
        // The third answer does carry a readable BRUTTO, but it is dropped as well: an answer
        // counts as a whole or not at all.
        EXPECT_EQ(r.Brutto, 0.0f) << kaputt.constData();
        EXPECT_EQ(r.Netto, 0.0f) << kaputt.constData();
    }
}

TEST(Gehaltsanfrage, MissingExportLeavesNoStaleValue)
{
    Stille s;
    QTemporaryDir dir;
    // A loadable library without the export under the library's file name.
    const QString fremd = QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1");
    if (!QFile::exists(fremd))
        GTEST_SKIP() << "no plain shared library to stand in";
    ASSERT_TRUE(QFile::copy(fremd, dir.filePath(QStringLiteral("steuer2005.so"))));
    SetSteuerOrdner(dir.path());
    {
        // The inner block ends the calculator's life before the folder is set back and the
        // temporary directory is removed.
        TObjGehaltsrechner r(2005);
        // Loading alone satisfies HatBibliothek; the missing function shows up in Berechnen, which
        // reports it in a single box and clears the values filled in here.
        ASSERT_TRUE(r.HatBibliothek());
        r.Auswerten(Antwort("RC_OK", kErfolg));
        EXPECT_FALSE(r.Berechnen());
        EXPECT_EQ(r.Brutto, 0.0f);
        EXPECT_EQ(r.Fehlertext, QStringLiteral("Fehler: Funktion nicht geladen!"));
        ASSERT_EQ(s.boxen->requests().size(), 1);
        EXPECT_EQ(s.boxen->requests().at(0).text, QStringLiteral("Fehler: Funktion nicht geladen!"));
    }
    // The folder is a setting outside the calculator objects, so it is put back for the tests that
    // follow.
    SetSteuerOrdner(QString());
}

TEST(Gehaltsanfrage, YearSearch)
{
    // Makes a test for "this year is there" from a list. The inner lambda copies the list, because
    // it is used after the outer call has returned.
    const auto nur = [](QList<int> da) { return [da](int j) { return da.contains(j); }; };
    EXPECT_EQ(AndererSteuerJahr(2006, nur({2005})), 2005);
    // 2007 is both the nearest year and the latest earlier one. A later year is taken in the next
    // case, where no earlier one exists, and 0 means that no year was found.
    EXPECT_EQ(AndererSteuerJahr(2009, nur({2005, 2007, 2012})), 2007);
    EXPECT_EQ(AndererSteuerJahr(2003, nur({2010})), 2010);
    EXPECT_EQ(AndererSteuerJahr(2006, nur({})), 0);
}

// The library's year, its checks and its results as the calculator reads them.
class GehaltMitBibliothek : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (SteuerBibliothek(2005).isEmpty())
            GTEST_FAIL() << "steuer2005 not built";
        lib.setFileName(SteuerBibliothek(2005));
        ASSERT_TRUE(lib.load());
        // resolve gives back an untyped address, so the cast has to match the export: a C string
        // in, a C string out.
        direkt = reinterpret_cast<const char* (*)(const char*)>(lib.resolve("getGEHALT"));
        ASSERT_NE(direkt, nullptr);
    }
    Stille s;
    QLibrary lib;
    const char* (*direkt)(const char*) = nullptr;
};

TEST_F(GehaltMitBibliothek, AllowanceNotBelowSalaryIsRefused)
{
    TObjGehaltsrechner r(2005);
    EXPECT_EQ(r.Daten.JAHR, 2005);
    r.Daten.BETRAG = 2000;
    r.Daten.FREIBETRAG = 2000;
    // Berechnen returns true although the input is refused: the return value says that the run
    // took place, and a refusal is found in Fehlertext.
    EXPECT_TRUE(r.Berechnen());
    EXPECT_EQ(r.Fehlertext, QStringLiteral("Der Freibetrag darf nicht größer sein als das Gehalt!"));
    // Zero against zero is refused with the same text, because the allowance has to be strictly
    // below the salary.
    r.Daten.BETRAG = 0;
    r.Daten.FREIBETRAG = 0;
    EXPECT_TRUE(r.Berechnen());
    EXPECT_EQ(r.Fehlertext, QStringLiteral("Der Freibetrag darf nicht größer sein als das Gehalt!"));
    // The landed library of 2005 refuses class 7; its text is the one the user sees.
    r.Daten.BETRAG = 2000;
    // The allowance is still 0 and the salary 2000 again, so the allowance check passes and the
    // class is what gets refused.
    r.Daten.STKLASSE = 7;
    EXPECT_TRUE(r.Berechnen());
    EXPECT_EQ(r.Fehlertext, QStringLiteral("Bei der Steuerklasse sind nur Werte zwischen 1 und 6 gestattet."));
    EXPECT_EQ(r.Brutto, 0.0f);
}

TEST_F(GehaltMitBibliothek, ResultsMatchTheLibraryAndTheRatesOf2005)
{
    struct Fall {
        float brutto;
        int klasse;
        float kfb;
        bool kinderlos;
        int land;
    };
    const Fall faelle[] = {
        {1000, 1, 0, true, 11}, {2500, 1, 0, true, 11},  {2500, 3, 2, false, 11}, {4000, 4, 1, false, 2},
        {6000, 1, 0, true, 11}, {6000, 5, 0, false, 14}, {3000, 2, 0.5f, false, 4}, {8000, 6, 0, true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.brutto << " class " << f.klasse);
        TObjGehaltsrechner r(2005);
        r.Daten.BERECHNUNGSART = 0;
        r.Daten.BETRAG = f.brutto;
        r.Daten.STKLASSE = f.klasse;
        r.Daten.KFB = f.kfb;
        r.Daten.KINDERLOS = f.kinderlos ? 1 : 0;
        r.Daten.BUNDESLAND = f.land;
        // The full rate in percent; the employee's part checked below is half of it, 7.0.
        r.Daten.KV = 14;
        ASSERT_TRUE(r.Berechnen());
        ASSERT_TRUE(r.Fehlertext.isEmpty()) << r.Antwort.constData();
        // The same request answered by the library directly.
        EXPECT_EQ(r.Antwort, QByteArray(direkt(GehaltsAnfrage(r.Daten).constData())));

        // The expected values are whole cents, so sums and differences compare exactly, without
        // the rounding errors of the floats.
        const qint64 b = std::llround(double(f.brutto) * 100);
        const bool ost = f.land == 4 || f.land == 5 || f.land == 9 || f.land == 14 || f.land == 15 || f.land == 17;
        // Monthly ceilings in cents. A salary of 6000 in state 11 pays pension insurance on 5200:
        // 520000 * 9.75 / 100 = 50700; in state 14 it pays on 4400, which gives 42900.
        const qint64 rvGrenze = ost ? 440000 : 520000, kvGrenze = 352500;
        const auto anteil = [](qint64 basis, double prozent) { return std::llround(double(basis) * prozent / 100.0); };
        const auto cent = [](float v) { return std::llround(double(v) * 100); };
        EXPECT_EQ(cent(r.Brutto), b);
        EXPECT_EQ(cent(r.RV), anteil(std::min(b, rvGrenze), 9.75));
        EXPECT_EQ(cent(r.AV), anteil(std::min(b, rvGrenze), 3.25));
        EXPECT_EQ(cent(r.KV), anteil(std::min(b, kvGrenze), 7.0));
        // State 14 costs the employee 0.5 points more, and being childless 0.25 more. For 6000 in
        // state 14 with children: 352500 * 1.35 / 100 = 4758.75, rounded to 4759 cents.
        const double pv = f.land == 14 ? (f.kinderlos ? 1.6 : 1.35) : (f.kinderlos ? 1.1 : 0.85);
        EXPECT_EQ(cent(r.PV), anteil(std::min(b, kvGrenze), pv));
        // The total is the sum of the parts already rounded, so a total rounded on its own could
        // miss by a cent.
        EXPECT_EQ(cent(r.Abzuege), cent(r.LohnSt) + cent(r.Soli) + cent(r.KiSt) + cent(r.KV) + cent(r.PV) + cent(r.RV) + cent(r.AV));
        EXPECT_EQ(cent(r.Netto), b - cent(r.Abzuege));
        // The tax is not worked out here; its amount is covered by the byte comparison with the
        // library's own answer.
        EXPECT_GE(r.LohnSt, 0.0f);
    }
}
