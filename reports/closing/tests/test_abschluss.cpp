// The month and year closing: pies with "Alle Anderen", the carried-over day offsets of the balance
// course, the figures on the shared test database, a period code 0, and the PDF read back.
#include "reports/closing/frmFrameAbschluss.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "platform/Clock.h"
#include "reports/print/uExportToPdf.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLayout>
#include <QPieSeries>
#include <QProcess>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

using namespace px;
using namespace px::reports;
using namespace px::test;

namespace {

TAbschlussBuchung B(double tag, qint64 cent, int kat = 131, const char* name = "Supermarkt")
{
    return {tag, cent, kat, QString::fromUtf8(name)};
}

TEST(Abschluss, PieMitWenigerAlsFuenfAusgaben)
{
    // Two categorised expenses, one income, one expense without category: all of the first two,
    // "Alle Anderen" holds the uncategorised rest.
    const QList<TAbschlussBuchung> b = {B(1, -1000), B(2, 5000, 101, "Gehalt"), B(3, -3000, 121, "Miete"), B(4, -700, 0, "")};
    const auto pie = BauePie(b, -4700);
    ASSERT_EQ(pie.size(), 3);
    EXPECT_EQ(pie[0].label, QStringLiteral("Miete"));
    EXPECT_EQ(pie[1].cent, -1000);
    EXPECT_EQ(pie[2].label, QStringLiteral("Alle Anderen"));
    EXPECT_EQ(pie[2].cent, -700);
    EXPECT_EQ(BauePie({B(1, -1000), B(2, -2000)}, -3000).last().cent, 0);
    // Seven expenses: five points and the rest.
    QList<TAbschlussBuchung> viele;
    for (int i = 1; i <= 7; ++i)
        viele << B(i, -100 * i, 100 + i, "K");
    const auto p7 = BauePie(viele, -2800);
    ASSERT_EQ(p7.size(), 6);
    EXPECT_EQ(p7[0].cent, -700);
    EXPECT_EQ(p7[5].cent, -300);
    // Top 5 categories by sum.
    const auto top = BaueTop5({B(1, -100, 131), B(2, -150, 131), B(3, -200, 121, "Miete"), B(4, -5, 0, "")});
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0].cent, -250);
    EXPECT_EQ(top[1].label, QStringLiteral("Miete"));
}

TEST(Abschluss, BetraegeMitTausenderpunkten)
{
    EXPECT_EQ(AbschlussBetrag(0), QStringLiteral("0,00 €"));
    EXPECT_EQ(AbschlussBetrag(99999), QStringLiteral("999,99 €"));
    EXPECT_EQ(AbschlussBetrag(123456789), QStringLiteral("1.234.567,89 €"));
    EXPECT_EQ(AbschlussBetrag(-511700), QStringLiteral("-5.117,00 €"));
}

TEST(Abschluss, HaelftenFolgenDerPanelbreite)
{
    struct Fall {
        int breite, rechts, haelfte;
    } const faelle[] = {{1000, 480, 440}, {801, 380, 340}, {120, 40, 0}, {60, 10, 0}, {0, -20, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        const TAbschlussSpalten s = AbschlussSpalten(f.breite);
        EXPECT_EQ(s.links, 20);
        EXPECT_EQ(s.rechts, f.rechts);
        EXPECT_EQ(s.breite, f.haelfte);
    }
}

TEST(Abschluss, VerlaufMitVersatz)
{
    // Two bookings on day a, two on day b: each day's point sits at its last booking's offset, the
    // offsets run on across days.
    const double a = 45000, b = 45003;
    const auto v = BaueVerlauf(10000, {{a, 2, -300}, {b, 2, 100}, {b + 5, 0, 0}});
    ASSERT_EQ(v.size(), 3);
    const double erwartet[] = {a + 0.001, b + 0.002, b + 0.102};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v[i].x, erwartet[i], 1e-9) << i;
    EXPECT_EQ(v[0].cent, 9700);
    EXPECT_EQ(v[2].cent, 9800);
    EXPECT_EQ(v[0].label, formatDate(a) + QStringLiteral(" €"));
    // A day of 1,000 bookings ends exactly where 1,000 single steps of 0.001 end.
    double schritte = 0;
    for (int i = 1; i < 1000; ++i)
        schritte += 0.001;
    EXPECT_EQ(BaueVerlauf(0, {{b, 1000, 5}}).first().x, b + schritte);
    EXPECT_TRUE(BaueVerlauf(5, {}).isEmpty());
}

