// The start page's blocks on a real migrated data file with a fixed clock.
#include "shell/start/StartBlocks.h"

#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"
#include "shell/checks/TaxviewLoader.h"
#include "shell/dbfile/uDbState.h"
#include "shell/main/uMainCommands.h"
#include "taxcalc/tests/TaxReference.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <tuple>

namespace px::shell {
namespace {

// Builds a date value of the kind the tables store: whole days, with the time of day as fraction.
// Day(2026, 3, 5, 0.75) is 18:00 on 5 March, and a fraction of 0 is midnight, which the blocks
// treat as a date without a time.
double Day(int y, int m, int d, double fraction = 0) { return toDayNumber(QDate(y, m, d)) + fraction; }

// Fixture for the tests that need a data file. The clock is pinned to a known day, because as-of
// dates, due dates, budget periods and messages are judged against today. Rows are written with
// plain SQL, so values the program would normally maintain beside them have to be filled in by the
// test.
class StartBlocks : public test::EntitiesDb {
protected:
    void SetUp() override
    {
        EntitiesDb::SetUp();
        // The default today, 10 March 2026. A test that needs another day calls Heute again before
        // it loads its block.
        Heute(2026, 3, 10);
    }
    void TearDown() override
    {
        // The fixed clock is process-wide and outlives the fixture object, so it is released here;
        // otherwise later tests in the same run would still see this test's day.
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // The time is noon on purpose: a booking at 0.9 of the same day lies later than now, which
    // shows whether a block compares whole days or exact times.
    static void Heute(int y, int m, int d) { platform::setFixedNow(QDateTime(QDate(y, m, d), QTime(12, 0))); }
    // The running balances the program keeps for the rows written by hand.
    static void Laufend()
    {
        // Each row's Stand becomes the sum of its account's rows up to and including itself, with
        // BuchungID as tie-break when two share the same Valuta. Amounts of 1000, -200 and -50
        // give 1000, 800 and 750. Rows with another Standort and split parts are neither summed
        // nor updated. Call it after the last insert: a row added later leaves the following
        // balances stale.
        exec(QStringLiteral("UPDATE Buchung SET Stand = (SELECT Sum(v.BetragEUR) FROM Buchung v WHERE v.KontoID = Buchung.KontoID AND "
                            "v.Standort = 3 AND v.SplittID = 0 AND (v.Valuta < Buchung.Valuta OR (v.Valuta = Buchung.Valuta AND "
                            "v.BuchungID <= Buchung.BuchungID))) WHERE Standort = 3 AND SplittID = 0"));
    }
    // Writes a row with Standort 3 and SplittID 0, the kind Laufend sums. Stand is not set here,
    // so a test that shows booked balances has to call Laufend afterwards.
    static void Buchung(int id, int konto, double betrag, double valuta, int kategorie = 0)
    {
        // Numbers are formatted in fixed notation so that large amounts do not turn into
        // exponents. Six decimals of a day are less than a tenth of a second, enough to keep the
        // time of day and the order within it.
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Standort, SplittID, KategorieID1) "
                            "VALUES (%1, %2, %3, %4, 3, 0, %5)")
                 .arg(id).arg(konto).arg(betrag, 0, 'f', 2).arg(valuta, 0, 'f', 6).arg(kategorie));
    }
};

// ---- accounts list ----

TEST_F(StartBlocks, AccountBalancesByTypeAtTheAsOfDate)
{
    // The stored figures differ from the bookings so that the source of a shown balance can be
    // told: Giro stores 999 while its bookings reach 800 today, and Online has 777 from the bank
    // but no bookings. Account 5 has online access but no SaldoVom, so it has to fall back to its
    // bookings.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, Kontostand, Bankkontostand, SaldoVom) VALUES "
                        "(1, 'Giro', 100, 0, 999, 0, %1), (2, 'Hypothek', 304, 0, 0, 0, 0), (4, 'Online', 100, 1, 0, 777, %1), "
                        "(5, 'Nie abgefragt', 100, 1, 0, 0, NULL)")
             .arg(Day(2026, 3, 2)));
    // Giro's running balance is 1000, then 800 from 5 March and 750 from 12 March, which is after
    // today.
    Buchung(1, 1, 1000, Day(2026, 3, 1));
    Buchung(2, 1, -200, Day(2026, 3, 5, 0.75)); // late in the day: the day counts whole
    Buchung(3, 1, -50, Day(2026, 3, 12));
    // The loan stands at -100000 from January and at -99500 from 1 March.
    Buchung(4, 2, -100000, Day(2026, 1, 1));
    Buchung(5, 2, 500, Day(2026, 3, 1));
    // Account 5 reaches 120 in 2025 and 125 today. Today's 5 is booked at 0.9, later than the noon
    // clock but still today; the 1000 of tomorrow must not count.
    Buchung(6, 5, 120, Day(2025, 6, 1));
    Buchung(7, 5, 5, Day(2026, 3, 10, 0.9));
    Buchung(8, 5, 1000, Day(2026, 3, 11));
    Laufend();

    const double heute = Day(2026, 3, 10);
    // One as-of date with the balances and balance dates expected for it; a stichtag of 0 means
    // none was chosen. The field ohneWert is about Giro: it is true where the date lies ahead and
    // no forecast is installed. The loan keeps its value even then, because that comes from its
    // own service.
    struct Case {
        const char* name;
        double stichtag;
        bool prognose;
        double giro, hypothek, online, nie;
        double giroVom, hypothekVom, nieVom;
        bool ohneWert;
    } cases[] = {
        {"ohne Stichtag: gespeichert, Kredit und nie abgefragtes Konto gebucht", 0, true, 999, -99500, 777, 125, Day(2026, 3, 2), heute, heute, false},
        {"Stichtag mit Buchung am Abend", Day(2026, 3, 5), true, 800, -99500, 0, 120, Day(2026, 3, 5), Day(2026, 3, 5), Day(2026, 3, 5), false},
        {"Stichtag davor", Day(2026, 3, 4), true, 1000, -99500, 0, 120, Day(2026, 3, 4), Day(2026, 3, 4), Day(2026, 3, 4), false},
        {"Stichtag vor der Hypothek", Day(2025, 12, 31), true, 0, 0, 0, 120, Day(2025, 12, 31), Day(2025, 12, 31), Day(2025, 12, 31), false},
        {"Stichtag in der Zukunft: Prognose und Finanzplan", Day(2026, 4, 1), true, 4242, -98000, 4242, 4242, Day(2026, 4, 1), Day(2026, 4, 1),
         Day(2026, 4, 1), false},
        {"Stichtag in der Zukunft ohne Prognose: kein Wert, nur der Finanzplan", Day(2026, 4, 1), false, 0, -98000, 0, 0, Day(2026, 4, 1),
         Day(2026, 4, 1), Day(2026, 4, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stub returns a constant that no booking adds up to, so 4242 in a row proves that the
        // forecast was asked. A null function stands for a program without a forecast.
        ShellDienste().PrognoseSaldo = c.prognose ? std::function<double(int, double)>([](int, double) { return 4242.0; }) : nullptr;
        // Installed for past dates too. There the loan must still show -99500 or 0, which proves
        // that the finance plan is asked for future dates only.
        ShellDienste().KreditStand = [](int, double) { return -98000.0; };
        TKontenlisteBlock block;
        block.Stichtag = c.stichtag;
        // The IDs are deliberately out of numeric order: the rows have to follow the list, so
        // Online (4) comes before Giro (1).
        block.LoadKonten(QStringLiteral("KontoID in (4,1,2,5)"));
        // The services are shared by the whole process. They are cleared before the first ASSERT,
        // because a failing ASSERT leaves the test at once and would hand the stubs on to the next
        // one.
        ShellDienste() = TShellDienste{};
        ASSERT_EQ(block.Zeilen.size(), 4);
        EXPECT_EQ(block.Zeilen[0].Kontoname, QStringLiteral("Online")) << "order of the block's list";
        EXPECT_EQ(block.Zeilen[1].Kontoname, QStringLiteral("Giro"));
        const TKontoZeile &online = block.Zeilen[0], &giro = block.Zeilen[1], &hypothek = block.Zeilen[2], &nie = block.Zeilen[3];
        EXPECT_EQ(online.DspKontostand, c.online);
        EXPECT_EQ(giro.DspKontostand, c.giro);
        EXPECT_EQ(hypothek.DspKontostand, c.hypothek);
        EXPECT_EQ(nie.DspKontostand, c.nie);
        EXPECT_EQ(giro.SaldoVom, c.giroVom);
        EXPECT_EQ(hypothek.SaldoVom, c.hypothekVom);
        EXPECT_EQ(nie.SaldoVom, c.nieVom);
        EXPECT_EQ(giro.OhneWert, c.ohneWert);
        EXPECT_FALSE(hypothek.OhneWert);
        EXPECT_EQ(TKontenlisteBlock::WertText(giro), c.ohneWert ? QStringLiteral("n/a") : TKontenlisteBlock::WertText(giro));
        EXPECT_EQ(block.Hinweis, c.ohneWert ? TKontenlisteBlock::ZukunftHinweis() : QString());
        // A row without a value adds 0 to the total, so the last case leaves just the loan's
        // -98000.
        EXPECT_DOUBLE_EQ(block.Vermoegen, c.giro + c.hypothek + c.online + c.nie);
        EXPECT_DOUBLE_EQ(block.Bargeld, c.giro + c.online + c.nie) << "a mortgage is no money account";
        EXPECT_FALSE(block.SaldoVomRot(giro));
    }
    // The account never asked shows the bookings' balance, and says so.
    TKontenlisteBlock heuteBlock;
    // No as-of date and no services this time. Account 5 is listed first and shows its booked
    // balance, account 4 the one from the bank; the hints have to name these two sources.
    heuteBlock.LoadKonten(QStringLiteral("KontoID in (5,4)"));
    ASSERT_EQ(heuteBlock.Zeilen.size(), 2);
    EXPECT_EQ(TKontenlisteBlock::WertHint(heuteBlock.Zeilen[0]), QStringLiteral("Errechneter Kontostand"));
    EXPECT_EQ(TKontenlisteBlock::WertHint(heuteBlock.Zeilen[1]), QStringLiteral("Bank-Kontostand"));
}

// A date up to today can be answered from the bookings, so it needs no service. Beyond today a
// forecast has to be installed.
TEST_F(StartBlocks, AFutureAsOfDateNeedsTheForecast)
{
    EXPECT_TRUE(TKontenlisteBlock::StichtagZeigbar(0));
    // Less than a second before midnight still counts as today, although the clock stands at noon;
    // the comparison is by whole days.
    EXPECT_TRUE(TKontenlisteBlock::StichtagZeigbar(Day(2026, 3, 10, 0.99999)));
    EXPECT_FALSE(TKontenlisteBlock::StichtagZeigbar(Day(2026, 3, 11)));
    // The mere presence of the function decides: it returns 0 for every account, and the far date
    // is accepted all the same.
    ShellDienste().PrognoseSaldo = [](int, double) { return 0.0; };
    EXPECT_TRUE(TKontenlisteBlock::StichtagZeigbar(Day(2099, 1, 1)));
    ShellDienste() = TShellDienste{};
}

TEST_F(StartBlocks, AccountTextsAndEmptyFilter)
{
    // An empty filter selects no account. The list then takes no height at all, not even that of a
    // heading.
    TKontenlisteBlock leer;
    leer.LoadKonten(QString());
    EXPECT_TRUE(leer.Zeilen.isEmpty());
    EXPECT_EQ(leer.GridHoehe(18, false), 0);
    EXPECT_EQ(leer.Vermoegen, 0);

    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, Kontostand, SaldoVom) VALUES "
                        "(1, 'Giro', 100, 0, -1234.5, %1)").arg(Day(2026, 3, 2, 0.5)));
    TKontenlisteBlock block;
    block.LoadKonten(QStringLiteral("KontoID in (1)"));
    ASSERT_EQ(block.Zeilen.size(), 1);
    // Amounts are shown the German way, with a point for thousands, a comma for decimals and two
    // digits after it: -1234.5 becomes -1.234,50.
    EXPECT_EQ(TKontenlisteBlock::WertText(block.Zeilen[0]), QStringLiteral("-1.234,50 €"));
    // The date carries its year (a balance can be old); the time only where there is one.
    EXPECT_EQ(TKontenlisteBlock::DatumText(block.Zeilen[0].SaldoVom), QStringLiteral("02.03.2026, 12:00"));
    EXPECT_EQ(TKontenlisteBlock::DatumText(Day(2025, 12, 17, 0.0)), QStringLiteral("17.12.2025"));
    // A value date's seconds (the order of a day's bookings) are no time; an offline account shows none.
    EXPECT_EQ(TKontenlisteBlock::DatumText(Day(2026, 11, 30, 2.0 / 86400)), QStringLiteral("30.11.2026"));
    // The second argument switches the time off, so noon is dropped here although it would be
    // shown by default.
    EXPECT_EQ(TKontenlisteBlock::DatumText(Day(2026, 11, 30, 0.5), false), QStringLiteral("30.11.2026"));
    // Day number 0 stands for a missing date and must not be printed as a calendar day.
    EXPECT_EQ(TKontenlisteBlock::DatumText(0), QStringLiteral("n/a"));
    EXPECT_EQ(TKontenlisteBlock::WertHint(block.Zeilen[0]), QStringLiteral("Errechneter Kontostand"));
    // One account takes two lines, the heading and its row. Each is one pixel higher than the
    // given 18, or two pixels higher with the flag set: 38 and 40.
    EXPECT_EQ(block.GridHoehe(18, false), 2 * 19);
    EXPECT_EQ(block.GridHoehe(18, true), 2 * 20);

    // A filter is only ever a list of numbers.
    TKontenlisteBlock boese;
    // Account 1 exists and the first part of this text would match it. An empty list therefore
    // shows that the whole filter was refused, not shortened to its valid beginning.
    boese.LoadKonten(QStringLiteral("KontoID in (1) OR 1=1 --"));
    EXPECT_TRUE(boese.Zeilen.isEmpty());
}

