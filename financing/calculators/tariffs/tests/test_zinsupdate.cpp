// The tariff update against a server on 127.0.0.1: checked archives, table replacement, refusals.
#include "financing/calculators/tariffs/tests/ZinsUpdateServer.h"

#include "data/financing/uFinanzDb.h"
#include "financing/calculators/tariffs/uZinsUpdate.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using px::data::financing::TFinanzDb;

namespace {

// Runs the update from a local test server into the user's conditions file. Source files are built
// in work, while downloads go below home, so a check for leftovers never sees the test's own
// sources.
class ZinsUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        orte.server = server.basis();
        orte.kennwort = QStringLiteral("geheim-aus-der-Einstellung");
        orte.ordner = QDir(home.path()).filePath(QStringLiteral("updates"));
        // The target path comes from the program, not from the temporary folders. The update
        // writes to it, so an empty or relative path stops the test before anything runs.
        orte.zielDatei = ZinskonditionenBenutzerDatei();
        ASSERT_FALSE(orte.zielDatei.isEmpty());
        ASSERT_TRUE(QFileInfo(orte.zielDatei).isAbsolute());
    }
    QString quelle(const QString& name) const { return QDir(work.path()).filePath(name); }
    // Writes hypo.raz with one row per lender. The second value is the kind of provider, which
    // decides where a row ends up when it reads "KfW".
    void hypoRaz(const QStringList& lenders)
    {
        QList<QPair<QString, QString>> rows;
        for (const QString& l : lenders)
            rows << qMakePair(l, QStringLiteral("Bank"));
        test::SchreibeRazDatei(quelle(QStringLiteral("hypo.raz")), test::TarifTabelle(QStringLiteral("Tisch0"), rows));
    }
    // Writes pex.raz with one row per day number. The rates are the same fixed values each time,
    // so a Jahr1 of 1.1 later tells that a row came from this file.
    void pexRaz(const QList<double>& dates)
    {
        QStringList sql{QStringLiteral("CREATE TABLE PEX (Datum DATETIME, Jahr1 DOUBLE, Jahr2 DOUBLE, Jahr3 DOUBLE, Jahr4 DOUBLE, Jahr5 DOUBLE, "
                                       "Jahr6 DOUBLE, Jahr7 DOUBLE, Jahr8 DOUBLE, Jahr9 DOUBLE, Jahr10 DOUBLE)")};
        for (double d : dates)
            sql << QStringLiteral("INSERT INTO PEX VALUES (%1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0)").arg(d);
        test::SchreibeRazDatei(quelle(QStringLiteral("pex.raz")), sql);
    }
    // Serves the archive under name with a matching information file.
    void biete(const QByteArray& archive, const QString& name = QStringLiteral("raz_2026_12.zip"))
    {
        // The information file is built from the same bytes that are served, so name and checksum
        // match. Cases that need a mismatch fill the server's files themselves.
        server.dateien[QStringLiteral("raz.ini")] = test::RazIni(name, archive);
        server.dateien[name] = archive;
    }
    // Flattens a table into one string for comparing before and after. The sort on the first two
    // columns keeps the result from depending on storage order, and each call opens the file anew,
    // so it sees what the update wrote.
    QString dump(const QString& table)
    {
        TFinanzDb db;
        db.Open(orte.zielDatei, QString());
        QString out;
        for (const QVariantList& r : db.Rows(QStringLiteral("SELECT * FROM [%1] ORDER BY 1, 2").arg(table)))
            for (const QVariant& v : r)
                out += v.toString() + QLatin1Char('|');
        return out;
    }
    QStringList lenders()
    {
        TFinanzDb db;
        db.Open(orte.zielDatei, QString());
        QStringList out;
        // Sorting by Index shows the order the update gave the rows, which the KfW test relies on.
        for (const QVariantList& r : db.Rows(QStringLiteral("SELECT [F0-1] FROM HypoTarife ORDER BY [Index]")))
            out << r.value(0).toString();
        return out;
    }
    QStringList reste() const { return QDir(orte.ordner).entryList(QDir::Files); }

    QTemporaryDir home;
    QTemporaryDir work;
    test::ZinsUpdateServer server;
    TZinsUpdateOrte orte;
};

