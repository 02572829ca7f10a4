// The category picker: the tax marks, its answers, the "Neu" button and the deferred command 9.
#include "bookings/categories/frmKategorienauswahl.h"

#include "../../../shell/dialogs/tests/DialogDriver.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/uKategorieBaum.h"
#include "bookings/uBookingsInstall.h"
#include "entities/settings/uObjUser.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace px;
using namespace px::bookings;
using namespace px::test;
using px::shell::test::OnModal;
namespace db = px::test::testdb;

namespace {

QSet<int> Bereiche(std::initializer_list<std::pair<int, int>> bereiche)
{
    QSet<int> s;
    for (const auto& [von, bis] : bereiche)
        for (int i = von; i <= bis; ++i)
            s.insert(i);
    return s;
}

// Runs the action on the picker once it is shown; the tax tree's notice is confirmed on the way.
void AmPicker(std::function<void(TFormKategorienAuswahl*)> action, int* hinweise = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, hinweise] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* info = qobject_cast<shell::TFormMPInfo*>(w); info && info->isVisible()) {
            if (hinweise)
                ++*hinweise;
            info->done(mrOk);
            return;
        }
        auto* d = qobject_cast<TFormKategorienAuswahl*>(w);
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(d);
    });
    timer->start();
}

} // namespace

using KategorienAuswahl = TestDbFixture;

TEST_F(KategorienAuswahl, TaxMarksOfTheListAndOfTheTreeAgree)
{
    const QList<int>& liste = SteuerKategorien();
    ASSERT_EQ(liste.size(), 101);
    const QSet<int> menge(liste.cbegin(), liste.cend());
    EXPECT_EQ(menge.size(), 101) << "no ID twice";
    EXPECT_EQ(menge, Bereiche({{317, 318}, {320, 336}, {338, 339}, {341, 341}, {343, 361}, {363, 363}, {366, 367}, {370, 377},
                               {389, 406}, {408, 409}, {411, 421}, {423, 440}}));
    EXPECT_EQ(liste.front(), 421);
    EXPECT_EQ(liste.back(), 428);
    EXPECT_TRUE(SteuerKategorienText().startsWith(QStringLiteral("421,423,429,")));

    TFormKategorienAuswahl d;
    d.Vorbereiten(2, 0, false);
    int markiert = 0;
    for (QTreeWidgetItemIterator it(d.DBTreeListKategorienAW); *it; ++it) {
        const int id = KategorieIdVon(*it);
        const bool stern = (*it)->text(0).startsWith(QLatin1Char('*'));
        EXPECT_EQ(stern, IsSteuerKategorie(id)) << id;
        EXPECT_EQ((*it)->font(0).bold(), stern) << id;
        markiert += stern;
    }
    EXPECT_EQ(markiert, 101) << "every tax category is in the template's tax tree";
    EXPECT_EQ(FindeKategorie(d.DBTreeListKategorienAW, 421)->text(0), QStringLiteral("*Arbeitsmittel"));
    EXPECT_EQ(FindeKategorie(d.DBTreeListKategorienAW, 319)->text(0), QStringLiteral("Außergewöhnliche Belastungen"));
    EXPECT_FALSE(d.DBTreeListKategorienAW->toolTip().isEmpty());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Steuer"));

    // Tree 1 under its built-in name is titled by what it holds.
    TFormKategorienAuswahl k;
    k.Vorbereiten(1, 0, false);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Kategorie"));
}

