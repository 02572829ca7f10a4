// The CSV and web-copy booking step on the shared test database: names to keys, the checks before
// the first booking, offsets within a day, payees, outside text in values, one run per import.
#include "exchange/common/uDateiKennung.h"
#include "exchange/csvimport/uCSVImport.h"
#include "exchange/tablecapture/uTableCommands.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "testsupport/TestDb.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <cmath>

#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;
namespace tdb = px::test::testdb;

namespace {

// A table named as the import needs it: date, value date, amount, currency, purpose, payee.
THTMLTable Tabelle(const QList<QStringList>& zeilen)
{
    // Cells go in as they stand, by AppendRow; the columns get their names and checker kinds
    // afterwards, by position. Rows must therefore give their cells in the order of namen.
    THTMLTable t;
    for (const QStringList& z : zeilen)
        t.AppendRow(z);
    const TNamensEintrag* e = nullptr;
    const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Währung", "Verwendungszweck", "Empfängername"};
    // A column's checker kind comes from the import's own entry list, so a test table is checked
    // by the same rules as a named one. Entries marked depot are passed over, and of several with
    // the same name the last counts. Rows with fewer than six cells name only the columns they
    // have.
    for (int c = 0; c < 6 && c < t.ColCount(); ++c) {
        for (const TNamensEintrag& n : NamensEintraege())
            if (n.name == QString::fromUtf8(namen[c]) && !n.depot)
                e = &n;
        t.SetName(c, e->name, e->checkerArt);
    }
    return t;
}

// Amounts are stored as doubles, where a value such as 1234.56 times 100 need not come out whole.
// Rounding to a 64-bit count of cents, here 123456, lets balances be added and compared exactly.
qint64 Cents(const QString& sql) { return qRound64(TestDbFixture::scalar(sql).toDouble() * 100); }

// Adds nothing to the fixture; it only gives the database tests a suite name of their own. Tests
// written with plain TEST work on tables in memory and book nothing.
struct CsvImport : TestDbFixture {};

} // namespace

TEST(CsvSchluessel, NameZuSchluessel)
{
    // Each case gives the column name, the key it must turn into and whether it is a date column.
    // The last one shows the fallback: a name without a key of its own comes back unchanged.
    struct F {
        const char* name;
        const char* key;
        bool datum;
    } faelle[] = {
        {"Verwendungszweck", "Verwendungszweck1bis8", false}, {"Betrag", "BetragEur", false},      {"Buchungsdatum", "Buchungsdatum", true},
        {"Wertstellungsdatum", "Valuta", true},               {"Empfängername", "Empfaenger", false}, {"Empfänger BLZ", "EmpfBLZ", false},
        {"Empfänger Kontonummer", "EmpfKontonummer", false},  {"Währung", "Waehrung", false},       {"Kurs", "Kurs", false},
        {"Stückzinsen", "Stueckzinsen", false},               {"Kurswährung", "QuotationCurrency", false},   {"Neue Spalte", "Neue Spalte", false},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts as false for every case, so a true left by a date column cannot pass for the
        // answer to the next one.
        bool d = false;
        EXPECT_EQ(SpaltenSchluessel(QString::fromUtf8(f.name), &d), QString::fromUtf8(f.key));
        EXPECT_EQ(d, f.datum);
    }
}

