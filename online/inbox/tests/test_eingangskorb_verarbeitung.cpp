// Inbox processing on the real test database: the score, the match to provisional bookings, the
// booking of statement entries fetched from the simulated bank and the reconciliation's take-over.
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "entities/bookings/uStandVerschiebung.h"

#include "online/answers/tests/AntwortFixture.h"

#include "online/tests/FortschrittBlick.h"
#include "shell/dialogs/tests/DialogDriver.h"

#include <cmath>

using namespace px;
using namespace px::online;
using namespace px::test;

namespace {

constexpr int K = testdb::OnlineGiro;

struct Eingangskorb : AntwortFixture {
    void SetUp() override
    {
        AntwortFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Eingangskorb"));
        exec(QStringLiteral("DELETE FROM EingangskorbTemp"));
        // The account's earlier planned rows lie outside the window of these tests.
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZeitraum=30 WHERE KontoID=%1").arg(K));
    }
    static void Eintrag(int ekId, double betrag, double tag, const QString& name = QString(), const QString& zweck = QString())
    {
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, EmpfAdressId, Betrag, Waehrung, "
                            "VZweckA, VZweckB, RegelAnwenden, BuchungId, Zuweisung) VALUES (%1, %2, 102, %3, %3, '%4', 0, %5, 'EUR', '%6', '', 0, 0, 0)")
                 .arg(ekId).arg(K).arg(tag, 0, 'f', 6).arg(name).arg(betrag, 0, 'f', 3).arg(zweck));
    }
    static int Kursiv(double betrag, double tag, const QString& guid = QString())
    {
        const int b = Buchung(betrag, 2);
        exec(QStringLiteral("UPDATE Buchung SET Buchungsdatum=%1, Valuta=%1, Status=1, SammlerGuid='%2' WHERE BuchungID=%3")
                 .arg(tag, 0, 'f', 6).arg(guid).arg(b));
        return b;
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    // Fetches the bank's statement through the handlers, as a send run does.
    void Abrufen(int akId = 31)
    {
        Auftrag(akId, 102, 0, 0, QString());
        Senden({akId});
    }
};

TEST_F(Eingangskorb, ScoreTable)
{
    const double heute = todayDayNumber();
    Eintrag(1, -100.00, heute, QString(), QStringLiteral("Miete Maerz"));
    const struct {
        double betrag, tage;
        int adresse;
        const char* zweck;
        int punkte;
    } faelle[] = {
        {-100.005, 0, 0, "", 6},   // 0.005 <= 0.009: amount, same day, no payee on either side
        {-100.02, 0, 0, "", 3},    // 0.02 misses the amount
        {-100.00, 3, 0, "", 5},    // three days: one point
        {-100.00, 4, 0, "", 4},    // four days: none
        {-100.00, 4, 7, "", 3},    // another payee
        {-55.00, 4, 7, "Miete", 0}, // nothing else: the purpose does not count, nothing wins
        {-55.00, 0, 0, "Miete", 4}, // 3 so far, then the purpose counts
    };
    for (const auto& f : faelle) {
        int ek = -1;
        const int p = BesterEingangskorbTreffer(K, {f.betrag, heute - f.tage, f.adresse, QString::fromLatin1(f.zweck)}, ek);
        EXPECT_EQ(p, f.punkte) << f.betrag << " " << f.tage << " " << f.zweck;
        EXPECT_EQ(ek, f.punkte > 0 ? 1 : 0);
    }
    // The score looks payees up without making address rows.
    const int adressen = Zahl(QStringLiteral("SELECT Count(*) FROM Adressen"));
    exec(QStringLiteral("UPDATE Eingangskorb SET EmpfName='Ganz Neuer Name GmbH'"));
    int ek = 0;
    BesterEingangskorbTreffer(K, {-100, heute, 0, QString()}, ek);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Adressen")), adressen);
}

TEST_F(Eingangskorb, MatchSingleAndCollectiveAndThreshold)
{
    const double heute = todayDayNumber();
    const int b = Kursiv(-30, heute);
    const int s1 = Kursiv(-10, heute, QStringLiteral("G")), s2 = Kursiv(-20, heute, QStringLiteral("G")), s3 = Kursiv(-30.5, heute, QStringLiteral("G"));
    Eintrag(1, -30, heute);
    Eintrag(2, -60.5, heute);
    EXPECT_EQ(CountKursiveBuchungen(K), 4);
    EXPECT_EQ(MatchKursiveBuchungen(K), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT BuchungId FROM Eingangskorb WHERE EkID=1")), b);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Zuweisung FROM Eingangskorb WHERE EkID=1")), 4);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT BuchungId FROM Eingangskorb WHERE EkID=2")), -2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM EingangskorbMehrfachZw WHERE EkId=2 AND BuchungId IN (%1,%2,%3)").arg(s1).arg(s2).arg(s3)), 3);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID=%1").arg(b)), 0);

    // A stricter account: amount and same day (5) no longer reach 6 + 5.
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit=6 WHERE KontoID=%1").arg(K));
    EXPECT_EQ(MatchKursiveBuchungen(K), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE BuchungId<>0")), 0);
    // An account that takes no part answers 0.
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit=-1 WHERE KontoID=%1").arg(K));
    EXPECT_EQ(MatchKursiveBuchungen(K), 0);
}

