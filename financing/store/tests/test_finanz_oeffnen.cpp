// Opening a data file as the program does: a file whose financing tables are current leaves the
// financing module to its first use, wherever that comes from; one that needs work gets it before
// the open returns.
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/financing/uDBModule.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uFinanzAuswahl.h"
#include "financing/store/uFinanzGlobale.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace px;
using namespace px::financing;
using px::data::financing::TDBMod;

namespace {

// Checks when the financing module really opens, by counting how often its settings row is read.
// The fixture creates a fresh data file, and the tests open and close it: a file that needs work
// loads the module during the open, a current one only at its first use. Wert and Ausfuehren go
// through GlobalDatabase instead of the module, so looking at or changing rows does not disturb
// the count. Wert gives an invalid QVariant when no row matches, which reads as 0 or an empty
// text.
QVariant Wert(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetEof() ? QVariant() : q->GetDataSet()->Field(0).Value();
}

void Ausfuehren(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

// Members are initialised in the order they stand, so home has to come before file, whose path it
// supplies.
struct FinanzOeffnen : ::testing::Test {
    test::TempHome home;
    ScopedMsgBoxHandler quiet{std::make_shared<ScriptedMsgBoxHandler>()};
    const TFinanzSettings defaults;
    QString file = home.file(QStringLiteral("haushalt.pxd"));
    int geladen = 0;

    void SetUp() override
    {
        data::financing::InstallFinanzHooks();
        // Comes before the counting wrapper, which copies the handler installed here and passes
        // each call on to it. In the other order the counter would be overwritten.
        InstallFinanzGlobale();
        // Counts the module's openings: each one reads the settings row.
        TDBMod::GlobaleGeladen() = [inner = TDBMod::GlobaleGeladen(), this](TDBMod& mod) {
            ++geladen;
            inner(mod);
        };
        ASSERT_TRUE(CreateDatenbank(file, QString()));
    }
    void TearDown() override
    {
        // Closes while the hooks are still in place. A test may have closed the file already, so
        // this can be a second close.
        CloseDatenbank();
        DatabaseHooks() = TDatabaseHooks{};
        TDBMod::GlobaleGeladen() = nullptr;
        TDBMod::GlobaleSpeichern() = nullptr;
        TDBMod::AuswahlGeaendert() = nullptr;
        // Detached before the next line, because FinanzSettings() is one of the calls that can
        // open a waiting module.
        SetFinanzSettingsQuelle(nullptr);
        FinanzSettings() = defaults;
    }
};

} // namespace

TEST_F(FinanzOeffnen, ANewFileIsAlignedBeforeTheOpenReturns)
{
    ASSERT_TRUE(OpenDatenbank(file, QString(), true));
    // Creating the file in SetUp did not count; this one comes from the open itself.
    EXPECT_EQ(geladen, 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT DBMainVersion FROM DBVersion")).toString(), QStringLiteral("3.0"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = 0")).toInt(), 1);
    CloseDatenbank();

    // Current tables without the default person: the open writes it at once, not at some later use.
    ASSERT_TRUE(OpenDatenbank(file, QString(), true));
    EXPECT_EQ(geladen, 1) << "a current file waits";
    // Deleted from the plan up to the person, so no row is left pointing at one already gone.
    Ausfuehren(QStringLiteral("DELETE FROM FPlan_Master"));
    Ausfuehren(QStringLiteral("DELETE FROM Object_Master"));
    Ausfuehren(QStringLiteral("DELETE FROM User_Master"));
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(file, QString(), true));
    // Up from 1: with person 0 missing, the module loaded during the open and did not wait for a
    // use.
    EXPECT_EQ(geladen, 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = 0")).toInt(), 1);
}

TEST_F(FinanzOeffnen, ACurrentFileOpensTheModuleAtItsFirstUse)
{
    ASSERT_TRUE(OpenDatenbank(file, QString(), true));
    Ausfuehren(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (5, 'Muster')"));
    Ausfuehren(QStringLiteral("UPDATE DBVersion SET LastUser = 5, GlobalCurrency = 1, GlobalBarZins = 3.25"));
    CloseDatenbank();

    // Four separate ways into the module; each has to trigger the waiting open by itself.
    const struct {
        const char* label;
        std::function<void()> ersteNutzung;
    } cases[] = {
        {"the engine's settings", [] { (void)FinanzSettings(); }},
        {"the current person", [] { (void)AktUser(); }},
        {"the current property", [] { (void)AktHaus(); }},
        {"the module", [] { (void)data::financing::DBMod(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Wipes what the previous case loaded, so currency 1 and rate 3.25 must come from this
        // case's own opening.
        FinanzSettings() = defaults;
        geladen = 0;
        ASSERT_TRUE(OpenDatenbank(file, QString(), true));
        EXPECT_EQ(geladen, 0);
        // True although nothing has been loaded yet: a waiting module already counts as existing.
        EXPECT_TRUE(data::financing::DBModExists());
        c.ersteNutzung();
        EXPECT_EQ(geladen, 1);
        EXPECT_EQ(FinanzSettings().GlobalCurrency, 1);
        EXPECT_DOUBLE_EQ(FinanzSettings().GlobalBarZins, 3.25);
        ASSERT_NE(AktUser(), nullptr);
        EXPECT_EQ(AktUser()->UserIndex, 5);
        TDBMod& mod = data::financing::DBMod();
        EXPECT_FALSE(mod.OpenFailed);
        EXPECT_NE(mod.Tabelle(QStringLiteral("TbUser_Master")), nullptr);
        EXPECT_EQ(geladen, 1) << "opened once";
        CloseDatenbank();
        EXPECT_FALSE(data::financing::DBModExists());
    }

    // Closed before any use: nothing waits for a later one.
    ASSERT_TRUE(OpenDatenbank(file, QString(), true));
    CloseDatenbank();
    // The last case left the count at 1; from zero, it shows what the calls on a closed file do.
    geladen = 0;
    (void)FinanzSettings();
    EXPECT_EQ(geladen, 0);
    EXPECT_EQ(AktUser(), nullptr);
}
