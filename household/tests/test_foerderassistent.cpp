// The subsidy assistant's child list on the calculator stand-in: adding, changing and deleting a
// child, the grid loading the current child into the fields, and the limit of 20 children.
#include "household/pension/frmFoerderung.h"

#include "base/NumberDate.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace px::household;

TEST(FoerderAssistentKinder, AddChangeDeleteAndTheLimit)
{
    rente::TAVProxy av;
    TdlgFoerderung d(av);
    d.LoadFromRecord(TFoerderStand{});
    const QDate heute = px::dateFromDayNumber(px::todayDayNumber());
    EXPECT_TRUE(d.btnHinzufuegen->isEnabled());
    EXPECT_FALSE(d.btnAendern->isEnabled());
    EXPECT_FALSE(d.btnLoeschen->isEnabled());

    const auto kind = [&](const QString& name, int jahre) {
        d.edKindName->setText(name);
        d.edKindGeburt->setDate(heute.addYears(-jahre));
        d.edKindBis->setValue(25);
    };
    for (int i = 0; i < kMaxKinder; ++i) {
        kind(QStringLiteral("Kind %1").arg(i + 1), 1 + i % 10);
        d.KindHinzufuegen();
    }
    ASSERT_EQ(d.gridKinder->rowCount(), kMaxKinder);
    EXPECT_FALSE(d.btnHinzufuegen->isEnabled());
    EXPECT_TRUE(d.btnAendern->isEnabled() && d.btnLoeschen->isEnabled());

    // Moving in the grid loads the child; changing writes the fields back into that row only.
    d.gridKinder->setCurrentCell(2, 0);
    EXPECT_EQ(d.edKindName->text(), QStringLiteral("Kind 3"));
    EXPECT_EQ(d.edKindGeburt->date(), heute.addYears(-3));
    kind(QStringLiteral("Lena"), 7);
    d.edKindBis->setValue(27);
    d.KindAendern();
    EXPECT_EQ(d.gridKinder->item(2, 0)->text(), QStringLiteral("Lena"));
    EXPECT_EQ(d.gridKinder->item(2, 2)->text(), QStringLiteral("27"));
    EXPECT_EQ(d.gridKinder->item(3, 0)->text(), QStringLiteral("Kind 4"));
    EXPECT_EQ(d.gridKinder->rowCount(), kMaxKinder);

    // Deleting one frees a place again; the following child moves up.
    d.KindLoeschen();
    EXPECT_EQ(d.gridKinder->rowCount(), kMaxKinder - 1);
    EXPECT_TRUE(d.btnHinzufuegen->isEnabled());
    EXPECT_EQ(d.gridKinder->item(2, 0)->text(), QStringLiteral("Kind 4"));
    const TFoerderStand s = d.SaveToRecord();
    ASSERT_EQ(s.Kinder.size(), size_t(kMaxKinder - 1));
    EXPECT_EQ(s.Kinder[2].Name, QStringLiteral("Kind 4"));
    EXPECT_EQ(s.Kinder[1].Name, QStringLiteral("Kind 2"));

    // Down to none: change and delete are off again.
    while (d.gridKinder->rowCount() > 0) {
        d.gridKinder->setCurrentCell(0, 0);
        d.KindLoeschen();
    }
    EXPECT_FALSE(d.btnAendern->isEnabled());
    EXPECT_FALSE(d.btnLoeschen->isEnabled());
    EXPECT_TRUE(d.SaveToRecord().Kinder.empty());
}
