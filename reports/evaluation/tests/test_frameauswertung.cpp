// The evaluation frame on the shared test database: hosts, the row left as stored, the record limit,
// empty and failing results, the category tree against SQL sums, the lower grid's restriction, the
// chart's series and the selection bar.
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/evaluation/uAuswahlLeiste.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "shell/global/uShellGlobals.h"
#include "testsupport/TestDb.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QScatterSeries>
#include <QChartView>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QXYSeries>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QSet>
#include <QTableView>
#include <QTreeView>

#include <cmath>
#include <map>

using namespace px;
using namespace px::reports;
using namespace px::test;

namespace {

TDzoBerichte* B() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

struct Frame : TestDbFixture {
    QList<std::pair<int, QString>> gepostet;
    void SetUp() override
    {
        // "Current" periods follow from this date: the year 2024, the half-year from January, the
        // quarter from April and the month June.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        TestDbFixture::SetUp();
        // The poster is global and captures this fixture, so TearDown takes it out before the
        // fixture goes.
        shell::SetDeferredCommandPoster([this](int code, const QString& arg) { gepostet.append({code, arg}); });
    }
    void TearDown() override
    {
        shell::SetDeferredCommandPoster(nullptr);
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    std::unique_ptr<TFrameAuswertung> Zeige(int id, int host)
    {
        // LoadBericht is given the host and no report id; it shows the row Seek has made current.
        EXPECT_TRUE(B()->Seek(id));
        auto f = std::make_unique<TFrameAuswertung>();
        f->resize(1200, 700);
        // Stands in for the message box: it records each text and answers with ja. It has to be
        // set before LoadBericht, which may already ask about the record limit. fragen collects
        // over all frames of a test, so the expected sizes are totals.
        f->Frage = [this](const QString& t) {
            fragen << t;
            return ja;
        };
        f->LoadBericht(host);
        return f;
    }
    // The whole stored row as text, to see that a showing changed nothing.
    static QString Zeile(int id)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT * FROM Berichte WHERE BerichtID = %1").arg(id));
        q->Open();
        QStringList t;
        // Joins each column's text, so a change in any column shows up in a plain comparison of
        // two strings.
        for (int c = 0; c < q->GetDataSet()->FieldCount(); ++c)
            t << q->GetDataSet()->Field(c).AsString();
        return t.join(QLatin1Char('|'));
    }
    // Bookings of one day on Giro, in one transaction.
    static void Buchungen(int anzahl, double tag)
    {
        TVXTransaction tx(GlobalDatabase);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // Ids start at 50000 on each call, so a test that calls this twice has to move the earlier
        // ids away first. Each booking is -1 euro in category 131, with the same day in Valuta and
        // Buchungsdatum.
        for (int i = 0; i < anzahl; ++i)
            entities::ExecBound(q.get(),
                                QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, "
                                               "Standort, SplittID, KategorieID1, Kategorie1, Art, EmpfAdressID) VALUES (:id, 1, 'Giro', :t, :t, -1, 3, 0, "
                                               "131, 'Supermarkt', 1, 0)"),
                                {entities::BindInt(QStringLiteral("id"), 50000 + i), entities::BindFloat(QStringLiteral("t"), tag)});
        tx.Commit();
    }
    QStringList fragen;
    bool ja = true;
};

TEST_F(Frame, HostMatrix)
{
    // Horizontal 2 as a table gives the category tree above, which the click below needs.
    // Horizontal2 and DetailBerichtArt ask for the lower area, yet host 1 alone shows it.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal2=1, DetailBerichtArt=1, BerichtForm=0, Horizontal=2 WHERE BerichtID=7"));
    struct Fall {
        int host;
        bool leiste, footer, unten;
        bool klickOeffnet;
    } faelle[] = {{1, true, false, true, false}, {2, false, true, false, true}, {3, false, false, false, true}, {4, false, true, false, false}}; // host 4 leaves the footer as it was
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.host);
        gepostet.clear();
        auto f = Zeige(7, fall.host);
        // isVisibleTo tells whether a widget would be seen if the frame were shown, so the test
        // does not have to open a window.
        EXPECT_EQ(f->PanelAuswahl->isVisibleTo(f.get()), fall.leiste);
        EXPECT_EQ(f->FooterPanel->isVisibleTo(f.get()), fall.footer);
        EXPECT_EQ(f->PanelUnten->isVisibleTo(f.get()), fall.unten);
        ASSERT_TRUE(f->TreeListOben->isVisibleTo(f.get()));
        f->ObenKlick(f->ModellBaum->IndexVon(130));
        EXPECT_EQ(!gepostet.isEmpty(), fall.klickOeffnet);
        if (fall.klickOeffnet) {
            // Command 3 carries the report's id as text. Hosts 2 and 3 post it on a click in the
            // tree; hosts 1 and 4 post nothing.
            EXPECT_EQ(gepostet.first().first, 3);
            EXPECT_EQ(gepostet.first().second, QStringLiteral("7"));
        }
    }
}

TEST_F(Frame, StoredRowUnchangedByShowingNarrowingAndLowerGrid)
{
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=2, Horizontal2=1, DetailBerichtArt=1, BerichtForm=0, Zeitraum=4 WHERE BerichtID=7"));
    // 2100 bookings on one day of June stay above the limit of 2000 through half-year, quarter and
    // month, so the narrowing runs down to the current month.
    Buchungen(2100, toDayNumber(QDate(2024, 6, 10)));
    const QString vorher = Zeile(7);
    auto f = Zeige(7, 1);
    // Groups above: one row per category; the bookings below, narrowed for this showing only.
    EXPECT_GE(f->ModellBaum->rowCount(), 2);
    // One question, for the lower area; the upper area has one row per category and does not reach
    // the limit.
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen.first().contains(QStringLiteral("Detaildatensätze")));
    EXPECT_TRUE(fragen.first().endsWith(QStringLiteral("(Aktuell gewählter Zeitraum: Aktuelles Jahr)")));
    EXPECT_EQ(f->PanelUntenUeberschrift->text(), QStringLiteral("Sehen Sie hier die zugehörige Datenmenge (Zeitraum: Aktueller Monat)"));
    EXPECT_EQ(Zeile(7), vorher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Horizontal2 FROM Berichte WHERE BerichtID=7")).toInt(), 1);
}

