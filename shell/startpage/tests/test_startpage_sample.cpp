// The start page on the sample database the program ships.
#include "shell/dbfile/tests/DbFileFixture.h"

#include "controls/startpage/uTPXPanel.h"
#include "platform/Clock.h"
#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "entities/bookings/uDzoBuchung.h"
#include "shell/main/uMainCommands.h"
#include "shell/start/StartBlocks.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include <cmath>

using namespace px;
using namespace px::shell;

namespace {

// What a depot is worth today, straight from the file: the units of each security held up to today
// at its current quote (whose update the stored balance does not follow), in cents per position; an
// insurance or tangible-asset depot the latest value of each of its objects.
double DepotShown(int kontoId, int typ)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    const double morgen = std::floor(todayDayNumber()) + 1;
    if (typ == 501)
        q->SetSqlText(QStringLiteral("SELECT Sum(Round(s.n * w.AktKurs / (w.Kursfaktor * w.AktExchRate) * 100)) FROM (SELECT WertpapierID, "
                                     "Sum(Nennwert) AS n FROM DepotOrder WHERE DepotID = %1 AND OrderTyp IN (9, 10, 11, 12, 13, 14) AND Valuta < %2 "
                                     "GROUP BY WertpapierID) s JOIN Wertpapiere w ON w.WPID = s.WertpapierID WHERE s.n <> 0 AND "
                                     "w.Kursfaktor * w.AktExchRate <> 0")
                          .arg(kontoId)
                          .arg(morgen));
    else
        q->SetSqlText(QStringLiteral("SELECT Sum(Round(a.Cashflow * 100)) FROM DepotOrder a WHERE a.DepotID = %1 AND a.Valuta = (SELECT "
                                     "Max(b.Valuta) FROM DepotOrder b WHERE b.DepotID = %1 AND b.Valuta < %2 AND b.WertpapierID = a.WertpapierID)")
                          .arg(kontoId)
                          .arg(morgen));
    q->Open();
    return q->GetDataSet()->Field(0).IsNull() ? 0.0 : double(std::llround(q->GetDataSet()->Field(0).AsFloat())) / 100.0;
}

// What an account row shows today, straight from the file: a depot's value today, the bank balance
// of an online account that has one, the stored balance of an offline account that has one, else
// the sum of its real unsplit bookings up to today.
double Shown(int kontoId, int typ, int online, double kontostand, double bankkontostand, double saldoVom)
{
    if (typ == 401 || typ == 402 || typ == 501)
        return DepotShown(kontoId, typ);
    if (saldoVom > 0)
        return online < 1 ? kontostand : bankkontostand;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
                                 "AND Valuta < %2")
                      .arg(kontoId)
                      .arg(std::floor(todayDayNumber()) + 1));
    q->Open();
    return q->GetDataSet()->Field(0).IsNull() ? 0.0 : double(std::llround(q->GetDataSet()->Field(0).AsFloat())) / 100.0;
}

// The balances of all accounts but points accounts.
double Balances(bool barmittel)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, KontoTyp, OnlineZugang, Kontostand, Bankkontostand, SaldoVom FROM KontoIntern "
                                 "WHERE KontoTyp <> 601"));
    q->Open();
    std::int64_t cents = 0;
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
        if (barmittel && GetBlockTypByKontoTyp(ds->Field(1).AsInteger()) != 50)
            continue;
        cents += std::llround(Shown(ds->Field(0).AsInteger(), ds->Field(1).AsInteger(), ds->Field(2).AsInteger(), ds->Field(3).AsFloat(),
                                    ds->Field(4).AsFloat(), ds->Field(5).AsFloat()) *
                              100.0);
    }
    return double(cents) / 100.0;
}

// Name and shown balance of each account.
QHash<int, QPair<QString, double>> Accounts()
{
    QHash<int, QPair<QString, double>> out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, Kontoname, OnlineZugang, Kontostand, Bankkontostand, SaldoVom, KontoTyp FROM KontoIntern"));
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        out.insert(ds->Field(0).AsInteger(),
                   {ds->Field(1).AsString(), Shown(ds->Field(0).AsInteger(), ds->Field(6).AsInteger(), ds->Field(2).AsInteger(),
                                                   ds->Field(3).AsFloat(), ds->Field(4).AsFloat(), ds->Field(5).AsFloat())});
    return out;
}

} // namespace

struct SampleStartPage : px::test::DbFileCase {};

