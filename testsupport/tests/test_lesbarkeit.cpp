// The readability check finds what a user cannot read and stays quiet on what one can.
#include "testsupport/Lesbarkeit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct Fenster {
    QWidget w;
    QTableView* t = new QTableView(&w);
    QStandardItemModel m{3, 2};
    QLabel* l = new QLabel(&w);
    Fenster()
    {
        auto* v = new QVBoxLayout(&w);
        v->addWidget(t);
        v->addWidget(l);
        m.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Betrag")});
        for (int r = 0; r < 3; ++r) {
            m.setItem(r, 0, new QStandardItem(QStringLiteral("Zeile %1").arg(r)));
            m.setItem(r, 1, new QStandardItem(QStringLiteral("%1,00 €").arg(r * 1000)));
        }
        t->setModel(&m);
        t->setColumnWidth(1, 120);
        w.resize(400, 300);
        w.show();
    }
    void Kopf(const QString& css) { t->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section {") + css + QStringLiteral("}")); }
};

TEST(Lesbarkeit, WeisseKopfschriftAufHellemGrundFaellt)
{
    Fenster f;
    f.Kopf(QStringLiteral("background: #f4f4f4; color: white;"));
    const QStringList b = px::test::LesbarkeitsBefunde(&f.w);
    ASSERT_EQ(b.size(), 2) << b.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b[0].contains(QStringLiteral("\"Name\"")));
    EXPECT_TRUE(b[1].contains(QStringLiteral("Kontrast")));
}

TEST(Lesbarkeit, LesbarerKopfUndPassendeZahlenOhneBefund)
{
    Fenster f;
    f.Kopf(QStringLiteral("background: #46608f; color: white; font-weight: bold; border: none;"));
    f.l->setText(QStringLiteral("<b>Online Protokoll:</b>"));
    EXPECT_TRUE(px::test::LesbarkeitsBefunde(&f.w).isEmpty()) << px::test::LesbarkeitsBefunde(&f.w).join(QLatin1Char('\n')).toStdString();
}

TEST(Lesbarkeit, ZuSchmaleZahlenspalteFaellt)
{
    Fenster f;
    f.t->setColumnWidth(1, 20);
    const QStringList b = px::test::LesbarkeitsBefunde(&f.w);
    ASSERT_EQ(b.size(), 1) << b.join(QLatin1Char('\n')).toStdString();
    // The header keeps its least width above the 20 asked for.
    EXPECT_TRUE(b[0].contains(QStringLiteral("\"0,00 €\" (Zeile 1) braucht"))) << b[0].toStdString();
    EXPECT_TRUE(b[0].contains(QStringLiteral("Spalte \"Betrag\" ist"))) << b[0].toStdString();
}

TEST(Lesbarkeit, RohtextUndStrichImMenueFallen)
{
    Fenster f;
    f.l->setTextFormat(Qt::PlainText);
    f.l->setText(QStringLiteral("<B>Online Protokoll:</B>"));
    auto* menu = new QMenu(&f.w);
    menu->addAction(QStringLiteral("Standardansicht"));
    menu->addAction(QStringLiteral("-"));
    menu->addSeparator();
    const QStringList b = px::test::LesbarkeitsBefunde(&f.w);
    ASSERT_EQ(b.size(), 2) << b.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.join(QLatin1Char('\n')).contains(QStringLiteral("Menüpunkt \"-\"")));
    // Escaped markup in rich text reads as raw tags too.
    f.l->setTextFormat(Qt::RichText);
    f.l->setText(QStringLiteral("&lt;B&gt;Online&lt;/B&gt;"));
    EXPECT_EQ(px::test::LesbarkeitsBefunde(&f.w).size(), 2);
}

} // namespace
