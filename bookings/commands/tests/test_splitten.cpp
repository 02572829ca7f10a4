// Splitting from the booking centre on the shared test database: the refusals, the loan instalment
// split with its rest part, and a split part split further by a plan's loan.
#include "bookings/commands/uBuchungSplitten.h"
#include "testsupport/TestDb.h"

#include <cmath>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Supplies a booking to split and reads the parts back in a form that can be compared in one go.
struct Splitten : TestDbFixture {
    static int I(const QString& sql) { return scalar(sql).toInt(); }
    // Lists the parts of a booking in the order of their ids as "cents/category", so -79.50 begins
    // with "-7950/". A booking without parts gives an empty list.
    static QStringList Teile(int parent)
    {
        QStringList t;
        // scalar yields a single value, so the parts are counted first and then fetched one by one
        // by offset.
        const int n = I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(parent));
        for (int i = 0; i < n; ++i)
            t << QStringLiteral("%1/%2")
                     .arg(std::llround(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE SplittID = %1 ORDER BY BuchungID LIMIT 1 OFFSET %2")
                                                  .arg(parent)
                                                  .arg(i))
                                           .toDouble()
                                       * 100))
                     .arg(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE SplittID = %1 ORDER BY BuchungID LIMIT 1 OFFSET %2").arg(parent).arg(i)));
        return t;
    }
    // A plain Giro booking of -500.
    int Rate()
    {
        // Takes a booking that is neither split nor transfer nor part of a split, since those
        // would be refused or already have parts.
        const int id = I(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = %1 AND KategorieID1 > 99 AND SplittID = 0").arg(db::Giro));
        exec(QStringLiteral("UPDATE Buchung SET BetragEUR = -500 WHERE BuchungID = %1").arg(id));
        return id;
    }
};

// Makes a source for the loan's shares that refuses each kind below ab and answers from there on
// with the given principal and interest. The lambda copies its values, but arten is a pointer, so
// the list must live as long as the source is used.
TRatenQuelle Quelle(double tilgung, double zins, int ab = 1, QList<int>* arten = nullptr)
{
    return [=](int, double, int art, TRatenAnteile& a) {
        // Noted before the refusal, so the list holds the kinds tried in vain too.
        if (arten)
            *arten << art;
        if (art < ab)
            return false;
        a = TRatenAnteile{tilgung, zins, db::Miete, db::Supermarkt};
        return true;
    };
}

} // namespace

TEST(SplittPruefung, RefusalsInTheirOrder)
{
    const QString einzeln = QStringLiteral("Splitbuchungen können nur einzeln erstellt werden.!");
    const QString umbuchung = QStringLiteral("Eine Umbuchung darf nicht mehr gesplittet werden!");
    // One call and its expected answer. With several bookings marked and k1 at 2, the order of the
    // checks decides which refusal is given, and it differs between commands. An empty list is
    // refused without a text, so ok and text have to be checked separately.
    struct Fall {
        const char* befehl;
        bool leer;
        int markiert, k1;
        bool ok;
        QString text;
    } const faelle[] = {
        {"mNeuSplittbuchung", false, 1, 2, false, umbuchung},
        {"mNeuSplittbuchung", false, 2, 2, false, umbuchung}, // the transfer is named first
        {"mNeuSplittbuchung", false, 2, 0, false, einzeln},
        {"mNeuSplittbuchung", true, 0, 0, false, QString()},
        {"mNeuSplittbuchung", false, 1, 1, true, QString()},
        {"mBearbeitenSplittbuchung", false, 1, 0, false, QStringLiteral("Dies ist keine Splitbuchung!")},
        {"mBearbeitenSplittbuchung", false, 2, 1, false, einzeln},
        {"mGehaltsSplitt", false, 1, 2, false, umbuchung},
        {"mGehaltsSplitt", false, 1, 0, true, QString()},
        {"mkt_Hypotheke", false, 2, 2, false, einzeln}, // here the count comes first
        {"mkt_Hypotheke", false, 1, 2, false, umbuchung},
        {"mkt_Hypotheke", false, 1, 1, false, QStringLiteral("Die Buchung ist bereits gesplittet!\r\nWählen Sie: Aufsplitten.")},
    };
    for (const Fall& f : faelle) {
        // The command occurs in several rows, so the two numbers are added to tell them apart.
        SCOPED_TRACE(std::string(f.befehl) + " " + std::to_string(f.markiert) + " " + std::to_string(f.k1));
        const TSplittPruefung p = SplittPruefen(QString::fromLatin1(f.befehl), f.leer, f.markiert, f.k1);
        EXPECT_EQ(p.ok, f.ok);
        EXPECT_EQ(p.text, f.text);
    }
}

