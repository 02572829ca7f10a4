// How the financing screens show columns of the module's cursors, on a real keyed data file.
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzSchema.h"
#include "financing/store/uFinanzAnzeige.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::financing;
using px::data::financing::TDBMod;

// Writes a few linked rows with plain SQL, opens the same file through the module and compares the
// text FinanzAnzeigeText gives for single columns. Each lookup depends on where the module's
// cursors stand: LocateFPlan puts them on plan 70, and the later LocateUser moves them to a person
// without a property. The result has three forms, a text, an empty text and std::nullopt, and the
// test keeps them apart.
TEST(FinanzAnzeige, ColumnsOfTheCurrentRowsAreShownByTheirHandlers)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    const QString file = home.file(QStringLiteral("a.pxv"));
    {
        // The block ends the life of this connection before the module opens the same file.
        data::financing::TFinanzDb db;
        db.Open(file, QString());
        data::financing::CreateFinanzSchema(db);
        db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name, Vorname) VALUES (5, 'Muster', 'Eva'), (6, 'Leer', 'Lotte')"));
        // The price is stored in DEM: 1250000 euros times 1.95583 give 2444787.5.
        db.Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, HausType, Bezeichnung, Anschaffung) VALUES (40, 5, 3, 'Haus', 2444787.5)"));
        db.Exec(QStringLiteral("INSERT INTO FPlan_Master (FPlanIndex, ObjectIndex, Bezeichnung) VALUES (70, 40, 'Plan')"));
        db.Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, Abloesung, Variabel, Tilgungsdarlehen, TilgungsFrei) VALUES (70, -1, 1, 0, 0)"));
        db.Exec(QStringLiteral("INSERT INTO Bauspar (FPlanIndex, UseVorausdarlehen) VALUES (70, 0)"));
    }
    TDBMod mod;
    ASSERT_TRUE(mod.OpenDatabase(file));
    ASSERT_TRUE(mod.LocateFPlan(70));
    // Reads whatever row the cursor is on at the time of the call, so the same lambda serves
    // before and after the person changes. The cursor is dereferenced unchecked, so the table name
    // has to be one the module knows.
    auto shown = [&](const char* table, const char* column) {
        return FinanzAnzeigeText(*mod.Tabelle(QString::fromLatin1(table)), QString::fromLatin1(column), mod.Waehrungsfaktor);
    };
    struct Case {
        const char* table;
        const char* column;
        std::optional<QString> text;
    };
    // EuroPreis and Anschaffung come from the same stored amount, once divided by the factor and
    // without thousands separators, once as stored and with them. Flags differ as well: the -1 in
    // Abloesung becomes a single character, the 1 in Variabel the word "True".
    const Case cases[] = {
        {"TbUser_Master", "NameVorname", QStringLiteral("Muster, Eva")},
        {"TBObject_Master", "HausTypeText", QStringLiteral("BAU - EFH")},
        {"TBObject_Master", "ObjektArt", QStringLiteral("BAU - EFH: Haus")},
        {"TBObject_Master", "EuroPreis", QStringLiteral("1250000,00")},
        {"TBObject_Master", "Anschaffung", QStringLiteral("2.444.787,50")},
        {"TBObject_Master", "Bezeichnung", std::nullopt},
        {"TbHypoth", "Abloesung", QString(QChar(252))},
        {"TbHypoth", "Variabel", QStringLiteral("True")},
        {"TbHypoth", "TilgungsFrei", QStringLiteral("False")},
        {"TbBauspar", "UseVorausdarlehen", QStringLiteral("False")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(shown(c.table, c.column), c.text);
    }
    // A person without properties shows nothing for them; the stored rows are untouched.
    ASSERT_TRUE(mod.LocateUser(6));
    EXPECT_EQ(shown("TBObject_Master", "HausTypeText"), QString());
    EXPECT_EQ(shown("TBObject_Master", "EuroPreis"), QString());
    // With no row to show, the flag gives std::nullopt where the two property columns gave an
    // empty text.
    EXPECT_EQ(shown("TbHypoth", "Abloesung"), std::nullopt);
    EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT Abloesung FROM Hypoth")).toInt(), -1);
}
