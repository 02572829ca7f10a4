// Receipt entry on the shared test database: the booking written per account kind, the refusal
// codes, the validation, templates, transfers to own accounts and the dialog's own fields.
#include "base/NumberDate.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "bookings/receipts/uBelegBuchung.h"
#include "controls/set/uVeltrumEdit.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Common ground for the receipt tests: the test database with the clock held at 15 June 2024,
// 14:30, so that results depending on the current day stay the same on each run.
struct Beleg : TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(14, 30)));
    }
    void TearDown() override
    {
        // The clock is set for the whole process, so it must be released or later tests would run
        // on the fixed day.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Takes a complete SQL condition; "1=1" counts the whole table, which shows that nothing was
    // written on another account either.
    static int anzahl(const QString& where) { return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + where).toInt(); }
    static QVariant spalte(int id, const char* col)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(QString::fromLatin1(col)).arg(id));
    }
    // A whole day number in 2024 without a time part: tag(3, 15) is 15 March.
    static double tag(int m, int d) { return toDayNumber(QDate(2024, m, d)); }
    QStringList texte() const
    {
        QStringList t;
        for (const MsgBoxRequest& r : boxes->requests())
            t << r.text;
        return t;
    }
};

// Runs one receipt against three account states. The offline account has the same -1 as the
// refused online one, which shows that the setting matters for online accounts only.
TEST_F(Beleg, TheBookingFollowsTheAccountKind)
{
    struct Fall {
        const char* name;
        int konto;
        int abgleich; // set on the account first
        // The 1 is just a mark for success; SaveBelegBuchung returns the new booking's id, so a
        // success is tested as greater than 0 and a refusal against its exact code.
        int ergebnis; // 1: a booking
        int standort;
        bool meldung;
    };
    const Fall faelle[] = {
        {"offline: a real booking", db::Bargeld, -1, 1, 3, false},
        {"online with reconciliation: a planned booking", db::OnlineGiro, 0, 1, 2, false},
        {"online without reconciliation: refused", db::OnlineGiro, -1, BelegRC::KeinKonto, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Has to come before the save, as the second and third case use the same account and
        // differ only in this value.
        exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = %1 WHERE KontoID = %2").arg(f.abgleich).arg(f.konto));
        const int vorher = anzahl(QStringLiteral("KontoID = %1").arg(f.konto));
        // The requests are compared with the count before the call, so that a message from an
        // earlier case is not taken for one of this case.
        const int meldungen = int(boxes->requests().size());
        // The blanks around the purpose are deliberate: the stored text is expected without them.
        const int id = SaveBelegBuchung(f.konto, 0, tag(3, 15), 19, -12.5, db::Supermarkt, QStringLiteral("  Wocheneinkauf "),
                                        QStringLiteral("Markt am Eck"), 0);
        EXPECT_EQ(int(boxes->requests().size()) > meldungen, f.meldung);
        if (f.ergebnis != 1) {
            EXPECT_EQ(id, f.ergebnis);
            EXPECT_EQ(anzahl(QStringLiteral("KontoID = %1").arg(f.konto)), vorher) << "nothing written";
            // A refused receipt has no row whose columns could be checked.
            continue;
        }
        ASSERT_GT(id, 0);
        EXPECT_EQ(spalte(id, "Standort").toInt(), f.standort);
        EXPECT_EQ(spalte(id, "Status").toInt(), 0);
        EXPECT_EQ(spalte(id, "Art").toInt(), 9);
        EXPECT_EQ(spalte(id, "Vorgang").toString(), QStringLiteral("Ausgabe"));
        // Compares in whole cents, -12.5 giving -1250, so that binary fractions do not matter.
        EXPECT_EQ(std::llround(spalte(id, "BetragEUR").toDouble() * 100), -1250);
        EXPECT_EQ(spalte(id, "Verwendungszweck1bis8").toString(), QStringLiteral("Wocheneinkauf"));
        EXPECT_EQ(spalte(id, "Kategorie1").toString(), QStringLiteral("Supermarkt"));
        // The receipt's day; the booking object orders the bookings of one day by their time.
        EXPECT_EQ(std::floor(spalte(id, "Valuta").toDouble()), tag(3, 15));
        EXPECT_EQ(std::floor(spalte(id, "Buchungsdatum").toDouble()), tag(3, 15));
        const int adresse = spalte(id, "EmpfAdressID").toInt();
        EXPECT_GT(adresse, 0) << "the payee was created";
        // The link runs both ways: the booking names the address, and the newly created address
        // names the booking.
        EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = %1").arg(adresse)).toInt(), id);
    }
    // Category, purpose and payee may all be missing, and a positive amount turns the Vorgang into
    // a credit. The descending order below puts this newest booking first.
    EXPECT_EQ(SaveBelegBuchung(db::Bargeld, 0, tag(3, 16), 0, 20, 0, QString(), QString(), 0) > 0, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang FROM Buchung WHERE KontoID = %1 ORDER BY BuchungID DESC").arg(db::Bargeld)).toString(),
              QStringLiteral("Einnahme/Gutschrift"));
}

// The first three calls each break one precondition and expect its own code; the last one passes
// valid values and lets the database fail instead.
TEST_F(Beleg, RefusalsWriteNothing)
{
    const int vorher = anzahl(QStringLiteral("1=1"));
    EXPECT_EQ(CreateBelegBuchung(QStringLiteral("Bargeld"), 0, tag(3, 1), 0, -5, 0, {}, {}, {}, {}, 0, 0), -1);
    // 0.004 is not zero but less than a cent, and it is refused with -2 as an amount.
    EXPECT_EQ(CreateBelegBuchung(QStringLiteral("Bargeld"), db::Bargeld, tag(3, 1), 0, 0.004, 0, {}, {}, {}, {}, 0, 0), -2);
    EXPECT_EQ(CreateBelegBuchung(QStringLiteral("Bargeld"), db::Bargeld, 0, 0, -5, 0, {}, {}, {}, {}, 0, 0), -3);
    EXPECT_EQ(anzahl(QStringLiteral("1=1")), vorher);

    // A booking the database refuses: error shown, and neither booking nor payee link nor transfer stays.
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, BuchungID) VALUES (900, 'Kiosk', 0)"));
    // The trigger aborts each insert into Buchung, so the failure arises during the writing, after
    // the arguments have been accepted.
    exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON Buchung BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    // Read before the call, since the receipt names a counter account and a half-done transfer
    // would show in the balance.
    const double stand = scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(db::Bargeld)).toDouble();
    // Passes an existing address and a counter account, so that the checks below can tell whether
    // a payee link or a transfer was left behind.
    EXPECT_EQ(CreateBelegBuchung(QStringLiteral("Bargeld"), db::Bargeld, tag(3, 1), 0, -5, 0, {}, {}, {}, QStringLiteral("Kiosk"), 900,
                                 db::Giro),
              BelegRC::Fehler);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().kind, mtError);
    EXPECT_EQ(anzahl(QStringLiteral("1=1")), vorher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = 900")).toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(db::Bargeld)).toDouble(), stand);
}

