// The module's current person and property as objects, through the selection hook the program installs.
#include "data/financing/uDBModule.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uFinanzAuswahl.h"
#include "financing/store/uFinanzGlobale.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::financing;
using px::data::financing::TDBMod;

// Follows one person and one property from SQL rows to the shared objects AktUser and AktHaus and
// back. InstallFinanzGlobale hooks into the module, SelectUserObjectPlan then makes the objects
// follow the selection, and the two save calls write edits to the current rows. Closing the
// databases empties both pointers.
TEST(FinanzAuswahl, SelectingLoadsThePersonAndPropertyAndSavingWritesThemBack)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    const TFinanzSettings defaults;
    // Has to precede OpenDatabase, since the current person is expected right after opening.
    InstallFinanzGlobale();
    {
        TDBMod mod;
        ASSERT_TRUE(mod.OpenDatabase(home.file(QStringLiteral("f.pxv"))));
        ASSERT_FALSE(mod.OpenFailed);
        ASSERT_NE(AktUser(), nullptr) << "opening makes the last person current";
        EXPECT_EQ(AktUser()->UserIndex, mod.AktUserIndex);

        auto& db = mod.Db();
        db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (5, 'Muster')"));
        db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (6, 'Andere')"));
        db.Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, Bezeichnung) VALUES (50, 5, 'Haus'), (60, 6, 'Wohnung')"));
        db.Exec(QStringLiteral("INSERT INTO Einnahmen (UserIndex, Posten, Bezeichnung, Netto) VALUES (5, 2, 'Miete', 500)"));
        // The rows above were inserted by SQL, past the module's cursors, so these are refreshed
        // before a selection relies on them.
        mod.RefreshTables();

        // Neither property has a plan row, so -1 stands in the plan's place.
        mod.SelectUserObjectPlan(5, 50, -1);
        ASSERT_NE(AktUser(), nullptr);
        ASSERT_NE(AktHaus(), nullptr);
        EXPECT_EQ(AktUser()->Name, QStringLiteral("Muster"));
        ASSERT_EQ(AktUser()->Einnahmen2.size(), 1u);
        EXPECT_EQ(AktHaus()->Bezeichnung, QStringLiteral("Haus"));

        // A property of another person brings that person along.
        mod.SelectUserObjectPlan(5, 60, -1);
        EXPECT_EQ(AktHaus()->Bezeichnung, QStringLiteral("Wohnung"));
        EXPECT_EQ(AktUser()->Name, QStringLiteral("Andere"));

        AktUser()->Vorname = QStringLiteral("Erika");
        // An entry in Posten1 is stored with Posten = 1. At a factor of 1.95583, for example, 1200
        // euros would be stored as 2346.996.
        AktHaus()->Posten1.push_back({QStringLiteral("Notar"), 1200, 0, 1});
        ASSERT_TRUE(SaveAktUser(mod));
        ASSERT_TRUE(SaveAktHaus(mod));
        // Row 6 is checked although the last selection named person 5: saving goes by the person
        // who is current.
        EXPECT_EQ(db.Value(QStringLiteral("SELECT Vorname FROM User_Master WHERE UserIndex = 6")).toString(), QStringLiteral("Erika"));
        // Stored amounts are DEM: the object's euros times the module's factor.
        EXPECT_DOUBLE_EQ(db.Value(QStringLiteral("SELECT Betrag FROM Object_Posten WHERE ObjectIndex = 60 AND Posten = 1")).toDouble(),
                         1200 * mod.Waehrungsfaktor);

        mod.CloseDatabases();
        EXPECT_EQ(AktUser(), nullptr);
        EXPECT_EQ(AktHaus(), nullptr);
        EXPECT_FALSE(SaveAktUser(mod));
    }
    // The hooks are static and outlive the module, so they are cleared once it is gone, and the
    // shared settings return to their defaults for later tests.
    TDBMod::GlobaleGeladen() = nullptr;
    TDBMod::GlobaleSpeichern() = nullptr;
    TDBMod::AuswahlGeaendert() = nullptr;
    FinanzSettings() = defaults;
}
