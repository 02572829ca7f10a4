// The day-exact interest without a database, the period ends and yearly changes on a fixed clock, and
// the forecast on the shared test database: which movements count, in which order, for which accounts.
#include "planning/forecast/uPrognose.h"
#include "../../../financing/engine/tests/HypoFixtures.h"
#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

// T builds day numbers at the start of a day, and D goes back through a calendar date, so a time
// of day in the number drops out of the text.
double T(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QString D(double d) { return dateFromDayNumber(d).toString(Qt::ISODate); }

// Ties the fixed clock to a scope. The destructor resets it even when a failed assertion leaves
// the test early, so later tests don't inherit the date. The object must live as long as the calls
// that ask for today.
struct Uhr {
    explicit Uhr(const QDateTime& t) { platform::setFixedNow(t); }
    ~Uhr() { platform::resetClock(); }
};

} // namespace

// ---- interest ----

// 1000.00 from 1 July at 3 %: the period starts at the account's own first entry, whether or not another
// account has an earlier one.
TEST(Zinsrechnung, FirstPeriodStartsAtTheAccountsOwnEntry)
{
    for (bool frueher : {false, true}) {
        TZinsrechnungTaggenau z;
        if (frueher)
            z.Add(0, 2, 500, T(2022, 3, 1));
        z.Add(0, 1, 1000, T(2023, 7, 1));
        // Rates are passed as growth factors, so 1.03 stands for 3 % a year.
        z.SetHabenFaktor(1.03);
        z.Berechne(1, T(2023, 12, 31));
        // 1 July to 31 December is 183 days, so 1000 * 0.03 * 183 / 365 = 15.04. The query date
        // merely picks the year: 5 May lies before the account's first entry and still returns the
        // year's interest.
        EXPECT_NEAR(z.GetZinsen(1, T(2023, 5, 5)), 15.04, 0.005) << frueher;
        // A year without a year end of the account.
        EXPECT_EQ(z.GetZinsen(1, T(2024, 12, 31)), 0.0);
        // Account 3 has no entries and was not calculated; asking for it gives zero.
        EXPECT_EQ(z.GetZinsen(3, T(2023, 12, 31)), 0.0);
    }
}

TEST(Zinsrechnung, DebitRatesAndMergedDays)
{
    // Expected interest carries the sign of the balance: a debt of 1000 at 10 % over 183 days
    // costs 50.14, written as a negative amount.
    struct Fall {
        double start, soll, erwartet;
    } faelle[] = {
        {-1000, 1.10, -1000 * 0.10 * 183 / 365.0},
        {-1000, 1.00, 0},
        {0, 1.10, 0}, // a zero balance pays at the debit rate, which gives nothing
    };
    for (const Fall& f : faelle) {
        TZinsrechnungTaggenau z;
        z.Add(0, 1, f.start, T(2023, 7, 1));
        // The credit factor is set in each case as well, so choosing the wrong rate for a debt
        // would show: 5 % would give -25.07 instead of -50.14 or 0.
        z.SetHabenFaktor(1.05);
        z.SetSollFaktor(f.soll);
        z.Berechne(1, T(2023, 12, 31));
        EXPECT_NEAR(z.GetZinsen(1, T(2023, 12, 31)), f.erwartet, 1e-9) << f.start << " " << f.soll;
    }
    // Two movements of one account on one day are one entry; another account's movement stays apart.
    TZinsrechnungTaggenau z;
    z.Add(0, 1, 0, T(2023, 1, 1));
    z.Add(1, 1, 500, T(2023, 7, 1));
    // The other account's entry sits between the two that belong together, so merging must not
    // depend on them being added one after the other.
    z.Add(1, 2, -9000, T(2023, 7, 1));
    z.Add(1, 1, 500, T(2023, 7, 1));
    z.SetHabenFaktor(1.03);
    z.Berechne(1, T(2023, 12, 31));
    // The two 500s earn together from 1 July: 1000 * 0.03 * 183 / 365 = 15.04. The zero balance
    // before that adds nothing, and the -9000 of account 2 must not leak in.
    EXPECT_NEAR(z.GetZinsen(1, T(2023, 12, 31)), 1000 * 0.03 * 183 / 365.0, 1e-9);
    // Start, 1 July, 31 December and its credit line.
    EXPECT_EQ(z.Protokoll().size(), 4) << z.Protokoll().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(z.Protokoll().last().startsWith(QStringLiteral("Übertrag:31.12.2023   Stand:1015,04")))
        << z.Protokoll().last().toStdString();
}

