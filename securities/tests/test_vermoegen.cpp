// The wealth overview: the valuation examples, the footer sums with their signs, and the page with
// its reference date, sort memory, export and printout.
#include "controls/grids/Outldbgr.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/frmPfVermoegen.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uPortfolio.h"
#include "securities/uVermoegen.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHilfe.h"
#include "shell/commands/uHistory.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace px::securities {
namespace {

namespace db = test::testdb;

// Gives the tests a depot whose holdings come only from orders they insert themselves. Papier
// creates a security with its current price and rate, Order adds rows to DepotOrder, and Zeile
// picks one security's line out of the computed result.
struct Vermoegen : test::SecuritiesFixture {
    int naechsteOrder = 5000;
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        // Any order already in the table would add lines and value, and the tests compare exact
        // row counts and totals.
        exec(QStringLiteral("DELETE FROM DepotOrder"));
    }
    // The security goes in through the entity object, but its current price and exchange rate are
    // set by plain SQL. The rate is foreign units per euro, so 58 USD at 1.16 are worth 50 EUR.
    int Papier(const QString& name, const QString& waehrung, int typ, double faktor, double aktKurs, double rate)
    {
        // The first six letters of the name in capitals serve as the WKN, for example KAUFHA for
        // Kaufhalt AG, so names used within one test should differ in those letters.
        const int id = DzoWertpapiere()->AddWertpapier(name.left(6).toUpper(), QString(), name, waehrung, typ, faktor, QString());
        exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs=%1, AktExchRate=%2 WHERE WPID=%3").arg(aktKurs).arg(rate).arg(id));
        return id;
    }
    // Type 9 is used for a purchase and type 10 for a sale, which carries a negative nominal. The
    // running columns Bestand and MittKaufKurs are left unset here, so that BerechneVermoegen has
    // to fill them.
    void Order(int wpid, int typ, double tag, double nennwert, double kurs, double spesen = 0, double rate = 1, int depot = db::Wertpapierdepot)
    {
        // Marker %5 stands twice and both places receive the same day, so order date and value
        // date are equal and nine arguments fill ten columns.
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, Kurs, Wechselkurs, Spesen, "
                            "Courtage, Gebuehren, Fremdspesen, CashFlow) VALUES (%1, %2, %3, %4, %5, %5, %6, %7, %8, %9, 0, 0, 0, 0)")
                 .arg(naechsteOrder++)
                 .arg(depot)
                 .arg(wpid)
                 .arg(typ)
                 .arg(tag)
                 .arg(nennwert)
                 .arg(kurs)
                 .arg(rate)
                 .arg(spesen));
    }
    // The returned pointer refers into v.Zeilen and is valid only as long as v lives unchanged. It
    // is null when the security has no line, which the tests use to prove that a holding is not
    // listed.
    static const TVermoegensZeile* Zeile(const TVermoegen& v, int wpid)
    {
        for (const TVermoegensZeile& z : v.Zeilen)
            if (z.WPID == wpid)
                return &z;
        return nullptr;
    }
};