struct Frame : TestDbFixture {
    QTemporaryDir pdfDir;
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        shell::SetPdfExportDialog(nullptr);
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    int Id28(const QString& set)
    {
        const int id = scalar(QStringLiteral("SELECT Min(BerichtID) FROM Berichte WHERE BerichtTyp = 28")).toInt();
        exec(QStringLiteral("UPDATE Berichte SET %1 WHERE BerichtID = %2").arg(set).arg(id));
        GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)->Refresh();
        return id;
    }
    // The bookings' sum; as income or expense without the balances (corrections, opening balances,
    // carry-forwards, a loan's repayment).
    static qint64 Sql(const QString& where, bool alsUmsatz = false)
    {
        return std::llround(scalar(QStringLiteral("SELECT Sum(b.BetragEUR) FROM Buchung b JOIN KontoIntern k ON k.KontoID = b.KontoID "
                                                  "WHERE k.KontoTyp <> 601 AND b.KategorieID1 NOT IN (1, 2) AND ") +
                                   (alsUmsatz ? QStringLiteral("IFNULL(b.Art, 0) NOT IN (3, 4, 16, 29) AND ") : QString()) + where)
                                .toDouble() * 100);
    }
};

TEST_F(Frame, MonatsabschlussGegenSql)
{
    const double mai = toDayNumber(QDate(2024, 5, 1)), juni = toDayNumber(QDate(2024, 6, 1)), juli = toDayNumber(QDate(2024, 7, 1));
    // A large expense makes May negative.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, "
                        "KategorieID1, Kategorie1, Art, EmpfAdressID) VALUES (90000, 1, 'Giro', %1, %1, -9000, 3, 0, 141, 'Einrichtung', 1, 0)")
             .arg(mai + 20));
    // A May booking moved back into February with another amount and the earliest booking deleted:
    // the start balance comes from the kept month sums.
    exec(QStringLiteral("UPDATE Buchung SET Valuta = %1, BetragEUR = -333.33 WHERE BuchungID = (SELECT Min(BuchungID) FROM Buchung WHERE "
                        "KategorieID1 = 131 AND Valuta >= %2)")
             .arg(toDayNumber(QDate(2024, 2, 7)))
             .arg(mai));
    exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = (SELECT BuchungID FROM Buchung ORDER BY Valuta LIMIT 1)"));
    // An opening balance in May moves the course, not the income.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, "
                        "KategorieID1, Kategorie1, Art, EmpfAdressID) VALUES (90001, 1, 'Giro', %1, %1, 6700, 3, 0, 0, 'Keine', 4, 0)")
             .arg(mai + 2));
    const int id = Id28(QStringLiteral("Zeitraum = 5, Zeitraum2 = 1"));
    TFrameAbschluss f;
    f.resize(1000, 800);
    f.LoadBericht(id);
    const TAbschluss& a = f.Daten();
    const QString mai_ = QStringLiteral("Valuta >= %1 AND Valuta < %2").arg(mai).arg(juni);
    const QString juni_ = QStringLiteral("Valuta >= %1 AND Valuta < %2").arg(juni).arg(juli);
    EXPECT_EQ(a.p[0].einnahmen, Sql(mai_ + QStringLiteral(" AND BetragEUR > 0"), true));
    EXPECT_EQ(a.p[0].ausgaben, Sql(mai_ + QStringLiteral(" AND BetragEUR < 0"), true));
    EXPECT_EQ(a.p[1].ausgaben, Sql(juni_ + QStringLiteral(" AND BetragEUR < 0"), true));
    EXPECT_EQ(a.p[0].startSaldo, Sql(QStringLiteral("Valuta < %1").arg(mai)));
    ASSERT_FALSE(a.p[0].verlauf.isEmpty());
    EXPECT_EQ(a.p[0].verlauf.last().cent, Sql(QStringLiteral("Valuta < %1").arg(juni)));
    // One point per day with bookings and the closing point; the largest category as the engine sums it.
    const QString menge = QStringLiteral("FROM Buchung b JOIN KontoIntern k ON k.KontoID = b.KontoID WHERE k.KontoTyp <> 601 AND "
                                         "b.KategorieID1 NOT IN (1, 2) AND b.Valuta >= %1 AND b.Valuta < %2").arg(mai).arg(juni);
    EXPECT_EQ(a.p[0].verlauf.size(), scalar(QStringLiteral("SELECT Count(DISTINCT CAST(b.Valuta AS INTEGER)) ") + menge).toInt() + 1);
    ASSERT_FALSE(a.p[0].top5.isEmpty());
    EXPECT_EQ(a.p[0].top5.first().cent,
              std::llround(scalar(QStringLiteral("SELECT Min(s) FROM (SELECT Sum(Round(b.BetragEUR * 100)) AS s ") + menge +
                                  QStringLiteral(" AND b.BetragEUR < 0 AND b.KategorieID1 <> 0 GROUP BY b.KategorieID1)"))
                               .toDouble()));
    // The pie's legend names the table's categories, "Alle Anderen" after them.
    ASSERT_EQ(a.p[0].pie.size(), a.p[0].top5.size() + 1);
    for (qsizetype i = 0; i < a.p[0].top5.size(); ++i)
        EXPECT_EQ(std::make_pair(a.p[0].pie[i].label, a.p[0].pie[i].cent), std::make_pair(a.p[0].top5[i].label, a.p[0].top5[i].cent)) << i;
    // The figures: May's sum red and negative, the difference never negative.
    EXPECT_LT(a.Summe(0), 0);
    EXPECT_TRUE(f.LabelSumme1->text().startsWith(QLatin1Char('-')));
    EXPECT_TRUE(f.LabelSumme1->styleSheet().contains(QStringLiteral("red")));
    EXPECT_FALSE(f.lbDifferenz->text().startsWith(QLatin1Char('-')));
    EXPECT_EQ(f.lbDifferenz->text(), AbschlussBetrag(std::llabs(a.Summe(0) - a.Summe(1))));
    EXPECT_EQ(f.LabelEA->text(), QStringLiteral("Einnahmen versus Ausgaben (Letzter Monat / Aktueller Monat)"));
    EXPECT_EQ(f.MDEinVersusAus->rowCount(), 2);
    EXPECT_EQ(f.MDEinVersusAus->item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(f.MDEinVersusAus->item(1, 1)->text().startsWith(QLatin1Char('-')));
    auto* pie = qobject_cast<QPieSeries*>(f.ChartMonat1->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->slices().last()->label(), QStringLiteral("Alle Anderen"));

    // A free period from the middle of a month: the month's bookings before its start count in the
    // start balance, those of the months before from the sums.
    const double zehnter = toDayNumber(QDate(2024, 3, 10));
    const TAbschluss frei = LeseAbschluss(Id28(QStringLiteral("Zeitraum = 11, DatumMin = %1, DatumMax = %2").arg(zehnter).arg(juni - 1)));
    EXPECT_EQ(frei.p[0].startSaldo, Sql(QStringLiteral("Valuta < %1").arg(zehnter)));
    EXPECT_EQ(frei.p[0].ausgaben, Sql(QStringLiteral("Valuta >= %1 AND Valuta < %2 AND BetragEUR < 0").arg(zehnter).arg(juni), true));
}

