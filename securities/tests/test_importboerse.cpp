// The stock-program import against a fake program: depots refreshed by name, duplicates skipped on a
// second run, type and rate conversions, codes kept whole, transactions after 2015, quote dates, and
// a program that is missing or never gets ready; the name lists; the chooser run once.
#include "entities/accounts/uDzoKontoIntern.h"
#include "platform/stockprogram/DemoBoerse.h"
#include "platform/stockprogram/IStockProgram.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uImportBoerse.h"
#include "shell/main/uMainCommands.h"

#include <gtest/gtest.h>
#include <tuple>

namespace px::securities {
namespace {

namespace db = test::testdb;

struct FakeBoerse : platform::IStockProgram {
    QString depotName;
    int zustand = 1;
    bool bleibtHaengen = false;
    QString passwort;
    bool Verbinden(bool aeltere) override { return !aeltere; }
    int Zustand() override { return bleibtHaengen ? 1 : zustand; }
    int Anmelden(const QString& p) override
    {
        passwort = p;
        if (!bleibtHaengen)
            zustand = 2;
        return Zustand();
    }
    QList<int> Elemente(int art) override { return art == 11 ? QList<int>{1} : QList<int>{}; }
    QList<int> Kinder(int element, int art, QString& name) override
    {
        name = element == 1 ? QStringLiteral("Max \"Muster\"") : QStringLiteral("Konto");
        return art == 11 ? QList<int>{10} : QList<int>{100};
    }
    QStringList KontoDetails(int) override { return {QString(), QString(), QStringLiteral("333 555 55"), QStringLiteral("X"), QStringLiteral("EUR")}; }
    bool DepotWerte(int, const QString&, QString& name, double werte[3]) override
    {
        name = depotName;
        werte[0] = werte[1] = 0;
        werte[2] = 1234.5;
        return true;
    }
    QList<platform::TStockTransaktion> Transaktionen(int, const QDate& bis, bool ertraege) override
    {
        QList<platform::TStockTransaktion> t;
        if (ertraege) {
            platform::TStockTransaktion d;
            d.WertpapierID = 7;
            d.OrderTyp = 18;
            d.Datum = QDateTime(QDate(2024, 5, 10), QTime(0, 0));
            d.Nennwert = 10;
            d.Kurs = 2;
            d.CashFlow = 15;
            d.Wechselkurs = 1;
            d.Kest = 5;
            t << d;
            return t;
        }
        platform::TStockTransaktion k;
        k.WertpapierID = 7;
        k.OrderTyp = 25;
        k.Datum = QDateTime(QDate(2014, 3, 3), QTime(9, 30));
        k.Nennwert = 10;
        k.Kurs = 50;
        k.CashFlow = -505;
        k.Wechselkurs = 0;
        k.Spesen = QStringLiteral("5,00");
        t << k;
        platform::TStockTransaktion spaet = k;
        spaet.OrderTyp = 9;
        spaet.Datum = QDateTime(QDate(2016, 8, 1), QTime(0, 0));
        spaet.Kurs = 60;
        spaet.Wechselkurs = 0.8;
        if (spaet.Datum.date() <= bis)
            t << spaet;
        return t;
    }
    double Wechselkurs(const QString&, const QString& w, const QDate&) override { return w == QLatin1String("EUR") ? 1 : 1.1; }
    bool Wertpapier(int, platform::TStockWertpapier& wp) override
    {
        wp.Name = QStringLiteral("Fremd AG");
        wp.Wkn = QStringLiteral("#654321");
        wp.Isin = QStringLiteral("DE0006543210");
        wp.Waehrung = QStringLiteral("DM");
        wp.TypName = QStringLiteral("Aktie");
        wp.Faktor = QStringLiteral("1");
        wp.Platz = QStringLiteral("Xetra");
        wp.Land = QStringLiteral("Deutschland");
        wp.Branche = QStringLiteral("Chemie");
        wp.Segment = QStringLiteral("Kein Segment dieser Datei");
        return true;
    }
    QList<platform::TStockKurs> Kurse(int, const QString&) override { return {{QStringLiteral("DE0006543210"), QStringLiteral("EUR"), QStringLiteral("03022025"), 55.5}}; }
};

struct ImportBoerse : test::SecuritiesFixture {
    FakeBoerse* fake = nullptr;
    QString depotName;
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        auto f = std::make_unique<FakeBoerse>();
        fake = f.get();
        depotName = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(db::Wertpapierdepot)).toString();
        fake->depotName = depotName;
        platform::StockProgram() = std::move(f);
    }
    void TearDown() override
    {
        platform::StockProgram().reset();
        SecuritiesFixture::TearDown();
    }
    int Orders() { return Int(QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE DepotID=%1").arg(db::Wertpapierdepot)); }
};

TEST(ImportBoerseTexte, CodesRatesAndDates)
{
    EXPECT_EQ(WandleCode(QStringLiteral("#654321")), QStringLiteral("654321"));
    EXPECT_EQ(WandleCode(QStringLiteral("DE0006543210")), QStringLiteral("DE0006543210"));
    EXPECT_EQ(WandleCode(QStringLiteral("A0DEMO")), QStringLiteral("A0DEMO"));
    EXPECT_EQ(WandleCode(QStringLiteral("#AB")), QStringLiteral("#AB"));
    EXPECT_EQ(WandleOrderTyp(25), 9);
    EXPECT_EQ(WandleOrderTyp(10), 10);
    EXPECT_EQ(WandleWaehrung(QStringLiteral("DM")), QStringLiteral("DEM"));
    EXPECT_EQ(KursDatum(QStringLiteral("03022025")), toDayNumber(QDate(2025, 2, 3)));
    EXPECT_EQ(KursDatum(QStringLiteral("03.02.2025")), toDayNumber(QDate(2025, 2, 3)));
}

TEST_F(ImportBoerse, RefreshesTheDepotOfThatNameAndSkipsDuplicatesOnTheSecondRun)
{
    const int vorher = Orders();
    ImportBoerseDepots({db::Wertpapierdepot});
    ASSERT_EQ(Orders(), vorher + 3);
    const int wpid = Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE ISIN='DE0006543210'"));
    ASSERT_GT(wpid, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WKN FROM Wertpapiere WHERE WPID=%1").arg(wpid)).toString(), QStringLiteral("654321"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Waehrung FROM Wertpapiere WHERE WPID=%1").arg(wpid)).toString(), QStringLiteral("DEM"));
    // Type 25 becomes a purchase; a rate of 0 is stored as 1.
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE WertpapierID=%1 AND OrderTyp=25").arg(wpid)), 0);
    EXPECT_EQ(Double(QStringLiteral("SELECT Wechselkurs FROM DepotOrder WHERE WertpapierID=%1 AND Kurs=50").arg(wpid)), 1);
    EXPECT_EQ(Double(QStringLiteral("SELECT Spesen FROM DepotOrder WHERE WertpapierID=%1 AND Kurs=50").arg(wpid)), 5);
    // Place, country and industry found by name in the file's lists; a segment they lack stays 0.
    for (const auto& [spalte, liste, name] : {std::tuple{"PlaetzeID", "Plaetze", "Xetra"}, std::tuple{"LaenderID", "Laender", "Deutschland"},
                                              std::tuple{"BranchenID", "Branchen", "Chemie"}}) {
        const int id = Int(QStringLiteral("SELECT %1ID FROM %1 WHERE Name='%2'").arg(QLatin1String(liste), QLatin1String(name)));
        EXPECT_GT(id, 0) << liste;
        EXPECT_EQ(Int(QStringLiteral("SELECT %1 FROM Wertpapiere WHERE WPID=%2").arg(QLatin1String(spalte)).arg(wpid)), id) << spalte;
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT SegmenteID FROM Wertpapiere WHERE WPID=%1").arg(wpid)), 0);
    // The 2016 purchase is imported, its rate inverted.
    EXPECT_EQ(Double(QStringLiteral("SELECT Wechselkurs FROM DepotOrder WHERE WertpapierID=%1 AND Kurs=60").arg(wpid)), 1.25);
    EXPECT_EQ(Double(QStringLiteral("SELECT KESt FROM DepotOrder WHERE WertpapierID=%1 AND OrderTyp=18").arg(wpid)), 5);
    EXPECT_EQ(Double(QStringLiteral("SELECT Kurs FROM DepotOrder WHERE WertpapierID=%1 AND OrderTyp=18").arg(wpid)), 0);
    // The quote of the eight-digit date, for the security found by its whole ISIN.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE WertpapierID=%1 AND Kursdatum>=%2 AND Kursdatum<%3")
                                .arg(wpid)
                                .arg(Tag(2025, 2, 3))
                                .arg(Tag(2025, 2, 4))),
                     55.5);

    ImportBoerseDepots({db::Wertpapierdepot});
    EXPECT_EQ(Orders(), vorher + 3);
    // A depot of another name is left alone.
    fake->depotName = QStringLiteral("Anderes Depot");
    ImportBoerseDepots({db::Wertpapierdepot});
    EXPECT_EQ(Orders(), vorher + 3);
}