TEST_F(Vermoegen, TheValuationExamples)
{
    const double heute = Tag(2025, 1, 15);
    const int aktie = Papier(QStringLiteral("Kaufhalt AG"), QStringLiteral("EUR"), 1, 1, 55, 1);
    Order(aktie, 9, heute - 30, 10, 50, 5);
    // The sale's fee of 5 must not enter the purchase price: the six remaining shares still cost
    // 50.50 each, which makes 303.00, and at 55 they are worth 330.00.
    Order(aktie, 10, heute - 10, -4, 60, 5);
    // With a factor of 100 the price is a percentage of the nominal: 1000 * 98 / 100 = 980.00 paid
    // and 1000 * 99 / 100 = 990.00 today.
    const int anleihe = Papier(QStringLiteral("Anleihe 2030"), QStringLiteral("EUR"), 2, 100, 99, 1);
    Order(anleihe, 9, heute - 20, 1000, 98);
    // The price stays in dollars while the value is converted: 10 * 58 / 1.16 = 500.00 EUR.
    const int usd = Papier(QStringLiteral("Dollar Inc"), QStringLiteral("USD"), 1, 1, 58, 1.16);
    Order(usd, 9, heute - 20, 10, 50, 0, 1.16);
    const int winzig = Papier(QStringLiteral("Winzig AG"), QStringLiteral("EUR"), 1, 1, 100000, 1);
    // 0.000005 units at 100000 are worth 0.50, enough to show in the total although the quantity
    // is almost nothing.
    Order(winzig, 9, heute - 20, 0.000005, 100000);

    const TVermoegen v = BerechneVermoegen(db::Wertpapierdepot, heute);
    const TVermoegensZeile* a = Zeile(v, aktie);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->Stueckzahl, 6);
    EXPECT_DOUBLE_EQ(a->MittKaufkurs, 50.5);  // (500 + 5) / 10; the sale leaves it
    EXPECT_EQ(toCents(a->KaufWert), 30300);
    EXPECT_EQ(toCents(a->KursWert), 33000);
    const TVermoegensZeile* b = Zeile(v, anleihe);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(KursText(b->MittKaufkurs, b->Kursfaktor, b->Waehrung), QStringLiteral("98,0000 [%]"));
    EXPECT_EQ(toCents(b->KaufWert), 98000);
    EXPECT_EQ(toCents(b->KursWert), 99000);
    const TVermoegensZeile* u = Zeile(v, usd);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(toCents(u->KursWert), 50000);
    EXPECT_EQ(KursText(u->AktuellerKurs, u->Kursfaktor, u->Waehrung), QStringLiteral("58,0000 USD"));
    // The tiny holding is not listed, yet its 0.50 count in the depot's value.
    EXPECT_EQ(Zeile(v, winzig), nullptr);
    EXPECT_EQ(toCents(v.Gesamtwert), 33000 + 99000 + 50000 + 50);
}

TEST_F(Vermoegen, TheRunningColumnsAreWrittenOnlyWhereTheyChanged)
{
    const double heute = Tag(2025, 1, 15);
    const int aktie = Papier(QStringLiteral("Kaufhalt AG"), QStringLiteral("EUR"), 1, 1, 55, 1);
    Order(aktie, 9, heute - 30, 10, 50, 5);
    Order(aktie, 10, heute - 10, -4, 60, 5);
    const int verkauf = naechsteOrder - 1;
    // SQLite's total_changes() counts the rows changed on the connection since it was opened. Only
    // the difference between two readings says how many rows a call wrote.
    const auto Aenderungen = [] { return scalar(QStringLiteral("SELECT total_changes()")).toLongLong(); };

    qint64 vorher = Aenderungen();
    BerechneVermoegen(db::Wertpapierdepot, heute);
    // Two orders give two changed rows, so both running columns of an order are written in a
    // single update.
    EXPECT_EQ(Aenderungen() - vorher, 2);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Bestand FROM DepotOrder WHERE DOID=%1").arg(verkauf)), 6);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT MittKaufKurs FROM DepotOrder WHERE DOID=%1").arg(verkauf)), 50.5);

    // A second look writes nothing; a row that went stale is the only one written.
    vorher = Aenderungen();
    // Both orders lie at least ten days back, so the day before gives the same running figures and
    // there is nothing to write.
    BerechneVermoegen(db::Wertpapierdepot, heute - 1);
    EXPECT_EQ(Aenderungen() - vorher, 0);
    exec(QStringLiteral("UPDATE DepotOrder SET Bestand=99 WHERE DOID=%1").arg(verkauf));
    // The count is read again after the manual update, because that update is a changed row
    // itself.
    vorher = Aenderungen();
    const TVermoegen v = BerechneVermoegen(db::Wertpapierdepot, heute);
    EXPECT_EQ(Aenderungen() - vorher, 1);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Bestand FROM DepotOrder WHERE DOID=%1").arg(verkauf)), 6);
    ASSERT_EQ(v.Zeilen.size(), 1u);
    // The result has to carry the recomputed 6 and not the 99 that stood in the table when the
    // calculation began.
    EXPECT_DOUBLE_EQ(v.Zeilen[0].Stueckzahl, 6);
}