TEST_F(ZinsUpdate, ReplacesTablesAndMovesKfwRowsBehindTheLenders)
{
    hypoRaz({QStringLiteral("Alpha Bank"), QStringLiteral("Beta Bank")});
    // One source file feeds two tables: the insurer goes to LVTarife, the KfW row to HypoTarife
    // behind the lenders.
    test::SchreibeRazDatei(quelle(QStringLiteral("llv.raz")),
                           test::TarifTabelle(QStringLiteral("Tisch0"), {{QStringLiteral("Lebensversicherer"), QStringLiteral("LV")},
                                                                         {QStringLiteral("KfW Wohneigentum"), QStringLiteral("KfW")}}));
    test::SchreibeRazDatei(quelle(QStringLiteral("bsv.raz")),
                           {QStringLiteral("CREATE TABLE Bausparen (ID INTEGER, F001 TEXT, F002 TEXT, F008 DOUBLE)"),
                            QStringLiteral("INSERT INTO Bausparen VALUES (7, 'Neue Bausparkasse', 'Tarif A', 0.5)")});
    pexRaz({46357});
    // This file holds a table the update has no use for. It must neither fail the run nor touch
    // razFestGeld, whose content is noted before the update starts.
    test::SchreibeRazDatei(quelle(QStringLiteral("fgeld.raz")), {QStringLiteral("CREATE TABLE x (a)")});
    biete(test::ZipMitZip(work.path(), {QStringLiteral("hypo.raz"), QStringLiteral("llv.raz"), QStringLiteral("bsv.raz"),
                                        QStringLiteral("pex.raz"), QStringLiteral("fgeld.raz")},
                          orte.kennwort));
    const QString festgeld = dump(QStringLiteral("razFestGeld"));

    const TZinsUpdateErgebnis e = LadeZinsUpdate(orte);
    ASSERT_EQ(e.status, TZinsUpdateStatus::Ok) << e.grund.toStdString();
    EXPECT_EQ(lenders(), (QStringList{QStringLiteral("Alpha Bank"), QStringLiteral("Beta Bank"), QStringLiteral("KfW Wohneigentum")}));
    EXPECT_TRUE(dump(QStringLiteral("LVTarife")).startsWith(QStringLiteral("Lebensversicherer|LV|")));
    EXPECT_EQ(dump(QStringLiteral("LVTarife")).count(QStringLiteral("KfW")), 0);
    EXPECT_TRUE(dump(QStringLiteral("Bauspartarife")).startsWith(QStringLiteral("7|Neue Bausparkasse|Tarif A|")));
    EXPECT_EQ(dump(QStringLiteral("razFestGeld")), festgeld);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(QLatin1Char(',')).toStdString();
    // 46357 is 01.12.2026 counted in days from 30.12.1899, the same date the report prints.
    EXPECT_DOUBLE_EQ(e.datum, 46357);
    // The 14 is no count of the rows above, since the archive brings just three mortgage rows.
    EXPECT_TRUE(e.bericht.contains(QStringLiteral("Vom 01.12.2026: 14 insgesamt geänderte Daten von 2 Anbietern von Hypothekendarlehen")));
    // Missing counters show "0"; a missing date shows the update date.
    EXPECT_TRUE(e.bericht.endsWith(QStringLiteral("Vom 01.12.2026: 0 insgesamt geänderte Daten von 0 Bausparkassen")));
}

