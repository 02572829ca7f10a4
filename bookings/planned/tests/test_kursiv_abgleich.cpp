// Planned bookings paired with real ones: the pane's and the assistant's decisions as tables, and the
// joins of each kind, the take-over and the assistant's pages on the shared test database.
#include "bookings/planned/frmAssistentKursiveBuchungen.h"
#include "bookings/planned/uKursivAbgleich.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Day before month in the arguments. The result is a whole day number, which is why stored dates
// are floored before they are compared with it.
double D(int tag, int monat, int jahr = db::Jahr) { return toDayNumber(QDate(jahr, monat, tag)); }

// ---- the decisions ----

TEST(KursivPane, ManualAssignmentCaseTable)
{
    // One bank booking against a list of planned amounts. Amounts are signed and in euros here;
    // the loop below turns them into cents before the decision sees them.
    struct Fall {
        const char* name;
        double bank;
        bool bankSplitt, ohneKategorie;
        QList<double> kursiv;
        bool kursivSplitt;
        TZuweisungsFall erwartet;
    };
    // The rows sit in pairs around each border. -30 and -20 make -5000 cents: equal to a bank
    // booking of -50 they form a collector, against -45 nothing fits. A split bank booking accepts
    // a planned one only while a part is uncategorised and the amounts differ, and a planned split
    // booking is refused even when the amounts are equal.
    const Fall faelle[] = {
        {"30 + 20 against 50: collector", -50, false, false, {-30, -20}, false, TZuweisungsFall::Sammler},
        {"30 + 20 against 45: impossible", -45, false, false, {-30, -20}, false, TZuweisungsFall::Unmoeglich},
        {"one of 50 against 50: direct", -50, false, false, {-50}, false, TZuweisungsFall::Direkt},
        {"49.99 against 50: different amount", -50, false, false, {-49.99}, false, TZuweisungsFall::AndererBetrag},
        {"split bank booking with an open part: split-assign", -100, true, true, {-30}, false, TZuweisungsFall::SplitZuweisen},
        {"split bank booking fully categorised: impossible", -100, true, false, {-30}, false, TZuweisungsFall::Unmoeglich},
        {"equal amount on a split bank booking: impossible", -30, true, true, {-30}, false, TZuweisungsFall::Unmoeglich},
        {"a planned split booking: impossible", -50, false, false, {-50}, true, TZuweisungsFall::Unmoeglich},
        // Summed as doubles 0.10 + 0.20 is not 0.30; in cents it is.
        {"cents: 0.10 + 0.20 against 0.30", 0.30, false, false, {0.10, 0.20}, false, TZuweisungsFall::Sammler},
    };
    // Each row needs its own fresh TZuweisungsLage, because kursivSummeCent is added to and must
    // start at zero.
    for (const Fall& f : faelle) {
        TZuweisungsLage l;
        l.bankCent = toCents(f.bank);
        l.bankSplitt = f.bankSplitt;
        l.bankSplitOhneKategorie = f.ohneKategorie;
        for (double k : f.kursiv)
            l.kursivSummeCent += toCents(k);
        // The count tells apart cases with the same sum: -50 against -50 is direct for one planned
        // booking and a collector for two.
        l.kursivAnzahl = int(f.kursiv.size());
        l.kursivSplitt = f.kursivSplitt;
        // EXPECT lets the remaining rows run after a mismatch, and the streamed name says which
        // row failed.
        EXPECT_EQ(ZuweisungsFall(l), f.erwartet) << f.name;
    }
}

TEST(KursivPane, ProgressFromSixAndSplitterPositions)
{
    // Both sides of the threshold: five bookings still run without progress, six are the first
    // that show it.
    EXPECT_FALSE(UebernahmeMitFortschritt(5));
    EXPECT_TRUE(UebernahmeMitFortschritt(6));
    // A pane pulled to 0 stores -1; the next load then keeps the designed height.
    EXPECT_EQ(SplitterPosition(0, 500), -1);
    // A height below zero counts as closed too and must not be stored as a negative share.
    EXPECT_EQ(SplitterPosition(-3, 500), -1);
    // The stored value is a share of the total height, 125 / 500 = 0.25, so it stays usable when
    // the window has another size next time.
    EXPECT_DOUBLE_EQ(SplitterPosition(125, 500), 0.25);
    // -1 is a marker and passes through unchanged; multiplied like a share it would give -500.
    EXPECT_EQ(PaneHoehe(-1, 500), -1);
    // The share is applied to the present total: stored at a height of 500, 0.25 gives 150 in a
    // window of 600.
    EXPECT_EQ(PaneHoehe(0.25, 600), 150);
    // 33.3 comes back as the whole number 33.
    EXPECT_EQ(PaneHoehe(0.333, 100), 33);
}

