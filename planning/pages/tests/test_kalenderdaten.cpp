// The calendar's six weeks on the shared test database: the grid from a Monday, bookings by value
// date, schedules projected forward, loan plan rows from tomorrow by payer or loan account, and the
// tax entry of the tax-preview year.
#include "planning/pages/uKalenderDaten.h"

#include "../../../financing/engine/tests/HypoFixtures.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

double D(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Pins today to 15 May 2024, which decides what counts as past or future in the calendar, and
// empties the schedule table so that only a test's own schedules are projected. Bookings already
// in the database stay, which is why the tests look up entries by their own IDs and do not count
// whole days.
struct KalenderDaten : px::test::TestDbFixture {
    void SetUp() override
    {
        // The base fixture runs first here and last in TearDown, so the clock and the rows change
        // only within its span.
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        exec(QStringLiteral("DELETE FROM Termine"));
    }
    void TearDown() override
    {
        // Without this reset the fixed time would leak into whichever test runs next in the same
        // process.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // The Standort value decides how a row is expected to appear: 3 as a booking, 2 as a
    // provisional one, 1 not at all. A splitt other than 0 marks the row as part of another
    // booking, and such parts stay out too.
    static void Buchung(int id, int konto, QDate valuta, double betrag, const QString& empf, int standort, int splitt = 0)
    {
        // Marker %3 occurs twice, so one argument fills both the value date and the booking date.
        // The added 0.5 stores noon and not midnight, so the lookup by day has to cope with a
        // fraction. A single quote in the payee is doubled to keep the SQL literal closed.
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Empfaenger, Verwendungszweck1bis8, "
                            "Standort, SplittID, Art, Status) VALUES (%1, %2, %3, %3, %4, '%5', 'Zweck %1', %6, %7, 9, 0)")
                 .arg(id)
                 .arg(konto)
                 .arg(toDayNumber(valuta) + 0.5, 0, 'f', 4)
                 .arg(betrag, 0, 'f', 2)
                 .arg(QString(empf).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(standort)
                 .arg(splitt));
    }
    // Monthly (woche 0) or weekly schedule rows; dates 0 stay empty.
    static void Termin(int id, int art, int turnus, bool woche, int tag, QDate next, QDate letzte = {}, QDate ende = {}, double betrag = -10,
                       bool extern_ = false, int splitt = 0)
    {
        // An omitted date parameter is an invalid QDate and is written as 0, the table's form of
        // "no date".
        auto datum = [](QDate d) { return d.isValid() ? QString::number(toDayNumber(d), 'f', 1) : QStringLiteral("0"); };
        // The arguments must follow the marker numbers, because each arg call fills the lowest
        // markers left; the call with three dates fills %5 to %7 in one go. Flags are stored as -1
        // and 0. Each schedule belongs to the Festgeld account, which is also the default account
        // of Monat.
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, LetzteAusfuehrung, EndDatum, Turnus, WocheMonat, "
                            "AnfangsTag, Empfaenger, Verwendungszweck1bis8, BetragEUR, Extern, Status) "
                            "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, 'Termin %1', 'Zweck', %11, %12, 0)")
                 .arg(id)
                 .arg(db::Festgeld)
                 .arg(art)
                 .arg(splitt)
                 .arg(datum(next), datum(letzte), datum(ende))
                 .arg(turnus)
                 .arg(woche ? -1 : 0)
                 .arg(tag)
                 .arg(betrag, 0, 'f', 2)
                 .arg(extern_ ? -1 : 0));
    }
    // Fills the grid of one month. Account 0 stands for all accounts, and setzen can install the
    // tax or loan callbacks on the object before it is filled.
    TKalenderMonat Monat(int y, int m, int konto = db::Festgeld, std::function<void(TKalenderDaten&)> setzen = {})
    {
        // A new object for each call, so callbacks set for one month never carry over to the next.
        TKalenderDaten d(GlobalDatabase);
        if (setzen)
            setzen(d);
        // The 10th is arbitrary: ErsterTag goes back to the Monday of the week that holds the
        // first of the month, whichever day of it is passed.
        return d.Fuellen(TKalenderDaten::ErsterTag(D(y, m, 10)), konto);
    }
    // Dates of the entries of one ID.
    static QList<QDate> Tage(const TKalenderMonat& m, int id, int art)
    {
        // Cells are walked in grid order, so the dates come out ascending. An entry shown twice
        // gives its date twice, and a comparison with the expected list fails on such a duplicate.
        QList<QDate> out;
        for (int i = 0; i < KalenderTage; ++i)
            for (const TKalenderEintrag& e : m.Tage[size_t(i)])
                if (e.ID == id && e.Art == art)
                    out << dateFromDayNumber(m.Erster + i);
        return out;
    }
};

} // namespace

