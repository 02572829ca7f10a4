// A booking made a regular payment: first dates, the schedules request and the creation with its
// similar-payment question, on the shared test database.
#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "bookings/receipts/uBelegBuchung.h"
#include "bookings/receipts/uRegelmMarkieren.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <cmath>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

TEST(RegelmTermin, TheFirstDateFollowsTheInterval)
{
    // One row per case: a booking date, the interval as the index from 1 to 8 that RegelmIntervall
    // takes, the first date that should follow, and the day code the request should then carry.
    struct Fall {
        const char* name;
        QDate valuta;
        int intervall;
        QDate erwartet;
        // A plain day of the month, or a code counted from the month's end: 99 is the last day and
        // 97 the third-last. 28 April is third-last of 30 days, so a month later it becomes 29
        // May, third-last of 31.
        int tagCode;
    };
    const Fall faelle[] = {
        {"monthly from 15 March", {2025, 3, 15}, 4, {2025, 4, 15}, 15},
        {"quarterly from 15 March", {2025, 3, 15}, 6, {2025, 6, 15}, 15},
        {"yearly", {2025, 3, 15}, 8, {2026, 3, 15}, 15},
        {"weekly", {2025, 3, 15}, 1, {2025, 3, 22}, 22},
        {"every 3 weeks", {2025, 3, 15}, 3, {2025, 4, 5}, 5},
        {"end of February goes to the end of March", {2025, 2, 28}, 4, {2025, 3, 31}, 99},
        {"29 February of a leap year too", {2024, 2, 29}, 4, {2024, 3, 31}, 99},
        {"third-last day", {2025, 4, 28}, 4, {2025, 5, 29}, 97},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The added 0.6 stands for a time of day. It has to be dropped, or the result would not
        // fall on a whole day.
        const double erster = RegelmErsterTermin(toDayNumber(f.valuta) + 0.6, f.intervall);
        EXPECT_EQ(dateFromDayNumber(erster), f.erwartet);
        // Only date and interval matter for AnfangsTag. The code comes from the first date and not
        // from the booking's: weekly from the 15th gives 22.
        TRegelmZahlung z;
        z.Datum = erster;
        z.Intervall = f.intervall;
        EXPECT_EQ(RegelmAnfrage(z, 0, QString(), 3).GetInteger(QStringLiteral("AnfangsTag")), f.tagCode);
    }
    EXPECT_EQ(DayOfMonthCode(Tag(2025, 2, 28)), 99);
}

// Each test starts with one saved booking of 15 March, a purchase of 49.90 on the cash account
// without a counter account.
struct Regelm : TestDbFixture {
    int buchung = 0;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        // Now lies after the booking's day but before 15 April, its first monthly date, so a
        // payment made from it is not yet due.
        platform::setFixedNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
        buchung = SaveBelegBuchung(db::Bargeld, 0, Tag(2025, 3, 15), 19, -49.9, db::SportVerein, QStringLiteral("Beitrag"),
                                   QStringLiteral("Fitnessstudio"), 0);
        ASSERT_GT(buchung, 0);
        // SaveBelegBuchung sends empty bank data, so the payee's account number and bank code are
        // put into the row directly. The request test needs them to tell kept data from dropped
        // data.
        exec(QStringLiteral("UPDATE Buchung SET EmpfKontonummer = '4711', EmpfBLZ = '37040044' WHERE BuchungID = %1").arg(buchung));
    }
    void TearDown() override
    {
        // The fixed time is process-wide state, so it is released here and does not reach the
        // tests that follow.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Counts every schedule in the shared test database, which is why a test compares with a count
    // taken beforehand and not with a fixed number.
    int termine() const { return scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt(); }
};