// The block takes no filter and picks its accounts by type, so the Giro of type 100 stays out.
// With online access the bank's figure wins (12345, not the stored 10); without it the stored 300
// is shown.
TEST_F(StartBlocks, PointsAccountsShowTheirStoredOrBankBalance)
{
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, Kontostand, Bankkontostand) VALUES "
                        "(1, 'Giro', 100, 0, 5, 0), (7, 'Meilen', 601, 1, 10, 12345), (8, 'Punkte', 601, 0, 300, 0)"));
    TPunkteKontenBlock block;
    block.LoadKonten();
    ASSERT_EQ(block.Zeilen.size(), 2);
    EXPECT_EQ(TPunkteKontenBlock::WertText(block.Zeilen[0]), QStringLiteral("12.345 PKT"));
    EXPECT_EQ(TPunkteKontenBlock::WertText(block.Zeilen[1]), QStringLiteral("300 PKT"));
}

// ---- due payments ----

TEST_F(StartBlocks, DuePaymentsOverdueHorizonAndPlannedBookings)
{
    // Four payments around today: one due yesterday, one today, one almost a year ahead, and one
    // of Art 35, which counts as a planned booking and is due today.
    exec(QStringLiteral("INSERT INTO Termine (TerminID, Art, NextTermin, BetragEUR, Extern, SplittID, Empfaenger, Inhaberkontoname, KontoID) VALUES "
                        "(1, 10, %1, -50, 0, 0, 'Gestern', 'Giro', 1), (2, 10, %2, -60, 0, 0, 'Heute', 'Giro', 1), "
                        "(3, 10, %3, -70, 0, 0, 'Naechstes Jahr', 'Giro', 1), (4, 35, %2, -80, 0, 0, 'Planung', 'Giro', 1)")
             .arg(Day(2026, 3, 9)).arg(Day(2026, 3, 10)).arg(Day(2027, 3, 1)));
    // A horizont of 0 sets no limit. The flag virtuell means that planned bookings are hidden, and
    // schalter is the caption offering the opposite of the present state: while they are hidden it
    // reads "anzeigen".
    struct Case {
        const char* name;
        int horizont;
        bool virtuell;
        QStringList empfaenger;
        QString schalter;
    } cases[] = {
        {"Horizont 0: jedes Datum", 0, false, {"Gestern", "Heute", "Planung", "Naechstes Jahr"}, "Planungsbuchungen verbergen"},
        {"30 Tage", 30, false, {"Gestern", "Heute", "Planung"}, "Planungsbuchungen verbergen"},
        {"ohne Planungsbuchungen", 0, true, {"Gestern", "Heute", "Naechstes Jahr"}, "Planungsbuchungen anzeigen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setup reads this user setting, so it has to be set before the block is filled.
        ObjUser().SetVirtuell(c.virtuell);
        TZahlungenBlock block;
        block.Setup(QString(), c.horizont, 0);
        QStringList namen;
        for (const TZahlungZeile& z : block.Zeilen) {
            namen << z.Empfaenger;
            // A payment due today is not overdue yet; just the one dated yesterday is.
            EXPECT_EQ(z.Ueberfaellig, z.Empfaenger == QLatin1String("Gestern")) << qPrintable(z.Empfaenger);
        }
        // Both lists are sorted because this test is about which payments appear. Two of them
        // share a date, and their order is left open.
        namen.sort();
        QStringList erwartet = c.empfaenger;
        erwartet.sort();
        EXPECT_EQ(namen, erwartet);
        EXPECT_EQ(block.SchalterText(), c.schalter);
    }
    // The user settings are shared with later tests, so the default comes back here.
    ObjUser().SetVirtuell(false);

    TZahlungenBlock kompakt;
    // The four payments belong to account 1, so a filter on account 2 finds none. Payment number 2
    // does exist, so the empty result also shows that the list is not read as payment IDs.
    kompakt.Setup(QStringLiteral("(2)"), 0, 4, false);
    EXPECT_TRUE(kompakt.Zeilen.isEmpty());
    EXPECT_FALSE(kompakt.FooterSichtbar) << "mode 4 hides the footer whatever the flag";
    EXPECT_EQ(kompakt.GridHoehe(16), 0);
    EXPECT_EQ(TZahlungenBlock::TypText(1), QStringLiteral("Offener Posten"));
    EXPECT_EQ(TZahlungenBlock::TypText(10), QStringLiteral("Terminzahlung"));
}

// ---- budget ----

TEST(BudgetZeitraum, PeriodsAroundToday)
{
    // The length in months and today's month, with the expected start month, start year, end month
    // and end year. Periods are fixed to the calendar and do not start at today: the start month
    // is one more than the largest multiple of the length not above monat - 1. For 3 months in
    // May, 4 gives 3, so April to June. A length of 24 ends with the current year and starts in
    // January of the year before.
    struct Case {
        int perioden, monat, jahr;
        TBudgetZeitraum erwartet;
    } cases[] = {
        {2, 11, 2026, {11, 2026, 12, 2026}}, {2, 12, 2026, {11, 2026, 12, 2026}}, {2, 1, 2026, {1, 2026, 2, 2026}},
        {3, 5, 2026, {4, 2026, 6, 2026}},    {6, 8, 2026, {7, 2026, 12, 2026}},   {6, 6, 2026, {1, 2026, 6, 2026}},
        {12, 3, 2026, {1, 2026, 12, 2026}},  {24, 3, 2026, {1, 2025, 12, 2026}},  {1, 3, 2026, {3, 2026, 3, 2026}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perioden << " months in " << c.monat << "/" << c.jahr);
        const TBudgetZeitraum p = BudgetZeitraum(c.perioden, c.monat, c.jahr);
        EXPECT_EQ(p.StartMonat, c.erwartet.StartMonat);
        EXPECT_EQ(p.StartJahr, c.erwartet.StartJahr);
        EXPECT_EQ(p.EndMonat, c.erwartet.EndMonat);
        EXPECT_EQ(p.EndJahr, c.erwartet.EndJahr);
    }
}

TEST_F(StartBlocks, BudgetBarsOnTheDataFile)
{
    // Takes the categories already in the file off the start page, so that the block at the end
    // lists exactly the three inserted next.
    exec(QStringLiteral("UPDATE Kategorie SET Startseite=0"));
    // A negative BAM is a limit on expenses, and ZeitraumBAM gives its period: 3 is a quarter, 2
    // is two months. Kino has a budget of 0, which means it is watched without a limit.
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, Kategoriename, BaumID, SortierID, Startseite, BAM, ZeitraumBAM) VALUES "
                        "(9150, 'Lebensmittel', 1, 0, -1, -500, 3), (9151, 'Reisen', 1, 0, -1, -300, 2), (9152, 'Kino', 1, 0, -1, 0, 0)"));
    // The expected fill is for a bar 100 wide. It is capped at 98 but not scaled down to it, so
    // half the budget gives 50 and not 49. Red needs more than the limit: exactly 500 fills the
    // bar but stays normal.
    struct Case {
        const char* name;
        QDate heute;
        double gebucht; // in the quarter of Lebensmittel
        double ist;
        bool rot;
        int fuell;
    } cases[] = {
        {"600 von 500: voll minus 2, rot", QDate(2026, 3, 10), -600, -600, true, 98},
        {"250 von 500: halb", QDate(2026, 3, 10), -250, -250, false, 50},
        {"genau 500: nicht rot", QDate(2026, 3, 10), -500, -500, false, 98},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty table, otherwise the bookings of the case before would be
        // added to its sum.
        exec(QStringLiteral("DELETE FROM Buchung"));
        Heute(c.heute.year(), c.heute.month(), c.heute.day());
        // The amount is split over January and March, so the full sum comes out only if the whole
        // quarter is counted and not just the current month.
        Buchung(id++, 1, c.gebucht / 2, Day(2026, 1, 15), 9150);
        Buchung(id++, 1, c.gebucht / 2, Day(2026, 3, 1), 9150);
        Buchung(id++, 1, -999, Day(2026, 4, 1), 9150); // next quarter
        // The second argument is the value the rows carry in Startseite; -1 makes it an expense
        // limit.
        const TBudgetBalken b = TBudgetBlock::Berechne(9150, -1);
        EXPECT_EQ(b.Ist, c.ist);
        EXPECT_EQ(b.Rot, c.rot);
        EXPECT_EQ(b.FuellBreite(100), c.fuell);
        EXPECT_TRUE(b.LimitText.startsWith(QStringLiteral("Ausgabengrenze bei: 500,00 € (vierteljährlich), erreicht ")))
            << qPrintable(b.LimitText);
    }

    // Two-month period: November and December count together, October does not.
    exec(QStringLiteral("DELETE FROM Buchung"));
    // The day before the period starts: this -100 must not be counted.
    Buchung(10, 1, -100, Day(2026, 10, 31), 9151);
    Buchung(11, 1, -50, Day(2026, 11, 1), 9151);
    // Late on the last day still belongs to the period, so the sum is -50 - 70 = -120.
    Buchung(12, 1, -70, Day(2026, 12, 31, 0.9), 9151);
    // Today lies once in the first and once in the second month of the period; both have to lead
    // to the same November to December.
    for (const QDate heute : {QDate(2026, 11, 15), QDate(2026, 12, 20)}) {
        SCOPED_TRACE(heute.toString(Qt::ISODate).toStdString());
        Heute(heute.year(), heute.month(), heute.day());
        const TBudgetBalken b = TBudgetBlock::Berechne(9151, -1);
        EXPECT_EQ(b.Ist, -120);
        EXPECT_EQ(b.Periode.StartMonat, 11);
        EXPECT_EQ(b.Periode.EndMonat, 12);
        EXPECT_EQ(b.ZeitraumText, QStringLiteral("für zwei Monate"));
    }

    // Without a budget: this month's expenses, no limit.
    Heute(2026, 12, 20);
    const TBudgetBalken kino = TBudgetBlock::Berechne(9152, -1);
    EXPECT_EQ(kino.Budget, 0);
    EXPECT_TRUE(kino.LimitText.startsWith(QStringLiteral("Ausgaben in diesem Monat: "))) << qPrintable(kino.LimitText);

    // The block lists the watched categories ascending; switching makes an income limit and back.
    TBudgetBlock block;
    // The order is by name, not by ID: Kino (9152), Lebensmittel (9150), Reisen (9151).
    block.LoadBudgets();
    ASSERT_EQ(block.Balken.size(), 3);
    EXPECT_EQ(block.Balken[0].KategorieID, 9152);
    EXPECT_EQ(block.Balken[2].KategorieID, 9151);
    // The given 20 for the heading plus 62 for each bar, 206 in this case.
    EXPECT_EQ(block.PanelHoehe(20), 20 + 3 * 62);
    // The switch is written to the data file. The block keeps its old bars until LoadBudgets reads
    // them again.
    TBudgetBlock::Umschalten(9151);
    block.LoadBudgets();
    EXPECT_FALSE(block.Balken[2].Ausgaben);
    EXPECT_TRUE(block.Balken[2].LimitText.startsWith(QStringLiteral("Einnahmen"))) << qPrintable(block.Balken[2].LimitText);
    // Switching a second time has to restore the stored -1 exactly, since that value marks an
    // expense category.
    TBudgetBlock::Umschalten(9151);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Startseite FROM Kategorie WHERE KategorieID=9151")).toInt(), -1);
}