// The trace writes its dates and its German numbers as the locale does, without group separators,
// however large or small the number.
TEST(Zinsrechnung, TraceAsTheLocaleWritesIt)
{
    TZinsrechnungTaggenau z;
    z.Add(0, 1, -1234567.25, T(2023, 12, 30));
    // This movement lifts the balance above zero, so from March the tiny credit factor applies and
    // the trace has to write a very small interest next to balances in the hundred thousands.
    z.Add(1, 1, 2000000.5, T(2024, 3, 1));
    z.SetSollFaktor(1.10);
    z.SetHabenFaktor(1.0000001);
    z.Berechne(1, T(2024, 12, 31));
    // Fifteen significant digits with the group separator stripped. The expected text comes from
    // the same locale object, so digits and decimal comma need no hand-written constants.
    const auto zahl = [](double v) { return germanLocale().toString(v, 'g', 15).remove(germanLocale().groupSeparator()); };
    // One day of debit interest, 30 to 31 December, about -338.24. The rate is taken as basis *
    // 1.10 - basis instead of basis * 0.10 because the comparison covers 15 digits, where a
    // different rounding would be visible.
    const double basis = -1234567.25, zins = -std::fabs(basis * 1.10 - basis) * 1 / 365;
    // Six lines: the start, year end 2023 and its carry line, the March movement, year end 2024
    // and its carry line. The assertion is fatal because the lines are indexed below.
    ASSERT_EQ(z.Protokoll().size(), 6) << z.Protokoll().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(z.Protokoll()[0], QStringLiteral("Datum:30.12.2023   Stand:-1234567,25   Zinsen:0"));
    EXPECT_EQ(z.Protokoll()[1], QStringLiteral("Datum:31.12.2023   Stand:-1234567,25   Zinsen:") + zahl(zins));
    EXPECT_EQ(z.Protokoll()[2], QStringLiteral("Übertrag:31.12.2023   Stand:%1   Zinsen:%2").arg(zahl(basis + zins), zahl(zins)));
    EXPECT_TRUE(z.Protokoll()[3].startsWith(QStringLiteral("Datum:01.03.2024   Stand:")));
    EXPECT_TRUE(z.Protokoll()[5].startsWith(QStringLiteral("Übertrag:31.12.2024   Stand:")));
    // Splitting at colons and starting from the third field skips the label and the date, whose
    // dots are legitimate. What remains are the numbers, where a dot would be a group separator or
    // a non-German decimal point.
    for (const QString& zeile : z.Protokoll())
        EXPECT_FALSE(zeile.section(QLatin1Char(':'), 2).contains(QLatin1Char('.'))) << zeile.toStdString();
}

// A year's interest is credited once: after the year end every period of the next year runs on the
// balance with that interest, not on the balance plus that interest again.
TEST(Zinsrechnung, CreditedInterestCountsOnceInTheNextYear)
{
    TZinsrechnungTaggenau z;
    z.Add(0, 1, 1000, T(2023, 1, 1));
    // Movements of zero leave the balance alone but cut 2024 into three periods. If the credited
    // interest were added once per period, the second year's result would come out too high.
    z.Add(1, 1, 0, T(2024, 4, 1));
    z.Add(1, 1, 0, T(2024, 7, 1));
    z.SetHabenFaktor(1.10);
    z.Berechne(1, T(2024, 12, 31));
    // 1 January to 31 December is 364 days, which gives 99.73.
    const double erstes = 1000 * 0.10 * 364 / 365.0;
    EXPECT_NEAR(z.GetZinsen(1, T(2023, 12, 31)), erstes, 1e-9);
    // From one year end to the next, 2024 has 366 days while the divisor stays 365, so a leap year
    // pays slightly more than the yearly rate: 1099.73 * 0.10 * 366 / 365 = 110.27.
    EXPECT_NEAR(z.GetZinsen(1, T(2024, 12, 31)), (1000 + erstes) * 0.10 * 366 / 365.0, 1e-9);
}

// ---- period ends and yearly changes ----

TEST(PrognoseZeitraum, PeriodEndsFromToday)
{
    // The month variants go to the last day of the target month, whatever today's day is: 15 March
    // plus 3 gives 30 June, and 10 February 2023 plus 12 gives 29 February 2024. Today may itself
    // be the last day of its month, as on 31 May.
    struct Fall {
        QDate heute, ende3, ende12, ende24, quartal, halbjahr, jahr;
    } faelle[] = {
        {{2024, 3, 15}, {2024, 6, 30}, {2025, 3, 31}, {2026, 3, 31}, {2024, 3, 31}, {2024, 6, 30}, {2024, 12, 31}},
        {{2024, 12, 2}, {2025, 3, 31}, {2025, 12, 31}, {2026, 12, 31}, {2024, 12, 31}, {2024, 12, 31}, {2024, 12, 31}},
        {{2023, 2, 10}, {2023, 5, 31}, {2024, 2, 29}, {2025, 2, 28}, {2023, 3, 31}, {2023, 6, 30}, {2023, 12, 31}},
        {{2023, 5, 31}, {2023, 8, 31}, {2024, 5, 31}, {2025, 5, 31}, {2023, 6, 30}, {2023, 6, 30}, {2023, 12, 31}},
        // June counts to the second half-year.
        {{2023, 6, 1}, {2023, 9, 30}, {2024, 6, 30}, {2025, 6, 30}, {2023, 6, 30}, {2023, 12, 31}, {2023, 12, 31}},
        {{2023, 8, 20}, {2023, 11, 30}, {2024, 8, 31}, {2025, 8, 31}, {2023, 9, 30}, {2023, 12, 31}, {2023, 12, 31}},
    };
    for (const Fall& f : faelle) {
        // The period functions take today from the clock, so it has to be fixed before the first
        // of them runs. It is released at the end of each pass.
        Uhr uhr(QDateTime(f.heute, QTime(9, 0)));
        EXPECT_EQ(D(EndeInMonaten(3)), f.ende3.toString(Qt::ISODate)) << f.heute.toString().toStdString();
        EXPECT_EQ(D(EndeInMonaten(12)), f.ende12.toString(Qt::ISODate));
        EXPECT_EQ(D(EndeInMonaten(24)), f.ende24.toString(Qt::ISODate));
        EXPECT_EQ(D(EndeQuartal()), f.quartal.toString(Qt::ISODate));
        EXPECT_EQ(D(EndeHalbjahr()), f.halbjahr.toString(Qt::ISODate));
        EXPECT_EQ(D(EndeJahr()), f.jahr.toString(Qt::ISODate));
    }
}

