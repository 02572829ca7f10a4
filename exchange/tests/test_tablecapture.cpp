// The captured table: column checkers, the HTML and CSV readers, the column operations, the edit
// commands and the macros that record and replay them.
#include "exchange/tablecapture/uChecker.h"
#include "exchange/tablecapture/uHTMLTable.h"
#include "exchange/tablecapture/uTableCommands.h"
#include "base/NumberDate.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px::exchange;

namespace {

QString Lies(const char* name)
{
    QFile f(QStringLiteral(PX_EXCHANGE_TESTDATA "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

QStringList Zeile(const THTMLTable& t, int r) { return t.RowValues(r); }

} // namespace

// ---- checkers ----

TEST(Checker, BetragUndDatumReparieren)
{
    struct Fall {
        int art;
        const char* ein;
        const char* aus;
        bool gueltig;
    } faelle[] = {
        {1, "1.234,56 EUR", "1234,56", true},
        {1, "-1.234,56", "-1234,56", true},
        {1, "12,50-", "-12,50", true},
        {1, "+5", "+5", true},
        {1, "1,234.56", "1234,56", true},   // English notation: the last separator before two digits is the decimal one
        {1, "1.234", "1.234", false},       // a thousand or one: left red
        {1, "1,234", "1,234", false},
        {1, "1.234.567", "1234567", true},
        {1, "EUR 7", "7", true},
        // What cannot be read as an amount keeps its text (and stays red): nothing is made of it.
        {1, "abc", "abc", false},
        {1, "1e308", "1e308", false},
        {1, "12abc", "12abc", false},
        {1, "-0,5x7", "-0,5x7", false},
        {1, "1-2", "1-2", false},
        {1, "12345678901234567890123", "12345678901234567890123", false},
        {1, "- 12,50 €", "-12,50", true},
        {1, "1.234.56", "1.234.56", false},
        {2, "31/12/2005", "31.12.2005", true},
        {2, "2005-12-31", "31.12.2005", true},
        {2, "1.2.2006", "1.2.2006", true},
        {2, "31.02.2005", "", false},
        // The last year a booking can have; one past it is no date, where the file is checked.
        {2, "31.12.9999", "31.12.9999", true},
        {2, "01.01.10000", "", false},
        {2, "gestern", "", false},
        {0, "irgendwas 1,2.3", "irgendwas 1,2.3", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ein);
        std::unique_ptr<TChecker> c = TCheckerFactory::CreateChecker(f.art);
        ASSERT_TRUE(c);
        QString t = QString::fromUtf8(f.ein);
        EXPECT_EQ(c->CheckOnly(t), c->CheckOnly(t));
        EXPECT_EQ(c->IsValid(t), f.gueltig);
        EXPECT_EQ(t, QString::fromUtf8(f.aus));
    }
    EXPECT_FALSE(TCheckerFactory::CreateChecker(CheckerArt::Titel + 1));
    // CheckOnly never repairs.
    std::unique_ptr<TChecker> b = TCheckerFactory::CreateChecker(CheckerArt::Betrag);
    const QString roh = QStringLiteral("1.234,56 EUR");
    EXPECT_FALSE(b->CheckOnly(roh));
    EXPECT_DOUBLE_EQ(BetragAusZelle(QStringLiteral("-1234,56")), -1234.56);
}

// ---- HTML ----

TEST(HtmlTabelle, Parserfaelle)
{
    struct Fall {
        const char* name;
        const char* html;
        QList<QStringList> zeilen;
    } faelle[] = {
        {"kleine Tags", "<table><tr><td>a</td><td>b</td></tr></table>", {{"a", "b"}}},
        {"leere Zelle behält ihre Spalte", "<TABLE><TR><TD>a</TD><TD></TD><TD>c</TD></TR></TABLE>", {{"a", "", "c"}}},
        {"TH sind Zellen", "<table><tr><th>Datum</th><th>Betrag</th></tr><tr><td>1</td><td>2</td></tr></table>",
         {{"Datum", "Betrag"}, {"1", "2"}}},
        {"fehlendes </TR>", "<table><tr><td>a<td>b<tr><td>c<td>d</table>", {{"a", "b"}, {"c", "d"}}},
        {"BR bleibt Marke", "<table><tr><td>Name<br>Zweck<BR/>mehr</td></tr></table>", {{"Name<BR>Zweck<BR>mehr"}}},
        {"Entitäten", "<table><tr><td>M&uuml;ller &amp; S&#246;hne &#xe4;&auml;</td><td>&foo; x</td></tr></table>",
         {{"Müller & Söhne ää", "&foo; x"}}},
        {"colspan hält die Spalten", "<table><tr><td colspan=\"2\">Summe</td><td>9</td></tr><tr><td>a</td><td>b</td><td>c</td></tr></table>",
         {{"Summe", "", "9"}, {"a", "b", "c"}}},
        {"Inline-Tags verschwinden", "<table><tr><td><b>fett</b> <span>und</span> <a href='x'>Link</a></td></tr></table>", {{"fett und Link"}}},
        {"ohne Tabelle", "<tr><td>x</td><td>y</td></tr>", {{"x", "y"}}},
        {"Fragmentmarken", "<html><table><tr><td>nicht</td></tr></table><!--StartFragment--><tr><td>ja</td></tr><!--EndFragment--></html>",
         {{"ja"}}},
        {"leere Zeilen fallen weg", "<table><tr><td> </td><td></td></tr><tr><td>1</td></tr></table>", {{"1"}}},
        {"unvollständiger Tag", "<table><tr><td>a</td><td", {{"a"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        THTMLTable t;
        t.ParseHtml(QString::fromUtf8(f.html));
        ASSERT_EQ(t.RowCount(), f.zeilen.size());
        for (int r = 0; r < t.RowCount(); ++r)
            EXPECT_EQ(Zeile(t, r), f.zeilen[r]);
    }
}

TEST(HtmlTabelle, BrowserAufnahmeEinerBank)
{
    THTMLTable t;
    t.ParseHtml(Lies("webcopy_firefox.html"));
    ASSERT_EQ(t.RowCount(), 4);
    EXPECT_EQ(t.ColCount(), 4);
    EXPECT_EQ(Zeile(t, 0), (QStringList{"Buchung", "Valuta", "Empfänger / Auftraggeber<BR>Verwendungszweck", "Betrag (EUR)"}));
    EXPECT_EQ(Zeile(t, 1), (QStringList{"02.01.2006", "02.01.2006", "Stadtwerke Müller GmbH<BR>Abschlag Strom/Gas 01/2006", "-84,00"}));
    // The empty value date keeps the amount under its header.
    EXPECT_EQ(Zeile(t, 2), (QStringList{"03.01.2006", "", "Gehalt & Zulagen<BR>Lohn Dezember", "2.150,35"}));
    EXPECT_EQ(t.Name(1, 3), QStringLiteral("Spalte_4"));
    EXPECT_FALSE(t.AllColumnsNamed());
}

// ---- CSV ----

TEST(CsvTabelle, FortsetzungQuotesUndZuLangeZeile)
{
    THTMLTable t;
    t.LoadCsvFile(QStringLiteral(PX_EXCHANGE_TESTDATA "/girokonto.csv"));
    ASSERT_EQ(t.RowCount(), 4);
    EXPECT_EQ(Zeile(t, 0), (QStringList{"Buchungstag", "Valuta", "Empfänger", "Verwendungszweck", "Betrag", "Währung"}));
    // A line break before the record has all its separators continues it.
    EXPECT_EQ(Zeile(t, 2), (QStringList{"03.01.2006", "03.01.2006", "Arbeitgeber GmbH", "Gehalt Dezember", "2.150,35", "EUR"}));
    EXPECT_EQ(Zeile(t, 3), (QStringList{"04.01.2006", "05.01.2006", "Bäckerei; Schäfer", "Brötchen \"frisch\"", "-3,45", "EUR"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(t.ZuLang(r));

    // A line with more fields than the first is kept whole and flagged, never split into a new record.
    t.LoadCsvText(QStringLiteral("a;b;c\n1;2;3;4;5\n6;;8\n"));
    ASSERT_EQ(t.RowCount(), 3);
    EXPECT_TRUE(t.ZuLang(1));
    EXPECT_EQ(Zeile(t, 1), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Zeile(t, 2), (QStringList{"6", "", "8"}));
    // Trailing separators on every line; tabs; no separator at all.
    t.LoadCsvText(QStringLiteral("a;b;\n1;2;\n"));
    EXPECT_EQ(Zeile(t, 1), (QStringList{"1", "2"}));
    EXPECT_FALSE(t.ZuLang(1));
    t.LoadCsvText(QStringLiteral("a\tb\n1\t2\n"));
    EXPECT_EQ(Zeile(t, 1), (QStringList{"1", "2"}));
    t.LoadCsvText(QStringLiteral("nur eine Spalte\nx\n"));
    EXPECT_EQ(t.RowCount(), 0);
    t.LoadCsvFile(QStringLiteral("/nicht/da.csv"));
    EXPECT_EQ(t.RowCount(), 0);
    // Windows-1252 bytes are read as such.
    EXPECT_EQ(THTMLTable::DecodeCsv(QByteArray("M\xfcller;x")), QStringLiteral("Müller;x"));
}

TEST(CsvTabelle, OffenesAnfuehrungszeichenLehntDieDateiAb)
{
    THTMLTable t;
    // Closed over a line break it is one field; left open it would swallow every later line.
    t.LoadCsvText(QStringLiteral("a;b;c\n1;\"zwei\nZeilen\";3\n4;5;6\n"));
    ASSERT_EQ(t.RowCount(), 3);
    EXPECT_EQ(Zeile(t, 1), (QStringList{"1", "zwei Zeilen", "3"}));
    EXPECT_EQ(t.QuellZeile(2), 4);
    QString text = QStringLiteral("Datum;Betrag;Zweck\n01.02.2025;-1,00;\"offen\n");
    for (int i = 0; i < 49; ++i)
        text += QStringLiteral("02.02.2025;-%1,00;Zeile %1\n").arg(i + 1);
    t.LoadCsvText(text);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_TRUE(t.Fehler().contains(QStringLiteral("Anführungszeichen in Zeile 2"))) << t.Fehler().toStdString();
}

TEST(CsvTabelle, KurzeZeileVerschlucktDieNaechsteNicht)
{
    // A line short of one field, followed by a whole record: the short one stays alone and flagged,
    // the next is read as its own row. A line broken inside its purpose is still joined.
    THTMLTable t;
    t.LoadCsvText(QStringLiteral("Buchung;Valuta;Auftraggeber;Buchungstext;Verwendungszweck;Betrag;Währung\n"
                                 "01.12.2026;01.12.2026;Stadtwerke;Lastschrift;Abschlag;-84,00;EUR\n"
                                 "02.12.2026;02.12.2026;Rentenkasse;Rente;1.234,56;EUR\n"
                                 "03.12.2026;03.12.2026;Arbeitgeber;Gutschrift;Gehalt\n"
                                 "Dezember;2.150,35;EUR\n"
                                 "04.12.2026;04.12.2026;Bäcker;Kartenzahlung;Brötchen;-3,45;EUR\n"));
    ASSERT_EQ(t.RowCount(), 5);
    EXPECT_TRUE(t.ZuKurz(2));
    EXPECT_FALSE(t.ZuLang(2));
    EXPECT_EQ(t.QuellZeile(3), 4);
    EXPECT_EQ(Zeile(t, 3), (QStringList{"03.12.2026", "03.12.2026", "Arbeitgeber", "Gutschrift", "Gehalt Dezember", "2.150,35", "EUR"}));
    EXPECT_FALSE(t.ZuKurz(3));
    EXPECT_EQ(t.QuellZeile(4), 6);
    for (int r : {0, 1, 3, 4})
        EXPECT_FALSE(t.ZuKurz(r) || t.ZuLang(r)) << r;

    // A stray quote is named where it stands, not where the quoting it upset last opened one.
    t.LoadCsvText(QStringLiteral("a;b;c\n1;2;3\n4;Kd\"s Laden;6\n7;\"x\";9\n10;\"y\";12\n"));
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_TRUE(t.Fehler().contains(QStringLiteral("Anführungszeichen in Zeile 3 "))) << t.Fehler().toStdString();
}

// The table page's commands on a bank file without titles, whose first row leaves its last field
// empty: the rows are checked as the commands have left them, never against the file's count.
TEST(CsvTabelle, BefehleLassenDieZeilenWieSieJetztSind)
{
    const QString datei = QStringLiteral("01.12.2026;01.12.2026;;Abschlag;DE89370400440532013000;-84,00;\n"
                                         "01.12.2026;01.12.2026;;Gehalt;DE02120300000000202051;;2.150,35\n"
                                         "03.12.2026;03.12.2026;;Brötchen;;-3,45;\n");
    const struct {
        const char* befehl;
        std::function<void(THTMLTable&)> f;
        int spalten;
    } faelle[] = {
        {"Spalte löschen", [](THTMLTable& t) { t.DeleteColumn(2); }, 6},
        {"Spalten zusammenführen", [](THTMLTable& t) { t.ConcatColumns(5, 6); }, 6},
        {"Spalte kopieren", [](THTMLTable& t) { t.CopyColumn(3); }, 8},
        {"Spalte hinzufügen", [](THTMLTable& t) { t.AddColumn(QStringLiteral("Neue Spalte"), QStringLiteral("x")); }, 8},
        {"Zeile löschen", [](THTMLTable& t) { t.DeleteRow(0); }, 7},
        {"Eintrag ändern", [](THTMLTable& t) { t.SetValue(1, 3, QStringLiteral("Gehalt Dezember")); }, 7},
        {"alle Schritte", [](THTMLTable& t) {
             t.DeleteColumn(2);
             t.DeleteColumn(3);
             t.ConcatColumns(3, 4);
         }, 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        THTMLTable t;
        t.LoadCsvText(datei);
        ASSERT_EQ(t.RowCount(), 3);
        f.f(t);
        EXPECT_EQ(t.ColCount(), f.spalten);
        for (int r = 0; r < t.RowCount(); ++r) {
            EXPECT_FALSE(t.ZuLang(r) || t.ZuKurz(r)) << r;
            EXPECT_EQ(t.ColCountOfRow(r), f.spalten) << r;
        }
    }
    THTMLTable t;
    t.LoadCsvText(datei);
    t.DeleteColumn(2);
    t.DeleteColumn(3);
    t.ConcatColumns(3, 4);
    EXPECT_EQ(t.RowValues(1), (QStringList{"01.12.2026", "01.12.2026", "Gehalt", "2.150,35"}));
    EXPECT_EQ(t.RowValues(2), (QStringList{"03.12.2026", "03.12.2026", "Brötchen", "-3,45"}));

    // A row longer than the first stays so through the commands that treat every row alike, and is
    // taken once its extra cell is deleted.
    t.LoadCsvText(QStringLiteral("a;b;c\n1;2;3;4\n5;6;7\n"));
    t.DeleteColumn(0);
    t.ConcatColumns(0, 1);
    EXPECT_TRUE(t.ZuLang(1));
    t.DeleteColumn(1);
    EXPECT_FALSE(t.ZuLang(1));
    // A short row the user has filled in with "Eintrag ändern" is his; a command on its columns mends nothing.
    t.LoadCsvText(QStringLiteral("a;b;c\n1;2\n4;5;6\n"));
    ASSERT_TRUE(t.ZuKurz(1));
    t.DeleteColumn(0);
    EXPECT_TRUE(t.ZuKurz(1));
    t.SetValue(1, 1, QStringLiteral("3"));
    EXPECT_FALSE(t.ZuKurz(1));
}

// What a file holds reads the same whatever its line ends and code page, and a record the end of
// the file cut off is short, as it is before a whole record.
TEST(CsvTabelle, ZeilenendenKodierungUndAbgeschnitteneZeile)
{
    const QString text = QStringLiteral("Datum;Betrag;Zweck\n01.12.2026;-84,00;Stadtwerke Müller\n02.12.2026;12,00;\"Bäcker;ei\"\n");
    THTMLTable lf;
    lf.LoadCsvText(text);
    ASSERT_EQ(lf.RowCount(), 3);
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } faelle[] = {
        {"CR", QString(text).replace(QLatin1Char('\n'), QLatin1Char('\r')).toUtf8()},
        {"CR LF", QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8()},
        {"UTF-16LE", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
        {"UTF-16BE", [&] {
             QByteArray b("\xFE\xFF");
             for (const QChar c : text)
                 b += char(c.unicode() >> 8), b += char(c.unicode() & 0xff);
             return b;
         }()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".csv"));
        QFile out(pfad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        THTMLTable t;
        t.LoadCsvFile(pfad);
        ASSERT_EQ(t.RowCount(), lf.RowCount()) << t.Fehler().toStdString();
        for (int r = 0; r < t.RowCount(); ++r)
            EXPECT_EQ(t.RowValues(r), lf.RowValues(r));
        if (f.name[0] == 'U') {
            EXPECT_EQ(THTMLTable::DecodeCsv(f.bytes), text);
        }
    }
    // The last line with 3 of 6 fields, at the end of the file and before a whole record.
    const QString kopf = QStringLiteral("Buchung;Valuta;Empfänger;Zweck;Betrag;Währung\n01.12.2026;01.12.2026;Stadtwerke;Abschlag;-84,00;EUR\n");
    const QString kurz = QStringLiteral("02.12.2026;02.12.2026;-99,00\n");
    for (const QString& ende : {QString(), QStringLiteral("03.12.2026;03.12.2026;Bäcker;Brot;-3,45;EUR\n")}) {
        THTMLTable t;
        t.LoadCsvText(kopf + kurz + ende);
        ASSERT_GE(t.RowCount(), 3);
        EXPECT_TRUE(t.ZuKurz(2)) << ende.isEmpty();
        EXPECT_EQ(t.FelderDerZeile(2), 3);
        EXPECT_EQ(t.QuellZeile(2), 3);
    }
}

TEST(CsvTabelle, KontozeilenVorDenSpaltentitelnFallenWeg)
{
    // Account lines above the titles, as the exports of two German banks begin (texts of ours).
    const QString dkb = QStringLiteral(
        "\"Kontonummer:\";\"DE12120300001234567890 / Girokonto\";\n\n\"Von:\";\"01.12.2023\";\n\"Bis:\";\"05.01.2024\";\n"
        "\"Kontostand vom 05.01.2024:\";\"1.234,56 EUR\";\n\n"
        "\"Buchungstag\";\"Wertstellung\";\"Buchungstext\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";\"Kontonummer\";\"BLZ\";"
        "\"Betrag (EUR)\";\"Gläubiger-ID\";\"Mandatsreferenz\";\"Kundenreferenz\";\n"
        "\"04.01.2024\";\"04.01.2024\";\"Lastschrift\";\"Stadtwerke\";\"Abschlag\";\"DE89370400440532013000\";\"COBADEFFXXX\";\"-84,00\";\"\";\"\";\"\";\n"
        "\"05.01.2024\";\"05.01.2024\";\"Gutschrift\";\"Arbeitgeber\";\"Gehalt\";\"DE02120300000000202051\";\"BYLADEM1001\";\"2.150,00\";\"\";\"\";\"\";\n");
    const QString ing = QStringLiteral(
        "Umsatzanzeige;Datei erstellt am: 05.01.2024 10:00\n;Letztes Update: aktuell\n\nIBAN;DE12 5001 0517 0123 4567 89\nKontoname;Girokonto\n"
        "Bank;ING\nKunde;Max Mustermann\nZeitraum;01.12.2023 - 05.01.2024\nSaldo;1.234,56;EUR\n\nSortierung;Datum absteigend\n\n"
        "In der CSV-Datei finden Sie alle bereits gebuchten Umsätze.\n\n"
        "Buchung;Valuta;Auftraggeber/Empfänger;Buchungstext;Verwendungszweck;Saldo;Währung;Betrag;Währung\n"
        "04.01.2024;04.01.2024;Stadtwerke;Lastschrift;Abschlag;1.150,56;EUR;-84,00;EUR\n"
        "03.01.2024;03.01.2024;Arbeitgeber;Gehalt;Dezember;1.234,56;EUR;2.150,00;EUR\n");
    const struct {
        const char* name;
        QString text;
        int weg, spalten;
        const char* titel;
    } faelle[] = {{"DKB", dkb, 6, 11, "Buchungstag"}, {"ING", ing, 14, 9, "Buchung"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        THTMLTable t;
        t.LoadCsvText(f.text);
        EXPECT_EQ(t.UebersprungeneZeilen(), f.weg);
        ASSERT_EQ(t.RowCount(), 3);
        EXPECT_EQ(t.ColCount(), f.spalten);
        EXPECT_EQ(t.Value(0, 0), QString::fromUtf8(f.titel));
        for (int r = 0; r < t.RowCount(); ++r) {
            EXPECT_FALSE(t.ZuLang(r));
            EXPECT_EQ(t.ColCountOfRow(r), f.spalten);
        }
        EXPECT_EQ(t.QuellZeile(1), f.weg + 2);
        // Read from the first line, the account lines fix two columns; deleting them clears the rows.
        t.LoadCsvText(f.text, 0);
        EXPECT_EQ(t.ColCount(), 2);
        int lang = 0;
        for (int r = 0; r < t.RowCount(); ++r)
            lang += t.ZuLang(r) ? 1 : 0;
        EXPECT_GE(lang, 2);
        while (t.RowCount() > 0 && t.ColCountOfRow(0) < f.spalten)
            t.DeleteRow(0);
        ASSERT_GE(t.RowCount(), 3);
        for (int r = 0; r < t.RowCount(); ++r)
            EXPECT_FALSE(t.ZuLang(r));
    }
}

TEST(Tabelle, GrenzenWerdenMitGrundAbgelehnt)
{
    QTemporaryDir dir;
    // A file of 65 MB (sparse: nothing is written) is refused by its size.
    const QString gross = dir.filePath(QStringLiteral("gross.csv"));
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a;b\n");
        ASSERT_TRUE(f.resize(qint64(65) << 20));
    }
    THTMLTable t;
    t.LoadCsvFile(gross);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_TRUE(t.Fehler().contains(QStringLiteral("65 MB"))) << t.Fehler().toStdString();
    EXPECT_TRUE(t.Fehler().contains(QStringLiteral("64 MB")));
    // A name that stands for a device is no file.
    const QString null = dir.filePath(QStringLiteral("null.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), null));
    t.LoadCsvFile(null);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_TRUE(t.Fehler().contains(QStringLiteral("keine gewöhnliche Datei")));
    // A copied row of two million cells is refused, not cut to a thousand.
    QString html = QStringLiteral("<table><tr><td>Datum</td><td>Betrag</td></tr><tr>");
    html.reserve(20'000'100);
    for (int i = 0; i < 2'000'000; ++i)
        html += QStringLiteral("<td>x</td>");
    html += QStringLiteral("</tr></table>");
    t.ParseHtml(html);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.Fehler(), QStringLiteral("Die Tabelle wurde nicht übernommen: ihre Zeile 2 hat mehr als 1000 Zellen."));
    // A CSV line of more fields than a capture takes.
    t.LoadCsvText(QStringLiteral("a;b\n") + QString(1500, QLatin1Char(';')) + QStringLiteral("x\n"));
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_TRUE(t.Fehler().startsWith(QStringLiteral("Zeile 2 der Datei hat 1501 Felder"))) << t.Fehler().toStdString();
}

TEST(Tabelle, BetragsspalteFolgtDerSchreibweiseIhrerZellen)
{
    // One cell that decides ("1,234.56", "12.50") reads the others in its notation; a lone mark before
    // three digits ("1,000") stays open even so: a thousand without cents, or one in the other notation.
    const struct {
        const char* name;
        QStringList zellen, erwartet;
    } faelle[] = {
        {"englisch", {"1,234.56", "1,000", "-12.50", "7"}, {"1234,56", "1,000", "-12,50", "7"}},
        {"deutsch", {"1.234,56", "1.000", "-3,5", "EUR 7"}, {"1234,56", "1.000", "-3,5", "7"}},
        {"offen", {"1.000", "2.000"}, {"1.000", "2.000"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        THTMLTable t;
        for (const QString& z : f.zellen)
            t.AppendRow({z, QStringLiteral("x")});
        t.SetName(0, QStringLiteral("Betrag"), CheckerArt::Betrag);
        for (int r = 0; r < t.RowCount(); ++r)
            EXPECT_EQ(t.Value(r, 0), f.erwartet[r]);
    }
}

// The quick reading of plain digit dates, and of plain amounts, gives what the general one gives.
TEST(Checker, SchlichteDatenUndBetraegeWieDieAllgemeineLesart)
{
    // The date check as it reads any text: three parts of digits, a year of two or more, a date.
    const auto pruefung = [](const QString& text) {
        const QStringList teile = text.split(QLatin1Char('.'));
        if (teile.size() != 3 || teile[2].size() < 2)
            return false;
        for (const QString& t : teile)
            for (const QChar c : t)
                if (!c.isDigit())
                    return false;
        return px::parseDate(text).isValid();
    };
    const char* const daten[] = {"1.2.2020", "01.02.20", "31.12.49", "1.1.50", "31.02.2020", "29.02.2000", "29.02.1900", "1.2.", "1.2.3",
                                 "..", "1..2020", ".1.2020", "1.2.2020.", "12345.1.2020", "1.2.02020", "0.0.0000", " 1.2.2020", "1.2.2020 ",
                                 "", "a.b.c", "1.2.2020x", "\u0661.\u0662.\u0662\u0660\u0662\u0660", "15.6.2024", "7.13.2024"};
    TDateChecker checker;
    for (const char* d : daten) {
        const QString text = QString::fromUtf8(d);
        SCOPED_TRACE(d);
        EXPECT_EQ(ZellenDatum(text), px::parseDate(text));
        EXPECT_EQ(checker.Check(text), pruefung(text));
    }
    // Amounts: cents (or none) and the decimal mark a lone cell shows.
    const struct {
        const char* zelle;
        std::optional<qint64> cents;
        char dezimal; // 0: none decides
    } betraege[] = {
        {"-1234,56", -123456, ','}, {"+5", 500, 0},       {"5", 500, 0},         {"-", std::nullopt, 0}, {"", std::nullopt, 0},
        {"1.234", std::nullopt, 0}, {"1.234,5", 123450, ','}, {"12.50", 1250, '.'}, {",5", 50, ','},     {"1,2,3", std::nullopt, '.'},
        {"--5", std::nullopt, 0},   {"5-", -500, 0},      {"EUR 7", 700, 0},     {"1 234,00", 123400, ','},
    };
    for (const auto& b : betraege) {
        SCOPED_TRACE(b.zelle);
        EXPECT_EQ(ZellenBetrag(QString::fromUtf8(b.zelle)), b.cents);
        TDezimalWahl w;
        w.Zaehle(QString::fromUtf8(b.zelle));
        EXPECT_EQ(w.Ergebnis(), b.dezimal ? QChar(QLatin1Char(b.dezimal)) : QChar());
    }
}

// Rows of a file larger than a read piece and than a piece of the table's store: records across
// both boundaries, quoted separators and line breaks, CRLF, a cell longer than a quarter piece;
// the same rows from the file as from its bytes, and after edits that rewrite every row.
TEST(CsvTabelle, GrosseDateiUeberStueckgrenzenUndNachAenderungen)
{
    QByteArray datei = "Datum;Text;Betrag\r\n";
    QList<QStringList> soll;
    for (int i = 0; datei.size() < 3 * 1024 * 1024; ++i) {
        const QString text = i % 7 == 0   ? QStringLiteral("mit; Trenner %1").arg(i)
                             : i % 11 == 0 ? QStringLiteral("zwei Zeilen %1").arg(i)
                                           : QStringLiteral("Zeile %1 äöü").arg(i);
        const QString betrag = QStringLiteral("%1,%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'));
        const QByteArray roh = i % 7 == 0 ? "\"" + text.toUtf8() + "\"" : i % 11 == 0 ? "\"zwei\nZeilen " + QByteArray::number(i) + "\"" : text.toUtf8();
        datei += "01.02.2020;" + roh + ";" + betrag.toUtf8() + (i % 2 ? "\r\n" : "\n");
        soll.append({QStringLiteral("01.02.2020"), i % 11 == 0 && i % 7 != 0 ? QStringLiteral("zwei Zeilen %1").arg(i) : text, betrag});
    }
    const QByteArray lang(400 * 1024, 'x');
    datei += "02.02.2020;" + lang + ";1,00\n";
    soll.append({QStringLiteral("02.02.2020"), QString::fromLatin1(lang), QStringLiteral("1,00")});
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("gross.csv"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datei);
    f.close();
    THTMLTable ausDatei, ausBytes;
    ausDatei.LoadCsvFile(pfad);
    ausBytes.LoadCsvUtf8(datei);
    for (THTMLTable* t : {&ausDatei, &ausBytes}) {
        ASSERT_EQ(t->RowCount(), soll.size() + 1) << qPrintable(t->Fehler());
        for (int r = 0; r < soll.size(); ++r)
            ASSERT_EQ(t->RowValues(r + 1), soll[r]) << r;
        EXPECT_EQ(t->QuellZeile(soll.size()), t->QuellZeile(soll.size() - 1) + 1);
    }
    // Every row written again, many times over: the store is copied afresh, the rows stay.
    THTMLTable& t = ausDatei;
    t.DeleteRow(0);
    for (int k = 0; k < 4; ++k)
        t.AppendText(1, QStringLiteral("+"));
    t.SetValue(3, 2, QStringLiteral("9,99"));
    t.DeleteColumn(0);
    for (int r = 0; r < soll.size(); ++r) {
        const QStringList w = t.RowValues(r);
        ASSERT_EQ(w.size(), 2);
        EXPECT_EQ(w[0], soll[r][1] + QStringLiteral("++++"));
        EXPECT_EQ(w[1], r == 3 ? QStringLiteral("9,99") : soll[r][2]);
    }
    EXPECT_EQ(t.ColCount(), 2);
    EXPECT_EQ(t.ColCountOfRow(soll.size() - 1), 2);
}

// ---- operations ----

TEST(TabellenOperationen, ZerlegenNegierenUndNamen)
{
    THTMLTable t;
    t.ParseHtml(QStringLiteral("<table><tr><td>A<br>B<br>C</td><td>-12,50</td><td>5</td></tr><tr><td>kurz</td></tr></table>"));
    t.SetName(0, QStringLiteral("X"), 0);
    t.SplitColumn(0);
    ASSERT_EQ(t.ColCount(), 5);
    EXPECT_EQ(t.Name(0, 0), QStringLiteral("X"));
    EXPECT_EQ(t.Name(0, 1), QStringLiteral("X_kopie_1"));
    EXPECT_EQ(t.Name(0, 2), QStringLiteral("Kopie_2"));
    EXPECT_EQ(Zeile(t, 0).mid(0, 3), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(t.ColCountOfRow(1), 1);

    t.NegateColumn(3);
    t.NegateColumn(4);
    EXPECT_EQ(t.Value(0, 3), QStringLiteral("+12,50"));
    EXPECT_EQ(t.Value(0, 4), QStringLiteral("-5"));
    t.SetName(3, QStringLiteral("Betrag"), CheckerArt::Betrag);
    EXPECT_EQ(t.Value(0, 3), QStringLiteral("+12,50"));
    t.ConcatColumns(1, 2);
    EXPECT_EQ(t.Value(0, 1), QStringLiteral("BC"));
    t.CopyColumn(0);
    EXPECT_EQ(t.Name(0, t.ColCount() - 1), QStringLiteral("X_kopie"));
    t.AddColumn(QStringLiteral("Währung"), QStringLiteral("EUR"));
    EXPECT_EQ(t.Value(1, t.ColCountOfRow(1) - 1), QStringLiteral("EUR"));
    EXPECT_TRUE(t.HasColumnName(QStringLiteral("Betrag")));
    t.DeleteRow(7);
    t.SetValue(9, 0, QStringLiteral("x"));
    EXPECT_EQ(t.RowCount(), 2);
}

// ---- commands and macros ----

TEST(Makro, AufnahmeUndWiedergabeJedesCodes)
{
    const QString html = QStringLiteral("<table><tr><td>01.02.2006</td><td>Name<br>Zweck</td><td>12,50</td><td>x</td><td>y</td></tr>"
                                        "<tr><td>02.02.2006</td><td>N2<br>Z2</td><td>1,00</td><td>x</td><td>y</td></tr></table>");
    THTMLTable a;
    a.ParseHtml(html);
    TMacro m;
    m.SetRecording(true);
    struct Schritt {
        int code;
        QVariantList args;
    } schritte[] = {
        {Befehl::AddColSeparator, {1}},
        {Befehl::DelColSeparator, {1}},
        {Befehl::ChangeColumnValue, {0, 0, QStringLiteral("nie")}},
        {Befehl::DelColumn, {5}},
        {Befehl::AddColumn, {QStringLiteral("Soll;Haben"), QStringLiteral("a;b")}},
        {Befehl::ConcatColumns, {3, 4}},
        {Befehl::AddColumnText, {1, QStringLiteral(" ;Ende\\")}},
        {Befehl::ChangeColumnName, {0, QStringLiteral("Buchungsdatum"), CheckerArt::Datum}},
        {Befehl::CopyColumn, {2}},
        {Befehl::NegativAmount, {3}},
        {Befehl::DeleteRow, {1}},
        {10, {0}},
    };
    for (const Schritt& s : schritte)
        RunCommand(a, m, s.code, s.args);
    // Code 7 and code 10 leave no line.
    EXPECT_EQ(m.Count(), 10);
    EXPECT_EQ(m.CommandCode(0), Befehl::AddColSeparator);
    EXPECT_EQ(m.Arguments(0), QStringLiteral("1;"));
    EXPECT_EQ(m.Lines()[6], QStringLiteral("8;0;Buchungsdatum;2;"));

    // Replay from the stored text on a fresh capture gives the same table.
    TMacro gelesen;
    gelesen.SetText(m.Text());
    THTMLTable b;
    b.ParseHtml(html);
    gelesen.Replay(b);
    ASSERT_EQ(b.RowCount(), a.RowCount());
    // The edited cell is the one difference: the edit was not recorded.
    EXPECT_EQ(a.Value(0, 0), QString());
    EXPECT_EQ(b.Value(0, 0), QStringLiteral("01.02.2006"));
    a.SetValue(0, 0, b.Value(0, 0));
    for (int r = 0; r < a.RowCount(); ++r) {
        EXPECT_EQ(b.RowValues(r), a.RowValues(r));
        for (int c = 0; c < a.ColCountOfRow(r); ++c)
            EXPECT_EQ(b.Name(r, c), a.Name(r, c));
    }
    EXPECT_TRUE(b.HasColumnName(QStringLiteral("Soll;Haben")));
}

TEST(Makro, AlteZeilenUndWenigerSpalten)
{
    TMacro m;
    // Written before arguments were escaped: read exactly as then (a remainder without ";" is dropped).
    m.SetText(QStringLiteral("8;3;Betrag;1;\r\n2;0;\r\n6;1;a\\b;rest\r\n10;0;\r\nxx;1;\r\n4;Neue Spalte"));
    ASSERT_EQ(m.Count(), 6);
    EXPECT_EQ(m.ArgumentList(0), (QVariantList{QStringLiteral("3"), QStringLiteral("Betrag"), QStringLiteral("1")}));
    EXPECT_EQ(m.ArgumentList(2), (QVariantList{QStringLiteral("1"), QStringLiteral("a\\b")}));
    EXPECT_EQ(m.CommandCode(4), 0);
    EXPECT_EQ(m.ArgumentList(5), QVariantList{});

    // A table with fewer columns than at recording: the missing columns' rows stay as they are.
    THTMLTable t;
    t.ParseHtml(QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>"));
    m.Replay(t);
    EXPECT_EQ(t.RowValues(0), (QStringList{"b", ""}));
    EXPECT_EQ(t.Name(0, 0), QStringLiteral("Spalte_2"));
}