TEST(CsvSchluessel, BankTitelNennenIhrFeld)
{
    // Bank titles vary in spaces at the ends, additions in brackets, umlauts spelled out and
    // several roles joined by a slash; each must still lead to one entry. An empty second text
    // means that no entry may be found, as for a balance or a category.
    const struct {
        const char* titel;
        const char* eintrag;
    } faelle[] = {
        {"Buchungstag", "Buchungsdatum"},          {"Buchungsdatum", "Buchungsdatum"},      {" Wertstellung ", "Wertstellungsdatum"},
        {"Valuta", "Wertstellungsdatum"},          {"Betrag (EUR)", "Betrag"},              {"Betrag (€)", "Betrag"},
        {"Umsatz", "Betrag"},                      {"Währung", "Währung"},                  {"Verwendungszweck", "Verwendungszweck"},
        {"Auftraggeber / Begünstigter", "Empfängername"}, {"Beguenstigter/Zahlungspflichtiger", "Empfängername"},
        {"Name Zahlungsbeteiligter", "Empfängername"}, {"Zahlungsempfänger*in", "Empfängername"}, {"IBAN", "Empfänger Kontonummer"}, {"Kontonummer", "Empfänger Kontonummer"},
        {"BIC (SWIFT-Code)", "Empfänger BLZ"},    {"BLZ", "Empfänger BLZ"},                {"Saldo", ""},
        {"Buchungstext", ""},                      {"", ""},                                {"Kategorie", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        const int i = EintragAusTitel(QString::fromUtf8(f.titel));
        // EintragAusTitel gives an index into NamensEintraege(), or a negative number when no
        // entry fits. The negative case is turned into an empty name here, so the list is not read
        // at that index.
        EXPECT_EQ(i >= 0 ? NamensEintraege()[i].name : QString(), QString::fromUtf8(f.eintrag));
        if (i >= 0) {
            // The list also holds depot entries, and a title from an account file must not lead to
            // one of them.
            EXPECT_FALSE(NamensEintraege()[i].depot);
        }
    }
}

// A title row is told from a booking by its titles and its want of a date; a title the import does
// not know is the column's name as the user reads it.
TEST(CsvSchluessel, TitelzeileUndNameAusTitel)
{
    // The first row has two known titles beside an unknown one and counts. The second has only
    // titles that lead to no entry. The third and fourth hold known titles, but a date among the
    // cells makes each of them a booking, even with two titles beside it.
    const struct {
        QStringList zeile;
        bool titel;
    } zeilen[] = {
        {{"Buchungstag", "Saldo", "Betrag"}, true},
        {{"Saldo", "Buchungstext"}, false},
        {{"04.01.2024", "Umsatz", "-84,00"}, false},
        {{"Buchungstag", "Valuta", "01.01.2024"}, false},
    };
    for (const auto& z : zeilen)
        EXPECT_EQ(IstTitelzeile(z.zeile), z.titel) << z.zeile.join(QLatin1Char(';')).toStdString();
    // The control character and the equals sign each become a space and the ends are trimmed, so
    // neither can end up in a column name.
    EXPECT_EQ(NameAusTitel(QStringLiteral("  Saldo\x03nach=Buchung ")), QStringLiteral("Saldo nach Buchung"));
    // A title of this shape yields no name at all, so the column still counts as unnamed.
    EXPECT_EQ(NameAusTitel(QStringLiteral("Spalte 7")), QString());
    // Long titles are cut: of 80 characters 60 stay.
    EXPECT_EQ(NameAusTitel(QString(80, QLatin1Char('x'))).size(), 60);
}

TEST(CsvPruefung, MeldungenInIhrerReihenfolge)
{
    // One message per cause, saying what is missing and where it is set.
    const auto zuordnen = [](const char* was) {
        // Returns a whole list with one entry. Comparing it with the full result of Pruefe also
        // proves that no second message came with the expected one.
        return QStringList{QStringLiteral("Bitte ordnen Sie %1 zu (rechte Maustaste auf die Spalte, \"Spalten zuweisen\").").arg(QString::fromUtf8(was))};
    };
    THTMLTable t;
    // The letters are not taken as titles: they stay in the table as row 1, which is why the row
    // checks further down complain about them.
    t.LoadCsvText(QStringLiteral("a;b;c;d;e;f\n1;2;3;4;5;6\n"));
    EXPECT_EQ(TCsvBuchung::Pruefe(t, false), zuordnen("das Buchungsdatum"));
    // The last argument is the checker kind of the column: in this test 2 goes with the dates, 1
    // with the amount and 0 with plain text.
    t.SetName(0, QStringLiteral("Buchungsdatum"), 2);
    EXPECT_EQ(TCsvBuchung::Pruefe(t, false), zuordnen("das Wertstellungsdatum"));
    t.SetName(1, QStringLiteral("Wertstellungsdatum"), 2);
    t.SetName(2, QStringLiteral("Betrag"), 1);
    // The currency is not needed: the account's holds without it.
    t.SetName(3, QStringLiteral("Währung"), 0);
    EXPECT_EQ(TCsvBuchung::Pruefe(t, false), zuordnen("den Verwendungszweck"));
    t.SetName(4, QStringLiteral("Verwendungszweck"), 0);
    // Only when the required fields are assigned does the check ask for the names still missing.
    // It counts columns from 1, so index 5 is reported as column 6.
    EXPECT_EQ(TCsvBuchung::Pruefe(t, false), QStringList{QStringLiteral("Setzen Sie bitte alle Spaltennamen! Ohne Namen: Spalte 6.")});
    t.SetName(5, QStringLiteral("Empfängername"), 0);
    // Every row's dates and amounts: the header line is no booking, "1" no date.
    const QStringList m = TCsvBuchung::Pruefe(t, false);
    // Two rows with two dates and one amount each, yet three messages: booking date and amount of
    // row 1, booking date of row 2. The value dates "b" and "2" draw none of their own, and "3" is
    // a valid amount.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0], QStringLiteral("Zeile 1, Spalte 1 \"Buchungsdatum\": Falsches Datumsformat \"\""));
    EXPECT_EQ(m[1], QStringLiteral("Zeile 1, Spalte 3 \"Betrag\": \"c\" ist kein Betrag."));
    // Only the fixed beginning is compared; how the message quotes the cell is left open here.
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("Zeile 2, Spalte 1 \"Buchungsdatum\": Falsches Datumsformat")));
    // A column known by its file title only is no field: a "datum" or "Betrag" in it is not read.
    t.SetName(5, QStringLiteral("Erfassungsdatum Betrag"), CheckerArt::Titel);
    // The count stays at three: a column of kind Titel counts as named, so the message about
    // missing names does not come back, and its cells add no complaint of their own.
    EXPECT_EQ(TCsvBuchung::Pruefe(t, false).size(), 3);
    // A single column is refused by the names alone.
    THTMLTable eins;
    eins.LoadCsvText(QStringLiteral("a;\n1;\n"));
    EXPECT_EQ(TCsvBuchung::Pruefe(eins, false), QStringList{QStringLiteral("Setzen Sie bitte alle Spaltennamen!")});
    // With the second argument true the table is refused as well; here only the refusal counts,
    // not its wording.
    EXPECT_FALSE(TCsvBuchung::Pruefe(eins, true).isEmpty());
}