TEST(PrognoseAnpassung, StepsOnTheAnniversariesOfTheStart)
{
    // The start date is itself the first step, so a start on 1 January 2024 has made two steps by
    // 1 March 2025: one in 2024 and one in 2025. A day before the start has none.
    struct Fall {
        QDate start, ende, tag;
        int schritte;
    } faelle[] = {
        {{2024, 1, 1}, {}, {2023, 12, 31}, 0},
        {{2024, 1, 1}, {}, {2024, 1, 1}, 1},
        {{2024, 1, 1}, {}, {2025, 3, 1}, 2},
        // One day earlier each year would give a third step here.
        {{2024, 1, 1}, {}, {2025, 12, 30}, 2},
        {{2024, 1, 1}, {}, {2030, 1, 1}, 7},
        // 29 February falls on 28 February in common years and comes back in leap years.
        {{2024, 2, 29}, {}, {2025, 2, 27}, 1},
        {{2024, 2, 29}, {}, {2025, 2, 28}, 2},
        {{2024, 2, 29}, {}, {2028, 2, 28}, 4},
        {{2024, 2, 29}, {}, {2028, 2, 29}, 5},
        // The end date itself brings no step.
        {{2024, 1, 1}, {2026, 1, 1}, {2027, 6, 1}, 2},
        {{2024, 1, 1}, {2026, 1, 2}, {2027, 6, 1}, 3},
    };
    for (const Fall& f : faelle) {
        // The fields are yearly amount, percent, start and end; an end of 0 means the changes go
        // on without limit.
        const TAnpassung a{0, 10, toDayNumber(f.start), f.ende.isValid() ? toDayNumber(f.ende) : 0};
        EXPECT_EQ(AnpassungsSchritte(a, toDayNumber(f.tag)), f.schritte) << f.start.toString().toStdString() << " " << f.tag.toString().toStdString();
    }
    // -100.00 due on 1 March of next year, changes from 1 January of this year: 10 % compounded, or -5 a step.
    const double start = T(2024, 1, 1), tag = T(2025, 3, 1);
    // Two steps lie between start and due date, so -100 * 1.1 * 1.1 = -121.
    EXPECT_NEAR(BetragAnpassen({0, 10, start, 0}, tag, -100), -121.0, 1e-9);
    // A yearly amount other than zero takes precedence over the percentage: -100 plus two steps of
    // -5, with the 10 % ignored.
    EXPECT_NEAR(BetragAnpassen({-5, 10, start, 0}, tag, -100), -110.0, 1e-9);
    // With neither amount nor percent the value must come back unchanged to the last bit, hence
    // the exact comparison.
    EXPECT_EQ(BetragAnpassen({0, 0, start, 0}, tag, -100), -100.0);
}

// ---- the forecast ----