TEST(KursivAssistent, PageThreeOptionTable)
{
    using A = TZuweisungsArt;
    // n is the number of chosen planned bookings, s their sum and b the bank amount. The four
    // flags direkt to anders are the options expected to be enabled, gewaehlt the one expected to
    // be preselected.
    struct Fall {
        const char* name;
        bool splitKopf;
        int n;
        double s, b;
        bool hatSplitts;
        bool direkt, splitten, sammler, anders;
        A gewaehlt;
    };
    // A split head leaves only splitting, whatever the amounts. One planned booking of equal
    // amount can only be joined directly. With a different amount it can be split, or take the
    // other amount if there are no split parts. Several bookings can always be split, and the
    // collector is added only when the sums are equal.
    const Fall faelle[] = {
        {"split head", true, 1, -30, -100, false, false, true, false, false, A::Splitten},
        {"one, B = S", false, 1, -50, -50, false, true, false, false, false, A::Direkt},
        {"one, B != S, split parts", false, 1, -49.99, -50, true, false, true, false, false, A::Splitten},
        {"one, 49.99 against 50", false, 1, -49.99, -50, false, false, true, false, true, A::AndererBetrag},
        {"more, B = S", false, 3, -60, -60, false, false, true, true, false, A::Sammler},
        {"more, B != S", false, 2, -60, -61, false, false, true, false, false, A::Splitten},
    };
    for (const Fall& f : faelle) {
        // Both amounts go in as cents, so that -49.99 against -50 is a difference of exactly one
        // and equality needs no tolerance.
        const TZuweisungsOptionen o = Seite3Optionen(f.splitKopf, f.n, toCents(f.s), toCents(f.b), f.hatSplitts);
        EXPECT_EQ(o.direkt, f.direkt) << f.name;
        EXPECT_EQ(o.splitten, f.splitten) << f.name;
        EXPECT_EQ(o.sammler, f.sammler) << f.name;
        EXPECT_EQ(o.andererBetrag, f.anders) << f.name;
        // In every row of the table the preselected option is also an enabled one; a change to the
        // rules has to keep that.
        EXPECT_EQ(o.gewaehlt, f.gewaehlt) << f.name;
    }
    // Three chosen bookings of 0.10, 0.20 and 0.30 summed in cents meet a candidate of 0.60.
    const std::int64_t s = toCents(0.10) + toCents(0.20) + toCents(0.30);
    // 10 + 20 + 30 cents equal 60, so three bookings get the collector as their preselected
    // option.
    EXPECT_EQ(Seite3Optionen(false, 3, s, toCents(0.60), false).gewaehlt, A::Sammler);
    // The flags of the joins per kind; the collector keeps the bank booking until the last.
    EXPECT_TRUE(FlagsFuer(A::Sammler, 2, 3).bankBehalten);
    // The second argument counts from 1 up to the third: join 2 of 3 still keeps the bank booking,
    // join 3 of 3 lets it go.
    EXPECT_FALSE(FlagsFuer(A::Sammler, 3, 3).bankBehalten);
    EXPECT_TRUE(FlagsFuer(A::AndererBetrag, 1, 1).betragUebernehmen);
    // Splitting keeps the bank booking even at the only join, because the planned booking becomes
    // a part of it.
    EXPECT_TRUE(FlagsFuer(A::Splitten, 1, 1).splitten && FlagsFuer(A::Splitten, 1, 1).bankBehalten);
    // The direct join is the plain case and sets none of the three flags.
    EXPECT_FALSE(FlagsFuer(A::Direkt, 1, 1).splitten || FlagsFuer(A::Direkt, 1, 1).bankBehalten || FlagsFuer(A::Direkt, 1, 1).betragUebernehmen);
}

