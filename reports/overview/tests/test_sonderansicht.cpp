// The asset overview, the payment lists and the two-period comparison: their groupings and texts
// without a database, then the views on the shared test database.
#include "reports/overview/frmSonderansicht.h"
#include "reports/evaluation/uAuswertungModelle.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "shell/start/StartBlocks.h"
#include "reports/overview/uVermoegen.h"
#include "base/NumberHelpers.h"
#include "testsupport/TestDb.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/dbfile/uDBLogin.h"
#include "financing/store/uKreditKontoWerte.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

using namespace px;
using namespace px::reports;
using namespace px::test;

namespace {

TEST(Vermoegen, GruppenUndKlassen)
{
    const QList<TKontoWert> konten = {{1, QStringLiteral("Giro"), 101, 100000},  {2, QStringLiteral("Bar"), 102, 5000},
                                      {3, QStringLiteral("Sparbuch"), 201, 20000}, {4, QStringLiteral("Karte"), 303, -3000},
                                      {5, QStringLiteral("Punkte"), 601, 999},     {6, QStringLiteral("Zeta"), 777, 10},
                                      {7, QStringLiteral("Alpha"), 888, 20}};
    // Classes: three named rows and one for all other types, named after the first of them.
    const auto klassen = GruppiereVermoegen(konten, 2);
    ASSERT_EQ(klassen.size(), 4);
    QStringList namen;
    for (const auto& z : klassen)
        namen << z.kontoname + QLatin1Char('=') + QString::number(z.cent);
    EXPECT_EQ(namen.join(QLatin1Char('|')),
              QStringLiteral("Barmittel (Aktiva)=105000|Geldanlage (Aktiva)=20000|Verbindlichkeiten (Passiva)=-3000|Zeta=30"));
    // Per account: bonus points never appear.
    const auto einzeln = GruppiereVermoegen(konten, 0);
    EXPECT_EQ(einzeln.size(), 6);
    for (const auto& z : einzeln)
        EXPECT_NE(z.kontoTyp, 601);
    EXPECT_EQ(einzeln.first().kontoname, QStringLiteral("Alpha"));
    // Per type: the two cash types stay apart; one total row over everything.
    EXPECT_EQ(GruppiereVermoegen(konten, 1).size(), 6);
    const auto gesamt = GruppiereVermoegen(konten, 3);
    ASSERT_EQ(gesamt.size(), 1);
    EXPECT_EQ(gesamt.first().cent, 100000 + 5000 + 20000 - 3000 + 10 + 20);
}

TEST(Vermoegen, KontoListe)
{
    QString fehler;
    EXPECT_FALSE(BerichtKontoListe(QString(), &fehler).has_value());
    EXPECT_TRUE(fehler.isEmpty());
    const auto leer = BerichtKontoListe(QStringLiteral("()"), &fehler);
    ASSERT_TRUE(leer.has_value());
    EXPECT_TRUE(leer->isEmpty());
    EXPECT_EQ(*BerichtKontoListe(QStringLiteral("(1,2)"), &fehler), (QList<int>{1, 2}));
    EXPECT_TRUE(KontoInBericht(QList<int>{1, 2}, 2));
    EXPECT_FALSE(KontoInBericht(std::nullopt, 2));
    for (const char* boese : {"(1,2);DROP", "1,2", "(1;2)", "(1,x)"}) {
        SCOPED_TRACE(boese);
        fehler.clear();
        const auto l = BerichtKontoListe(QString::fromLatin1(boese), &fehler);
        EXPECT_FALSE(fehler.isEmpty());
        ASSERT_TRUE(l.has_value());
        EXPECT_TRUE(l->isEmpty());
    }
}

TEST(Termine, IntervallTexte)
{
    const std::pair<int, const char*> faelle[] = {{9999, "Sonderintervall!"}, {0, "Einmalig"},      {1, "Wöchentlich"},   {2, "Alle 2 Wochen"},
                                                  {99, "Alle 99 Wochen"},       {100, "Einmalig"},    {101, "Monatlich"},   {102, "Alle 2 Monate"},
                                                  {103, "Vierteljährlich"},     {106, "Halbjährlich"}, {112, "Jährlich"},   {124, "Alle 2 Jahre"},
                                                  {118, "Alle 18 Monate"}};
    for (const auto& [code, text] : faelle)
        EXPECT_EQ(IntervallText(code), QString::fromUtf8(text)) << code;
    EXPECT_EQ(IntervallCode(true, 99), 99);
    EXPECT_EQ(IntervallCode(false, 2), 102);
}

TErgebnis Ergebnis(const QList<std::tuple<int, const char*, double>>& zeilen)
{
    TErgebnis e;
    e.spalten = {QStringLiteral("KategorieID1"), QStringLiteral("Kategorie1"), QStringLiteral("SumBetragEUR")};
    for (const auto& [id, name, summe] : zeilen)
        e.zeilen.push_back({id, QString::fromUtf8(name), summe});
    return e;
}

TEST(Vergleich, DifferenzBeideRichtungen)
{
    for (const auto& [a, b] : {std::pair{-120.0, -80.0}, std::pair{-80.0, -120.0}}) {
        const TVergleich v = BaueVergleich(Ergebnis({{131, "Supermarkt", a}}), Ergebnis({{131, "Supermarkt", b}}), 1);
        ASSERT_EQ(v.zeilen.size(), 1);
        EXPECT_EQ(v.zeilen[0].zeitraum1, std::llround(a * 100));
        EXPECT_EQ(v.zeilen[0].zeitraum2, std::llround(b * 100));
        EXPECT_EQ(v.zeilen[0].differenz, 4000);
    }
    // An item of the second period only: listed once, its first value empty.
    const TVergleich v = BaueVergleich(Ergebnis({{131, "Supermarkt", -10}}), Ergebnis({{131, "Supermarkt", -10}, {141, "Einrichtung", -55.5}}), 1);
    ASSERT_EQ(v.zeilen.size(), 2);
    EXPECT_FALSE(v.zeilen[1].hat1);
    EXPECT_EQ(v.zeilen[1].differenz, 5550);
    EXPECT_EQ(v.zeilen[0].differenz, 0);
    // A grouping without the item columns of the kind: a message, no exception.
    const TVergleich falsch = BaueVergleich(Ergebnis({{131, "Supermarkt", -10}}), TErgebnis(), 2);
    EXPECT_TRUE(falsch.zeilen.isEmpty());
    EXPECT_FALSE(falsch.fehler.isEmpty());
    EXPECT_EQ(GetZeitraumText(0), QStringLiteral("Alle Einträge"));
    EXPECT_EQ(GetZeitraumText(12), QStringLiteral("Letzten 12 Monate"));
    EXPECT_TRUE(GetZeitraumText(13).isEmpty());
}

TDzoBerichte* B() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

struct Ansicht : TestDbFixture {
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        shell::ShellDienste().KreditStand = nullptr;
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    static int IdVon(int typ) { return scalar(QStringLiteral("SELECT Min(BerichtID) FROM Berichte WHERE BerichtTyp = %1").arg(typ)).toInt(); }
    std::unique_ptr<TFrameSonderansicht> Zeige(int typ, const QString& set = QString())
    {
        const int id = IdVon(typ);
        EXPECT_GT(id, 0);
        if (!set.isEmpty())
            exec(QStringLiteral("UPDATE Berichte SET %1 WHERE BerichtID = %2").arg(set).arg(id));
        B()->Refresh();
        auto f = std::make_unique<TFrameSonderansicht>();
        QAbstractItemModelTester tester(f->Modell, QAbstractItemModelTester::FailureReportingMode::Fatal);
        f->LoadBericht(id, typ);
        return f;
    }
    static qint64 SqlCent(const QString& where)
    {
        return std::llround(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE SplittID = 0 AND Standort > 1 AND ") + where).toDouble() * 100);
    }
};

TEST_F(Ansicht, KlassenUeberDieKonten)
{
    auto f = Zeige(20, QStringLiteral("Konto = '', ArtKonto = 2, BerichtForm = 0, DatumMax = 0"));
    ASSERT_LE(f->Vermoegen.size(), 4);
    const auto& v = f->Vermoegen;
    const auto bar = std::find_if(v.begin(), v.end(), [](const TVermoegenZeile& z) { return z.kontoTyp == 0; });
    ASSERT_NE(bar, v.end());
    // Up to the end of today (the fixed clock's 15 June).
    EXPECT_EQ(bar->cent, SqlCent(QStringLiteral("Valuta < %1 AND KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoTyp IN (101,102,103,105))")
                                     .arg(toDayNumber(QDate(2024, 6, 16)))));
    // The grid: one row per class and the sum footer.
    EXPECT_EQ(f->Modell->rowCount(), v.size() + 1);
    EXPECT_TRUE(f->Grid->isVisibleTo(f.get()));
}

// After a buy and a quote update the depot's stored balance is stale: the start page's block, its
// wealth total and the wealth overview all show what the depot holds at today's quote.
TEST_F(Ansicht, DepotOnTheStartPageAndInTheWealthOverviewAfterABuyAndAQuoteUpdate)
{
    const double heute = std::floor(todayDayNumber());
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, BuchungID, Waehrung, OrderDatum, Valuta, OrderTyp, Nennwert, "
                        "Kurs, Wechselkurs, Spesen) VALUES (901, %1, %2, %1, 0, 'EUR', %3, %3, 9, 5, 58, 1, 0)")
             .arg(testdb::Wertpapierdepot)
             .arg(testdb::WertpapierAktie)
             .arg(heute - 1));
    exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs = 60.5, AktExchRate = 1 WHERE WPID = %1").arg(testdb::WertpapierAktie));
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = 523.99, Bankkontostand = 523.99, SaldoVom = %1 WHERE KontoID = %2")
             .arg(heute - 3)
             .arg(testdb::Wertpapierdepot));
    // The units bought up to today at today's quote, straight from the file.
    const qint64 sql = std::llround(scalar(QStringLiteral("SELECT Sum(o.Nennwert) * w.AktKurs / (w.Kursfaktor * w.AktExchRate) FROM DepotOrder o JOIN "
                                                          "Wertpapiere w ON w.WPID = o.WertpapierID WHERE o.DepotID = %1 AND o.OrderTyp = 9 "
                                                          "AND o.Valuta < %2")
                                               .arg(testdb::Wertpapierdepot)
                                               .arg(heute + 1))
                                        .toDouble() *
                                    100);
    ASSERT_EQ(sql, 90750);
    qint64 uebersicht = -1;
    for (const TKontoWert& k : LeseKontoWerte(20, std::nullopt, heute))
        if (k.id == testdb::Wertpapierdepot)
            uebersicht = k.cent;
    EXPECT_EQ(uebersicht, sql);
    shell::TKontenlisteBlock block;
    block.LoadKonten(QStringLiteral("KontoID in (%1)").arg(testdb::Wertpapierdepot));
    ASSERT_EQ(block.Zeilen.size(), 1);
    EXPECT_EQ(toCents(block.Zeilen[0].DspKontostand), sql);
    EXPECT_EQ(block.Zeilen[0].SaldoVom, heute);
    EXPECT_EQ(toCents(block.Vermoegen), sql);
}