TEST_F(Vermoegen, APastDateInterpolatesTheQuotes)
{
    // The current price of 70 differs from what the quotes yield, so a calculation that used it
    // for a past day would fail the test.
    const int aktie = Papier(QStringLiteral("Verlauf AG"), QStringLiteral("EUR"), 1, 1, 70, 1);
    Order(aktie, 9, Tag(2024, 11, 1), 10, 40);
    // The day number doubles as KursID, which keeps the two inserted rows distinct.
    for (const auto& [tag, kurs] : {std::pair{Tag(2024, 12, 1), 50.0}, std::pair{Tag(2024, 12, 11), 60.0}})
        exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (%1, %2, %3, %4, 'EUR', 0)")
                 .arg(int(tag))
                 .arg(aktie)
                 .arg(tag)
                 .arg(kurs));
    // 6 December lies five of ten days between the quotes 50 and 60, so the price is 50 + 10 * 5 /
    // 10 = 55 and ten shares are worth 550.00.
    const TVermoegen v = BerechneVermoegen(db::Wertpapierdepot, Tag(2024, 12, 6));
    ASSERT_EQ(v.Zeilen.size(), 1u);
    EXPECT_DOUBLE_EQ(v.Zeilen[0].AktuellerKurs, 55);
    EXPECT_EQ(toCents(v.Zeilen[0].KursWert), 55000);
    // Before the purchase nothing was held.
    EXPECT_TRUE(BerechneVermoegen(db::Wertpapierdepot, Tag(2024, 10, 31)).Zeilen.empty());
}

// Works on hand-made lines without a database. The lines hold euros and the sums hold cents: -300
// + 50 gives -25000, and measured against a purchase value of 1500 that is -16.67 %.
TEST(VermoegenSummen, LossesKeepTheirSign)
{
    std::vector<TVermoegensZeile> z(2);
    z[0].KaufWert = 1000;
    z[0].KursWert = 700;
    z[0].GewinnAbsolut = -300;
    z[1].KaufWert = 500;
    z[1].KursWert = 550;
    z[1].GewinnAbsolut = 50;
    const TVmSummen s = Summen(z);
    EXPECT_EQ(s.Gewinn, -25000);
    EXPECT_EQ(EuroText(s.Gewinn), QStringLiteral("-250,00 €"));
    EXPECT_EQ(ProzentText(s.GewinnProzent()), QStringLiteral("-16,67 %"));
    EXPECT_EQ(EuroText(-123456), QStringLiteral("-1.234,56 €"));
    // With no lines the purchase value is zero, and the percentage must come out as 0 instead of a
    // division by zero.
    EXPECT_EQ(ProzentText(TVmSummen{}.GewinnProzent()), QStringLiteral("0,00 %"));
    z[0].Wertpapiername = QStringLiteral("B");
    z[1].Wertpapiername = QStringLiteral("A");
    // Sort state 1 is ascending, which puts the loss of -300 first, and state 2 is descending.
    // Every later call has to reorder the lines left by the one before, so an order that happens
    // to be right already cannot hide a sort that does nothing.
    SortiereZeilen(z, vsGewinnAbsolut, 1);
    EXPECT_EQ(z[0].GewinnAbsolut, -300);
    SortiereZeilen(z, vsName, 1);
    EXPECT_EQ(z[0].Wertpapiername, QStringLiteral("A"));
    SortiereZeilen(z, vsKaufWert, 2);
    EXPECT_EQ(z[0].KaufWert, 1000);
}

