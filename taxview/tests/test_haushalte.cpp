// Golden households of 2005: each fixture holds a household's input and the refund to the cent. The
// expected figure is checked twice: against the run with the real income-tax library, and against a
// computation from the law written here (s. 32a EStG 2005 with splitting, the lump sums of ss. 9a and
// 10c, the hardship relief of s. 46 (3), the child allowances of s. 32 (6) with the check against child benefit of s. 31, the solidarity
// surcharge and church tax on the income tax with child allowances of s. 51a), which shares nothing
// with the code under test.
#include "taxview/core/uSteuerBerechnung.h"

#include "base/NumberDate.h"
#include "taxcalc/tests/TaxReference.h"
#include "taxview/core/uSteuerLog.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace px::taxview {
namespace {

namespace ref = px::taxcalc::testref;

struct Haushalt {
    QString name;
    TSteuerfall fall;
    TSteuerItemList items;
    double erstattung = 0;
    bool hatErstattung = false;
};

using Setter = std::function<void(TSteuerfall&, double)>;

const std::map<QString, Setter>& Felder()
{
    static const std::map<QString, Setter> felder = {
        {QStringLiteral("familienstand"), [](TSteuerfall& f, double v) { f.grunddaten.familienstand = int(v); }},
        {QStringLiteral("alleinestehend"), [](TSteuerfall& f, double v) { f.grunddaten.alleinestehend = v != 0; }},
        {QStringLiteral("religion1"), [](TSteuerfall& f, double v) { f.grunddaten.religion1 = int(v); }},
        {QStringLiteral("religion2"), [](TSteuerfall& f, double v) { f.grunddaten.religion2 = int(v); }},
        {QStringLiteral("kinderunter18"), [](TSteuerfall& f, double v) { f.grunddaten.kinderunter18 = int(v); }},
        {QStringLiteral("bruttolohn1"), [](TSteuerfall& f, double v) { f.einnahmen.bruttolohn1 = v; }},
        {QStringLiteral("bruttolohn2"), [](TSteuerfall& f, double v) { f.einnahmen.bruttolohn2 = v; }},
        {QStringLiteral("lohnsteuer1"), [](TSteuerfall& f, double v) { f.einnahmen.lohnsteuer1 = v; }},
        {QStringLiteral("lohnsteuer2"), [](TSteuerfall& f, double v) { f.einnahmen.lohnsteuer2 = v; }},
        {QStringLiteral("soli1"), [](TSteuerfall& f, double v) { f.einnahmen.soli1 = v; }},
        {QStringLiteral("soli2"), [](TSteuerfall& f, double v) { f.einnahmen.soli2 = v; }},
        {QStringLiteral("kirchensteuer1"), [](TSteuerfall& f, double v) { f.einnahmen.kirchensteuer1 = v; }},
        {QStringLiteral("kirchensteuer2"), [](TSteuerfall& f, double v) { f.einnahmen.kirchensteuer2 = v; }},
        {QStringLiteral("sozialversicherung2"), [](TSteuerfall& f, double v) { f.einnahmen.sozialversicherung2 = v != 0; }},
        {QStringLiteral("kontofuehrung2"), [](TSteuerfall& f, double v) { f.werbungskosten.kontofuehrung2.value = v; }},
        {QStringLiteral("arbeitsmittel1"), [](TSteuerfall& f, double v) { f.werbungskosten.arbeitsmittel1.value = v; }},
        {QStringLiteral("arbeitkm1"), [](TSteuerfall& f, double v) { f.werbungskosten.arbeitkm1 = int(v); }},
        {QStringLiteral("tagemitpkw1"), [](TSteuerfall& f, double v) { f.werbungskosten.tagemitpkw1 = int(v); }},
        {QStringLiteral("kapitalsteuerfrei"), [](TSteuerfall& f, double v) { f.weitereeinkuenfte.kapitalsteuerfrei.value = v; }},
        {QStringLiteral("selbstarbeit"), [](TSteuerfall& f, double v) { f.weitereeinkuenfte.selbstarbeit.value = v; }},
        {QStringLiteral("vermietung"), [](TSteuerfall& f, double v) { f.weitereeinkuenfte.vermietung.value = v; }},
        {QStringLiteral("vorauszahlungen"), [](TSteuerfall& f, double v) { f.weitereabzuege.vorauszahlungen.value = v; }},
        {QStringLiteral("spenden"), [](TSteuerfall& f, double v) { f.sonderausgaben.spenden.value = v; }},
    };
    return felder;
}

Haushalt Lies(const QString& pfad)
{
    Haushalt h;
    h.name = QFileInfo(pfad).completeBaseName();
    InitSteuerfall(h.fall, 2005);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << pfad.toStdString();
    for (const QString& roh : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype gl = zeile.indexOf(QLatin1Char('='));
        const QString key = zeile.left(gl).trimmed();
        const QString wert = zeile.mid(gl + 1).trimmed();
        if (key == QLatin1String("item")) {
            // category;person;amount;date;months
            const QStringList t = wert.split(QLatin1Char(';'));
            TSteuerItem i;
            i.dbid = int(h.items.size()) + 1;
            i.kategorieid = t[0].toInt();
            i.steuerrelevanz = std::uint8_t(t[1].toInt());
            i.betrag = t[2].toDouble();
            i.buchungstag = toDayNumber(QDate::fromString(t[3], Qt::ISODate));
            i.abschreibungdauer = t[4].toInt();
            i.abschreibungmoeglich = i.abschreibungnutzen = i.abschreibungdauer > 0;
            h.items.append(i);
        } else if (key == QLatin1String("erstattung")) {
            h.erstattung = wert.toDouble();
            h.hatErstattung = true;
        } else {
            const auto it = Felder().find(key);
            EXPECT_NE(it, Felder().end()) << key.toStdString();
            if (it != Felder().end())
                it->second(h.fall, wert.toDouble());
        }
    }
    return h;
}

// ---- The law of 2005 -------------------------------------------------------------------------

std::int64_t Cent(double euro) { return std::llround(euro * 100); }

struct Gesetz {
    std::int64_t zvE = 0;
    int est = 0;
    std::int64_t erstattungCent = 0;
};

// The household's refund (negative: back payment) in cents by the law of the year (2004 to 2006:
// the rules below are the same in the three years but for the tariff of 2004 and the lump sum of
// s. 10c). doppelt passes the capital income twice as the unmended run did.
Gesetz NachGesetz(const Haushalt& h, int jahr, bool doppelt = false)
{
    const TSteuerfall& f = h.fall;
    const bool paar = f.grunddaten.familienstand == 2;
    const int k = paar ? 2 : 1;
    const auto lohnEinkuenfte = [&](double lohn, int person) {
        if (lohn <= 0)
            return 0.0;
        const auto& w = f.werbungskosten;
        double wk = person == 1 ? w.kontofuehrung1.value + w.arbeitsmittel1.value + 0.30 * w.arbeitkm1 * w.tagemitpkw1
                                : w.kontofuehrung2.value;
        for (const TSteuerItem& i : h.items) {
            if (i.steuerrelevanz != person)
                continue;
            if (i.abschreibungdauer > 0) {
                // s. 7 (1): straight line by months, the month of purchase counting in full.
                const QDate d = dateFromDayNumber(i.buchungstag);
                wk += (13 - d.month()) * i.betrag / i.abschreibungdauer;
            } else
                wk += i.betrag;
        }
        return lohn - std::max(920.0, wk); // s. 9a Nr. 1a
    };
    double lohn = lohnEinkuenfte(f.einnahmen.bruttolohn1, 1);
    if (paar)
        lohn += lohnEinkuenfte(f.einnahmen.bruttolohn2, 2);
    const double zinsen = f.weitereeinkuenfte.kapitalsteuerfrei.value;
    double andere = 0;
    if (zinsen > 0) // s. 9a Nr. 2 (51 euros) and s. 20 (4) (1,370 euros), doubled for a couple
        andere += std::max(0.0, zinsen - 51.0 * k - 1370.0 * k);
    andere += f.weitereeinkuenfte.selbstarbeit.value + f.weitereeinkuenfte.vermietung.value;
    if (doppelt)
        andere += zinsen;
    // s. 46 (3) and (5) with s. 70 EStDV: an employee's other income up to 410 euros stays free, up to
    // 820 euros it is reduced by what it falls short of 820.
    double ausgleich = 0;
    if (f.einnahmen.bruttolohn1 > 0 || (paar && f.einnahmen.bruttolohn2 > 0)) {
        if (andere > 0 && andere <= 410)
            ausgleich = andere;
        else if (andere > 410 && andere < 820)
            ausgleich = 820 - andere;
    }
    const double gde = lohn + andere - ausgleich;

    std::vector<double> loehne{f.einnahmen.bruttolohn1};
    if (paar)
        loehne.push_back(f.einnahmen.bruttolohn2);
    // s. 10b (1): donations to tax-privileged bodies up to 5 % of the total income; s. 10c (1): the flat
    // 36 euros only where they stay below it.
    const double spenden = std::min(std::ceil(f.sonderausgaben.spenden.value), std::floor(0.05 * gde));
    const double sonderausgaben = std::max(36.0 * k, spenden) + double(ref::Vorsorgepauschale(jahr, loehne, paar)); // s. 10c (2)
    Gesetz g;
    g.zvE = std::int64_t(std::floor(gde - sonderausgaben));
    const auto tarif = [&](std::int64_t x) {
        return paar ? ref::Splittingtabelle(jahr, x) : ref::Grundtabelle(jahr, x);
    };
    // Children: 1,824 + 1,080 per parent (s. 32 (6)); child benefit 154 a month (s. 66).
    const int kinder = (f.grunddaten.kinderunter18 + 5) / 10;
    const std::int64_t freibetrag = std::int64_t(kinder) * 2904 * (paar ? 2 : 1);
    const int kindergeld = kinder * 154 * 12;
    const int ohne = tarif(g.zvE);
    const int mit = tarif(std::max<std::int64_t>(0, g.zvE - freibetrag));
    g.est = kinder > 0 && ohne - mit > kindergeld ? mit + kindergeld : ohne; // s. 31
    const int basis = kinder > 0 ? mit : ohne;                                // s. 51a (2)
    const std::int64_t soli = Cent(ref::Solidaritaetszuschlag(jahr, basis, k));
    // Church tax: the rate on that income tax; basis euros times the rate in percent are cents.
    std::int64_t kirche = 0;
    if (paar && f.grunddaten.religion1 != f.grunddaten.religion2)
        ADD_FAILURE() << "the fixtures keep one rate per household";
    else
        kirche = std::int64_t(basis) * f.grunddaten.religion1;
    const auto& e = f.einnahmen;
    std::int64_t gezahlt = Cent(e.lohnsteuer1) + Cent(e.soli1) + Cent(e.kirchensteuer1) +
                           Cent(f.weitereabzuege.vorauszahlungen.value);
    if (paar)
        gezahlt += Cent(e.lohnsteuer2) + Cent(e.soli2) + Cent(e.kirchensteuer2);
    g.erstattungCent = gezahlt - (std::int64_t(g.est) * 100 + soli + kirche);
    return g;
}

QStringList Fixtures()
{
    const QDir dir(QStringLiteral(PX_TAXVIEW_TESTDATA));
    QStringList out;
    for (const QString& n : dir.entryList({QStringLiteral("haushalt_*.txt")}, QDir::Files, QDir::Name))
        out.append(dir.filePath(n));
    return out;
}

TEST(Haushalte2005, RefundToTheCent)
{
    const QStringList files = Fixtures();
    ASSERT_GE(files.size(), 10);
    for (const QString& file : files) {
        Haushalt h = Lies(file);
        SCOPED_TRACE(h.name.toStdString());
        ASSERT_TRUE(h.hatErstattung);
        const Gesetz g = NachGesetz(h, 2005);
        if (qEnvironmentVariableIsSet("PX_GOLDEN_SHOW"))
            std::printf("%s: zvE %lld ESt %d Erstattung %.2f (doppelt: %.2f)\n", qPrintable(h.name), (long long)g.zvE,
                        g.est, g.erstattungCent / 100.0, NachGesetz(h, 2005, true).erstattungCent / 100.0);
        EXPECT_EQ(Cent(h.erstattung), g.erstattungCent) << "the fixture against the law";

        TLoggingObject log;
        TLogScope scope(&log);
        TSteuerRechner rechner(QStringLiteral(PX_TAXCALC_LIB));
        ASSERT_TRUE(rechner.Geladen()) << rechner.LadeFehler().toStdString();
        const TBerechnungsErgebnis e = rechner.DoSteuerberechnung(h.fall, h.items);
        EXPECT_EQ(e.rc, kRcOk) << e.fehler.toStdString();
        EXPECT_TRUE(e.berechenbar);
        EXPECT_EQ(Cent(e.ergebnis2), Cent(h.erstattung)) << "the run against the fixture";
    }
}

// The same households in each year the preview computes, and one whose wage lies above the pension
// ceiling: the run gives the refund the law of that year gives (2004 its tariff and the old lump sum,
// 2006 the larger pension share and the ceiling of 63,000 euros against 62,400 in 2005).
TEST(Haushalte, EachYearTheCalculationCoversFollowsItsLaw)
{
    TLoggingObject log;
    TLogScope scope(&log);
    TSteuerRechner rechner(QStringLiteral(PX_TAXCALC_LIB));
    ASSERT_TRUE(rechner.Geladen()) << rechner.LadeFehler().toStdString();
    int von = 0, bis = 0;
    ASSERT_TRUE(rechner.Jahrbereich(von, bis));
    EXPECT_EQ(von, 2004);
    EXPECT_EQ(bis, 2006);
    std::vector<Haushalt> haushalte;
    for (const QString& file : Fixtures())
        haushalte.push_back(Lies(file));
    Haushalt hoch;
    hoch.name = QStringLiteral("ledig_ueber_der_beitragsbemessungsgrenze");
    InitSteuerfall(hoch.fall, 2005);
    hoch.fall.grunddaten.familienstand = 1;
    hoch.fall.einnahmen.bruttolohn1 = 90000;
    hoch.fall.einnahmen.lohnsteuer1 = 25000;
    hoch.fall.einnahmen.sozialversicherung1 = true;
    haushalte.push_back(hoch);
    for (const Haushalt& vorlage : haushalte) {
        for (int jahr = von; jahr <= bis; ++jahr) {
            Haushalt h = vorlage;
            SCOPED_TRACE(h.name.toStdString() + " " + std::to_string(jahr));
            h.fall.grunddaten.steuerjahr = std::uint16_t(jahr);
            // The items' dates move with the year, so each is bought in the year computed.
            for (TSteuerItem& i : h.items)
                i.buchungstag = toDayNumber(dateFromDayNumber(i.buchungstag).addYears(jahr - 2005));
            const Gesetz g = NachGesetz(h, jahr);
            const TBerechnungsErgebnis e = rechner.DoSteuerberechnung(h.fall, h.items);
            EXPECT_EQ(e.rc, kRcOk) << e.fehler.toStdString();
            EXPECT_EQ(Cent(e.ergebnis2), g.erstattungCent);
        }
    }
}

// A year outside those covered gets no figure: no call of the library, the report and the labels
// say which years are computed.
TEST(Haushalte, AYearOutsideTheLawCarriedGetsNoFigure)
{
    TLoggingObject log;
    TLogScope scope(&log);
    TSteuerRechner rechner(QStringLiteral(PX_TAXCALC_LIB));
    ASSERT_TRUE(rechner.Geladen());
    EXPECT_EQ(rechner.JahrbereichText(), QStringLiteral("Die Berechnung umfasst die Steuerjahre 2004 bis 2006."));
    for (const int jahr : {2003, 2007, 2025}) {
        SCOPED_TRACE(jahr);
        Haushalt h = Lies(Fixtures().value(0));
        h.fall.grunddaten.steuerjahr = std::uint16_t(jahr);
        const TBerechnungsErgebnis e = rechner.DoSteuerberechnung(h.fall, h.items);
        EXPECT_EQ(e.rc, kRcJahrNichtBerechnet);
        EXPECT_FALSE(e.berechenbar);
        EXPECT_EQ(e.ergebnis2, 0.0);
        EXPECT_EQ(h.fall.ergebnis.erstattung, 0.0);
        EXPECT_EQ(e.labelInfo, QStringLiteral("Keine Berechnung für %1:").arg(jahr));
        EXPECT_EQ(e.labelErgebnis, rechner.JahrbereichText());
        const QString bericht = log.ReportText();
        EXPECT_TRUE(bericht.contains(QStringLiteral("Die Berechnung umfasst die Steuerjahre 2004 bis 2006."))) << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(QStringLiteral("Fahrtkosten"))) << bericht.toStdString();
    }
    // Without the library the preview's own rules still bound the years.
    TSteuerRechner ohne(QStringLiteral("/nicht/da/taxcalc"));
    int von = 0, bis = 0;
    ASSERT_TRUE(ohne.Jahrbereich(von, bis));
    EXPECT_EQ(von, 2004);
    EXPECT_EQ(bis, 2006);
}

} // namespace
} // namespace px::taxview