TEST_F(Frame, LowerGridNarrowsOnlyAsFarAsNeeded)
{
    // 1000 bookings in February, 1100 in June: the half-year still holds too many, the quarter not.
    // Transfers and bookings without a category are shown too.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=2, Horizontal2=1, DetailBerichtArt=1, BerichtForm=0, Zeitraum=4, Datum=1, "
                        "ZeigeKategorieKeine=-1, ZeigeUmbuchung=-1 WHERE BerichtID=7"));
    Buchungen(1000, toDayNumber(QDate(2024, 2, 10)));
    // Moves the February bookings to ids from 60000, because the next call starts at 50000 again.
    exec(QStringLiteral("UPDATE Buchung SET BuchungID = BuchungID + 10000 WHERE BuchungID >= 50000 AND BuchungID < 51000"));
    // The year and the half-year to June hold at least 2100 bookings. The quarter from April has
    // the 1100 of June and those of the test database, together within 2000, so the chain stops
    // there.
    Buchungen(1100, toDayNumber(QDate(2024, 6, 10)));
    auto f = Zeige(7, 1);
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(f->PanelUntenUeberschrift->text(), QStringLiteral("Sehen Sie hier die zugehörige Datenmenge (Zeitraum: Aktuelles Quartal)"));
    // Counts the expected rows apart from the frame. The range is half open: 1 April counts, 1
    // July does not.
    const int quartal = scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort > 1 AND KategorieID1 <> 1 AND Valuta >= %1 AND Valuta < %2")
                                   .arg(toDayNumber(QDate(2024, 4, 1)))
                                   .arg(toDayNumber(QDate(2024, 7, 1))))
                            .toInt();
    EXPECT_EQ(f->ModellUnten->Datenzeilen(), quartal);
    // Without this the test could pass with a quarter that exceeds the limit itself.
    EXPECT_LE(quartal, 2000);
    EXPECT_EQ(f->AngezeigterZeitraum(), 4) << "the upper area keeps the year";
}

TEST_F(Frame, RecordLimitTwoThousandPassTwoThousandOneAsk)
{
    // One row per booking above: days with single bookings.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=7, Horizontal2=1, BerichtForm=0, Zeitraum=4, DetailBerichtArt=0, Konto='(1)' WHERE BerichtID=7"));
    // Account 1 is emptied and the report limited to it, so the number of rows is exactly the
    // number inserted here.
    exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID=1"));
    Buchungen(2000, toDayNumber(QDate(2024, 6, 10)));
    const QString vorher = Zeile(7);
    {
        auto f = Zeige(7, 1);
        EXPECT_TRUE(fragen.isEmpty());
        EXPECT_EQ(f->ModellOben->Datenzeilen(), 2000);
    }
    // Frees id 50000 for the single booking that follows, which makes 2001.
    exec(QStringLiteral("UPDATE Buchung SET BuchungID=60000 WHERE BuchungID=50000"));
    Buchungen(1, toDayNumber(QDate(2024, 6, 10)));
    auto f = Zeige(7, 1);
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_FALSE(fragen.first().contains(QStringLiteral("Detail")));
    // Down the chain to "Aktueller Monat", which still holds them all: shown there, the row keeps its year.
    EXPECT_EQ(f->AngezeigterZeitraum(), 1);
    EXPECT_EQ(f->ComboBoxZeitraum->currentIndex(), 1);
    // The month is the end of the chain: its rows are shown even though they still exceed the
    // limit.
    EXPECT_EQ(f->ModellOben->Datenzeilen(), 2001);
    EXPECT_EQ(Zeile(7), vorher);
}

TEST_F(Frame, EmptyResultAndFailuresShowTheirCaption)
{
    // A free period that holds no bookings: the query succeeds and both areas say that there is no
    // data, which is a different caption from the error further down.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=1, Horizontal2=1, DetailBerichtArt=1, BerichtForm=0, Zeitraum=11, "
                        "DatumMin=32874, DatumMax=32900 WHERE BerichtID=8"));
    {
        auto f = Zeige(8, 1);
        EXPECT_EQ(f->PanelObenTabChart->text(), QStringLiteral("Die Ergebnismenge enthält keine Daten!"));
        EXPECT_EQ(f->PanelUntenTabChart->text(), QStringLiteral("Die Ergebnismenge enthält keine Daten!"));
        EXPECT_FALSE(f->DBGridOben->isVisibleTo(f.get()));
    }
    // Without its sum columns the result cannot fill either area.
    exec(QStringLiteral("UPDATE Berichte SET Zeitraum=0, Vertikal=1 WHERE BerichtID=8"));
    auto f = Zeige(8, 1);
    EXPECT_EQ(f->PanelObenTabChart->text(), QStringLiteral("Fehler bei der Datenerzeugung!"));
    EXPECT_EQ(f->PanelUntenTabChart->text(), QStringLiteral("Fehler bei der Datenerzeugung!"));
    EXPECT_FALSE(f->DBGridUnten->isVisibleTo(f.get()));
}

TEST_F(Frame, SearchReportHeadingIsTheFilterDescription)
{
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp=1, Horizontal=1, Horizontal2=0, BerichtForm=0, Zeitraum=4, "
                        "BerichtBeschreibung='gespeichert', Freitext='' WHERE BerichtID=10"));
    auto f = Zeige(10, 1);
    // GetFilterBeschreibung writes into its last argument. The last check makes sure that the
    // stored description is a different text, so the heading cannot match by reading it.
    QString erwartet;
    B()->GetFilterBeschreibung(10, 1, erwartet);
    EXPECT_EQ(f->PanelObenUeberschrift->text(), erwartet);
    EXPECT_NE(erwartet, QStringLiteral("gespeichert"));
}