// The fingerprint from the rows' bytes is the one of their texts joined, for every way a table is read.
TEST(CsvFingerabdruck, AusDenBytesWieAusDenTexten)
{
    // The reference way to the fingerprint: SHA-1 over each column name closed by 0x1f, then each
    // row with its cells joined by 0x1f and closed by 0x1e. The separators keep "a","b" apart from
    // "ab","". Whoever changes this layout in Fingerabdruck gives a table another value than the
    // one noted at its earlier import, and DateiBekannt no longer finds it.
    const auto ausTexten = [](const THTMLTable& t) {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const TSpaltenName& n : t.ColumnNames())
            h.addData(n.Name.toUtf8() + '\x1f');
        for (int r = 0; r < t.RowCount(); ++r)
            h.addData(t.RowValues(r).join(QChar(0x1f)).toUtf8() + '\x1e');
        return QString::fromLatin1(h.result().toHex());
    };
    // Inputs where raw bytes and decoded text can part ways. Decoding replaces invalid UTF-8 with
    // a substitute character and may drop a byte order mark at the start of a text, and quoted
    // cells hold doubled quotes and separators. A hash taken straight from the file's bytes would
    // differ from the one over the texts.
    const struct {
        const char* name;
        QByteArray bytes;
    } faelle[] = {
        {"Umlaute und leere Zellen", "A;B;C\n\xc3\xa4;;x\n;;\n1;2;3;\n"},
        {"BOM in einer Zelle", "A;B\n\xef\xbb\xbfx;\xef\xbb\xbf\n"},
        {"keine gültigen UTF-8-Bytes", "A;B\n\xff\xfe;\xc3\n\xed\xa0\x80;ok\n"},
        {"Anführungszeichen und CRLF", "A;B\r\n\"a;b\";\"c\"\"d\"\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        THTMLTable t;
        t.LoadCsvUtf8(f.bytes);
        // Guards the comparison: two empty tables would have equal fingerprints and prove nothing.
        ASSERT_GT(t.RowCount(), 1);
        // Gives one column a name so that names take part in the hash. Kind 0 is used because the
        // cells are no dates.
        t.SetName(0, QStringLiteral("Buchungsdatum"), 0);
        EXPECT_EQ(TCsvBuchung::Fingerabdruck(t), ausTexten(t));
    }
    // The other way to fill a table: rows appended as strings, without loading any bytes. The name
    // ends in a non-ASCII letter, so the conversion to UTF-8 matters here too.
    THTMLTable html = Tabelle({{QStringLiteral("01.02.2020"), QStringLiteral("01.02.2020"), QStringLiteral("-1,00"), QStringLiteral("EUR"),
                                QStringLiteral("Zweck"), QStringLiteral("Name \u00e9")}});
    EXPECT_EQ(TCsvBuchung::Fingerabdruck(html), ausTexten(html));
}