TEST_F(SampleStartPage, StartPageOnTheSampleDatabaseTotalsTheAccountBalances)
{
    ASSERT_TRUE(OpenBeispielDatenbank());
    ObjUser().SetDefaultStartZahlung(0);
    // A buy and a quote update since the depot's balance was stored: the start page shows the
    // depot as its portfolio does now, not the stored value.
    const auto zahl = [](const QString& sql) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetDataSet()->Field(0).AsFloat();
    };
    const auto exec = [](const QString& sql) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    };
    const int depot = int(zahl(QStringLiteral("SELECT Min(KontoID) FROM KontoIntern WHERE KontoTyp = 501")));
    const int papier = int(zahl(QStringLiteral("SELECT Min(WertpapierID) FROM DepotOrder WHERE DepotID = %1").arg(depot)));
    ASSERT_GT(depot * papier, 0);
    const double gestern = std::floor(todayDayNumber()) - 1;
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, BuchungID, Waehrung, OrderDatum, Valuta, OrderTyp, Nennwert, "
                        "Kurs, Wechselkurs, Spesen) SELECT Max(DOID) + 1, %1, %2, %1, 0, 'EUR', %3, %3, 9, 7, 50, 1, 0 FROM DepotOrder")
             .arg(depot)
             .arg(papier)
             .arg(gestern));
    exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs = Round(AktKurs * 1.07, 2) WHERE WPID = %1").arg(papier));
    const double gespeichert = zahl(QStringLiteral("SELECT IIF(OnlineZugang > 0, Bankkontostand, Kontostand) FROM KontoIntern WHERE KontoID = %1").arg(depot));
    ASSERT_NE(std::llround(DepotShown(depot, 501) * 100), std::llround(gespeichert * 100));
    QWidget host;
    new QVBoxLayout(&host);
    host.resize(1100, 700);
    InstallStartPage(&host);
    host.show();
    RunMainAction(action::ShowStartseite, 0);
    TFormSchaltzentrale* page = FormSchaltzentrale();
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();

    EXPECT_GE(page->Controller()->Count(), 3);
    EXPECT_EQ(page->Controller()->Columns(), 2);
    EXPECT_GT(std::abs(page->Total()), 0.0);
    EXPECT_DOUBLE_EQ(page->Total(), Balances(false));
    EXPECT_EQ(page->LabelKontostand->text(), FormatStartTotal(Balances(false)));
    page->cbWahl->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(page->Total(), Balances(true));
    EXPECT_FALSE(page->grab().toImage().isNull());
    // The sample household at today's date, for a look at the real thing.
    page->cbWahl->setCurrentIndex(0);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(host.grab().save(QStringLiteral(PX_SCREENS_DIR "/startseite.png")));

    // The blocks show their models: every account of an account block in the block's order with
    // its German-formatted balance, and no wired kind falls back to the empty placeholder.
    const QHash<int, QPair<QString, double>> konten = Accounts();
    const QList<StartBlockRow> rows = ReadStartRows(true);
    const QLocale de(QLocale::German, QLocale::Germany);
    int kontoBloecke = 0;
    TPXPanelController* c = page->Controller();
    for (int i = 0; i < c->Count(); ++i) {
        const int kind = c->Kind(i);
        QWidget* w = c->Content(i)->Widget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(c->Panel(i)->height(), c->Content(i)->NeededHeight() + 60);
        if (kind == 6) {
            auto* label = w->findChild<QLabel*>(QStringLiteral("HTMListBox"));
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text().isEmpty());
        } else if (kind == 0 || kind == 1 || kind == 7 || kind == 8 || kind == 9 || kind == 10 || kind == 11) {
            EXPECT_EQ(qobject_cast<QLabel*>(w), nullptr) << "kind " << kind << " got the placeholder";
        }
        if (kind != 1 && kind != 7 && kind != 8 && kind != 9)
            continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const StartBlockRow& r) { return r.berichtId == c->Panel(i)->BerichtID; });
        ASSERT_NE(row, rows.end());
        auto* view = w->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* m = view->model();
        QStringList namen, werte, erwarteteNamen, erwarteteWerte;
        double summe = 0;
        for (int id : row->kontoIds) {
            if (!konten.contains(id))
                continue;
            erwarteteNamen << konten[id].first;
            erwarteteWerte << de.toString(konten[id].second, 'f', 2) + QStringLiteral(" €");
            summe += konten[id].second;
        }
        for (int r = 0; r < m->rowCount(); ++r) {
            namen << m->index(r, 0).data().toString();
            werte << m->index(r, 2).data().toString();
            // Every balance has its date, also one never fetched from the bank.
            EXPECT_NE(m->index(r, 1).data().toString(), QStringLiteral("n/a")) << namen.last().toStdString();
        }
        EXPECT_EQ(namen, erwarteteNamen) << row->titel.toStdString();
        EXPECT_EQ(werte, erwarteteWerte) << row->titel.toStdString();
        EXPECT_NEAR(c->Content(i)->Vermoegen(), summe, 0.005);
        if (!erwarteteNamen.isEmpty())
            ++kontoBloecke;
    }
    EXPECT_GE(kontoBloecke, 1);

    RegisterMainAction(action::ShowStartseite, {});
    RegisterMainAction(action::StartseiteLayout, {});
    RegisterMainAction(action::StartseiteNeuAufbauen, {});
    SetStartVaultDeleteHook({});
    delete page;
}

