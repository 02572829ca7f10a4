// Every grid header reads: the colours of "gui.par" by tag, kept apart far enough, on each kind of grid.
#include "controls/grids/GridStyle.h"
#include "controls/set/uVeltrumControls.h"
#include "testsupport/Lesbarkeit.h"

#include "base/GuiParams.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using namespace px;
using namespace px::controls;

namespace {

TEST(GridStyle, HeaderColoursByTagKeepTheirContrast)
{
    // The installed pair, white on (122, 161, 230), reads only 2.6 : 1: its background is darkened.
    const TKopfFarben standard = GridKopfFarben(0);
    EXPECT_EQ(standard.text, QColor(Qt::white));
    EXPECT_GE(Kontrast(standard.hintergrund, standard.text), kKopfKontrast);
    EXPECT_GT(standard.hintergrund.blue(), standard.hintergrund.red()) << "still blue";
    const TKopfFarben hell = GridKopfFarben(2);
    EXPECT_GE(Kontrast(hell.hintergrund, hell.text), kKopfKontrast);
    // A design that sets white text on a white header still gets a readable pair.
    const PxColor alt = faColor(QStringLiteral("faTabelleHeader"));
    setFaColor(QStringLiteral("faTabelleHeader"), 0x00FFFFFF);
    const TKopfFarben weiss = GridKopfFarben(0);
    setFaColor(QStringLiteral("faTabelleHeader"), alt);
    EXPECT_GE(Kontrast(weiss.hintergrund, weiss.text), kKopfKontrast);
    EXPECT_DOUBLE_EQ(Kontrast(Qt::black, Qt::white), 21.0);
}

TEST(GridStyle, EveryKindOfGridPassesTheReadabilityCheck)
{
    QWidget w;
    auto* v = new QVBoxLayout(&w);
    QStandardItemModel m(2, 2);
    m.setHorizontalHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Betrag [€] ")});
    auto* tabelle = new QTableView(&w);
    auto* baum = new QTreeView(&w);
    auto* eigen = new TVeltrumDBGrid(&w);
    for (QAbstractItemView* g : std::initializer_list<QAbstractItemView*>{tabelle, baum, eigen}) {
        g->setModel(&m);
        v->addWidget(g);
    }
    w.resize(500, 600);
    w.show();
    tabelle->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: white; color: white; }"));
    EXPECT_FALSE(px::test::LesbarkeitsBefunde(tabelle).isEmpty()) << "the check sees white on white";
    StyleGridHeaders(tabelle);
    StyleGridHeaders(baum);
    px::test::ExpectLesbar(&w, QStringLiteral("Gitter"));
}

} // namespace