// ---- info centre ----

TEST_F(StartBlocks, InfoCentreListsCurrentOrAllMessages)
{
    // Adds a message valid from one day to another. Number, header, text and footer carry the same
    // n, so the joined entry shows which message it came from.
    auto add = [](int n, double von, double bis) {
        exec(QStringLiteral("INSERT INTO Info (MessageID, Header, Meldung, Footer, DateFrom, DateTo, Show) VALUES "
                            "('m%1', '<b>K%1</b>', 'M%1', 'F%1', %2, %3, 1)").arg(n).arg(von).arg(bis));
    };
    ObjUser().SetCheckForInfo(true);
    // Option 0 lists the messages valid today, option 1 the whole table.
    ObjUser().SetInfoCenterOption(0);
    TInfoCenterBlock leer;
    leer.LoadMeldungen();
    EXPECT_EQ(leer.Anzahl, 0);
    EXPECT_EQ(leer.PanelHoehe(), 150);
    // With no messages the list still holds one entry, a text of the block's own, which is not
    // counted in Anzahl.
    ASSERT_EQ(leer.Eintraege.size(), 1);
    EXPECT_TRUE(leer.Eintraege[0].startsWith(QStringLiteral("Das neue Informationscenter")));
    ObjUser().SetCheckForInfo(false);
    leer.LoadMeldungen();
    EXPECT_EQ(leer.Eintraege, QStringList{QStringLiteral("Das Informationscenter wurde deaktiviert!")});

    add(1, Day(2026, 3, 11), Day(2026, 12, 31)); // from tomorrow
    add(2, Day(2026, 1, 1), Day(2026, 3, 10));   // ends today
    add(3, Day(2026, 1, 1), Day(2026, 3, 9));    // ended yesterday
    // The check for messages is still switched off at this point, yet stored messages are listed.
    // The notice about the switch appears just where the list would otherwise be empty.
    TInfoCenterBlock block;
    block.LoadMeldungen();
    EXPECT_EQ(block.Ansicht, QStringLiteral("Aktuelle Informationen"));
    // The last day is inclusive, so message 2 is current while 1 starts tomorrow and 3 ended
    // yesterday. An entry is header, text and footer joined without a separator.
    EXPECT_EQ(block.Eintraege, QStringList{QStringLiteral("<b>K2</b>M2F2")});
    ObjUser().SetInfoCenterOption(1);
    block.LoadMeldungen();
    EXPECT_EQ(block.Ansicht, QStringLiteral("Alle Informationen"));
    EXPECT_EQ(block.Anzahl, 3);
    add(4, Day(2026, 1, 1), Day(2026, 6, 1));
    block.LoadMeldungen();
    EXPECT_EQ(block.PanelHoehe(), 200) << "counted up to 3";
    ObjUser().SetInfoCenterOption(0);

    // Links inside a message open only when they are web addresses. The other schemes listed here,
    // including the program's own command links, have to be refused.
    for (const auto& [link, ok] : {std::pair{"https://bank.example/info", true}, {"http://bank.example", true},
                                   {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                                   {"programmbefehl_mDTOpen", false}, {"mailto:a@b.example", false}})
        EXPECT_EQ(InfoLinkErlaubt(QString::fromLatin1(link)), ok) << link;
}

// ---- clicks on account rows ----

TEST(KontoKlick, EachCellAsksForItsJob)
{
    // Builds a row with just the fields that matter for a click. The numbers are, in order:
    // account type, statement, balance and order capability, and online access.
    const auto zeile = [](int typ, int umsatz, int salden, int auftrag, int online) {
        TKontoZeile z;
        z.KontoID = 1;
        z.KontoTyp = typ;
        z.umsatzabfrage = umsatz;
        z.saldenabfrage = salden;
        z.auftrag = auftrag;
        z.onlinezugang = online;
        return z;
    };
    // The action depends on the clicked column, the account type and the row's capabilities
    // together. Types 401 and 502 carry the same numbers, yet the order column opens the holding
    // for one and does nothing for the other. A money account whose statement capability is 0
    // ignores the click that starts a query when it is 1.
    struct Case {
        const char* name;
        TKontoZeile z;
        const char* spalte;
        TKontoKlick erwartet;
    } cases[] = {
        {"name of a money account", zeile(100, 0, 0, 0, 0), "Kontoname", TKontoKlick::Buchungscenter},
        {"name of a depot", zeile(501, 2, 2, 2, 1), "Kontoname", TKontoKlick::Portfolio},
        {"depot statement column", zeile(501, 2, 2, 2, 1), "umsatzabfrage", TKontoKlick::Depotstatus},
        {"depot balance column", zeile(501, 2, 2, 2, 1), "saldenabfrage", TKontoKlick::Depotstatus},
        {"money card", zeile(103, 3, 0, 0, 0), "umsatzabfrage", TKontoKlick::Geldkarte},
        {"online statement", zeile(100, 1, 1, 1, 1), "umsatzabfrage", TKontoKlick::Umsatzabfrage},
        {"online balance", zeile(100, 1, 1, 1, 1), "saldenabfrage", TKontoKlick::Saldoabfrage},
        {"offline statement", zeile(100, 0, 0, 0, 0), "umsatzabfrage", TKontoKlick::Nichts},
        {"order of an online account", zeile(100, 1, 1, 1, 1), "auftrag", TKontoKlick::NeuerAuftrag},
        {"order of an offline account: a receipt", zeile(100, 0, 0, 0, 0), "auftrag", TKontoKlick::NeuerBeleg},
        {"holding", zeile(401, 0, 0, 2, 0), "auftrag", TKontoKlick::Holding},
        {"securities order", zeile(501, 2, 2, 2, 1), "auftrag", TKontoKlick::NeueOrder},
        {"other asset", zeile(502, 0, 0, 2, 0), "auftrag", TKontoKlick::Nichts},
        {"value column", zeile(100, 1, 1, 1, 1), "DspKontostand", TKontoKlick::Nichts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KontoKlickAktion(c.z, QString::fromLatin1(c.spalte)), c.erwartet);
    }
    // This account can fetch statements but not balances, so the hint has to be chosen by column:
    // one says it is impossible offline, the other offers the query.
    TKontoZeile z = zeile(100, 1, 0, 1, 2);
    EXPECT_EQ(TKontenlisteBlock::SpaltenHint(z, QStringLiteral("saldenabfrage")), QStringLiteral("Für Offline nicht möglich."));
    EXPECT_EQ(TKontenlisteBlock::SpaltenHint(z, QStringLiteral("umsatzabfrage")), QStringLiteral("Eine Umsatzabfrage ausführen"));
    EXPECT_EQ(TKontenlisteBlock::SpaltenHint(z, QStringLiteral("auftrag")), QStringLiteral("Einen neuen Auftrag erstellen."));
    EXPECT_TRUE(TKontenlisteBlock::SpaltenHint(z, QStringLiteral("onlinezugang")).startsWith(QStringLiteral("Das Konto hat den Zugang: ")));
}

// ---- evaluation ----

TEST_F(StartBlocks, EvaluationShowsGroupsOfItsReportRow)
{
    // Report 3 as a category evaluation of every booking, with single bookings as second grouping.
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, BerichtTitel = 'Ausgaben', BerichtBeschreibung = 'Nach Kategorien', "
                        "Vertikal = 0, Horizontal = 2, Horizontal2 = 1, BetragEinAus = 2, Zeitraum = 0, Konto = '', Empfaenger = '', "
                        "Art = '', Kategorie1 = '', Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', Kategorie5 = '', Mwst = '', "
                        "Freitext = '', BetragFilterBuchung = 0, Sort = '' WHERE BerichtID = 3"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (1, 'Giro', 100)"));
    // Two rents of -10 and -15 have to fall into one group of -25; the salary forms the second
    // group.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, KategorieID1, "
                        "Kategorie1) VALUES (1, 1, -10, %1, %1, 3, 0, 500, 'Miete'), (2, 1, -15, %1, %1, 3, 0, 500, 'Miete'), "
                        "(3, 1, 2000, %1, %1, 3, 0, 501, 'Gehalt')").arg(Day(2026, 3, 1)));
    TAuswertungBlock block;
    block.LoadBericht(3);
    EXPECT_EQ(block.Meldung, QString());
    EXPECT_EQ(block.Titel, QStringLiteral("Ausgaben"));
    EXPECT_EQ(block.Ueberschrift, QStringLiteral("Nach Kategorien"));
    ASSERT_EQ(block.Zeilen.size(), 2) << "groups only, not one row per booking";
    // Looked up by name, so the order of the groups is not part of this check.
    QHash<QString, double> summen;
    for (const TAuswertungZeile& z : block.Zeilen)
        summen.insert(z.Name, z.Summe);
    EXPECT_DOUBLE_EQ(summen.value(QStringLiteral("Miete")), -25);
    EXPECT_DOUBLE_EQ(summen.value(QStringLiteral("Gehalt")), 2000);
    EXPECT_EQ(block.PanelHoehe(40), 290);

    // The same block is loaded again without bookings. The rows of the first load have to
    // disappear, and the message explains the empty block.
    exec(QStringLiteral("DELETE FROM Buchung"));
    block.LoadBericht(3);
    EXPECT_TRUE(block.Zeilen.isEmpty());
    EXPECT_EQ(block.Meldung, TAuswertungBlock::KeineDaten());
    // A report whose view has no sums cannot be shown as groups.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, KategorieID1) "
                        "VALUES (1, 1, -10, %1, %1, 3, 0, 500)").arg(Day(2026, 3, 1)));
    exec(QStringLiteral("UPDATE Berichte SET Vertikal = 1 WHERE BerichtID = 3"));
    block.LoadBericht(3);
    EXPECT_EQ(block.Meldung, TAuswertungBlock::DatenFehler());
    // A report ID that does not exist reads like a report without data and replaces the error text
    // of the load before.
    block.LoadBericht(999999);
    EXPECT_EQ(block.Meldung, TAuswertungBlock::KeineDaten());
}

