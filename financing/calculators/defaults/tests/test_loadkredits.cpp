// The stored loan defaults on a copy of the sample file: the kind table, loading in place of the
// caller's block, the owner positions put back, deleting the last template.
#include "financing/calculators/defaults/frmLoadKredits.h"

#include "base/MsgBox.h"
#include "financing/store/tests/BeispielFinanzDatei.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;

namespace {

struct Vorlagen : test::BeispielFinanzDatei {
    void SetUp() override
    {
        BeispielFinanzDatei::SetUp();
        // Sets known positions, which the tests expect to find again once the dialog is gone.
        mod.SelectUserObjectPlan(1, 2, 2);
    }
};

// Finds the visible dialog among the top-level windows, since ExecLoadKredits creates it
// internally and gives the test no pointer to it.
TLoadKreditsFR* offen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TLoadKreditsFR*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(LoadKredits, KindTable)
{
    // Repeats the table on purpose, kind first and load code second, so that a moved or altered
    // row in the real one fails here.
    struct Fall {
        int art, code;
        const char* abfrage;
        const char* titel;
    } faelle[] = {{0, 3, "GetDefBauspar", "Bausparverträge ..."},
                  {1, 0, "GetDefHypoFest", "Hypothekendarlehen (fest) ..."},
                  {2, 5, "GetDefHypoVar", "Hypothekendarlehen (variabel) ..."},
                  {3, 1, "GetDefLv", "Lebensversicherungen ..."},
                  {4, 6, "GetDefTilgung", "Tilgunsdarlehen ..."},
                  {5, 7, "GetDefTilgFrei", "Tilgungsfreie Darlehen ..."}};
    for (const Fall& f : faelle) {
        const TVorlagenArt* a = VorlagenArt(f.art);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->LadeCode, f.code);
        EXPECT_STREQ(a->Abfrage, f.abfrage);
        EXPECT_EQ(QString::fromUtf8(a->Titel), QString::fromUtf8(f.titel));
    }
    // The first kind past the end and the first below zero.
    EXPECT_EQ(VorlagenArt(6), nullptr);
    EXPECT_EQ(VorlagenArt(-1), nullptr);
}

TEST_F(Vorlagen, LoadReplacesTheCallersBlockAndPositionsComeBack)
{
    std::unique_ptr<TKreditBase> block = std::make_unique<TKreditHypoObject>(QStringLiteral("Mein Kredit"), false);
    // ExecLoadKredits blocks until the dialog closes, so the steps are queued first and run inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [] {
        TLoadKreditsFR* f = offen();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Hypothekendarlehen (fest) ..."));
        ASSERT_EQ(f->DBGrid->rowCount(), 1);
        EXPECT_EQ(f->DBGrid->item(0, 0)->text(), QStringLiteral("Autokredit Demobank"));
        EXPECT_FALSE(f->Wert(QStringLiteral("Ges. Zinsen"))->text().isEmpty());
        f->btnLaden->click();
    });
    ASSERT_EQ(ExecLoadKredits(block, 1, mod, *speicher), 1);
    EXPECT_EQ(block->Bezeichnung, QStringLiteral("Autokredit Demobank"));
    EXPECT_EQ(mod.AktUserIndex, 1);
    EXPECT_EQ(mod.AktObjectIndex, 2);
    EXPECT_EQ(mod.AktFPlanIndex, 2);

    // Cancel keeps the block; a kind outside the table answers 2 at once.
    TKreditBase* vorher = block.get();
    QTimer::singleShot(0, [] { offen()->btnAbbrechen->click(); });
    EXPECT_EQ(ExecLoadKredits(block, 1, mod, *speicher), 2);
    // Compares the pointer, not the content: cancelling must leave the very same object in place.
    EXPECT_EQ(block.get(), vorher);
    // No click is queued here, so this would hang if a dialog opened for an unknown kind.
    EXPECT_EQ(ExecLoadKredits(block, 9, mod, *speicher), 2);
}

TEST_F(Vorlagen, DeletingTheLastTemplateDisablesBothButtons)
{
    // Answers the delete question with Yes, so that Loeschen goes on without a user.
    auto ja = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
    ScopedMsgBoxHandler s(ja);
    {
        // Built without exec, as the constructor already fills the list. The inner block destroys
        // the dialog, which must happen before the positions are checked below.
        TLoadKreditsFR f(mod, *speicher, 1);
        ASSERT_EQ(f.DBGrid->rowCount(), 1);
        EXPECT_TRUE(f.btnLaden->isEnabled());
        f.btnLoeschen->click();
        EXPECT_EQ(f.DBGrid->rowCount(), 0);
        EXPECT_FALSE(f.btnLaden->isEnabled());
        EXPECT_FALSE(f.btnLoeschen->isEnabled());
        // While it is open the template owner is current.
        EXPECT_EQ(mod.AktUserIndex, mod.VorlageUser);
    }
    EXPECT_EQ(mod.AktUserIndex, 1);
    EXPECT_EQ(mod.AktFPlanIndex, 2);
}
