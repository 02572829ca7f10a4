// The tax preview's database access on real data files made by the schema module: the years and the
// last-year row, the year's row into the record and back, the year's tax-relevant bookings as items
// and their write-back, and a save that fails half-way.
#include "taxview/core/SteuerDB.h"
#include "taxview/core/uSteuerLog.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/database/uDzoSchema.h"
#include "base/MsgBox.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

double Tag(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

struct SteuerDb : test::TestDbFixture {
    TLoggingObject log;
    std::unique_ptr<TLogScope> scope;

    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        scope = std::make_unique<TLogScope>(&log);
    }
    void TearDown() override
    {
        scope.reset();
        test::TestDbFixture::TearDown();
    }

    // A booking of Giro in the tax tree (KategorieID2), plain otherwise.
    static void Buchung(int id, double datum, double betrag, int kat2, const QString& relevanz = QStringLiteral("NULL"),
                        const QString& abschreibung = QStringLiteral("NULL"), const QString& dauer = QStringLiteral("NULL"),
                        int standort = 3, const QString& name = QString())
    {
        const QString katName = name.isEmpty() ? scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = %1").arg(kat2)).toString()
                                               : name;
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, KategorieID1, KategorieID2, "
                            "Kategorie2, Standort, Status, SplittID, Art, SteuerRelevanz, SteuerAbschreibung, AbschreibungsDauer) VALUES "
                            "(%1, 1, %2, %2, %3, 'EUR', 131, %4, '%5', %6, 0, 0, 0, %7, %8, %9)")
                 .arg(id)
                 .arg(datum)
                 .arg(betrag)
                 .arg(kat2)
                 .arg(katName)
                 .arg(standort)
                 .arg(relevanz, abschreibung, dauer));
    }
    static QString Spalten(int id)
    {
        return scalar(QStringLiteral("SELECT Nz(SteuerRelevanz, -9) || '/' || Nz(SteuerAbschreibung, -9) || '/' || Nz(AbschreibungsDauer, -9) "
                                     "FROM Buchung WHERE BuchungID = %1")
                          .arg(id))
            .toString();
    }
    static const TSteuerItem* Item(const TSteuerItemList& items, int id)
    {
        for (const TSteuerItem& i : items)
            if (i.dbid == id)
                return &i;
        return nullptr;
    }
};

} // namespace