TEST_F(Ansicht, SchuldenOhneKonten)
{
    // No credit-card account: the list stays empty and so does the overview.
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE KontoTyp = 303"));
    auto f = Zeige(23, QStringLiteral("Konto = '', ArtKonto = 0, BerichtForm = 0"));
    EXPECT_TRUE(f->Vermoegen.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID = %1").arg(IdVon(23))).toString(), QString());
}

TEST_F(Ansicht, HypothekAufAutomatikZeigtDenPlan)
{
    double gefragt = 0;
    shell::ShellDienste().KreditStand = [&gefragt](int konto, double tag) {
        gefragt = tag;
        return konto == testdb::KreditFinanzplan ? -98000.0 : 0.0;
    };
    const double stichtag = toDayNumber(QDate(2024, 3, 31));
    exec(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = 1, KreditId = 2, KreditAuto = -1 WHERE KontoID = %1").arg(testdb::KreditFinanzplan));
    auto f = Zeige(24, QStringLiteral("Konto = '', ArtKonto = 0, BerichtForm = 0, DatumMax = %1").arg(stichtag));
    ASSERT_EQ(f->Vermoegen.size(), 1);
    EXPECT_EQ(f->Vermoegen[0].cent, -9800000);
    EXPECT_EQ(gefragt, stichtag);
    EXPECT_EQ(f->Modell->item(0, 1)->foreground().color(), QColor(Qt::red));
    // The list found is kept in the row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID = %1").arg(IdVon(24))).toString(),
              QStringLiteral("(%1)").arg(testdb::KreditFinanzplan));
}

TEST_F(Ansicht, KontoTextKeineListe)
{
    auto f = Zeige(20, QStringLiteral("Konto = '(1,2);DROP', ArtKonto = 0, BerichtForm = 0"));
    EXPECT_TRUE(f->Vermoegen.isEmpty());
    EXPECT_TRUE(f->Meldung->isVisibleTo(f.get()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern")).toInt(), testdb::KontenAnzahl);
}

TEST_F(Ansicht, ZahlungslistenNachArt)
{
    const double naechster = toDayNumber(QDate(2024, 7, 1));
    int id = 100;
    for (const auto& [art, woche, turnus] : {std::tuple{10, 0, 2}, std::tuple{13, -1, 99}, std::tuple{35, 0, 1}, std::tuple{0, 0, 1}})
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, WocheMonat, Turnus, Empfaenger, Inhaberkontoname, BetragEUR) "
                            "VALUES (%1, 1, %2, 0, %3, %4, %5, 'E%2', 'Girokonto', -12.5)")
                 .arg(id++).arg(art).arg(naechster).arg(woche).arg(turnus));
    auto f = Zeige(21, QStringLiteral("Konto = '', Zeitraum = 0"));
    ASSERT_EQ(f->Termine.size(), 2);
    EXPECT_EQ(f->Modell->item(0, 2)->text() + QLatin1Char('|') + f->Modell->item(1, 2)->text(), QStringLiteral("Alle 2 Monate|Alle 99 Wochen"));
    EXPECT_EQ(f->Modell->item(0, 3)->text(), QStringLiteral("01.07.2024"));
    auto g = Zeige(22, QStringLiteral("Konto = '', Zeitraum = 0"));
    ASSERT_EQ(g->Termine.size(), 1);
    EXPECT_EQ(g->Termine[0].empfaenger, QStringLiteral("E35"));
    // Next month's dates are outside the current month.
    EXPECT_TRUE(Zeige(21, QStringLiteral("Konto = '', Zeitraum = 1"))->Termine.isEmpty());
    EXPECT_TRUE(Zeige(21, QStringLiteral("Konto = '(2)', Zeitraum = 0"))->Termine.isEmpty());
}

