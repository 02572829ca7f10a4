// The payout rows' 100 % rule, removal and limits, through the raster and through the grid's model
// (the editors' path): both must give the same rows.
#include "financing/calculators/payouts/TeilZGrid.h"

#include "base/NumberDate.h"
#include "financing/engine/uFinanzSettings.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
const double kVertrag = dn(2026, 2, 1);

void setup(TTeilZRaster& r, double basis = 100000)
{
    r.Basis = basis;
    r.ErstesDatum = r.UntereGrenze = kVertrag;
}

// Rows as "share@month" (dates are the first of a 2026 month), e.g. "50@3 30@4 20@7".
void lade(TTeilZRaster& r, const std::vector<std::pair<double, int>>& rows)
{
    std::vector<TDatumWert> v;
    for (auto [p, m] : rows)
        v.push_back({dn(2026, m, 1), p, {}});
    r.Fuellen(v);
    r.Normalisieren();
}

QString zeilen(const TTeilZRaster& r)
{
    QStringList out;
    for (const TDatumWert& t : r.Teilzahlungen())
        out << QStringLiteral("%1@%2").arg(t.Wert, 0, 'g', 8).arg(dateFromDayNumber(t.Datum).month());
    return out.join(QLatin1Char(' '));
}

enum class Wert { Prozent, Betrag };
struct Fall {
    const char* name;
    std::vector<std::pair<double, int>> vorher;
    int zeile;
    Wert art;
    double wert;
    const char* nachher;
};

// The cases of the payout rules; the same table runs through the raster and the model.
const std::vector<Fall> kFaelle = {
    {"leer: erste Zeile 100 %", {}, 0, Wert::Prozent, 0, "100@2"},
    {"100 auf 60: neue Zeile mit 40 am selben Datum", {{100, 3}}, 1, Wert::Prozent, 60, "60@3 40@3"},
    {"60/40, erste auf 70: erste wird gekappt", {{60, 3}, {40, 4}}, 1, Wert::Prozent, 70, "60@3 40@4"},
    {"60/60: zweite wird 40", {{60, 3}, {40, 4}}, 2, Wert::Prozent, 60, "60@3 40@4"},
    {"50/30/20, erste auf 40: letzte wird 30", {{50, 3}, {30, 4}, {20, 7}}, 1, Wert::Prozent, 40, "40@3 30@4 30@7"},
    {"50/30, erste gewählt: zweite wird 50", {{50, 3}, {50, 4}}, 1, Wert::Prozent, 50, "50@3 50@4"},
    {"50/30/20, zweite auf 0: nimmt Datum der dritten", {{50, 3}, {30, 4}, {20, 7}}, 2, Wert::Prozent, 0, "50@3 50@7"},
    {"50/30/20, dritte auf 0: zweite wird 50", {{50, 3}, {30, 4}, {20, 7}}, 3, Wert::Prozent, 0, "50@3 50@4"},
    {"einzige Zeile auf 0 bleibt 100", {{100, 3}}, 1, Wert::Prozent, 0, "100@3"},
    {"Anteil unter der letzten Zeile wird auf 0 gekappt", {{60, 3}, {40, 4}}, 3, Wert::Prozent, 10, "60@3 40@4"},
    {"Betrag 25.000 in Zeile 1 wird 25 %", {{100, 3}}, 1, Wert::Betrag, 25000, "25@3 75@3"},
    {"Betrag 0 entfernt die Zeile", {{50, 3}, {50, 4}}, 2, Wert::Betrag, 0, "100@3"},
};

class TeilZ : public ::testing::TestWithParam<bool> {};

} // namespace