TEST_F(ImportBoerse, TheAssistantCreatesANewDepotWithThePassword)
{
    fake->depotName = QStringLiteral("Depot aus Börse");
    EXPECT_TRUE(ImportBoerseNeu(QStringLiteral("geheim")));
    EXPECT_EQ(fake->passwort, QStringLiteral("geheim"));
    const int konto = Int(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname='Depot aus Börse' AND KontoTyp=501"));
    ASSERT_GT(konto, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ FROM KontoIntern WHERE KontoID=%1").arg(konto)).toString(), QStringLiteral("33355555"));
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE DepotID=%1").arg(konto)), 3);
}

TEST_F(ImportBoerse, AMissingOrHangingProgramIsReportedAndChangesNothing)
{
    const int vorher = Orders();
    fake->bleibtHaengen = true;
    bool ok = true;
    TImportBoerse haengt(QString(), ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Korvani Börse / Kursomat wurde auf Ihrem System nicht gefunden.")));

    platform::StockProgram().reset();
    EXPECT_FALSE(IsBoerseInstalliert());
    UpdateDepotAusBoerse(db::Wertpapierdepot);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Korvani Börse bzw. Kursomat konnte nicht gefunden werden!"));
    EXPECT_EQ(Orders(), vorher);
}

TEST_F(ImportBoerse, TheUpdateAsksTheChooserOnceAndImportsItsChoice)
{
    auto& auswahl = shell::ShellDienste().BoerseKontenauswahl;
    const auto vorherHook = auswahl;
    QList<int> gefragt;
    QList<int> antwort;
    auswahl = [&](int konto) {
        gefragt << konto;
        return antwort;
    };
    const int vorher = Orders();
    // Cancelled: nothing imported.
    UpdateDepotAusBoerse(db::Wertpapierdepot);
    EXPECT_EQ(gefragt, QList<int>{db::Wertpapierdepot});
    EXPECT_EQ(Orders(), vorher);
    antwort = {db::Wertpapierdepot};
    UpdateDepotAusBoerse(db::Wertpapierdepot);
    EXPECT_EQ(gefragt.size(), 2);
    EXPECT_EQ(Orders(), vorher + 3);
    auswahl = vorherHook;
}

} // namespace
} // namespace px::securities

namespace px::securities {
namespace {

// The program's stand-in: the import assistant's stock-program source creates its own depot with
// its purchase and today's quote; a second run adds nothing.
using StandIn = test::SecuritiesFixture;

TEST_F(StandIn, TheStandInsOwnDepotIsCreatedByTheAssistantsImport)
{
    platform::StockProgram() = std::make_unique<platform::TDemoBoerse>();
    const auto Zahl = [this](const QString& sql) { return scalar(sql).toInt(); };
    EXPECT_TRUE(ImportBoerseNeu(QString()));
    const int depot = Zahl(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Kursomat Musterdepot' AND KontoTyp = 501"));
    ASSERT_GT(depot, 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE DepotID = %1 AND OrderTyp = 9 AND Nennwert = 100").arg(depot)), 1);
    const int wp = Zahl(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE WKN = 'A0SOLR'"));
    ASSERT_GT(wp, 0);
    EXPECT_GT(Zahl(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID = %1").arg(wp)), 0);
    ImportBoerseNeu(QString());
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE Kontoname = 'Kursomat Musterdepot'")), 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE DepotID = %1").arg(depot)), 1);
    platform::StockProgram().reset();
}

} // namespace
} // namespace px::securities