namespace {

// A schedule to insert, by default a monthly payment of 100 from the giro account on the 15th.
// Tests name just the fields that differ; designated initialisers must keep the order of
// declaration here. In these tests art 10 repeats, 13 is a one-off and 27 a reminder.
struct Termin {
    int art = 10;
    int konto = db::Giro;
    QDate next;
    double betrag = -100;
    int turnus = 1, tag = 15;
    bool ausgenommen = false;
    double prozent = 0, liquidBetrag = 0;
    QDate liquidStart = QDate();
};

struct Prognose : test::TestDbFixture {
    void SetUp() override
    {
        // The day is fixed before the base class prepares the database, so preparation and test
        // run on the same date, 15 January 2025. The time of 10:30 matters: an occurrence dated
        // today at midnight already lies in the past.
        platform::setFixedNow(QDateTime(QDate(2025, 1, 15), QTime(10, 30)));
        TestDbFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Termine"));
        // Without interest rates and linked accounts, no interest or loan rows mix with those a
        // test creates. Tests that need them switch them back on for single accounts.
        exec(QStringLiteral("UPDATE KontoIntern SET HabenZins = 0, SollZins = 0, GegenkontoID = 0"));
        // The flag holds for the whole process, so a notice shown in an earlier test would
        // otherwise suppress the one counted here.
        TPrognose::HinweisGezeigtProzess() = false;
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        // The clock is released last, so the base class still cleans up on the fixed day.
        platform::resetClock();
    }
    // Stores a schedule and returns its ID. The ordinary fields go through the data object, the
    // yearly change through SQL afterwards. Recipient and purpose are built from art and amount,
    // and tests recognise the forecast rows by these texts, for example "Termin -50".
    static int Anlegen(const Termin& n)
    {
        auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
        t->New();
        t->SetKontoId(n.konto);
        t->SetArt(n.art);
        t->SetSplittID(0);
        t->SetStartDatum(toDayNumber(n.next));
        t->SetNextTermin(toDayNumber(n.next));
        t->SetWocheMonat(false);
        t->SetTurnus(n.art == 10 ? n.turnus : 0);
        t->SetAnfangsTag(n.tag);
        t->SetEmpfaenger(QStringLiteral("Empfänger %1").arg(n.art));
        t->SetBetragEUR(n.betrag);
        t->SetWaehrung(QStringLiteral("EUR"));
        t->SetVerwendungszweck1bis8(QStringLiteral("Termin %1").arg(n.betrag));
        // True takes the schedule out of the forecast, despite the sound of the name.
        t->SetLiquidActive(n.ausgenommen);
        const int id = t->GetID();
        t->Post();
        // The update looks the row up by its ID, so it has to follow Post. A missing start is
        // stored as 0, and the end of the change is left for the caller to set.
        exec(QStringLiteral("UPDATE Termine SET LiquidProzent = %1, LiquidBetrag = %2, LiquidStart = %3 WHERE TerminID = %4")
                 .arg(n.prozent)
                 .arg(n.liquidBetrag)
                 .arg(n.liquidStart.isValid() ? toDayNumber(n.liquidStart) : 0.0)
                 .arg(id));
        return id;
    }
    // Inserts a booking whose purpose repeats its ID. The value date is noon, written with six
    // decimals to keep the fraction, so comparing it with a plain day needs the floor first.
    static void Buchung(int id, int konto, QDate valuta, double betrag, int standort = 0)
    {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, BetragEUR, SplittID, Standort, Verwendungszweck1bis8, MwstSatz)"
                            " VALUES (%1, %2, %3, %4, 0, %5, 'Buchung %1', 19)")
                 .arg(id)
                 .arg(konto)
                 .arg(toDayNumber(QDateTime(valuta, QTime(12, 0))), 0, 'f', 6)
                 .arg(betrag)
                 .arg(standort));
    }
    static double Kontostand(int konto)
    {
        return scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(konto)).toDouble();
    }
    // balance 0, schedules 1, loans 2, tax 3, bookings 4, interest 5
    static int Sorte(const TPrognoseZeile& z)
    {
        // The order of the checks matters: the balance row is known by its text, then the sign of
        // TerminID separates schedules from loans, and the rest is told apart by purpose again.
        if (z.Verwendungszweck == QLatin1String("Aktueller Kontostand"))
            return 0;
        if (z.TerminID > 0)
            return 1;
        // Loan rows carry the loan account's ID negated, which keeps them apart from real
        // schedules.
        if (z.TerminID < 0)
            return 2;
        if (z.Verwendungszweck.startsWith(QLatin1String("Zu erwartende")))
            return 3;
        if (z.Verwendungszweck == QLatin1String("Geschaetzte Wertsteigerung"))
            return 5;
        // Whatever matched nothing above counts as a booking, so a new kind of row needs its own
        // check before this line.
        return 4;
    }
    static QStringList Zeilen(const TPrognose& p)
    {
        QStringList out;
        for (const TPrognoseZeile& z : p.Zeilen())
            out << QStringLiteral("%1 %2 %3").arg(D(z.Valuta), z.Verwendungszweck).arg(z.BetragEUR);
        return out;
    }
    // Makes the giro account the payer of the loan and supplies a calculated plan for that one
    // account; other accounts get an empty list. Call it before BerechnePrognose, which needs
    // both.
    static void Kredit(TPrognose& p)
    {
        exec(QStringLiteral("UPDATE KontoIntern SET GegenkontoID = %1 WHERE KontoID = %2").arg(db::Giro).arg(db::KreditFinanzplan));
        p.KreditPlaene = [](int konto) {
            std::vector<std::shared_ptr<THypo>> out;
            if (konto == db::KreditFinanzplan) {
                std::shared_ptr<THypo> h = px::test::makeAnnuity();
                h->CalcPlan(600);
                out.push_back(h);
            }
            return out;
        };
    }
};

} // namespace