TEST_F(Eingangskorb, PurposeMerge)
{
    QString z1, z2;
    EXPECT_FALSE(ZweckZusammenfuehren(QStringLiteral(" Miete "), QString(), QStringLiteral("MIETE"), QString(), z1, z2));
    ASSERT_TRUE(ZweckZusammenfuehren(QStringLiteral("Rechnung 1"), QString(), QStringLiteral("Ref 9"), QString(), z1, z2));
    EXPECT_EQ(z1, QStringLiteral("Rechnung 1").leftJustified(27, QLatin1Char(' ')) + QStringLiteral("Ref 9"));
    EXPECT_TRUE(z2.isEmpty());
    ASSERT_TRUE(ZweckZusammenfuehren(QString(), QString(), QString(250, QLatin1Char('a')), QStringLiteral("b  "), z1, z2));
    EXPECT_EQ(z1.size(), 216);
    EXPECT_EQ(z2, QString(34, QLatin1Char('a')) + QStringLiteral("b"));
}

TEST_F(Eingangskorb, FirstImportGetsOpeningBalanceAndEqualsTheBank)
{
    exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID=%1").arg(K));
    Abrufen();
    exec(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE WHERE KontoID=%1").arg(K));
    ASSERT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang=102")), 2);
    ASSERT_TRUE(ApplyRegelnAlleKonten());
    ASSERT_TRUE(ProcessEingangskorb());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb")), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM EingangskorbTemp WHERE KontoId=%1").arg(K)), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(K)), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID=%1 AND Art=4").arg(K)).toDouble(), 420.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang FROM Buchung WHERE KontoID=%1 AND Art=4").arg(K)).toString(), QStringLiteral("Eröffnungssaldo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(K)).toDouble(), 500.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE KontoID=%2 ORDER BY Valuta DESC, BuchungID DESC LIMIT 1")
                         .arg(entities::StandAusdruck(), QString::number(K))).toDouble(), 500.0);
}

TEST_F(Eingangskorb, SameStatementTwiceBooksEachTurnoverOnce)
{
    Abrufen(31);
    Abrufen(32);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang=102")), 2);
    const int vorher = Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(K));
    ApplyRegelnEingangskorb(K);
    EXPECT_EQ(ImportEingangskorbUmsaetze(K), 2);
    Abrufen(33);
    ApplyRegelnEingangskorb(K);
    ImportEingangskorbUmsaetze(K);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(K)), vorher + 2);
}

TEST_F(Eingangskorb, RefusedEntryStaysAndTheOthersAreBooked)
{
    const double heute = todayDayNumber();
    Eintrag(1, -11.00, heute, QStringLiteral("Kiosk"));
    Eintrag(2, -13.13, heute, QStringLiteral("Abgelehnt"));
    Eintrag(3, -17.00, heute, QStringLiteral("Bäcker"));
    exec(QStringLiteral("CREATE TRIGGER ablehnen BEFORE INSERT ON Buchung WHEN NEW.BetragEUR=-13.13 BEGIN SELECT RAISE(ABORT, 'abgelehnt <b>'); END;"));
    ApplyRegelnEingangskorb(K);
    EXPECT_EQ(ImportEingangskorbUmsaetze(K), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb")), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT EkID FROM Eingangskorb")), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM EingangskorbTemp WHERE EkId=2")), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BetragEUR IN (-11, -17) AND KontoID=%1").arg(K)), 2);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("1 Umsatz konnte nicht gebucht werden")));
    // The refusal's text is shown as text, never as markup.
    EXPECT_TRUE(boxes->requests().last().html.contains(QStringLiteral("abgelehnt &lt;b&gt;"))) << boxes->requests().last().html.toStdString();
}

TEST_F(Eingangskorb, MatchingEntryConfirmsTheProvisionalBookingBeforeNewOnes)
{
    const double heute = todayDayNumber();
    const int b = Kursiv(-42.37, heute - 1);
    Eintrag(1, -5, heute, QStringLiteral("Kiosk"));
    Eintrag(2, -42.37, heute - 1, QStringLiteral("Empfänger"), QStringLiteral("Strom"));
    ApplyRegelnEingangskorb(K);
    EXPECT_EQ(ImportEingangskorbUmsaetze(K), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b)), 3);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND BetragEUR=-42.37").arg(K)), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND BetragEUR=-5 AND Standort=3").arg(K)), 1);
}

TEST_F(Eingangskorb, ResultRowsOfTheOnlineCentre)
{
    BuildEingangskorbEintraege();
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkAktiv=8")), 0);
    Eintrag(1, -1, todayDayNumber());
    BuildEingangskorbEintraege();
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfName FROM Ausgangskorb WHERE AkAktiv=8")).toString(), QStringLiteral("1 Eintrag"));
    for (int i = 2; i <= 5; ++i)
        Eintrag(i, -i, todayDayNumber());
    BuildEingangskorbEintraege();
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfName FROM Ausgangskorb WHERE AkAktiv=8")).toString(), QStringLiteral("5 Einträge"));
    EXPECT_EQ(CountEingangskorbKonto(K, {102}), 5);
    EXPECT_EQ(CountEingangskorbKonto(K, {112, 114}), 0);
}