TEST_F(Frame, CategoryTreeRollUpMatchesSqlAndClicksNarrowTheLowerGrid)
{
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=2, Horizontal2=1, DetailBerichtArt=1, BerichtForm=0, Zeitraum=0, "
                        "BetragEinAus=2, Kategorie1='' WHERE BerichtID=7"));
    B()->Seek(7);
    auto f = std::make_unique<TFrameAuswertung>();
    // Roll-up is set before LoadBericht fills the tree; Zeige loads at once and leaves no place
    // for it.
    f->SetAufsummierung(true);
    f->LoadBericht(1);
    // Each life area's rolled-up sum is the SQL sum of its own and its children's bookings.
    for (int bereich : {120, 130}) {
        const QModelIndex i = f->ModellBaum->IndexVon(bereich);
        ASSERT_TRUE(i.isValid());
        // EditRole gives the sum as whole cents, DisplayRole the formatted text; the SQL sum goes
        // through toCents to compare.
        const qint64 baum = f->ModellBaum->data(i.siblingAtColumn(1), Qt::EditRole).toLongLong();
        // The SQL repeats the report's conditions: Standort above 1, category 1 and accounts of
        // type 601 left out. Going down one level through SortierID is enough for these two areas.
        const double sql = scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort > 1 AND KategorieID1 <> 1 AND KontoID IN "
                                                 "(SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND KategorieID1 IN "
                                                 "(SELECT KategorieID FROM Kategorie WHERE KategorieID = %1 OR SortierID = %1)")
                                      .arg(bereich))
                               .toDouble();
        EXPECT_EQ(baum, toCents(sql)) << bereich;
    }
    const int alle = f->ModellUnten->Datenzeilen();
    f->ObenKlick(f->ModellBaum->IndexVon(121));
    const int miete = f->ModellUnten->Datenzeilen();
    EXPECT_GT(miete, 0);
    EXPECT_LT(miete, alle);
    f->ObenKlick(f->ModellBaum->IndexVon(131));
    // The rows on show are not the rows of the result once the grid is restricted, so each goes
    // through ErgebnisZeile.
    for (int r = 0; r < f->ModellUnten->Datenzeilen(); ++r)
        EXPECT_EQ(f->ModellUnten->Ergebnis().Wert(f->ModellUnten->ErgebnisZeile(r), QStringLiteral("KategorieID1")).toInt(), 131);
    // Without roll-up the area shows its own bookings only; its footer still the rolled-up sum.
    B()->Seek(7);
    f->SetAufsummierung(false);
    f->LoadBericht(1);
    const QModelIndex wohnen = f->ModellBaum->IndexVon(120);
    // Area 120 has no bookings of its own: its amount is 0 while its footer, the last child, still
    // holds its categories' expenses.
    EXPECT_EQ(f->ModellBaum->data(wohnen.siblingAtColumn(1), Qt::EditRole).toLongLong(), 0);
    const QModelIndex fuss = f->ModellBaum->index(f->ModellBaum->rowCount(wohnen) - 1, 1, wohnen);
    EXPECT_LT(f->ModellBaum->data(fuss, Qt::EditRole).toLongLong(), 0);
}

TEST_F(Frame, TreeSumsEqualTheFullReportQueryForEachAmountKind)
{
    // A booking whose stored name differs from its category's: the full query groups it apart, the
    // tree adds both rows to the same node.
    Buchungen(3, toDayNumber(QDate(2024, 6, 10)));
    exec(QStringLiteral("UPDATE Buchung SET Kategorie1 = 'alter Name', BetragEUR = 25 WHERE BuchungID = 50000"));
    // With 25 under a foreign name and 700 in category 121 there is income as well as expense, so
    // the three amount kinds lead to different sums.
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1 = 121, Kategorie1 = 'Miete', BetragEUR = 700 WHERE BuchungID = 50001"));
    for (int einAus : {0, 1, 2}) {
        SCOPED_TRACE(einAus);
        exec(QStringLiteral("UPDATE Berichte SET Horizontal=2, Horizontal2=1, DetailBerichtArt=1, BerichtForm=0, Zeitraum=0, BetragEinAus=%1, "
                            "Kategorie1='' WHERE BerichtID=7")
                 .arg(einAus));
        auto f = Zeige(7, 1);
        // QtBericht is passed no report id, so the row is made current again before it; showing
        // the frame or building the filter may have moved it.
        B()->Seek(7);
        TBerichtFilter filter;
        B()->BuildFilterSqlZeitraum(7, 0, filter);
        B()->Seek(7);
        const TErgebnis voll = TErgebnis::Kopie(B()->QtBericht(filter, 0, einAus, 0, 2));
        const TKategorieBaumDaten& gezeigt = f->ModellBaum->Daten();
        // Categories are taken from the tree on show, so both trees have the same nodes and
        // parents and only the sums are compared.
        QList<TKategorieQuelle> kategorien;
        for (const auto& k : gezeigt.knoten)
            kategorien.append({k.id, k.sortierId, k.name});
        const TKategorieBaumDaten erwartet = BaueKategorieBaum(kategorien, voll, 1, true, false, false);
        int geprueft = 0;
        for (const auto& k : erwartet.knoten) {
            const int i = gezeigt.Index(k.id);
            ASSERT_GE(i, 0) << k.id;
            const auto& g = gezeigt.knoten[size_t(i)];
            EXPECT_EQ(std::make_tuple(g.summe, g.einnahmen, g.ausgaben), std::make_tuple(k.summe, k.einnahmen, k.ausgaben)) << k.id;
            // Counts the nodes with a sum, so that two trees of zeros cannot pass.
            geprueft += k.summe != 0;
        }
        EXPECT_GE(geprueft, 2);
        // The lower grid lists every booking of the period.
        EXPECT_EQ(f->ModellUnten->Datenzeilen(), scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + filter.sql).toInt());
    }
}

// The balance curve by day: a point per day and account in the order of the days, the same from the
// kept running balances as from the bookings themselves.
TEST_F(Frame, BalanceCurveByDayIsTheSameFromRunningBalancesAndFromBookings)
{
    exec(QStringLiteral("UPDATE Berichte SET Konto='', Zeitraum=4 WHERE BerichtID=3"));
    // The user setting picks the source of the balances while a frame loads: kept running balances
    // when on, the bookings when off. Each frame is therefore loaded right after the switch, and
    // the setting is left on at the end.
    ObjUser().SetSaldoBerechnung(true);
    auto staende = Zeige(3, 1);
    ObjUser().SetSaldoBerechnung(false);
    auto buchungen = Zeige(3, 1);
    ObjUser().SetSaldoBerechnung(true);
    ASSERT_EQ(staende->Serien.size(), 1);
    ASSERT_EQ(buchungen->Serien.size(), 1);
    const QList<TChartPunkt>& a = staende->Serien[0].punkte;
    const QList<TChartPunkt>& b = buchungen->Serien[0].punkte;
    ASSERT_GE(a.size(), 12);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        // Compared in cents, because the two ways of adding up can differ in the last digits of a
        // double.
        EXPECT_EQ(toCents(a[i].wert), toCents(b[i].wert)) << i;
        if (i > 0) {
            // Equal days are allowed: with several accounts a day can have more than one point.
            EXPECT_LE(a[i - 1].x, a[i].x) << i;
        }
    }
}

