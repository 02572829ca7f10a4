// The main form's start-up without a window: where the database is found, which product key is
// read, the settings Mode and Crypt, failed saves, and the last tax year kept at shutdown.
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerKern.h"
#include "platform/Paths.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

const QString kModul = QString::fromLatin1(kSteuerRegKey);

void Datei(const QString& pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QString LogText()
{
    QFile f(SteuerLogFileName(1));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TSteuerStart Still(const QString& db = {})
{
    TSteuerStart s;
    s.ohneFenster = true;
    s.datenbank = db;
    s.steuerBibliothek = QStringLiteral(PX_TAXCALC_LIB);
    return s;
}

TEST(SteuerStart, LastLoginWirdZurDatei)
{
    test::TempHome home;
    const QString ordner = home.file(QStringLiteral("daten"));
    QDir().mkpath(ordner);
    struct Fall {
        const char* login;
        const char* datei;
    };
    const Fall faelle[] = {{"Finanzen", "Finanzen.pxd"},
                           {"Finanzen.mdb", "Finanzen.mdb"},
                           {"Finanzen.PXD", "Finanzen.PXD"},
                           {"Finanzen.bak", "Finanzen.bak.pxd"},
                           {" Finanzen ", "Finanzen.pxd"}};
    const QString key = TSteuerKern::FindProductKey();
    EXPECT_TRUE(key.endsWith(QStringLiteral("Korvani Pennox\\2006")));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.login);
        EXPECT_EQ(DbDateiName(ordner, QString::fromLatin1(f.login).trimmed()), QDir(ordner).filePath(QString::fromLatin1(f.datei)));
        Datei(QDir(ordner).filePath(QString::fromLatin1(f.datei)));
        ASSERT_TRUE(WriteRegString(key, QStringLiteral("AktuellerDbPfad"), ordner + QStringLiteral(" ")));
        ASSERT_TRUE(WriteRegString(key, QStringLiteral("LastLogin"), QString::fromLatin1(f.login)));
        TSteuerKern k(Still());
        EXPECT_EQ(k.GetDBPath(), QDir(ordner).filePath(QString::fromLatin1(f.datei)));
        QString last;
        ReadRegString(kModul, QStringLiteral("LastDB"), last);
        EXPECT_EQ(last, k.GetDBPath());
    }
}

TEST(SteuerStart, NeuestesProduktjahrOhneUsbZuerst)
{
    struct Fall {
        const char* name;
        QStringList keys; // keys that get the subkey LastOpenDB
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"2006 und 2007", {QStringLiteral("2006"), QStringLiteral("2007")}, "2007"},
        {"nur 2007 usb", {QStringLiteral("2007 usb")}, "2007 usb"},
        {"2006 vor 2007 usb", {QStringLiteral("2006"), QStringLiteral("2007 usb")}, "2006"},
        {"keiner", {}, "2006"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::TempHome home;
        // A key without the subkey does not count.
        WriteRegString(QString::fromLatin1(kProduktKeyFormat).arg(2010), QStringLiteral("x"), QStringLiteral("y"));
        for (const QString& k : f.keys)
            ASSERT_TRUE(WriteRegString(QString::fromLatin1(kProduktKeyFormat).arg(k) + QStringLiteral("\\LastOpenDB"), QStringLiteral("1"),
                                       QStringLiteral("a.pxd")));
        EXPECT_EQ(TSteuerKern::FindProductKey(), QString::fromLatin1(kProduktKeyFormat).arg(QString::fromLatin1(f.erwartet)));
    }
}

