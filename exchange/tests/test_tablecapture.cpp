// The captured table: column checkers, the HTML and CSV readers, the column operations, the edit
// commands and the macros that record and replay them.
#include "exchange/tablecapture/uChecker.h"
#include "exchange/tablecapture/uHTMLTable.h"
#include "exchange/tablecapture/uTableCommands.h"

#include <QFile>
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
        {1, "abc", "", false},
        {2, "31/12/2005", "31.12.2005", true},
        {2, "2005-12-31", "31.12.2005", true},
        {2, "1.2.2006", "1.2.2006", true},
        {2, "31.02.2005", "", false},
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
    EXPECT_FALSE(TCheckerFactory::CreateChecker(3));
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