TEST(KalenderRaster, SixWeeksFromTheMondayOfTheFirst)
{
    struct Fall {
        const char* name;
        QDate im;
        QDate erster;
    };
    // The first of the month sets the distance: 1 April 2024 is itself a Monday, 1 September is a
    // Sunday and goes back six days to 26 August, 1 February is a Thursday and goes back three to
    // 29 January.
    const Fall faelle[] = {{"month starting on Monday", QDate(2024, 4, 30), QDate(2024, 4, 1)},
                           {"month starting on Sunday", QDate(2024, 9, 1), QDate(2024, 8, 26)},
                           {"February of a leap year", QDate(2024, 2, 29), QDate(2024, 1, 29)},
                           {"time of day ignored", QDate(2024, 5, 31), QDate(2024, 4, 29)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // 0.75 is six in the evening; the result must still be a whole day, or each index below
        // would shift.
        const double erster = TKalenderDaten::ErsterTag(toDayNumber(f.im) + 0.75);
        EXPECT_EQ(dateFromDayNumber(erster), f.erster);
        // IndexVon counts cells from 1 and keeps 0 for dates outside the grid. Day 41.5 is still
        // the last cell, 42, while day 42 is out. The -0.5 case needs rounding down: cutting
        // toward zero would place the evening before the grid in cell 1.
        EXPECT_EQ(TKalenderDaten::IndexVon(erster, erster + 0.9), 1);
        EXPECT_EQ(TKalenderDaten::IndexVon(erster, erster + 41.5), 42);
        EXPECT_EQ(TKalenderDaten::IndexVon(erster, erster + 42), 0);
        EXPECT_EQ(TKalenderDaten::IndexVon(erster, erster - 0.5), 0);
    }
    // September 2024 ends on a Monday in row 6, which always exists: 30.9. is cell 36.
    EXPECT_EQ(TKalenderDaten::IndexVon(D(2024, 8, 26), D(2024, 9, 30)), 36);
}

TEST(KalenderRaster, ThePrintedListHoldsTheMonthsShownEntriesInDayOrder)
{
    // September 2024 from Monday 26 August: the August and October days of the grid stay out.
    TKalenderMonat m;
    m.Erster = D(2024, 8, 26);
    // Only kind, text and amount matter here; ID 1, the purpose and the missing icon (-1) are the
    // same for each entry.
    const auto eintrag = [](int art, const char* text, double betrag) { return TKalenderEintrag{1, QString::fromUtf8(text), art, QStringLiteral("Zweck"), -1, betrag}; };
    m.Tage[0] << eintrag(EintragArt::Buchung, "August", -1);
    // The one-based cell number becomes an array index by subtracting 1: 3 September is eight days
    // after 26 August, so cell 9 and Tage[8].
    m.Tage[size_t(TKalenderDaten::IndexVon(m.Erster, D(2024, 9, 3)) - 1)]
        << eintrag(EintragArt::Termin, "Miete", -700) << eintrag(EintragArt::Auftrag, "Nicht gesendet", -5);
    // Filled after the 3rd although it is the earlier day, so the expected order can only come
    // from the cells and not from the order of insertion.
    m.Tage[size_t(TKalenderDaten::IndexVon(m.Erster, D(2024, 9, 1)) - 1)] << eintrag(EintragArt::Vorlaeufig, "Gehalt & Co", 2500.5);
    m.Tage[size_t(TKalenderDaten::IndexVon(m.Erster, D(2024, 10, 1)) - 1)] << eintrag(EintragArt::Buchung, "Oktober", -1);
    const QList<QStringList> zeilen = KalenderDruckZeilen(m, D(2024, 9, 17) + 0.5);
    // Five entries went in. August and October fall to the month limit and the unsent order to its
    // kind, which leaves two.
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], (QStringList{QStringLiteral("01.09.2024"), QStringLiteral("Gehalt & Co"), QStringLiteral("2.500,50"), QStringLiteral("Zweck")}));
    EXPECT_EQ(zeilen[1], (QStringList{QStringLiteral("03.09.2024"), QStringLiteral("Miete"), QStringLiteral("-700,00"), QStringLiteral("Zweck")}));
    // Header and rows must have the same number of columns.
    EXPECT_EQ(KalenderDruckKopf().size(), zeilen[0].size());
}

