// Master data of securities: ISIN check digits, the price factor rules, storing a security and a
// day's quote on the shared test database.
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uWertpapierStamm.h"

#include <gtest/gtest.h>

namespace px::securities {
namespace {

using test::SecuritiesFixture;

// The last digit of an ISIN is a check digit: letters become numbers (A = 10 to Z = 35) and every
// second digit from the right is doubled. US0378331005 turns into 3028037833100, whose digit sum
// is 45, so the check digit is 5. With a final 4 it must fail.
TEST(IsinPruefziffer, RealIsinsPassAndAlteredOnesFail)
{
    // Besides wrong check digits, the failing cases cover eleven characters, a digit in the
    // country code, a blank inside, a letter as check digit and empty text.
    const struct {
        const char* isin;
        bool gueltig;
    } faelle[] = {
        {"US0378331005", true},  {"DE0007164600", true},  {"DE000BASF111", true},  {"IE00B4L5Y983", true},
        {"US5949181045", true},  {"DE0008404005", true},  {"AU0000XVGZA3", true},  {"GB0002634946", true},
        {"US0378331004", false}, {"DE0007164601", false}, {"DE000716460", false},  {"1E00B4L5Y983", false},
        {"DE00071646 0", false}, {"DE000BASF11X", false}, {"", false},
    };
    for (const auto& f : faelle) {
        // The loop goes on after a failed expectation, so the trace is needed to tell which ISIN
        // it was.
        SCOPED_TRACE(f.isin);
        EXPECT_EQ(IsinGueltig(QString::fromLatin1(f.isin)), f.gueltig);
    }
}

TEST(Kursfaktor, DefaultsAndTheQuestion)
{
    EXPECT_EQ(KursfaktorVorgabe(WpTyp::Anleihe), 100);
    for (int t : {WpTyp::Aktie, WpTyp::Genussschein, WpTyp::Fonds, WpTyp::Index})
        EXPECT_EQ(KursfaktorVorgabe(t), 1) << t;
    // The question is asked for a factor that is unusual for the type. A share passes with 1 and
    // with 100 but not with 10, while a bond passes with 100 and is questioned at 1.
    const struct {
        int typ;
        double faktor;
        bool frage;
    } faelle[] = {{WpTyp::Aktie, 1, false}, {WpTyp::Aktie, 100, false}, {WpTyp::Aktie, 10, true},  {WpTyp::Anleihe, 100, false},
                  {WpTyp::Anleihe, 1, true}, {WpTyp::Anleihe, 1000, true}, {WpTyp::Genussschein, 100, false}, {WpTyp::Fonds, 0, true}};
    for (const auto& f : faelle)
        EXPECT_EQ(KursfaktorFragen(f.typ, f.faktor), f.frage) << f.typ << " " << f.faktor;
    // The list offers no currencies, tangible assets or insurances.
    EXPECT_EQ(TypListe().size(), 10);
    // A type that the list does not offer has no index and gives -1.
    EXPECT_EQ(ListIndexAusTyp(WpTyp::Devise), -1);
    EXPECT_EQ(ListIndexAusTyp(WpTyp::Sachwert), -1);
    EXPECT_EQ(TypAusListIndex(6), WpTyp::Future);
    // An index beyond the list falls back to a share instead of failing.
    EXPECT_EQ(TypAusListIndex(42), WpTyp::Aktie);
}

// The first input lacks both an identifier and a name, and the message about the identifier is the
// one returned. Each step then repairs one fault, so the next message comes to light.
TEST(WertpapierPruefung, LastFailingCheckWins)
{
    TWertpapierEingabe e;
    EXPECT_EQ(PruefeWertpapier(e), QStringLiteral("Bitte geben Sie eine ISIN und/oder WKN an."));
    e.Wkn = QStringLiteral("716460");
    EXPECT_EQ(PruefeWertpapier(e), QStringLiteral("Sie müssen einen Wertpapiernamen vergeben."));
    e.Name = QStringLiteral("SAP");
    // This is the valid ISIN with its last digit raised by one, so only the check digit is wrong.
    e.Isin = QStringLiteral("DE0007164601");
    EXPECT_TRUE(PruefeWertpapier(e).contains(QStringLiteral("ungültig")));
    // A stored ISIN is kept as it is; only a new one is checked.
    EXPECT_TRUE(PruefeWertpapier(e, QStringLiteral("DE0007164601")).isEmpty());
    // Lower case letters are accepted, so a typed ISIN need not be in capitals.
    e.Isin = QStringLiteral("de0007164600");
    EXPECT_TRUE(PruefeWertpapier(e).isEmpty());
}

struct WertpapierDb : SecuritiesFixture {};

TEST_F(WertpapierDb, NewBondStoresItsFactorLookupsAndCurrencyRate)
{
    // Currencies are stored in the same table as securities, with type 7 and the currency code as
    // their WKN.
    const int usd = Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp=7 AND WKN='USD'"));
    // This quote is the only source of the 1.16 expected at the end: the new security has to take
    // its exchange rate from the quotes of its currency.
    exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (99001, %1, 45600, 1.16, 'USD', 0)")
             .arg(usd));
    TWertpapierEingabe e;
    e.Name = QStringLiteral("Bundesanleihe 2034");
    e.Isin = QStringLiteral("DE0001102333");
    e.Typ = WpTyp::Anleihe;
    e.Kursfaktor = KursfaktorVorgabe(e.Typ);
    e.Waehrung = QStringLiteral("USD");
    e.Land = QStringLiteral("Deutschland");
    QString fehler;
    // Mode 0 with id 0 creates a security and returns its new id. Below, mode 1 changes the one
    // whose id is given.
    const int id = SpeichereWertpapier(0, 0, e, fehler);
    ASSERT_GT(id, 0) << fehler.toStdString();
    const QString w = QStringLiteral(" FROM Wertpapiere WHERE WPID=%1").arg(id);
    EXPECT_EQ(Int(QStringLiteral("SELECT Wertpapiertyp") + w), WpTyp::Anleihe);
    EXPECT_EQ(Double(QStringLiteral("SELECT Kursfaktor") + w), 100);
    EXPECT_EQ(Double(QStringLiteral("SELECT AktKurs") + w), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Waehrung") + w).toString(), QStringLiteral("USD"));
    EXPECT_EQ(Int(QStringLiteral("SELECT LaenderID") + w), Int(QStringLiteral("SELECT LaenderID FROM Laender WHERE Name='Deutschland'")));
    EXPECT_EQ(Double(QStringLiteral("SELECT AktExchRate") + w), 1.16);
}

TEST_F(WertpapierDb, EditingTheNameKeepsTheQuoteDateChangingTheWknClearsIt)
{
    const int id = test::testdb::WertpapierAktie;
    TWertpapierEingabe e;
    // All stored fields are loaded first, so saving changes nothing but what the test alters.
    ASSERT_TRUE(LadeWertpapier(id, e));
    const double datum = Double(QStringLiteral("SELECT LetztesKursDatum FROM Wertpapiere WHERE WPID=%1").arg(id));
    // A quote date above zero is required here, or the cleared date at the end would prove
    // nothing.
    ASSERT_GT(datum, 0);
    e.Name = QStringLiteral("Beispiel AG neu");
    QString fehler;
    ASSERT_EQ(SpeichereWertpapier(1, id, e, fehler), id);
    EXPECT_EQ(Double(QStringLiteral("SELECT LetztesKursDatum FROM Wertpapiere WHERE WPID=%1").arg(id)), datum);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wertpapiername FROM Wertpapiere WHERE WPID=%1").arg(id)).toString(), e.Name);
    // A different WKN may mean a different paper, so the date of the last quote goes back to 0,
    // whereas the new name above left it alone.
    e.Wkn = QStringLiteral("BSP101");
    ASSERT_EQ(SpeichereWertpapier(1, id, e, fehler), id);
    EXPECT_EQ(Double(QStringLiteral("SELECT LetztesKursDatum FROM Wertpapiere WHERE WPID=%1").arg(id)), 0);
}

// A currency entry can be loaded, but saving it is refused with -1 and a message, and its type in
// the table stays as it was. An id that does not exist is answered with -1 too.
TEST_F(WertpapierDb, CurrencyEntriesAreNotStoredAsShares)
{
    const int usd = Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp=7 AND WKN='USD'"));
    ASSERT_GT(usd, 0);
    TWertpapierEingabe e;
    ASSERT_TRUE(LadeWertpapier(usd, e));
    QString fehler;
    EXPECT_EQ(SpeichereWertpapier(1, usd, e, fehler), -1);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(Int(QStringLiteral("SELECT Wertpapiertyp FROM Wertpapiere WHERE WPID=%1").arg(usd)), WpTyp::Devise);
    EXPECT_EQ(SpeichereWertpapier(1, 987654, e, fehler), -1);
}

TEST_F(WertpapierDb, ASecondQuoteOnTheSameDayIsRefused)
{
    const int id = test::testdb::WertpapierFonds;
    const QString anzahl = QStringLiteral("SELECT Count(*) FROM Kurs WHERE WertpapierID=%1").arg(id);
    const int vorher = Int(anzahl);
    QString meldung;
    // The added 0.4 is a time of day. The second attempt uses the bare day number, so the
    // comparison has to go by calendar day and not by the exact value.
    ASSERT_TRUE(SpeichereNeuenKurs(id, Tag(2025, 1, 15) + 0.4, 104.5, meldung)) << meldung.toStdString();
    EXPECT_EQ(Int(anzahl), vorher + 1);
    EXPECT_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(id)), 104.5);
    EXPECT_FALSE(SpeichereNeuenKurs(id, Tag(2025, 1, 15), 99, meldung));
    EXPECT_EQ(meldung, kKursExistiert);
    EXPECT_EQ(Int(anzahl), vorher + 1);
    // The refused 99 must reach neither the quotes nor the current price of the security.
    EXPECT_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(id)), 104.5);
}

} // namespace
} // namespace px::securities
