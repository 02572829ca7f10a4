// The market conditions file and the texts of its coded columns.
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzSchema.h"
#include "data/financing/uZinskonditionen.h"
#include "base/MsgBox.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <gtest/gtest.h>

using namespace px;
using namespace px::data::financing;

TEST(Zinskonditionen, FileIsMadeKeyedWithItsTablesAndSampleConditions)
{
    test::TempHome home;
    TDBMod mod;
    ASSERT_TRUE(mod.OpenZinskonditionen());
    TFinanzDb& db = mod.Zins();
    EXPECT_EQ(db.Columns(QStringLiteral("HypoTarife")).size(), 79);
    EXPECT_EQ(db.Columns(QStringLiteral("LVTarife")), db.Columns(QStringLiteral("HypoTarife")));
    EXPECT_EQ(db.Columns(QStringLiteral("Bauspartarife")).size(), 147);
    EXPECT_EQ(db.Columns(QStringLiteral("PEXTemp")), db.Columns(QStringLiteral("PEX")));
    EXPECT_GT(db.Value(QStringLiteral("SELECT count(*) FROM HypoTarife")).toInt(), 0);
    EXPECT_GT(db.Value(QStringLiteral("SELECT count(*) FROM Bauspartarife")).toInt(), 0);
    EXPECT_GT(db.Value(QStringLiteral("SELECT count(*) FROM PEX")).toInt(), 0);
    // Half a year of fixed-term deposits from the stored query.
    const auto rows = db.Rows(QStringLiteral("SELECT Bank, Zins FROM GetFGeldKondi WHERE Mon = 2 AND Betrag <= ? ORDER BY Zins DESC"), {10000});
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front().value(1).toDouble(), 0);
    QFile raw(mod.ZinskondiPfad);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
}

TEST(Zinskonditionen, AnEmptyOrDamagedFileIsBuiltAgainAndATemplateToo)
{
    for (const QByteArray& inhalt : {QByteArray(), QByteArray("kaputt"), QByteArray("SQLite format 3\0abgeschnitten", 28)}) {
        SCOPED_TRACE(inhalt.size());
        test::TempHome home;
        ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
        const QString user = platform::joinPath(platform::dataDir(), QStringLiteral("Zinskonditionen.pxv"));
        const QString vorlage = platform::joinPath(platform::dataDir(), QStringLiteral("Vorlage.pxv"));
        for (const QString& f : {user, vorlage}) {
            QFile bad(f);
            ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
            bad.write(inhalt);
        }
        ASSERT_EQ(EnsureZinskonditionen(), user);
        EXPECT_GT(QFileInfo(user).size(), 4096);
        if (FinanzVorlagePfad() == vorlage) {
            ASSERT_EQ(EnsureFinanzVorlage(), vorlage);
            EXPECT_GT(QFileInfo(vorlage).size(), 4096);
        }
        TDBMod mod;
        EXPECT_TRUE(mod.OpenZinskonditionen());
        EXPECT_GT(mod.Zins().Value(QStringLiteral("SELECT count(*) FROM HypoTarife")).toInt(), 0);
    }
}

TEST(Zinskonditionen, AnUnreadableConditionsFileLeavesTheFinancingTablesOpen)
{
    test::TempHome home;
    ScopedMsgBoxHandler quiet(std::make_shared<ScriptedMsgBoxHandler>());
    // A folder where the file belongs can neither be read nor made; nothing is left behind in its place.
    ASSERT_TRUE(QDir().mkpath(ZinskonditionenPfad() + QStringLiteral("/x")));
    const QString file = home.file(QStringLiteral("d.pxv"));
    {
        TFinanzDb db;
        db.Open(file, QString());
        CreateFinanzSchema(db);
    }
    TDBMod mod;
    EXPECT_TRUE(mod.OpenDatabase(file));
    EXPECT_FALSE(mod.OpenFailed);
    EXPECT_FALSE(mod.Zins().IsOpen());
    EXPECT_TRUE(QFileInfo(ZinskonditionenPfad()).isDir());
}

TEST(Zinskonditionen, CodedColumnsShowTheirTexts)
{
    struct Case {
        const char* column;
        QVariant value;
        QVariant n;
        double nz;
        const char* text;
    };
    const Case cases[] = {
        {"F0-9", 1, {}, 1, "Ja"},
        {"F0-9", 7, {}, 1, "-"},
        {"F0-16", 3, {}, 1, ""},
        {"F0-18", 2, 5, 1, "Ratenzahlung 5 Tage vor Monatsende"},
        {"F0-20", 1, 10, 1, "Tilgungsverrechnung nach 10 Tagen"},
        {"F0-53", 6, {}, 1, "Zinsverrechnung jährlich"},
        {"F0-36", 2, {}, 1, "keine Angabe"},
        {"F0-61", 0, {}, 1, "nach Zusage"},
        {"F0-69", QString(), {}, 1, "Ja"},
        {"B1", QStringLiteral("Sondertilgung<BR>5 %   "), {}, 1, "Sondertilgung5 %"},
        {"AZ10", 4.5, {}, 0, "-"},
        {"AZ10", 4.5, {}, 3.4, "4,50%"},
        {"NZ5", 0.0, {}, 1, "-"},
        {"F0-12", 1234.5, {}, 1, "1.234,50 EUR"},
        {"ZB50", -1, {}, 1, "-"},
        {"ZB50", -2, {}, 1, "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(HypoTarifText(QString::fromLatin1(c.column), c.value, c.n, c.nz), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(BauspartarifText(-1.0), QStringLiteral("-"));
    EXPECT_EQ(BauspartarifText(QStringLiteral("Classic")), QStringLiteral("Classic"));
}

TEST(Zinskonditionen, InterestGainOfADeposit)
{
    // EUR mode: the factor is the conversion rate, so amounts are not converted again.
    EXPECT_DOUBLE_EQ(Zinsgewinn(2, 10000, 3, 1.95583, 1.95583), 150);
    EXPECT_DOUBLE_EQ(Zinsgewinn(4, 10000, 3, 1.95583, 1.95583), 300);
    EXPECT_DOUBLE_EQ(Zinsgewinn(9, 36000, 1, 1.95583, 1.95583), 1);
    EXPECT_NEAR(Zinsgewinn(2, 10000, 3, 1.0, 1.95583), 150 / 1.95583, 1e-9);
}