// Runs the external pdftotext, where "-" sends the text to standard output and -layout keeps the
// columns side by side. If the tool is absent or takes longer than 30 seconds, the text is empty
// or cut short and the caller's checks fail.
QString PdfText(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Adds the real page on top of the order helpers. The page lives in the history's host widget, so
// SetUp sets the host before creating the form, and TearDown takes things apart in the opposite
// direction.
struct VermoegenSeite : Vermoegen {
    QWidget host;
    TFormPfVermoegen* f = nullptr;
    void SetUp() override
    {
        Vermoegen::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
        frmPfVermoegen::generateForm();
        f = FormPfVermoegen();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        // The history is emptied while the form still exists, so it is not left with an entry for
        // a page that is gone.
        shell::TObjHistory::Instance().Clear();
        frmPfVermoegen::destroyForm();
        // No event loop runs here, so objects released with deleteLater would linger. Sending the
        // deferred deletions now removes them while host and database are still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::TObjArbeitsbereich::Instance().Clear(nullptr, nullptr);
        shell::TObjHistory::Instance().SetHost(nullptr);
        Vermoegen::TearDown();
    }
    // Reads the text as displayed, with the column given by the same vs constants the sort uses.
    QString Zelle(int zeile, int spalte) const { return f->Grid->model()->index(zeile, spalte).data().toString(); }
};

TEST_F(VermoegenSeite, ShowsTheDepotDatesSortsExportsAndPrints)
{
    // The page takes its own reference date, and the later checks expect it to be 15 January 2025,
    // so the orders are dated relative to that day.
    const double heute = Tag(2025, 1, 15);
    const int gewinn = Papier(QStringLiteral("Gewinner AG"), QStringLiteral("EUR"), 1, 1, 80, 1);
    Order(gewinn, 9, heute - 40, 10, 50, 5);
    const int verlust = Papier(QStringLiteral("Verlierer AG"), QStringLiteral("EUR"), 1, 1, 20, 1);
    Order(verlust, 9, heute - 40, 20, 40);
    // The balance starts at zero, so the 1200 found later can only have been written by ShowPage.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=0, SaldoVom=0 WHERE KontoID=%1").arg(db::Wertpapierdepot));

    f->ShowPage(db::Wertpapierdepot);
    EXPECT_EQ(AktDepotTyp(), 501);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("VermögensÜbers"));
    EXPECT_EQ(f->cbAuswahl->text(), QStringLiteral("Wertpapierdepot"));
    ASSERT_EQ(f->Grid->model()->rowCount(), 2);
    EXPECT_EQ(Zelle(0, vsName), QStringLiteral("Gewinner AG"));
    // 10 * 50 plus the fee of 5 is 505, which makes 50.50 per share.
    EXPECT_EQ(Zelle(0, vsMittKaufkurs), QStringLiteral("50,5000 EUR"));
    EXPECT_EQ(Zelle(1, vsGewinnAbsolut), QStringLiteral("-400,00"));
    // 800 + 400 against 505 + 800: the footer shows the loss with its sign.
    EXPECT_TRUE(f->LabelFooter->text().contains(QStringLiteral("-105,00 €"))) << f->LabelFooter->text().toStdString();
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot)), 1200);
    // The loss is drawn in red, the gain is not.
    const auto rot = [&](int zeile) {
        QImage bild(120, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read, so the drawing is
            // complete by then.
            QPainter p(&bild);
            f->Grid->OnDrawCell(&p, vsGewinnAbsolut, zeile, bild.rect(), false);
        }
        for (int x = 0; x < bild.width(); ++x)
            for (int y = 0; y < bild.height(); ++y)
                if (const QColor c = bild.pixelColor(x, y); c.red() > 150 && c.green() < 60 && c.blue() < 60)
                    return true;
        return false;
    };
    // Calling an empty function object would throw, so its presence is asserted before the two
    // calls.
    ASSERT_TRUE(bool(f->Grid->OnDrawCell));
    EXPECT_TRUE(rot(1));
    EXPECT_FALSE(rot(0));

    // Sorted by gain; the sort is kept for the page and comes back on the next showing.
    emit f->Grid->TitleClick(vsGewinnAbsolut);
    EXPECT_EQ(Zelle(0, vsName), QStringLiteral("Verlierer AG"));
    f->SpeichereSortierung();
    f->ShowPage(db::Wertpapierdepot);
    EXPECT_EQ(Zelle(0, vsName), QStringLiteral("Verlierer AG"));
    EXPECT_EQ(f->Grid->SortState(vsGewinnAbsolut), 1);
    EXPECT_TRUE(f->ArbeitsbereichKlick(QStringLiteral("NoSorting")));
    EXPECT_EQ(Zelle(0, vsName), QStringLiteral("Gewinner AG"));

    // A future date is refused and becomes today; a past one shows that day without touching the balance.
    f->dtedDatum->setDate(QDate(2025, 2, 1));
    // Exactly one message: when the page sets the date back itself, that must not raise a second
    // one.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Portfolio-Daten werden nur bis zur Gegenwart angezeigt.")));
    EXPECT_EQ(f->dtedDatum->date(), QDate(2025, 1, 15));
    // The value 1 is a marker that no calculation here would produce. If it survives the change of
    // date, the balance was not written.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=1 WHERE KontoID=%1").arg(db::Wertpapierdepot));
    // The purchases fall on 6 December, 40 days before the reference date, so nothing was held yet
    // on the 1st.
    f->dtedDatum->setDate(QDate(2024, 12, 1));
    EXPECT_EQ(f->Grid->model()->rowCount(), 0);
    EXPECT_TRUE(f->LabelFooter->text().contains(QStringLiteral("0,00 €")));
    EXPECT_FALSE(f->dtedDatum->styleSheet().isEmpty());
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot)), 1);
    // Returning to today brings the rows back, which the export and the printout below depend on.
    f->dtedDatum->setDate(QDate(2025, 1, 15));

    // The HTML export holds the rows as shown.
    const QString html = dir + QStringLiteral("/vermoegen.html");
    // The first callback supplies a fixed path in place of a file dialog, and the second takes its
    // text and does nothing.
    f->ExportGrid(true, {[&](bool) { return html; }, [](const QString&) {}});
    QFile datei(html);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(datei.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("<th>Gewinn [€]</th>"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("<td>Verlierer AG</td>")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("<td>-400,00</td>")));

    // The printout carries title, rows and footer.
    const QString pdf = dir + QStringLiteral("/vermoegen.pdf");
    {
        // The printer is destroyed at the end of this block, so the PDF file is finished before
        // PdfText opens it.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        f->DruckeAuf(drucker);
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Vermögensübersicht (Wertpapierdepot) bis einschliesslich 15.01.2025"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Verlierer"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-105,00")));
}