TEST_F(CsvImport, BuchtAlleZeilenInEinemLauf)
{
    // The account already has a balance and may have bookings, so the test measures changes. The
    // queries say account 1 while Buche gets tdb::Giro; both must mean the same account.
    const qint64 vorher = Cents(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1"));
    const int buchungenVorher = scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1")).toInt();
    // Character 3 followed by a key and a value has the shape of a further field. Placed in the
    // purpose of the third row, it must not set the booking's SplittID.
    const QString boese = QChar(3) + QStringLiteral("SplittID=5");
    // Row 2 repeats row 1 but leaves out the value date, which then has to follow the booking
    // date. Row 3 has neither currency nor payee.
    THTMLTable t = Tabelle({
        {"02.01.2025", "02.01.2025", "-84,00", "EUR", "Abschlag Strom", "Stadtwerke Neu"},
        {"02.01.2025", "", "-84,00", "EUR", "Abschlag Strom", "Stadtwerke Neu"},
        {"03.01.2025", "03.01.2025", "1.234,56", "", "Gehalt" + boese, ""},
    });
    ASSERT_TRUE(TCsvBuchung::Pruefe(t, false).isEmpty()) << TCsvBuchung::Pruefe(t, false).join('\n').toStdString();
    const TImportErgebnis e = TCsvBuchung::Buche(t, tdb::Giro, Quelle::CsvDatei);
    EXPECT_TRUE(e.Erfolg()) << e.Zusammenfassung().toStdString();
    EXPECT_EQ(e.gebucht, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1")).toInt(), buchungenVorher + 3);
    // Two identical rows are two bookings, the second later on the same day.
    const double v1 = scalar(QStringLiteral("SELECT Min(Valuta) FROM Buchung WHERE KontoID=1 AND Empfaenger='Stadtwerke Neu'")).toDouble();
    const double v2 = scalar(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID=1 AND Empfaenger='Stadtwerke Neu'")).toDouble();
    EXPECT_LT(v1, v2);
    EXPECT_EQ(std::floor(v1), std::floor(v2));
    EXPECT_EQ(std::floor(v1), toDayNumber(QDate(2025, 1, 2)));
    // One address for the payee, none for the empty one; every booking carries Art 9 and is real.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter='Stadtwerke Neu'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(DISTINCT EmpfAdressID) FROM Buchung WHERE Empfaenger='Stadtwerke Neu'")).toInt(), 1);
    // The third row is found by its amount, so "1.234,56" has to be stored as exactly 1234.56 for
    // this query and the ones below to meet it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfAdressID FROM Buchung WHERE KontoID=1 AND BetragEUR=1234.56")).toInt(), 0);
    // The separator in a cell stays text: no split key was added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SplittID FROM Buchung WHERE KontoID=1 AND BetragEUR=1234.56")).toInt(), 0);
    // The control character has become a space and the rest of the text is kept in full.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID=1 AND BetragEUR=1234.56")).toString(),
              QStringLiteral("Gehalt SplittID=5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Waehrung FROM Buchung WHERE KontoID=1 AND BetragEUR=1234.56")).toString(), QStringLiteral("EUR"));
    // Balance before plus the file, in cents; the last running balance is the sum of all bookings.
    EXPECT_EQ(Cents(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1")), vorher - 8400 - 8400 + 123456);
    // Both queries use the same filter, so bookings with a SplittID or another Standort stay out
    // of the running balance and the sum alike. BuchungID decides between equal values of Valuta.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Stand FROM Buchung WHERE KontoID=1 AND SplittID=0 AND Standort=3 ORDER BY Valuta DESC, BuchungID DESC LIMIT 1")),
              Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=1 AND SplittID=0 AND Standort=3")));
}

TEST_F(CsvImport, ZehntausendZeilenEinesTagesBleibenAufDemTag)
{
    QList<QStringList> zeilen;
    // Amounts run from -1,00 to -50,00 and repeat, while the number in the purpose makes each row
    // distinct and shows its place in the file.
    for (int i = 0; i < 10001; ++i)
        zeilen.append({"15.03.2025", "15.03.2025", QStringLiteral("-%1,00").arg(i % 50 + 1), "EUR", QStringLiteral("Nr %1").arg(i), ""});
    THTMLTable t = Tabelle(zeilen);
    ASSERT_TRUE(TCsvBuchung::Pruefe(t, false).isEmpty());
    const TImportErgebnis e = TCsvBuchung::Buche(t, tdb::Giro, Quelle::CsvDatei);
    EXPECT_EQ(e.gebucht, 10001);
    const double tag = toDayNumber(QDate(2025, 3, 15));
    // The range takes in the start of the day and leaves out the start of the next. With a fixed
    // step of 1/10000 day from zero, the last row, i = 10000, would land on the next day and be
    // missed here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Valuta>=%1 AND Valuta<%2").arg(tag).arg(tag + 1)).toInt(), 10001);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Buchungsdatum>=%1 AND Buchungsdatum<%2").arg(tag).arg(tag + 1)).toInt(),
              10001);
    // The file's order survives.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID=1 AND Valuta>=%1 ORDER BY Valuta DESC LIMIT 1").arg(tag)).toString(),
              QStringLiteral("Nr 10000"));
}

TEST_F(CsvImport, FalschesDatumInZeile500BuchtNichts)
{
    QList<QStringList> zeilen;
    for (int i = 0; i < 600; ++i)
        zeilen.append({"01.02.2025", "01.02.2025", "-1,00", "EUR", "x", ""});
    // Index 499 is the row the message calls 500. Day 32 and month 13 are both impossible, so no
    // order of day and month makes this a date.
    zeilen[499][0] = QStringLiteral("32.13.2025");
    THTMLTable t = Tabelle(zeilen);
    const QStringList m = TCsvBuchung::Pruefe(t, false);
    // One message for one bad cell: the 599 good rows draw none, and the check runs before
    // anything is booked.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Zeile 500, Spalte 1 \"Buchungsdatum\": Falsches Datumsformat"))) << m[0].toStdString();
}

TEST_F(CsvImport, AbgelehnteZeileWirdGesammeltDerRestGebucht)
{
    exec(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON Buchung WHEN NEW.Verwendungszweck1bis8='kaputt' "
                        "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END;"));
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    THTMLTable t = Tabelle({
        {"02.01.2025", "02.01.2025", "-1,00", "EUR", "gut", ""},
        {"02.01.2025", "02.01.2025", "-2,00", "EUR", "kaputt", ""},
        {"02.01.2025", "02.01.2025", "-3,00", "EUR", "gut", ""},
    });
    const TImportErgebnis e = TCsvBuchung::Buche(t, tdb::Giro, Quelle::WebCopy);
    // One rejected row is enough for Erfolg to be false, although the two others are booked and
    // stay.
    EXPECT_FALSE(e.Erfolg());
    ASSERT_EQ(e.abgelehnt.size(), 1);
    // The number counts rows from 1, so the user finds the row as the table shows it.
    EXPECT_EQ(e.abgelehnt[0].nummer, 2);
    EXPECT_EQ(e.gebucht, 2);
    // Counted over all accounts: the rejected row must not leave a booking anywhere.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), vorher + 2);
    EXPECT_TRUE(e.Zusammenfassung().contains(QStringLiteral("Nr. 2:")));
}