TEST(KursivAssistent, PurposesJoinPaddedToWholeLines)
{
    QString z1, z2;
    // Purposes that differ only in case and outer blanks count as the same, so there is nothing to
    // join and the result is false.
    EXPECT_FALSE(VerbundenerZweck(QStringLiteral(" strom "), QStringLiteral("STROM"), QString(), z1, z2));
    ASSERT_TRUE(VerbundenerZweck(QStringLiteral("Abschlag 12"), QStringLiteral("Strom"), QString(), z1, z2));
    // A line has 27 characters. "Abschlag 12" has 11 and gets 16 blanks, so that "Strom" starts on
    // a line of its own.
    EXPECT_EQ(z1, QStringLiteral("Abschlag 12").leftJustified(27) + QStringLiteral("Strom"));
    EXPECT_TRUE(z2.isEmpty());
    // 220 characters overrun the first field and end within the ninth line; the blanks after
    // "Strom" are there to be dropped.
    ASSERT_TRUE(VerbundenerZweck(QString(220, QLatin1Char('x')), QStringLiteral("Strom   "), QString(), z1, z2));
    EXPECT_EQ(z1.size(), 216);
    // The first field holds 8 lines, 8 * 27 = 216. The second begins with the 4 characters left
    // over, then 23 blanks fill the ninth line up to 243, and "Strom" follows.
    EXPECT_EQ(z2, QString(220 - 216, QLatin1Char('x')) + QString(243 - 220, QLatin1Char(' ')) + QStringLiteral("Strom"));
}

// ---- on the database ----

struct KursivDb : TestDbFixture {
    // Fetched anew in SetUp for each test; the fixture does not delete it.
    TDzoBuchung* b = nullptr;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        // The clock stands after the December dates used below, so results do not depend on the
        // day the tests run. TearDown has to reset it, or later tests would inherit the fixed
        // time.
        platform::setFixedNow(QDateTime(QDate(2024, 12, 28), QTime(12, 0)));
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use b
        // without a check of their own.
        ASSERT_TRUE(b);
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Creates a booking through the same action interface as the program, not by SQL, and returns
    // its ID. The amount is signed. Without a payee the account number and bank code stay empty
    // too; without a category no category keys are sent.
    int neu(int standort, double betrag, double tag, const QString& empfaenger, int kategorie = 0, const QString& zweck = QStringLiteral("Abschlag"))
    {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), db::OnlineGiro);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Inhaberkontoname"), QStringLiteral("Online-Giro"));
        r.AddString(QStringLiteral("Empfaenger"), empfaenger);
        // Tied to the payee so that a test can create a planned booking with no bank details and
        // see the join fill them in.
        r.AddString(QStringLiteral("EmpfKontonummer"), empfaenger.isEmpty() ? QString() : QStringLiteral("4711"));
        r.AddString(QStringLiteral("EmpfBLZ"), empfaenger.isEmpty() ? QString() : QStringLiteral("37040044"));
        r.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), tag);
        r.AddFloat(QStringLiteral("Buchungsdatum"), tag);
        r.AddInteger(QStringLiteral("Standort"), standort);
        r.AddInteger(QStringLiteral("Art"), 0);
        if (kategorie) {
            // The category name is fixed, so db::Supermarkt is the only ID that goes with it.
            r.AddInteger(QStringLiteral("KategorieID1"), kategorie);
            r.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Supermarkt"));
        }
        b->ExecuteAktion(r, a);
        // ASSERT cannot be used in a function that returns a value. After a failure here the ID
        // returned below may belong to an older booking.
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetString(QStringLiteral("RCText")).toStdString();
        // Relies on new bookings getting the highest ID. Split parts are left out, so the ID is
        // that of a whole booking.
        return scalar(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE SplittID = 0")).toInt();
    }
    static QVariant feld(int id, const char* name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(QString::fromLatin1(name)).arg(id));
    }
    static bool gibt(int id) { return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(id)).toInt() == 1; }
    // The stored running balances of the account agree with a recount.
    static void standStimmt()
    {
        // Counts the rows whose Stand differs from the sum of all bookings up to and including
        // them, ordered by Valuta and, on the same day, by BuchungID. Both sides are rounded to
        // cents, so noise in the doubles is no difference. Split parts are left out because their
        // head already carries the amount.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung a WHERE a.KontoID = %1 AND a.Standort = 3 AND a.SplittID = 0 AND "
                                        "Round(a.Stand * 100) <> (SELECT Sum(Round(x.BetragEUR * 100)) FROM Buchung x WHERE x.KontoID = a.KontoID "
                                        "AND x.Standort = 3 AND x.SplittID = 0 AND (x.Valuta < a.Valuta OR (x.Valuta = a.Valuta AND x.BuchungID <= a.BuchungID)))")
                             .arg(db::OnlineGiro))
                      .toInt(),
                  0);
    }
};

