// Objects and their holdings: unique names across both kinds, remarks without quotes and capped,
// delete blocked while held, one entry per object and day changed in place, and the asset list
// that shows an object held in two depots in both.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uObjekte.h"
#include "securities/uOrderHist.h"
#include "securities/uPortfolio.h"
#include "shell/fields/uKategorieFelder.h"

#include <gtest/gtest.h>

namespace px::securities {
namespace {

namespace db = test::testdb;

// Creates objects and holdings through the same functions the application uses, then reads the
// results back from Wertpapiere and DepotOrder. An object is a row in Wertpapiere of type 12 or
// 13, and a holding is a DepotOrder row linking it to a depot on a given day. Neu and Bestand
// return the new row's number, or -1 on refusal, and discard the message, so tests that need the
// text call the save functions directly. The depot balance and the asset lists are worked out from
// these rows.
struct Objekte : test::SecuritiesFixture {
    int Neu(const QString& name, int typ)
    {
        QString meldung;
        return SpeichereObjekt(-1, name, QString(), typ, meldung);
    }
    int Bestand(int depot, int wpid, double tag, double anzahl, double einzel)
    {
        QString fehler;
        return SpeichereObjektBestand(depot, wpid, tag, anzahl, einzel, anzahl * einzel, fehler);
    }
};

TEST(ObjektTexte, RemarkCounterAndCap)
{
    EXPECT_EQ(RestZeichenText(0), QStringLiteral("(max. 255 Zeichen)"));
    // 255 - 200 = 55 characters left; for an empty remark the text names the limit instead.
    EXPECT_EQ(RestZeichenText(200), QStringLiteral("(noch 55 Zeichen)"));
    EXPECT_EQ(ObjektBemerkung(QString(300, QLatin1Char('x'))).size(), 255);
    // Each single or double quote becomes one blank and the ends are not trimmed, so the length
    // stays the same. Names, in contrast, are trimmed.
    EXPECT_EQ(ObjektBemerkung(QStringLiteral("\"Villa\" am 'See'")), QStringLiteral(" Villa  am  See "));
    EXPECT_EQ(ObjektTypFuerDepot(KontoTyp::Sachwertdepot), 12);
    EXPECT_EQ(ObjektTypFuerDepot(KontoTyp::Versicherungsdepot), 13);
    EXPECT_EQ(ObjektTypFuerDepot(KontoTyp::Wertpapierdepot), 0);
}

TEST_F(Objekte, NamesAreUniqueAcrossBothKinds)
{
    const int haus = Neu(QStringLiteral("Haus"), 13);
    ASSERT_GT(haus, 0);
    QString meldung;
    // The name is trimmed before the comparison, and the search covers type 13 although a type 12
    // object is being saved.
    EXPECT_EQ(SpeichereObjekt(-1, QStringLiteral(" Haus "), QString(), 12, meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Es existiert bereits ein Sachwert- oder Versicherungs-Objekt mit dieser Bezeichnung!"));
    EXPECT_EQ(SpeichereObjekt(-1, QStringLiteral("  "), QString(), 12, meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Bitte geben Sie eine Objekt-Bezeichnung ein!"));
    // The own name, a new remark and another kind are fine.
    EXPECT_EQ(SpeichereObjekt(haus, QStringLiteral("Haus"), QStringLiteral("am See"), 12, meldung), haus);
    EXPECT_EQ(Int(QStringLiteral("SELECT Wertpapiertyp FROM Wertpapiere WHERE WPID=%1").arg(haus)), 12);
    const int auto_ = SpeichereObjekt(-1, QStringLiteral("Auto \"rot\""), QString(), 12, meldung);
    ASSERT_GT(auto_, 0);
    // Both quotes turn into blanks and the last one is trimmed away, which leaves two blanks in
    // the middle. The next check uses this cleaned form, since that is what later names are
    // compared with.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wertpapiername FROM Wertpapiere WHERE WPID=%1").arg(auto_)).toString(), QStringLiteral("Auto  rot"));
    EXPECT_EQ(SpeichereObjekt(haus, QStringLiteral("Auto  rot"), QString(), 12, meldung), -1);
}

TEST_F(Objekte, OneEntryPerObjectAndDayChangedInPlace)
{
    const int bild = Neu(QStringLiteral("Gemälde"), 12);
    // The 0.4 is a time of day. The second call has none and still finds the same entry, so only
    // the whole day counts; it overwrites 5000 with 6500 and returns the same DOID.
    const int erst = Bestand(db::Sachwertdepot, bild, Tag(2024, 3, 1) + 0.4, 1, 5000);
    ASSERT_GT(erst, 0);
    EXPECT_EQ(Bestand(db::Sachwertdepot, bild, Tag(2024, 3, 1), 1, 6500), erst);
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE WertpapierID=%1").arg(bild)), 1);
    EXPECT_EQ(Double(QStringLiteral("SELECT CashFlow FROM DepotOrder WHERE DOID=%1").arg(erst)), 6500);
    EXPECT_EQ(Int(QStringLiteral("SELECT OrderTyp FROM DepotOrder WHERE DOID=%1").arg(erst)), 25);
    const int zweit = Bestand(db::Sachwertdepot, bild, Tag(2024, 9, 1), 1, 7000);
    EXPECT_NE(zweit, erst);
    QString fehler;
    EXPECT_EQ(SpeichereObjektBestand(db::Sachwertdepot, 0, Tag(2024, 9, 1), 1, 1, 1, fehler), -1);
    EXPECT_EQ(fehler, QStringLiteral("Bitte wählen Sie ein Objekt aus!"));
}

TEST_F(Objekte, LatestEntryPerDepotAndObjectAndTheFooterSum)
{
    // The changed type makes this second depot count as a Sachwertdepot, so the query over all
    // depots below takes in its entry.
    exec(QStringLiteral("UPDATE KontoIntern SET KontoTyp=402 WHERE KontoID=%1").arg(db::Versicherungsdepot));
    const int uhr = Neu(QStringLiteral("Uhr"), 12);
    const int boot = Neu(QStringLiteral("Boot"), 12);
    Bestand(db::Sachwertdepot, uhr, Tag(2024, 1, 1), 1, 100);
    Bestand(db::Sachwertdepot, uhr, Tag(2024, 2, 1), 1, 200);
    const int neueste = Bestand(db::Sachwertdepot, uhr, Tag(2024, 3, 1), 2, 150);
    // The same object in a second depot, recorded later there.
    const int zweitesDepot = Bestand(db::Versicherungsdepot, uhr, Tag(2024, 5, 1), 1, 80);
    Bestand(db::Sachwertdepot, boot, Tag(2024, 1, 10), 1, 1000);

    const auto eins = LadeAktuellenBestand(db::Sachwertdepot, KontoTyp::Sachwertdepot);
    ASSERT_EQ(eins.size(), 2u);
    EXPECT_EQ(eins.front().DOID, neueste);
    // Only the latest entry of each object counts: 2 * 150 for the watch plus 1000 for the boat is
    // 1300, given in cents.
    EXPECT_EQ(SummeGesamtwert(eins), 130000);
    const auto alle = LadeAktuellenBestand(0, KontoTyp::Sachwertdepot);
    // Depot 0 means all depots of that type. The watch appears twice because the latest entry is
    // sought per depot and object, not per object alone.
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_EQ(alle.front().DOID, zweitesDepot);
    // The history keeps the superseded entries too: three for the watch and one for the boat,
    // without the one in the other depot.
    EXPECT_EQ(LadeBestandHistorie(db::Sachwertdepot, KontoTyp::Sachwertdepot).size(), 4u);
}

TEST_F(Objekte, DeleteBlockedWhileHeldAndDeletingEntriesRecomputesTheBalance)
{
    const int haus = Neu(QStringLiteral("Haus"), 12);
    const int leer = Neu(QStringLiteral("Leer"), 12);
    const int eintrag = Bestand(db::Sachwertdepot, haus, Tag(2024, 4, 1), 1, 250000);
    QStringList benutzt;
    // An object in use does not stop the others: the unused one is deleted, and the name of the
    // one still held is returned in benutzt.
    LoescheObjekte({haus, leer}, benutzt);
    EXPECT_EQ(benutzt, QStringList{QStringLiteral("Haus")});
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WPID IN (%1, %2)").arg(haus).arg(leer)), 1);
    EXPECT_TRUE(ObjekteBenutztText(benutzt).startsWith(QStringLiteral("Das Objekt:\r\n\r\nHaus")));

    UpdateDepotstand(db::Sachwertdepot);
    EXPECT_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Sachwertdepot)), 250000);
    int fokus = -1;
    QString fehler;
    // The depot is passed as 0, yet the balance of the depot that held the entry falls to 0
    // without another UpdateDepotstand call.
    ASSERT_TRUE(LoescheOrders(0, {eintrag}, fokus, fehler));
    EXPECT_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Sachwertdepot)), 0);
}

} // namespace
} // namespace px::securities

