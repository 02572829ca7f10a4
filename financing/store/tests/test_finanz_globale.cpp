// The settings row of a real data file as the loan engine's settings, and back.
#include "data/financing/uDBModule.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uFinanzGlobale.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px;
using px::data::financing::TDBMod;

// Takes values from the DBVersion row into the shared FinanzSettings() and writes changed ones
// back, with the hooks of InstallFinanzGlobale as the link between module and engine. LoadGlobals
// and SaveGlobals also bring the module's Waehrungsfaktor into line with the chosen currency.
// Hooks and settings are shared by the whole process, so each test puts them back at its end.
TEST(FinanzGlobale, TheSettingsRowReachesTheEngineAndComesBack)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    const TFinanzSettings defaults;
    financing::InstallFinanzGlobale();
    const QString file = home.file(QStringLiteral("f.pxv"));
    {
        TDBMod mod;
        ASSERT_TRUE(mod.OpenDatabase(file));
        ASSERT_FALSE(mod.OpenFailed);
        // Changes the row behind the module's back, so LoadGlobals has to read it again. The flags
        // cover three cases: 0 becomes false, -1 becomes true, and NULL leaves the default
        // standing.
        mod.Db().Exec(QStringLiteral("UPDATE DBVersion SET GlobalCurrency = 1, GlobalEUKurs = 1.95583, GlobalBarZins = 3.1, "
                                     "GlobalRundung = 0, GlobalPAngV = NULL, GlobalRateRestschuld = -1"));
        mod.LoadGlobals();
        const TFinanzSettings& s = FinanzSettings();
        EXPECT_EQ(s.GlobalCurrency, 1);
        EXPECT_DOUBLE_EQ(s.GlobalBarZins, 3.1);
        EXPECT_FALSE(s.GlobalRundung);
        EXPECT_TRUE(s.GlobalRateRestschuld);
        EXPECT_TRUE(s.GlobalPAngV) << "an empty field keeps the default";
        EXPECT_EQ(s.WaehrungsText(), QStringLiteral(" EUR"));
        // With currency 1 the factor is the rate from the row; after the switch to currency 0
        // further down it is 1.0.
        EXPECT_DOUBLE_EQ(mod.Waehrungsfaktor, 1.95583);

        // The block templates' home: the default person's property and plan.
        EXPECT_EQ(mod.VorlageUser, 0);
        EXPECT_EQ(mod.VorlageFPlan, mod.Db().Value(QStringLiteral("SELECT f.FPlanIndex FROM FPlan_Master f JOIN Object_Master o ON "
                                                                   "o.ObjectIndex = f.ObjectIndex WHERE o.UserIndex = 0")).toInt());
        EXPECT_GE(mod.VorlageObject, 0);

        // The edits go to the engine's settings and not to the module; SaveGlobals has to fetch
        // them from there.
        FinanzSettings().GlobalZinsNachFest = 7.25;
        FinanzSettings().GlobalCurrency = 0;
        mod.SaveGlobals();
        EXPECT_DOUBLE_EQ(mod.Db().Value(QStringLiteral("SELECT GlobalZinsNachFest FROM DBVersion")).toDouble(), 7.25);
        EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT GlobalCurrency FROM DBVersion")).toInt(), 0);
        // Not edited since loading, so the 0 from the row must survive the save.
        EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT GlobalRundung FROM DBVersion")).toInt(), 0);
        EXPECT_DOUBLE_EQ(mod.Waehrungsfaktor, 1.0);
    }
    TDBMod::GlobaleGeladen() = nullptr;
    TDBMod::GlobaleSpeichern() = nullptr;
    FinanzSettings() = defaults;
}

// A new file starts on the options' "Standard" rates, so a mortgage keeps paying interest after its
// fixed period and the present value is discounted.
TEST(FinanzGlobale, ANewFileStartsOnTheStandardRates)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    const TFinanzSettings defaults;
    financing::InstallFinanzGlobale();
    // Both rates are zeroed first, so the 8.5 and 4.0 expected below can only come from the new
    // file and not from values already in memory.
    FinanzSettings().GlobalZinsNachFest = 0;
    FinanzSettings().GlobalBarZins = 0;
    {
        TDBMod mod;
        ASSERT_TRUE(mod.OpenDatabase(home.file(QStringLiteral("neu.pxv"))));
        ASSERT_FALSE(mod.OpenFailed);
        mod.LoadGlobals();
        EXPECT_DOUBLE_EQ(FinanzSettings().GlobalZinsNachFest, 8.5);
        EXPECT_DOUBLE_EQ(FinanzSettings().GlobalBarZins, 4.0);
    }
    TDBMod::GlobaleGeladen() = nullptr;
    TDBMod::GlobaleSpeichern() = nullptr;
    FinanzSettings() = defaults;
}