TEST_F(KursivDb, DirectJoinTakesTheBanksPayeeAndDatesAndRemovesTheBankBooking)
{
    // The planned booking has a category but no payee, the bank booking a payee but no category.
    // After the join each field therefore shows which side it came from.
    const int kursiv = neu(Standort::Kursiv, -50, D(20, 12), QString(), db::Supermarkt, QStringLiteral("Einkauf"));
    const int bank = neu(Standort::Real, -50, D(22, 12), QStringLiteral("Markt GmbH"), 0, QStringLiteral("Einkauf"));
    TKursivAbgleich a(b);
    ASSERT_TRUE(a.Zuweisen(TZuweisungsArt::Direkt, {kursiv}, bank));
    // The joins only note the earliest date they touched; the running balances are brought up to
    // date by this separate call, which must come before standStimmt.
    a.RecalcAbFruehestem(db::OnlineGiro);
    EXPECT_FALSE(gibt(bank));
    EXPECT_EQ(feld(kursiv, "Standort").toInt(), Standort::Real);
    // neu wrote Art 0, so the 19 comes from the join.
    EXPECT_EQ(feld(kursiv, "Art").toInt(), 19);
    EXPECT_EQ(feld(kursiv, "Empfaenger").toString(), QStringLiteral("Markt GmbH"));
    EXPECT_EQ(feld(kursiv, "EmpfKontonummer").toString(), QStringLiteral("4711"));
    // The planned booking was dated 20 December; the bank's day replaces it. Floored, because the
    // stored value may carry a time of day.
    EXPECT_EQ(std::floor(feld(kursiv, "Valuta").toDouble()), D(22, 12));
    EXPECT_EQ(std::floor(feld(kursiv, "Buchungsdatum").toDouble()), D(22, 12));
    EXPECT_EQ(feld(kursiv, "KategorieID1").toInt(), db::Supermarkt);
    EXPECT_DOUBLE_EQ(feld(kursiv, "BetragEUR").toDouble(), -50);
    // The date is the bank's 22 December, not the planned 20 December, and it is still set after
    // the recalculation.
    EXPECT_EQ(std::floor(a.FruehestesDatum), D(22, 12));
    standStimmt();
}

TEST_F(KursivDb, DifferentAmountKeepsTheBanksAmount)
{
    // One cent apart, the smallest difference that makes a direct join the wrong kind.
    const int kursiv = neu(Standort::Kursiv, -49.99, D(20, 12), QStringLiteral("Stadtwerke"), db::Supermarkt);
    const int bank = neu(Standort::Real, -50, D(21, 12), QStringLiteral("Stadtwerke AG"));
    TKursivAbgleich a(b);
    ASSERT_TRUE(a.Zuweisen(TZuweisungsArt::AndererBetrag, {kursiv}, bank));
    EXPECT_FALSE(gibt(bank));
    EXPECT_DOUBLE_EQ(feld(kursiv, "BetragEUR").toDouble(), -50);
    // Without a link to an address book payee the planned booking takes the bank's payee; it had an
    // account number, so that stays.
    EXPECT_EQ(feld(kursiv, "Empfaenger").toString(), QStringLiteral("Stadtwerke AG"));
    EXPECT_EQ(feld(kursiv, "EmpfKontonummer").toString(), QStringLiteral("4711"));
}

TEST_F(KursivDb, CollectorRemovesTheBankBookingOnlyWithTheLastJoin)
{
    // The three amounts add up to the bank booking: -10 - 20 - 30 = -60.
    const int k1 = neu(Standort::Kursiv, -10, D(20, 12), QStringLiteral("A"));
    const int k2 = neu(Standort::Kursiv, -20, D(20, 12), QStringLiteral("B"));
    const int k3 = neu(Standort::Kursiv, -30, D(20, 12), QStringLiteral("C"));
    const int bank = neu(Standort::Real, -60, D(21, 12), QStringLiteral("Sammler"));
    TKursivAbgleich a(b);
    // Joined one by one, the bank booking stays until the third.
    ASSERT_TRUE(a.AssignKursiveBuchung(k1, bank, false, true, false));
    // The fourth argument keeps the bank booking. It has to be true for all joins but the last,
    // since each later join still reads the bank booking.
    ASSERT_TRUE(a.AssignKursiveBuchung(k2, bank, false, true, false));
    EXPECT_TRUE(gibt(bank));
    // The last join passes false for it, and this one removes the bank booking.
    ASSERT_TRUE(a.AssignKursiveBuchung(k3, bank, false, false, false));
    EXPECT_FALSE(gibt(bank));
    for (int k : {k1, k2, k3})
        EXPECT_EQ(feld(k, "Standort").toInt(), Standort::Real);
    a.RecalcAbFruehestem(db::OnlineGiro);
    standStimmt();
}