TEST_F(CsvImport, BetragszellenSindZahlenImBetragsbereich)
{
    // As the file gives them; naming the column repairs what it can read and leaves the rest.
    THTMLTable t;
    // Six rows without a title line; the closing semicolon gives each an empty sixth cell for the
    // payee. Only the last amount, "-12,50", is valid.
    t.LoadCsvText(QStringLiteral("01.03.2025;01.03.2025;1e308;EUR;a;\n01.03.2025;01.03.2025;12abc;EUR;b;\n01.03.2025;01.03.2025;-0,5x7;EUR;c;\n"
                                 "01.03.2025;01.03.2025;1-2;EUR;d;\n01.03.2025;01.03.2025;12345678901234567890123;EUR;e;\n"
                                 "01.03.2025;01.03.2025;-12,50;EUR;f;\n"));
    const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Währung", "Verwendungszweck"};
    for (int c = 0; c < 5; ++c)
        t.SetName(c, QString::fromUtf8(namen[c]), c < 2 ? CheckerArt::Datum : c == 2 ? CheckerArt::Betrag : CheckerArt::Keiner);
    t.SetName(5, QStringLiteral("Empfängername"), CheckerArt::Keiner);
    const QStringList m = TCsvBuchung::Pruefe(t, false);
    ASSERT_EQ(m.size(), 5) << m.join('\n').toStdString();
    // An exponent is refused even though a general number parser would accept the text.
    EXPECT_EQ(m[0], QStringLiteral("Zeile 1, Spalte 3 \"Betrag\": \"1e308\" ist kein Betrag."));
    EXPECT_EQ(m[1], QStringLiteral("Zeile 2, Spalte 3 \"Betrag\": \"12abc\" ist kein Betrag."));
    EXPECT_EQ(m[2], QStringLiteral("Zeile 3, Spalte 3 \"Betrag\": \"-0,5x7\" ist kein Betrag."));
    EXPECT_EQ(m[3], QStringLiteral("Zeile 4, Spalte 3 \"Betrag\": \"1-2\" ist kein Betrag."));
    // This one is a proper number, only too large, and so gets a message of its own that names the
    // limit.
    EXPECT_EQ(m[4], QStringLiteral("Zeile 5, Spalte 3 \"Betrag\": \"12345678901234567890123\" liegt außerhalb des Betragsbereichs "
                                   "(höchstens 99.999.999.999,99)."));

    // English and German notation, each as its column writes it, book the same cents.
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(tdb::Giro)).toInt();
    // Both lists hold the same three amounts: 1234.56, 1000.00 and -12.50. Each goes into a table
    // of its own, because the notation is judged by the column; "-12,5" shows that one decimal is
    // enough.
    for (const QStringList& betraege : {QStringList{"1,234.56", "1,000.00", "-12.50"}, QStringList{"1.234,56", "1.000,00", "-12,5"}}) {
        QList<QStringList> zeilen;
        for (const QString& b : betraege)
            zeilen.append({"02.03.2025", "02.03.2025", b, "EUR", "Notation", ""});
        THTMLTable n = Tabelle(zeilen);
        ASSERT_TRUE(TCsvBuchung::Pruefe(n, false).isEmpty()) << TCsvBuchung::Pruefe(n, false).join('\n').toStdString();
        EXPECT_TRUE(TCsvBuchung::Buche(n, tdb::Giro, Quelle::CsvDatei).Erfolg());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(tdb::Giro)).toInt(), vorher + 6);
    // Each amount was booked once per notation, so it must be found twice. A separator misread in
    // one table would leave a count of 1. The purpose keeps other bookings of the account out.
    for (qint64 c : {123456, 100000, -1250})
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Verwendungszweck1bis8='Notation' AND "
                                        "Round(BetragEUR*100)=%2")
                             .arg(tdb::Giro)
                             .arg(c))
                      .toInt(),
                  2)
            << c;
}