namespace {

std::unique_ptr<TVXSqlBase> Sql(const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(text);
    q->Open();
    return q;
}

// The sum of an account's bookings up to the end of a day, in cents, straight from the file.
// With nurReale only the real bookings, without the planned ones (the stored balance is theirs).
qint64 BookedCents(int kontoId, const QDate& bis, bool nurReale = false)
{
    // The hidden booking of an order still in the outbox is no payment yet.
    auto q = Sql(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Valuta < %2 AND Standort <> 1")
                     .append(nurReale ? QStringLiteral(" AND Standort = 3") : QString())
                     .arg(kontoId)
                     .arg(double(QDate(1899, 12, 30).daysTo(bis) + 1)));
    return std::llround(q->GetDataSet()->Field(0).AsFloat() * 100.0);
}

QDate DayOf(double dayNumber) { return QDate(1899, 12, 30).addDays(qint64(std::floor(dayNumber))); }

} // namespace

TEST_F(SampleStartPage, SampleHouseholdIsConsistentAndCurrent)
{
    ASSERT_TRUE(OpenBeispielDatenbank());
    auto range = Sql(QStringLiteral("SELECT Min(Valuta), Max(Valuta) FROM Buchung"));
    const QDate first = DayOf(range->GetDataSet()->Field(0).AsFloat());
    const QDate last = DayOf(range->GetDataSet()->Field(1).AsFloat());
    // The bookings run from 1 January of the year before the build up to the build date.
    EXPECT_EQ(first, QDate(last.year() - 1, 1, 1));
    EXPECT_GE(last, platform::now().date().addDays(-40));
    platform::setFixedNow(QDateTime(last, QTime(12, 0)));
    struct ClockReset {
        ~ClockReset() { platform::resetClock(); }
    } clockReset;

    // Each account sits in the block of its kind, and its opening balance is a booking.
    struct Konto {
        const char* name;
        int block;
        double eroeffnung;
    };
    const Konto konten[] = {{"Girokonto Demobank", 50, 1850.0}, {"Tagesgeld Demobank", 51, 5000.0},
                            {"Kreditkarte Demobank", 52, 0.0}, {"Depot Demobank", 51, 0.0}};
    QHash<QString, int> ids, typen;
    for (auto q = Sql(QStringLiteral("SELECT KontoID, Kontoname, KontoTyp FROM KontoIntern")); !q->GetDataSet()->Eof(); q->GetDataSet()->Next()) {
        ids.insert(q->GetDataSet()->Field(1).AsString(), q->GetDataSet()->Field(0).AsInteger());
        typen.insert(q->GetDataSet()->Field(1).AsString(), q->GetDataSet()->Field(2).AsInteger());
    }
    for (const Konto& k : konten) {
        SCOPED_TRACE(k.name);
        const QString name = QString::fromUtf8(k.name);
        ASSERT_TRUE(ids.contains(name));
        EXPECT_EQ(GetBlockTypByKontoTyp(typen[name]), k.block);
        if (k.eroeffnung != 0) {
            auto q = Sql(QStringLiteral("SELECT BetragEUR, Valuta FROM Buchung WHERE KontoID = %1 AND Art = 4").arg(ids[name]));
            ASSERT_FALSE(q->GetDataSet()->Eof());
            EXPECT_DOUBLE_EQ(q->GetDataSet()->Field(0).AsFloat(), k.eroeffnung);
            EXPECT_EQ(DayOf(q->GetDataSet()->Field(1).AsFloat()), first);
        }
    }

    // Balances at the end of the first year, at today and the stored ones equal the sums of the bookings.
    for (const QDate& stichtag : {QDate(first.year(), 12, 31), last}) {
        for (const Konto& k : konten) {
            const int id = ids[QString::fromUtf8(k.name)];
            if (typen[QString::fromUtf8(k.name)] >= 400)
                continue;
            SCOPED_TRACE(std::string(k.name) + " " + stichtag.toString(Qt::ISODate).toStdString());
            TKontenlisteBlock block;
            block.Stichtag = double(QDate(1899, 12, 30).daysTo(stichtag));
            block.LoadKonten(QStringLiteral("KontoID in (%1)").arg(id));
            ASSERT_EQ(block.Zeilen.size(), 1);
            EXPECT_EQ(std::llround(block.Zeilen[0].DspKontostand * 100.0), BookedCents(id, stichtag));
            if (stichtag == last) {
                TKontenlisteBlock gespeichert;
                gespeichert.LoadKonten(QStringLiteral("KontoID in (%1)").arg(id));
                EXPECT_EQ(std::llround(gespeichert.Zeilen[0].DspKontostand * 100.0), BookedCents(id, stichtag, true));
            }
        }
    }
    // The depot is worth its two purchases at today's prices.
    TKontenlisteBlock depot;
    depot.Stichtag = double(QDate(1899, 12, 30).daysTo(last));
    depot.LoadKonten(QStringLiteral("KontoID in (%1)").arg(ids[QStringLiteral("Depot Demobank")]));
    ASSERT_EQ(depot.Zeilen.size(), 1);
    EXPECT_GT(depot.Zeilen[0].DspKontostand, 3000.0);

    // Income categories carry money in, expense categories money out.
    auto falsch = Sql(QStringLiteral("SELECT Count(*) FROM Buchung AS b INNER JOIN Kategorie AS k ON b.KategorieID1 = k.KategorieID "
                                     "WHERE k.KategorieID > 2 AND ((k.KategorieID = 100 OR k.SortierID = 100) <> (b.BetragEUR > 0))"));
    EXPECT_EQ(falsch->GetDataSet()->Field(0).AsInteger(), 0);
    auto kindergeld = Sql(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Kategorie1 = 'Kindergeld' AND BetragEUR > 0"));
    EXPECT_GE(kindergeld->GetDataSet()->Field(0).AsInteger(), 12);

    // The evaluations of the start page draw charts.
    for (const char* titel : {"Kontosaldenverlauf", "Monatliche Einnahmen und Ausgaben", "Ausgaben nach Kategorie"}) {
        SCOPED_TRACE(titel);
        auto q = Sql(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = '%1'").arg(QString::fromUtf8(titel)));
        ASSERT_FALSE(q->GetDataSet()->Eof());
        TAuswertungBlock b;
        b.LoadBericht(q->GetDataSet()->Field(0).AsInteger());
        EXPECT_TRUE(b.Meldung.isEmpty()) << b.Meldung.toStdString();
        EXPECT_TRUE(b.Diagramm);
        EXPECT_FALSE(b.Serien.isEmpty());
    }
}

// The household's month as the evaluations see it: an opening balance, a transfer to savings, a
// split of the salary and two fetched bookings without a category come on top of what the sample
// holds. Income and expenses are every booking (split parts among them), summed in the test from the
// file's rows, but opening balances and transfers between own accounts: those are neither, while a
// booking without a category counts under "Keine".
TEST_F(SampleStartPage, MonthlyIncomeAndTheCategoryEvaluationCountEveryBookingButOpeningBalancesAndTransfers)
{
    ASSERT_TRUE(OpenBeispielDatenbank());
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_NE(buchung, nullptr);
    auto id = [](const QString& sql) { return Sql(sql)->GetDataSet()->Field(0).AsInteger(); };
    const int giro = id(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Girokonto Demobank'"));
    const int tagesgeld = id(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Tagesgeld Demobank'"));
    const int gehalt = id(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Gehalt' AND BaumID = 1"));
    const int lebensmittel = id(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Lebensmittel' AND BaumID = 1"));
    ASSERT_GT(giro * tagesgeld * gehalt * lebensmittel, 0);
    const double heute = std::floor(todayDayNumber());
    const auto neu = [&](int konto, double betrag, int art, int kategorie, const QString& name, int splittId = 0) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), splittId > 0 ? QStringLiteral("Splittbuchung") : QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoId"), konto);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        rq.AddFloat(QStringLiteral("BetragEur"), betrag);
        rq.AddFloat(QStringLiteral("Valuta"), heute + 0.4);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), heute + 0.4);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddInteger(QStringLiteral("Art"), art);
        rq.AddInteger(QStringLiteral("KategorieID1"), kategorie);
        rq.AddString(QStringLiteral("Kategorie1"), name);
        if (splittId > 0)
            rq.AddInteger(QStringLiteral("SplittID"), splittId);
        if (kategorie == 2)
            rq.AddInteger(QStringLiteral("GegenKontoId"), konto == giro ? tagesgeld : giro);
        buchung->ExecuteAktion(rq, an);
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
        return an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
    };
    neu(giro, 10174.04, 4, 0, QStringLiteral("Keine"));
    neu(giro, -500, 0, 2, QStringLiteral("Umbuchung"));
    neu(tagesgeld, 500, 0, 2, QStringLiteral("Umbuchung"));
    const int kopf = neu(giro, 3200, 0, 1, QStringLiteral("Splitbuchung"));
    ASSERT_GT(kopf, 0);
    neu(giro, 3000, 0, gehalt, QStringLiteral("Gehalt"), kopf);
    neu(giro, 200, 0, lebensmittel, QStringLiteral("Lebensmittel"), kopf);
    neu(giro, -87.65, 19, 0, QString());
    neu(giro, 12.34, 19, 0, QString());

    // Cents of the real and provisional bookings in [von, bis) but split heads, transfers between own
    // accounts and opening balances; with "keine" those without a category only.
    const auto gebucht = [](double von, double bis, const char* vorzeichen, bool keine = false) {
        auto q = Sql(QStringLiteral("SELECT Sum(Round(b.BetragEUR * 100)) FROM Buchung AS b INNER JOIN KontoIntern AS k ON b.KontoID = k.KontoID "
                                    "WHERE k.KontoTyp <> 601 AND b.Standort > 1 AND b.KategorieID1 NOT IN (1, 2) AND IFNULL(b.Art, 0) <> 4 AND "
                                    "b.BetragEUR %1 0 AND b.Valuta >= %2 AND b.Valuta < %3%4")
                         .arg(QString::fromLatin1(vorzeichen))
                         .arg(von, 0, 'f', 0)
                         .arg(bis, 0, 'f', 0)
                         .arg(keine ? QStringLiteral(" AND b.KategorieID1 = 0") : QString()));
        return q->GetDataSet()->Field(0).IsNull() ? std::int64_t(0) : std::llround(q->GetDataSet()->Field(0).AsFloat());
    };
    const auto cents = [](double euro) { return std::llround(euro * 100.0); };

    const int monatlich = id(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = 'Monatliche Einnahmen und Ausgaben'"));
    TAuswertungBlock monat;
    monat.LoadBericht(monatlich);
    ASSERT_TRUE(monat.Meldung.isEmpty()) << monat.Meldung.toStdString();
    const double von = std::floor(ZeitraumDatum(monat.Zeitraum, true)), bis = std::floor(ZeitraumDatum(monat.Zeitraum, false)) + 1;
    ASSERT_LE(von, heute);
    ASSERT_GT(bis, heute);
    std::int64_t ein = 0, aus = 0;
    for (const TAuswertungZeile& z : monat.Zeilen) {
        ein += cents(z.Einnahmen);
        aus += cents(z.Ausgaben);
    }
    EXPECT_EQ(ein, gebucht(von, bis, ">"));
    // Expenses show as positive amounts.
    EXPECT_EQ(aus, -gebucht(von, bis, "<"));
    EXPECT_GE(ein, 320000);

    const int kategorien = id(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = 'Ausgaben nach Kategorie'"));
    TAuswertungBlock nachKategorie;
    nachKategorie.LoadBericht(kategorien);
    ASSERT_TRUE(nachKategorie.Meldung.isEmpty()) << nachKategorie.Meldung.toStdString();
    const double jahrVon = std::floor(ZeitraumDatum(nachKategorie.Zeitraum, true));
    const double jahrBis = std::floor(ZeitraumDatum(nachKategorie.Zeitraum, false)) + 1;
    std::int64_t summe = 0, keine = 0;
    for (const TAuswertungZeile& z : nachKategorie.Zeilen) {
        EXPECT_NE(z.Name, QStringLiteral("Umbuchung"));
        EXPECT_NE(z.Name, QStringLiteral("Splitbuchung"));
        summe += cents(z.Summe);
        if (z.Name == QStringLiteral("Keine"))
            keine += cents(z.Summe);
    }
    EXPECT_EQ(summe, -gebucht(jahrVon, jahrBis, "<"));
    EXPECT_EQ(keine, -gebucht(jahrVon, jahrBis, "<", true));
    EXPECT_GE(keine, 8765);
}
