// The reconciliation page's commands on a real data file with the program's own inbox processing:
// the order of the manual assignment's checks, the amount tolerance, the rules' link state, the work
// rows given before an import, the automatic reconciliation of an account at -1, undo, the dormant
// take-over of table 3, and the texts of the sum panel and the purpose hint.
#include "bookings/reconcile/uAbgleichLogik.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "online/inbox/uEingangskorbDienste.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// The test entries and bookings belong to this one account, as do the settings made in SetUp.
constexpr int K = db::OnlineGiro;
// Day number of a date in 2024, December unless stated: D(20) is 20 December, two days before the
// fixed clock.
double D(int tag, int monat = 12) { return toDayNumber(QDate(2024, monat, tag)); }

// Gives each test a database with known account settings, a fixed time and the inbox services that
// the import needs. Entries are written with Vorgang 102, which the checks use to tell them from
// other inbox rows.
struct Abgleich : TestDbFixture {
    void SetUp() override
    {
        // The base class comes first, since the statements below need its open database.
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 12, 22), QTime(9, 0)));
        online::InstallEingangskorbDienste();
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZeitraum = 90, Abgleichgenauigkeit = 0, SammlerSeparat = 0 WHERE KontoID = %1").arg(K));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp. The clock must be reset, or tests that follow
        // in the same process would still see the fixed time.
        online::RemoveEingangskorbDienste();
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Writes an unassigned entry whose rule is switched on (RegelAnwenden -1) and whose purpose is
    // built from its id, as in "Zweck 501". By default it also gets its work row.
    static void Eintrag(int ekId, double betrag, double tag, const char* empf, bool mitArbeitszeile = true)
    {
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, "
                            "VZweckB, RegelAnwenden, BuchungId, Zuweisung) VALUES (%1, %2, 102, %3, %3, '%4', %5, 'EUR', 'Zweck %1', '', -1, 0, 0)")
                 .arg(ekId)
                 .arg(K)
                 .arg(tag, 0, 'f', 6)
                 .arg(QString::fromUtf8(empf))
                 .arg(betrag, 0, 'f', 2));
        // Copies the entry just inserted, so it has to run second. The work row's own id is 100 +
        // EkID, 601 for entry 501.
        if (mitArbeitszeile)
            exec(QStringLiteral("INSERT INTO EingangskorbTemp (TmpId, EkId, KontoId, Vorgang, HasChanged, EkDtBuchung, EkDtValuta, EmpfName, "
                                "Betrag, Waehrung, VZweckA, VZweckB, Umbuchen, GegenKontoId, Splitten, SpUmBuchId, KategorieId1, Kategorie1, "
                                "KategorieId2, KategorieId3, KategorieId4, KategorieId5, MwstSatz, EmpfAdressId) "
                                "SELECT 100 + EkID, EkID, KontoID, 102, 0, EkDtBuchung, EkDtValuta, EmpfName, Betrag, 'EUR', VZweckA, '', 0, 0, 0, 0, "
                                "0, 'Keine', 0, 0, 0, 0, 0, 0 FROM Eingangskorb WHERE EkID = %1")
                     .arg(ekId));
    }
    // Writes a provisional booking, recognised by Standort 2; after an import the tests expect 3.
    // Status 1 means free and 0 taken. Bookings with the same guid form one collector.
    static void Kursiv(int id, double betrag, double tag, int status = 1, const char* guid = "")
    {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                            "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Art, SammlerGUID, EmpfAdressId) "
                            "VALUES (%1, %2, %3, %4, %4, 'EUR', 'Plan', 'Plan %1', 0, 'Keine', 2, %5, 0, 0, '%6', 0)")
                 .arg(id)
                 .arg(K)
                 .arg(betrag, 0, 'f', 2)
                 .arg(tag, 0, 'f', 6)
                 .arg(status)
                 .arg(QString::fromUtf8(guid)));
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    // Keeps the first line of each message shown, cut at the carriage return, so the tests need
    // not repeat the longer explanations below it.
    QStringList Meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text.section(QLatin1Char('\r'), 0, 0);
        return out;
    }
};