TEST_F(SteuerDb, YearsAndTheLastYearRow)
{
    const int before = scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt();
    const int maxId = scalar(QStringLiteral("SELECT Max(UserdatenID) FROM Userdaten")).toInt();
    ASSERT_GT(maxId, 0);
    exec(QStringLiteral("INSERT INTO taxviewer (steuerjahr, familienstand, alleinestehend, religion1, religion2, geburtstag1, geburtstag2, "
                        "kinderunter18, bruttolohn1, bruttolohn2, lohnsteuer1, lohnsteuer2, soli1, soli2, kirchensteuer1, kirchensteuer2, "
                        "altersbezuege1, altersbezuege2, sozialversicherung1, sozialversicherung2, svfreimitvorsorge1, svfreimitvorsorge2, "
                        "arbeitkm1, arbeitkm2, tagemitpkw1, tagemitpkw2, tagemitsonstigem1, tagemitsonstigem2, dienstreisefahrzeug1, "
                        "dienstreisefahrzeug2, dienstreisekm1, dienstreisekm2, dienstreise24h1, dienstreise24h2, dienstreise14h1, "
                        "dienstreise14h2, dienstreise8h1, dienstreise8h2, kontofuehrung1, kontofuehrung2, arbeitsmittel1, arbeitsmittel2, "
                        "berufsverbaende1, berufsverbaende2, bewerbung1, bewerbung2, haushaltumzug1, haushaltumzug2, einsatzwechsel1, "
                        "einsatzwechsel2, unfall1, unfall2, erstattungen1, erstattungen2, kapitalsteuerfrei, werbungskosten, selbstarbeit, "
                        "gewerbe, landforst, vermietung, sonstiges, abziehbar, spenden, schulgeld, riestereigen, riesterzulage, "
                        "pflegefreiwillig, vskapitalwahl, vsohnekapitalwahl, agbelastungen, andereabzuege, vorauszahlungen, progressionsvb) "
                        "SELECT 2003, familienstand, alleinestehend, religion1, religion2, geburtstag1, geburtstag2, kinderunter18, "
                        "bruttolohn1, bruttolohn2, lohnsteuer1, lohnsteuer2, soli1, soli2, kirchensteuer1, kirchensteuer2, altersbezuege1, "
                        "altersbezuege2, sozialversicherung1, sozialversicherung2, svfreimitvorsorge1, svfreimitvorsorge2, arbeitkm1, "
                        "arbeitkm2, tagemitpkw1, tagemitpkw2, tagemitsonstigem1, tagemitsonstigem2, dienstreisefahrzeug1, "
                        "dienstreisefahrzeug2, dienstreisekm1, dienstreisekm2, dienstreise24h1, dienstreise24h2, dienstreise14h1, "
                        "dienstreise14h2, dienstreise8h1, dienstreise8h2, kontofuehrung1, kontofuehrung2, arbeitsmittel1, arbeitsmittel2, "
                        "berufsverbaende1, berufsverbaende2, bewerbung1, bewerbung2, haushaltumzug1, haushaltumzug2, einsatzwechsel1, "
                        "einsatzwechsel2, unfall1, unfall2, erstattungen1, erstattungen2, kapitalsteuerfrei, werbungskosten, selbstarbeit, "
                        "gewerbe, landforst, vermietung, sonstiges, abziehbar, spenden, schulgeld, riestereigen, riesterzulage, "
                        "pflegefreiwillig, vskapitalwahl, vsohnekapitalwahl, agbelastungen, andereabzuege, vorauszahlungen, progressionsvb "
                        "FROM taxviewer WHERE steuerjahr = 2004"));
    {
        TDAOSteuer db(file(), QString());
        EXPECT_TRUE(db.DbFileFound());
        EXPECT_TRUE(db.DbValid());
        EXPECT_EQ(db.SteuerJahre(), (QList<int>{2005, 2004}));
        EXPECT_EQ(db.SteuerJahr(), 2005);
        EXPECT_FALSE(db.GetDBVersion().isEmpty());
        EXPECT_LE(db.GetDBVersion().size(), 10);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt(), before + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE UserdatenID = %1").arg(maxId + 1)).toString(), QStringLiteral("2005"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Eintrag FROM Userdaten WHERE UserdatenID = %1").arg(maxId + 1)).toString(),
              QStringLiteral("steuerjahr"));
    // Created once; the year kept there is the current one, whatever the years stored.
    exec(QStringLiteral("UPDATE Userdaten SET Wert = '2004' WHERE Eintrag = 'steuerjahr'"));
    {
        TDAOSteuer db(file(), QString());
        EXPECT_EQ(db.SteuerJahr(), 2004);
        db.SetLastSteuerJahr(2005);
        EXPECT_EQ(db.SteuerJahr(), 2005);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt(), before + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag = 'steuerjahr'")).toString(), QStringLiteral("2005"));
    // The same year again writes nothing: every start page computes the year.
    exec(QStringLiteral("CREATE TABLE pxGeschrieben (n INTEGER)"));
    exec(QStringLiteral("CREATE TRIGGER pxJahr AFTER UPDATE ON Userdaten BEGIN INSERT INTO pxGeschrieben VALUES (1); END"));
    TDAOSteuer(file(), QString()).SetLastSteuerJahr(2005);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM pxGeschrieben")).toInt(), 0);
    exec(QStringLiteral("DROP TRIGGER pxJahr"));
    for (const char* wert : {"0", "kein Jahr"}) {
        exec(QStringLiteral("UPDATE Userdaten SET Wert = '%1' WHERE Eintrag = 'steuerjahr'").arg(QLatin1String(wert)));
        TDAOSteuer db(file(), QString());
        EXPECT_EQ(db.SteuerJahr(), 2005) << wert;
    }
    // An empty Userdaten gets no row.
    exec(QStringLiteral("DELETE FROM Userdaten"));
    {
        TDAOSteuer db(file(), QString());
        EXPECT_TRUE(db.DbValid());
        EXPECT_EQ(db.SteuerJahr(), 2005);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt(), 0);
    EXPECT_EQ(TDAOSteuer(file(), QString()).InitLastSteuerJahr(2003), kDbInvalidData);
    // No year above 2003: the check fails.
    exec(QStringLiteral("DELETE FROM taxviewer WHERE steuerjahr > 2003"));
    TDAOSteuer leer(file(), QString());
    EXPECT_FALSE(leer.DbValid());
    EXPECT_TRUE(leer.SteuerJahre().isEmpty());
}

