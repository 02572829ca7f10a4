// The insurance-backed loan offers: derived fields, the rate block read within its length, the
// take-over into a block, and the dialog on a conditions file made here.
#include "financing/wizards/frmLVKonditionen.h"
#include "financing/wizards/uLVLogik.h"

#include "base/NumberDate.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstring>
#include <QLabel>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;
using px::data::financing::TFinanzDb;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate qd(double d) { return dateFromDayNumber(d); }

// A conditions block written byte by byte: 5, 10, 15 years and variable.
QByteArray block(int size = 417)
{
    QByteArray b(size, '\0');
    auto put = [&](int offset, double v) {
        if (offset + 8 <= size)
            std::memcpy(b.data() + offset, &v, 8);
    };
    put(0, 3.1), put(8, 99.0), put(16, 3.25);
    put(24, 3.4), put(32, 98.5), put(40, 3.62);
    put(48, 3.7), put(56, 100.0), put(64, 3.81);
    put(288, 60.0);
    return b;
}

QHash<QString, QVariant> zeile(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QHash<QString, QVariant> h{{QStringLiteral("F0-1"), QStringLiteral("Lebensversicherer AG")},
                               {QStringLiteral("F0-7"), block()},
                               {QStringLiteral("F0-8"), QStringLiteral("01.12.2026")}};
    for (const auto& [k, v] : values)
        h.insert(QString::fromLatin1(k), v);
    return h;
}

} // namespace

TEST(LVTarif, TakeOverOfATenYearOffer)
{
    const TLVTarif t = BerechneLVTarif(zeile({{"F0-22", 0.5}, {"F0-28", 3}, {"F0-29", 2}, {"F0-30", 1}, {"F0-70", 5}, {"F0-73", 0}}), 1);
    ASSERT_TRUE(t.Basis.Block);
    EXPECT_DOUBLE_EQ(t.Basis.Ausz, 98.5);
    TLVLogik l;
    TKreditLebenObject b(QStringLiteral("LV"));
    b.NominalBetrag = 100000;
    b.DatumAuszahlung = dn(2024, 3, 15);
    UebernehmeLVTarif(t, b, 1.95583, 1.95583);
    EXPECT_EQ(b.ZinsFestSchreibung, 3600);
    EXPECT_EQ(qd(b.DatumVertragEnde), QDate(2034, 3, 15));
    EXPECT_NEAR(b.DisagioProz, 1.5, 1e-9);
    EXPECT_TRUE(b.DisagioMitFinanz);
    EXPECT_TRUE(b.KreditgebMitFinanz);
    EXPECT_DOUBLE_EQ(b.NominalZins, 3.4);
    // Two months of commitment-free time, in the engine's months of 30 days.
    EXPECT_EQ(BereitstellungsfreieTage(2, 1), 60);
    EXPECT_EQ(BereitstellungsfreieTage(2, 2), 14);
    EXPECT_EQ(b.ZinsfreieMonate, 2);
    // A monthly fee of 5 is 60 a year in a euro plan, times the euro rate in a DEM plan.
    EXPECT_DOUBLE_EQ(b.KontoFuehrungsgebuehr, 60);
    UebernehmeLVTarif(t, b, 1.0, 1.95583);
    EXPECT_DOUBLE_EQ(b.KontoFuehrungsgebuehr, 60 * 1.95583);
    EXPECT_TRUE(b.Infos.startsWith(QStringLiteral("Aktualisiert am:\t01.12.2026:\r\nLebensversicherer AG")));
    l.LoadBlock(b);
    EXPECT_EQ(l.Kopie().LaufZeit, 120);
}

