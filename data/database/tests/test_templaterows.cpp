// What a new data file holds: the rows other parts of the program read as present, before and
// after the migration has added its own.
#include "data/database/DBStatus.h"
#include "data/jet/tests/JetFixture.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/database/uDzoSchema.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

using namespace px;

namespace {

struct NewFile : ::testing::Test {
    test::TempHome home;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
    test::JetDb jet{QStringLiteral("ADO"), QStringLiteral("7K5r9W3d6")};

    void SetUp() override { CreateSchemaV1(jet.db.get()); }
    bool migrate()
    {
        QString log;
        auto u = TBaseDzo::Create<TDzoDbUpdate>(jet.db.get(), &DbUpdateChain());
        const bool ok = u->UpdateDB(log);
        EXPECT_FALSE(log.contains(QStringLiteral("FEHLER"))) << log.toStdString();
        return ok;
    }
    int count(const QString& sql) { return jet.scalar(sql).toInt(); }
    QString text(const QString& sql) { return jet.scalar(sql).toString(); }
};

} // namespace

TEST_F(NewFile, BuiltInRowsAtVersion1)
{
    EXPECT_EQ(text(QStringLiteral("SELECT DBVersion FROM Version")), QStringLiteral("1"));
    struct Builtin { int id; const char* name; };
    for (const Builtin& b : {Builtin{0, "Keine"}, Builtin{1, "Splitbuchung"}, Builtin{2, "Umbuchung"}})
        EXPECT_EQ(text(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = %1").arg(b.id)), QString::fromUtf8(b.name));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kategorie WHERE KategorieID > 2 AND KategorieID < 100")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID = 1")), QStringLiteral("Standard"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Baum")), 5);

    // The tax tree: the 101 fixed tax-relevant keys at its second level, each below a group of tree 2.
    QList<int> steuer{317, 318, 338, 339, 341, 363, 366, 367, 408, 409};
    for (auto [from, to] : {std::pair{320, 336}, {343, 361}, {370, 377}, {389, 406}, {411, 421}, {423, 440}})
        for (int id = from; id <= to; ++id)
            steuer << id;
    ASSERT_EQ(steuer.size(), 101);
    for (int id : steuer) {
        const int parent = count(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1 AND BaumID = 2").arg(id));
        EXPECT_GT(parent, 0) << id;
        EXPECT_EQ(count(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1 AND BaumID = 2").arg(parent)), -1) << id;
    }
    // Standard tree: one income area, every category below a top-level one of the same tree.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kategorie WHERE BaumID = 1 AND SortierID = -1 AND Kategoriename = \"Einnahmen\"")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kategorie k WHERE BaumID = 1 AND SortierID <> -1 AND NOT EXISTS "
                                   "(SELECT * FROM Kategorie p WHERE p.KategorieID = k.SortierID AND p.BaumID = 1 AND p.SortierID = -1)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT MIN(KategorieID) FROM Kategorie WHERE BaumID = 1")), 100);

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Regeln WHERE SystemRegel <> 0")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Druckvorlagen WHERE DruckIndex = 10")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(BerichtID) FROM Berichte")), 42);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtTyp IN (14, 15, 17, 19, 20, 53, 57)")), 0);
}

TEST_F(NewFile, MigratedFileKeepsFixedKeysAndPassesTheStatusCheck)
{
    ASSERT_TRUE(migrate());
    EXPECT_EQ(text(QStringLiteral("SELECT DBVersion FROM Version")), QStringLiteral("7.13"));
    // Balances and evaluations reach the bookings through their indexes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                   "('IX_Buchung_KontoStand', 'IX_Buchung_KontoKursiv', 'IX_Buchung_Valuta')")),
              3);
    // Reports of the steps are numbered after the fixed ones.
    EXPECT_EQ(count(QStringLiteral("SELECT MIN(BerichtID) FROM Berichte WHERE BerichtTyp = 14")), 43);
    EXPECT_EQ(text(QStringLiteral("SELECT BerichtTitel FROM Berichte WHERE BerichtID = 20")), QStringLiteral("Buchungshistorie aller Konten"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtID = 20")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Ansicht FROM Berichte WHERE BerichtID = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT EmpfaengerFilter FROM Berichte WHERE BerichtID = 26")), 1);
    // Signs of the standard tree and the rows the steps rewrite.
    EXPECT_EQ(count(QStringLiteral("SELECT Vorzeichen FROM Kategorie WHERE KategorieID = 100")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Vorzeichen FROM Kategorie WHERE KategorieID = 120")), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT Vorzeichen FROM Kategorie WHERE KategorieID = 121")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Vorlagentext FROM Vorlagen WHERE VorlagenID = 2")), QStringLiteral("Re-Nr."));
    EXPECT_EQ(text(QStringLiteral("SELECT Vorlagentext FROM Vorlagen WHERE VorlagenID = 6")), QStringLiteral("Kd-Nr."));
    EXPECT_EQ(text(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag = \"DefaultUeber\"")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere WHERE WKN = \"TRY\" AND Waehrung = \"TRY\"")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kurs k INNER JOIN Wertpapiere w ON k.WertpapierID = w.WPID WHERE w.WKN = \"DEM\"")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Druckvorlagen")), 10);
    EXPECT_TRUE(boxes->requests().isEmpty());

    // Without a user password the file holds the hash of the default password: an empty one fits.
    EXPECT_EQ(text(QStringLiteral("SELECT Wert FROM Userdaten WHERE Gruppe = \"User\" AND Eintrag = \"Passwort\"")),
              HashPasswordDES(QStringLiteral("7K5r9W3d6")));
    jet.db->SetConnected(false);
    int status = 99;
    QString message, version;
    RunDBStatus(jet.file(), QString(), false, status, message, version);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(version, QStringLiteral("7.13"));
}