// Today's standing order is done, today's one-off transfer still due; today's bookings are in the
// The total reads as every amount of the program does, thousands point included.
TEST_F(Prognose, TheTotalIsAGermanAmount)
{
    // Each balance less one payment of 300: a thousands point, a negative total, and -287.5 filled
    // up to two decimals.
    for (const auto& [stand, text] : {std::pair{5723.25, "5.423,25"}, std::pair{-1000.0, "-1.300,00"}, std::pair{12.5, "-287,50"}}) {
        SCOPED_TRACE(text);
        exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = %1, Bankkontostand = %1 WHERE KontoID = %2").arg(stand, 0, 'f', 2).arg(db::Giro));
        // The loop runs on one database, so the order from the previous pass must go or the second
        // total would fall by 600.
        exec(QStringLiteral("DELETE FROM Termine"));
        Anlegen({.art = 10, .next = {2025, 2, 15}, .betrag = -300});
        TPrognose p(GlobalDatabase);
        p.Auswahl = db::Giro;
        // The end lies before 15 March, so the monthly order counts once.
        p.BerechnePrognose(T(2025, 2, 28));
        EXPECT_EQ(p.SummenText(), QStringLiteral("bis einschließlich: 28.02.2025   Summe: ") + QString::fromUtf8(text));
    }
}

// balance, tomorrow's are not yet.
TEST_F(Prognose, TodayTomorrowAndTheRunningBalance)
{
    Anlegen({.art = 10, .next = {2025, 1, 15}, .betrag = -100});
    Anlegen({.art = 13, .next = {2025, 1, 15}, .betrag = -50});
    Anlegen({.art = 13, .next = {2025, 1, 14}, .betrag = -1});  // overdue one-off: not forecast
    Anlegen({.art = 10, .next = {2025, 1, 20}, .betrag = -7, .ausgenommen = true});
    Anlegen({.art = 27, .next = {2025, 1, 20}, .betrag = -3}); // a reminder moves no money
    Anlegen({.art = 10, .konto = db::Sparbuch, .next = {2025, 1, 20}, .betrag = 9});
    // Dated today, hence part of the stored balance; counting it again would lower the total by
    // 30.
    Buchung(90001, db::Giro, {2025, 1, 15}, -30);
    Buchung(90002, db::Giro, {2025, 1, 16}, -20);
    Buchung(90003, db::Giro, {2025, 1, 17}, -10, 2);
    Buchung(90004, db::Giro, {2025, 4, 1}, -5); // after the end
    TPrognose p(GlobalDatabase);
    p.Auswahl = db::Giro;
    const double ende = T(2025, 3, 31);
    const double stand = Kontostand(db::Giro);
    // The one-off of 50, the bookings of 20 and 10, and the standing order on 15 February and 15
    // March, together 280 below the balance.
    EXPECT_NEAR(p.BerechnePrognose(ende), stand - 50 - 20 - 10 - 100 * 2, 0.001);
    const QStringList zeilen = Zeilen(p);
    EXPECT_EQ(zeilen,
              (QStringList{QStringLiteral("2025-01-15 Aktueller Kontostand %1").arg(stand), QStringLiteral("2025-01-15 Termin -50 -50"),
                           QStringLiteral("2025-01-16 Buchung 90002 -20"), QStringLiteral("2025-01-17 Buchung 90003 -10"),
                           QStringLiteral("2025-02-15 Termin -100 -100"), QStringLiteral("2025-03-15 Termin -100 -100")}));
    // The booking stored with Standort 2 hands that value on as its style.
    EXPECT_EQ(p.Zeilen()[3].kursiv, 2);
    // The tax is contained in the gross amount: -10 * 19 / 119 = -1.597, rounded to cents and
    // written without the trailing zero.
    EXPECT_EQ(p.Zeilen()[3].MwStEur, QStringLiteral("-1.6"));
    EXPECT_NEAR(p.Zeilen().back().StandEUR, p.Summe(), 1e-9);
    EXPECT_NEAR(p.Zeilen()[2].StandEUR, stand - 70, 0.001);
    EXPECT_TRUE(p.SummenText().startsWith(QStringLiteral("bis einschließlich: 31.03.2025   Summe: "))) << p.SummenText().toStdString();
    // All accounts: the balances without the bonus points, and the other account's schedule.
    const double alle = scalar(QStringLiteral("SELECT SUM(Kontostand) FROM KontoIntern WHERE KontoTyp <> 601")).toDouble();
    TPrognose q(GlobalDatabase);
    q.BerechnePrognose(ende);
    EXPECT_NEAR(q.Zeilen().front().BetragEUR, alle, 0.001);
    // The three extra rows are the savings account's payments of 9 in January, February and March.
    EXPECT_EQ(q.Zeilen().size(), p.Zeilen().size() + 3) << Zeilen(q).join(QLatin1Char('\n')).toStdString();
    // The marked accounts only.
    exec(QStringLiteral("UPDATE KontoIntern SET Anzeigen = 0 WHERE KontoID <> %1").arg(db::Sparbuch));
    exec(QStringLiteral("UPDATE KontoIntern SET Anzeigen = 1 WHERE KontoID = %1").arg(db::Sparbuch));
    TPrognose m(GlobalDatabase);
    // A selection of -1 takes the accounts marked in Anzeigen, a positive number a single account,
    // and the untouched default takes them all.
    m.Auswahl = -1;
    m.BerechnePrognose(ende);
    EXPECT_EQ(m.Zeilen().size(), 4u) << Zeilen(m).join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(m.Summe(), Kontostand(db::Sparbuch) + 27, 0.001);
}