// Proves the order by stacking the reasons for refusal. In the first case the booking is taken,
// the focused entry is assigned and no entry is free, yet just the message about table 2 appears.
// The second case has a free booking, and the message about table 1 as a whole comes first. In the
// third, entry 502 is still free, so the focused entry 501 itself is the reason.
TEST_F(Abgleich, ManualAssignmentChecksInOrder)
{
    struct Fall {
        const char* name;
        std::function<void()> daten;
        int fokus;
        QList<int> markiert;
        QString meldung;
    };
    const QString belegt2 = QStringLiteral("Tab.2: farblich markierte Buchungseinträge sind bereits belegt und können somit nicht mehr zugewiesen werden!");
    const QString alle = QStringLiteral("Alle Einträge der Tabelle 1 sind bereits zugewiesen!");
    const QString belegt1 = QStringLiteral("Tab1.: farblich markierte Eingangseinträge sind bereits belegt und können somit nicht mehr zugewiesen werden!");
    const Fall faelle[] = {
        {"a taken booking is reported before everything else",
         [] { Eintrag(501, -30, D(20), "Stadtwerke"), Kursiv(601, -30, D(20), 0), exec(QStringLiteral("UPDATE Eingangskorb SET Zuweisung = 1")); },
         501, {601}, belegt2},
        {"then every entry assigned", [] { Eintrag(501, -30, D(20), "Stadtwerke"), exec(QStringLiteral("UPDATE Eingangskorb SET Zuweisung = 1")); },
         501, {db::Kursiv1}, alle},
        {"then the focused entry assigned",
         [] { Eintrag(501, -30, D(20), "A"), Eintrag(502, -30, D(20), "B"), exec(QStringLiteral("UPDATE Eingangskorb SET Zuweisung = 1 WHERE EkID = 501")); },
         501, {db::Kursiv1}, belegt1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases reuse the ids 501, 502 and 601, so the rows of the case before have to go
        // first.
        exec(QStringLiteral("DELETE FROM Eingangskorb WHERE Vorgang = 102"));
        exec(QStringLiteral("DELETE FROM EingangskorbTemp WHERE Vorgang = 102"));
        exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = 601"));
        f.daten();
        // No answer is prepared, because these refusals are plain messages without a choice.
        Answers({});
        TAbgleich a(K, 0);
        EXPECT_FALSE(a.ZuweisenMarkierte(f.fokus, f.markiert));
        EXPECT_EQ(Meldungen(), QStringList{f.meldung});
    }
}

// Covers both sides of the tolerance: entry 502 with -40.05 is off by 0.05 and brings up the
// question, entry 501 with -30.04 is off by 0.04 and is assigned without one. The refused case
// runs first because a successful assignment imports entry 502 as well.
TEST_F(Abgleich, AmountDifferenceOf004AssignsAnd005Asks)
{
    Eintrag(501, -30.04, D(20), "Stadtwerke");
    Eintrag(502, -40.05, D(21), "Stadtwerke");
    TAbgleich a(K, 0);
    Answers({mrNo});
    EXPECT_FALSE(a.ZuweisenMarkierte(502, {db::Kursiv2}));
    EXPECT_EQ(Meldungen(), QStringList{QStringLiteral("Die Beträge der Onlinebuchung und die Summe der kursiven Buchungen unterscheiden sich um 0,05 €")});
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang = 102")), 2) << "No leaves everything as it was";

    // The empty message list expected below relies on this call starting a new recording.
    Answers({});
    ASSERT_TRUE(a.ZuweisenMarkierte(501, {db::Kursiv1}));
    EXPECT_TRUE(Meldungen().isEmpty());
    // The assignment is followed by the import of every entry of the account.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang = 102")), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), 3);
    // The booking takes over the amount of the bank entry, so the tolerated difference of 0.04
    // does not remain in the account.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)).toDouble(), -30.04);
}

// Follows the rules link through its states and then imports entries whose rules have been lifted.
// The panel offers the opposite of the present state: "RegelnAufheben" while the rules are
// applied, "RegelnAnwenden" after they have been lifted.
TEST_F(Abgleich, RulesLinkStateAndWorkRowsBeforeImport)
{
    TAbgleich a(K, 0);
    EXPECT_TRUE(a.RegelnAngewendet()) << "no entries count as applied";
    EXPECT_TRUE(a.LinkPanelText().contains(QLatin1String("RegelnAufheben")));
    Eintrag(501, -12.5, D(19), "Bäcker");
    Eintrag(502, -7, D(19), "Kiosk");
    // Both new entries were written with RegelAnwenden -1, so they count as applied without a call
    // to RegelnAnwenden.
    EXPECT_TRUE(a.RegelnAngewendet());
    a.RegelnAufheben();
    EXPECT_FALSE(a.RegelnAngewendet());
    EXPECT_TRUE(a.LinkPanelText().contains(QLatin1String("<A href=\"RegelnAnwenden\">Regeln anwenden</A>")));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang = 102 AND RegelAnwenden <> 0")), 0);
    ASSERT_TRUE(a.RegelnAnwenden());
    EXPECT_TRUE(a.RegelnAngewendet());

    // Without work rows the import would drop the entries unbooked: they get one first.
    a.RegelnAufheben();
    // Counted beforehand because the account may already hold bookings with Standort 3; the two
    // entries must add exactly two.
    const int vorher = Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Standort = 3").arg(K));
    ASSERT_TRUE(a.AlleZuweisen());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Standort = 3").arg(K)), vorher + 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang = 102")), 0);
}

