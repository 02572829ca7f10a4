// The insurance-backed loan calculator as a window: cancel keeps the block, the premium dialog's
// cancel changes nothing, and the sample plan's block through the shell's hook, stored and loaded
// again giving the same plan.
#include "financing/wizards/frmLebensver.h"
#include "financing/wizards/frmLVKonditionen.h"
#include "financing/wizards/WizardDienste.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "shell/commands/uHilfe.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Being inline and identical to the one in test_lv.cpp, it can be linked into the same program
// without breaking the one-definition rule.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

std::unique_ptr<TKreditLebenObject> lv()
{
    auto b = std::make_unique<TKreditLebenObject>(QStringLiteral("Versicherungsdarlehen"));
    b->Bezeichnung = QStringLiteral("Versicherungsdarlehen");
    b->NominalBetrag = 100000;
    b->NominalZins = 5;
    b->DatumAuszahlung = dn(2026, 2, 1);
    b->DatumStart = dn(2026, 3, 1);
    b->VMNTermin = 0;
    b->DatumVertragEnde = dn(2036, 2, 1);
    b->LaufZeit = 120;
    b->BeitragsBetrag = 600;
    b->DatumBetragVon = dn(2026, 2, 1);
    b->DatumBetragBis = dn(2036, 1, 1);
    return b;
}

// The windows are created inside the calls under test, which hand out no pointer, so the lambdas
// look them up by type. The visibility test skips windows that are closed but not yet destroyed;
// nullptr means none is open.
template <class T>
T* offen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Recomputes the plan and flattens it into one text, a line per row, so that two plans compare in
// a single EXPECT_EQ. Two decimals keep tiny floating-point differences out of the comparison.
QString planText(THypo& h)
{
    h.CalcPlan();
    QStringList s;
    for (const TPlanZeile& z : h.GetPlanZeilen())
        s << QStringLiteral("%1 %2 %3 %4").arg(formatDate(z.Datum), z.Text).arg(z.Zahlung, 0, 'f', 2).arg(z.Saldo, 0, 'f', 2);
    return s.join(QLatin1Char('\n'));
}

} // namespace

TEST(LVForm, CancelKeepsTheBlockAndThePremiumDialogChangesNothingOnCancel)
{
    std::unique_ptr<TKreditLebenObject> block = lv();
    // Kept to compare identity: after a cancel the caller must hold the very same object, not an
    // equal copy.
    TKreditLebenObject* vorher = block.get();
    bool rundung = false;
    // Queued before the modal call below and run inside its event loop. Every path that leaves the
    // window open has to be followed by a cancel, or the call would not return.
    QTimer::singleShot(0, [&] {
        auto* f = offen<TLebensversicherungsForm>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Versicherungsdarlehen"));
        EXPECT_TRUE(f->PageControl->isTabVisible(TLebensversicherungsForm::Ueberblick));
        f->EDDisagioProz->setText(QStringLiteral("2"));
        f->CBDisagioMitFinanziert->click();
        // 2 % of 100,000 is withheld once the disagio counts as financed; 98,000 shows that the
        // click switched the box on.
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("AuszahlungsBetragLB"))->text(), FormatFinanzBetrag(98000));
        // The premium dialog opens with the yield of the calculator's values; cancel takes nothing back.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TLVBeitragLZ*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_GT(d->Werte().Rendite, 0);
            // Taken while the dialog is open, because a value switched over and restored on
            // closing would not show afterwards.
            rundung = FinanzSettings().GlobalRundung;
            d->EDBeitragsBetrag->setText(QStringLiteral("999"));
            d->btnAbbrechen->click();
        });
        f->EDGetBestZins->click();
        EXPECT_DOUBLE_EQ(f->Logik().Kopie().BeitragsBetrag, 600);
        f->EDLaufZeit->setText(QString());
        // Without a term the input is incomplete, so the overview is hidden and OK disabled at
        // once, with no message box.
        EXPECT_FALSE(f->PageControl->isTabVisible(TLebensversicherungsForm::Ueberblick));
        EXPECT_FALSE(f->btnOk->isEnabled());
        f->btnAbbrechen->click();
    });
    const bool rundungVorher = FinanzSettings().GlobalRundung;
    EXPECT_FALSE(ExecLebensversicherungsForm(block, true, false));
    EXPECT_EQ(block.get(), vorher);
    // The disagio of 2 and the emptied term were entered in the window only; the caller's block
    // still has its 0 and 120.
    EXPECT_DOUBLE_EQ(block->DisagioProz, 0);
    EXPECT_EQ(block->LaufZeit, 120);
    // The premium dialog never switches the program's rounding.
    EXPECT_EQ(rundung, rundungVorher);
    EXPECT_EQ(FinanzSettings().GlobalRundung, rundungVorher);

    for (const QString& name : {QStringLiteral("LebensversicherungsForm"), QStringLiteral("LVBeitragLZ"), QStringLiteral("LVAssi"), QStringLiteral("LVKonditionen")})
        EXPECT_TRUE(shell::HilfeSeite({}, name).endsWith(QStringLiteral("hilfe_") + name + QStringLiteral(".htm")));
}