// A yearly raise of 10 % from 1 January of this year: the payment of next March counts -121.00.
TEST_F(Prognose, YearlyChangeOfAScheduleAndTheNotice)
{
    TPrognose leer(GlobalDatabase);
    int hinweise = 0;
    leer.Hinweis = [&] { ++hinweise; };
    leer.BerechnePrognose(T(2025, 12, 31));
    // The second run finds no schedules either, but the notice has already been given, so the
    // counter stays at 1.
    leer.BerechnePrognose(T(2025, 12, 31));
    EXPECT_EQ(hinweise, 1);
    EXPECT_EQ(leer.Zeilen().size(), 1u);

    Anlegen({.art = 13, .next = {2026, 3, 1}, .betrag = -100, .prozent = 10, .liquidStart = {2025, 1, 1}});
    // Same due date and percentage, but the yearly amount wins: two steps of -5 on -100 give -110.
    Anlegen({.art = 13, .next = {2026, 3, 1}, .betrag = -100, .prozent = 10, .liquidBetrag = -5, .liquidStart = {2025, 1, 1}});
    TPrognose p(GlobalDatabase);
    p.Auswahl = db::Giro;
    p.Hinweis = [&] { ++hinweise; };
    p.BerechnePrognose(T(2026, 3, 31));
    ASSERT_EQ(p.Zeilen().size(), 3u);
    EXPECT_NEAR(p.Zeilen()[1].BetragEUR, -121.0, 1e-9);
    EXPECT_NEAR(p.Zeilen()[2].BetragEUR, -110.0, 1e-9);
    EXPECT_EQ(hinweise, 1);
}

// Same-day rows in the order balance, schedules, loans, tax, bookings, interest; loan rows by the
// selected account; the start page's balance without tax and repayments.
TEST_F(Prognose, SameDayOrderLoansAndTheStartPageBalance)
{
    // An interest rate gives the giro account an interest row on 31 December, the day on which the
    // booking, the one-off and the tax also fall.
    exec(QStringLiteral("UPDATE KontoIntern SET HabenZins = 2 WHERE KontoID = %1").arg(db::Giro));
    const QDate silvester(2025, 12, 31);
    Buchung(90010, db::Giro, silvester, -40);
    Anlegen({.art = 13, .next = silvester, .betrag = -60});
    TPrognose p(GlobalDatabase);
    Kredit(p);
    // Stands in for the tax calculation: the second reference receives 250 for 2025 and nothing
    // for other years, so one tax amount is expected in the total.
    p.Steuer = [](int jahr, double&, double& b2) {
        b2 = jahr == 2025 ? 250 : 0;
        return 1;
    };
    const double ende = T(2026, 1, 31);
    const double gesamt = p.BerechnePrognose(ende);
    QList<int> sorten;
    double tilgungen = 0, raten = 0, steuer = 0;
    int vorher = -1;
    for (const TPrognoseZeile& z : p.Zeilen()) {
        if (std::floor(z.Valuta) == T(2025, 12, 31)) {
            // The kinds are numbered in their required order, so within the day the number may
            // stay equal or rise but must not fall.
            EXPECT_GE(Sorte(z), vorher) << Zeilen(p).join(QLatin1Char('\n')).toStdString();
            vorher = Sorte(z);
            sorten << Sorte(z);
        }
        // Repayments on the loan account have the purpose "Kredit", while the payer's instalments
        // bear the loan account's name.
        if (Sorte(z) == 2)
            (z.Verwendungszweck == QLatin1String("Kredit") ? tilgungen : raten) += z.BetragEUR;
        if (Sorte(z) == 3)
            steuer += z.BetragEUR;
    }
    EXPECT_TRUE(sorten.contains(1) && sorten.contains(3) && sorten.contains(4) && sorten.contains(5)) << Zeilen(p).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(steuer, 250.0);
    EXPECT_LT(raten, 0);
    // Without repayments and tax in the rows, the comparison below would hold without showing that
    // they are left out.
    EXPECT_NE(tilgungen, 0);
    EXPECT_NEAR(p.GetPrognoseSaldo(0, ende), gesamt - steuer - tilgungen, 0.005);
    EXPECT_EQ(p.Auswahl, 0);

    // The payer sees the instalments, the loan account the repayments.
    const auto kreditZeilen = [&](int auswahl, const QString& zweck) {
        TPrognose q(GlobalDatabase);
        Kredit(q);
        q.Auswahl = auswahl;
        q.BerechnePrognose(ende);
        int n = 0;
        for (const TPrognoseZeile& z : q.Zeilen())
            if (z.TerminID == -db::KreditFinanzplan && z.Verwendungszweck == zweck)
                ++n;
        return n;
    };
    const QString kreditname = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(db::KreditFinanzplan)).toString();
    EXPECT_GT(kreditZeilen(db::Giro, kreditname), 0);
    EXPECT_EQ(kreditZeilen(db::Giro, QStringLiteral("Kredit")), 0);
    EXPECT_GT(kreditZeilen(db::KreditFinanzplan, QStringLiteral("Kredit")), 0);
    EXPECT_EQ(kreditZeilen(db::KreditFinanzplan, kreditname), 0);
    EXPECT_EQ(kreditZeilen(db::Festgeld, kreditname) + kreditZeilen(db::Festgeld, QStringLiteral("Kredit")), 0);
}