TEST_F(Ansicht, VergleichNachKategorienGegenSql)
{
    const double mai = toDayNumber(QDate(2024, 5, 1)), juni = toDayNumber(QDate(2024, 6, 1)), juli = toDayNumber(QDate(2024, 7, 1));
    auto f = Zeige(25, QStringLiteral("Zeitraum = 5, Zeitraum2 = 1, BetragEinAus = 1, Horizontal = 2, Konto = '', Kategorie1 = ''"));
    ASSERT_TRUE(f->Vergleich.fehler.isEmpty()) << f->Vergleich.fehler.toStdString();
    const auto zeile = std::find_if(f->Vergleich.zeilen.begin(), f->Vergleich.zeilen.end(), [](const TVergleichZeile& z) { return z.id == testdb::Miete; });
    ASSERT_NE(zeile, f->Vergleich.zeilen.end());
    const auto miete = [](double von, double bis) {
        return std::llround(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KategorieID1 = 121 AND BetragEUR < 0 AND Valuta >= %1 AND Valuta < %2").arg(von).arg(bis)).toDouble() * 100);
    };
    // Expenses only come as positive sums.
    EXPECT_EQ(zeile->zeitraum1, -miete(mai, juni));
    EXPECT_EQ(zeile->zeitraum2, -miete(juni, juli));
    EXPECT_EQ(f->Modell->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Letzter Monat"));
    // Second period 0: all bookings; with income and expenses a negative sum is red, the difference never.
    auto alle = Zeige(25, QStringLiteral("Zeitraum2 = 0, BetragEinAus = 2"));
    const auto z2 = std::find_if(alle->Vergleich.zeilen.begin(), alle->Vergleich.zeilen.end(), [](const TVergleichZeile& z) { return z.id == testdb::Miete; });
    ASSERT_NE(z2, alle->Vergleich.zeilen.end());
    EXPECT_EQ(z2->zeitraum2, miete(0, 1e9));
    const int r = int(z2 - alle->Vergleich.zeilen.begin());
    EXPECT_EQ(alle->Modell->item(r, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(alle->Modell->item(r, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(alle->Modell->item(r, 3)->text(), BetragText(std::llabs(miete(0, 1e9) - miete(mai, juni))));
    // Customised to group by payee: a message in place of the grid.
    auto falsch = Zeige(25, QStringLiteral("Horizontal = 1"));
    EXPECT_TRUE(falsch->Meldung->isVisibleTo(falsch.get()));
}

} // namespace

namespace {

qint64 SampleCent(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).IsNull() ? 0 : std::llround(q->GetDataSet()->Field(0).AsFloat());
}

} // namespace

// The sample household today, account by account, on both pages, with the financing plan the
// program reads loans from. A depot shows its holding and the loan its debt of today on both: the
// plan dates the month's instalment on the 31st, and the overview's plan value had it paid on the
// 30th already. A money account the overview values by its real and planned bookings, the start
// page by the balance the account keeps (the bank's for an online account: the real bookings only).
TEST_F(DbFileCase, SampleAccountsOnTheStartPageAndInTheWealthOverview)
{
    shell::ShellDienste().KreditStand = [](int kontoId, double datum) { return financing::GetKreditStand(GlobalDatabase, kontoId, datum); };
    struct Reset {
        ~Reset() { shell::ShellDienste().KreditStand = nullptr; }
    } reset;
    ASSERT_TRUE(shell::OpenBeispielDatenbank());
    const double heute = std::floor(todayDayNumber());
    QHash<int, qint64> uebersicht;
    for (const TKontoWert& k : LeseKontoWerte(20, std::nullopt, heute))
        uebersicht.insert(k.id, k.cent);
    QStringList ids;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, KontoTyp, Kontoname FROM KontoIntern WHERE KontoTyp <> 601 ORDER BY KontoID"));
    q->Open();
    QList<std::tuple<int, int, QString>> konten;
    for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next()) {
        konten.append({d->Field(0).AsInteger(), d->Field(1).AsInteger(), d->Field(2).AsString()});
        ids << d->Field(0).AsString();
    }
    ASSERT_GE(konten.size(), 7);
    shell::TKontenlisteBlock block;
    block.LoadKonten(QStringLiteral("KontoID in (%1)").arg(ids.join(QLatin1Char(','))));
    QHash<int, qint64> startseite;
    for (const shell::TKontoZeile& z : block.Zeilen)
        startseite.insert(z.KontoID, toCents(z.DspKontostand));

    int vorgemerkt = 0;
    for (const auto& [id, typ, name] : konten) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(uebersicht.contains(id) && startseite.contains(id));
        const QString bis = QStringLiteral(" AND Valuta < %1").arg(heute + 1);
        if (typ == 501) {
            // Units held at today's quote.
            const qint64 depot = SampleCent(QStringLiteral("SELECT Sum(Round(s.n * w.AktKurs / (w.Kursfaktor * w.AktExchRate) * 100)) FROM (SELECT "
                                                           "WertpapierID, Sum(Nennwert) AS n FROM DepotOrder WHERE DepotID = %1 AND OrderTyp IN "
                                                           "(9, 10, 11, 12, 13, 14)%2 GROUP BY WertpapierID) s JOIN Wertpapiere w ON w.WPID = "
                                                           "s.WertpapierID WHERE s.n <> 0")
                                                .arg(id)
                                                .arg(bis));
            EXPECT_EQ(uebersicht[id], depot);
            EXPECT_EQ(startseite[id], depot);
            continue;
        }
        if (typ == 401 || typ == 402) {
            // The latest value of each object.
            const qint64 depot = SampleCent(QStringLiteral("SELECT Sum(Round(a.Cashflow * 100)) FROM DepotOrder a WHERE a.DepotID = %1 AND a.Valuta = "
                                                           "(SELECT Max(b.Valuta) FROM DepotOrder b WHERE b.DepotID = %1 AND b.WertpapierID = "
                                                           "a.WertpapierID AND b.Valuta < %2)")
                                                .arg(id)
                                                .arg(heute + 1));
            EXPECT_EQ(uebersicht[id], depot);
            EXPECT_EQ(startseite[id], depot);
            continue;
        }
        const QString summe = QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND SplittID = 0").arg(id) + bis;
        const qint64 alle = SampleCent(summe + QStringLiteral(" AND Standort > 1"));
        const qint64 reale = SampleCent(summe + QStringLiteral(" AND Standort = 3"));
        if (typ == 304) {
            // On the instalment's own day (a month's last) the plan counts it before the due payments book it.
            if (const QDate tag = dateFromDayNumber(std::floor(heute)); tag.day() == tag.daysInMonth())
                continue;
            // The plan on automatic, which books its instalment on its day.
            EXPECT_EQ(toCents(financing::GetKreditStand(GlobalDatabase, id, heute + 0.99999)), alle);
            EXPECT_EQ(uebersicht[id], alle);
            EXPECT_EQ(startseite[id], alle);
            EXPECT_EQ(alle, reale);
            continue;
        }
        EXPECT_EQ(uebersicht[id], alle);
        EXPECT_EQ(startseite[id], typ == 204 ? alle : reale);
        if (alle != reale)
            ++vorgemerkt;
    }
    EXPECT_EQ(vorgemerkt, 1) << "the giro account's planned bookings";
}