TEST_F(ZinsUpdate, IndexOnlyArchiveAddsNewDatesOnce)
{
    const QString hypo = dump(QStringLiteral("HypoTarife"));
    const QString bauspar = dump(QStringLiteral("Bauspartarife"));
    const QString lv = dump(QStringLiteral("LVTarife"));
    TFinanzDb db;
    db.Open(orte.zielDatei, QString());
    // The newest known date is the base for the new ones, so the test does not depend on which
    // dates the file already holds.
    const double bekannt = db.Value(QStringLiteral("SELECT max(Datum) FROM PEX")).toDouble();
    const int vorher = db.Value(QStringLiteral("SELECT count(*) FROM PEX")).toInt();
    // Closed before the update writes to the same file, and opened again after each run.
    db.Close();
    // One date is already there and two are new, so the table must grow by two.
    pexRaz({bekannt, bekannt + 31, bekannt + 59});
    biete(test::ZipMitZip(work.path(), {QStringLiteral("pex.raz")}));

    // The second run gets the same archive again. By then its three dates are known, so the count
    // stays at vorher + 2 and does not reach vorher + 4.
    for (int lauf = 0; lauf < 2; ++lauf) {
        const TZinsUpdateErgebnis e = LadeZinsUpdate(orte);
        ASSERT_EQ(e.status, TZinsUpdateStatus::Ok) << e.grund.toStdString();
        db.Open(orte.zielDatei, QString());
        EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM PEX")).toInt(), vorher + 2);
        // A known date keeps its rates.
        EXPECT_NE(db.Value(QStringLiteral("SELECT Jahr1 FROM PEX WHERE Datum = ?"), {bekannt}).toDouble(), 1.1);
        db.Close();
    }
    // Tables without a file in the archive keep their content.
    EXPECT_EQ(dump(QStringLiteral("HypoTarife")), hypo);
    EXPECT_EQ(dump(QStringLiteral("Bauspartarife")), bauspar);
    EXPECT_EQ(dump(QStringLiteral("LVTarife")), lv);
    EXPECT_TRUE(reste().isEmpty());
}