TEST_F(Frame, ChartSeriesKeysColoursAndValues)
{
    // Bars by month, income and expenses.
    exec(QStringLiteral("UPDATE Berichte SET Zeitraum=4 WHERE BerichtID=4"));
    auto f = Zeige(4, 1);
    ASSERT_EQ(f->Serien.size(), 2);
    EXPECT_EQ(f->Serien[0].titel, QStringLiteral("Einnahmen"));
    EXPECT_EQ(f->Serien[0].farbe, FarbeGruen());
    EXPECT_EQ(f->Serien[1].titel, QStringLiteral("Ausgaben"));
    EXPECT_EQ(f->Serien[1].farbe, FarbeBlauAuswertung());
    for (const TChartSerie& s : f->Serien)
        for (const TChartPunkt& p : s.punkte)
            EXPECT_GE(p.wert, 0);
    EXPECT_TRUE(f->ChartOben->isVisibleTo(f.get()));
    // Marks on every second bar of each set, on its top, none on the bars themselves.
    exec(QStringLiteral("UPDATE Berichte SET Marks=2 WHERE BerichtID=4"));
    auto m = Zeige(4, 1);
    QBarSeries* balken = nullptr;
    QList<QScatterSeries*> marken;
    // The chart mixes the bars with one scatter series per set that carries the marks; the type
    // tells them apart.
    for (QAbstractSeries* a : m->ChartOben->chart()->series()) {
        if (auto* bs = qobject_cast<QBarSeries*>(a))
            balken = bs;
        else if (auto* sc = qobject_cast<QScatterSeries*>(a))
            marken << sc;
    }
    ASSERT_NE(balken, nullptr);
    EXPECT_FALSE(balken->isLabelsVisible());
    ASSERT_EQ(marken.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const QBarSet* set = balken->barSets()[n];
        ASSERT_GE(set->count(), 2);
        // Every second bar from the first: five bars give marks on 0, 2 and 4, which is (5 + 1) /
        // 2 = 3.
        EXPECT_EQ(marken[n]->count(), (set->count() + 1) / 2);
        EXPECT_TRUE(marken[n]->pointLabelsVisible());
        for (int i = 0; i < marken[n]->count(); ++i) {
            // Mark i belongs to bar 2 * i and sits at its height. Months stand at x = 0, 1, 2 and
            // so on; two bars share a width of 0.5, each 0.25 wide, so their centres lie 0.125 to
            // either side. Mark 1 of the first set is at 1.875.
            EXPECT_EQ(marken[n]->at(i).y(), set->at(2 * i));
            // Two sets share the half-wide slot of a month: the first bar left of its centre, the second right.
            EXPECT_NEAR(marken[n]->at(i).x(), 2 * i + (n == 0 ? -0.125 : 0.125), 1e-9);
        }
        // The marks' series would otherwise each add an entry of their own to the legend.
        for (QLegendMarker* lm : m->ChartOben->chart()->legend()->markers(marken[n]))
            EXPECT_FALSE(lm->isVisible());
    }

    // The running total: starts at the balance before the period, ends at the period's end or today.
    exec(QStringLiteral("UPDATE Berichte SET Konto='', Zeitraum=4 WHERE BerichtID=3"));
    auto g = Zeige(3, 1);
    ASSERT_EQ(g->Serien.size(), 1);
    EXPECT_EQ(g->Serien[0].titel, QStringLiteral("Alle angezeigten Konten"));
    EXPECT_TRUE(g->Serien[0].flaeche);
    // The area's marks: labels of invisible points on every second point of its edge.
    exec(QStringLiteral("UPDATE Berichte SET Marks=2 WHERE BerichtID=3"));
    auto gm = Zeige(3, 1);
    QScatterSeries* flaechenMarks = nullptr;
    for (QAbstractSeries* a : gm->ChartOben->chart()->series())
        if (a->objectName() == QLatin1String("MarksFlaeche"))
            flaechenMarks = qobject_cast<QScatterSeries*>(a);
    ASSERT_NE(flaechenMarks, nullptr);
    const QList<TChartPunkt>& kante = gm->Serien[0].punkte;
    ASSERT_GE(kante.size(), 2);
    EXPECT_EQ(flaechenMarks->count(), (kante.size() + 1) / 2);
    EXPECT_TRUE(flaechenMarks->pointLabelsVisible());
    // Mark 1 lies on point 2 of the edge; the points between have no mark.
    EXPECT_DOUBLE_EQ(flaechenMarks->at(1).y(), kante[2].wert);
    for (QLegendMarker* lm : gm->ChartOben->chart()->legend()->markers(flaechenMarks))
        EXPECT_FALSE(lm->isVisible());
    EXPECT_FALSE(gm->ChartOben->grab().isNull()) << "drawn with its marks";

    // A pie of expenses by category lists its points in the legend style, here name and percent.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm=2, Horizontal=2, Horizontal2=0, BetragEinAus=1, Restsumme=0, DiagrammLegende=4, "
                        "Zeitraum=0, Kategorie3='' WHERE BerichtID=1"));
    auto k = Zeige(1, 1);
    ASSERT_EQ(k->Serien.size(), 1);
    QPieSeries* torte = nullptr;
    for (QAbstractSeries* a : k->ChartOben->chart()->series())
        torte = torte ? torte : qobject_cast<QPieSeries*>(a);
    ASSERT_NE(torte, nullptr);
    const QList<QLegendMarker*> eintraege = k->ChartOben->chart()->legend()->markers(torte);
    ASSERT_EQ(eintraege.size(), k->Serien[0].punkte.size());
    ASSERT_GE(eintraege.size(), 2);
    double prozent = 0;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const QString text = eintraege[i]->label();
        EXPECT_TRUE(text.startsWith(k->Serien[0].punkte[i].label + QLatin1Char(' '))) << qPrintable(text);
        ASSERT_TRUE(text.endsWith(QLatin1String(" %"))) << qPrintable(text);
        // The percent is the last word but one: "Miete 25,00 %" gives "25,00". Counting from the
        // end keeps names with spaces from getting in the way, and the German locale reads the
        // decimal comma.
        prozent += QLocale(QLocale::German).toDouble(text.section(QLatin1Char(' '), -2, -2));
        EXPECT_EQ(torte->slices()[i]->label(), k->Serien[0].punkte[i].label) << "the slice keeps its label for the click";
    }
    // Each share is rounded to two decimals and can be off by 0.005, so 0.05 leaves room for ten
    // slices.
    EXPECT_NEAR(prozent, 100, 0.05);

    // The same points as bars: a bar per point in its colour, each its own legend entry.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm=1 WHERE BerichtID=1"));
    auto kb = Zeige(1, 1);
    QStackedBarSeries* gestapelt = nullptr;
    for (QAbstractSeries* a : kb->ChartOben->chart()->series())
        gestapelt = gestapelt ? gestapelt : qobject_cast<QStackedBarSeries*>(a);
    ASSERT_NE(gestapelt, nullptr);
    const QList<TChartPunkt>& punkte = kb->Serien[0].punkte;
    ASSERT_GE(punkte.size(), 2);
    ASSERT_EQ(gestapelt->barSets().size(), punkte.size());
    for (qsizetype i = 0; i < punkte.size(); ++i) {
        QBarSet* set = gestapelt->barSets()[i];
        EXPECT_EQ(set->color(), punkte[i].farbe);
        EXPECT_TRUE(set->label().startsWith(punkte[i].label + QLatin1Char(' '))) << qPrintable(set->label());
        // Set i has its value at position i and 0 elsewhere: three points a, b, c give (a, 0, 0),
        // (0, b, 0) and (0, 0, c). Stacked, one bar shows at each position, and it can have its
        // own colour and legend entry.
        for (int x = 0; x < set->count(); ++x)
            EXPECT_DOUBLE_EQ(set->at(x), x == i ? punkte[i].wert : 0.0);
    }
    EXPECT_NE(gestapelt->barSets()[0]->color(), gestapelt->barSets()[1]->color());

    // As a line: the legend lists the points in their colours, the line's own entry is hidden.
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm=3 WHERE BerichtID=1"));
    auto kl = Zeige(1, 1);
    QStringList legende;
    for (QAbstractSeries* a : kl->ChartOben->chart()->series())
        for (QLegendMarker* lm : kl->ChartOben->chart()->legend()->markers(a))
            if (lm->isVisible()) {
                // A visible entry must come from a helper series named "LegendePunkt"; the line's
                // own entry is hidden and does not get here.
                EXPECT_EQ(a->objectName(), QStringLiteral("LegendePunkt"));
                legende << lm->label();
            }
    ASSERT_FALSE(kl->Serien.isEmpty());
    ASSERT_GE(legende.size(), 2);
    ASSERT_EQ(legende.size(), kl->Serien[0].punkte.size());
    EXPECT_TRUE(legende[1].startsWith(kl->Serien[0].punkte[1].label + QLatin1Char(' '))) << qPrintable(legende[1]);
    EXPECT_FALSE(kl->ChartOben->grab().isNull());

    // Over time: split by a second grouping the legend lists the series, else the points (months).
    const auto sichtbareLegende = [](TFrameAuswertung& fr) {
        // Entries of the helper series get the prefix "Punkt ", so the lists below tell whether
        // the legend names series or points. Hidden entries are left out.
        QStringList texte;
        for (QAbstractSeries* a : fr.ChartOben->chart()->series())
            for (QLegendMarker* lm : fr.ChartOben->chart()->legend()->markers(a))
                if (lm->isVisible())
                    texte << (a->objectName() == QLatin1String("LegendePunkt") ? QStringLiteral("Punkt ") : QString()) + lm->label();
        return texte;
    };
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm=3, Horizontal=9, Horizontal2=8, DiagrammLegende=0 WHERE BerichtID=4"));
    auto zs = Zeige(4, 1);
    ASSERT_EQ(zs->Serien.size(), 2);
    EXPECT_EQ(sichtbareLegende(*zs), (QStringList{QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")}));
    // Dropping the second grouping switches the legend from the two series to the months.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal2=0 WHERE BerichtID=4"));
    auto zp = Zeige(4, 1);
    ASSERT_FALSE(zp->Serien.isEmpty());
    QStringList monate;
    for (const TChartPunkt& p : zp->Serien[0].punkte)
        monate << QStringLiteral("Punkt ") + p.label;
    ASSERT_GE(monate.size(), 2);
    EXPECT_EQ(sichtbareLegende(*zp), monate);

    // No payee in any booking: no series.
    exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID=0"));
    exec(QStringLiteral("UPDATE Berichte SET Zeitraum=4, Empfaenger='' WHERE BerichtID=6"));
    // The payees are taken from all bookings for this part, so it has to stay at the end of the
    // test.
    auto h = Zeige(6, 1);
    EXPECT_TRUE(h->Serien.isEmpty());
}

// "Ausgaben nach Kategorie im Monatsvergleich" reads the kept month sums, and its bars are to the cent
// the expenses summed apart from the bookings, month by month and category by category: split parts
// in place of their parents, transfers, balances and points accounts left out, planned rows in, over
// several accounts, after a back-dated change and deletions. Each category with expenses in the
// twelve months is one set of bars stacked on the months; no empty set stands beside them.
TEST_F(Frame, MonthComparisonFromTheKeptSumsIsTheBookingsToTheCent)
{
    // Day, month, year in this order, unlike QDate.
    const auto tag = [](int t, int m, int j) { return toDayNumber(QDate(j, m, t)); };
    // The name goes into the statement between quotes, so it must not contain an apostrophe. The
    // arguments are filled in by placeholder: standort is %5 and comes before the category,
    // although it is the last parameter.
    const auto neu = [](int id, int konto, double valuta, double betrag, int kat, const char* name, int art, int standort) {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, "
                            "KategorieID1, Kategorie1, Art, EmpfAdressID) VALUES (%1, %2, 'x', %3, %3, %4, %5, 0, %6, '%7', %8, 0)")
                 .arg(id).arg(konto).arg(valuta, 0, 'f', 0).arg(betrag, 0, 'f', 2).arg(standort).arg(kat).arg(QLatin1String(name)).arg(art));
    };
    // The months run from July 2023 to June 2024. This row and the next are inside and counted;
    // the trailing notes name the reason the others are left out, except for the planned one,
    // which counts.
    neu(60001, testdb::Kreditkarte, tag(9, 2, 2024), -42.17, testdb::Drogerie, "Drogerie", 0, 3);
    neu(60002, testdb::Bargeld, tag(28, 9, 2023), -12.34, testdb::Supermarkt, "Supermarkt", 0, 3);
    neu(60003, testdb::Giro, tag(2, 3, 2024), -999.99, testdb::Supermarkt, "Supermarkt", 4, 3);             // an opening balance
    neu(60004, testdb::Punktekonto, tag(5, 3, 2024), -55.55, testdb::Supermarkt, "Supermarkt", 0, 3);       // points
    neu(60005, testdb::OnlineGiro, tag(11, 4, 2024), -7.01, testdb::Supermarkt, "Supermarkt", 0, 2);        // planned
    neu(60006, testdb::Giro, tag(30, 6, 2023), -31.00, testdb::Supermarkt, "Supermarkt", 0, 3);             // before the months
    // Back-dated: a June booking goes to January with another amount; a split part changes its category.
    exec(QStringLiteral("UPDATE Buchung SET Valuta=%1, BetragEUR=-77.77 WHERE BuchungID=(SELECT Min(BuchungID) FROM Buchung WHERE "
                        "KategorieID1=%2 AND Valuta>=%3)")
             .arg(tag(20, 1, 2024)).arg(testdb::Supermarkt).arg(tag(1, 6, 2024)));
    // Changes the category of one part of a split booking, so its amount has to leave the sum kept
    // for one category and join another.
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1=%1, Kategorie1='Supermarkt' WHERE BuchungID=%2").arg(testdb::Supermarkt).arg(testdb::SplittTeil2));
    // The earliest rent goes, and with it the earliest date of its sum.
    exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID=(SELECT BuchungID FROM Buchung WHERE KategorieID1=%1 ORDER BY Valuta LIMIT 1)").arg(testdb::Miete));

    std::map<std::pair<qint64, qint64>, qint64> apart; // (category, month) -> cents
    {
        // von counts, bis does not: 30 June 2024 is the last day and 30 June 2023 is out.
        const double von = tag(1, 7, 2023), bis = tag(1, 7, 2024);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The query fetches the bookings without a filter; the conditions are applied in the loop,
        // apart from the report's own SQL.
        ASSERT_TRUE(entities::OpenBound(q.get(), QStringLiteral("SELECT b.Valuta, Round(b.BetragEUR * 100), b.KategorieID1, b.Standort, IFNULL(b.Art, 0), "
                                                                "k.KontoTyp FROM Buchung b JOIN KontoIntern k ON k.KontoID = b.KontoID"), {}));
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            const double valuta = d->FieldAt(r, 0).AsFloat();
            const qint64 cent = std::llround(d->FieldAt(r, 1).AsFloat());
            const int kat = d->FieldAt(r, 2).AsInteger(), standort = d->FieldAt(r, 3).AsInteger(), art = d->FieldAt(r, 4).AsInteger();
            // Skips what the comparison leaves out: other days, income and zero, categories below
            // 100, Standort below 2, what does not count as income or expense, and accounts of
            // type 601.
            if (valuta < von || valuta >= bis || cent >= 0 || kat < 100 || standort < 2 || !entities::ZaehltAlsEinnahmeAusgabe(kat, art)
                || d->FieldAt(r, 5).AsInteger() == 601)
                continue;
            const QDate t = dateFromDayNumber(valuta);
            // The key is the first of the month as a day number, and the sign is turned: -42.17 on
            // 9 February 2024 adds 4217 to its category under 1 February 2024.
            apart[{kat, qint64(toDayNumber(QDate(t.year(), t.month(), 1)))}] -= cent;
        }
    }
    ASSERT_GT(apart.size(), 10u);

    TBerichtFilter filter;
    B()->BuildFilterSql(5, filter);
    ASSERT_TRUE(B()->Seek(5));
    // Without this the later comparison could pass on a chart drawn straight from the bookings.
    EXPECT_TRUE(B()->AusMonatssummen(filter, 0, 3, 9)) << "the kept sums answer it";
    auto f = Zeige(5, 1);
    std::map<std::pair<qint64, qint64>, qint64> gezeigt;
    for (const TChartSerie& s : f->Serien) {
        EXPECT_FALSE(s.punkte.isEmpty()) << qPrintable(s.titel);
        // The series key holds the category id and x the month's first day, which matches the keys
        // of apart.
        for (const TChartPunkt& p : s.punkte)
            gezeigt[{s.key.toLongLong(), qint64(p.x)}] += toCents(p.wert);
    }
    // Comparing whole maps also catches a category or month that stands in one of them alone.
    EXPECT_EQ(gezeigt, apart);

    QStackedBarSeries* balken = nullptr;
    for (QAbstractSeries* a : f->ChartOben->chart()->series())
        balken = balken ? balken : qobject_cast<QStackedBarSeries*>(a);
    ASSERT_NE(balken, nullptr) << "the categories stand on each other";
    ASSERT_EQ(balken->barSets().size(), f->Serien.size());
    for (qsizetype i = 0; i < f->Serien.size(); ++i)
        EXPECT_EQ(balken->barSets()[i]->label(), f->Serien[i].titel);
}