TEST_F(Splitten, AnInstalmentOfFiveHundredGetsARestPartAndTheMessage)
{
    const int id = Rate();
    // -420 and -79.50 make -499.50, which leaves -0.50 of the -500 uncovered.
    const THypoSplit e = HypoSplitten(id, db::Kredit, Quelle(-420, -79.50));
    EXPECT_EQ(e, THypoSplit::MitAusgleich);
    EXPECT_EQ(HypoSplitText(e), QStringLiteral("Die Beträge waren unterschiedlich,\r\nes wurde eine Ausgleichssplitbuchung hinzugefügt."));
    // The rest becomes a third part of -50 cents without a category (0).
    EXPECT_EQ(Teile(id), (QStringList{QStringLiteral("-42000/%1").arg(db::Miete), QStringLiteral("-7950/%1").arg(db::Supermarkt),
                                       QStringLiteral("-50/0")}));
    // Category 1 turns the booking into the head of a split.
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)), 1);
}

TEST_F(Splitten, TheKindsAreTriedInTurnAndExactPartsGetNoRest)
{
    const int id = Rate();
    QList<int> arten;
    // The source refuses kinds 1 and 2 and accepts 3. Its shares add up to exactly -500, so two
    // parts are enough and no message is needed.
    EXPECT_EQ(HypoSplitten(id, db::Kredit, Quelle(-420, -80, 3, &arten)), THypoSplit::Gesplittet);
    EXPECT_EQ(arten, (QList<int>{1, 2, 3}));
    EXPECT_EQ(Teile(id).size(), 2);
    EXPECT_TRUE(HypoSplitText(THypoSplit::Gesplittet).isEmpty());
}

TEST_F(Splitten, WithoutDataForTheDateNothingIsWritten)
{
    const int id = Rate();
    // A source that would answer only from kind 4 on counts as having no data: the attempts end
    // before that.
    const THypoSplit e = HypoSplitten(id, db::Kredit, Quelle(-420, -80, 4));
    EXPECT_EQ(e, THypoSplit::KeineDaten);
    EXPECT_EQ(HypoSplitText(e), QStringLiteral("Die Buchung konnte nicht gesplittet werden,\r\nda hierfür keine Daten bereit stehen. (Falsches Datum)"));
    EXPECT_TRUE(Teile(id).isEmpty());
    // The booking keeps its ordinary category and has not become a split without parts.
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)) > 99, true);
}

TEST_F(Splitten, APlanLoanSplitsAPartAndAddsARestOnlyForADifferenceInCents)
{
    // Part 1 of the split booking is -100.
    TKreditTeilung t;
    // -60 and -40 cover the -100 exactly, so this first call must not add a rest.
    t.a = -60;
    t.b = -40;
    t.tilgungKategorie = db::Miete;
    t.tilgungName = QStringLiteral("Miete");
    t.zinsKategorie = db::Supermarkt;
    t.zinsName = QStringLiteral("Supermarkt");
    ASSERT_TRUE(SplittTeilAufteilen(db::SplittTeil1, t));
    // The part itself becomes the principal of -60, and the interest is added as a new part under
    // the same head, which is why it comes last by id. The other part of -50 stays as it was.
    EXPECT_EQ(Teile(db::SplittKopf), (QStringList{QStringLiteral("-6000/%1").arg(db::Miete), QStringLiteral("-5000/%1").arg(db::Drogerie),
                                                  QStringLiteral("-4000/%1").arg(db::Supermarkt)}));
    // Now the part is -60: splitting it into -30 and -20 leaves a rest of -10.
    t.a = -30;
    t.b = -20;
    ASSERT_TRUE(SplittTeilAufteilen(db::SplittTeil1, t));
    // -60 less -30 and -20 leaves -10, or -1000 cents. Exactly one such row also shows that the
    // first call created none.
    EXPECT_EQ(I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1 AND Verwendungszweck1bis8 = 'Ausgleichsbuchung' AND "
                               "Round(BetragEUR * 100) = -1000 AND KategorieID1 = 0")
                    .arg(db::SplittKopf)),
              1);
    // A part that does not exist writes nothing.
    const int vorher = I(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
    EXPECT_FALSE(SplittTeilAufteilen(999999, t));
    EXPECT_EQ(I(QStringLiteral("SELECT COUNT(*) FROM Buchung")), vorher);
}