TEST_F(SteuerDb, MissingFileAndWrongKey)
{
    QTemporaryDir dir;
    const QString fehlt = dir.filePath(QStringLiteral("fehlt.pxd"));
    TDAOSteuer db(fehlt, QString());
    EXPECT_FALSE(db.DbFileFound());
    EXPECT_FALSE(db.DbValid());
    EXPECT_TRUE(log.ReportLines().isEmpty());
    ASSERT_TRUE(QFile::copy(file(), fehlt));
    TSteuerfall fall, key;
    EXPECT_EQ(db.GetUserFromDB(fall, key), kDbNotFound);
    TSteuerItemList items;
    EXPECT_EQ(db.GetItemsFromDB(&items, 2005), kDbNotFound);
    // Another key does not open the file; the key is never part of a log line.
    const QString logFile = dir.filePath(QStringLiteral("steuer.log"));
    {
        TLoggingObject fileLog(logFile);
        TLogScope fileScope(&fileLog);
        TDAOSteuer falsch(file(), QStringLiteral("GeheimesKennwort"));
        EXPECT_TRUE(falsch.DbFileFound());
        EXPECT_FALSE(falsch.DbValid());
        EXPECT_EQ(falsch.GetItemsFromDB(&items, 2005), kDbNotOpened);
    }
    EXPECT_TRUE(items.isEmpty());
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("checkdb"));
    EXPECT_FALSE(text.contains("GeheimesKennwort"));
}