// A balance dated two years back: interest only for this year's end, on the balance from 1 January.
TEST_F(Prognose, InterestOnlyForComingYearEnds)
{
    exec(QStringLiteral("UPDATE KontoIntern SET HabenZins = 3, SaldoVom = %1 WHERE KontoID = %2").arg(T(2023, 1, 15)).arg(db::Sparbuch));
    TPrognose p(GlobalDatabase);
    p.Auswahl = db::Sparbuch;
    p.BerechnePrognose(T(2026, 12, 31));
    const double stand = Kontostand(db::Sparbuch);
    // With a zero balance the expected interest would be zero too, and the amounts below would
    // prove nothing.
    ASSERT_GT(stand, 0);
    QStringList zinsen;
    for (const TPrognoseZeile& z : p.Zeilen())
        if (z.Verwendungszweck == QLatin1String("Geschaetzte Wertsteigerung"))
            zinsen << QStringLiteral("%1 %2").arg(D(z.Valuta)).arg(z.BetragEUR, 0, 'f', 2);
    // From 1 January to 31 December 2025 is 364 days, although the balance dates from 2023.
    const double z2025 = RoundTo(2, stand * 0.03 * 364 / 365);
    // 2026 runs a full 365 days on the balance plus the unrounded interest of 2025; rounding
    // applies to the finished row. For a balance of 1000 that is 29.92, then 1029.9178 * 0.03 =
    // 30.90.
    const double z2026 = RoundTo(2, (stand + stand * 0.03 * 364 / 365) * 0.03);
    EXPECT_EQ(zinsen, (QStringList{QStringLiteral("2025-12-31 %1").arg(z2025, 0, 'f', 2), QStringLiteral("2026-12-31 %1").arg(z2026, 0, 'f', 2)}));
    EXPECT_FALSE(p.ZinsProtokoll().isEmpty());
    // Before this year's end nothing is estimated.
    p.BerechnePrognose(T(2025, 12, 30));
    EXPECT_EQ(p.Zeilen().size(), 1u);
}