TEST(Chart, RestsummeInCentsAndLabelsAsTheyAre)
{
    TErgebnis r;
    r.spalten = {"KategorieID1", "SortierID", "Kategorie1", "SumBetragEUR", "Einnahmen", "Ausgaben"};
    // 4.99 % and 5 % of 100.00.
    r.zeilen = {{121, 120, "Miete", 90.01, 0.0, 90.01}, {131, 130, "Kind's Essen", 4.99, 0.0, 4.99}, {143, 140, "Drogerie", 5.00, 0.0, 5.0}};
    // The amounts add up to 100.00, so restsumme 5 sets the line at 5.00. 4.99 falls below it and
    // goes into "Restsumme"; 5.00 is exactly on it and stays. The rest is put at the end, which
    // moves "Drogerie" up to place 1.
    TChartEinstellungen e;
    e.form = 2;
    e.horizontal = 2;
    e.horizontal2 = 0;
    e.betragEinAus = 1;
    e.restsumme = 5;
    QList<TChartSerie> s = BaueChart(e, r, {});
    ASSERT_EQ(s.size(), 1);
    ASSERT_EQ(s[0].punkte.size(), 3);
    EXPECT_EQ(s[0].punkte[2].label, QStringLiteral("Restsumme"));
    EXPECT_DOUBLE_EQ(s[0].punkte[2].wert, 4.99);
    EXPECT_EQ(s[0].punkte[1].label, QStringLiteral("Drogerie"));
    // With 0 nothing is gathered: the three points come in the order of the result, the label with
    // its apostrophe unchanged.
    e.restsumme = 0;
    s = BaueChart(e, r, {});
    ASSERT_EQ(s[0].punkte.size(), 3);
    EXPECT_EQ(s[0].punkte[1].label, QStringLiteral("Kind's Essen"));
    EXPECT_EQ(s[0].punkte[0].farbe, PaletteFarbe(0));
    EXPECT_EQ(PaletteFarbe(30), PaletteFarbe(0));
}