// One report row is changed step by step and loaded into the same block each time, so this also
// checks that nothing of the previous chart is left behind.
TEST_F(StartBlocks, EvaluationChartHoldsTheGroupsAsSeriesAndPoints)
{
    // BerichtForm 2 asks for a pie and BetragEinAus 1 for expenses only. Restsumme 5 is the
    // percentage below which parts are merged, and BerichtSort 2 sorts descending.
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, BerichtForm = 2, Vertikal = 0, Horizontal = 2, Horizontal2 = 0, "
                        "BetragEinAus = 1, BetragFilterBuchung = 0, Restsumme = 5, BerichtSort = 2, Zeitraum = 0, Konto = '', "
                        "Empfaenger = '', Art = '', Kategorie1 = '', Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', "
                        "Kategorie5 = '', Mwst = '', Freitext = '', Sort = '' WHERE BerichtID = 3"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (1, 'Giro', 100)"));
    // The expenses add up to 1000, so the limit of 5 % is 50. Kaffee with 10 and Zeitung with 20
    // fall below it and become a part of 30; Strom with 70 and Miete with 900 stay. The salary is
    // not an expense and takes no part in the total.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, KategorieID1, "
                        "Kategorie1) VALUES (1, 1, 2000, %1, %1, 3, 0, 501, 'Gehalt'), (2, 1, -900, %2, %2, 3, 0, 500, 'Miete'), "
                        "(3, 1, -10, %2, %2, 3, 0, 502, 'Kaffee'), (4, 1, -20, %2, %2, 3, 0, 503, 'Zeitung'), "
                        "(5, 1, -70, %2, %2, 3, 0, 504, 'Strom')")
             .arg(Day(2026, 3, 1))
             .arg(Day(2026, 4, 2)));
    // Reduces a series to label and value; positions and colours are checked separately.
    const auto punkte = [](const TDiagrammSerie& s) {
        QList<std::pair<QString, double>> l;
        for (const TDiagrammPunkt& p : s.Punkte)
            l.append({p.Label, p.Wert});
        return l;
    };
    using P = QList<std::pair<QString, double>>;

    // Pie of expenses by category: parts below 5 % of the total merge, the rest is sorted descending, X renumbered.
    TAuswertungBlock block;
    block.LoadBericht(3);
    ASSERT_TRUE(block.Diagramm);
    ASSERT_EQ(block.Serien.size(), 1);
    EXPECT_EQ(punkte(block.Serien[0]), (P{{"Miete", 900}, {"Strom", 70}, {"Restsumme", 30}}));
    // A set drops duplicates, so its size equals the number of points only if no colour is used
    // twice.
    QSet<QRgb> farben;
    for (int i = 0; i < block.Serien[0].Punkte.size(); ++i) {
        EXPECT_EQ(block.Serien[0].Punkte[i].X, i);
        farben.insert(block.Serien[0].Punkte[i].Farbe.rgb());
    }
    EXPECT_EQ(farben.size(), 3) << "each point has its own colour";

    // Without a percentage nothing merges; ascending order.
    exec(QStringLiteral("UPDATE Berichte SET Restsumme = 0, BerichtSort = 1 WHERE BerichtID = 3"));
    block.LoadBericht(3);
    EXPECT_EQ(punkte(block.Serien[0]), (P{{"Kaffee", 10}, {"Zeitung", 20}, {"Strom", 70}, {"Miete", 900}}));

    // Bars by month split into income and expenses: two series in their colours, X the day.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 1, Horizontal = 9, Horizontal2 = 8, BetragEinAus = 2 WHERE BerichtID = 3"));
    block.LoadBericht(3);
    ASSERT_TRUE(block.Diagramm);
    ASSERT_EQ(block.Serien.size(), 2);
    EXPECT_TRUE(block.LegendeZeigtSerien());
    EXPECT_EQ(block.Serien[0].Titel, QStringLiteral("Einnahmen"));
    EXPECT_EQ(block.Serien[0].Farbe, QColor(66, 185, 32));
    EXPECT_EQ(block.Serien[1].Titel, QStringLiteral("Ausgaben"));
    EXPECT_EQ(block.Serien[1].Farbe, QColor(122, 161, 230));
    // Both series have a point for both months, with 0 where nothing was booked, so the bars of a
    // month stand side by side.
    ASSERT_EQ(block.Serien[0].Punkte.size(), 2);
    ASSERT_EQ(block.Serien[1].Punkte.size(), 2);
    EXPECT_EQ(block.Serien[0].Punkte[0].Wert, 2000);
    EXPECT_EQ(block.Serien[0].Punkte[1].Wert, 0);
    EXPECT_EQ(block.Serien[1].Punkte[0].Wert, 0);
    // April's expenses of 900, 10, 20 and 70 together. The sign is turned because the series
    // itself already says that these are expenses.
    EXPECT_EQ(block.Serien[1].Punkte[1].Wert, 1000) << "expenses as positive values";
    // X holds a day number inside the month, not a running index as in the pie.
    EXPECT_EQ(dateFromDayNumber(block.Serien[0].Punkte[0].X).month(), 3);
    EXPECT_EQ(dateFromDayNumber(block.Serien[0].Punkte[1].X).month(), 4);
    EXPECT_NE(block.Serien[0].Punkte[0].Label, block.Serien[0].Punkte[1].Label);

    // A table report shows the grid.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 0, Horizontal2 = 0 WHERE BerichtID = 3"));
    // The block showed a chart a moment ago, so the flag has to be cleared again by this load.
    block.LoadBericht(3);
    EXPECT_FALSE(block.Diagramm);
    EXPECT_FALSE(block.Zeilen.isEmpty());
}