// Every row of a forecast over schedules with yearly changes (by percent, by amount up to an end,
// from a 29 February), quarterly and month-end days, a one-off, VAT and bookings ahead, against the
// rows made the plain way: each occurrence in turn, its amount through BetragAnpassen, its texts
// formatted anew, all sorted by day in the order they were made.
TEST_F(Prognose, RowsMatchThePlainComputation)
{
    // Adds the values that Anlegen does not take: VAT rate, yearly amount and the end of the
    // yearly change.
    struct Fall {
        Termin termin;
        double mwst, betragJahr, ende;
    };
    const QList<Fall> faelle{
        {{.art = 10, .next = {2025, 1, 15}, .betrag = -100.37, .tag = 15, .prozent = 3, .liquidStart = {2025, 1, 1}}, 0, 0, 0},
        {{.art = 10, .next = {2025, 1, 31}, .betrag = -50, .tag = 31, .liquidStart = {2024, 2, 29}}, 7, 5, T(2026, 3, 1)},
        {{.art = 10, .next = {2025, 2, 28}, .betrag = 200.1, .turnus = 3, .tag = 98}, 19, 0, 0},
        {{.art = 10, .next = {2025, 3, 3}, .betrag = -9.99, .tag = 3, .prozent = 2.5, .liquidStart = {2024, 3, 3}}, 19, 0, 0},
        {{.art = 13, .next = {2025, 6, 1}, .betrag = -75.5}, 19, 0, 0},
    };
    QList<int> ids;
    for (const Fall& f : faelle) {
        const int id = Anlegen(f.termin);
        // The yearly amount is appended just where a case has one; the other rows keep the value
        // written by Anlegen.
        exec(QStringLiteral("UPDATE Termine SET MWSTSatz = %1, LiquidEnd = %2 %3 WHERE TerminID = %4")
                 .arg(f.mwst)
                 .arg(f.ende)
                 .arg(f.betragJahr != 0 ? QStringLiteral(", LiquidBetrag = %1").arg(f.betragJahr) : QString())
                 .arg(id));
        ids << id;
    }
    // The bookings share their days with schedule payments, so the rows also show that schedules
    // come before bookings on the same day.
    Buchung(90020, db::Giro, {2025, 2, 28}, -12.34);
    Buchung(90021, db::Giro, {2025, 1, 31}, 1000, 2);
    Buchung(90022, db::Giro, {2026, 5, 15}, -0.05);
    exec(QStringLiteral("UPDATE Buchung SET MwstSatz = 7 WHERE BuchungID = 90022"));

    TPrognose p(GlobalDatabase);
    p.Auswahl = db::Giro;
    const double ende = T(2027, 3, 31);
    p.BerechnePrognose(ende);

    struct Soll {
        double tag, betrag, mwst;
        QString zweck;
        int termin = 0, kursiv = 0;
    };
    QList<Soll> soll{{T(2025, 1, 15), Kontostand(db::Giro), 0, QStringLiteral("Aktueller Kontostand")}};
    // Includes the time of day. The occurrence of 15 January starts at midnight, before 10:30, and
    // so fails the check in the loop below.
    const double jetzt = nowDayNumber();
    for (int i = 0; i < faelle.size(); ++i) {
        const Termin& t = faelle[i].termin;
        const TAnpassung a{faelle[i].betragJahr, t.prozent, t.liquidStart.isValid() ? toDayNumber(t.liquidStart) : 0.0, faelle[i].ende};
        const QString zweck = QStringLiteral("Termin %1").arg(t.betrag);
        if (t.art == 13) {
            soll.push_back({toDayNumber(t.next), BetragAnpassen(a, toDayNumber(t.next), t.betrag), faelle[i].mwst, zweck, ids[i]});
            continue;
        }
        // Each date is derived from the one before, the way a schedule moves on, starting with the
        // stored next date.
        for (double d = toDayNumber(t.next); d <= ende; d = NextTerminDatum(false, t.turnus, t.tag, d))
            if (d >= jetzt)
                soll.push_back({d, BetragAnpassen(a, d, t.betrag), faelle[i].mwst, zweck, ids[i]});
    }
    soll.push_back({T(2025, 1, 31), 1000, 19, QStringLiteral("Buchung 90021"), 0, 2});
    soll.push_back({T(2025, 2, 28), -12.34, 19, QStringLiteral("Buchung 90020")});
    soll.push_back({T(2026, 5, 15), -0.05, 7, QStringLiteral("Buchung 90022")});
    // Compares the day alone and relies on stability: rows of one day stay in the order they were
    // added, with the balance first, then schedules, then bookings. An unstable sort could swap
    // them.
    std::stable_sort(soll.begin(), soll.end(), [](const Soll& a, const Soll& b) { return a.tag < b.tag; });

    ASSERT_EQ(int(p.Zeilen().size()), soll.size()) << Zeilen(p).join(QLatin1Char('\n')).toStdString();
    // The running balance is kept in whole cents, so each amount is rounded before it is added and
    // the exact comparison of StandEUR is not upset by accumulated floating-point error.
    qint64 stand = 0;
    bool geaendert = false;
    for (int i = 0; i < soll.size(); ++i) {
        const TPrognoseZeile& z = p.Zeilen()[size_t(i)];
        const Soll& s = soll[i];
        SCOPED_TRACE(QStringLiteral("row %1: %2 %3").arg(i).arg(D(s.tag), s.zweck).toStdString());
        stand += toCents(s.betrag);
        EXPECT_EQ(std::floor(z.Valuta), s.tag);
        EXPECT_EQ(z.Verwendungszweck, s.zweck);
        // Exact equality on purpose: the forecast must arrive at the same double as
        // BetragAnpassen, however it computes the steps.
        EXPECT_EQ(z.BetragEUR, s.betrag);
        EXPECT_EQ(z.TerminID, s.termin);
        EXPECT_EQ(z.kursiv, s.kursiv);
        EXPECT_EQ(z.StandEUR, stand / 100.0);
        // The opening balance is not a payment, so its tax, net and recipient fields are not
        // compared.
        if (i == 0)
            continue;
        EXPECT_EQ(z.MwSt, s.mwst);
        EXPECT_EQ(z.MwStEur, QString::number(MwstAusBrutto(s.betrag, s.mwst), 'g', 12));
        EXPECT_EQ(z.NettoEUR, QString::number(NettoAusBrutto(s.betrag, s.mwst), 'g', 12));
        // Rows from bookings have no schedule and are expected with an empty recipient.
        EXPECT_EQ(z.Empfaenger, s.termin ? QStringLiteral("Empfänger %1").arg(faelle[ids.indexOf(s.termin)].termin.art) : QString());
        geaendert = geaendert || (s.termin && s.betrag != faelle[ids.indexOf(s.termin)].termin.betrag);
    }
    // Makes sure at least one schedule amount really was changed. Otherwise the test could pass
    // with the yearly changes having no effect on either side.
    EXPECT_TRUE(geaendert);
}