TEST(Chart, LegendTextsPerStyle)
{
    TChartEinstellungen e;
    e.horizontal = 2;
    // With a total of 4938 the share is 1234.5 / 4938 = 25 %, without the amount's minus sign.
    // Styles 5 and 6 show the point's x, here 3.
    const TChartPunkt p{3, -1234.5, QStringLiteral("Miete"), {}};
    const struct {
        int stil;
        const char* text;
    } faelle[] = {{0, "Miete"},         {1, "-1.234,50 Miete"}, {2, "Miete -1.234,50"}, {3, "25,00 % Miete"},
                  {4, "Miete 25,00 %"}, {5, "3"},               {6, "3"}};
    for (const auto& f : faelle)
        EXPECT_EQ(LegendenText(e, p, f.stil, 4938), QString::fromUtf8(f.text)) << f.stil;
    // With a time grouping x is a day number, and style 6 writes it as a date.
    e.horizontal = 9;
    const TChartPunkt monat{toDayNumber(QDate(2026, 3, 1)), 10, QStringLiteral("Mär 26"), {}};
    EXPECT_EQ(LegendenText(e, monat, 6, 10), QStringLiteral("01.03.26"));
    EXPECT_EQ(LegendenText(e, monat, 3, 0), QStringLiteral("0,00 % Mär 26")) << "no total, no share";
}