TEST_F(Regelm, TheRequestCarriesTheBookingsValues)
{
    TRegelmZahlung z;
    ASSERT_TRUE(RegelmAusBuchung(buchung, z));
    // RegelmAusBuchung starts from a fresh TRegelmZahlung, whose interval is 4, monthly, so 15
    // March leads to 15 April.
    EXPECT_EQ(dateFromDayNumber(z.Datum), QDate(2025, 4, 15));
    EXPECT_EQ(z.Intervall, 4);
    // Compared in whole cents, as -49.9 has no exact binary form.
    EXPECT_EQ(std::llround(z.Betrag * 100), -4990);

    tKeyValueBearbeitung r = RegelmAnfrage(z, z.EmpfAdressID, QStringLiteral("Bargeld"), 0);
    EXPECT_EQ(r.GetInteger(QStringLiteral("Vorlaufzeit")), 7) << "a lead time of 0 becomes 7";
    EXPECT_EQ(RegelmAnfrage(z, 0, QString(), 4).GetInteger(QStringLiteral("Vorlaufzeit")), 4);
    EXPECT_EQ(r.GetString(QStringLiteral("Verwendungszwect1bis8")), QStringLiteral("Beitrag"));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("Verwendungszweck1bis8")));
    EXPECT_EQ(r.GetString(QStringLiteral("Vorgang")), QStringLiteral("Dauerauftrag"));
    EXPECT_EQ(r.GetInteger(QStringLiteral("Art")), 10);
    // Interval 4 is the table entry {false, 1}: counted in months, every single one.
    EXPECT_FALSE(r.GetBoolean(QStringLiteral("WocheMonat")));
    EXPECT_EQ(r.GetInteger(QStringLiteral("Turnus")), 1);
    EXPECT_EQ(r.GetString(QStringLiteral("EmpfKontonummer")), QStringLiteral("4711"));
    EXPECT_EQ(r.GetString(QStringLiteral("EmpfBLZ")), QStringLiteral("37040044"));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("Ghost"))) << "a control booking writes no Ghost";

    // Name and address both differ from the booking's now. One difference would be enough, because
    // the bank data is sent only when both still match.
    z.ZahlungsArt = RegelmArt::Planungsbuchung;
    z.Empfaenger = QStringLiteral("Anderes Studio");
    z.EmpfAdressID = -1;
    r = RegelmAnfrage(z, 0, QStringLiteral("Bargeld"), 0);
    EXPECT_TRUE(r.GetBoolean(QStringLiteral("Ghost")));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("EmpfKontonummer"))) << "another payee has other bank data";
    EXPECT_FALSE(r.KeyExists(QStringLiteral("EmpfBLZ")));
}

TEST_F(Regelm, CreationAsksAboutASimilarPayment)
{
    TRegelmZahlung z;
    ASSERT_TRUE(RegelmAusBuchung(buchung, z));
    const int vorher = termine();
    const int id = RegelmErstellen(z);
    ASSERT_GT(id, 0);
    EXPECT_EQ(termine(), vorher + 1);
    // Reads one column of the new schedule. The column name is placed into the SQL as text, so
    // pass literals only.
    const auto spalte = [id](const char* c) {
        return scalar(QStringLiteral("SELECT %1 FROM Termine WHERE TerminID = %2").arg(QString::fromLatin1(c)).arg(id));
    };
    EXPECT_EQ(spalte("Art").toInt(), 10);
    EXPECT_EQ(spalte("Verwendungszweck1bis8").toString(), QStringLiteral("Beitrag"));
    EXPECT_EQ(dateFromDayNumber(spalte("NextTermin").toDouble()), QDate(2025, 4, 15));
    EXPECT_EQ(spalte("Vorlaufzeit").toInt(), 7);
    EXPECT_EQ(spalte("KontoID").toInt(), db::Bargeld);
    EXPECT_EQ(spalte("Inhaberkontoname").toString(), QStringLiteral("Bargeld"));
    // With no similar payment stored yet, the creation must not ask anything.
    EXPECT_TRUE(boxes->requests().isEmpty());

    // The same again: declined, nothing made; accepted as forecast only.
    Answers({mrNo, mrYes});
    // The first prepared answer, No, is used up here; the Yes is left for the forecast below,
    // which meets the same similar payment.
    EXPECT_EQ(RegelmErstellen(z), -1);
    EXPECT_EQ(termine(), vorher + 1);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Achtung: In der Zahlungsverwaltung")));
    z.ZahlungsArt = RegelmArt::Planungsbuchung;
    const int ghost = RegelmErstellen(z);
    ASSERT_GT(ghost, 0);
    // The request carries Art 10 for a forecast too. Its Ghost key is the only difference, and the
    // stored row is expected to have 36.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Art FROM Termine WHERE TerminID = %1").arg(ghost)).toInt(), 36);
}

} // namespace
