// The regular-payment lookup: series found in the bookings, the band around the running mean, the
// groups per bank connection, and the dialog's tree.
#include "payments/lookup/frmLookupZahlungen.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest/QTest>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

// Takes year, month, day in that order and gives a whole day number; Buche adds the time of day.
double Tag(int j, int m, int t) { return toDayNumber(QDate(j, m, t)); }

struct Lookup : px::test::TestDbFixture {
    int naechste = 9000;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        // Von hands this moment to FindZahlungen as "now", so the age of every booking is counted
        // from 20 December 2024 and the fixed dates below do not grow old.
        platform::setFixedNow(QDateTime(QDate(2024, 12, 20), QTime(12, 0)));
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Empfaenger, Inhaber) VALUES "
                            "(601, 'Stadtwerke Nord', -1, 2), (602, 'Versicherung Ost', -1, 2), (603, 'Nachbar Kurz', -1, 2), "
                            "(604, 'Kiosk', -1, 2)"));
    }
    void TearDown() override
    {
        // The fixed time would otherwise stay in force for tests run after this one.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    void Buche(int konto, int adresse, double datum, double betrag, const QString& blz = QStringLiteral("37050198"),
               const QString& kto = QStringLiteral("111"))
    {
        // %1 serves as booking id and as the number in the purpose, %3 as both dates. The added
        // 0.4 puts each booking at 9:36 in the morning, so the tests can show that the lookup
        // drops the time. The default bank code and account number put calls into one group.
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                            "Verwendungszweck1bis8, KategorieID1, Standort, Status, EmpfAdressID, EmpfBlz, EmpfKontonummer) VALUES "
                            "(%1, %2, %3, %3, %4, 'EUR', 'x', 'Abschlag %1', 121, 3, 0, %5, '%6', '%7')")
                 .arg(naechste++)
                 .arg(konto)
                 .arg(datum + 0.4, 0, 'f', 4)
                 .arg(betrag, 0, 'f', 2)
                 .arg(adresse)
                 .arg(blz, kto));
    }
    // Runs the whole lookup and keeps one payee's rows. parentRow is not renumbered, so reading it
    // as an index into the returned list works only while no other payee's rows come first.
    static QList<TZahlungZeile> Von(int adresse)
    {
        QList<TZahlungZeile> r;
        for (const TZahlungZeile& z : FindZahlungen(GlobalDatabase, nowDayNumber()))
            if (z.empfaengerId == adresse)
                r << z;
        return r;
    }
};

// Zero counts as income here, since only amounts below zero get vorzeichen 1.
TLookupBuchung B(double betrag, double datum = 0)
{
    TLookupBuchung b;
    b.betrag = betrag;
    b.datum = datum;
    b.vorzeichen = betrag < 0 ? 1 : 0;
    return b;
}

} // namespace

TEST(LookupSerie, BandAroundTheRunningMean)
{
    struct Fall {
        const char* name;
        double neueste, kandidat;
        bool dabei;
    };
    // Both limits are exclusive. For a first amount of 100 the upper limit is 120, so 119.99 joins
    // and 120 does not; for 120 the lower limit is 100, so 100.01 joins.
    const Fall faelle[] = {
        {"mean times 1.2 is outside", -100, -120, false},
        {"just below mean times 1.2", -100, -119.99, true},
        {"mean divided by 1.2 is outside", -120, -100, false},
        {"just above mean divided by 1.2", -120, -100.01, true},
        {"the other sign never joins", -100, 100, false},
        {"incomes form their own band", 100, 110, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<TLookupBuchung> l{B(f.neueste, 100), B(f.kandidat, 70)};
        // FindSerie works on the list in place: members get the id passed in, here 7, and others
        // keep 0. The list has to come newest first.
        const TSerie s = FindSerie(l, 7);
        EXPECT_EQ(s.anzahl, f.dabei ? 2 : 1);
        EXPECT_EQ(l[0].id, 7);
        EXPECT_EQ(l[1].id, f.dabei ? 7 : 0);
        if (f.dabei) {
            EXPECT_EQ(l[1].dateDiff, -30);
        }
    }
    // The mean moves with every member: after 100 and 119 it is 109.5, whose band reaches 131.4.
    QList<TLookupBuchung> l{B(-100, 300), B(-119, 200), B(-130, 100)};
    // 130 would fail against the first booking's own limit of 120, so a count of 3 shows that the
    // mean is worked out anew after each member.
    const TSerie s = FindSerie(l, 1);
    EXPECT_EQ(s.anzahl, 3);
    EXPECT_NEAR(s.mittel, -(100 + 119 + 130) / 3.0, 1e-9);
}

TEST_F(Lookup, ExampleSeriesLeavesTheOutlierOut)
{
    Buche(db::Giro, 601, Tag(2024, 12, 1), -50);
    Buche(db::Giro, 601, Tag(2024, 11, 1), -50);
    Buche(db::Giro, 601, Tag(2024, 10, 1), -55);
    // The three newer bookings average 51.67, which puts the upper limit at 62; 200 lies far
    // outside.
    Buche(db::Giro, 601, Tag(2024, 9, 1), -200);
    // Two bookings to one payee make no group; an old booking beyond 800 days is not looked at.
    Buche(db::Giro, 604, Tag(2024, 12, 2), -5);
    Buche(db::Giro, 604, Tag(2024, 11, 2), -5);
    // The amount would fit the band, so only its age of 1083 days keeps this booking out.
    Buche(db::Giro, 601, Tag(2022, 1, 2), -50);

    const QList<TZahlungZeile> z = Von(601);
    // One head row followed by its three members.
    ASSERT_EQ(z.size(), 4);
    EXPECT_TRUE(z[0].IsKopf());
    EXPECT_EQ(z[0].empfaenger, QStringLiteral("Stadtwerke Nord"));
    // The head carries the mean of its members: 155 / 3 = 51.67.
    EXPECT_EQ(toCents(z[0].betrag), -5167);
    EXPECT_EQ(z[0].konto, QStringLiteral("Girokonto"));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(z[i].parentRow, 0);
        EXPECT_EQ(z[i].empfaengerId, 601);
    }
    EXPECT_EQ(z[1].datum, Tag(2024, 12, 1)) << "newest first, without the time of day";
    EXPECT_EQ(toCents(z[3].betrag), -5500);
    EXPECT_EQ(z[3].verwendung.left(8), QStringLiteral("Abschlag"));
    EXPECT_TRUE(Von(604).isEmpty());
}