// The object is created while the accuracy is still 0 and the database is changed afterwards, so
// the test also requires that the setting is read at the time of the call. With -1 neither the
// entry nor the booking may change; with 0 the same pair is matched and imported.
TEST_F(Abgleich, AutomaticAssignmentSkipsAnAccountAtMinusOne)
{
    Eintrag(501, -30, D(20), "Stadtwerke");
    TAbgleich a(K, 0);
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = -1 WHERE KontoID = %1").arg(K));
    EXPECT_FALSE(a.AutomatischZuweisen());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang = 102 AND Zuweisung = 0")), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), 2);

    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = 0 WHERE KontoID = %1").arg(K));
    ASSERT_TRUE(a.AutomatischZuweisen());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), 3);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang = 102")), 0);
}

// The two bookings of collector {S} add up to the entry: -30 and -70 make -100. With 601 alone
// marked, a question appears; after Yes the call still returns false and assigns nothing, but
// names both bookings in nach. The second call with that list goes through without a question.
TEST_F(Abgleich, IncompleteCollectorOffersTheRestToMark)
{
    Eintrag(501, -100, D(20), "Sammler");
    Kursiv(601, -30, D(20), 1, "{S}");
    Kursiv(602, -70, D(20), 1, "{S}");
    TAbgleich a(K, 0);
    Answers({mrYes});
    QList<int> nach;
    EXPECT_FALSE(a.ZuweisenMarkierte(501, {601}, &nach));
    EXPECT_EQ(nach, (QList<int>{601, 602}));
    EXPECT_TRUE(boxes->requests().first().text.contains(QStringLiteral("Anzahl der Aufträge im Sammler:\t\t  2")));
    Answers({});
    ASSERT_TRUE(a.ZuweisenMarkierte(501, nach));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID IN (601, 602) AND Standort = 3")), 2);
}