TEST_F(Frame, ChartPointWithApostropheNarrowsTheLowerGridExactly)
{
    exec(QStringLiteral("UPDATE Kategorie SET Kategoriename='Kind''s Zimmer' WHERE KategorieID=131"));
    // Bookings keep their own copy of the category's name, so both tables are changed together.
    exec(QStringLiteral("UPDATE Buchung SET Kategorie1='Kind''s Zimmer' WHERE KategorieID1=131"));
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm=1, Horizontal=2, Horizontal2=1, DetailBerichtArt=1, Zeitraum=0, Kategorie3='' WHERE BerichtID=1"));
    auto f = Zeige(1, 1);
    ASSERT_GT(f->ModellUnten->Datenzeilen(), 0);
    f->ChartPunktKlick(QStringLiteral("Kind's Zimmer"), 0);
    const int n = f->ModellUnten->Datenzeilen();
    // The expected count goes by id, so it does not depend on how the name is quoted.
    EXPECT_EQ(n, scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1=131 AND Standort>1 AND KontoID IN "
                                       "(SELECT KontoID FROM KontoIntern WHERE Kontotyp<>601) AND BetragEUR<0"))
                     .toInt());
    EXPECT_GT(n, 0);
}

TEST_F(Frame, UpperGridSortedAndGroupedByDate)
{
    // Payees in the report's sort order.
    for (const int sort : {1, 2}) {
        exec(QStringLiteral("UPDATE Berichte SET Horizontal=1, Horizontal2=0, BerichtForm=0, Zeitraum=4, BerichtSort=%1 WHERE BerichtID=8").arg(sort));
        auto f = Zeige(8, 1);
        ASSERT_GE(f->ModellOben->Datenzeilen(), 2);
        const QString erster = f->ModellOben->data(f->ModellOben->index(0, 0), Qt::EditRole).toString();
        // Row Datenzeilen() - 1 is the last data row; the sum row after it is not compared.
        const QString letzter = f->ModellOben->data(f->ModellOben->index(f->ModellOben->Datenzeilen() - 1, 0), Qt::EditRole).toString();
        EXPECT_EQ(QString::localeAwareCompare(erster, letzter) < 0, sort == 1) << erster.toStdString() << " " << letzter.toStdString();
    }
    // Months by category: each month headed, every row below its head; weeks stay without heads.
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=9, Horizontal2=3, BerichtForm=0, Zeitraum=4, Kategorie1='' WHERE BerichtID=7"));
    auto f = Zeige(7, 1);
    ASSERT_TRUE(f->DBGridOben->isVisibleTo(f.get()));
    TErgebnisModell* m = f->ModellOben;
    ASSERT_GT(m->Datenzeilen(), 0);
    QString kopf;
    int koepfe = 0;
    // The last row is the sum, so the loop stops before it. A negative result row marks a head;
    // the text found there must fit each data row until the next head.
    for (int r = 0; r < m->rowCount() - 1; ++r) {
        const int zeile = m->ErgebnisZeile(r);
        if (zeile < 0) {
            kopf = m->data(m->index(r, 0), Qt::DisplayRole).toString();
            ++koepfe;
            continue;
        }
        const QDate d = dateFromDayNumber(m->Ergebnis().Wert(zeile, QStringLiteral("Datum")).toDouble());
        EXPECT_EQ(kopf, QStringLiteral("Werte im Monat ") + germanLocale().toString(d, QStringLiteral("MMMM yyyy")));
    }
    EXPECT_GE(koepfe, 1);
    EXPECT_EQ(m->rowCount() - 1 - koepfe, m->Datenzeilen());
    // Below, the same groups by date whatever order the query gave: oldest first, or newest first.
    for (const int sort : {0, 1, 2}) {
        SCOPED_TRACE(sort);
        // Sort='Kategorie1' asks for an order by category, which would spread a month's bookings
        // over the list. The grouped grid has to bring them into date order all the same, newest
        // first for BerichtSort 2 and oldest first for 0 and 1.
        exec(QStringLiteral("UPDATE Berichte SET DetailBerichtArt=1, BerichtSort=%1, Sort='Kategorie1' WHERE BerichtID=7").arg(sort));
        auto u = Zeige(7, 1);
        TErgebnisModell* mu = u->ModellUnten;
        ASSERT_GT(mu->Datenzeilen(), 1);
        QStringList koepfeUnten;
        // The start value lies far beyond the dates, on the side where the order begins, so the
        // first row passes.
        double vorher = sort == 2 ? 1e9 : -1e9;
        for (int r = 0; r < mu->rowCount(); ++r) {
            const int zeile = mu->ErgebnisZeile(r);
            if (zeile < 0) {
                const QString t = mu->data(mu->index(r, 0), Qt::DisplayRole).toString();
                if (!t.isEmpty())
                    koepfeUnten << t;
                continue;
            }
            const double tag = mu->Ergebnis().Wert(zeile, QStringLiteral("Datum")).toDouble();
            EXPECT_TRUE(sort == 2 ? tag <= vorher : tag >= vorher) << r;
            vorher = tag;
        }
        // A group split in two would repeat its head, and the set would be smaller than the list.
        EXPECT_EQ(QSet<QString>(koepfeUnten.begin(), koepfeUnten.end()).size(), koepfeUnten.size()) << koepfeUnten.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(koepfeUnten.size(), 2);
    }
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=8, DetailBerichtArt=0, BerichtSort=0, Sort='' WHERE BerichtID=7"));
    auto w = Zeige(7, 1);
    EXPECT_EQ(w->ModellOben->rowCount() - 1, w->ModellOben->Datenzeilen());
}