// The four blocks' halves follow the frame's width, also when it shrinks again; halves too narrow
// for their figures, pies and names stand one below the other instead of cutting them.
TEST_F(Frame, BloeckeFolgenDerBreite)
{
    TFrameAbschluss f;
    f.resize(1000, 800);
    f.show();
    f.LoadBericht(Id28(QStringLiteral("Zeitraum = 5, Zeitraum2 = 1")));
    for (const auto& [breite, untereinander] : {std::pair{1000, false}, std::pair{700, true}, std::pair{1300, false}}) {
        SCOPED_TRACE(breite);
        f.resize(breite, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Untereinander(), untereinander);
        const TAbschlussSpalten s = AbschlussSpalten(f.PanelBreite());
        const int rand = f.widget()->layout()->contentsMargins().left();
        QWidget* zahlen = f.DBGridVergleich->parentWidget()->findChild<QWidget*>(QStringLiteral("PanelEAGrid"));
        const std::pair<QWidget*, QWidget*> bloecke[] = {{f.DBGridVergleich, zahlen},
                                                         {f.ChartMonat1, f.ChartMonat2},
                                                         {f.DBGridKatMonat1, f.DBGridKatMonat2},
                                                         {f.ChartVerlaufMonat1, f.ChartVerlaufMonat2}};
        for (const auto& [links, rechts] : bloecke) {
            ASSERT_NE(rechts, nullptr);
            EXPECT_EQ(links->x(), rand + s.links) << links->objectName().toStdString();
            if (untereinander) {
                EXPECT_EQ(rechts->x(), rand + s.links) << rechts->objectName().toStdString();
                EXPECT_GE(rechts->y(), links->y() + links->height()) << rechts->objectName().toStdString();
                EXPECT_EQ(links->width(), f.PanelBreite() - 2 * s.links);
                EXPECT_EQ(rechts->width(), f.PanelBreite() - 2 * s.links);
            } else {
                EXPECT_EQ(rechts->x(), rand + s.rechts) << rechts->objectName().toStdString();
                EXPECT_EQ(links->width(), s.breite);
                EXPECT_EQ(rechts->width(), s.breite);
            }
        }
        EXPECT_LE(f.widget()->width(), f.viewport()->width()) << "no horizontal scrolling";
        // Nothing cut: the figures at their full width, every grid column and row in view.
        for (QLabel* l : zahlen->findChildren<QLabel*>())
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        for (QTableView* g : {f.DBGridVergleich, f.DBGridKatMonat1, f.DBGridKatMonat2}) {
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << g->objectName().toStdString();
            EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << g->objectName().toStdString();
        }
    }
}

