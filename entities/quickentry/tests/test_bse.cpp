#include "entities/quickentry/uDzoBSE.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace px;

namespace {

struct Schnellerfassung : test::EntitiesDb {
    QString archiv;
    void SetUp() override
    {
        test::EntitiesDb::SetUp();
        archiv = dir.filePath(QStringLiteral("archiv")) + QLatin1Char('/');
        QDir().mkpath(archiv);
        ObjUser().SetDokumentPfad(archiv);
    }
    static void Touch(const QString& p)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    int Count(const char* table) { return scalar(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table))).toInt(); }
};

TEST_F(Schnellerfassung, DocumentsGoWithTheirStoredCopiesOnly)
{
    auto* bse = GlobalDzoAs<TDzoBSE_Dokument>(GlobalDzo::BSE_Dokument);
    Touch(archiv + QStringLiteral("BSE_3.pdf"));
    const QString eigene = dir.filePath(QStringLiteral("meins.pdf"));
    Touch(eigene);
    Touch(dir.filePath(QStringLiteral("opfer.txt")));
    exec(QStringLiteral("INSERT INTO BSE_Dokument (BSE_DokumentID, Name, DateiExt, Original) VALUES (3, 'Quittung', '.pdf', 0)"));
    exec(QStringLiteral("INSERT INTO BSE_Dokument (BSE_DokumentID, Name, Dateiname, DateiExt, Original) VALUES (4, 'Eigen', '%1', '.pdf', -1)").arg(eigene));
    // A record whose extension climbs out of the documents folder.
    exec(QStringLiteral("INSERT INTO BSE_Dokument (BSE_DokumentID, Name, DateiExt, Original) VALUES (5, 'Böse', '/../../opfer.txt', 0)"));
    bse->Refresh();
    EXPECT_EQ(bse->GetRecordCount(), 3);

    bse->DeleteByIDListe(QStringLiteral("3,4,5,99"));
    EXPECT_FALSE(QFile::exists(archiv + QStringLiteral("BSE_3.pdf")));
    EXPECT_TRUE(QFile::exists(eigene));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("opfer.txt"))));
    EXPECT_EQ(Count("BSE_Dokument"), 0);
    EXPECT_EQ(bse->GetRecordCount(), 0);
}

TEST_F(Schnellerfassung, ListsAreKeysOrNothing)
{
    auto* notes = GlobalDzoAs<TDzoBSE_Merkzettel>(GlobalDzo::BSE_Merkzettel);
    auto* tank = GlobalDzoAs<TDzoBSE_Tankquittung>(GlobalDzo::BSE_Tankquittung);
    auto* buch = GlobalDzoAs<TDzoBSE_Buchung>(GlobalDzo::BSE_Buchung);
    for (int i = 1; i <= 3; ++i) {
        exec(QStringLiteral("INSERT INTO BSE_Merkzettel (BSE_MerkzettelID, Notiz) VALUES (%1, 'n')").arg(i));
        exec(QStringLiteral("INSERT INTO BSE_TankQuittung (BSE_TankQuittungID, Fahrzeug, Liter, Vollgetankt) VALUES (%1, 'Golf', 40.5, -1)").arg(i));
        exec(QStringLiteral("INSERT INTO BSE_Buchung (BSE_BuchungID, KontoID, Empfaenger, Betrag, MwSt) VALUES (%1, 7, 'Bäcker', -3.2, 7)").arg(i));
    }
    notes->Refresh();
    tank->Refresh();
    buch->Refresh();
    tank->First();
    EXPECT_EQ(tank->GetFahrzeug(), QStringLiteral("Golf"));
    EXPECT_TRUE(tank->GetVollgetankt());
    buch->First();
    EXPECT_EQ(buch->GetKontoID(), 7);
    EXPECT_EQ(buch->GetBetrag(), -3.2);

    for (const char* bad : {"", "1) OR (1=1", "1;DROP TABLE BSE_Buchung"}) {
        notes->DeleteByIDListe(QString::fromLatin1(bad));
        buch->DeleteByIDListe(QString::fromLatin1(bad));
    }
    EXPECT_EQ(Count("BSE_Merkzettel"), 3);
    EXPECT_EQ(Count("BSE_Buchung"), 3);

    notes->DeleteByIDListe(QStringLiteral("1, 3, 42"));
    tank->DeleteByIDListe(QStringLiteral("2"));
    buch->DeleteByIDListe(QStringLiteral("1,2,3"));
    EXPECT_EQ(notes->GetRecordCount(), 1);
    EXPECT_EQ(tank->GetRecordCount(), 2);
    EXPECT_EQ(buch->GetRecordCount(), 0);
}

TEST(SchnellerfassungDatei, ExtensionsAndSizes)
{
    struct Case {
        const char* ext;
        bool ok;
    } cases[] = {{".pdf", true}, {".JPEG", true}, {".a1b2c3d4e5", true}, {".a1b2c3d4e5f", false}, {"pdf", false},
                 {".", false},   {"./x", false},  {".p df", false},      {"../../x", false},     {".pdf\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        EXPECT_EQ(IstBseDateiExt(QString::fromLatin1(c.ext)), c.ok);
    }
    EXPECT_EQ(BseDateiName(7, QStringLiteral(".jpg")), QStringLiteral("BSE_7.jpg"));
    EXPECT_TRUE(BseDateiName(7, QStringLiteral("/../x")).isEmpty());

    QByteArray out;
    EXPECT_TRUE(DecodeBseDatei(QByteArray(100, 'x').toBase64(), out, 100));
    EXPECT_EQ(out.size(), 100);
    EXPECT_FALSE(DecodeBseDatei(QByteArray(101, 'x').toBase64(), out, 100));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(DecodeBseDatei("not base64!", out, 100));
}

} // namespace
