// The shared test database holds what its header promises, consistent as the program keeps it.
#include "testsupport/TestDb.h"

#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoAccessors.h"

using namespace px;
using namespace px::test;
namespace db = px::test::testdb;

namespace {
int Zahl(const QString& sql) { return TestDbFixture::scalar(sql).toInt(); }
} // namespace

TEST_F(TestDbFixture, AccountsOfEveryTypeAndCategoriesInFiveTrees)
{
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM KontoIntern")), db::KontenAnzahl);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(DISTINCT KontoTyp) FROM KontoIntern")), db::KontenAnzahl - 1) << "two current accounts";
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    ASSERT_NE(k, nullptr);
    for (int baum = 1; baum <= 5; ++baum)
        EXPECT_FALSE(k->IsBaumLeer(baum)) << "tree " << baum;
    EXPECT_EQ(k->GetKategoriePfad(db::Aussenanlage), QStringLiteral("Hausbau : Gärten : Außenanlage"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID = 4")).toString(), QStringLiteral("Reisen"));
}

TEST_F(TestDbFixture, BookingsAreConsistent)
{
    // Split parts add up to their parent; transfers come in pairs of opposite amounts.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Round(Sum(BetragEUR) * 100) FROM Buchung WHERE SplittID = %1").arg(db::SplittKopf)),
              Zahl(QStringLiteral("SELECT Round(BetragEUR * 100) FROM Buchung WHERE BuchungID = %1").arg(db::SplittKopf)));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1 = 2")), 24);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Round(Sum(BetragEUR) * 100) FROM Buchung WHERE KategorieID1 = 2")), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort = 2")), 2);
    // The stored balance of every account is its last running balance and the sum of its real rows.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM KontoIntern k WHERE Round(k.Kontostand * 100) <> "
                                  "(SELECT Round(Coalesce(Sum(b.BetragEUR), 0) * 100) FROM Buchung b "
                                  "WHERE b.KontoID = k.KontoID AND b.Standort = 3 AND b.SplittID = 0)")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategorie3 FROM Buchung WHERE BuchungID = %1").arg(db::KuecheBuchung)).toString(), QStringLiteral("Küche"));
}

TEST_F(TestDbFixture, RulesInboxSecuritiesSchedules)
{
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Regeln WHERE TypNr = 8")), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM EingangskorbTemp t JOIN Eingangskorb e ON e.EkID = t.EkId")), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WPID IN (%1, %2)").arg(db::WertpapierAktie).arg(db::WertpapierFonds)), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE DepotID = %1").arg(db::Wertpapierdepot)), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KategorieID5 FROM Termine WHERE TerminID = %1").arg(db::TerminVerein)), db::Mitgliedsbeitraege);
}

TEST_F(TestDbFixture, EachTestChangesItsOwnCopy)
{
    exec(QStringLiteral("DELETE FROM Buchung"));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung")), 0);
    CloseDatenbank();
    const QString zweite = dir + QStringLiteral("/zweite.pxd");
    ASSERT_TRUE(CopyTestDb(zweite));
    ASSERT_TRUE(OpenDatenbank(zweite, QString(), true));
    EXPECT_GT(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung")), 50);
}