TEST(SteuerStart, FehlenderPfadLogtSiebzehnUndLaesstLastDB)
{
    test::TempHome home;
    WriteRegInteger(kModul, QStringLiteral("Log"), 1);
    WriteRegString(kModul, QStringLiteral("LastDB"), QStringLiteral("/alt/Finanzen.pxd"));
    const QString fehlt = home.file(QStringLiteral("fehlt.pxd"));
    {
        TSteuerKern k(Still(fehlt));
        EXPECT_TRUE(k.GetDBPath().isEmpty());
        EXPECT_TRUE(k.MitDateien());
        // Silent: no database is no reason to read the files.
        EXPECT_FALSE(k.CalcByAPI());
    }
    EXPECT_TRUE(LogText().contains(QStringLiteral("Error -17: Angegebene Datenbank nicht gefunden. (%1)").arg(fehlt))) << qPrintable(LogText());
    EXPECT_TRUE(LogText().contains(QStringLiteral("Error -308: ")));
    QString last;
    ReadRegString(kModul, QStringLiteral("LastDB"), last);
    EXPECT_EQ(last, QStringLiteral("/alt/Finanzen.pxd"));
    // Too long a path is refused whole, never cut.
    TSteuerKern lang(Still(home.file(QString(400, QLatin1Char('a')))));
    EXPECT_TRUE(lang.GetDBPath().isEmpty());
}

struct SteuerKernDb : test::TestDbFixture {
    std::unique_ptr<test::TempHome> home;
    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        home = std::make_unique<test::TempHome>();
    }
    void TearDown() override
    {
        home.reset();
        test::TestDbFixture::TearDown();
    }
    TSteuerStart Fenster() const
    {
        TSteuerStart s;
        s.datenbank = file();
        s.steuerBibliothek = QStringLiteral(PX_TAXCALC_LIB);
        return s;
    }
    static QString LetztesJahr() { return scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag = 'steuerjahr'")).toString(); }
};

TEST_F(SteuerKernDb, FehlgeschlagenesSpeichernWirdImmerGezeigt)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Answers({});
        WriteRegInteger(kModul, QStringLiteral("Mode"), mode);
        TSteuerKern k(Fenster());
        ASSERT_FALSE(k.MitDateien());
        ASSERT_TRUE(k.LoadData(false));
        EXPECT_TRUE(boxes->requests().isEmpty());
        k.fall.einnahmen.bruttolohn1 = 43210;
        // The file goes away while the window is open.
        ASSERT_TRUE(QFile::rename(file(), file() + QStringLiteral(".weg")));
        EXPECT_FALSE(k.SaveData());
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_EQ(boxes->requests()[0].kind, mtError);
        // The input stays and nothing went to the files the next load would not read.
        EXPECT_EQ(k.fall.einnahmen.bruttolohn1, 43210);
        EXPECT_FALSE(QFile::exists(k.optionen.benutzerDatei));
        // A failed load shows its box only in Mode 1.
        k.LoadData(false);
        EXPECT_EQ(boxes->requests().size(), mode == 1 ? 3 : 1);
        ASSERT_TRUE(QFile::rename(file() + QStringLiteral(".weg"), file()));
    }
}

TEST_F(SteuerKernDb, CryptNullSchreibtKlartext)
{
    for (int crypt : {0, -1}) {
        SCOPED_TRACE(crypt);
        test::TempHome eigen;
        if (crypt == 0)
            WriteRegInteger(kModul, QStringLiteral("Crypt"), 0);
        TSteuerStart s = Fenster();
        s.datenbank.clear(); // no database: the window works on its files
        TSteuerKern k(s);
        ASSERT_TRUE(k.MitDateien());
        k.items.append(TSteuerItem{});
        EXPECT_TRUE(k.SaveData());
        QFile f(k.optionen.benutzerDatei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().startsWith("<?xml"), crypt == 0);
        EXPECT_TRUE(QFile::exists(k.optionen.itemDatei));
    }
}

TEST_F(SteuerKernDb, LetztesJahrNurNachDemFenster)
{
    {
        TSteuerStart s = Fenster();
        s.ohneFenster = true;
        TSteuerKern k(s);
        k.SetSteuerjahr(2004);
        k.CalcByAPI();
    }
    // The row is made at start with the file's current year; the silent run leaves it there.
    EXPECT_EQ(LetztesJahr(), QStringLiteral("2005"));
    {
        TSteuerKern k(Fenster());
        k.SetSteuerjahr(2004);
    }
    EXPECT_EQ(LetztesJahr(), QStringLiteral("2004"));
    // Nothing of the module's connections outlives it: the program's own connection can write.
    exec(QStringLiteral("UPDATE Userdaten SET Wert = '2005' WHERE Eintrag = 'steuerjahr'"));
}

} // namespace