TEST_F(KategorienAuswahl, ResultCodes)
{
    enum Tat { Ok, Abbrechen, Neu, Doppelklick };
    struct Fall {
        const char* name;
        int baum, vorauswahl;
        Tat tat;
        int erwartet;
    };
    const Fall faelle[] = {
        {"preset -2 cancelled gives -2", 1, -2, Abbrechen, -2},
        {"preset 0 cancelled gives 0", 1, 0, Abbrechen, 0},
        {"a preset cancelled gives the preset", 1, db::Miete, Abbrechen, db::Miete},
        {"Ok takes the preset row", 1, db::Miete, Ok, db::Miete},
        {"Neu gives -1", 1, -2, Neu, -1},
        {"a double-click on a row takes it", 3, 0, Doppelklick, db::Aussenanlage},
        {"a preset missing from the tree selects the first row", 3, db::Miete, Ok, 0},
        {"Keine can be chosen in the tax tree", 2, 0, Ok, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AmPicker([&](TFormKategorienAuswahl* d) {
            switch (f.tat) {
            case Ok: QTest::mouseClick(d->btnOk, Qt::LeftButton); break;
            case Abbrechen: QTest::mouseClick(d->btnAbbrechen, Qt::LeftButton); break;
            case Neu: QTest::mouseClick(d->btnNeu, Qt::LeftButton); break;
            case Doppelklick: {
                QTreeWidget* t = d->DBTreeListKategorienAW;
                t->expandAll();
                QTreeWidgetItem* item = FindeKategorie(t, db::Aussenanlage);
                const QRect r = t->visualItemRect(item);
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
                // The header takes no double-click as a choice.
                QTest::mouseDClick(t->header()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                break;
            }
            }
        });
        EXPECT_EQ(ExecKategorienAuswahl(f.baum, f.vorauswahl, true), f.erwartet);
    }
}

TEST_F(KategorienAuswahl, FixedTreeHidesNeuAndKeineIsPreselectedByName)
{
    exec(QStringLiteral("UPDATE Baum SET Fest = 2 WHERE BaumID = 4"));
    TFormKategorienAuswahl d;
    d.Vorbereiten(4, 0, true);
    EXPECT_FALSE(d.NeuSichtbar());
    EXPECT_EQ(d.btnOk->x(), 120);
    EXPECT_EQ(d.btnAbbrechen->x(), 230);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Reisen"));

    d.Vorbereiten(3, 0, true);
    EXPECT_TRUE(d.NeuSichtbar());
    EXPECT_EQ(d.btnOk->x(), 5);
    EXPECT_EQ(d.btnAbbrechen->x(), 115);
    EXPECT_EQ(d.btnNeu->x(), 225);
    EXPECT_EQ(KategorieIdVon(d.DBTreeListKategorienAW->currentItem()), KategorieIdVon(d.DBTreeListKategorienAW->topLevelItem(0)));

    ObjUser().SetKategorieAuswahlAlphaOrder(true);
    d.Vorbereiten(1, 0, true);
    EXPECT_EQ(KategorieIdVon(d.DBTreeListKategorienAW->currentItem()), 0);
    d.Vorbereiten(1, db::Tierarzt, true);
    EXPECT_EQ(KategorieIdVon(d.DBTreeListKategorienAW->currentItem()), db::Tierarzt);
    ObjUser().SetKategorieAuswahlAlphaOrder(false);
}

TEST_F(KategorienAuswahl, DeferredCommandNineShowsTheTaxTreeWithoutNeu)
{
    InstallBookings();
    int baum = 0, hinweise = 0;
    bool neu = true;
    AmPicker(
        [&](TFormKategorienAuswahl* d) {
            baum = d->Baum();
            neu = d->NeuSichtbar();
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        },
        &hinweise);
    shell::RunMainAction(shell::action::KategorienAuswahl, 2, -99);
    EXPECT_EQ(baum, 2);
    EXPECT_FALSE(neu);
    EXPECT_LE(hinweise, 1);
}

TEST_F(KategorienAuswahl, NeuRunsTheNewCategoryDialogForTheSameTree)
{
    AmPicker([](TFormKategorienAuswahl* d) { QTest::mouseClick(d->btnNeu, Qt::LeftButton); });
    OnModal<TFormKat_Neu>([](TFormKat_Neu* d) {
        EXPECT_EQ(d->EditBezeichnung->text(), QStringLiteral("Dachboden"));
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
    });
    const int id = KategorieWaehlenOderNeu(3, -2, QStringLiteral("Dachboden"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BaumID FROM Kategorie WHERE KategorieID = %1").arg(id)).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = %1").arg(id)).toString(), QStringLiteral("Dachboden"));
}

TEST_F(KategorienAuswahl, StoredParentsThatLoopStillListEveryRow)
{
    exec(QStringLiteral("UPDATE Kategorie SET SortierID = %1 WHERE KategorieID = %2").arg(db::Aussenanlage).arg(db::Hausbau));
    TFormKategorienAuswahl d;
    d.Vorbereiten(3, db::Kueche, true);
    for (int id : {db::Hausbau, db::Kueche, db::Gaerten, db::Aussenanlage})
        EXPECT_NE(FindeKategorie(d.DBTreeListKategorienAW, id), nullptr) << id;
    EXPECT_EQ(KategorieIdVon(d.DBTreeListKategorienAW->currentItem()), db::Kueche);
}