// The course's ticks name days within a month and months within a year.
TEST_F(Frame, VerlaufsachseNachZeitraum)
{
    for (const auto& [zeitraum, format] : {std::pair{"Zeitraum = 5, Zeitraum2 = 1", "dd.MM."}, std::pair{"Zeitraum = 9, Zeitraum2 = 4", "MM.yy"}}) {
        SCOPED_TRACE(zeitraum);
        TFrameAbschluss f;
        f.LoadBericht(Id28(QString::fromLatin1(zeitraum)));
        int geprueft = 0;
        for (int n = 0; n < 2; ++n) {
            if (f.Daten().p[n].verlauf.isEmpty())
                continue;
            const QList<QAbstractAxis*> achsen = (n == 0 ? f.ChartVerlaufMonat1 : f.ChartVerlaufMonat2)->chart()->axes(Qt::Horizontal);
            ASSERT_EQ(achsen.size(), 1);
            auto* x = qobject_cast<QDateTimeAxis*>(achsen.first());
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->format(), QString::fromLatin1(format));
            ++geprueft;
        }
        EXPECT_GT(geprueft, 0);
    }
}

// Points accounts, bookings of no known account and transfers never count, in a period nor before
// it; a booking late on a period's last day does.
TEST_F(Frame, NurGezaehlteBuchungen)
{
    const double mai = toDayNumber(QDate(2024, 5, 1)), juni = toDayNumber(QDate(2024, 6, 1));
    const int id = Id28(QStringLiteral("Zeitraum = 5, Zeitraum2 = 1"));
    const TAbschluss vorher = LeseAbschluss(id);
    int bid = 91000;
    const auto buche = [&](int konto, double tag, double betrag, int kat1) {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, "
                            "KategorieID1, Kategorie1, Art, EmpfAdressID) VALUES (%1, %2, 'Konto', %3, %3, %4, 3, 0, %5, '', 1, 0)")
                 .arg(bid++)
                 .arg(konto)
                 .arg(tag, 0, 'f', 3)
                 .arg(betrag, 0, 'f', 2)
                 .arg(kat1));
    };
    for (const double tag : {mai - 10, mai + 5}) {
        buche(testdb::Punktekonto, tag, 700, 141);
        buche(9999, tag, -800, 141);
        buche(testdb::Giro, tag, 900, 1);
        buche(testdb::Giro, tag, -950, 2);
    }
    const TAbschluss gleich = LeseAbschluss(id);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(gleich.p[n].einnahmen, vorher.p[n].einnahmen);
        EXPECT_EQ(gleich.p[n].ausgaben, vorher.p[n].ausgaben);
        EXPECT_EQ(gleich.p[n].startSaldo, vorher.p[n].startSaldo);
        EXPECT_EQ(gleich.p[n].verlauf.size(), vorher.p[n].verlauf.size());
    }
    buche(testdb::Giro, juni - 1 + 0.9, 123.45, 141);
    buche(testdb::Giro, mai - 1, -10, 141);
    const TAbschluss mehr = LeseAbschluss(id);
    EXPECT_EQ(mehr.p[0].einnahmen, vorher.p[0].einnahmen + 12345);
    EXPECT_EQ(mehr.p[0].startSaldo, vorher.p[0].startSaldo - 1000);
    EXPECT_EQ(mehr.p[1].einnahmen, vorher.p[1].einnahmen);
    EXPECT_EQ(mehr.p[1].startSaldo, vorher.p[1].startSaldo + 12345 - 1000);
}

