// The pension planner's stored household: entries of the table Foerderrente written in one go and
// read back, the refusals (other version, too many children, a damaged date), and the byte form.
#include "household/pension/uFoerderPruefung.h"
#include "household/pension/uFoerderStand.h"

#include "testsupport/TestDb.h"

using namespace px;
using namespace px::household;
using px::test::TestDbFixture;

namespace {

// Builds the married household with three children that the tests use as reference. The table
// tests write it, change single entries by SQL and load it again, the byte test sends it through
// Serialisiere and Deserialisiere, and the checks flip its flags to see who is counted.
// Expectations call the function anew instead of keeping a copy, so it has to return equal values
// on each call.
TFoerderStand Familie()
{
    TFoerderStand s;
    s.bSingle = false;
    s.bEheMitKindern = true;
    s.Vorname = {QStringLiteral("Eva"), QStringLiteral("Paul")};
    s.Nachname = {QStringLiteral("Muster"), QStringLiteral("Muster")};
    s.Geburtsdatum = {QDate(1972, 3, 4), QDate(1970, 11, 30)};
    s.Geschlecht = {1, 0};
    s.Bruttoeinkommen = {30000, 45000};
    s.SteuerEinkommen = {25000, 38000, 63000};
    s.bVertrag = {true, true};
    s.KirchensteuerID = {2, -1};
    s.bSplittingTabelle = true;
    s.bGrundTabelle = false;
    s.Vertragsbeginn = QDate(2007, 1, 1);
    s.IndividualBeitrag = {512.5, 0};
    s.BeitragsArt = {4, 2};
    // Gives Kind 0 born 10.01.2000, Kind 1 born 10.02.2001 and Kind 2 born 10.03.2002; the last
    // field runs 1, 0, 1, so children mixed up on reading do not compare equal.
    for (int i = 0; i < 3; ++i)
        s.Kinder.push_back({QStringLiteral("Kind %1").arg(i), QDate(2000 + i, 1 + i, 10), 25, (i + 1) % 2});
    return s;
}

struct FoerderStand : TestDbFixture {};

} // namespace

TEST_F(FoerderStand, StoredAndReadBack)
{
    TFoerderSeitenwerte w;
    w.RisikoNeigung = 2;
    w.BeitragPerson = {512.5, 99.99};
    w.IndividualBetragNutzen = {true, false};
    ASSERT_TRUE(SpeichereFoerderStand(Familie(), w));
    // Numbers are stored as text with a decimal comma, and the person at index 0 gets the suffix
    // 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Foerderrente WHERE Name = 'IndividualBeitrag1'")).toString(), QStringLiteral("512,5"));
    // Geschlecht[0] is 1 in memory but 2 in the table, so loading has to map the code back for the
    // comparison below to hold.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Foerderrente WHERE Name = 'Geschlecht1'")).toString(), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Foerderrente WHERE Name LIKE 'Kind%.Name'")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Foerderrente WHERE Name LIKE 'Kind3.%'")).toInt(), 0);

    TFoerderStand s;
    TFoerderSeitenwerte w2;
    ASSERT_TRUE(LadeFoerderStand(s, w2));
    EXPECT_EQ(s, Familie());
    EXPECT_EQ(w2, w);

    // Stored again: the old entries go, nothing is doubled.
    ASSERT_TRUE(SpeichereFoerderStand(Familie(), w));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Foerderrente WHERE Name = 'Version'")).toInt(), 1);
}

TEST_F(FoerderStand, Refusals)
{
    TFoerderStand s;
    TFoerderSeitenwerte w;
    EXPECT_FALSE(LadeFoerderStand(s, w)) << "nothing stored";
    ASSERT_TRUE(SpeichereFoerderStand(Familie(), w));
    struct Fall {
        const char* was;
        const char* sql;
    };
    const Fall faelle[] = {
        {"version 43", "UPDATE Foerderrente SET Wert = '43' WHERE Name = 'Version'"},
        {"21 children", "UPDATE Foerderrente SET Wert = '21' WHERE Name = 'AnzahlKinder'"},
        {"damaged date", "UPDATE Foerderrente SET Wert = '31.02.x' WHERE Name = 'Kind1.Geburtsdatum'"},
    };
    for (const Fall& f : faelle) {
        // Each case damages a fresh store; otherwise the version changed by the first case would
        // also cause the later refusals.
        ASSERT_TRUE(SpeichereFoerderStand(Familie(), w));
        exec(QString::fromLatin1(f.sql));
        TFoerderStand vorher;
        // A marker that the stored data does not contain: a refused load must not have written
        // into its target.
        vorher.Vorname[0] = QStringLiteral("unverändert");
        EXPECT_FALSE(LadeFoerderStand(vorher, w)) << f.was;
        EXPECT_EQ(vorher.Vorname[0], QStringLiteral("unverändert")) << f.was;
    }

    // A failed write leaves the stored household as it was.
    ASSERT_TRUE(SpeichereFoerderStand(Familie(), w));
    TFoerderStand falsch = Familie();
    falsch.Geschlecht[1] = 7; // no gender code: the write stops half-way
    EXPECT_FALSE(SpeichereFoerderStand(falsch, w));
    // The bad code belongs to the second person, so entries may already have been replaced when
    // the write stops; reading the family back shows that they were undone.
    EXPECT_TRUE(LadeFoerderStand(s, w));
    EXPECT_EQ(s, Familie());
}