TEST_F(SteuerDb, RowIntoTheRecordAndBack)
{
    TDAOSteuer db(file(), QString());
    TSteuerfall fall;
    InitSteuerfall(fall, 2005);
    fall.grunddaten.familienstand = 2;
    fall.grunddaten.alleinestehend = false;
    fall.grunddaten.geburtstag1 = Tag(1960, 6, 15);
    fall.grunddaten.geburtstag2 = 0;
    fall.grunddaten.religion1 = 9;
    fall.grunddaten.kinderunter18 = 20;
    fall.einnahmen.bruttolohn1 = 41234.56;
    fall.einnahmen.bruttolohn2 = 18000;
    fall.einnahmen.soli1 = 100.5;
    fall.einnahmen.steuerfreizurv2 = true;
    fall.werbungskosten.arbeitkm1 = 30;
    fall.werbungskosten.fahrtenaufwendung1.value = 12.5;
    fall.werbungskosten.dienstreisefahrzeug1 = 5;
    fall.weitereeinkuenfte.vermietung.value = -1500.25;
    fall.sonderausgaben.rueruprente.value = 800;
    fall.weitereabzuege.progressionsvb.value = 77.7;
    ASSERT_EQ(db.PutUserToDB(fall, 2005), kDbOk);
    EXPECT_EQ(scalar(QStringLiteral("SELECT geburtstag2 FROM taxviewer WHERE steuerjahr = 2005")).toDouble(), 0.0);

    TSteuerfall back;
    InitSteuerfall(back, 0);
    back.ergebnis.erstattung = 42;
    ASSERT_EQ(db.GetUserFromDB(back, back), kDbOk);
    EXPECT_EQ(back.grunddaten.steuerjahr, 2005);
    fall.grunddaten.geburtstag2 = kGeburtstagStandard; // a birthday of 0 reads as 01.01.1970
    EXPECT_EQ(back.grunddaten, fall.grunddaten);
    EXPECT_EQ(back.einnahmen, fall.einnahmen);
    EXPECT_EQ(back.werbungskosten, fall.werbungskosten);
    EXPECT_EQ(back.weitereeinkuenfte, fall.weitereeinkuenfte);
    EXPECT_EQ(back.sonderausgaben, fall.sonderausgaben);
    EXPECT_EQ(back.weitereabzuege, fall.weitereabzuege);
    EXPECT_EQ(back.ergebnis.erstattung, 42); // no column, kept

    // A year without a row: -303, the record unchanged, and no row inserted.
    TSteuerfall ohne;
    InitSteuerfall(ohne, 2010);
    const TSteuerfall vorher = ohne;
    EXPECT_EQ(db.GetUserFromDB(ohne, ohne), kDbNoUserData);
    EXPECT_EQ(ohne, vorher);
    EXPECT_EQ(db.PutUserToDB(fall, 2010), kDbNoUserData);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM taxviewer WHERE steuerjahr = 2010")).toInt(), 0);

    // A new year the caller allows: the basic data of 2005, the amounts as given; its first save adds the row.
    TSteuerfall neu;
    InitSteuerfall(neu, 2006);
    ASSERT_EQ(db.GetUserFromDB(neu, neu, true), kDbOk);
    EXPECT_EQ(neu.grunddaten.steuerjahr, 2006);
    EXPECT_EQ(neu.grunddaten.familienstand, 2);
    EXPECT_EQ(neu.grunddaten.kinderunter18, 20);
    EXPECT_EQ(neu.einnahmen.bruttolohn1, 0.0);
    neu.einnahmen.bruttolohn1 = 30000;
    ASSERT_EQ(db.PutUserToDB(neu, 2006, true), kDbOk);
    EXPECT_EQ(scalar(QStringLiteral("SELECT bruttolohn1 || '/' || familienstand FROM taxviewer WHERE steuerjahr = 2006")).toString(),
              QStringLiteral("30000.0/2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT bruttolohn1 FROM taxviewer WHERE steuerjahr = 2005")).toDouble(), 41234.56);
}

// A file stopped before the steps that added the travel costs and the four columns of 6.04.
TEST(SteuerDbAlt, MissingGroupsReadAsZero)
{
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("alt.pxd"));
    {
        std::unique_ptr<TVXDatabase> db = ConnectFromIni(file, QString(), QStringLiteral("PX4DZO"));
        ASSERT_TRUE(db);
        CreateSchemaV1(db.get());
        TDbUpdateChain partial;
        for (const TDbUpdateStep& s : DbUpdateChain().Steps()) {
            if (s.fromVersion.toDouble() >= 6.0)
                continue;
            if (s.toVersion.isEmpty())
                partial.AddCheck(s.fromVersion, s.label, s.run, s.withFirst);
            else
                partial.AddStep(s.fromVersion, s.toVersion, s.statements, s.run, s.label);
        }
        QString migrationLog;
        auto u = TBaseDzo::Create<TDzoDbUpdate>(db.get(), &partial);
        ASSERT_TRUE(u->UpdateDB(migrationLog));
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 30000 WHERE steuerjahr = 2005"));
        q->ExecSql();
    }
    TLoggingObject log;
    TLogScope scope(&log);
    TDAOSteuer db(file, QString());
    ASSERT_TRUE(db.DbValid());
    EXPECT_EQ(db.GetDBVersion(), QStringLiteral("6.00"));
    TSteuerfall fall;
    InitSteuerfall(fall, 2005);
    fall.werbungskosten.fahrtenaufwendung1.value = 5;
    fall.sonderausgaben.steuerfreiagbeitrag.value = 6;
    fall.einnahmen.steuerfreizurv1 = true;
    ASSERT_EQ(db.GetUserFromDB(fall, fall), kDbOk);
    EXPECT_EQ(fall.einnahmen.bruttolohn1, 30000);
    EXPECT_EQ(fall.werbungskosten.fahrtenaufwendung1.value, 0);
    EXPECT_EQ(fall.werbungskosten.fahrtenaufwendung1.refid, 307);
    EXPECT_EQ(fall.sonderausgaben.steuerfreiagbeitrag.value, 0);
    EXPECT_FALSE(fall.einnahmen.steuerfreizurv1);
    fall.einnahmen.bruttolohn1 = 31000;
    fall.werbungskosten.fahrtenaufwendung1.value = 9;
    EXPECT_EQ(db.PutUserToDB(fall, 2005), kDbOk);
    TSteuerfall back;
    InitSteuerfall(back, 2005);
    ASSERT_EQ(db.GetUserFromDB(back, back), kDbOk);
    EXPECT_EQ(back.einnahmen.bruttolohn1, 31000);
}