TEST(CsvPruefung, BetraegeUndZeilenDieNichtGeratenWerden)
{
    // In a column of decimal commas: decimals beyond the cent and a lone "." before three digits
    // are refused, not rounded or read as a thousand.
    THTMLTable t = Tabelle({{"01.03.2025", "01.03.2025", "-12,50", "EUR", "a", ""},
                            {"02.03.2025", "02.03.2025", "0,001", "EUR", "b", ""},
                            {"03.03.2025", "03.03.2025", "-1.234", "EUR", "c", ""},
                            {"04.03.2025", "04.03.2025", "1.234,50", "EUR", "d", ""},
                            {"05.03.2025", "05.03.2025", "2,500", "EUR", "e", ""}});
    const QStringList m = TCsvBuchung::Pruefe(t, false);
    // Rows 2 and 3 are refused, the other three pass. "2,500" draws no message although three
    // digits follow the comma, the third being a zero; "0,001" has a value beyond the cent.
    // "-1.234" could mean -1234 or a number with three decimals.
    ASSERT_EQ(m.size(), 2) << m.join('\n').toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Zeile 2, Spalte 3 \"Betrag\": \"0,001\" hat mehr als zwei Nachkommastellen."));
    EXPECT_EQ(m[1], QStringLiteral("Zeile 3, Spalte 3 \"Betrag\": \"-1.234\" lässt offen, ob das Trennzeichen Tausender oder Dezimalstellen trennt."));

    // A short line before a whole one is named with its fields; the whole one is checked on its own.
    THTMLTable k;
    k.LoadCsvText(QStringLiteral("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfängername\n"
                                 "01.03.2025;01.03.2025;-1,00;EUR;Rente\n"
                                 "02.03.2025;02.03.2025;-2,00;EUR;Miete;Vermieter\n"));
    const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Währung", "Verwendungszweck", "Empfängername"};
    const int arten[] = {2, 2, 1, 0, 0, 0};
    for (int c = 0; c < 6; ++c)
        k.SetName(c, QString::fromUtf8(namen[c]), arten[c]);
    k.DeleteRow(0);
    // Where table row and file line differ, the message gives both, so the user can find the line
    // in either place.
    const QString mitte = QStringLiteral("Zeile 1 (Zeile 2 der Datei): nur 5 der 6 Felder der ersten Zeile; ergänzen Sie die Zeile mit \"Eintrag "
                                         "ändern\" oder löschen Sie sie");
    // An empty payee is allowed elsewhere; what is refused here is a line with fewer fields than
    // the first.
    EXPECT_EQ(TCsvBuchung::Pruefe(k, false), QStringList{mitte});
    // The same line at the end of the file, with columns deleted since: named as the file has it.
    k.LoadCsvText(QStringLiteral("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfängername;Notiz\n"
                                 "02.03.2025;02.03.2025;-2,00;EUR;Miete;Vermieter;x\n"
                                 "01.03.2025;01.03.2025;-99,00\n"));
    for (int c = 0; c < 6; ++c)
        k.SetName(c, QString::fromUtf8(namen[c]), arten[c]);
    // The table now has six columns, but the message below still speaks of 3 out of 7 fields: the
    // counts are those of the file as it was loaded.
    k.DeleteColumn(6);
    k.DeleteRow(0);
    EXPECT_EQ(TCsvBuchung::Pruefe(k, false),
              QStringList{QStringLiteral("Zeile 2 (Zeile 3 der Datei): nur 3 der 7 Felder der ersten Zeile; ergänzen Sie die Zeile mit \"Eintrag "
                                         "ändern\" oder löschen Sie sie")});
    // Mended by hand, it is checked as any row.
    k.SetValue(1, 4, QStringLiteral("Nachzahlung"));
    // Setting one cell of the row ends the complaint about its length. The payee is still empty,
    // which the check accepts.
    EXPECT_TRUE(TCsvBuchung::Pruefe(k, false).isEmpty()) << TCsvBuchung::Pruefe(k, false).join('\n').toStdString();
    // A year past the last one a booking can have is refused here, not when the row is booked.
    k.SetValue(1, 0, QStringLiteral("01.03.10000"));
    // The row keeps its file line, 3, even after being edited, and now gets a message for the cell
    // alone.
    EXPECT_EQ(TCsvBuchung::Pruefe(k, false), QStringList{QStringLiteral("Zeile 2 (Zeile 3 der Datei), Spalte 1 \"Buchungsdatum\": Falsches Datumsformat \"01.03.10000\"")});
}