TEST_F(KalenderDaten, BookingsByValueDateWithoutOrdersAndSplitParts)
{
    // 29 April is the first cell of the May grid, which runs to 9 June; the booking of 10 June
    // below is therefore the first day past it.
    Buchung(9001, db::Festgeld, QDate(2024, 4, 29), -5, QStringLiteral("Erster Tag"), 3);
    Buchung(9002, db::Festgeld, QDate(2024, 5, 3), 12.5, QStringLiteral("Vorläufig"), 2);
    Buchung(9003, db::Festgeld, QDate(2024, 5, 3), -7, QStringLiteral("Nicht gesendet"), 1);
    Buchung(9004, db::Festgeld, QDate(2024, 5, 3), -3, QStringLiteral("Teil"), 3, 9001);
    Buchung(9005, db::Festgeld, QDate(2024, 6, 10), -9, QStringLiteral("Nach dem Raster"), 3);
    Buchung(9006, db::Giro, QDate(2024, 5, 3), -8, QStringLiteral("Anderes Konto"), 3);
    const TKalenderMonat m = Monat(2024, 5);
    EXPECT_EQ(Tage(m, 9001, EintragArt::Buchung), QList<QDate>{QDate(2024, 4, 29)});
    EXPECT_EQ(Tage(m, 9002, EintragArt::Vorlaeufig), QList<QDate>{QDate(2024, 5, 3)});
    EXPECT_TRUE(Tage(m, 9003, EintragArt::Auftrag).isEmpty());
    EXPECT_TRUE(Tage(m, 9004, EintragArt::Buchung).isEmpty());
    EXPECT_TRUE(Tage(m, 9005, EintragArt::Buchung).isEmpty());
    EXPECT_TRUE(Tage(m, 9006, EintragArt::Buchung).isEmpty());
    // With account 0 the booking on the other account appears, so it was the account filter that
    // hid it above.
    EXPECT_EQ(Tage(Monat(2024, 5, 0), 9006, EintragArt::Buchung), QList<QDate>{QDate(2024, 5, 3)});
    // A calendar wholly in the future shows no bookings.
    Buchung(9007, db::Festgeld, QDate(2024, 8, 5), -1, QStringLiteral("Zukunft"), 3);
    // 5 August lies inside this grid, but the grid starts on 29 July, after the fixed today of 15
    // May.
    EXPECT_TRUE(Tage(Monat(2024, 8), 9007, EintragArt::Buchung).isEmpty());
}