TEST_F(SteuerDb, BookingsOfTheYearAsItems)
{
    Buchung(5001, Tag(2005, 12, 31), -50, 421, QStringLiteral("0"));
    Buchung(5002, Tag(2006, 1, 1), -60, 421);
    Buchung(5003, Tag(2004, 12, 31), -70, 421);
    Buchung(5004, Tag(2005, 6, 1), -80, 319);
    Buchung(5005, Tag(2005, 6, 1), -90, 337);
    Buchung(5006, Tag(2005, 6, 2), -100, 421, QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("NULL"), 1);
    Buchung(5007, Tag(2005, 3, 10), -1200, 421, QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("36"));
    Buchung(5008, Tag(2005, 1, 1), -10, 421, QStringLiteral("2"));
    Buchung(5009, Tag(2005, 1, 2), -11, 421, QStringLiteral("7"), QStringLiteral("NULL"), QStringLiteral("NULL"), 3,
            QString(120, QLatin1Char('x')));
    TDAOSteuer db(file(), QString());
    TSteuerItemList items;
    items << TSteuerItem{};
    items.back().dbid = 1;
    ASSERT_EQ(db.GetItemsFromDB(&items, 2005), kDbOk);
    QList<int> ids;
    for (const TSteuerItem& i : items)
        ids << i.dbid;
    std::sort(ids.begin(), ids.end());
    // Appended after what the list held; only the year's own bookings of tax categories, no outbox order.
    EXPECT_EQ(ids, (QList<int>{1, 5001, 5007, 5008, 5009}));
    struct Case { int id; int relevanz; bool nutzen; int dauer; };
    const Case cases[] = {{5001, 1, false, 0}, {5007, 2, true, 36}, {5008, 0, false, 0}, {5009, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TSteuerItem* i = Item(items, c.id);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->steuerrelevanz, c.relevanz);
        EXPECT_EQ(i->abschreibungnutzen, c.nutzen);
        EXPECT_EQ(i->abschreibungdauer, c.dauer);
        EXPECT_NE(i->kategorieid, 0);
        EXPECT_FALSE(i->geaendert);
    }
    EXPECT_EQ(Item(items, 5007)->betrag, 1200);
    EXPECT_EQ(Item(items, 5007)->buchungstag, Tag(2005, 3, 10));
    EXPECT_EQ(Item(items, 5009)->kategoriename, QString(100, QLatin1Char('x')));
    EXPECT_EQ(Item(items, 5001)->pxid, 421);

    // An empty window: nothing appended, code 0.
    const int n = int(items.size());
    EXPECT_EQ(db.GetItemsFromDB(&items, 2001), kDbOk);
    EXPECT_EQ(items.size(), n);
    EXPECT_TRUE(log.ReportLines().isEmpty());
}