TEST_F(VermoegenSeite, AllDepotsWriteNoBalanceAndTheMenuListsTheDepots)
{
    const int p = Papier(QStringLiteral("Alle AG"), QStringLiteral("EUR"), 1, 1, 10, 1);
    Order(p, 9, Tag(2025, 1, 2), 5, 10);
    // The holding is worth 5 * 10 = 50, so an unchanged 3 shows that showing all depots, selected
    // by account 0, stores no balance.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=3 WHERE KontoID=%1").arg(db::Wertpapierdepot));
    f->ShowPage(0);
    EXPECT_EQ(f->cbAuswahl->text(), QStringLiteral("alle Depots"));
    EXPECT_EQ(f->Grid->model()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot)), 3);
    QStringList eintraege;
    for (QAction* a : f->PopupMenuDepots->actions())
        eintraege << a->text();
    EXPECT_TRUE(eintraege.contains(QStringLiteral("Vermögensübersicht aller Depots"))) << eintraege.join(QLatin1Char('|')).toStdString();

    // The portfolio's help, shown by every page of the menu, names each item and leads to its own page.
    const QString portfolio = shell::HilfeSeite(QStringLiteral("x::/Portfolio.htm"), QString());
    ASSERT_TRUE(portfolio.endsWith(QStringLiteral("hilfe_Portfolio.htm"))) << portfolio.toStdString();
    QFile datei(portfolio);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(datei.readAll());
    static const QRegularExpression link(QStringLiteral("<a href=\"(hilfe_[A-Za-z]+\\.htm)\">([^<]+)</a>"));
    int seiten = 0;
    // The counter rises with each link found, and every target is looked up relative to the folder
    // of the portfolio page.
    for (auto it = link.globalMatch(html); it.hasNext(); ++seiten) {
        const auto m = it.next();
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(portfolio).dir().filePath(m.captured(1)))) << m.captured(1).toStdString();
    }
    // Without this lower bound a help page that contains no links at all would pass the loop
    // above.
    EXPECT_GE(seiten, 11);
    for (const QString& eintrag : eintraege) {
        // Depot names are data and cannot appear in the help, so entries that match an account
        // name are left out, as are entries without text.
        const bool depot = Int(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE Kontoname='%1'").arg(eintrag)) > 0;
        if (!eintrag.isEmpty() && !depot) {
            EXPECT_TRUE(html.contains(eintrag)) << eintrag.toStdString();
        }
    }
}

} // namespace
} // namespace px::securities