// The checks run in the order amount, same account, date, and a later failure replaces an earlier
// one: with amount 0, account 2 against 2 and date 0, only the date message is left.
TEST_F(Beleg, OnlyTheLastFailingCheckIsShown)
{
    struct Fall {
        const char* name;
        double betrag, datum;
        int konto, gegen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"complete", -3, 45000, 1, 0, ""},
        {"amount 0", 0, 45000, 1, 0, "Sie müssen einen Betrag eingeben!"},
        {"same account", -3, 45000, 1, 1, "Sie können nicht auf dasselbe Konto buchen!"},
        {"amount 0 and no date", 0, 0, 1, 0, "Das Datum ist ungültig"},
        {"all three", 0, 0, 2, 2, "Das Datum ist ungültig"},
        {"amount 0 and same account", 0, 45000, 2, 2, "Sie können nicht auf dasselbe Konto buchen!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // BelegPruefen takes the date last, while the table holds it right after the amount. The
        // texts are read as UTF-8 because they contain umlauts.
        EXPECT_EQ(BelegPruefen(f.betrag, f.konto, f.gegen, f.datum), QString::fromUtf8(f.meldung));
    }
}

// Saving the same purpose twice must leave a single template, so the second save has to find the
// first one's text.
TEST_F(Beleg, APurposeTextBecomesOneTemplate)
{
    const auto vorlagen = [](const QString& text) {
        return scalar(QStringLiteral("SELECT Count(*) FROM Vorlagen WHERE VorlagenTyp = 3 AND VorlagenText = '%1'").arg(text)).toInt();
    };
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(SaveBelegBuchung(db::Bargeld, 0, tag(4, 1), 0, -2.2, 0, QStringLiteral("Zeitung"), QStringLiteral("Kiosk"), 0), 0);
    EXPECT_EQ(vorlagen(QStringLiteral("Zeitung")), 1);
    // Counts the templates of all types, so that a blank text stored under another type would be
    // noticed too.
    const int alle = scalar(QStringLiteral("SELECT Count(*) FROM Vorlagen")).toInt();
    ASSERT_GT(SaveBelegBuchung(db::Bargeld, 0, tag(4, 1), 0, -2.2, 0, QStringLiteral("   "), QStringLiteral("Kiosk"), 0), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Vorlagen")).toInt(), alle) << "a blank text is no template";
}

// Checks both sides of a transfer: the receipt's own booking, the counter booking with the
// opposite sign, and the stored balances of the two accounts.
TEST_F(Beleg, AnOwnAccountAsPayeeMakesATransfer)
{
    // The balance as stored with the account, in cents.
    const auto stand = [](int konto) {
        return std::llround(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(konto)).toDouble() * 100);
    };
    // The balance up to now, as the accounts keep it.
    const auto summe = [](int konto) {
        // Works the balance out from the bookings, rounding each to cents. The limit is the start
        // of 16 June, so that bookings of the fixed day count whatever their time, and later ones
        // do not.
        return scalar(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
                                     "AND Valuta < %2")
                          .arg(konto)
                          .arg(toDayNumber(QDate(2024, 6, 16))))
            .toLongLong();
    };
    // Must be set before the save, which asks the question while it runs.
    Answers({mrYes}); // the counter booking is wanted
    // The starting values come from the bookings and are later compared with the stored balances,
    // so a stored balance that was not brought up to date would fail the test.
    const auto bar = summe(db::Bargeld), spar = summe(db::Sparbuch);
    const int id = SaveBelegBuchung(db::Bargeld, db::Sparbuch, tag(6, 1), 0, -50, 0, QStringLiteral("Einzahlung"),
                                    QStringLiteral("Sparbuch"), 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(spalte(id, "GegenkontoID").toInt(), db::Sparbuch);
    // The receipt was passed with category 0; the transfer gives it category 2 by itself.
    EXPECT_EQ(spalte(id, "KategorieID1").toInt(), 2);
    // The counter booking has the two accounts swapped; the highest id picks the one just made
    // from any older transfers.
    const int gegen = scalar(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1 AND GegenkontoID = %2")
                                 .arg(db::Sparbuch)
                                 .arg(db::Bargeld))
                          .toInt();
    ASSERT_GT(gegen, 0);
    EXPECT_EQ(std::llround(spalte(gegen, "BetragEUR").toDouble() * 100), 5000);
    EXPECT_EQ(stand(db::Bargeld), bar - 5000);
    EXPECT_EQ(stand(db::Sparbuch), spar + 5000);
}