TEST_F(KursivDb, SplitMakesThePlannedBookingAPartOfTheBankBookingWithARemainder)
{
    const int kursiv = neu(Standort::Kursiv, -30, D(20, 12), QStringLiteral("Bäcker"), db::Supermarkt);
    const int bank = neu(Standort::Real, -100, D(21, 12), QStringLiteral("Geldautomat"));
    TKursivAbgleich a(b);
    // -30 of -100 is assigned, so a remainder of -70 has to become a part of its own.
    ASSERT_TRUE(a.Zuweisen(TZuweisungsArt::Splitten, {kursiv}, bank));
    EXPECT_TRUE(gibt(bank));
    // The bank booking was created without a category; the join gives it 1 when it becomes the
    // head of the parts.
    EXPECT_EQ(feld(bank, "KategorieID1").toInt(), 1);
    EXPECT_EQ(feld(kursiv, "SplittID").toInt(), bank);
    EXPECT_EQ(feld(kursiv, "Standort").toInt(), Standort::Real);
    // The payee comes from the bank booking although the planned one had its own, while the
    // category below stays the planned one's.
    EXPECT_EQ(feld(kursiv, "Empfaenger").toString(), QStringLiteral("Geldautomat"));
    EXPECT_EQ(feld(kursiv, "KategorieID1").toInt(), db::Supermarkt);
    // The rest of the bank booking is a part without category.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE SplittID = %1").arg(bank)).toLongLong(), -10000);
    // The planned part keeps its category, so the one part without a category is the remainder of
    // -70.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = %1 AND KategorieID1 = 0").arg(bank)).toInt(), 1);
}

TEST_F(KursivDb, AFailedJoinLeavesBothBookingsAsTheyWere)
{
    const int k1 = neu(Standort::Kursiv, -10, D(20, 12), QStringLiteral("A"));
    const int bank = neu(Standort::Real, -60, D(21, 12), QStringLiteral("Sammler"));
    // Read before the attempt, to compare with the stored value after the rollback.
    const double valuta = feld(k1, "Valuta").toDouble();
    // The second planned booking is gone: the collector fails at it, and the first join goes back too.
    TKursivAbgleich a(b);
    // The valid booking comes first on purpose: its join has already succeeded when the missing
    // one fails, so there is something to undo.
    EXPECT_FALSE(a.Zuweisen(TZuweisungsArt::Sammler, {k1, 99999}, bank));
    EXPECT_EQ(feld(k1, "Standort").toInt(), Standort::Kursiv);
    EXPECT_EQ(feld(k1, "Valuta").toDouble(), valuta);
    EXPECT_EQ(feld(k1, "Art").toInt(), 0);
    EXPECT_TRUE(gibt(bank));
    // The date noted by the first join is withdrawn as well, otherwise a recalculation would start
    // from a join that no longer exists.
    EXPECT_EQ(a.FruehestesDatum, TKursivAbgleich::kKeinDatum);
    // last() must not be called on an empty list, so this check has to be fatal.
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen (kursiv)."));
    // A direct join whose bank booking is gone changes nothing either.
    EXPECT_FALSE(a.AssignKursiveBuchung(k1, 99999, false, false, false));
    EXPECT_EQ(feld(k1, "Standort").toInt(), Standort::Kursiv);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Abgleich: Buchung nicht gefunden."));
}