// Runs undo and take-over on one hand-made state: entry 501 is assigned with Zuweisung 2, its
// booking is taken with Status 0, and table 3 holds the matching row. Undo is called with the
// entry's id and must empty table 3 and set the entry's Zuweisung back to 0.
TEST_F(Abgleich, UndoFreesTheBookingsAndTheDormantTakeOverBooksTable3)
{
    Eintrag(501, -30, D(20), "Stadtwerke");
    exec(QStringLiteral("UPDATE Eingangskorb SET BuchungId = %1, Zuweisung = 2 WHERE EkID = 501").arg(db::Kursiv1));
    exec(QStringLiteral("UPDATE Buchung SET Status = 0 WHERE BuchungID = %1").arg(db::Kursiv1));
    // Nothing in the program fills table 3; a file that holds rows there still gets them booked.
    exec(QStringLiteral("INSERT INTO EkAbgeglichen (EkId, BuchungId, KontoId, DtBuchung, DtValuta, EmpfName, EmpfKtoNr, EmpfBlz, Betrag, Waehrung, "
                        "VZweckA, VZweckB, Vorgang, Kategorie1, EmpfAdrId, MwstSatz, Zuweisung) "
                        "VALUES (501, %1, %2, %3, %3, 'Stadtwerke', '', '', -30, 'EUR', 'Abschlag', '', '', 'Keine', 0, 0, 2)")
             .arg(db::Kursiv1)
             .arg(K)
             .arg(D(20), 0, 'f', 6));
    TAbgleich a(K, 0);
    ASSERT_EQ(a.Erledigte().size(), 1);
    a.MarkierteZuweisungenLoeschen({501});
    EXPECT_TRUE(a.Erledigte().isEmpty());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Zuweisung FROM Eingangskorb WHERE EkID = 501")), 0);

    // Undo has removed the row, so the take-over needs a new one.
    exec(QStringLiteral("INSERT INTO EkAbgeglichen (EkId, BuchungId, KontoId, DtBuchung, DtValuta, EmpfName, EmpfKtoNr, EmpfBlz, Betrag, Waehrung, "
                        "VZweckA, VZweckB, Vorgang, Kategorie1, EmpfAdrId, MwstSatz, Zuweisung) "
                        "VALUES (501, %1, %2, %3, %3, 'Stadtwerke', '', '', -30, 'EUR', 'Abschlag', '', '', 'Keine', 0, 0, 2)")
             .arg(db::Kursiv1)
             .arg(K)
             .arg(D(20), 0, 'f', 6));
    // The take-over asks once for confirmation. Afterwards Standort 3 shows that the existing
    // booking was used.
    Answers({mrYes});
    ASSERT_TRUE(a.Uebernehmen()) << Meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), 3);
}

// Checks the two text functions without a database, hence TEST instead of the fixture.
TEST(AbgleichTexte, SumPanelAndPurposeHint)
{
    // A single amount needs no sum. From two amounts on the text appears, red for a negative sum:
    // 10.00 and -25.50 give -15,50.
    EXPECT_TRUE(SummenText({10.0}).isEmpty());
    EXPECT_EQ(SummenText({10.0, -25.5}), QStringLiteral("<B>Summe der markierten Einträge:<IND x=\"195\"><FONT color=\"#FF0000\">-15,50 €</FONT></B>"));
    // 0.1 + 0.2 is slightly more than 0.3 in binary floating point; the panel has to show 0,30, in
    // black.
    EXPECT_TRUE(SummenText({0.1, 0.2}).contains(QLatin1String("#000000\">0,30")));
    const QString zweck = PadVerwendungszweck(QStringLiteral("Eins")) + PadVerwendungszweck(QStringLiteral("Zwei")) + PadVerwendungszweck(QString()) +
                          PadVerwendungszweck(QString()) + QStringLiteral("Fünf");
    EXPECT_EQ(ZweckHinweis(zweck, QString()), QStringLiteral("Zeile 1: Eins\r\nZeile 2: Zwei\r\nZeile 3: \r\nZeile 4: \r\nZeile 5: Fünf\r\n"));
}

} // namespace