// A category can name counterparts in the other trees. They are copied to the booking only while
// the rule with TypNr 1 is active; tree 3 has none here and stays 0 either way.
TEST_F(Beleg, OtherTreesFollowTheSystemRule)
{
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum2 = %1, KategorieIDBaum3 = 0, KategorieIDBaum4 = %2 WHERE KategorieID = %3")
             .arg(db::KirchensteuerSteuer)
             .arg(db::Fluege)
             .arg(db::Tierarzt));
    for (const bool aktiv : {true, false}) {
        SCOPED_TRACE(aktiv ? "rule on" : "rule off");
        // The table holds -1 for an active rule and 0 for an inactive one.
        exec(QStringLiteral("UPDATE Regeln SET Aktiv = %1 WHERE TypNr = 1").arg(aktiv ? -1 : 0));
        const int id = SaveBelegBuchung(db::Bargeld, 0, tag(5, 2), 0, -80, db::Tierarzt, {}, QStringLiteral("Praxis"), 0);
        ASSERT_GT(id, 0);
        EXPECT_EQ(spalte(id, "KategorieID2").toInt(), aktiv ? db::KirchensteuerSteuer : 0);
        EXPECT_EQ(spalte(id, "KategorieID3").toInt(), 0) << "an assignment of 0 is left out";
        EXPECT_EQ(spalte(id, "KategorieID4").toInt(), aktiv ? db::Fluege : 0);
        // With the rule off, the name column still holds "Keine" beside the id 0.
        EXPECT_EQ(spalte(id, "Kategorie4").toString(), aktiv ? QStringLiteral("Flüge") : QStringLiteral("Keine"));
    }
}

// An account that takes receipts is kept as the start account, another is replaced by one that
// does, and 0 comes back when there is none.
TEST_F(Beleg, TheStartAccountTakesReceipts)
{
    // Shuts out the online accounts at one stroke, while the offline ones still take receipts.
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = -1"));
    // Offline accounts need no reconciliation.
    EXPECT_EQ(BelegStartkonto(db::Bargeld), db::Bargeld);
    EXPECT_TRUE(NimmtBelege(db::Giro));
    EXPECT_FALSE(NimmtBelege(db::OnlineGiro));
    EXPECT_FALSE(NimmtBelege(db::Wertpapierdepot));
    // Which account steps in is left open; it only has to exist and take receipts.
    const int ersatz = BelegStartkonto(db::Wertpapierdepot);
    EXPECT_GT(ersatz, 0);
    EXPECT_TRUE(NimmtBelege(ersatz));
    EXPECT_NE(BelegStartkonto(db::OnlineGiro), db::OnlineGiro);
    // Makes the remaining accounts online as well, so that even Giro, accepted above, is now
    // refused and has no replacement.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 1, Abgleichgenauigkeit = -1"));
    EXPECT_EQ(BelegStartkonto(db::Giro), 0) << "no account takes receipts";
}