// The newest booking sets the sign of the series. The group has four bookings, enough to be looked
// at, while the series found in it may have only two members.
TEST_F(Lookup, IncomeStartsTheSeriesAndExpensesStayOut)
{
    Buche(db::Giro, 603, Tag(2024, 12, 1), 100);
    Buche(db::Giro, 603, Tag(2024, 11, 1), -100);
    Buche(db::Giro, 603, Tag(2024, 10, 1), -100);
    Buche(db::Giro, 603, Tag(2024, 9, 1), 100);
    const QList<TZahlungZeile> z = Von(603);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(toCents(z[0].betrag), 10000);
    EXPECT_EQ(toCents(z[1].betrag), 10000);
    EXPECT_EQ(toCents(z[2].betrag), 10000);
}

TEST_F(Lookup, TwoBankConnectionsGiveTwoGroupsEachWithItsOwnSeries)
{
    // Three bookings per connection, so each group reaches the minimum by itself; together they
    // give two heads and six members.
    for (int m = 9; m <= 11; ++m) {
        Buche(db::Giro, 602, Tag(2024, m, 15), -80, QStringLiteral("10020030"), QStringLiteral("1"));
        Buche(db::Giro, 602, Tag(2024, m, 16), -20, QStringLiteral("20050550"), QStringLiteral("2"));
    }
    const QList<TZahlungZeile> z = Von(602);
    QList<TZahlungZeile> koepfe;
    for (const TZahlungZeile& r : z)
        if (r.IsKopf())
            koepfe << r;
    ASSERT_EQ(koepfe.size(), 2);
    EXPECT_EQ(z.size(), 8);
    // Compared as a set because the order of the two groups does not matter here.
    QSet<qint64> mittel{toCents(koepfe[0].betrag), toCents(koepfe[1].betrag)};
    EXPECT_EQ(mittel, (QSet<qint64>{-8000, -2000}));
    for (const TZahlungZeile& r : z)
        if (!r.IsKopf()) {
            EXPECT_EQ(r.empfBlz, z[r.parentRow].empfBlz) << "a series keeps to its bank connection";
        }
}

TEST_F(Lookup, DialogTakesHeadRowsOnly)
{
    Buche(db::Giro, 601, Tag(2024, 12, 1), -50);
    Buche(db::Giro, 601, Tag(2024, 11, 1), -50);
    Buche(db::Giro, 601, Tag(2024, 10, 1), -55);
    // The constructor fills the tree, so the bookings have to be in the database before it runs.
    TFormLookupZahlungen f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ihre Zahlungen"));
    ASSERT_GE(f.Modell()->rowCount(), 1);
    EXPECT_FALSE(f.KontoSpalteSichtbar()) << "payments of one account only";
    int kopf = -1;
    for (int i = 0; i < f.Modell()->rowCount(); ++i)
        if (f.Modell()->item(i, 0)->text() == QStringLiteral("Stadtwerke Nord"))
            kopf = i;
    ASSERT_GE(kopf, 0);
    QStandardItem* k = f.Modell()->item(kopf, 0);
    ASSERT_EQ(k->rowCount(), 3);
    EXPECT_EQ(f.Modell()->item(kopf, 1)->text(), QStringLiteral("-51,67 €"));
    // Without showing the dialog first, the visibility check after the double click would prove
    // nothing.
    f.show();
    f.BaumDoppelklick(k->child(1, 0)->index());
    EXPECT_TRUE(f.isVisible()) << "a member row does not close the dialog";
    f.BaumDoppelklick(k->index());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Empfaenger(), QStringLiteral("Stadtwerke Nord"));
    EXPECT_EQ(f.EmpfaengerID(), 601);
    EXPECT_EQ(toCents(f.Betrag()), -5167);
    EXPECT_EQ(f.KontoID(), db::Giro);

    // Three bookings on a second account make a further group; the new dialog then shows the
    // account column.
    Buche(db::Sparbuch, 604, Tag(2024, 12, 3), -9);
    Buche(db::Sparbuch, 604, Tag(2024, 11, 3), -9);
    Buche(db::Sparbuch, 604, Tag(2024, 10, 3), -9);
    TFormLookupZahlungen zwei;
    EXPECT_TRUE(zwei.KontoSpalteSichtbar());
}