TEST_F(Frame, JePeriodeWieAllein)
{
    // Both periods come from one read: each must equal the period read on its own, whether the two
    // overlap, lie apart or one has no bounds.
    const auto gleich = [](const TAbschlussPeriode& a, const TAbschlussPeriode& b) {
        EXPECT_EQ(a.einnahmen, b.einnahmen);
        EXPECT_EQ(a.ausgaben, b.ausgaben);
        EXPECT_EQ(a.startSaldo, b.startSaldo);
        ASSERT_EQ(a.verlauf.size(), b.verlauf.size());
        for (qsizetype i = 0; i < a.verlauf.size(); ++i)
            EXPECT_EQ(std::make_pair(a.verlauf[i].x, a.verlauf[i].cent), std::make_pair(b.verlauf[i].x, b.verlauf[i].cent)) << i;
        ASSERT_EQ(a.pie.size(), b.pie.size());
        for (qsizetype i = 0; i < a.pie.size(); ++i)
            EXPECT_EQ(std::make_pair(a.pie[i].label, a.pie[i].cent), std::make_pair(b.pie[i].label, b.pie[i].cent)) << i;
        ASSERT_EQ(a.top5.size(), b.top5.size());
        for (qsizetype i = 0; i < a.top5.size(); ++i)
            EXPECT_EQ(std::make_pair(a.top5[i].label, a.top5[i].cent), std::make_pair(b.top5[i].label, b.top5[i].cent)) << i;
    };
    const std::pair<int, int> paare[] = {{4, 2}, {5, 1}, {9, 4}, {1, 0}, {0, 7}};
    for (const auto& [z1, z2] : paare) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(z1).arg(z2).toStdString());
        const int id = Id28(QStringLiteral("Zeitraum = %1, Zeitraum2 = %2").arg(z1).arg(z2));
        const TAbschluss beide = LeseAbschluss(id);
        Id28(QStringLiteral("Zeitraum = %1, Zeitraum2 = %1").arg(z1));
        const TAbschluss erste = LeseAbschluss(id);
        Id28(QStringLiteral("Zeitraum = %1, Zeitraum2 = %1").arg(z2));
        const TAbschluss zweite = LeseAbschluss(id);
        gleich(beide.p[0], erste.p[0]);
        gleich(beide.p[1], zweite.p[0]);
    }
    // The check has something to compare: the first pair's periods hold bookings.
    Id28(QStringLiteral("Zeitraum = 4, Zeitraum2 = 2"));
    const TAbschluss a = LeseAbschluss(Id28(QStringLiteral("Zeitraum = 4, Zeitraum2 = 2")));
    EXPECT_NE(a.p[0].einnahmen, 0);
    EXPECT_NE(a.p[1].startSaldo, 0);
}

TEST_F(Frame, ZeitraumNullBeginntBeiNull)
{
    const int id = Id28(QStringLiteral("Zeitraum = 5, Zeitraum2 = 0"));
    TFrameAbschluss f;
    f.LoadBericht(id);
    const TAbschlussPeriode& p = f.Daten().p[1];
    EXPECT_EQ(p.startSaldo, 0);
    ASSERT_FALSE(p.verlauf.isEmpty());
    // Every booking once: the course ends at the sum of them all.
    EXPECT_EQ(p.verlauf.last().cent, Sql(QStringLiteral("1 = 1")));
}

TEST_F(Frame, PdfGelesen)
{
    reports::InstallPdfExport();
    const QString datei = pdfDir.filePath(QStringLiteral("abschluss.pdf"));
    shell::SetPdfExportDialog([&datei](int, int optionen) { return shell::TPdfDialogResult{true, datei, optionen & ~shell::pdfAnzeigen}; });
    const int id = Id28(QStringLiteral("Zeitraum = 5, Zeitraum2 = 1"));
    TFrameAbschluss f;
    f.resize(1000, 800);
    f.show();
    f.LoadBericht(id);
    ASSERT_TRUE(shell::ExportPdfStart(0));
    f.PdfAusgabe(QStringLiteral("Aktueller Monatsabschluss"));
    shell::ExportPdfEnd();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& s : {QStringLiteral("Aktueller Monatsabschluss"), QStringLiteral("Einnahmen versus Ausgaben"), QStringLiteral("Top 5 Ausgabe-Kategorien"),
                             f.LabelZ1Ein->text(), f.lbDifferenz->text()})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

} // namespace
