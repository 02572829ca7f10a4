#include "data/financing/uDBModule.h"
#include "financing/calculators/tests/TilgFixtures.h"
#include "financing/calculators/views/TilgChart.h"
#include "financing/calculators/views/TilgPlan.h"
#include "financing/calculators/views/TilgPlanView.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "financing/wizards/TilgPlanFrame.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;
using px::test::makeTilgLoan;
using px::test::makeTilgPlan;

namespace {

// The financing page as far as the frame sees it: title, help and the work panel with its handler.
struct Harness {
    QWidget host;
    QStringList klicks;
    Harness()
    {
        host.resize(1100, 700);
        TFinanzState& st = FinanzState();
        st.title = QStringLiteral("Bausteine: Plan");
        st.helpTopic = QStringLiteral("Bausteine.htm");
        st.helpPage = QStringLiteral("bausteine.htm");
        st.panelText = QStringLiteral("<a href=\"Neu\">Neu</a>");
        st.panelClick = [this](const QString& a) { klicks << a; };
    }
    ~Harness()
    {
        if (TTilgFrame* f = TilgFrameInstanz())
            f->CloseFrame();
        FinanzState() = TFinanzState{};
    }
};

void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

TEST(TilgFrame, TakesThePageStateAndBackRestoresItExactly)
{
    Harness h;
    const auto plan = makeTilgPlan(3);
    ShowTilgFrame(plan.get(), nullptr, &h.host);
    TTilgFrame* f = TilgFrameInstanz();
    ASSERT_NE(f, nullptr);
    TFinanzState& st = FinanzState();
    EXPECT_EQ(st.title, QStringLiteral("Finanzierungsplan:  - Finanzierung Muster"));
    EXPECT_EQ(st.panelText, TTilgFrame::PlanMenu());
    EXPECT_EQ(st.helpPage, QStringLiteral("zahlungsverlauf_eines_finanzierungsplans.htm"));
    EXPECT_EQ(f->View()->CbBauteine->itemText(0), QStringLiteral("Alle"));

    // Links go to the frame now; keys the menu does not offer do nothing.
    st.panelClick(QStringLiteral("EffMisch"));
    EXPECT_EQ(f->View()->PageControl1->currentIndex(), TilgSeite::MischEff);
    EXPECT_EQ(st.title, QStringLiteral("Mischeffektivzins:  - Finanzierung Muster"));
    st.panelClick(QStringLiteral("Eff"));
    EXPECT_EQ(f->View()->PageControl1->currentIndex(), TilgSeite::MischEff);
    st.panelClick(QStringLiteral("TPlan"));
    f->View()->TilgGrid->setCurrentIndex(f->View()->TilgGrid->model()->index(1, 0));
    st.panelClick(QStringLiteral("Details"));
    EXPECT_EQ(f->View()->PageControl1->currentIndex(), TilgSeite::Einzelbausteine);
    EXPECT_TRUE(h.klicks.isEmpty());

    // A block's row of the per-block page shows that block: the engine menu.
    QTableView* detail = f->View()->DetailGrid;
    emit detail->doubleClicked(detail->model()->index(1, 0));
    EXPECT_EQ(f->View()->CbBauteine->currentIndex(), 2);
    EXPECT_EQ(st.panelText, TTilgFrame::HypoMenu());
    EXPECT_EQ(st.title, QStringLiteral("Tilgungsplan: Hypothek (fest) - Baustein 2"));

    st.panelClick(QStringLiteral("Back"));
    flush();
    EXPECT_EQ(TilgFrameInstanz(), nullptr);
    EXPECT_EQ(st.title, QStringLiteral("Bausteine: Plan"));
    EXPECT_EQ(st.helpTopic, QStringLiteral("Bausteine.htm"));
    EXPECT_EQ(st.helpPage, QStringLiteral("bausteine.htm"));
    EXPECT_EQ(st.panelText, QStringLiteral("<a href=\"Neu\">Neu</a>"));
    st.panelClick(QStringLiteral("Neu"));
    EXPECT_EQ(h.klicks, QStringList{QStringLiteral("Neu")});
}

TEST(TilgFrame, OpeningASecondScheduleClosesTheFirst)
{
    Harness h;
    const auto plan = makeTilgPlan(2);
    const auto loan = makeTilgLoan();
    ShowTilgFrame(plan.get(), nullptr, &h.host);
    QPointer<TTilgFrame> erster = TilgFrameInstanz();
    ShowTilgFrame(nullptr, loan.get(), &h.host);
    EXPECT_TRUE(erster.isNull());
    TTilgFrame* zweiter = TilgFrameInstanz();
    ASSERT_NE(zweiter, nullptr);
    EXPECT_EQ(FinanzState().panelText, TTilgFrame::HypoMenu());
    EXPECT_FALSE(zweiter->View()->CbBauteine->isEnabled());
    EXPECT_TRUE(zweiter->View()->PageControl1->tabBar()->isHidden());
    zweiter->CloseFrame();
    // The first frame's takeover is undone by the second's restore chain.
    EXPECT_EQ(FinanzState().title, QStringLiteral("Bausteine: Plan"));
    EXPECT_EQ(FinanzState().panelText, QStringLiteral("<a href=\"Neu\">Neu</a>"));
}

// The sample financing file: the property's plan with a fixed-rate mortgage, a building-savings
// contract and an insurance-backed loan, shown in the repayment-plan window.
TEST(TilgFrame, SamplePlanInTheRepaymentPlanWindow)
{
    test::TempHome home;
    const QString sample = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
    ASSERT_TRUE(QFile::copy(sample, file));
    data::financing::TDBMod mod;
    ASSERT_TRUE(mod.OpenDatabase(file));
    ASSERT_FALSE(mod.OpenFailed);
    const QVariant planIndex = mod.Db().Value(QStringLiteral("SELECT FPlanIndex FROM FPlan_Master WHERE Bezeichnung = ?"),
                                              {QStringLiteral("Finanzierung Reihenhaus")});
    ASSERT_TRUE(planIndex.isValid());
    ASSERT_TRUE(mod.LocateFPlan(planIndex.toInt()));
    financing::TKreditSpeicher store(mod);
    const auto index = [&](const char* table, const char* key) {
        return mod.Db().Value(QStringLiteral("SELECT %1 FROM %2 WHERE FPlanIndex = ?").arg(QLatin1String(key), QLatin1String(table)), {planIndex}).toInt();
    };
    auto hypo = store.LoadKreditObject(index("Hypoth", "HypothIndex"), KreditLadeCode::HypoFest);
    auto bsv = store.LoadKreditObject(index("Bauspar", "BausparIndex"), KreditLadeCode::Bauspar);
    auto lv = store.LoadKreditObject(index("Lebens", "LebensIndex"), KreditLadeCode::Leben);
    ASSERT_TRUE(hypo && bsv && lv);
    auto* h = dynamic_cast<TKreditHypoObject*>(hypo.get());
    auto* b = dynamic_cast<TKreditBauObject*>(bsv.get());
    auto* l = dynamic_cast<TKreditLebenObject*>(lv.get());
    ASSERT_TRUE(h && b && l);
    TFPlan plan;
    plan.Name = QStringLiteral("Finanzierung Reihenhaus");
    plan.AddHypo(h->Hypo);
    for (int i = 0; i < b->Plan.HypoCount(); ++i)
        plan.AddHypo(b->Plan.Hypo(i));
    for (int i = 0; i < l->Plan.HypoCount(); ++i)
        plan.AddHypo(l->Plan.Hypo(i));
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));

    bool block = false;
    QTimer::singleShot(0, [&] {
        TTilgForm* f = TilgFormInstanz();
        ASSERT_NE(f, nullptr);
        f->setWindowState(Qt::WindowNoState);
        f->resize(1200, 760);
        TTilgPlanView* v = f->View();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Hypothek (fest) - Hypothek Stadtsparkasse"));
        EXPECT_GT(v->TilgGrid->model()->rowCount(), 100);
        v->PageControl1->setCurrentIndex(TilgSeite::ChartRestschuld);
        EXPECT_EQ(v->Chart1->SerienAnzahl(), 1);
        EXPECT_GT(v->Chart1->PunktAnzahl(0), 100);
        QApplication::processEvents(); // the chart lays out its axes and title
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/tilgungsplan.png")));
        block = true;
        f->close();
    });
    ExecTilgForm(nullptr, h->Hypo.get(), true);
    EXPECT_TRUE(block);

    bool perioden = false;
    QTimer::singleShot(0, [&] {
        TTilgForm* f = TilgFormInstanz();
        ASSERT_NE(f, nullptr);
        f->setWindowState(Qt::WindowNoState);
        f->resize(1200, 760);
        TTilgPlanView* v = f->View();
        EXPECT_EQ(v->CbBauteine->count(), plan.HypoCount() + 1);
        v->cbDetails->click();
        const QAbstractItemModel* m = v->TilgGrid->model();
        EXPECT_EQ(m->columnCount(), plan.HypoCount() + 3);
        EXPECT_EQ(m->headerData(m->columnCount() - 2, Qt::Horizontal).toString(), QStringLiteral("Belastung ges."));
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Hypothek Stadtsparkasse"));
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/finanzplan-perioden.png")));
        perioden = true;
        f->close();
    });
    ExecTilgForm(&plan, nullptr, true);
    EXPECT_TRUE(perioden);
}