TEST_F(KursivDb, TakeOverChangesOnlyThePlaceAndSkipsWhatCannotBeRead)
{
    // The values are read beforehand, because the take-over may change only Standort and these
    // must come out the same.
    const QString zweck = feld(db::Kursiv1, "Verwendungszweck1bis8").toString();
    const double betrag = feld(db::Kursiv1, "BetragEUR").toDouble();
    const QString empf = feld(db::Kursiv1, "Empfaenger").toString();
    TKursivAbgleich a(b);
    const QList<int> fertig = a.Uebernehmen({db::Kursiv1, 99999}, db::OnlineGiro);
    // The result lists only the IDs really taken over; a missing one is skipped and does not stop
    // the others.
    EXPECT_EQ(fertig, QList<int>{db::Kursiv1});
    EXPECT_EQ(feld(db::Kursiv1, "Standort").toInt(), Standort::Real);
    EXPECT_EQ(feld(db::Kursiv1, "Verwendungszweck1bis8").toString(), zweck);
    EXPECT_EQ(feld(db::Kursiv1, "Empfaenger").toString(), empf);
    EXPECT_DOUBLE_EQ(feld(db::Kursiv1, "BetragEUR").toDouble(), betrag);
    // Nothing was written for the ID that does not exist.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = 99999")).toInt(), 0);
    // The account's other planned booking was not passed in and stays planned.
    EXPECT_EQ(feld(db::Kursiv2, "Standort").toInt(), Standort::Kursiv);
    // No recalculation is called here: Uebernehmen itself leaves the account's balances correct.
    standStimmt();
}

TEST_F(KursivDb, WindowReadsThreeDaysMoreOnEachSideThanTheLabelShows)
{
    // The days lie just inside and just outside the limits of the two windows read below.
    for (int tag : {3, 4, 17, 18, 20, 21})
        neu(Standort::Real, -tag, D(tag, 5), QStringLiteral("Tag %1").arg(tag));
    TZeitraum z{D(10, 5), D(12, 5)};
    // Each call moves both ends outwards by three days: 10 to 12 May becomes 7 to 15 May.
    z.Erweitern();
    EXPECT_EQ(z.von, D(7, 5));
    EXPECT_EQ(z.bis, D(15, 5));
    QList<double> tage;
    for (const TKandidatZeile& k : LeseKandidaten(db::OnlineGiro, z.LeseVon(), z.LeseBis()))
        tage << std::floor(k.valuta);
    // Read from 4 May to before 18 May: the 4th and 17th are in, the 3rd and 18th out. The list
    // comparison also fixes the order by date.
    EXPECT_EQ(tage, (QList<double>{D(4, 5), D(5, 5), D(17, 5)})); // 5 May: the account's own monthly booking
    z.Erweitern();
    EXPECT_EQ(z.von, D(4, 5));
    EXPECT_EQ(z.bis, D(18, 5));
    tage.clear();
    for (const TKandidatZeile& k : LeseKandidaten(db::OnlineGiro, z.LeseVon(), z.LeseBis()))
        tage << std::floor(k.valuta);
    // The label now ends on the 18th and reading stops before the 21st, so the 20th is in and the
    // 21st is not.
    EXPECT_EQ(tage, (QList<double>{D(3, 5), D(4, 5), D(5, 5), D(17, 5), D(18, 5), D(20, 5)}));
}