TEST_P(TeilZ, RulesGiveTheSameRowsThroughRasterAndModel)
{
    const bool model = GetParam();
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        TTeilZRaster r;
        setup(r);
        if (!f.vorher.empty())
            lade(r, f.vorher);
        TTeilZModel m(r);
        if (f.zeile == 0) {
            r.Normalisieren();
        } else if (model) {
            const int col = f.art == Wert::Prozent ? TTeilZModel::Prozent : TTeilZModel::Betrag;
            m.setData(m.index(f.zeile - 1, col), f.wert);
        } else {
            r.SetAktuelleZeile(f.zeile);
            const bool ok = f.art == Wert::Prozent ? r.SetzeProzent(f.zeile, f.wert) : r.SetzeBetrag(f.zeile, f.wert);
            if (ok)
                r.Normalisieren();
        }
        EXPECT_EQ(zeilen(r), QString::fromUtf8(f.nachher));
        EXPECT_NEAR(r.Summe(), 100.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, TeilZ, ::testing::Values(false, true), [](const auto& i) {
    return i.param ? std::string("Modell") : std::string("Raster");
});

TEST(TeilZRaster, FirstRowAmountsFollowTheBaseNotTheShares)
{
    TTeilZRaster r;
    setup(r, 200000);
    r.Normalisieren();
    EXPECT_EQ(r.Zeile(1).Datum, kVertrag);
    EXPECT_DOUBLE_EQ(r.Zeile(1).Betrag, 200000);
    r.SetAktuelleZeile(1);
    r.SetzeProzent(1, 60);
    r.Normalisieren();
    r.Basis = 150000;
    r.Normalisieren();
    EXPECT_DOUBLE_EQ(r.Zeile(1).Betrag, 90000);
    EXPECT_DOUBLE_EQ(r.Zeile(2).Betrag, 60000);
    EXPECT_DOUBLE_EQ(*r.Zeile(1).Prozent, 60);
}

TEST(TeilZRaster, FinancedDisagioBaseGivesTheShownAmount)
{
    // 2 % financed disagio on 100,000: the base is 98,000.
    TTeilZRaster r;
    setup(r, 100000 - 2000);
    lade(r, {{50, 3}, {50, 6}});
    EXPECT_DOUBLE_EQ(r.Zeile(1).Betrag, 49000);
}

TEST(TeilZRaster, DatesMoveToTheThirtiethAndIntoTheLimits)
{
    TTeilZRaster r;
    setup(r);
    r.ObereGrenze = dn(2030, 1, 1);
    lade(r, {{50, 3}, {50, 4}});
    r.SetzeDatum(2, dn(2026, 5, 31));
    EXPECT_EQ(r.Zeile(2).Datum, dn(2026, 5, 30));
    r.SetzeDatum(1, dn(2025, 12, 1));
    r.SetzeDatum(2, dn(2031, 1, 1));
    r.Normalisieren();
    EXPECT_EQ(r.Zeile(1).Datum, kVertrag);
    EXPECT_EQ(r.Zeile(2).Datum, dn(2030, 1, 1));
    // A host that keeps the 31st (the insurance-backed loan).
    r.Tag31Auf30 = false;
    r.SetzeDatum(2, dn(2026, 5, 31));
    EXPECT_EQ(r.Zeile(2).Datum, dn(2026, 5, 31));
}

TEST(TeilZRaster, ARemainderGetsTheFifteenthRowAndIsCollected)
{
    TTeilZRaster r;
    setup(r);
    std::vector<std::pair<double, int>> rows;
    for (int i = 0; i < 13; ++i)
        rows.push_back({7, 3});
    rows.push_back({9, 4});
    lade(r, rows);
    ASSERT_EQ(r.LetzteZeile(), 14);
    r.SetAktuelleZeile(14);
    r.SetzeProzent(14, 5);
    r.Normalisieren();
    EXPECT_EQ(r.LetzteZeile(), 15);
    EXPECT_DOUBLE_EQ(*r.Zeile(15).Prozent, 4);
    EXPECT_EQ(r.Zeile(15).Datum, dn(2026, 4, 1));
    EXPECT_EQ(r.Teilzahlungen().size(), 15u);
    EXPECT_GE(r.ZeilenAnzahl(), 16); // and an empty row below for the next one
}

TEST(TeilZRaster, TwentyLoadedPayoutsAreKeptThroughASave)
{
    TTeilZRaster r;
    setup(r);
    std::vector<TDatumWert> v;
    for (int i = 0; i < 20; ++i)
        v.push_back({dn(2026, 3, 1) + i * 30, 5, QStringLiteral("Rate %1").arg(i + 1)});
    r.Fuellen(v);
    r.Normalisieren();
    const auto back = r.Teilzahlungen();
    ASSERT_EQ(back.size(), 20u);
    EXPECT_EQ(back[19].Kommentar, QStringLiteral("Rate 20"));
    EXPECT_EQ(back[19].Datum, v[19].Datum);
    TTeilZModel m(r);
    EXPECT_EQ(m.rowCount(), 21);
}

TEST(TeilZRaster, EditableRowsAndDateOrder)
{
    TTeilZRaster r;
    setup(r);
    lade(r, {{50, 7}, {50, 3}});
    EXPECT_TRUE(r.KannBearbeiten(1));
    EXPECT_TRUE(r.KannBearbeiten(3));
    EXPECT_FALSE(r.KannBearbeiten(4)); // row 3 is still empty
    r.NachDatumSortieren();
    EXPECT_EQ(zeilen(r), QStringLiteral("50@3 50@7"));
}

TEST(TeilZGrid, ModelPassesTheTesterAndTheHeaderSorts)
{
    TTeilZGrid g(true);
    setup(g.Raster());
    lade(g.Raster(), {{40, 7}, {60, 3}});
    g.Model()->Aktualisieren();
    QAbstractItemModelTester tester(g.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(g.Model()->index(0, 1).data().toString(), QStringLiteral("40,00000%"));
    EXPECT_TRUE(g.Model()->index(0, 2).data().toString().startsWith(QStringLiteral("40.000,00")));
    emit g.View()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(g.Model()->index(0, 1).data().toString(), QStringLiteral("60,00000%"));
    g.Normalisieren();
    EXPECT_EQ(g.LSumme->text(), FormatFinanzBetrag(100000));
}

TEST(TeilZGrid, ScreenGrab)
{
    TTeilZGrid g(true);
    setup(g.Raster(), 98000);
    std::vector<TDatumWert> v{{dn(2026, 3, 1), 30, QStringLiteral("Bodenplatte")},
                              {dn(2026, 6, 1), 40, QStringLiteral("Rohbau")},
                              {dn(2026, 10, 1), 30, QStringLiteral("Bezugsfertig")}};
    g.Raster().Fuellen(v);
    g.Normalisieren();
    g.resize(640, 380);
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(g.grab().save(QStringLiteral(PX_SCREENS_DIR "/teilauszahlungen.png")));
}

// The selected cell shows the window colour instead of the highlight, light grey while disabled.
TEST(TeilZGrid, SelectedCellIsPaintedWithoutTheHighlight)
{
    TTeilZGrid g(false);
    setup(g.Raster());
    lade(g.Raster(), {{60, 3}, {40, 7}});
    g.Model()->Aktualisieren();
    QPalette pal = g.palette();
    pal.setColor(QPalette::Highlight, Qt::red);
    pal.setColor(QPalette::Window, QColor(250, 250, 240));
    pal.setColor(QPalette::Base, Qt::white);
    g.setPalette(pal);
    g.resize(640, 240);
    QTableView* v = g.View();
    // Selected without becoming current: no editor opens over it.
    const QModelIndex zelle = g.Model()->index(1, TTeilZModel::Bemerkung);
    v->selectionModel()->select(zelle, QItemSelectionModel::ClearAndSelect);
    auto farbe = [&](const QModelIndex& i) {
        const QImage bild = v->viewport()->grab().toImage();
        const QRect r = v->visualRect(i);
        return bild.pixelColor(r.right() - 4, r.bottom() - 4);
    };
    EXPECT_EQ(farbe(zelle), QColor(250, 250, 240));
    EXPECT_EQ(farbe(g.Model()->index(0, TTeilZModel::Bemerkung)), QColor(Qt::white));
    g.SetGridEnabled(false);
    EXPECT_EQ(farbe(zelle), QColor(218, 218, 218));
}

// Return in an editor takes the value and edits the next cell; scrolling the row out of view takes
// the value of the open editor and closes it.
TEST(TeilZGrid, ReturnMovesOnAndScrollingAwayClosesTheEditor)
{
    TTeilZGrid g(false);
    setup(g.Raster());
    std::vector<std::pair<double, int>> zwanzig;
    for (int i = 0; i < 20; ++i)
        zwanzig.push_back({5, 3});
    lade(g.Raster(), zwanzig);
    g.Model()->Aktualisieren();
    g.resize(640, 200);
    g.show();
    QApplication::setActiveWindow(&g);
    QTableView* v = g.View();
    v->setFocus();
    v->setCurrentIndex(g.Model()->index(0, TTeilZModel::Prozent));
    QApplication::processEvents();
    auto* prozent = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(prozent, nullptr);
    EXPECT_EQ(prozent->objectName(), QStringLiteral("EDTeilZProz"));
    QTest::keyClick(prozent, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(prozent, QStringLiteral("4"));
    QTest::keyClick(prozent, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(g.Model()->index(0, TTeilZModel::Prozent).data(Qt::EditRole).toDouble(), 4.0);
    EXPECT_EQ(zeilen(g.Raster()).count(QStringLiteral("5@3")), 18);
    EXPECT_EQ(v->currentIndex(), g.Model()->index(0, TTeilZModel::Betrag));
    QPointer<QLineEdit> betrag = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(betrag, nullptr);
    EXPECT_EQ(betrag->objectName(), QStringLiteral("EDTeilZDM"));

    QTest::keyClick(betrag, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(betrag, QStringLiteral("3000"));
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(betrag.isNull());
    EXPECT_DOUBLE_EQ(g.Model()->index(0, TTeilZModel::Prozent).data(Qt::EditRole).toDouble(), 3.0);
}
