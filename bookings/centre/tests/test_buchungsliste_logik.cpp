// The booking list's columns, cell texts and row fonts, and the balance line, warnings and future
// balance of the booking centre, as tables of named cases; where they read the database, on the
// shared test database.
#include "bookings/centre/uBuchungscenterSalden.h"
#include "bookings/centre/uBuchungslisteSpalten.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

using namespace px;
using namespace px::bookings;
namespace db = px::test::testdb;

namespace {

// Takes day, month and year in the order a German date is read and turns them round for QDate. The
// result is a double because the balance source and the list's date fields carry dates as day
// numbers; Tag(3, 2, 2024) is the value the cell shows as 03.02.2024.
double Tag(int d, int m, int y) { return toDayNumber(QDate(y, m, d)); }

TEST(BuchungslisteSpalten, TheDefaultLayoutsTagsNameTheDesignColumns)
{
    // The layout a new account row gets: Wertstellung, Empfänger, Verwendungszweck, Kategorie, Betrag, Stand.
    const int tags[] = {2, 4, 8, 9, 23, 26};
    // Paired with tags by index, so 2 belongs to gcolWertstellung and 26 to gcolStandEUR. The loop
    // bound below is written out by hand: a further pair needs an entry in both arrays and a
    // higher bound.
    const char* namen[] = {"gcolWertstellung", "gcolEmpfaenger", "gcolVerwendungszweck1bis8", "gcolKategorie1", "gcolBetragEUR", "gcolStandEUR"};
    for (int i = 0; i < 6; ++i) {
        // The lookup answers an unknown tag with null, so the assertion has to end the test here
        // before s->Name is read.
        const TBuchungsSpalte* s = SpalteNachTag(tags[i]);
        ASSERT_NE(s, nullptr) << tags[i];
        EXPECT_EQ(s->Name, QLatin1String(namen[i]));
        // Compares addresses, not contents: both lookups must point into the same column table. A
        // lookup that handed out its own copy would fail here even with equal fields.
        EXPECT_EQ(SpalteNachName(s->Name), s);
    }
    // A stored tag names one column only; "_changed" stays out of the column chooser by its caption.
    QSet<int> gesehen;
    // Only tags from 0 up have to be unique. A column with a negative tag is left out of the
    // check, and looking up -1 further down must still find nothing.
    for (const TBuchungsSpalte& s : BuchungslisteSpalten()) {
        if (s.Tag >= 0) {
            EXPECT_FALSE(gesehen.contains(s.Tag)) << s.Tag;
            gesehen.insert(s.Tag);
        }
    }
    // Pins the size of the table, so adding or removing a column has to be followed here.
    EXPECT_EQ(BuchungslisteSpalten().size(), 30u);
    EXPECT_EQ(SpalteNachName(QStringLiteral("gcolchanged"))->Caption, QStringLiteral("_changed"));
    EXPECT_EQ(SpalteNachTag(-1), nullptr);
    EXPECT_EQ(SpalteNachTag(99), nullptr);
}

// ZellenText gets the column name, the raw text of that column's field and the whole row. Plain
// columns format the field, while the VAT and net columns work their value out from the row's
// amount and rate, which is why their cases can pass an empty field.
TEST(BuchungslisteSpalten, CellTexts)
{
    // The amount includes VAT: 119 at 19 % is 119 / 1.19 = 100 net and 19 VAT. The rows below are
    // copies of this one with a field or two changed, so a new value here shifts the expected
    // texts of several cases.
    TBuchungsZeile brutto;
    brutto.KategorieID1 = QStringLiteral("131");
    brutto.Kategorie1 = QStringLiteral("Supermarkt");
    brutto.BetragEUR = QStringLiteral("119");
    brutto.MwstSatz = QStringLiteral("19");
    TBuchungsZeile ohneMwst = brutto;
    ohneMwst.MwstSatz = QStringLiteral("0");
    // -1234567.5 at 7 % gives -1234567.5 / 1.07 = -1153801.40 net, and the remaining -80766.10 is
    // VAT. The sign stays on both parts and the thousands get their dots.
    TBuchungsZeile gross = brutto;
    gross.BetragEUR = QStringLiteral("-1234567.5");
    gross.MwstSatz = QStringLiteral("7");
    // The dot groups and the comma is the decimal sign here, so this must be read as 1190, with
    // 190 VAT at 19 %. The base row's plain "119" has to be understood by the same reading.
    TBuchungsZeile deutsch = brutto;
    deutsch.BetragEUR = QStringLiteral("1.190,00");
    // Category ID 1 makes the row a split booking. Its rate, VAT and net cells then all show
    // "Split", although the amount and rate copied from the base row would allow a calculation.
    TBuchungsZeile splitt = brutto;
    splitt.KategorieID1 = QStringLiteral("1");
    splitt.Kategorie1 = QStringLiteral("Splittbuchung");
    // Only the category ID marks a split booking; a user's category may carry the name.
    TBuchungsZeile splitName = brutto;
    splitName.Kategorie1 = QStringLiteral("Splitbuchung");
    // With an amount that is no number there is nothing to calculate, so the cell falls back to
    // the field text it was given, "x" in the case below.
    TBuchungsZeile kaputt = brutto;
    kaputt.BetragEUR = QStringLiteral("abc");
    TBuchungsZeile datei = brutto;
    datei.DateiAttachment = QStringLiteral("rechnung.pdf");
    const TBuchungsZeile leer;
    // Art 4 is the opening balance. It changes the text for an empty payee from "n/a" to
    // "Eröffnungssaldo".
    TBuchungsZeile eroeffnung;
    eroeffnung.Art = QStringLiteral("4");

    const struct {
        const char* name;
        const char* spalte;
        // The raw text of the column under test. The row beside it supplies the other fields that
        // the cell's text may depend on.
        QString feld;
        TBuchungsZeile zeile;
        QString erwartet;
    } cases[] = {
        {"value date from a day number", "gcolWertstellung", QString::number(Tag(3, 2, 2024)), leer, QStringLiteral("03.02.2024")},
        {"booking day with time", "gcolBuchungstag", QStringLiteral("03.02.2024 10:15:00"), leer, QStringLiteral("03.02.2024")},
        {"empty date stays empty", "gcolWertstellung", QString(), leer, QString()},
        {"payee missing", "gcolEmpfaenger", QString(), leer, QStringLiteral("n/a")},
        {"an opening balance has no payee: it says what it is", "gcolEmpfaenger", QString(), eroeffnung, QStringLiteral("Eröffnungssaldo")},
        {"payee given", "gcolEmpfaenger", QStringLiteral("Aldi"), leer, QStringLiteral("Aldi")},
        {"vat rate of a split booking", "gcolMwst", QStringLiteral("19"), splitt, QStringLiteral("Split")},
        {"vat of a split booking", "gcolMwstEUR", QString(), splitt, QStringLiteral("Split")},
        {"net of a split booking", "gcolNettoEUR", QString(), splitt, QStringLiteral("Split")},
        {"category named like the split is no split", "gcolMwst", QStringLiteral("19"), splitName, QStringLiteral("19")},
        {"vat of 119 at 19 %", "gcolMwstEUR", QString(), brutto, QStringLiteral("19,00")},
        {"net of 119 at 19 %", "gcolNettoEUR", QString(), brutto, QStringLiteral("100,00")},
        {"vat at 0 %", "gcolMwstEUR", QString(), ohneMwst, QStringLiteral("0")},
        {"net at 0 %", "gcolNettoEUR", QString(), ohneMwst, QStringLiteral("119,00")},
        {"vat grouped and negative", "gcolMwstEUR", QString(), gross, QStringLiteral("-80.766,10")},
        {"net grouped and negative", "gcolNettoEUR", QString(), gross, QStringLiteral("-1.153.801,40")},
        {"amount in German form", "gcolMwstEUR", QString(), deutsch, QStringLiteral("190,00")},
        {"unreadable amount leaves the text", "gcolNettoEUR", QStringLiteral("x"), kaputt, QStringLiteral("x")},
        {"amount", "gcolBetragEUR", QStringLiteral("-1234.5"), leer, QStringLiteral("-1.234,50")},
        {"balance", "gcolStandEUR", QStringLiteral("0.004"), leer, QStringLiteral("0,00")},
        {"credit column of a credit", "gcolHabenBetragEUR", QStringLiteral("12.5"), leer, QStringLiteral("12,50")},
        {"credit column of a debit", "gcolHabenBetragEUR", QStringLiteral("-12.5"), leer, QString()},
        {"debit column of a debit", "gcolSollBetragEUR", QStringLiteral("-12.5"), leer, QStringLiteral("-12,50")},
        {"debit column of a credit", "gcolSollBetragEUR", QStringLiteral("12.5"), leer, QString()},
        {"kind", "gcolArt", QStringLiteral("15"), leer, QStringLiteral("Umbuchung")},
        {"status read", "gcolStatus", QStringLiteral("1"), leer, QStringLiteral("gelesen")},
        {"status unread", "gcolStatus", QStringLiteral("10"), leer, QStringLiteral("ungelesen")},
        {"status unread and free", "gcolStatus", QStringLiteral("11"), leer, QStringLiteral("ungelesen")},
        {"file attached", "gcolVerknuepfteDatei", QStringLiteral("rechnung.pdf"), datei, QStringLiteral("1")},
        {"no file", "gcolVerknuepfteDatei", QString(), leer, QStringLiteral("0")},
        {"documents", "gcolAnzahlDokumente", QStringLiteral("3"), leer, QStringLiteral("1")},
        {"no documents", "gcolAnzahlDokumente", QStringLiteral("0"), leer, QStringLiteral("0")},
        {"purpose as stored", "gcolVerwendungszweck1bis8", QStringLiteral("Miete -März"), leer, QStringLiteral("Miete -März")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZellenText(QLatin1String(c.spalte), c.feld, c.zeile), c.erwartet);
    }
}

// The kind arrives as text. Numbers outside the known kinds, such as 40 and -1, and text that is
// no number all read "keine", the same as kind 0, so a bad value gives no error and no empty cell.
TEST(BuchungslisteSpalten, BookingKindTexts)
{
    const struct {
        const char* art;
        const char* text;
    } cases[] = {{"0", "keine"},         {"1", "Überweisung"},     {"9", "Offlinebuchung"},
                 {"24", "Splittbuchung"}, {"34", "EU Überweisung"}, {"39", "Automatische Kredit Buchung"},
                 {"40", "keine"},         {"-1", "keine"},          {"abc", "keine"},
                 {"", "keine"}};
    // fromUtf8 is needed for the umlauts: "Ü" takes two bytes in UTF-8, and a Latin-1 conversion
    // would turn them into two characters.
    for (const auto& c : cases)
        EXPECT_EQ(BuchungsartText(QString::fromUtf8(c.art)), QString::fromUtf8(c.text)) << c.art;
}

// The check takes the finished cell text, not a number, so the column name has to say whether a
// minus means a negative amount. The dash in a purpose text must not colour the cell, and the
// empty credit cell of a debit is not negative either.
TEST(BuchungslisteSpalten, NegativeColourOnlyForAmounts)
{
    EXPECT_TRUE(ZelleNegativ(QStringLiteral("gcolBetragEUR"), QStringLiteral("-12,50")));
    EXPECT_TRUE(ZelleNegativ(QStringLiteral("gcolStandEUR"), QStringLiteral("-0,01")));
    EXPECT_TRUE(ZelleNegativ(QStringLiteral("gcolSollBetragEUR"), QStringLiteral("-12,50")));
    EXPECT_FALSE(ZelleNegativ(QStringLiteral("gcolHabenBetragEUR"), QString()));
    EXPECT_FALSE(ZelleNegativ(QStringLiteral("gcolBetragEUR"), QStringLiteral("12,50")));
    EXPECT_FALSE(ZelleNegativ(QStringLiteral("gcolVerwendungszweck1bis8"), QStringLiteral("Miete - März")));
}

// Three separate rules meet in a row's font: Standort 2 makes it italic, Status 10 or 11 makes it
// bold, and a changed row becomes bold and struck through, but only while the marker is on. They
// add up, so a planned, unread row is both italic and bold.
TEST(BuchungslisteSpalten, RowFonts)
{
    const struct {
        const char* name;
        const char* standort;
        const char* status;
        // The flag is compared as text and comes in several spellings: "True" and "-1" mean
        // changed, while "False", "0" and an empty text mean unchanged.
        const char* changed;
        bool marker;
        // The braces in the table fill italic, bold and struck through in that order; reordering
        // the fields of TZeilenSchrift would silently change what each case expects.
        TZeilenSchrift erwartet;
    } cases[] = {
        {"real and read", "3", "1", "False", false, {false, false, false}},
        {"planned is italic", "2", "1", "", false, {true, false, false}},
        {"unread is bold", "3", "10", "", false, {false, true, false}},
        {"unread and free is bold", "2", "11", "", false, {true, true, false}},
        {"changed without marker", "3", "0", "True", false, {false, false, false}},
        {"changed with marker", "3", "0", "True", true, {false, true, true}},
        {"changed as stored -1", "3", "0", "-1", true, {false, true, true}},
        {"unchanged with marker", "3", "0", "False", true, {false, false, false}},
        {"unchanged as stored 0", "3", "0", "0", true, {false, false, false}},
        {"never flagged", "3", "0", "", true, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBuchungsZeile z;
        z.Standort = QLatin1String(c.standort);
        z.Status = QLatin1String(c.status);
        z.Changed = QLatin1String(c.changed);
        const TZeilenSchrift s = ZeilenSchrift(z, c.marker);
        EXPECT_EQ(s.kursiv, c.erwartet.kursiv);
        EXPECT_EQ(s.fett, c.erwartet.fett);
        EXPECT_EQ(s.durchgestrichen, c.erwartet.durchgestrichen);
    }
}

// The calculated fields NettoEUR and MwstEUR are refused along with blank names and a few others.
// The name is matched whole and without regard to case: "mwsteur" is refused like "MwstEUR", yet
// MwstSatz stays sortable.
TEST(BuchungslisteSpalten, RefusedSortFields)
{
    for (const char* f : {"", " ", "Stueckzahl", "Kaufkurs", "Standort", "NettoEUR", "MwstEUR", "mwsteur"})
        EXPECT_FALSE(SortierbarNachFeld(QLatin1String(f))) << f;
    for (const char* f : {"Valuta", "BetragEUR", "Stand", "Empfaenger", "MwstSatz"})
        EXPECT_TRUE(SortierbarNachFeld(QLatin1String(f))) << f;
    // Every column of the list that has a field is sortable unless refused by name.
    EXPECT_FALSE(SortierbarNachFeld(SpalteNachName(QStringLiteral("gcolMwstEUR"))->Feld));
    // Goes through the column table, so the Feld stored for the column is tested together with the
    // rule.
    EXPECT_TRUE(SortierbarNachFeld(SpalteNachName(QStringLiteral("gcolWertstellung"))->Feld));
}

// ---- balances ----

TSaldoQuelle Offline(double stand)
{
    // An account without a bank part. The ID must not be 0, since 0 stands for all accounts, and
    // the fixed day makes the date in the expected captions predictable. Fields not set here keep
    // the defaults of TSaldoQuelle.
    TSaldoQuelle q;
    q.kontoId = 1;
    q.kontostand = stand;
    q.heute = Tag(15, 5, 2026);
    return q;
}

TSaldoQuelle Online(double stand, double bank, double vom)
{
    // Builds on the offline source, so account ID and day are the same and only the bank part
    // differs. A vom of 0 means the bank gave no date, which the line shows as "ohne Datum".
    TSaldoQuelle q = Offline(stand);
    q.online = true;
    q.bankkontostand = bank;
    q.saldoVom = vom;
    return q;
}

TEST(BuchungscenterSalden, BalanceLine)
{
    // A user view has no single account, so its line reads "Summe" and carries neither a date nor
    // a bank part.
    TSaldoQuelle ansicht = Offline(-1234.5);
    ansicht.benutzerAnsicht = true;
    ansicht.kontoId = 0;
    TSaldoQuelle alle = Offline(5000);
    alle.kontoId = 0;
    alle.online = true; // whichever account the account object stood on
    // The difference is program balance minus bank balance: 100 - 80.50 = 19.50, and -20 - 30 =
    // -50.
    const QString diff = QStringLiteral("momentaner Kontostand im Programm\r\nDifferenz zur Bank: ");
    const struct {
        const char* name;
        TSaldoQuelle q;
        QString caption, hint;
        // Follows the program balance after rounding, not the bank's. -0.004 is shown as 0,00 and
        // so is not negative, while -20 is negative even though the bank reports 30.
        bool negativ;
    } cases[] = {
        {"offline, negative", Offline(-12.5), QStringLiteral("Saldo (15.05.2026): -12,50 €"), QString(), true},
        {"offline, grouped", Offline(1234567.891), QStringLiteral("Saldo (15.05.2026): 1.234.567,89 €"), QString(), false},
        {"rounded commercially", Offline(2.345), QStringLiteral("Saldo (15.05.2026): 2,35 €"), QString(), false},
        {"just below 0 rounds to 0", Offline(-0.004), QStringLiteral("Saldo (15.05.2026): 0,00 €"), QString(), false},
        {"online with date", Online(100, 80.5, Tag(14, 5, 2026)),
         QStringLiteral("Banksaldo (14.05.2026): 80,50 €   Saldo (15.05.2026): 100,00 €"), diff + QStringLiteral("19,50 €"), false},
        {"online without date", Online(-20, 30, 0), QStringLiteral("Banksaldo (ohne Datum): 30,00 €   Saldo (15.05.2026): -20,00 €"),
         diff + QStringLiteral("-50,00 €"), true},
        {"user view", ansicht, QStringLiteral("Summe: -1.234,50 €"), QString(), true},
        {"all accounts", alle, QStringLiteral("Saldo (15.05.2026): 5.000,00 €"), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSaldoZeile z = SaldoZeile(c.q);
        EXPECT_EQ(z.caption, c.caption);
        EXPECT_EQ(z.hint, c.hint);
        EXPECT_EQ(z.negativ, c.negativ);
    }
}

// Two checks feed one warning: the program balance against the bank's, and the balance against the
// user's limits. Both work on amounts rounded to cents, so 100.004 and 100.001 count as equal. A
// bank balance that rounds to 0 counts as not given and is not compared, even with -500 in the
// program.
TEST(BuchungscenterSalden, AccountWarnings)
{
    // Takes the source by value and returns the changed copy, so it can wrap Offline or Online
    // inside the table. Status 1 watches the minimum, 2 the maximum and 3 both; with any other
    // status the limits are ignored. A balance exactly on a limit is still within it.
    const auto grenzen = [](TSaldoQuelle q, int status, double min, double max) {
        q.minMaxStatus = status;
        q.min = min;
        q.max = max;
        return q;
    };
    // The 50 between program and bank would raise a warning on a single online account. The view
    // flag alone has to suppress it.
    TSaldoQuelle ansicht = Online(100, 50, 0);
    ansicht.benutzerAnsicht = true;
    // Differs from the bank and lies below the minimum of 200, so both checks would fire for a
    // single account. Account 0 must keep both quiet.
    TSaldoQuelle alle = grenzen(Online(100, 50, 0), 3, 200, 300);
    alle.kontoId = 0;
    const QString diff = QStringLiteral("momentaner Kontostand im Programm\r\nDifferenz zur Bank: ");
    const QString drunter = QStringLiteral("Ihr Kontostand unterschreitet den von Ihnen gesetzten\r\nMindestwert von ");
    const QString drueber = QStringLiteral("Ihr Kontostand überschreitet den von Ihnen gesetzten\r\nMaximalwert von ");
    const QString ausserhalb = QStringLiteral("Ihr Kontostand liegt außerhalb der von Ihnen gesetzten\r\nGrenzwerte (");
    const struct {
        const char* name;
        TSaldoQuelle q;
        bool zeigen;
        QString hint;
        // Belongs to the bank difference only. With a balance of 50, a bank balance of 60 and a
        // minimum of 100 the limit text takes over the hint, but the click still leads to the
        // booking test; a limit warning alone has no click.
        bool klick;
    } cases[] = {
        {"online, equal", Online(100, 100, 0), false, QString(), false},
        {"online, differs", Online(100, 99.99, 0), true, diff + QStringLiteral("0,01 €"), true},
        {"online, equal after rounding", Online(100.004, 100.001, 0), false, QString(), false},
        {"online, bank balance 0", Online(-500, 0, 0), false, QString(), false},
        {"online, bank balance rounds to 0", Online(-500, 0.004, 0), false, QString(), false},
        {"offline never compares with the bank", Offline(100), false, QString(), false},
        {"user view", ansicht, false, QString(), false},
        {"all accounts", alle, false, QString(), false},
        {"minimum undercut", grenzen(Offline(99.99), 1, 100, 0), true, drunter + QStringLiteral("100,00€"), false},
        {"minimum reached", grenzen(Offline(100), 1, 100, 0), false, QString(), false},
        {"minimum 0.004 below rounds to it", grenzen(Offline(99.996), 1, 100, 0), false, QString(), false},
        {"maximum exceeded", grenzen(Offline(5000.01), 2, 0, 5000), true, drueber + QStringLiteral("5.000,00€"), false},
        {"maximum reached", grenzen(Offline(5000), 2, 0, 5000), false, QString(), false},
        {"both, below", grenzen(Offline(50), 3, 100, 5000), true, ausserhalb + QStringLiteral("100,00€ bis 5.000,00€)"), false},
        {"both, above", grenzen(Offline(6000), 3, 100, 5000), true, ausserhalb + QStringLiteral("100,00€ bis 5.000,00€)"), false},
        {"both, at the lower limit", grenzen(Offline(100), 3, 100, 5000), false, QString(), false},
        {"both, at the upper limit", grenzen(Offline(5000), 3, 100, 5000), false, QString(), false},
        {"status 1 ignores the maximum", grenzen(Offline(6000), 1, 100, 5000), false, QString(), false},
        {"other status watches nothing", grenzen(Offline(-1), 4, 100, 5000), false, QString(), false},
        {"limit replaces the bank hint, the click stays", grenzen(Online(50, 60, 0), 1, 100, 0), true, drunter + QStringLiteral("100,00€"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TKontoWarnung w = KontoWarnung(c.q);
        EXPECT_EQ(w.zeigen, c.zeigen);
        EXPECT_EQ(w.hint, c.hint);
        EXPECT_EQ(w.klickBuchungTest, c.klick);
    }
}

TEST(BuchungscenterSalden, CountAndFutureBalance)
{
    EXPECT_EQ(ZaehlZeile(12, 340), QStringLiteral("Angezeigt: 12 von 340 Buchungen"));

    // The first argument is the sum of the planned bookings, the second the balance they are added
    // to: -70 + 1234.50 = 1164.50. The hint shows only the planned sum. Unlike the balance line,
    // this caption has no thousands dot.
    const TZukunftsSaldo z = ZukunftsSaldo(-70, 1234.5);
    EXPECT_EQ(z.hint, QStringLiteral("Anstehende Buchungen: -70,00 €"));
    EXPECT_EQ(z.caption, QStringLiteral("Zukünftiger Saldo: 1164,50 €"));
    EXPECT_FALSE(z.negativ);
    // The exact result is -0.005. Half a cent rounds away from zero to -0,01, and the negative
    // flag goes with the amount shown.
    const TZukunftsSaldo rot = ZukunftsSaldo(-100.005, 100);
    EXPECT_EQ(rot.caption, QStringLiteral("Zukünftiger Saldo: -0,01 €"));
    EXPECT_TRUE(rot.negativ);

    // An offline account's bank balance is 0 or stale: its planned bookings go on the program balance.
    EXPECT_EQ(ZukunftsBasis(Offline(250)), 250);
    // The stale 17 must have no effect: whether the account is online decides the basis, not
    // whether a bank balance happens to be stored.
    TSaldoQuelle veraltet = Offline(250);
    veraltet.bankkontostand = 17;
    EXPECT_EQ(ZukunftsBasis(veraltet), 250);
    EXPECT_EQ(ZukunftsBasis(Online(250, 240, 0)), 240);
}

// Compares the stored column list, where tag 26 is the Stand column, with whether the column is
// visible now. Only a change leads to an action. Hiding the column asks the question even if the
// calculation is already off, while showing it switches the calculation on only if it is off.
TEST(BuchungscenterSalden, StandColumnSwitch)
{
    using U = TStandUmschaltung;
    const struct {
        const char* name;
        // The column tags as stored, in brackets and separated by commas. Tags have to be compared
        // as whole entries, or 126 would pass for 26. One unreadable entry spoils the whole list:
        // "(2,x,26)" is treated like an empty one, so the column counts as not shown before.
        const char* felder;
        bool sichtbar, berechnung;
        U erwartet;
    } cases[] = {
        {"hidden now, stored before", "(2,4,8,9,23,26)", false, true, U::AbschaltenFragen},
        {"hidden now, stored before, already off", "(2,4,8,9,23,26)", false, false, U::AbschaltenFragen},
        {"shown now, new, off", "(2,4,8,9,23)", true, false, U::EinschaltenUndBerechnen},
        {"shown now, new, on already", "(2,4,8,9,23)", true, true, U::Nichts},
        {"shown before and now", "(26,2)", true, false, U::Nichts},
        {"hidden before and now", "(2,4)", false, false, U::Nichts},
        {"tag 126 is not Stand", "(2,126)", true, false, U::EinschaltenUndBerechnen},
        {"empty stored list", "", true, false, U::EinschaltenUndBerechnen},
        {"broken stored list", "(2,x,26)", true, false, U::EinschaltenUndBerechnen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandUmschaltung(QLatin1String(c.felder), c.sichtbar, c.berechnung), c.erwartet) << c.name;
    EXPECT_EQ(StandAbschaltenFrage(), QStringLiteral("Möchten Sie die Berechnung des fortlaufenden Kontostandes deaktivieren?\r\n"
                                                     "Dadurch steigt die Verarbeitungsgeschwindigkeit."));
}

// ---- reading from the database ----

class SaldenDb : public px::test::TestDbFixture {
protected:
    // The clock is pinned after the base fixture is set up. LeseSaldoQuelle takes its day from it,
    // so captions can be checked against 10.01.2025 whenever the test runs.
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
    }
    // Releases the clock before the base fixture is torn down, the reverse of SetUp, so the fixed
    // time does not carry over into later tests.
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Rounds a sum from the database to whole cents, so that amounts can be compared exactly
    // without binary fractions getting in the way.
    static std::int64_t Cents(const QString& sql) { return toCents(scalar(sql).toDouble()); }
    // The program-wide booking object, not a fresh one. Its filter and rows outlast a call, and
    // the sum of a user view depends on them unless a filter is passed in.
    static TDzoBuchung* Buchung() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
};

TEST_F(SaldenDb, AccountRowGivesTheLine)
{
    exec(QStringLiteral("UPDATE KontoIntern SET MinMaxStatus = 3, Min = 100, Max = 5000 WHERE KontoID = %1").arg(db::Giro));
    // The first argument is the account, the second the saved view; 0 means no view is chosen.
    const TSaldoQuelle q = LeseSaldoQuelle(db::Giro, 0);
    EXPECT_FALSE(q.online);
    EXPECT_FALSE(q.benutzerAnsicht);
    EXPECT_EQ(toCents(q.kontostand), Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(db::Giro)));
    EXPECT_EQ(q.bankkontostand, 0); // an offline account has no bank part
    EXPECT_EQ(q.minMaxStatus, 3);
    EXPECT_EQ(q.min, 100);
    EXPECT_EQ(q.max, 5000);
    EXPECT_EQ(q.heute, Tag(10, 1, 2025));
    // Only the beginning is compared, because the amount that follows depends on the bookings in
    // the test database.
    EXPECT_TRUE(SaldoZeile(q).caption.startsWith(QStringLiteral("Saldo (10.01.2025): ")));

    exec(QStringLiteral("UPDATE KontoIntern SET Bankkontostand = 12.34, SaldoVom = %1 WHERE KontoID = %2").arg(Tag(9, 1, 2025)).arg(db::OnlineGiro));
    const TSaldoQuelle o = LeseSaldoQuelle(db::OnlineGiro, 0);
    EXPECT_TRUE(o.online);
    EXPECT_EQ(o.bankkontostand, 12.34);
    EXPECT_TRUE(SaldoZeile(o).caption.startsWith(QStringLiteral("Banksaldo (09.01.2025): 12,34 €   Saldo (10.01.2025): ")));
}

TEST_F(SaldenDb, FutureBalanceOfOfflineAccountStandsOnTheProgramBalance)
{
    // Planned bookings on the offline account, whose stored bank balance is stale.
    exec(QStringLiteral("UPDATE Buchung SET KontoID = %1 WHERE BuchungID IN (%2, %3)").arg(db::Giro).arg(db::Kursiv1).arg(db::Kursiv2));
    // The two balances are set far apart, so a result built on the bank's 3 instead of the
    // program's 1000 cannot go unnoticed.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = 1000, Bankkontostand = 3 WHERE KontoID = %1").arg(db::Giro));
    const std::int64_t kursiv =
        Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort = 2 AND KontoID = %1").arg(db::Giro));
    // Makes sure the planned bookings really are on the account. With a sum of 0 the caption would
    // be right even if they were left out.
    ASSERT_LT(kursiv, 0);
    const TZukunftsSaldo z = LeseZukunftsSaldo(LeseSaldoQuelle(db::Giro, 0));
    // Expected text worked out in cents: 100000 is the balance of 1000, and planned bookings of
    // -7000 cents would give "930,00". The number is written without a thousands dot, as the
    // caption has none.
    EXPECT_EQ(z.caption, QStringLiteral("Zukünftiger Saldo: ") + QString::number(double(100000 + kursiv) / 100, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                             + QStringLiteral(" €"));

    // The online account keeps the bank's balance as its basis.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = 1000, Bankkontostand = 500 WHERE KontoID = %1").arg(db::OnlineGiro));
    // Moves one of the two planned bookings away from the giro account, which is possible only now
    // that the giro caption has been checked.
    exec(QStringLiteral("UPDATE Buchung SET KontoID = %1 WHERE BuchungID = %2").arg(db::OnlineGiro).arg(db::Kursiv2));
    const std::int64_t online =
        Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort = 2 AND KontoID = %1").arg(db::OnlineGiro));
    EXPECT_EQ(LeseZukunftsSaldo(LeseSaldoQuelle(db::OnlineGiro, 0)).caption,
              QStringLiteral("Zukünftiger Saldo: ") + QString::number(double(50000 + online) / 100, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                  + QStringLiteral(" €"));
}

TEST_F(SaldenDb, AllAccountsAndUserViewSums)
{
    // Without a view row, the all-accounts total of real bookings.
    const TSaldoQuelle alle = LeseSaldoQuelle(0, 0);
    EXPECT_FALSE(alle.benutzerAnsicht);
    EXPECT_EQ(toCents(alle.kontostand), Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort = 3 AND SplittID = 0")));

    // A saved view over the giro account: its sum is the sum under the list's filter.
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // The ID is available straight after New, but the filter and the balance source are later
    // asked for the view by this ID, so the row is posted before either is called.
    berichte->New();
    const int id = berichte->GetID();
    berichte->SetBerichtTitel(QStringLiteral("Meine Ansicht"));
    berichte->SetBerichtTyp(10);
    berichte->SetKonto(QStringLiteral("(%1)").arg(db::Giro));
    berichte->SetZeitraum(0);
    berichte->SetHorizontal2(0);
    berichte->Post();
    TBerichtFilter f;
    berichte->BuildFilterSqlEx(id, false, f, true);
    // Called without a filter, LeseSaldoQuelle takes a view's sum from what the booking object
    // holds. The object therefore has to be given the view's condition and refreshed before the
    // read below.
    Buchung()->SetWhere(f.sql);
    Buchung()->Refresh();
    const TSaldoQuelle ansicht = LeseSaldoQuelle(0, id);
    EXPECT_TRUE(ansicht.benutzerAnsicht);
    EXPECT_EQ(toCents(ansicht.kontostand),
              Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort = 3 AND SplittID = 0 AND KontoID = %1").arg(db::Giro)));
    EXPECT_TRUE(SaldoZeile(ansicht).caption.startsWith(QStringLiteral("Summe: ")));
    // With the list's filter the same sum comes from the kept month sums, whatever the booking object holds.
    Buchung()->SetWhere(QString());
    // With the condition cleared the booking object no longer matches the view, so an equal sum
    // can only come from the filter passed in.
    Buchung()->Refresh();
    EXPECT_EQ(toCents(LeseSaldoQuelle(0, id, &f).kontostand), toCents(ansicht.kontostand));
    EXPECT_FALSE(KontoWarnung(ansicht).zeigen);
    // The all-accounts definition row is stored as a view too: its line is the sum under its filter.
    EXPECT_TRUE(LeseSaldoQuelle(0, 20).benutzerAnsicht);
}

TEST_F(SaldenDb, RefreshRecomputesRunningBalanceAndAccountBalance)
{
    // Both stored balances are wiped first, so the checks below can succeed only if the refresh
    // has written them again.
    exec(QStringLiteral("UPDATE Buchung SET Stand = 0 WHERE KontoID = %1").arg(db::Giro));
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = 0 WHERE KontoID = %1").arg(db::Giro));
    // Returns the new account balance and also stores it, along with the running balance of each
    // booking. The sum counts Standort 3 with SplittID 0 only, which leaves planned bookings out.
    const double saldo = StandAktualisieren(db::Giro);
    const std::int64_t summe = Cents(
        QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort = 3 AND SplittID = 0 AND KontoID = %1").arg(db::Giro));
    EXPECT_EQ(toCents(saldo), summe);
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(db::Giro)), summe);
    // The last booking's running balance is the whole sum.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Stand FROM Buchung WHERE Standort = 3 AND SplittID = 0 AND KontoID = %1 "
                                   "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1")
                        .arg(db::Giro)),
              summe);
    // Account 0 is no single account, so there is no balance to recompute and the result is 0.
    EXPECT_EQ(StandAktualisieren(0), 0);
}

} // namespace