TEST_F(StartBlocks, EvaluationSplitsOverTimeIntoSeriesPerAccountPayeeOrCategory)
{
    // Today lies after the report period, so its days are history and no forecast is involved.
    Heute(2026, 6, 1);
    // March and April as a free period; the February salary only counts in the opening balances.
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, Vertikal = 0, BetragEinAus = 2, BetragFilterBuchung = 0, Restsumme = 0, "
                        "BerichtSort = 0, Zeitraum = 11, DatumMin = %1, DatumMax = %2, Konto = '', Empfaenger = '', Art = '', "
                        "Kategorie1 = '', Kategorie2 = '', Kategorie3 = '', Kategorie4 = '', Kategorie5 = '', Mwst = '', "
                        "Freitext = '', Sort = '', Gestuft = 0, b3D = 0, Marks = 0 WHERE BerichtID = 3")
             .arg(Day(2026, 3, 1))
             .arg(Day(2026, 4, 30)));
    // The depot has type 500. It must get no balance series of its own, because only types below
    // 400 count as money here.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (1, 'Giro', 100), "
                        "(2, 'Spar', 100), (3, 'Depot', 500)"));
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (7, 'Vermieter'), (8, 'Bank')"));
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, Kategoriename, BaumID, SortierID) VALUES (9500, 'Wohnen', 1, 0), "
                        "(9501, 'Zinsen', 1, 0)"));
    // Unlike the fixture's Buchung this one also fills the booking date and the payee, which the
    // groupings below need.
    const auto buchung = [](int id, int konto, double betrag, QDate tag, int adresse, int kategorie) {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Standort, SplittID, "
                            "EmpfAdressID, KategorieID1) VALUES (%1, %2, %3, %4, %4, 3, 0, %5, %6)")
                 .arg(id).arg(konto).arg(betrag, 0, 'f', 2).arg(toDayNumber(tag)).arg(adresse).arg(kategorie));
    };
    // Lies before the period, so it gives no point but raises Giro's opening balance to 1000.
    buchung(1, 1, 1000, QDate(2026, 2, 15), 0, 0);
    buchung(2, 1, -200, QDate(2026, 3, 5), 7, 9500);
    buchung(3, 2, 50, QDate(2026, 3, 10), 8, 9501);
    buchung(4, 1, -300, QDate(2026, 4, 2), 7, 9500);
    buchung(5, 2, 50, QDate(2026, 4, 10), 8, 9501);
    // Brings Stand in line with the five rows, so the balance curves come out the same whether
    // they are read from it or summed.
    Laufend();

    // An expected series. The flag flaeche is set just for the total, which is drawn as an area;
    // the others are lines, bars or pie parts.
    struct Serie {
        QString titel;
        QList<double> werte;
        bool flaeche = false;
    };
    // The report fields that change per case. A form of 1 is bars, 2 a pie, 3 a curve. The field
    // horizontal2 splits by account or booking (1), payee (2) or category (3), and gesamtverlauf
    // chooses accounts only (0), accounts and total (1) or the total alone (2).
    struct Fall {
        const char* name;
        int form, horizontal, horizontal2, gesamtverlauf;
        QString konto;
        QList<Serie> serien;
        int linienBreite;
    };
    const QString alle = QStringLiteral("Alle angezeigten Konten");
    // Giro opens at 1000 and goes to 800 and 500; Spar opens at 0 and goes to 50 and 100. The
    // total has a point for each booking: 1000 - 200 = 800, + 50 = 850, - 300 = 550, + 50 = 600.
    // Payees and categories show the plain amounts instead of balances. Lines are 2 wide, but 1 as
    // soon as the total is drawn.
    const QList<Fall> faelle = {
        // Running balances per account of type below 400, from the balance before the period.
        {"balances per account", 3, 9, 1, 0, {}, {{"Giro", {800, 500}}, {"Spar", {50, 100}}}, 2},
        {"listed account only", 3, 9, 1, 0, "(2)", {{"Spar", {50, 100}}}, 2},
        {"with the total", 3, 9, 1, 1, {}, {{"Giro", {800, 500}}, {"Spar", {50, 100}}, {alle, {800, 850, 550, 600}, true}}, 1},
        {"total only", 3, 9, 1, 2, {}, {{alle, {800, 850, 550, 600}, true}}, 1},
        // By day the last balance holds until the end of the free period.
        {"total by day closes the period", 3, 7, 1, 2, {}, {{alle, {800, 850, 550, 600, 600}, true}}, 1},
        {"all bookings as bars", 1, 9, 1, 0, {}, {{"Alle Buchungen", {-200, 50, -300, 50}}}, 2},
        {"all bookings as pie", 2, 9, 1, 0, {}, {{"Alle Buchungen", {-200, 50, -300, 50}}}, 2},
        {"per payee", 1, 9, 2, 0, {}, {{"Vermieter", {-200, -300}}, {"Bank", {50, 50}}}, 2},
        {"per category", 3, 9, 3, 0, {}, {{"Wohnen", {-200, -300}}, {"Zinsen", {50, 50}}}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every field that differs between cases is written each time, so no case depends on the
        // one before it.
        exec(QStringLiteral("UPDATE Berichte SET BerichtForm = %1, Horizontal = %2, Horizontal2 = %3, Gesamtverlauf = %4, "
                            "Konto = '%5' WHERE BerichtID = 3")
                 .arg(f.form).arg(f.horizontal).arg(f.horizontal2).arg(f.gesamtverlauf).arg(f.konto));
        TAuswertungBlock block;
        block.LoadBericht(3);
        // The block's message is printed on failure because it says why no chart came about.
        ASSERT_TRUE(block.Diagramm) << block.Meldung.toStdString();
        ASSERT_EQ(block.Serien.size(), f.serien.size());
        for (qsizetype i = 0; i < f.serien.size(); ++i) {
            const TDiagrammSerie& s = block.Serien[i];
            EXPECT_EQ(s.Titel, f.serien[i].titel);
            QList<double> werte;
            for (const TDiagrammPunkt& p : s.Punkte)
                werte << p.Wert;
            EXPECT_EQ(werte, f.serien[i].werte) << s.Titel.toStdString();
            EXPECT_EQ(s.Flaeche, f.serien[i].flaeche);
            EXPECT_EQ(s.LinienBreite, f.linienBreite);
            // The palette goes by position in the chart. The total has its fixed colour and comes
            // last, so it does not shift the colours of the accounts.
            EXPECT_EQ(s.Farbe, s.Flaeche ? QColor(122, 161, 230) : TAuswertungBlock::Palette(int(i)));
        }
        // The end of the case name selects this extra check, so keep it when renaming the case.
        // The closing point has to sit on the last day of the period, not on the last booking.
        if (QString(f.name).endsWith(QLatin1String("closes the period"))) {
            EXPECT_EQ(block.Serien[0].Punkte.last().X, Day(2026, 4, 30));
        }
    }

    // Two bookings of one day make one point of the balance curve by day: the day's closing balance.
    buchung(6, 2, 25, QDate(2026, 4, 2), 8, 9501);
    // The new row of 2 April also raises Spar's balance of 10 April from 100 to 125, so the
    // running balances have to be built again.
    Laufend();
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 3, Horizontal = 7, Horizontal2 = 1, Gesamtverlauf = 2, Konto = '' "
                        "WHERE BerichtID = 3"));
    {
        TAuswertungBlock tage;
        tage.LoadBericht(3);
        ASSERT_EQ(tage.Serien.size(), 1);
        QList<double> werte;
        for (const TDiagrammPunkt& p : tage.Serien[0].Punkte)
            werte << p.Wert;
        // 2 April now holds -300 and +25 and gives one point: 850 - 300 + 25 = 575. Then 10 April
        // adds 50 to make 625, and the last point repeats that at the end of the period.
        EXPECT_EQ(werte, (QList<double>{800, 850, 575, 625, 625}));
    }

    // Payees of the report's own list, in its order; a payee without bookings has no points.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm = 1, Horizontal = 9, Horizontal2 = 2, Empfaenger = '(8,99)' WHERE BerichtID = 3"));
    TAuswertungBlock block;
    block.LoadBericht(3);
    // The list alone decides the series: Vermieter has bookings but is not named, and 99 is named
    // but has no address, so it appears as unknown.
    ASSERT_EQ(block.Serien.size(), 2);
    EXPECT_EQ(block.Serien[0].Titel, QStringLiteral("Bank"));
    EXPECT_EQ(block.Serien[1].Titel, QStringLiteral("Unbekannt"));
    EXPECT_TRUE(block.Serien[1].Punkte.isEmpty());
}