TEST_F(SteuerDb, ChangedItemsWrittenBack)
{
    Buchung(5001, Tag(2005, 2, 1), -10, 421, QStringLiteral("0"));
    Buchung(5002, Tag(2005, 2, 2), -20, 421, QStringLiteral("0"));
    Buchung(5003, Tag(2005, 2, 3), -30, 421, QStringLiteral("0"));
    Buchung(5004, Tag(2005, 3, 10), -1200, 421);
    TDAOSteuer db(file(), QString());
    TSteuerItemList items;
    ASSERT_EQ(db.GetItemsFromDB(&items, 2005), kDbOk);
    ASSERT_EQ(items.size(), 4);
    auto set = [&](int id, int relevanz, bool changed) {
        for (TSteuerItem& i : items)
            if (i.dbid == id) {
                i.steuerrelevanz = std::uint8_t(relevanz);
                i.geaendert = changed;
            }
    };
    set(5001, 0, true);  // nobody -> 2
    set(5002, 2, true);  // spouse -> 1
    set(5003, 2, false); // unchanged: never written, whatever it holds
    for (TSteuerItem& i : items)
        if (i.dbid == 5004) {
            i.steuerrelevanz = 1;
            i.abschreibungnutzen = true;
            i.abschreibungdauer = 36;
            i.geaendert = true;
        }
    TSteuerItem fremd;
    fremd.dbid = 99999;
    fremd.geaendert = true;
    items << fremd;
    ASSERT_EQ(db.PutItemsToDB(&items, 2005), kDbOk);
    EXPECT_EQ(Spalten(5001), QStringLiteral("2/0/0"));
    EXPECT_EQ(Spalten(5002), QStringLiteral("1/0/0"));
    EXPECT_EQ(Spalten(5003), QStringLiteral("0/-9/-9"));
    EXPECT_EQ(Spalten(5004), QStringLiteral("0/1/36"));
    for (const TSteuerItem& i : items)
        EXPECT_EQ(i.geaendert, i.dbid == 99999) << i.dbid;
}

// Saving is one transaction: a failure after the user row, or after the second item, leaves the
// file as it was (the failures come from triggers of the engine itself).
TEST_F(SteuerDb, FailedSaveLeavesTheFileAsBefore)
{
    Buchung(5001, Tag(2005, 2, 1), -10, 421, QStringLiteral("0"));
    Buchung(5002, Tag(2005, 2, 2), -20, 421, QStringLiteral("0"));
    Buchung(5003, Tag(2005, 2, 3), -30, 421, QStringLiteral("0"));
    struct Case { const char* name; const char* trigger; };
    const Case cases[] = {
        {"nach der Zeile", "CREATE TRIGGER fehler BEFORE UPDATE ON Userdaten BEGIN SELECT RAISE(ABORT, 'eingespeist'); END"},
        {"nach zwei Items", "CREATE TRIGGER fehler BEFORE UPDATE ON Buchung WHEN new.BuchungID = 5003 BEGIN SELECT RAISE(ABORT, "
                            "'eingespeist'); END"},
    };
    TDAOSteuer db(file(), QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            sqlite3* raw = bench::OeffneRoh(file());
            bench::Pruefe(sqlite3_exec(raw, "DROP TRIGGER IF EXISTS fehler", nullptr, nullptr, nullptr), raw);
            // Another year stored, so that the save writes the year's row (the same year is left alone).
            bench::Pruefe(sqlite3_exec(raw, "UPDATE Userdaten SET Wert = '2004' WHERE Eintrag = 'steuerjahr'", nullptr, nullptr, nullptr), raw);
            bench::Pruefe(sqlite3_exec(raw, c.trigger, nullptr, nullptr, nullptr), raw);
            sqlite3_close(raw);
        }
        TSteuerItemList items;
        ASSERT_EQ(db.GetItemsFromDB(&items, 2005), kDbOk);
        for (TSteuerItem& i : items) {
            i.steuerrelevanz = 2;
            i.geaendert = true;
        }
        TSteuerfall fall;
        InitSteuerfall(fall, 2005);
        fall.einnahmen.bruttolohn1 = 55555;
        const double lohnVorher = scalar(QStringLiteral("SELECT bruttolohn1 FROM taxviewer WHERE steuerjahr = 2005")).toDouble();
        EXPECT_EQ(db.SaveYear(fall, &items, 2005), kDbException);
        EXPECT_EQ(scalar(QStringLiteral("SELECT bruttolohn1 FROM taxviewer WHERE steuerjahr = 2005")).toDouble(), lohnVorher);
        for (int id : {5001, 5002, 5003})
            EXPECT_EQ(Spalten(id), QStringLiteral("0/-9/-9")) << id;
        for (const TSteuerItem& i : items)
            EXPECT_TRUE(i.geaendert);
    }
    // Without the trigger the same save goes through.
    sqlite3* raw = bench::OeffneRoh(file());
    bench::Pruefe(sqlite3_exec(raw, "DROP TRIGGER fehler", nullptr, nullptr, nullptr), raw);
    sqlite3_close(raw);
    TSteuerItemList items;
    ASSERT_EQ(db.GetItemsFromDB(&items, 2005), kDbOk);
    for (TSteuerItem& i : items)
        i.geaendert = true;
    TSteuerfall fall;
    InitSteuerfall(fall, 2005);
    fall.einnahmen.bruttolohn1 = 55555;
    EXPECT_EQ(db.SaveYear(fall, &items, 2005), kDbOk);
    EXPECT_EQ(scalar(QStringLiteral("SELECT bruttolohn1 FROM taxviewer WHERE steuerjahr = 2005")).toDouble(), 55555.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag = 'steuerjahr'")).toString(), QStringLiteral("2005"));
}

