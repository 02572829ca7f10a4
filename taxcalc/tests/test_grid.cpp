// A grid of households of every kind the estimate takes, computed one after another on one
// calculation object: each refund and a digest of every value the tree holds afterwards must stay
// what the recorded file says. The file was written by the computation before its tree learnt
// typed values, kept blocks between calls and dropped the repeated pass over the joint document,
// so it shows that none of that changed a figure.
// PX_TAXCALC_WRITE_GRID=1 rewrites the file (only after a change that is meant to alter results).
#include "taxcalc/CallBerePX.h"
#include "taxcalc/uEStBerechnung.h"

#include "base/NumberDate.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace px::taxcalc;

namespace {

// The name opens the case's line in the recorded file, so a differing line can be traced back to
// its input.
struct GridCase {
    QString name;
    SteuerberechEingabe e;
};

// Builds 5 years x 3 statuses x 5 wage pairs x 4 child sets x 4 variants = 1200 cases, with the
// variant changing fastest. Recorded lines are matched by position, so adding a value or
// reordering the loops makes the existing file unusable for comparison.
std::vector<GridCase> grid()
{
    std::vector<GridCase> cases;
    const int years[] = {2000, 2001, 2002, 2004, 2005};
    // Each pair is the taxpayer's wage and the spouse's; the child sets below fill KinderUnter18,
    // KinderInAusbildung and KinderUeber18Andere in that order.
    const int wages[][2] = {{0, 0}, {9000, 0}, {30000, 12000}, {70000, 45000}, {250000, 0}};
    const int children[][3] = {{0, 0, 0}, {10, 0, 0}, {20, 10, 0}, {5, 0, 10}};
    for (const int year : years)
        for (int status = 1; status <= 3; ++status)
            for (const auto& w : wages)
                for (const auto& c : children)
                    for (int variant = 0; variant < 4; ++variant) {
                        // A fresh input for each case keeps fields set by one variant from leaking
                        // into the next.
                        SteuerberechEingabe e;
                        e.Berechnungsjahr = year;
                        e.Familienstand = status;
                        // True just for status 1 with a nonzero first child count: {10, 0, 0} sets
                        // it for status 1 but not for 2 or 3, and {0, 0, 0} never does.
                        e.HaushaltOhneHilfe = status == 1 && c[0] > 0;
                        e.GeburtstagStpfl = px::toDayNumber(QDate(1966, 4, 2));
                        e.GeburtstagEhepartner = px::toDayNumber(QDate(1969, 11, 20));
                        e.BruttolohnStpfl = w[0];
                        // The spouse's wage and birthday are filled in for every status, so the
                        // grid also covers spouse data given with status 1.
                        e.BruttolohnEhepartner = w[1];
                        e.SVPflichtigStpfl = e.SVPflichtigEhepartner = true;
                        e.KinderUnter18 = c[0];
                        e.KinderInAusbildung = c[1];
                        e.KinderUeber18Andere = c[2];
                        e.Vorauszahlungen = 10000.0;
                        // Each variant adds to the common values above or overrides them, so this
                        // switch has to come after them. Variant 1, for instance, replaces the
                        // taxpayer's 1966 birthday with one in 1935 and turns SVPflichtigStpfl off
                        // again.
                        switch (variant) {
                        case 0:
                            e.KiStSatzStpfl = e.KiStSatzEhepartner = 9;
                            break;
                        case 1:
                            e.KiStSatzStpfl = 8;
                            e.GeburtstagStpfl = px::toDayNumber(QDate(1935, 1, 1));
                            e.AltersrenteStpfl = true;
                            e.SVPflichtigStpfl = false;
                            e.KapitalertraegeStpfl = 8000;
                            e.KapitalertraegeEhepartner = 2000;
                            e.SonstigeEinkuenfteStpfl = 3000;
                            e.SonstigeEinkuenfteEhepartner = 700;
                            break;
                        case 2:
                            e.RiesterBeitraege = 1800;
                            e.RiesterZulage = 152;
                            e.Pflegeversicherung = 300;
                            e.VersicherungMitKapitalwahl = 2000;
                            e.VersicherungOhneKapitalwahl = 1000;
                            e.RuerupBeitraege = 3000.0;
                            e.ArbeitgeberbeitraegeRV = 4000.0;
                            e.AltersvorsorgeEhepartner = true;
                            e.KVSteuerfreiStpfl = true;
                            break;
                        default:
                            e.AgBUnbeschraenkt = 2000;
                            e.AgBZumutbar = 3000;
                            e.Parteispenden = 1500;
                            e.SpendenKirchlich = 500;
                            e.SpendenWissenschaftlich = 800;
                            e.Schulgeld = 1000;
                            e.SonderausgabenUnbeschraenkt = 500;
                            e.Progressionsvorbehalt = 5000;
                            e.WerbungskostenStpfl = 2500;
                            e.WerbungskostenEhepartner = 1500;
                            e.AusgabenKapitalStpfl = 300;
                            e.KapitalertraegeStpfl = 4000;
                            break;
                        }
                        // Year 2005, status 2, wages 30000 and 12000, children {10, 0, 0} and
                        // variant 1 give "2005-2-30000+12000-10.0.0-v1".
                        cases.push_back({QStringLiteral("%1-%2-%3+%4-%5.%6.%7-v%8")
                                             .arg(year)
                                             .arg(status)
                                             .arg(w[0])
                                             .arg(w[1])
                                             .arg(c[0])
                                             .arg(c[1])
                                             .arg(c[2])
                                             .arg(variant),
                                         e});
                    }
    return cases;
}

// FNV-1a over every field's blocks, keys and slot texts.
std::uint64_t treeDigest(TFNS& fns)
{
    // Unsigned arithmetic wraps modulo 2^64, which is well defined, so the digest is repeatable.
    // Multiplying after each XOR makes it depend on order as well: the same values in another
    // field or block order give another digest.
    std::uint64_t h = 1469598103934665603ULL;
    const auto add = [&h](const QString& s) {
        for (const QChar ch : s) {
            h = (h ^ ch.unicode()) * 1099511628211ULL;
        }
        // Closes each string with a value that is not a Unicode character, so "ab" then "c" does
        // not feed the same sequence as "a" then "bc", and an empty text still counts.
        h = (h ^ 0xFFFF) * 1099511628211ULL;
    };
    for (int i = 0; i < fns.count(); ++i) {
        TFastNodeAccess* a = fns.accessor(i);
        add(a->name());
        // Hashing the block count makes an added or lost block show up, and a field without blocks
        // still contributes its name and a zero.
        add(QString::number(a->BlockCount()));
        for (int b = 0; b < a->BlockCount(); ++b) {
            add(a->BlockKey(b));
            // Six texts per block: the two spouse slots, each with three documents.
            for (int s = 0; s < 2; ++s)
                for (int d = 0; d < 3; ++d)
                    add(a->GetTextAt(s, d, b));
        }
    }
    return h;
}

// Turns one case into a line of name, refund and digest, or name and error text. A case failing
// with one of the two caught types is thus recorded and compared like the others, and the grid
// goes on; other exceptions end the test.
QString resultLine(TBerechPX& calc, const GridCase& c)
{
    QString result;
    try {
        // The refund is computed in its own statement because the evaluation order of function
        // arguments is not fixed, and the digest must read the tree after the calculation.
        const double refund = calc.Steuerberech(c.e);
        // 17 significant digits are enough to identify a double exactly, so even a change in the
        // last bit alters the line.
        result = QString::asprintf("%.17g %016llx", refund,
                                   static_cast<unsigned long long>(treeDigest(*calc.Context().GetFNS())));
    } catch (const ETaxRunError& ex) {
        result = QStringLiteral("error ") + ex.text();
    } catch (const EXMLDOMError& ex) {
        result = QStringLiteral("error ") + ex.message();
    }
    return c.name + u' ' + result;
}

} // namespace