TEST_F(Frame, LineChartClickGoesToThatDaysBookings)
{
    exec(QStringLiteral("UPDATE Berichte SET BerichtForm=3, Horizontal=7, Horizontal2=1, DetailBerichtArt=1, Konto='', Zeitraum=4 WHERE BerichtID=3"));
    auto f = Zeige(3, 1);
    ASSERT_FALSE(f->Serien.isEmpty());
    ASSERT_GT(f->ModellUnten->Datenzeilen(), 1);
    // The last booking day of the lower grid, so that the grid has to move.
    const TErgebnis& e = f->ModellUnten->Ergebnis();
    // The latest booking day, without the time of day.
    double tag = 0;
    for (int r = 0; r < e.Anzahl(); ++r)
        tag = std::max(tag, std::floor(e.Wert(r, QStringLiteral("Datum")).toDouble()));
    f->ChartPunktKlick(QString(), tag);
    // A click with a day and no label sets the grid's current row to a booking of that day.
    const QModelIndex i = f->DBGridUnten->currentIndex();
    ASSERT_TRUE(i.isValid());
    EXPECT_EQ(dateFromDayNumber(e.Wert(f->ModellUnten->ErgebnisZeile(i.row()), QStringLiteral("Datum")).toDouble()), dateFromDayNumber(tag));
    // Marks on every second point of the line, the stairs' doubled points without.
    exec(QStringLiteral("UPDATE Berichte SET Marks=2, Gestuft=1, Gesamtverlauf=0 WHERE BerichtID=3"));
    auto g = Zeige(3, 1);
    QXYSeries* linie = nullptr;
    int serie = 0;
    for (QAbstractSeries* a : g->ChartOben->chart()->series()) {
        // serie runs along with the chart's series, so that the data belong to the line found.
        // Three points are needed for a second mark to exist.
        if (auto* l = qobject_cast<QLineSeries*>(a); l && g->Serien.value(serie).punkte.size() >= 3) {
            linie = l;
            break;
        }
        ++serie;
    }
    ASSERT_NE(linie, nullptr);
    QList<int> markiert;
    // The marks are label settings of single points of the line, not a series of their own.
    for (int i = 0; i < linie->count(); ++i)
        if (linie->pointConfiguration(i).value(QXYSeries::PointConfiguration::LabelVisibility).toBool())
            markiert << i;
    EXPECT_EQ(markiert.size(), (g->Serien[serie].punkte.size() + 1) / 2);
    // A stepped line has one extra point between two data points, so data point n is at index 2n
    // and the marks lie at 0, 4, 8 and so on.
    EXPECT_EQ(markiert.value(0), 0);
    EXPECT_EQ(markiert.value(1), 4); // point 2: after two stair steps and point 1
    // A day without bookings leaves the grid where it is.
    f->ChartPunktKlick(QString(), toDayNumber(QDate(1990, 1, 1)));
    EXPECT_EQ(f->DBGridUnten->currentIndex(), i);
}

TEST_F(Frame, SelectionBarPeriodAndChoices)
{
    exec(QStringLiteral("UPDATE Berichte SET Horizontal=1, Horizontal2=0, BerichtForm=0, Zeitraum=4, Konto='', Kategorie1='' WHERE BerichtID=8"));
    auto f = Zeige(8, 1);
    // A free period in a wide bar keeps the previous period's dates.
    f->resize(1600, 700);
    f->show();
    // A free period is handled differently while the date fields are hidden, so they are made
    // visible first, by the width rule for 1600.
    f->pnlZeitraumDetails->setVisible(ZeitraumDetailsPassen(f->pnlKonto->width(), 1600));
    f->ZeitraumGewaehlt(11);
    // Unlike the narrowing, a choice in the bar is written to the row. The dates of period 4
    // become those of the free period: 1 January to 31 December 2024, both days included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zeitraum FROM Berichte WHERE BerichtID=8")).toInt(), 11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DatumMin FROM Berichte WHERE BerichtID=8")).toDouble(), toDayNumber(QDate(2024, 1, 1)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DatumMax FROM Berichte WHERE BerichtID=8")).toDouble(), toDayNumber(QDate(2024, 12, 31)));
    // "bis" equal to "von" is ignored; a later one is written.
    f->ZeitraumDatenGeaendert(toDayNumber(QDate(2024, 3, 1)), toDayNumber(QDate(2024, 3, 1)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DatumMin FROM Berichte WHERE BerichtID=8")).toDouble(), toDayNumber(QDate(2024, 1, 1)));
    f->ZeitraumDatenGeaendert(toDayNumber(QDate(2024, 3, 1)), toDayNumber(QDate(2024, 3, 31)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DatumMin FROM Berichte WHERE BerichtID=8")).toDouble(), toDayNumber(QDate(2024, 3, 1)));
    // A free period in a narrow bar sends the user to the customising dialog's period page.
    f->pnlZeitraumDetails->hide();
    exec(QStringLiteral("UPDATE Berichte SET Zeitraum=4 WHERE BerichtID=8"));
    // An account chosen, then "Alle"; the category "Alle" when already empty writes nothing.
    f->KontoGewaehlt(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID=8")).toString(), QStringLiteral("(1)"));
    // Code 0 means "Alle" and empties the column instead of storing "(0)".
    f->KontoGewaehlt(0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID=8")).toString(), QString());
    const QString vorher = Zeile(8);
    f->KategorieGewaehlt(0);
    EXPECT_EQ(Zeile(8), vorher);
    EXPECT_TRUE(f->pnlKonto->isVisibleTo(f.get())); // many money accounts
}

TEST(AuswahlLeiste, Texts)
{
    const QList<std::pair<int, QString>> konten{{1, "Giro"}, {2, "Sparbuch"}, {3, "Bargeld"}};
    // Seven units a character in place of font metrics, so that the results do not depend on an
    // installed font.
    const auto breite = [](const QString& t) { return int(t.size()) * 7; };
    EXPECT_EQ(KontoAuswahlText(konten, QString(), breite, 100), QStringLiteral("Alle"));
    // A single account is named even if it does not fit: "Sparbuch" takes 56 and 10 are allowed.
    EXPECT_EQ(KontoAuswahlText(konten, QStringLiteral("(2)"), breite, 10), QStringLiteral("Sparbuch"));
    EXPECT_EQ(KontoAuswahlText(konten, QStringLiteral("(2,1)"), breite, 500), QStringLiteral("Giro, Sparbuch"));
    // The names come in the order of the account list, not of the stored one. "Giro, Sparbuch"
    // measures 98 and is still replaced at 100, so some margin is needed besides the text.
    EXPECT_EQ(KontoAuswahlText(konten, QStringLiteral("(2,1)"), breite, 100), QStringLiteral("Auswahl"));
    EXPECT_EQ(KategorieAuswahlText({}, QString(), false, true, true, breite, 100), QStringLiteral("Alle (inkl. Splitbuchungen, Umbuchungen)"));
    EXPECT_EQ(KategorieSuffix(true, false, false), QStringLiteral(" (inkl. \"Keine\")"));
    const QList<std::pair<int, QString>> kat{{121, "Miete"}, {131, "Supermarkt"}};
    EXPECT_EQ(KategorieAuswahlText(kat, QStringLiteral("(121,131)"), false, false, false, breite, 1000), QStringLiteral("Miete, Supermarkt"));
    // The names would take 17 * 7 = 119, so "Auswahl" replaces them; the suffix is kept whatever
    // its length.
    EXPECT_EQ(KategorieAuswahlText(kat, QStringLiteral("(121,131)"), false, true, false, breite, 100), QStringLiteral("Auswahl (inkl. Splitbuchungen)"));
    // Id 999 is not in kat, which leaves no name and the suffix alone.
    EXPECT_EQ(KategorieAuswahlText(kat, QStringLiteral("(999)"), true, false, false, breite, 100), QStringLiteral(" (inkl. \"Keine\")"));
    EXPECT_TRUE(ZeitraumDetailsPassen(160, 1000));
    EXPECT_FALSE(ZeitraumDetailsPassen(160, 800));
}

} // namespace