// Compares two ways to the same curve: reading the kept running balances, and summing the
// bookings. Both have to agree in message, titles, labels, days and amounts over many irregular
// rows. The last part spoils the kept balances to prove which way is really taken.
TEST_F(StartBlocks, BalanceCurveFromRunningBalancesEqualsTheGroupingQuery)
{
    Heute(2026, 6, 15);
    // Three money accounts of different types, a points account and a depot, to show that both
    // ways leave out the same accounts.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang) VALUES (1, 'Giro', 100, "
                        "'EUR', 0), (2, 'Spar', 200, 'EUR', 0), (3, 'Karte', 300, 'EUR', 0), (4, 'Punkte', 601, 'EUR', 0), "
                        "(5, 'Depot', 500, 'EUR', 0)"));
    // The rows go through the program's own booking action here. Laufend is not called in this
    // test, so Stand holds what the program itself kept.
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_NE(b, nullptr);
    // Creates a booking the way the program does and returns its ID, which the parts of a split
    // booking need to name their parent. The object r carries the request and a the answer.
    const auto neu = [b](int konto, double betrag, double valuta, int standort = 3, int kategorie = 0, int splitt = 0) {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), splitt ? QStringLiteral("Splittbuchung") : QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), konto);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), valuta);
        r.AddInteger(QStringLiteral("Standort"), standort);
        r.AddInteger(QStringLiteral("KategorieID1"), kategorie);
        if (splitt)
            r.AddInteger(QStringLiteral("SplittID"), splitt);
        // A problem is to come back in RC, which is checked below, instead of being shown on
        // screen.
        r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        b->ExecuteAktion(r, a);
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
        return a.GetInteger(QStringLiteral("BuchungID"));
    };
    // Opening balances, several bookings a day, late and early in the day, in every account kind.
    int n = 0;
    // Every third day from before the report year until after today, so that opening balances, the
    // period itself and later bookings are all covered.
    for (double tag = Day(2025, 11, 20); tag < Day(2026, 7, 20); tag += 3) {
        for (int konto = 1; konto <= 5; ++konto) {
            // Leaves out one or two accounts each day, so there are days on which some balances
            // have to be carried on from an earlier booking.
            if ((int(tag) + konto) % 4 == 0)
                continue;
            // The amounts look random but are the same in every run, between -200.00 and 200.00: n
            // = 0 gives -200.00 and n = 1 gives -120.81. The time moves from 0 to 0.8 of the day,
            // so it never reaches the next one.
            neu(konto, ((n * 7919) % 40001 - 20000) / 100.0, tag + 0.1 * (n % 9));
            ++n;
        }
    }
    // Planned rows, also on days without real ones and in the future; orders do not count.
    neu(1, -75.5, Day(2026, 2, 2, 0.5), 2);
    neu(2, 120, Day(2026, 3, 31), 2);
    // Standort 1 is an order. Its large amount would be plain to see in the curve if it were
    // counted.
    neu(1, 999, Day(2026, 4, 1), 1);
    neu(3, -40, Day(2026, 8, 1), 2);
    // Transfers both ways and split bookings whose parts add up to the parent, real and planned.
    neu(1, -500, Day(2026, 1, 10, 0.3), 3, 2);
    neu(2, 500, Day(2026, 1, 10, 0.3), 3, 2);
    // The parent of -100 comes first because its ID goes into the parts of -60 and -40. A curve
    // has to take either the parent or its parts; taking both would count 200.
    const auto splitt = [&](int konto, double valuta, int standort) {
        const int kopf = neu(konto, -100, valuta, standort, 1);
        neu(konto, -60, valuta, standort, 500, kopf);
        neu(konto, -40, valuta, standort, 501, kopf);
    };
    splitt(1, Day(2026, 1, 4, 0.2), 3);
    splitt(3, Day(2026, 5, 5), 3);
    splitt(2, Day(2026, 2, 12), 2);
    // Sets up a balance curve by day. The dates matter only to the cases with a free period
    // (Zeitraum 11); the other cases bring their own period.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal = 7, Horizontal2 = 1, BerichtForm = 3, DatumMin = %1, DatumMax = %2 "
                        "WHERE BerichtID = 3")
             .arg(Day(2026, 1, 1))
             .arg(Day(2026, 3, 15)));

    using Punkte = QList<std::tuple<QString, double, double, qint64>>;
    // Loads the report in one of the two ways and turns the chart into plain lists that can be
    // compared as a whole.
    const auto laden = [](bool ausStaenden) {
        // The setting has to be in place before LoadBericht. It stays set afterwards, which is why
        // the test puts it back at the end.
        ObjUser().SetSaldoBerechnung(ausStaenden);
        TAuswertungBlock block;
        block.LoadBericht(3);
        QList<Punkte> serien;
        for (const TDiagrammSerie& s : block.Serien) {
            // The first entry of each list carries the title, so a wrong name also fails the
            // comparison.
            Punkte p{{s.Titel, 0, 0, 0}};
            // Amounts are compared in whole cents: adding in a different order may change the last
            // bits of a double without the balance being different.
            for (const TDiagrammPunkt& q : s.Punkte)
                p.append({q.Label, q.X, 0, std::llround(q.Wert * 100)});
            serien << p;
        }
        return std::make_pair(block.Meldung, serien);
    };
    // A berichtTyp of 1 evaluates the parts of a split booking and 3 the parents; both have to
    // give the same balances.
    struct Fall {
        const char* name;
        int berichtTyp, zeitraum, gesamtverlauf;
        const char* konto;
    };
    const Fall faelle[] = {
        {"this year, total, split parts in place of parents", 1, 4, 2, ""},
        {"this year, per account and total", 1, 4, 1, ""},
        {"free period, listed accounts", 1, 11, 0, "(1,3,4)"},
        {"every booking, split parents", 3, 0, 2, ""},
        {"last year, total", 3, 9, 2, ""},
        {"a period without bookings", 1, 11, 2, "(5)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = %1, Zeitraum = %2, Gesamtverlauf = %3, Konto = '%4' WHERE BerichtID = 3")
                 .arg(f.berichtTyp)
                 .arg(f.zeitraum)
                 .arg(f.gesamtverlauf)
                 .arg(QString::fromLatin1(f.konto)));
        // The summed curve is the reference, since it does not depend on Stand.
        const auto abfrage = laden(false);
        const auto staende = laden(true);
        EXPECT_EQ(staende.first, abfrage.first);
        EXPECT_EQ(staende.second, abfrage.second);
        // Two empty charts would also be equal, so the other cases must have points: more than
        // three entries means the title and at least three points. Account 5 is a depot and may
        // give nothing.
        if (QString::fromLatin1(f.konto) != QLatin1String("(5)")) {
            ASSERT_FALSE(abfrage.second.isEmpty());
            EXPECT_GT(abfrage.second.first().size(), 3) << "the curve has points";
        }
    }

    // With the upkeep switched off the running balances may be stale: the curve is summed then.
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 1, Zeitraum = 4, Gesamtverlauf = 2, Konto = '' WHERE BerichtID = 3"));
    const auto richtig = laden(false);
    // Makes every kept balance of account 1 wrong by 1000 without touching the bookings.
    exec(QStringLiteral("UPDATE Buchung SET Stand = Stand + 1000 WHERE KontoID = 1"));
    // Summing must not notice the change, while the next line has to see it; otherwise the
    // comparisons above would have tested the same way twice.
    EXPECT_EQ(laden(false), richtig);
    EXPECT_NE(laden(true), richtig) << "the running balances are read when they are kept";
    ObjUser().SetSaldoBerechnung(false);
}