TEST_F(Eingangskorb, ApplyAbgleichBooksTheReconciledRows)
{
    const double heute = todayDayNumber();
    const int b = Kursiv(-42, heute);
    Eintrag(1, -42, heute);
    Eintrag(2, -7, heute);
    exec(QStringLiteral("INSERT INTO EkAbgeglichen (AbgId, EkId, BuchungId, KontoId, DtBuchung, DtValuta, EmpfName, Betrag, Waehrung, VZweckA, VZweckB, "
                        "Vorgang, KategorieId1, Kategorie1, KategorieId2, KategorieId3, KategorieId4, KategorieId5, EmpfAdrId, MwstSatz, Umbuchen, "
                        "Splitten, HypoSplit, SpUmBuchId) VALUES (1, 1, %1, %2, %3, %3, 'Stadtwerke', -42, 'EUR', 'Strom', '', 'Lastschrift', 0, 'Keine', "
                        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0), (2, 2, 0, %2, %3, %3, 'Kiosk', -7, 'EUR', 'Zeitung', '', 'Karte', %4, 'Supermarkt', 0, 0, 0, 0, "
                        "0, 0, 0, 0, 0, 0)")
             .arg(b).arg(K).arg(heute, 0, 'f', 6).arg(testdb::Supermarkt));
    QString fehler;
    ASSERT_TRUE(ApplyAbgleich(K, fehler)) << fehler.toStdString();
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b)), 3);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE KontoID=%1 AND BetragEUR=-7").arg(K)), testdb::Supermarkt);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb")), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM EkAbgeglichen")), 0);
}

TEST_F(Eingangskorb, ProgressWindowsOfRulesAndBookingFollowTheEntries)
{
    exec(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE WHERE KontoID=%1").arg(K));
    const double heute = todayDayNumber();
    px::test::TFortschrittBlick blick;
    // Nine entries: the rules run without a window.
    for (int i = 1; i <= 9; ++i)
        Eintrag(i, -1.0 - i, heute, QStringLiteral("Laden %1").arg(i));
    ASSERT_TRUE(ApplyRegelnAlleKonten());
    EXPECT_TRUE(blick.gesehen.isEmpty()) << blick.gesehen.join(QLatin1Char(',')).toStdString();
    Eintrag(10, -11.0, heute, QStringLiteral("Laden 10"));
    ASSERT_TRUE(ApplyRegelnAlleKonten());
    ASSERT_TRUE(ProcessEingangskorb());
    EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr);
    const QString konto = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(K)).toString();
    EXPECT_TRUE(blick.gesehen.contains(QStringLiteral("|Regeln werden angewendet|10")) ||
                blick.gesehen.contains(QStringLiteral("Konto: ") + konto + QStringLiteral("|Regeln werden angewendet|10")))
        << blick.gesehen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(blick.gesehen.contains(QStringLiteral("Konto: ") + konto + QStringLiteral("|Eintrag der Umsatzdaten in die Buchungsliste|10")))
        << blick.gesehen.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb")), 0);
}

TEST_F(Eingangskorb, EntriesFromAnotherOwnAccountBecomeTransfers)
{
    // The savings book is one of the household's accounts at another bank.
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ='10020030', Kontonummer='1006' WHERE KontoID=%1").arg(testdb::Sparbuch));
    const double heute = todayDayNumber();
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, EmpfBLZ, EmpfKtoNr, EmpfAdressId, "
                            "Betrag, Waehrung, VZweckA, VZweckB, RegelAnwenden, BuchungId, Zuweisung) VALUES (%1, %2, 102, %3, %3, '%4', '%5', "
                            "'%6', 0, %7, 'EUR', 'Sparen', '', 0, 0, 0)")
                 .arg(i).arg(K).arg(heute, 0, 'f', 6)
                 .arg(i < 3 ? QStringLiteral("Sparbuch") : QStringLiteral("Fremd"), i < 3 ? QStringLiteral("10020030") : QStringLiteral("10020030"),
                      i < 3 ? QStringLiteral("1006") : QStringLiteral("9999"))
                 .arg(-10.0 * i, 0, 'f', 2));
    ApplyRegelnEingangskorb(K);
    {
        // No counter bookings on the savings book: the question is asked for each of the two.
        shell::test::ModalCounter nein(mrNo);
        EXPECT_EQ(ImportEingangskorbUmsaetze(K), 3);
        EXPECT_EQ(nein.count, 2);
    }
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Art=15 AND KategorieID1=2 AND GegenkontoID=%2 AND BetragEUR IN (-10, -20)")
                       .arg(K)
                       .arg(testdb::Sparbuch)),
              2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND BetragEUR=-30 AND Art=19").arg(K)), 1);
}

} // namespace
