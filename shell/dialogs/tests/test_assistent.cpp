#include "DialogDriver.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "base/MsgBox.h"
#include "shell/dialogs/frmAssistent.h"

#include <QLineEdit>

using namespace px;
using namespace px::shell;
using px::shell::test::OnModal;

namespace {

struct Step {
    int direction;
    int oldIndex;
    int newIndex;
    bool operator==(const Step&) const = default;
};

class TestWizard : public TdlgGenericAssistent {
public:
    explicit TestWizard(int pages)
    {
        for (int i = 0; i < pages; ++i) {
            auto* page = new QWidget;
            edits << new QLineEdit(page);
            AddPage(page, QStringLiteral("Seite %1").arg(i + 1));
        }
    }
    bool QueryCanFinish(QWidget* page) override { return canFinish && TdlgGenericAssistent::QueryCanFinish(page); }
    bool DoFinish() override
    {
        ++finished;
        return true;
    }
    bool HasNextPage(QWidget* page) override
    {
        return (!needsText || !edits[PageIndex(page)]->text().isEmpty()) && TdlgGenericAssistent::HasNextPage(page);
    }
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override
    {
        steps.push_back({direction, oldPage ? PageIndex(oldPage) : -1, PageIndex(newPage)});
    }
    int active() const { return PageIndex(ActivePage()); }
    QList<QLineEdit*> edits;
    std::vector<Step> steps;
    bool canFinish = true;
    bool needsText = false;
    int finished = 0;
};

} // namespace

TEST(Assistent, FinishReplacesNextOnTheLastPage)
{
    TestWizard w(3);
    w.SetAlwaysShowFinishButton(false);
    w.show();
    EXPECT_EQ(w.active(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Seite 1"));
    EXPECT_FALSE(w.btnZurueck->isEnabled());
    EXPECT_FALSE(w.PrevPage()) << "Zurück on the start page does nothing";
    EXPECT_FALSE(w.pnlButtonWeiter->isHidden());
    EXPECT_TRUE(w.pnlButtonFertigstellen->isHidden());
    EXPECT_TRUE(w.btnWeiter->isDefault());

    QTest::mouseClick(w.btnWeiter, Qt::LeftButton);
    QTest::mouseClick(w.btnWeiter, Qt::LeftButton);
    EXPECT_EQ(w.active(), 2);
    EXPECT_EQ(w.PageStack(), (QList<int>{0, 1}));
    EXPECT_TRUE(w.pnlButtonWeiter->isHidden());
    EXPECT_FALSE(w.pnlButtonFertigstellen->isHidden());
    EXPECT_TRUE(w.btnFertigstellen->isEnabled());
    EXPECT_TRUE(w.btnFertigstellen->isDefault());
    EXPECT_TRUE(w.btnZurueck->isEnabled());
    EXPECT_FALSE(w.Page(0)->isEnabled());
    EXPECT_TRUE(w.Page(2)->isEnabled());

    EXPECT_FALSE(w.NextPage()) << "no page after the last one";
    EXPECT_EQ(w.active(), 2);
    EXPECT_EQ(w.steps, (std::vector<Step>{{0, -1, 0}, {1, 0, 1}, {1, 1, 2}}));
}

TEST(Assistent, EnterGoesOnAndFinishesWithTheFocusOnTheButtons)
{
    TestWizard w(3);
    w.SetAlwaysShowFinishButton(false);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.btnWeiter->setFocus();
    QTest::keyClick(w.btnWeiter, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.active(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.btnFertigstellen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.finished, 1);
}

TEST(Assistent, OneShotNextPageAndTheWayBack)
{
    TestWizard w(5);
    w.show();
    w.SetNextPage(w.Page(3));
    ASSERT_TRUE(w.NextPage());
    EXPECT_EQ(w.active(), 3);
    EXPECT_EQ(w.NextPageTarget(), nullptr) << "used once";
    EXPECT_EQ(w.PageStack(), (QList<int>{0}));

    ASSERT_TRUE(w.PrevPage());
    EXPECT_EQ(w.active(), 0);
    EXPECT_TRUE(w.PageStack().isEmpty());
    EXPECT_FALSE(w.btnZurueck->isEnabled());
    ASSERT_TRUE(w.NextPage());
    EXPECT_EQ(w.active(), 3) << "Weiter after Zurück returns to the page just left";
    ASSERT_TRUE(w.NextPage());
    EXPECT_EQ(w.active(), 4);
    EXPECT_EQ(w.PageStack(), (QList<int>{0, 3}));
    EXPECT_EQ(w.steps.back(), (Step{1, 3, 4}));
    // Both buttons stay shown while AlwaysShowFinishButton is on.
    EXPECT_FALSE(w.pnlButtonWeiter->isHidden());
    EXPECT_FALSE(w.pnlButtonFertigstellen->isHidden());
    EXPECT_FALSE(w.btnWeiter->isEnabled());
}

TEST(Assistent, FinishRefusedKeepsTheWizardOpenAndCancelReturnsFalse)
{
    TestWizard w(2);
    w.canFinish = false;
    bool stayedOpen = false;
    OnModal([&](QDialog*) {
        QTest::mouseClick(w.btnFertigstellen, Qt::LeftButton);
        stayedOpen = w.isVisible();
        QTest::mouseClick(w.btnAbbruch, Qt::LeftButton);
    });
    EXPECT_FALSE(w.Execute());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(w.finished, 0);

    TestWizard ok(2);
    OnModal([&](QDialog*) {
        QTest::mouseClick(ok.btnWeiter, Qt::LeftButton);
        QTest::mouseClick(ok.btnFertigstellen, Qt::LeftButton);
    });
    EXPECT_TRUE(ok.Execute());
    EXPECT_EQ(ok.finished, 1);

    TestWizard esc(2);
    OnModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(esc.Execute());
}

TEST(Assistent, EveryKeyReevaluatesTheButtons)
{
    TestWizard w(2);
    w.needsText = true;
    w.show();
    EXPECT_FALSE(w.btnWeiter->isEnabled());
    QTest::keyClicks(w.edits[0], QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.btnWeiter->isEnabled());
    QTest::keyClick(w.edits[0], Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.btnWeiter->isEnabled());
}

TEST(Assistent, StyledVariantShowsThePageCaptionAsHeader)
{
    TdlgPXAssistent w;
    w.AddPage(new QWidget, QStringLiteral("<b>Konto</b><br><IND x=\"16\">Art wählen"));
    w.AddPage(new QWidget, QStringLiteral("<b>Fertig</b>"));
    w.show();
    EXPECT_TRUE(w.pnlButtonHilfe->isHidden());
    EXPECT_FALSE(w.AlwaysShowFinishButton());
    EXPECT_FALSE(w.UseTabCaptionForDialog());
    EXPECT_TRUE(w.lblHeaderText->text().startsWith(QStringLiteral("<b>Konto</b><br>")));
    EXPECT_TRUE(w.pnlButtonFertigstellen->isHidden());
    ASSERT_TRUE(w.NextPage());
    EXPECT_EQ(w.lblHeaderText->text(), QStringLiteral("<b>Fertig</b>"));
    EXPECT_NE(w.windowTitle(), QStringLiteral("<b>Fertig</b>"));
    EXPECT_FALSE(w.pnlButtonFertigstellen->isHidden());
    EXPECT_TRUE(w.pnlButtonWeiter->isHidden());
}