// Works on series made by hand. The percentage is taken of the size of the total, so negative
// parts are judged like positive ones.
TEST(StartBlocksChart, MergeRestsummeKeepsNegativePartsAndLeavesAnEmptyTotalAlone)
{
    TDiagrammSerie s;
    // The total is -100, so the limit is 5: -3 and -1 are both below it and join to -4, while -96
    // stays.
    for (const auto& [label, wert] : QList<std::pair<QString, double>>{{"a", -96}, {"b", -3}, {"c", -1}})
        s.Punkte.append({label, 0, wert, {}});
    TAuswertungBlock::MergeRestsumme(s, 5);
    ASSERT_EQ(s.Punkte.size(), 2);
    EXPECT_EQ(s.Punkte[1].Label, QStringLiteral("Restsumme"));
    EXPECT_EQ(s.Punkte[1].Wert, -4);
    EXPECT_EQ(s.Punkte[1].X, 2);

    TDiagrammSerie null;
    // With a total of 0 there is no share to compute, so the single point keeps its place and is
    // not turned into a remainder.
    null.Punkte.append({QStringLiteral("x"), 0, 0, {}});
    TAuswertungBlock::MergeRestsumme(null, 5);
    EXPECT_EQ(null.Punkte.size(), 1);
    // The colours repeat, so a chart with many series still gets a valid one for each.
    EXPECT_EQ(TAuswertungBlock::Palette(30), TAuswertungBlock::Palette(0));
}

// ---- calendar ----

TEST_F(StartBlocks, ScheduleListTextsAndPlannedPayments)
{
    // WocheMonat 0 counts Turnus in months and -1 in weeks. The second payment is carried out by
    // the bank (Extern -1), the third is a planned one, and the fourth has no amount and must be
    // left out.
    exec(QStringLiteral("INSERT INTO Termine (TerminID, Art, NextTermin, BetragEUR, Extern, SplittID, Empfaenger, Inhaberkontoname, KontoID, "
                        "WocheMonat, Turnus, Nachfragen, NochFaellige) VALUES "
                        "(1, 10, %1, -50, 0, 0, 'Miete', 'Giro', 1, 0, 1, -1, 3), "
                        "(2, 11, %1, -50, -1, 0, 'Bank', 'Giro', 1, 0, 2, 0, 0), "
                        "(3, 35, %1, -80, 0, 0, 'Planung', 'Giro', 1, -1, 3, 0, 0), "
                        "(4, 10, %1, 0, 0, 0, 'Null', 'Giro', 1, 0, 1, 0, 0)")
             .arg(Day(2026, 4, 1)));
    ObjUser().SetVirtuell(false);
    TTerminBlock block;
    block.Init();
    ASSERT_EQ(block.Zeilen.size(), 3) << "an amount of 0 is no payment";
    // Looked up by payee, as the order of payments with the same date is not checked here.
    QHash<QString, TTerminZeile> zeilen;
    for (const TTerminZeile& z : block.Zeilen)
        zeilen.insert(z.Empfaenger, z);
    EXPECT_EQ(TTerminBlock::IntervallText(zeilen[QStringLiteral("Miete")].Intervall), QStringLiteral("Monatlich"));
    EXPECT_EQ(TTerminBlock::AusfuehrungText(zeilen[QStringLiteral("Miete")].Ausfuehrung), QStringLiteral("Noch 3 Ausführungen fällig"));
    // Several payments outstanding are marked red, whereas the value 0 checked at the end is not.
    EXPECT_TRUE(TTerminBlock::AusfuehrungRot(zeilen[QStringLiteral("Miete")].Ausfuehrung));
    EXPECT_EQ(TTerminBlock::IntervallText(zeilen[QStringLiteral("Bank")].Intervall), QStringLiteral("Alle 2 Monate"));
    EXPECT_EQ(TTerminBlock::BetragText(zeilen[QStringLiteral("Bank")].Betrag), QStringLiteral("50,00")) << "held at the bank: sign reversed";
    EXPECT_EQ(TTerminBlock::AusfuehrungText(zeilen[QStringLiteral("Bank")].Ausfuehrung), QStringLiteral("Externe Ausführung"));
    EXPECT_EQ(TTerminBlock::IntervallText(zeilen[QStringLiteral("Planung")].Intervall), QStringLiteral("Alle 3 Wochen"));
    // Four lines of 20 for the heading and the three payments, then the given 22 and another 20:
    // 122.
    EXPECT_EQ(block.PanelHoehe(20, 22), 4 * 20 + 22 + 20);

    ObjUser().SetVirtuell(true);
    block.Init();
    EXPECT_EQ(block.Zeilen.size(), 2) << "planned payments hidden";
    ObjUser().SetVirtuell(false);

    // The interval is a single number: up to 98 it counts weeks, and from 100 on it is 100 plus
    // the months, so 112 is yearly and 124 every two years. Both 0 and 100 mean once; 99, -1 and
    // 9999 are special values.
    for (const auto& [v, text] : {std::pair{9999, "Sonderintervall!"}, {99, "Autom."}, {100, "Einmalig"}, {112, "Jährlich"},
                                  {124, "Alle 2 Jahre"}, {-1, "Autom."}, {0, "Einmalig"}, {1, "Wöchentlich"}})
        EXPECT_EQ(TTerminBlock::IntervallText(v), QString::fromUtf8(text)) << v;
    EXPECT_EQ(TTerminBlock::AusfuehrungText(1), QStringLiteral("Fällig"));
    EXPECT_EQ(TTerminBlock::AusfuehrungText(-1), QStringLiteral("Automatische Ausführung"));
    EXPECT_FALSE(TTerminBlock::AusfuehrungRot(0));
}

// ---- tax preview ----

class TaxBlock : public StartBlocks {
protected:
    // Gives the tests a folder that is certain to hold no library, for the case of a failed load.
    QTemporaryDir dataDir;
    void SetUp() override
    {
        // The base comes first, because it creates the data file whose path is needed just below.
        StartBlocks::SetUp();
        // As the program installs it: the tax preview library computes on the open file.
        const QFileInfo fi(file());
        // Folder and name are kept apart: the folder ends with a slash, and the name has no
        // extension.
        DbState().folder = fi.absolutePath() + QLatin1Char('/');
        DbState().name = fi.completeBaseName();
        DbState().open = true;
        // An empty name means the library built with the tests. A given name is passed on
        // unchanged, which is how a test asks for one that does not exist.
        ShellDienste().RunSteuerCalcEx = [](const QString& library, int jahr, double& b1, double& b2) {
            return LadeSteuerCalcEx(library.isEmpty() ? QStringLiteral(PX_TAXVIEW_LIB) : library, jahr, b1, b2);
        };
        ShellDienste().RunSteuerJahrbereich = [](const QString& library, int& von, int& bis) {
            return LadeSteuerJahrbereich(library.isEmpty() ? QStringLiteral(PX_TAXVIEW_LIB) : library, von, bis);
        };
        ShellDienste().RunSteuerJahre = [](const QString& library, QList<int>& jahre) {
            return LadeSteuerJahre(library.isEmpty() ? QStringLiteral(PX_TAXVIEW_LIB) : library, jahre);
        };
    }
    void TearDown() override
    {
        ShellDienste().RunSteuerCalcEx = nullptr;
        ShellDienste().RunSteuerJahrbereich = nullptr;
        ShellDienste().RunSteuerJahre = nullptr;
        // The shell state and the user's tax year are shared objects too. They go back to empty
        // before the base takes the data file away, so later tests find neither an open file nor a
        // chosen year.
        DbState() = TDbShellState{};
        ObjUser().SetSteuerJahr(0);
        StartBlocks::TearDown();
    }
    // The year's household figures: a single employee born 1970.
    static void Steuerdaten(int jahr, double brutto, double lohnsteuer)
    {
        // Changes the row the year already has. For a year without a row this does nothing, so
        // such a row has to be copied in first.
        exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = %1, lohnsteuer1 = %2, geburtstag1 = 25689 WHERE steuerjahr = %3")
                 .arg(brutto, 0, 'f', 2).arg(lohnsteuer, 0, 'f', 2).arg(jahr));
    }
};