TEST_F(ZinsUpdate, RefusedDownloadsChangeNothing)
{
    hypoRaz({QStringLiteral("Gamma Bank")});
    // Both archives hold the same hypo.raz and differ in the password, so a refusal of this one
    // cannot come from its content.
    const QByteArray fremd = test::ZipMitZip(work.path(), {QStringLiteral("hypo.raz")}, QStringLiteral("anderes"));
    const QByteArray gut = test::ZipMitZip(work.path(), {QStringLiteral("hypo.raz")});
    QFile raz(quelle(QStringLiteral("hypo.raz")));
    raz.open(QIODevice::ReadOnly);
    const QByteArray hypoDatei = raz.readAll();
    // One refusal: biete sets up the server when its turn comes, not when the list is built, and
    // status is the result expected.
    struct Fall {
        const char* name;
        std::function<void()> biete;
        TZinsUpdateStatus status;
    };
    // The two results differ in meaning: KeinUpdate stands for no usable information file or a
    // download that broke off, Fehlgeschlagen for an update that was offered but rejected by a
    // check.
    const QList<Fall> faelle = {
        {"wrong checksum",
         [&] {
             // The checksum is made over one byte more than is served, so the archive itself is
             // good and just the comparison fails.
             server.dateien[QStringLiteral("raz.ini")] = test::RazIni(QStringLiteral("raz.zip"), gut + "x");
             server.dateien[QStringLiteral("raz.zip")] = gut;
         },
         TZinsUpdateStatus::Fehlgeschlagen},
        {"entry ../x.raz", [&] { biete(test::ZipRoh(work.path(), {{QStringLiteral("hypo.raz"), hypoDatei}, {QStringLiteral("../x.raz"), "x"}})); },
         TZinsUpdateStatus::Fehlgeschlagen},
        {"entry with a folder", [&] { biete(test::ZipRoh(work.path(), {{QStringLiteral("sub/hypo.raz"), hypoDatei}})); },
         TZinsUpdateStatus::Fehlgeschlagen},
        {"Update with /", [&] { biete(gut, QStringLiteral("../raz.zip")); }, TZinsUpdateStatus::Fehlgeschlagen},
        {"another archive password", [&] { biete(fremd); }, TZinsUpdateStatus::Fehlgeschlagen},
        {"not a ZIP archive", [&] { biete(QByteArray(3000, 'z')); }, TZinsUpdateStatus::Fehlgeschlagen},
        {"cut download",
         [&] {
             biete(gut);
             server.abgeschnitten << QStringLiteral("raz_2026_12.zip");
         },
         TZinsUpdateStatus::KeinUpdate},
        {"no Update value", [&] { server.dateien[QStringLiteral("raz.ini")] = "[Zinskonditionen]\r\nUpdateDatum=01.12.2026\r\n"; },
         TZinsUpdateStatus::KeinUpdate},
        {"no information file", [] {}, TZinsUpdateStatus::KeinUpdate},
    };
    const QString hypo = dump(QStringLiteral("HypoTarife"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Without clearing, the last case, which sets up nothing, would find the files of the case
        // before it.
        server.dateien.clear();
        server.abgeschnitten.clear();
        f.biete();
        const TZinsUpdateErgebnis e = LadeZinsUpdate(orte);
        EXPECT_EQ(e.status, f.status);
        EXPECT_EQ(dump(QStringLiteral("HypoTarife")), hypo);
        EXPECT_TRUE(reste().isEmpty()) << reste().join(QLatin1Char(',')).toStdString();
        // Seen from the download folder this path lies one level up, where an entry unpacked by
        // its raw name would land.
        EXPECT_FALSE(QFileInfo::exists(QDir(orte.ordner).filePath(QStringLiteral("../x.raz"))));
    }
    // The same archive, served rightly, goes through.
    server.dateien.clear();
    server.abgeschnitten.clear();
    biete(gut);
    // Shows that the refusals above came from the way the archive was offered and not from the
    // archive.
    EXPECT_EQ(LadeZinsUpdate(orte).status, TZinsUpdateStatus::Ok);
    EXPECT_EQ(lenders(), QStringList{QStringLiteral("Gamma Bank")});
}

TEST_F(ZinsUpdate, FailedCopyKeepsTheOldTable)
{
    const QString hypo = dump(QStringLiteral("HypoTarife"));
    QFile kaputt(quelle(QStringLiteral("hypo.raz")));
    kaputt.open(QIODevice::WriteOnly);
    // These bytes are no database, while archive and checksum are in order. The run therefore gets
    // past the download checks and fails when the table is to be copied.
    kaputt.write(QByteArray(4096, 'k'));
    kaputt.close();
    biete(test::ZipMitZip(work.path(), {QStringLiteral("hypo.raz")}));
    const TZinsUpdateErgebnis e = LadeZinsUpdate(orte);
    EXPECT_EQ(e.status, TZinsUpdateStatus::Fehlgeschlagen);
    // The reason names the file that could not be read, and the old table must survive the failed
    // attempt.
    EXPECT_TRUE(e.grund.contains(QStringLiteral("hypo.raz")));
    EXPECT_EQ(dump(QStringLiteral("HypoTarife")), hypo);
    EXPECT_TRUE(reste().isEmpty());
}

TEST(ZinsUpdateName, OnlyPlainFileNames)
{
    for (const char* ok : {"raz.zip", "RAZ_2026-12.zip", "a"})
        EXPECT_TRUE(GueltigerUpdateName(QString::fromLatin1(ok))) << ok;
    // "." and ".." consist of permitted characters and still have to be refused, as they name
    // folders. The others each hold a character outside plain letters, digits, dot, hyphen and
    // underscore.
    for (const char* bad : {"", ".", "..", "../raz.zip", "a/b.zip", "a\\b.zip", "raz.zip?x=1", "raz zip", "räz.zip"})
        EXPECT_FALSE(GueltigerUpdateName(QString::fromUtf8(bad))) << bad;
}

} // namespace