TEST(FoerderStandBytes, VersionedByteForm)
{
    const TFoerderStand f = Familie();
    const QByteArray b = f.Serialisiere();
    TFoerderStand zurueck;
    ASSERT_TRUE(TFoerderStand::Deserialisiere(b, zurueck));
    EXPECT_EQ(zurueck, f);
    QByteArray alt = b;
    alt[0] = 43;
    EXPECT_FALSE(TFoerderStand::Deserialisiere(alt, zurueck));
    EXPECT_FALSE(TFoerderStand::Deserialisiere(b.left(b.size() - 3), zurueck));
    TFoerderStand viele = f;
    // Writing accepts 21 children and reading refuses them; 20 still read back.
    viele.Kinder.resize(21);
    EXPECT_FALSE(TFoerderStand::Deserialisiere(viele.Serialisiere(), zurueck));
    viele.Kinder.resize(20);
    EXPECT_TRUE(TFoerderStand::Deserialisiere(viele.Serialisiere(), zurueck));
}

TEST(FoerderPruefung, AgesIncomesChildrenAndCounts)
{
    const QDate heute(2007, 3, 14);
    // Both age limits count by the day: on 14.03.2007 the births of 14.03.1942 and 14.03.1992 are
    // just inside.
    EXPECT_TRUE(GeburtsdatumGueltig(QDate(1992, 3, 14), heute));   // 15 today
    EXPECT_FALSE(GeburtsdatumGueltig(QDate(1992, 3, 15), heute));  // one day short
    EXPECT_TRUE(GeburtsdatumGueltig(QDate(1942, 3, 14), heute));   // 65 today
    EXPECT_FALSE(GeburtsdatumGueltig(QDate(1942, 3, 13), heute));
    EXPECT_FALSE(GeburtsdatumGueltig(QDate(), heute));

    EXPECT_EQ(SteuerEinkommenVorschlag(5000), 0);
    EXPECT_EQ(SteuerEinkommenVorschlag(5001), 1);
    // 5000 is taken off once: 30000 - 5000 = 25000 for person 1 alone, and 30000 + 20000 - 5000 =
    // 45000 when both count.
    EXPECT_EQ(SplittingVorschlag(30000, 20000, false), 25000); // person 2 without own contract
    EXPECT_EQ(SplittingVorschlag(30000, 20000, true), 45000);

    struct Fall {
        const char* was;
        const char* name;
        QDate geburt;
        int bis;
        bool fehler, hinweis;
    };
    // An error and a hint are separate outcomes: Max, 27 on the fixed day and so past 25, gets a
    // hint without an error, whereas an end age of 15 or 28 is an error.
    const Fall faelle[] = {
        {"nine months ahead", "A", heute.addMonths(9), 18, false, false},
        {"a day later", "A", heute.addMonths(9).addDays(1), 18, true, false},
        {"no name", " ", QDate(2003, 1, 1), 18, true, false},
        {"age 15", "A", QDate(2003, 1, 1), 15, true, false},
        {"age 28", "A", QDate(2003, 1, 1), 28, true, false},
        {"too old for child benefit", "Max", QDate(1980, 1, 1), 25, false, true},
    };
    for (const Fall& f : faelle) {
        const TKindPruefung p = PruefeKind(QString::fromUtf8(f.name), f.geburt, f.bis, heute);
        EXPECT_EQ(!p.Fehler.isEmpty(), f.fehler) << f.was;
        EXPECT_EQ(!p.Hinweis.isEmpty(), f.hinweis) << f.was;
    }
    EXPECT_TRUE(PruefeKind(QStringLiteral("Max"), QDate(1980, 1, 1), 25, heute).Hinweis.startsWith(QStringLiteral("Max ist nicht mehr")));

    TFoerderStand s = Familie();
    EXPECT_EQ(AnzahlPersonen(s), 2);
    EXPECT_EQ(AnzahlVertraege(s), 2);
    EXPECT_EQ(AnzahlKinder(s), 3);
    // bVertrag is still true for both, yet a single parent counts as one person with one contract.
    s.bEheMitKindern = false;
    s.bAlleinerziehend = true;
    EXPECT_EQ(AnzahlPersonen(s), 1);
    EXPECT_EQ(AnzahlVertraege(s), 1);
    EXPECT_EQ(AnzahlKinder(s), 3);
    s.bAlleinerziehend = false;
    // The three children stay in the list; the flag for a single brings their count to 0.
    s.bSingle = true;
    EXPECT_EQ(AnzahlKinder(s), 0);
}