TEST(TaxGrid, ResultsAndTreeStayAsRecorded)
{
    // One object serves the whole grid, so state left over from an earlier case can show up in a
    // later line. A difference may therefore depend on the cases before it and need not appear
    // when that case runs alone.
    TBerechPX calc;
    QStringList lines;
    for (const GridCase& c : grid())
        lines << resultLine(calc, c);

    QFile file(QStringLiteral(PX_TAXCALC_GRID));
    // An unset or non-numeric variable reads as 0, so just the integer 1 starts writing. That run
    // ends as skipped, not passed, because nothing was compared.
    if (qEnvironmentVariableIntValue("PX_TAXCALC_WRITE_GRID") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(u'\n') + u'\n').toUtf8());
        GTEST_SKIP() << "written " << lines.size() << " results";
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << PX_TAXCALC_GRID;
    // The file ends with a newline; skipping empty parts drops the empty piece after it, which
    // would otherwise make the count one too high.
    const QStringList recorded = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(recorded.size(), lines.size());
    int differing = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The counter rises for each differing line, but just the first 20 are printed. With 25
        // differences, 20 pairs appear and the final check reports 25.
        if (lines[i] != recorded[i] && ++differing <= 20)
            ADD_FAILURE() << "now:  " << lines[i].toStdString() << "\nwas:  " << recorded[i].toStdString();
    }
    EXPECT_EQ(differing, 0);
}