// A bank file without a title row, as Targobank writes it: the user deletes the empty and the IBAN
// column and joins debit and credit; the bookings are the file's, as the expected file lists them.
TEST_F(CsvImport, BankdateiOhneTitelNachDenSchrittenDesNutzers)
{
    THTMLTable t;
    t.LoadCsvFile(QStringLiteral(PX_EXCHANGE_TESTDATA "/targobank.csv"));
    // The column numbers in the commands below hold only for this shape of the file, so a changed
    // file stops the test here.
    ASSERT_EQ(t.RowCount(), 8) << t.Fehler().toStdString();
    ASSERT_EQ(t.ColCount(), 7);
    TMacro m;
    RunCommand(t, m, Befehl::DelColumn, {2});
    // Indexes count the columns as they are after the previous command. With column 2 gone, 3 is
    // the file's column 4, so swapping these two lines would delete a different one.
    RunCommand(t, m, Befehl::DelColumn, {3});
    // What were the file's columns 5 and 6 are now 3 and 4. Joined, they leave four columns, all
    // of which get a name below.
    RunCommand(t, m, Befehl::ConcatColumns, {3, 4});
    RunCommand(t, m, Befehl::ChangeColumnName, {0, QStringLiteral("Buchungsdatum"), CheckerArt::Datum});
    RunCommand(t, m, Befehl::ChangeColumnName, {1, QStringLiteral("Wertstellungsdatum"), CheckerArt::Datum});
    RunCommand(t, m, Befehl::ChangeColumnName, {2, QStringLiteral("Verwendungszweck"), CheckerArt::Keiner});
    RunCommand(t, m, Befehl::ChangeColumnName, {3, QStringLiteral("Betrag"), CheckerArt::Betrag});
    ASSERT_TRUE(TCsvBuchung::Pruefe(t, false).isEmpty()) << TCsvBuchung::Pruefe(t, false).join('\n').toStdString();
    // The highest key before the run; whatever lies above it was booked by this import.
    const int nach = scalar(QStringLiteral("SELECT Max(BuchungID) FROM Buchung")).toInt();
    const qint64 vorher = Cents(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1"));
    const TImportErgebnis e = TCsvBuchung::Buche(t, tdb::Giro, Quelle::CsvDatei);
    EXPECT_TRUE(e.Erfolg()) << e.Zusammenfassung().toStdString();

    QFile f(QStringLiteral(PX_EXCHANGE_TESTDATA "/targobank.erwartet"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList erwartet;
    qint64 summe = 0;
    for (const QString& z : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!z.startsWith(QLatin1Char('#'))) {
            erwartet << z;
            // The third field of an expected line is the amount with a decimal point. Each is
            // rounded to cents before adding, so no error builds up.
            summe += qRound64(z.section(QLatin1Char(';'), 2, 2).toDouble() * 100);
        }
    QStringList gebucht;
    const int neu = scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND BuchungID>%1").arg(nach)).toInt();
    for (int i = 0; i < neu; ++i) {
        // scalar gives one value per query, so the bookings are fetched one by one by offset.
        // Sorting by BuchungID gives the order of booking, which must be the order of the expected
        // lines.
        const int id =
            scalar(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID=1 AND BuchungID>%1 ORDER BY BuchungID LIMIT 1 OFFSET %2").arg(nach).arg(i)).toInt();
        const auto feld = [&](const char* spalte) { return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID=%2").arg(QLatin1String(spalte)).arg(id)); };
        // The floor drops the place within the day, leaving the bare date. The purpose is filled
        // in last, so a percent sign with a digit in it is not taken for a place to fill.
        gebucht << QStringLiteral("%1;%2;%3;%4")
                       .arg(formatDate(std::floor(feld("Buchungsdatum").toDouble())), formatDate(std::floor(feld("Valuta").toDouble())))
                       .arg(feld("BetragEUR").toDouble(), 0, 'f', 2)
                       .arg(feld("Verwendungszweck1bis8").toString());
    }
    EXPECT_EQ(gebucht, erwartet);
    // Fixes the total at 1.302,92. Two empty lists would also be equal above; this line rules that
    // out.
    EXPECT_EQ(summe, 130292);
    EXPECT_EQ(Cents(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1")), vorher + summe);
}

TEST_F(CsvImport, OhneWaehrungsspalteGiltDieDesKontos)
{
    THTMLTable t;
    // Built by hand, since Tabelle names the fourth column as the currency and this table has
    // none.
    for (const QStringList& z : {QStringList{"05.03.2025", "05.03.2025", "-7,00", "Kiosk"}, QStringList{"06.03.2025", "06.03.2025", "8,00", "Erstattung"}})
        t.AppendRow(z);
    const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Verwendungszweck"};
    const int arten[] = {2, 2, 1, 0};
    for (int c = 0; c < 4; ++c)
        t.SetName(c, QString::fromUtf8(namen[c]), arten[c]);
    ASSERT_EQ(TCsvBuchung::Pruefe(t, false), QStringList());
    ASSERT_TRUE(TCsvBuchung::Buche(t, tdb::Giro, Quelle::CsvDatei).Erfolg());
    // Both values come back in one text. group_concat skips NULL, so a booking without a currency
    // would shorten the list and fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Waehrung) FROM Buchung WHERE KontoID=%1 AND Verwendungszweck1bis8 IN ('Kiosk', 'Erstattung')")
                         .arg(tdb::Giro))
                  .toString(),
              QStringLiteral("EUR,EUR"));
}

TEST_F(CsvImport, GleicheZeilenWerdenGebuchtUndGenannt)
{
    // Rows 1 and 2 agree in every cell; row 3 differs from them only in its day and must not be
    // named.
    THTMLTable t = Tabelle({{"07.03.2025", "07.03.2025", "-2,50", "EUR", "Kaffee", "Bäcker"},
                            {"07.03.2025", "07.03.2025", "-2,50", "EUR", "Kaffee", "Bäcker"},
                            {"08.03.2025", "08.03.2025", "-2,50", "EUR", "Kaffee", "Bäcker"}});
    const TImportErgebnis e = TCsvBuchung::Buche(t, tdb::Giro, Quelle::CsvDatei);
    EXPECT_EQ(e.gebucht, 3);
    EXPECT_EQ(e.hinweise, QStringList{QStringLiteral("Zeile 1 und Zeile 2 gleichen sich in Tag, Betrag und Texten: beide wurden gebucht.")});
}

// Interleaved likes are named in the order met, each beside the first of its kind, by the numbers
// the caller gave; past twenty only their count.
TEST(GleicheImLauf, JedeWiederholungNenntDieErsteIhrerArtInDerReihenfolgeDesLaufs)
{
    TGleicheImLauf g;
    // Places count from 0: A is at 0, 2 and 5, B at 1 and 4, C at 3 and from 6 to 25. That makes
    // 26 entries of three kinds, so 23 are repeats.
    const QByteArray folge = "ABACBA" + QByteArray(20, 'C');
    // Numbers start at 100, so a message built from the position instead of the number given would
    // show.
    for (int i = 0; i < folge.size(); ++i)
        g.Zaehle(QByteArray("Feld\x1f") + folge[i], 100 + i);
    const QStringList l = g.Hinweise([](int n) { return QStringLiteral("Nr. %1").arg(n); });
    // Twenty repeats are named and one closing line counts the other 23 - 20 = 3.
    ASSERT_EQ(l.size(), 21);
    // Takes the repeat first and the earlier entry second, but the text names the earlier one
    // first; hence the swapped arguments.
    const auto paar = [](int a, int b) { return QStringLiteral("Nr. %1 und Nr. %2 gleichen sich in Tag, Betrag und Texten: beide wurden gebucht.").arg(b).arg(a); };
    EXPECT_EQ(l[0], paar(102, 100));
    EXPECT_EQ(l[1], paar(104, 101));
    EXPECT_EQ(l[2], paar(105, 100));
    // The C at place 6 has number 106 and is the fourth repeat, l[3]. All further ones point back
    // to 103, the first C, not to the one just before.
    for (int i = 3; i < 20; ++i)
        EXPECT_EQ(l[i], paar(103 + i, 103)) << i;
    EXPECT_EQ(l[20], QStringLiteral("... und 3 weitere gleiche Buchungen."));
    EXPECT_TRUE(TGleicheImLauf().Hinweise([](int) { return QString(); }).isEmpty());
}

TEST_F(CsvImport, DieselbeTabelleFragtVorDemZweitenMal)
{
    THTMLTable t = Tabelle({{"02.04.2025", "02.04.2025", "-9,99", "EUR", "Abo", "Verlag"}, {"03.04.2025", "03.04.2025", "-1,00", "EUR", "Gebühr", ""}});
    // Taken before booking and handed to Buche, which notes it with the account; without that, the
    // table would not be recognised later.
    const QString kennung = TCsvBuchung::Fingerabdruck(t);
    EXPECT_FALSE(DateiBekannt(tdb::Giro, kennung));
    ASSERT_TRUE(TCsvBuchung::Buche(t, tdb::Giro, Quelle::WebCopy, {}, kennung).Erfolg());
    EXPECT_TRUE(DateiBekannt(tdb::Giro, kennung));
    // The note holds for one account only: the same table may go into another without a question.
    EXPECT_FALSE(DateiBekannt(tdb::Sparplan, kennung));
    // The answer must be ready before the call, which opens a message box. No means the import is
    // not repeated.
    Answers({mrNo});
    EXPECT_FALSE(DateiErneutImportieren(tdb::Giro, kennung, QString()));
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Diese Tabelle wurde bereits in dieses Konto importiert.")));
    // Another table is another source.
    t.SetValue(1, 2, QStringLiteral("-2,00"));
    // One changed amount is enough for a new fingerprint, so a corrected table is not taken for
    // the one already imported.
    EXPECT_NE(TCsvBuchung::Fingerabdruck(t), kennung);
    // A cell a spreadsheet export protected reads as its text.
    EXPECT_EQ(OhneTabellenSchutz(QStringLiteral("'=SUMME(A1)")), QStringLiteral("=SUMME(A1)"));
    // An apostrophe before ordinary text belongs to the text and stays; it is removed above, where
    // a formula sign follows it.
    EXPECT_EQ(OhneTabellenSchutz(QStringLiteral("'Hallo")), QStringLiteral("'Hallo"));
}