// The June grid runs from 27 May to 7 July, and the expected dates below are the schedule dates
// within that span. The weekly one starts on 20 May, so its first visible day is the 27th, and its
// end date of 10 June still counts. The stale one was last run on 1 June, so that day stays empty
// although it is in the grid, and 1 July comes next.
TEST_F(KalenderDaten, SchedulesProjectForwardToTheirEndAndFromTheirLastExecution)
{
    Termin(1, 10, 1, false, 99, QDate(2024, 5, 31));                                                  // the last day of each month
    Termin(2, 12, 1, true, 1, QDate(2024, 5, 20), {}, QDate(2024, 6, 10));                            // weekly up to its end
    Termin(3, 10, 1, false, 1, QDate(2024, 5, 1), QDate(2024, 6, 1));                                 // stored next date stale
    Termin(4, 12, 0, false, 12, QDate(2024, 6, 12));                                                  // once
    Termin(5, 10, -1, false, 1, QDate(2024, 6, 1));                                                   // never
    Termin(6, 11, 1, false, 5, QDate(2024, 6, 5), {}, {}, 50, true);                                  // held at the bank
    Termin(7, 10, 1, false, 5, QDate(2024, 6, 5), {}, {}, -1, false, 1);                              // a split row
    Termin(8, 10, 0, false, 0, {});                                                                   // no date at all
    const TKalenderMonat m = Monat(2024, 6);
    EXPECT_EQ(Tage(m, 1, EintragArt::Termin), (QList<QDate>{QDate(2024, 5, 31), QDate(2024, 6, 30)}));
    EXPECT_EQ(Tage(m, 2, EintragArt::Termin), (QList<QDate>{QDate(2024, 5, 27), QDate(2024, 6, 3), QDate(2024, 6, 10)}));
    EXPECT_EQ(Tage(m, 3, EintragArt::Termin), (QList<QDate>{QDate(2024, 7, 1)}));
    EXPECT_EQ(Tage(m, 4, EintragArt::Termin), (QList<QDate>{QDate(2024, 6, 12)}));
    EXPECT_TRUE(Tage(m, 5, EintragArt::Termin).isEmpty());
    EXPECT_TRUE(Tage(m, 7, EintragArt::Termin).isEmpty());
    EXPECT_TRUE(Tage(m, 8, EintragArt::Termin).isEmpty());
    EXPECT_EQ(Tage(m, 6, EintragArt::Termin), (QList<QDate>{QDate(2024, 6, 5), QDate(2024, 7, 5)}));
    // The split schedule has the same date but is left out, so the first entry of 5 June is the
    // one held at the bank. The reference points into m, which lives to the end of the test.
    const TKalenderEintrag& bank = m.Tage[size_t(TKalenderDaten::IndexVon(m.Erster, D(2024, 6, 5)) - 1)].first();
    // The amount is stored as +50 and shown as an outflow.
    EXPECT_EQ(bank.Betrag, -50);
    EXPECT_EQ(bank.Icon, 18);
    // A calendar wholly in the past shows no schedules.
    EXPECT_TRUE(Tage(Monat(2024, 3), 1, EintragArt::Termin).isEmpty());
    // Months forward from the 31st clip to each month's last day.
    EXPECT_EQ(Tage(Monat(2025, 2), 1, EintragArt::Termin), (QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28)}));
}