// Walks through one dialog from presetting over payee choice and validation to "Übernehmen". The
// steps build on each other, as they share the form and its GegenKontoID.
TEST_F(Beleg, TheDialogWritesWhatItsFieldsHold)
{
    TFormNeuerBeleg f;
    // The 0.3 is a time of day; the date read back at the end is the bare day.
    f.InitBeleg(db::Bargeld, 1, tag(6, 10) + 0.3);
    EXPECT_TRUE(f.FrameBeleg->rbAusgabe->isChecked());
    EXPECT_TRUE(f.FrameBeleg->rbBar->isChecked());
    EXPECT_EQ(f.FrameBeleg->dfKonto->text(), QStringLiteral("Bargeld"));
    EXPECT_EQ(f.FrameBeleg->dfKategorie->text(), QStringLiteral("Keine"));
    f.FrameBeleg->dfBetrag->SetAsFloat(7.8);
    f.FrameBeleg->dfEmpfaenger->setText(QStringLiteral("Eisdiele"));
    f.FrameBeleg->dfVerwendung->setText(QStringLiteral("Eis"));
    // The field holds 7.8 without a sign; the selected "Ausgabe" makes it negative.
    EXPECT_DOUBLE_EQ(f.FrameBeleg->GetBetrag(), -7.8);

    // An own account from the chooser, then typing in the payee field: no transfer any more.
    shell::ShellDienste().ExecVielKontos = [](bool, int, int, bool) {
        // Stands in for the account chooser and returns an own account with no address, which the
        // form takes over as GegenKontoID.
        shell::TBankverbindungWahl w;
        w.modalResult = mrOk;
        w.adressId = 0;
        w.kontoId = db::Sparbuch;
        w.name = QStringLiteral("Sparbuch");
        return w;
    };
    f.FrameBelegdfEmpfaengerButtonClick();
    EXPECT_EQ(f.GegenKontoID, db::Sparbuch);
    // Sends key events as real typing does; setText would change the text without any key reaching
    // the form.
    QTest::keyClicks(f.FrameBeleg->dfEmpfaenger, QStringLiteral("x"));
    EXPECT_EQ(f.GegenKontoID, 0);
    // The replaced function belongs to the shared shell services and would otherwise stay in place
    // for later tests.
    shell::ShellDienste().ExecVielKontos = nullptr;

    // The chooser's own account equal to the receipt's account is refused.
    f.GegenKontoID = db::Bargeld;
    EXPECT_FALSE(f.CheckEingaben());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Sie können nicht auf dasselbe Konto buchen!"));
    // Without this reset the same check would also stop the "Übernehmen" below.
    f.GegenKontoID = 0;

    // Replaces the chooser's name and the typed "x", so that the receipt goes to an ordinary
    // payee.
    f.FrameBeleg->dfEmpfaenger->setText(QStringLiteral("Eisdiele"));
    const int vorher = anzahl(QStringLiteral("KontoID = %1").arg(db::Bargeld));
    f.btnUebernehmenClick();
    EXPECT_EQ(anzahl(QStringLiteral("KontoID = %1").arg(db::Bargeld)), vorher + 1);
    // "Übernehmen" keeps account, kind and date and clears the rest.
    EXPECT_TRUE(f.FrameBeleg->rbAusgabe->isChecked());
    EXPECT_EQ(f.FrameBeleg->GetDatum(), tag(6, 10));
    EXPECT_EQ(f.FrameBeleg->GetBetrag(), 0);
    EXPECT_TRUE(f.FrameBeleg->dfEmpfaenger->text().isEmpty());
    EXPECT_EQ(f.KontoID, db::Bargeld);
}

} // namespace

namespace {

// Covers two ways to end without a dialog: accounts exist but none takes receipts, and no money
// account exists at all. Each asks its own question, and a "no" makes ExecNeuerBeleg return false.
TEST_F(Beleg, WithoutASuitableAccountNoDialogOpens)
{
    // Every account online without reconciliation: the question, and no dialog.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 1, Abgleichgenauigkeit = -1"));
    Answers({mrNo});
    // Giro is a valid account here, but it was just made online without reconciliation, so neither
    // it nor a replacement will do.
    EXPECT_FALSE(ExecNeuerBeleg(db::Giro, 1, 0));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Es kann kein Beleg erfasst werden")));

    // No money account at all: the wizard is offered; declined, nothing opens.
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE KontoTyp < 400"));
    // A new answer for the second question; the count of 1 further down covers only the requests
    // since this call.
    Answers({mrNo});
    EXPECT_FALSE(ExecNeuerBeleg(0, 2, 0));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Diese Aktion erfordert ein Konto")));
}

} // namespace