TEST_F(KursivDb, AssistantPagesChooseJoinAndAskToGoOn)
{
    // The two planned rows of the account (-30 on 20.12., -40 on 21.12.) and a bank booking of -30.
    const int bank = neu(Standort::Real, -30, D(22, 12), QStringLiteral("Stadtwerke AG"));
    TKursivAbgleich a(b);
    TformAssistentkursiveBuchungen dlg(db::OnlineGiro, a);
    ASSERT_EQ(dlg.Kursive().size(), 2);
    EXPECT_EQ(dlg.AnzahlGewaehlt(), 0);
    // Without the check box a second row's click unchooses the first.
    dlg.ZeileKlick(0);
    // With cbSammler unchecked at most one row is chosen, so this click moves the choice from row
    // 0 to row 1.
    dlg.ZeileKlick(1);
    EXPECT_EQ(dlg.AnzahlGewaehlt(), 1);
    EXPECT_FALSE(dlg.Kursive()[0].gewaehlt);
    EXPECT_EQ(dlg.gridKursive->item(1, 0)->text(), QStringLiteral("wahr"));
    // Moves the choice back to the planned booking of -30, the one whose amount equals the bank
    // booking's.
    dlg.ZeileKlick(0);
    EXPECT_EQ(dlg.lblSumme->text(), QStringLiteral("-30,00 €"));
    dlg.show();
    ASSERT_TRUE(dlg.NextPage());
    // 20.12. widened: 17.12. to 23.12., read from 14.12. to before 26.12.
    EXPECT_EQ(dlg.lblZeitraum->text(), QStringLiteral("17.12.2024 - 23.12.2024"));
    int zeile = -1;
    for (int r = 0; r < dlg.Kandidaten().size(); ++r)
        if (dlg.Kandidaten()[r].id == bank)
            zeile = r;
    // The bank booking is looked up by ID, because other bookings of the account may lie in the
    // window too. The index found also serves as the grid row.
    ASSERT_GE(zeile, 0);
    // The current row of the grid is the choice on page 2.
    dlg.gridBuchungen->setCurrentCell(zeile, 0);
    ASSERT_TRUE(dlg.NextPage());
    // One planned booking with the same amount as the bank booking: as in the option table above,
    // only the direct join is offered.
    EXPECT_TRUE(dlg.rbDirekt->isEnabled() && dlg.rbDirekt->isChecked());
    EXPECT_FALSE(dlg.rbSplitten->isEnabled());
    // The answer must be ready before Finish, which asks its question while it runs. It asks
    // because the planned booking of -40 is left over.
    Answers({mrNo});
    ASSERT_TRUE(dlg.Finish());
    // "No" ends the assistant without another pass, yet the join itself has been carried out.
    EXPECT_FALSE(dlg.Wiederholen);
    EXPECT_FALSE(gibt(bank));
    EXPECT_EQ(feld(db::Kursiv1, "Standort").toInt(), Standort::Real);
    EXPECT_EQ(boxes->requests().last().text,
              QStringLiteral("Es sind noch kursive Buchungen vorhanden.\r\nMöchten Sie mit dem Abgleichen fortfahren?"));
}

TEST_F(KursivDb, ChoosingABookingOfACollectorOffersItsWholeCollectorOnce)
{
    // Both planned bookings get the same SammlerGuid before the dialog is built, since it has
    // already read its rows when the first click comes.
    exec(QStringLiteral("UPDATE Buchung SET SammlerGuid = '{S1}' WHERE BuchungID IN (%1, %2)").arg(db::Kursiv1).arg(db::Kursiv2));
    TKursivAbgleich a(b);
    TformAssistentkursiveBuchungen dlg(db::OnlineGiro, a);
    Answers({mrYes});
    dlg.ZeileKlick(0);
    EXPECT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().last().text,
              QStringLiteral("Diese Buchung gehört zu einem Sammler.\r\nSollen alle Buchungen dieses Sammlers markiert werden?"));
    EXPECT_EQ(dlg.AnzahlGewaehlt(), 2);
    // -30 and -40 make -7000 cents: the sum covers the row added by the answer as well as the one
    // clicked.
    EXPECT_EQ(dlg.SummeGewaehltCent(), -7000);
    // The box has to be checked now, as two rows could not stay chosen together without it.
    EXPECT_TRUE(dlg.cbSammler->isChecked());
    // With the box checked a click unchooses one row alone; the question waits until none is chosen.
    dlg.ZeileKlick(1);
    EXPECT_EQ(dlg.AnzahlGewaehlt(), 1);
    dlg.ZeileKlick(1);
    // Row 0 was still chosen when row 1 was clicked again, so the question did not come a second
    // time.
    EXPECT_EQ(boxes->requests().size(), 1);
    // Unchecking the box clears every choice.
    dlg.cbSammler->setChecked(false);
    EXPECT_EQ(dlg.AnzahlGewaehlt(), 0);
    EXPECT_EQ(dlg.lblSumme->text(), QStringLiteral("0,00 €"));
}

TEST_F(KursivDb, AnAccountWithOnePlannedBookingStartsWithItChosen)
{
    // Must happen before the dialog is constructed, because the choice is already made when the
    // constructor returns.
    exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv2));
    TKursivAbgleich a(b);
    TformAssistentkursiveBuchungen dlg(db::OnlineGiro, a);
    ASSERT_EQ(dlg.Kursive().size(), 1);
    EXPECT_TRUE(dlg.Kursive()[0].gewaehlt);
    EXPECT_EQ(dlg.AnzahlGewaehlt(), 1);
    // The preset choice updates the sum too, without any click.
    EXPECT_EQ(dlg.SummeGewaehltCent(), -3000);
}

} // namespace