TEST_F(TaxBlock, RefundBackPaymentAndFailureFromTheStoredFigures)
{
    ObjUser().SetSteuerJahr(2005);
    // The tax of 8511.74 less 7000 already withheld leaves 1511.74 to pay, shown as 1512 in red.
    Steuerdaten(2005, 40000, 7000); // tax 8511.74
    TSteuerBlock block;
    block.Berechnen();
    EXPECT_EQ(block.Ergebnis, 1);
    EXPECT_TRUE(block.Erklaerung.contains(QStringLiteral("Einkommensteuer 2005."))) << qPrintable(block.Erklaerung);
    EXPECT_EQ(block.Bezeichnung, QStringLiteral("Zu erwartende Steuernachzahlung:"));
    EXPECT_EQ(block.Wert, QStringLiteral("1512 EUR"));
    EXPECT_TRUE(block.Rot);

    // Now more was withheld than is due: 9746.30 - 8511.74 = 1234.56, shown as a refund of 1235.
    // The same block is used, so caption and colour have to change back.
    Steuerdaten(2005, 40000, 9746.30); // refund 1234.56
    block.Berechnen();
    EXPECT_EQ(block.Bezeichnung, QStringLiteral("Zu erwartende Steuerrückerstattung:"));
    EXPECT_EQ(block.Wert, QStringLiteral("1235 EUR"));
    EXPECT_FALSE(block.Rot);

    // A missing library is no refund of 0 EUR.
    block.Berechnen(dataDir.filePath(QStringLiteral("fehlt")));
    EXPECT_EQ(block.Ergebnis, -1);
    // A failed calculation needs its own text, because a figure of 0 would read like a result.
    EXPECT_EQ(block.Wert, QStringLiteral("nicht verfügbar"));
    EXPECT_TRUE(block.Erklaerung.startsWith(QStringLiteral("Die Steuerberechnung ist fehlgeschlagen: "))) << qPrintable(block.Erklaerung);

    // Nothing entered for the year, and a year the file has no row for.
    Steuerdaten(2005, 0, 0);
    // Without income there is nothing to compute. The result code differs from that of a failed
    // load, and the text asks for the missing entries.
    block.Berechnen();
    EXPECT_EQ(block.Ergebnis, -4);
    EXPECT_EQ(block.Bezeichnung, QStringLiteral("Zu erwartende Steuerrückerstattung:"));
    EXPECT_EQ(block.Wert, QStringLiteral("0 EUR"));
    EXPECT_EQ(block.Erklaerung, QStringLiteral("Bitte ergänzen Sie zuerst Ihre Einkünfte in den Einstellungen."));
    ObjUser().SetSteuerJahr(2026);
    // The figures of 2005 are valid again, so the missing result for 2026 shows that the block
    // does not quietly fall back to another year.
    Steuerdaten(2005, 40000, 7000);
    block.Berechnen();
    EXPECT_EQ(block.Ergebnis, TSteuerBlock::kNichtBerechnet);
    EXPECT_EQ(block.Jahr, 2026);
}

// The figure of each year the library computes is that year's law (the oracle written from the law:
// the tariff, the employee lump sum, the lump sums of s. 10c and the solidarity surcharge); any
// other year gets none, and the block says which years are computed and which year it was asked for.
TEST_F(TaxBlock, EachYearFollowsItsLawOrGetsNoFigure)
{
    namespace ref = px::taxcalc::testref;
    // A file holds the rows of 2004 and 2005; 2006 and the sample's kind of year are copies.
    for (const int jahr : {2006, 2025}) {
        // The copy goes through a temporary table so that just the year changes and the other
        // columns need not be named. It is dropped at the end of each pass, because the next one
        // creates it again.
        exec(QStringLiteral("CREATE TEMP TABLE kopie AS SELECT * FROM taxviewer WHERE steuerjahr = 2005"));
        exec(QStringLiteral("UPDATE kopie SET steuerjahr = %1").arg(jahr));
        exec(QStringLiteral("INSERT INTO taxviewer SELECT * FROM kopie"));
        exec(QStringLiteral("DROP TABLE kopie"));
    }
    for (const int jahr : {2004, 2005, 2006}) {
        SCOPED_TRACE(jahr);
        Steuerdaten(jahr, 40000, 7000);
        ObjUser().SetSteuerJahr(jahr);
        // A single employee: the wage less the lump sums for expenses (920), special expenses (36)
        // and provident expenses.
        const std::int64_t zvE = 40000 - 920 - 36 - ref::Vorsorgepauschale(jahr, {40000.0}, false);
        const int steuer = ref::Grundtabelle(jahr, zvE);
        // What is still to pay: income tax plus solidarity surcharge, less the 7000 withheld. For
        // 2005 this has to meet the 1512 of the test before, which uses the same wage.
        const double nachzahlung = steuer + ref::Solidaritaetszuschlag(jahr, steuer, 1) - 7000;
        TSteuerBlock block;
        block.Berechnen();
        EXPECT_EQ(block.Ergebnis, 1);
        EXPECT_TRUE(block.Erklaerung.contains(QStringLiteral("Einkommensteuer %1.").arg(jahr))) << qPrintable(block.Erklaerung);
        EXPECT_EQ(block.Bezeichnung, QStringLiteral("Zu erwartende Steuernachzahlung:"));
        EXPECT_EQ(block.Wert, QString::number(nachzahlung, 'f', 0) + QStringLiteral(" EUR"));
    }
    // The years just outside the range on both sides and two recent ones. 2025 has a filled row
    // while the others have none, so it is the year that decides and not the missing data.
    for (const int jahr : {2003, 2007, 2025, 2026}) {
        SCOPED_TRACE(jahr);
        if (jahr == 2025)
            Steuerdaten(jahr, 40000, 7000);
        ObjUser().SetSteuerJahr(jahr);
        TSteuerBlock block;
        block.Berechnen();
        EXPECT_EQ(block.Ergebnis, TSteuerBlock::kNichtBerechnet);
        // The block keeps the year it was asked for, so its texts can name it.
        EXPECT_EQ(block.Jahr, jahr);
        EXPECT_TRUE(block.Erklaerung.startsWith(QStringLiteral("Die Berechnung umfasst die Steuerjahre 2004 bis 2006: "))) << qPrintable(block.Erklaerung);
        EXPECT_TRUE(block.Erklaerung.contains(QStringLiteral("Einkommensteuer %1 ").arg(jahr))) << qPrintable(block.Erklaerung);
        EXPECT_EQ(block.Bezeichnung, QStringLiteral("Steuerjahr %1:").arg(jahr));
        EXPECT_EQ(block.Wert, QStringLiteral("nicht berechnet"));
        EXPECT_FALSE(block.Rot);
    }
}

// Before the user has chosen a year the block names the year the tax preview works on, the newest
// the file keeps, and names it again after a restart, when the preview has stored that year for the
// user (here through the forecast's call for the current year).
TEST_F(TaxBlock, WithoutTaxYearTheBlockNamesThePreviewsYearBeforeAndAfterARestart)
{
    // The current year is 2026, but the newest row will be 2025, so the two possible answers can
    // be told apart.
    Heute(2026, 12, 29);
    exec(QStringLiteral("CREATE TEMP TABLE kopie AS SELECT * FROM taxviewer WHERE steuerjahr = 2005"));
    exec(QStringLiteral("UPDATE kopie SET steuerjahr = 2025"));
    exec(QStringLiteral("INSERT INTO taxviewer SELECT * FROM kopie"));
    exec(QStringLiteral("DROP TABLE kopie"));
    // The setting is removed from the table and then read again; otherwise the user object would
    // still hold a year loaded earlier.
    exec(QStringLiteral("DELETE FROM Userdaten WHERE Eintrag = 'steuerjahr'"));
    ObjUser().Laden();
    ASSERT_EQ(ObjUser().GetSteuerJahr(), 0);
    TSteuerBlock erster;
    erster.Berechnen();

    double b1 = 0, b2 = 0;
    // Called for its side effect: the amounts are not looked at, but the library stores the year
    // it works on for the user. Asked for 2026, it stores 2025, the newest row.
    LadeSteuerCalcEx(QStringLiteral(PX_TAXVIEW_LIB), 2026, b1, b2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag = 'steuerjahr'")).toString(), QStringLiteral("2025"));
    // Reading the settings again stands for the restart: the user object now has the stored year
    // instead of 0.
    ObjUser().Laden();
    TSteuerBlock neuStart;
    neuStart.Berechnen();
    // The first block had no stored year and the second one did; the user must not see a
    // difference.
    for (const TSteuerBlock* b : {&erster, &neuStart}) {
        EXPECT_EQ(b->Jahr, 2025);
        EXPECT_EQ(b->Ergebnis, TSteuerBlock::kNichtBerechnet);
        EXPECT_TRUE(b->Erklaerung.contains(QStringLiteral("Einkommensteuer 2025 "))) << qPrintable(b->Erklaerung);
        EXPECT_EQ(b->Bezeichnung, QStringLiteral("Steuerjahr 2025:"));
    }

    // A new file keeps 2004 and 2005: its figure is that of 2005, which the preview opens with.
    exec(QStringLiteral("DELETE FROM taxviewer WHERE steuerjahr = 2025"));
    // The library's call above stored 2025, so the entry has to go again before the file counts as
    // new.
    exec(QStringLiteral("DELETE FROM Userdaten WHERE Eintrag = 'steuerjahr'"));
    ObjUser().Laden();
    Steuerdaten(2005, 40000, 7000);
    TSteuerBlock neu;
    neu.Berechnen();
    EXPECT_EQ(neu.Jahr, 2005);
    EXPECT_EQ(neu.Ergebnis, 1);
    EXPECT_EQ(neu.Wert, QStringLiteral("1512 EUR"));
}

// With no year chosen the block has to find one before it calls the library. The current year and
// the newest row are both 2005 here, a year the library computes.
TEST_F(TaxBlock, WithoutTaxYearTheCurrentYearIsNamedAndComputed)
{
    Heute(2005, 6, 1);
    ObjUser().SetSteuerJahr(0);
    Steuerdaten(2005, 40000, 7000);
    TSteuerBlock block;
    block.Berechnen();
    EXPECT_EQ(block.Ergebnis, 1) << "year 0 would fail in the library";
    EXPECT_TRUE(block.Erklaerung.contains(QStringLiteral("Einkommensteuer 2005."))) << qPrintable(block.Erklaerung);
}

} // namespace
} // namespace px::shell
