#include "taxview/core/uSteuerKonstanten.h"

#include "base/NumberDate.h"
#include "taxview/core/uSteuerLog.h"

#include <gtest/gtest.h>

namespace px::taxview {
namespace {

std::string J(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

TEST(Allowances, CommutingCases)
{
    InitSteuerKonstanten(2005);
    struct Case {
        const char* name;
        int km, pkw, sonstige;
        double tatsaechlich, soll;
    } cases[] = {
        {"30 km on 220 days by car", 30, 220, 0, 0, 1980.00},
        {"30 km on 220 days by train", 30, 0, 220, 0, 1980.00},
        {"80 km by train reach the cap", 80, 0, 220, 0, 4500.00},
        {"80 km by car have no cap", 80, 220, 0, 0, 5280.00},
        {"actual cost above the allowance", 30, 220, 0, 2400.00, 2400.00},
        {"actual cost equal to the allowance", 40, 200, 0, 2400.00, 2400.00},
        {"car and train added", 10, 100, 100, 0, 600.00},
        {"nothing", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toCents(CalcFahrtkosten(c.km, c.pkw, c.sonstige, c.tatsaechlich)), toCents(c.soll));
    }
}

TEST(Allowances, TripsMealsAndTheirReport)
{
    TLoggingObject log;
    TLogScope scope(&log);
    EXPECT_EQ(toCents(CalcDienstreise(1, 1000)), 13000);
    EXPECT_EQ(toCents(CalcDienstreise(6, 1000)), 0);
    EXPECT_EQ(toCents(CalcVerpflegung(2, 3, 4)), 2 * 2400 + 3 * 1200 + 4 * 600);
    EXPECT_EQ(toCents(CalcVerpflegung(0, 0, 0)), 0);
    const QStringList soll = {
        QStringLiteral("  Reise    mit Motorrad         Entfernung  1000 km * 0,13 € =     130,00 €"),
        QStringLiteral("  Fahrtkosten Gesamt:     130,00 €"),
        QStringLiteral("  ================================"),
        QStringLiteral("  Reise    mit                  Entfernung  1000 km * 0,00 € =       0,00 €"),
        QStringLiteral("  Fahrtkosten Gesamt:       0,00 €"),
        QStringLiteral("  ================================"),
        QStringLiteral("  Verpflegung für   2 Tage mit 24h Abwesenheit * 24,00 € =    48,00 €"),
        QStringLiteral("  Verpflegung für   3 Tage mit 14h Abwesenheit * 12,00 € =    36,00 €"),
        QStringLiteral("  Verpflegung für   4 Tage mit  8h Abwesenheit *  6,00 € =    24,00 €"),
        QStringLiteral("  Verpflegung Gesamt:     108,00 €"),
        QStringLiteral("  ================================"),
    };
    EXPECT_EQ(J(log.ReportLines().mid(0, soll.size())), J(soll));
    EXPECT_EQ(log.ReportLines().size(), soll.size() + 5); // all lines also for zero days

    log.ClearReport();
    CalcFahrtkosten(30, 220, 0, 0);
    EXPECT_EQ(J(log.ReportLines()), J(QStringList{
        QStringLiteral("    0 Tage mit anderem Fahrzeug Entfernung    30 km * 0,30 € =       0,00 €"),
        QStringLiteral("  220 Tage mit PKW              Entfernung    30 km * 0,30 € =   1.980,00 €"),
        QStringLiteral("  Tatsächliche Fahrtkosten mit öffentl. Verkehrsmittel       =       0,00 €"),
        QStringLiteral("  Fahrtkosten Gesamt:   1.980,00 €"),
        QStringLiteral("  ================================"),
    }));
}

TEST(Allowances, VehiclesAndYearConstants)
{
    InitSteuerKonstanten(2011);
    const auto& k = SteuerKonstanten();
    EXPECT_EQ(k.kontofuehrung, 16.00);
    EXPECT_EQ(k.gwgGrenze, 475.60);
    const char* namen[] = {"PKW", "Motorrad", "Motorroller", "Mofa", "Moped", "Fahrrad"};
    const double saetze[] = {0.30, 0.13, 0.13, 0.08, 0.08, 0.05};
    for (int code = 0; code < 6; ++code) {
        EXPECT_EQ(GetFahrzeug(code).name, QString::fromLatin1(namen[code]));
        EXPECT_EQ(GetFahrzeug(code).satz, saetze[code]);
    }
    EXPECT_TRUE(GetFahrzeug(-1).name.isEmpty());
    EXPECT_EQ(GetFahrzeug(6).satz, 0.0);
}

} // namespace
} // namespace px::taxview