TEST_F(KalenderDaten, TaxEntryOfThePreviewYearOnlyForResultOne)
{
    struct Fall {
        const char* name;
        int rc;
        double betrag;
        const char* text; // nullptr: no entry
    };
    // Only result code 1 together with an amount other than zero gives an entry, and the sign of
    // the amount picks the wording. The failing codes carry 250 as well, so a calendar that
    // ignored the code would show a refund.
    const Fall faelle[] = {{"refund", 1, 250, "Zu erwartende Steuerrückerstattung:"},
                           {"back payment", 1, -99.5, "Zu erwartende Steuernachzahlung:"},
                           {"zero", 1, 0, nullptr},
                           {"no library", -1, 250, nullptr},
                           {"does not load", -2, 250, nullptr},
                           {"failure inside", -3, 250, nullptr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int gefragt = 0;
        const auto setzen = [&](TKalenderDaten& d) {
            d.SteuerJahr = 2023;
            // Stands in for the tax calculation, which hands back its amounts through the two
            // references. b1 stays 0, so the expected amount is that of b2.
            d.Steuer = [&](int jahr, double& b1, double& b2) {
                gefragt = jahr;
                b1 = 0;
                b2 = f.betrag;
                return f.rc;
            };
        };
        // The December grid starts on 27 November, which puts 31 December in cell 35. The whole
        // grid lies before the fixed today, yet the tax entry has to appear.
        const TKalenderMonat m = Monat(2023, 12, 0, setzen);
        const QList<TKalenderEintrag>& silvester = m.Tage[size_t(TKalenderDaten::IndexVon(m.Erster, D(2023, 12, 31)) - 1)];
        QList<TKalenderEintrag> steuer;
        // Account 0 can bring other entries onto the same day, so only those of the tax kind are
        // kept.
        for (const TKalenderEintrag& e : silvester)
            if (e.Art == EintragArt::Steuer)
                steuer << e;
        // The calculation is for the year whose last day shows it, not today's year.
        EXPECT_EQ(gefragt, 2023);
        if (!f.text) {
            EXPECT_TRUE(steuer.isEmpty());
            continue;
        }
        // Stops here on an empty list, as first() needs an element.
        ASSERT_EQ(steuer.size(), 1);
        EXPECT_EQ(steuer.first().Text, QString::fromUtf8(f.text));
        EXPECT_EQ(steuer.first().Betrag, f.betrag);
        // A tax entry has no row of its own to point to; its ID carries the tax year.
        EXPECT_EQ(steuer.first().ID, 2023);
    }
    // January 2024 starts on a Monday: 31.12.2023 is not in its grid, and nothing is asked.
    int gefragt = 0;
    Monat(2024, 1, 0, [&](TKalenderDaten& d) {
        d.SteuerJahr = 2023;
        // The comma expression notes the year and returns 1, the success code, so a calculation
        // asked by mistake would leave 2023 in gefragt.
        d.Steuer = [&](int jahr, double&, double&) { return gefragt = jahr, 1; };
    });
    EXPECT_EQ(gefragt, 0);
}

TEST_F(KalenderDaten, LoanEntriesFromTomorrowByLoanAccountOrPayer)
{
    // Makes the Girokonto the payer of the loan account. The instalment entries are expected to
    // name it and to appear in its calendar.
    exec(QStringLiteral("UPDATE KontoIntern SET GegenkontoID = %1 WHERE KontoID = %2").arg(db::Giro).arg(db::KreditFinanzplan));
    const auto plaene = [](TKalenderDaten& d) {
        // Only the one loan account gets a plan, with its rows already calculated; for other
        // accounts the list is empty, so each loan entry must carry this account's ID.
        d.KreditPlaene = [](int konto) {
            std::vector<std::shared_ptr<THypo>> out;
            if (konto == db::KreditFinanzplan) {
                std::shared_ptr<THypo> h = px::test::makeAnnuity();
                h->CalcPlan(600);
                out.push_back(h);
            }
            return out;
        };
    };
    // Collects the dates of the loan entries whose text starts with the given words and, on the
    // way, checks the ID and the sign of each match, so those rules are tested on every call.
    const auto zaehle = [](const TKalenderMonat& m, const QString& anfang) {
        QList<QDate> tage;
        for (int i = 0; i < KalenderTage; ++i)
            for (const TKalenderEintrag& e : m.Tage[size_t(i)])
                if (e.Art == EintragArt::Kredit && e.Text.startsWith(anfang)) {
                    EXPECT_EQ(e.ID, db::KreditFinanzplan);
                    // The payer pays the instalment; the repayment lowers the loan's debt.
                    EXPECT_EQ(e.Betrag < 0, e.Text.startsWith(QStringLiteral("Kreditrate"))) << e.Betrag;
                    tage << dateFromDayNumber(m.Erster + i);
                }
        return tage;
    };
    const QString tilgung = QStringLiteral("Kredittilgung Kredit mit Finanzplan"), rate = QStringLiteral("Kreditrate Girokonto");
    const TKalenderMonat alle = Monat(2024, 6, 0, plaene);
    const QList<QDate> raten = zaehle(alle, rate);
    // An empty list would let the comparisons below pass without testing anything, and
    // raten.first() further down needs an element.
    ASSERT_FALSE(raten.isEmpty());
    // Each instalment day has its repayment on the same day when all accounts are shown.
    EXPECT_EQ(zaehle(alle, tilgung), raten);
    for (const QDate& t : raten)
        EXPECT_GT(t, QDate(2024, 5, 15));
    // The loan account sees its repayments, the payer its instalments, another account nothing.
    EXPECT_TRUE(zaehle(Monat(2024, 6, db::KreditFinanzplan, plaene), rate).isEmpty());
    EXPECT_EQ(zaehle(Monat(2024, 6, db::KreditFinanzplan, plaene), tilgung), raten);
    EXPECT_TRUE(zaehle(Monat(2024, 6, db::Giro, plaene), tilgung).isEmpty());
    EXPECT_EQ(zaehle(Monat(2024, 6, db::Giro, plaene), rate), raten);
    EXPECT_TRUE(zaehle(Monat(2024, 6, db::Festgeld, plaene), rate).isEmpty());
    // A plan row on today's date is not shown: loan entries begin tomorrow.
    platform::setFixedNow(QDateTime(raten.first(), QTime(13, 0)));
    // Today has moved to the day of the first instalment, at 13:00, so the row that was visible
    // before must now be missing.
    EXPECT_FALSE(zaehle(Monat(2024, 6, 0, plaene), rate).contains(raten.first()));
    // A calendar wholly in the past shows none.
    EXPECT_TRUE(zaehle(Monat(2024, 3, 0, plaene), rate).isEmpty());
}