TEST(LVForm, InterestDetailsPanelWidensTheWindow)
{
    std::unique_ptr<TKreditLebenObject> block = lv();
    QTimer::singleShot(0, [] {
        auto* f = offen<TLebensversicherungsForm>();
        ASSERT_NE(f, nullptr);
        // The window widens to both sides, so it is placed with room on its left. The starting
        // geometry is read after this move.
        f->setGeometry(300, 100, f->width(), f->height());
        const QRect vorher = f->geometry();
        const int seiten = f->PageControl->width();
        f->btnInfos->click();
        EXPECT_TRUE(f->pCommentBasis->isVisible());
        const int mehr = f->geometry().width() - vorher.width();
        EXPECT_GE(mehr, f->pCommentBasis->width());
        // Half of the added width goes to the left, in whole pixels: 240 more would move x from
        // 300 to 180.
        EXPECT_EQ(f->geometry().x(), vorher.x() - mehr / 2);
        // The layout has to settle first; only then does the width of the pages show that the
        // panel took just the added space.
        QCoreApplication::processEvents();
        EXPECT_EQ(f->PageControl->width(), seiten);
        f->btnInfos->click();
        EXPECT_TRUE(f->pCommentBasis->isHidden());
        // Closing the panel must restore the exact rectangle, or the window would drift a little
        // with each opening, for instance by the odd pixel lost in the halving.
        EXPECT_EQ(f->geometry(), vorher);
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecLebensversicherungsForm(block, true, false));
}

TEST(LVForm, ValidationNamesTheFirstMissingField)
{
    // Answers the one expected message box with OK and records its text; a real box would wait for
    // a click.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk});
    ScopedMsgBoxHandler scoped(boxes);
    std::unique_ptr<TKreditLebenObject> block = lv();
    QTimer::singleShot(0, [] {
        auto* f = offen<TLebensversicherungsForm>();
        ASSERT_NE(f, nullptr);
        // Starts on another page, so that the jump back to the page with the missing field can be
        // observed.
        f->ShowPageByIndex(TLebensversicherungsForm::Beitraege);
        f->EDBezeichnung->setText(QString());
        // The name is cleared in the working copy as well as in the input, so the check finds it
        // missing whichever of the two it reads.
        f->Logik().Kopie().Bezeichnung.clear();
        f->btnOk->click();
        // A refused OK leaves the window open for correction, which is why the test still has to
        // cancel it.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->PageControl->currentIndex(), TLebensversicherungsForm::Grunddaten);
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecLebensversicherungsForm(block, true, false));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().front().text, QStringLiteral("Bitte geben Sie eine Bezeichnung ein."));
}

// The sample financing file's insurance-backed loan through the shell's hook: the overview with
// yield and blended rate, stored as a new block and loaded again.
TEST(LVForm, SamplePlanBlockThroughTheHookStoredAndLoadedAgain)
{
    test::TempHome home;
    const QString sample = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
    // The test stores a block, so it works on a copy in the temporary home and leaves the shipped
    // sample as it is.
    ASSERT_TRUE(QFile::copy(sample, file));
    data::financing::TDBMod mod;
    ASSERT_TRUE(mod.OpenDatabase(file));
    const QVariant planIndex = mod.Db().Value(QStringLiteral("SELECT FPlanIndex FROM FPlan_Master WHERE Bezeichnung = ?"),
                                              {QStringLiteral("Finanzierung Reihenhaus")});
    ASSERT_TRUE(planIndex.isValid());
    ASSERT_TRUE(mod.LocateFPlan(planIndex.toInt()));
    financing::TKreditSpeicher store(mod);
    const QVariant index = mod.Db().Value(QStringLiteral("SELECT LebensIndex FROM Lebens WHERE FPlanIndex = ?"), {planIndex});
    ASSERT_TRUE(index.isValid());
    std::unique_ptr<TKreditBase> geladen = store.LoadKreditObject(index.toInt(), KreditLadeCode::Leben);
    ASSERT_TRUE(geladen);
    // The store returns the base type, and ownership passes over with release. The cast is
    // unchecked and relies on KreditLadeCode::Leben yielding a TKreditLebenObject.
    std::unique_ptr<TKreditLebenObject> block(static_cast<TKreditLebenObject*>(geladen.release()));
    ASSERT_EQ(block->Bezeichnung, QStringLiteral("Versicherungsdarlehen"));

    InstallFinanzWizards();
    ASSERT_TRUE(FinanzWizardsInstalliert());
    // Saving an image does not create folders, so the target directory has to exist before the
    // window is grabbed.
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    QTimer::singleShot(0, [&] {
        auto* f = offen<TLebensversicherungsForm>();
        ASSERT_NE(f, nullptr);
        f->resize(900, 600);
        // Values entered here reappear in the returned block and again after loading, which
        // follows them from the input through the hook into the database.
        f->EDDynJahre->setText(QStringLiteral("2"));
        f->EDDynProz->setText(QStringLiteral("3"));
        f->ShowPageByIndex(TLebensversicherungsForm::Ueberblick);
        // The dash stands for a figure that could not be computed.
        EXPECT_NE(f->Wert(QStringLiteral("Rendite"))->text(), QStringLiteral("–"));
        EXPECT_NE(f->Wert(QStringLiteral("Mischeffektivzins"))->text(), QStringLiteral("–"));
        EXPECT_TRUE(f->Uebersicht().Rendite.has_value());
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/versicherungsdarlehen.png")));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // If OK is refused the window would keep the call below from returning, so the failure is
        // recorded and the window cancelled.
        if (f->isVisible()) {
            ADD_FAILURE() << "OK was refused";
            f->btnAbbrechen->click();
        }
    });
    ASSERT_TRUE(shell::ShellDienste().ExecLebensversicherungsForm(block, true, false));
    EXPECT_EQ(block->DynJahre, 2);

    // Returns the index of the new record, which is then used to load it; a negative value counts
    // as failure.
    const std::int32_t neu = store.SaveKreditObject(KreditLadeCode::Leben, *block);
    ASSERT_GE(neu, 0);
    std::unique_ptr<TKreditBase> zurueck = store.LoadKreditObject(neu, KreditLadeCode::Leben);
    ASSERT_TRUE(zurueck);
    auto* h = static_cast<TKreditLebenObject*>(zurueck.get());
    // Both blocks rebuild their accounts from their fields before the comparison, so a field lost
    // in storing shows up as a different plan, for the loan or for the premiums.
    h->FillHypo();
    block->FillHypo();
    EXPECT_EQ(planText(*h->Hypo), planText(*block->Hypo));
    EXPECT_EQ(planText(*h->BeitragHypo), planText(*block->BeitragHypo));
    EXPECT_EQ(h->DynJahre, 2);
}

TEST(LVForm, CancelAfterATariffTakeOverLeavesTheBlockWithoutIt)
{
    test::TempHome home;
    std::unique_ptr<TKreditLebenObject> block = lv();
    QString institut;
    QTimer::singleShot(0, [&] {
        auto* f = offen<TLebensversicherungsForm>();
        ASSERT_NE(f, nullptr);
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TLVKonditionen*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_FALSE(d->Tarife().empty());
            // Copied before the click, because the list belongs to the dialog, which is closed
            // when the text is compared.
            institut = d->Tarife().front().Basis.Institut;
            d->btnUebernehmen->click();
        });
        f->TransparentButton1->click();
        EXPECT_FALSE(institut.isEmpty());
        // The input takes at most 50 characters, so a longer name is compared by its beginning.
        EXPECT_EQ(f->EDInsitut->text(), institut.left(50));
        // 1800 days in 30/360 are 60 months, so the tariff taken over has its rate fixed for five
        // years.
        EXPECT_EQ(f->Logik().Kopie().ZinsFestSchreibung, 1800);
        EXPECT_FALSE(f->Logik().Kopie().Infos.isEmpty());
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecLebensversicherungsForm(block, true, false));
    // The take-over reached only the window's working copy; after the cancel the caller's block
    // must show neither the institution nor the tariff's details.
    EXPECT_TRUE(block->Institut.isEmpty());
    EXPECT_TRUE(block->Infos.isEmpty());
}