// The sample database's tax year: the married couple's row of the year before the build and the
// year's bookings in tax categories, without the booking of 1 January after it and without the
// outbox order's hidden booking.
TEST(SteuerDbBeispiel, SampleYear)
{
    TLoggingObject log;
    TLogScope scope(&log);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.pxd"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_SAMPLE_DB), file));
    TDAOSteuer db(file, QString());
    ASSERT_TRUE(db.DbValid());
    const int jahr = db.SteuerJahre().value(0);
    EXPECT_GT(jahr, 2005);
    EXPECT_EQ(db.SteuerJahr(), jahr);
    TSteuerfall fall;
    InitSteuerfall(fall, jahr);
    ASSERT_EQ(db.GetUserFromDB(fall, fall), kDbOk);
    EXPECT_TRUE(fall.Verheiratet());
    EXPECT_EQ(fall.grunddaten.kinderunter18, 20);
    EXPECT_EQ(fall.einnahmen.bruttolohn1, 37800);
    EXPECT_EQ(fall.einnahmen.bruttolohn2, 14400);
    TSteuerItemList items;
    ASSERT_EQ(db.GetItemsFromDB(&items, jahr), kDbOk);
    QMap<int, double> proKategorie;
    for (const TSteuerItem& i : items)
        proKategorie[i.kategorieid] += i.betrag;
    const QMap<int, double> erwartet{{301, 1200.0}, {302, 96.0}, {502, 150.0}, {603, 400.0}, {401, 120.0}};
    EXPECT_EQ(proKategorie, erwartet);
    // The December donation waiting in the outbox is in the file, with its order row, and is not read.
    sqlite3* raw = bench::OeffneRoh(file);
    sqlite3_stmt* s = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(raw, "SELECT Buchung.BuchungID, Ausgangskorb.AkAktiv, Ausgangskorb.Vorgang FROM Buchung INNER JOIN "
                                         "Ausgangskorb ON Ausgangskorb.BuchungID = Buchung.BuchungID WHERE Buchung.Standort = 1 "
                                         "AND Buchung.KategorieID2 = 415 AND Buchung.BuchungsDatum >= ?1 AND Buchung.BuchungsDatum < ?2",
                                    -1, &s, nullptr),
                  raw);
    sqlite3_bind_double(s, 1, SteuerJahrBeginn(jahr));
    sqlite3_bind_double(s, 2, SteuerJahrBeginn(jahr + 1));
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int verborgen = sqlite3_column_int(s, 0);
    EXPECT_EQ(sqlite3_column_int(s, 1), 2);
    EXPECT_EQ(sqlite3_column_int(s, 2), 20);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(raw);
    for (const TSteuerItem& i : items)
        EXPECT_NE(i.dbid, verborgen);
    for (const TSteuerItem& i : items)
        if (i.kategorieid == 301) {
            EXPECT_TRUE(i.abschreibungnutzen);
            EXPECT_EQ(i.abschreibungdauer, 36);
            EXPECT_EQ(i.steuerrelevanz, 1);
        }
}