TEST(LVTarif, SettlementCodesAndTheDayOfTheFirstSettlement)
{
    // Quarterly with day 75: on day 90 − 75 = 15 of the period.
    const TLVTarif t = BerechneLVTarif(zeile({{"F0-53", 3}, {"F0-54", 75}}), 0);
    EXPECT_EQ(t.VProJahr, 4);
    EXPECT_EQ(t.VTermin, QLatin1Char('t'));
    EXPECT_EQ(t.TagV, 15);
    TKreditLebenObject b(QStringLiteral("LV"));
    b.DatumAuszahlung = dn(2024, 12, 20);
    UebernehmeLVTarif(t, b, 1.95583, 1.95583);
    EXPECT_EQ(b.VMNTermin, 3);
    EXPECT_EQ(b.Termin, 2);
    EXPECT_EQ(qd(b.DatumStart), QDate(2025, 1, 15));
    struct Fall {
        int c, f, proJahr;
        char termin;
    };
    for (const Fall& f : {Fall{0, 0, 12, 'n'}, Fall{2, 1, 12, 'v'}, Fall{2, 15, 12, 'm'}, Fall{3, 90, 4, 'v'}, Fall{3, 45, 4, 'm'},
                          Fall{4, 30, 12, 'n'}, Fall{4, 7, 12, 't'}, Fall{5, 3, 2, 'n'}, Fall{6, 0, 1, 'n'}}) {
        const TTarifRhythmus r = LVVerrechnung(f.c, f.f);
        EXPECT_EQ(r.ProJahr, f.proJahr) << f.c << "/" << f.f;
        EXPECT_EQ(r.Termin, QLatin1Char(f.termin)) << f.c << "/" << f.f;
    }
    // The partial-payout surcharge only with code 0.
    TKreditLebenObject c(QStringLiteral("LV"));
    UebernehmeLVTarif(BerechneLVTarif(zeile({{"F0-31", 1}, {"F0-32", 0.5}}), 0), c, 1.95583, 1.95583);
    EXPECT_DOUBLE_EQ(c.TeilZuschlag, 0);
    UebernehmeLVTarif(BerechneLVTarif(zeile({{"F0-31", 0}, {"F0-32", 0.5}}), 0), c, 1.95583, 1.95583);
    EXPECT_DOUBLE_EQ(c.TeilZuschlag, 0.5);
}

TEST(LVTarif, DialogListsThePeriodsOffersAndReadsBlocksWithinTheirLength)
{
    QTemporaryDir dir;
    TFinanzDb db;
    db.Open(dir.filePath(QStringLiteral("z.pxv")), QString());
    data::financing::CreateZinskonditionen(db);
    db.Exec(QStringLiteral("DELETE FROM LVTarife"));
    auto add = [&](const char* name, const QByteArray& b, int zehn, const char* mail) {
        db.Exec(QStringLiteral("INSERT INTO LVTarife ([F0-1], [F0-5], [F0-6], [F0-7], [F0-8], [F0-75], [F0-76], [F0-77]) "
                               "VALUES (?, ?, 'www.lv.example', ?, '01.12.2026', 1, ?, 0)"),
                {QString::fromLatin1(name), QString::fromLatin1(mail), b, zehn});
    };
    add("Alpha Leben", block(), 1, "info@alpha.example");
    add("Kurz Leben", block(300), 1, "info@kurz.example");
    add("Nur Fuenf", block(), 0, "keine-adresse");
    TKreditLebenObject b(QStringLiteral("LV"));
    b.NominalBetrag = 50000;
    TLVKonditionen d(db, b);
    // The short block is left out; five years lists both full rows.
    EXPECT_EQ(d.Tarife().size(), 2u);
    d.OeffneTarife(1);
    QAbstractItemModelTester tester(d.OutLookDBGrid1->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(d.Tarife().size(), 1u);
    EXPECT_EQ(d.Tarife()[0].Basis.Institut, QStringLiteral("Alpha Leben"));
    EXPECT_EQ(d.OutLookDBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("98,50"));
    EXPECT_TRUE(TarifMailAdresse(QStringLiteral("keine-adresse")).isEmpty());
    // The lender's contact lines as the mortgage tariffs show them: the address a mailto: link that
    // the label never opens on its own.
    EXPECT_TRUE(d.LbEMail->text().contains(QStringLiteral("href=\"mailto:info@alpha.example\"")));
    EXPECT_FALSE(d.LbEMail->openExternalLinks());
    EXPECT_EQ(d.LbInternet->objectName(), QStringLiteral("LbInternet"));
    d.btnUebernehmen->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(b.Institut, QStringLiteral("Alpha Leben"));
    EXPECT_EQ(b.ZinsFestSchreibung, 3600);

    // No offer: the dialog ends as cancelled and the block stays as it was.
    db.Exec(QStringLiteral("DELETE FROM LVTarife"));
    TKreditLebenObject leer(QStringLiteral("LV"));
    TLVKonditionen e(db, leer);
    e.btnUebernehmen->click();
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_TRUE(leer.Institut.isEmpty());
}