namespace px::securities {
namespace {

TEST_F(Objekte, BankLogoIndexFollowsTheBankTable)
{
    // The table is set for the whole process, so it is emptied again at the end. Only EXPECT
    // checks stand in between, which lets a failing test still reach that line.
    shell::SetBanktabelle(shell::BankSucheAus({TBankRow{1, QStringLiteral("33355555"), QStringLiteral("Demo Bank Nord"), {}, {}, 145, {}}}));
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ='33355555' WHERE KontoID=%1").arg(db::Wertpapierdepot));
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ='' WHERE KontoID=%1").arg(db::Sachwertdepot));
    // The bank's row holds 145 and the index is 100 less. An empty, unknown or missing bank code
    // gives 39, for which BankIcon returns a null icon.
    EXPECT_EQ(GetBankIconIndex(db::Wertpapierdepot), 45);
    EXPECT_FALSE(BankIcon(db::Wertpapierdepot).isNull());
    EXPECT_EQ(GetBankIconIndex(db::Sachwertdepot), 39);
    EXPECT_TRUE(BankIcon(db::Sachwertdepot).isNull());
    EXPECT_EQ(GetBankIconIndex(0), 39);
    // The same depot was found a moment ago; the change to 39 shows that the bank code is read
    // anew on each call.
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ='99999999' WHERE KontoID=%1").arg(db::Wertpapierdepot));
    EXPECT_EQ(GetBankIconIndex(db::Wertpapierdepot), 39);
    shell::SetBanktabelle({});
}

} // namespace
} // namespace px::securities
