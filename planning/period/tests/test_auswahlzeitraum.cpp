// The period choice dialog: the periods by day, the preset shown as passed, clicks that set the
// dates, and a cancel that leaves the caller's values alone.
#include "planning/period/frmAuswahlZeitraum.h"
#include "planning/period/uAuswahlZeitraum.h"

#include "base/NumberDate.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;
using namespace px::planning;

namespace {

double T(int j, int m, int d) { return toDayNumber(QDate(j, m, d)); }

TEST(AuswahlZeitraum, PeriodenNachTag)
{
    struct Fall {
        const char* name;
        int modus;
        double heute, von, bis;
    } faelle[] = {
        {"Letztes Quartal am 10.01.2006", 5, T(2006, 1, 10), T(2005, 10, 1), T(2005, 12, 31)},
        {"Aktuelles Halbjahr am 15.08.", 2, T(2006, 8, 15), T(2006, 7, 1), T(2006, 12, 31)},
        {"Aktuelles Halbjahr am 15.03.", 2, T(2006, 3, 15), T(2006, 1, 1), T(2006, 6, 30)},
        {"Alles", 10, T(2006, 2, 10), T(1990, 1, 1), T(2006, 2, 28)},
        {"Letzter Monat im Januar", 4, T(2006, 1, 10), T(2005, 12, 1), T(2005, 12, 31)},
        {"Aktuelles Quartal", 1, T(2006, 5, 2), T(2006, 4, 1), T(2006, 6, 30)},
        {"Letztes Jahr", 6, T(2006, 5, 2), T(2005, 1, 1), T(2005, 12, 31)},
        {"Freier Zeitraum beginnt mit dem Monat", 7, T(2006, 5, 2), T(2006, 5, 1), T(2006, 5, 31)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        double von = 0, bis = 0;
        ASSERT_TRUE(ZeitraumVonModus(f.modus, f.heute + 0.5, von, bis));
        EXPECT_EQ(von, f.von);
        EXPECT_EQ(bis, f.bis);
    }
    double von = 1, bis = 2;
    EXPECT_FALSE(ZeitraumVonModus(12, T(2006, 1, 1), von, bis));
    EXPECT_EQ(von, 1);
}

struct Dialog : ::testing::Test {
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2006, 1, 10), QTime(9, 0))); }
    void TearDown() override { platform::resetClock(); }
};

TEST_F(Dialog, FreierZeitraumWieUebergeben)
{
    TFormAuswahlZeitraum d;
    d.Vorbelegen(7, T(2006, 2, 15), T(2006, 3, 20));
    EXPECT_TRUE(d.Knopf(7)->isChecked());
    EXPECT_TRUE(d.dxDateEditStart->isEnabled());
    EXPECT_TRUE(d.LabelEnde->isEnabled());
    EXPECT_EQ(d.Start(), T(2006, 2, 15));
    EXPECT_EQ(d.Ende(), T(2006, 3, 20));
    // A named period locks the dates and sets them.
    QTest::mouseClick(d.Knopf(5), Qt::LeftButton);
    EXPECT_EQ(d.Modus(), 5);
    EXPECT_FALSE(d.dxDateEditStart->isEnabled());
    EXPECT_EQ(d.Start(), T(2005, 10, 1));
    EXPECT_EQ(d.Ende(), T(2005, 12, 31));
}

TEST_F(Dialog, VorbelegungOhneKlick)
{
    TFormAuswahlZeitraum d;
    d.Vorbelegen(1, T(2000, 1, 1), T(2000, 3, 31));
    EXPECT_TRUE(d.Knopf(1)->isChecked());
    EXPECT_FALSE(d.dxDateEditStart->isEnabled());
    EXPECT_EQ(d.Start(), T(2000, 1, 1)) << "the caller's dates stay on screen";
    EXPECT_FALSE(d.RGKategorieBudget->isVisibleTo(&d));
}

TEST_F(Dialog, OkUndAbbrechen)
{
    const auto lauf = [](const char* knopf, int modus) {
        QTimer::singleShot(0, [knopf, modus] {
            auto* d = qobject_cast<TFormAuswahlZeitraum*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->Knopf(modus)->click();
            d->findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
        });
    };
    int modus = 7;
    double von = T(2006, 2, 15), bis = T(2006, 3, 20);
    lauf("btnAbbrechen", 6);
    EXPECT_FALSE(ExecAuswahlZeitraum(modus, von, bis));
    EXPECT_EQ(modus, 7);
    EXPECT_EQ(von, T(2006, 2, 15));
    EXPECT_EQ(bis, T(2006, 3, 20));
    lauf("btnOk", 10);
    EXPECT_TRUE(ExecAuswahlZeitraum(modus, von, bis));
    EXPECT_EQ(modus, 10);
    EXPECT_EQ(von, T(1990, 1, 1));
    EXPECT_EQ(bis, T(2006, 1, 31));
}

} // namespace
