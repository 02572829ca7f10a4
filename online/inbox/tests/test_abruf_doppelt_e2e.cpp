// Turnovers already booked are recognised on every fetch, whatever period the fetch asks for: from
// "Kontoauszüge holen" on the sample's Girokonto, which takes its statements over by itself, the
// bank's three turnovers are booked once; a second fetch that asks the whole online period again
// (the account set to "Immer alle Umsätze holen", or its last fetch date lost) books none of them
// again, and a turnover new at the bank still arrives. Extras › Kontoabgleich… on that account fetches
// the whole period, compares it and books nothing by itself.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "../../../bookings/tests/DialogAntworten.h"

#include "base/NumberDate.h"
#include "bookings/check/frmBuchungTest.h"
#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"
#include "DemoBankUmsaetze.h"
#include "GiroAbruf.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/tests/DialogDriver.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

using namespace px;
using px::bookings::e2e::Wert;

namespace {

platform::SimTurnover Umsatz(const QDate& tag, double betrag, const QString& name)
{
    return test::DemoUmsatz(tag, betrag, name, QStringLiteral("Einkauf"));
}

struct Fall {
    const char* name;
    const char* vorDemZweiten; // what happens to the account between the two fetches
};

class AbrufAmGiro : public test::GiroAbruf {
protected:
    QDate heute;
    QList<platform::SimTurnover> umsaetze;
    // The bank holds three turnovers of the last days; the Girokonto takes its statements over itself.
    void Bank()
    {
        heute = platform::now().date();
        umsaetze = {Umsatz(heute.addDays(-3), -43.17, QStringLiteral("Bäckerei Sonnenkorn")),
                    Umsatz(heute.addDays(-2), -31.50, QStringLiteral("Apotheke Lindenhof")),
                    Umsatz(heute.addDays(-1), -62.00, QStringLiteral("Baumarkt Eckstein"))};
        online::RemoveOnline();
        ASSERT_NO_FATAL_FAILURE(test::DemoBankHaelt(umsaetze, heute));
        Neu();
        Exec(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE, OnlineZeitraum=30, LUAbfrage=%1, LUAbfrageCount=0 WHERE KontoID=1")
                 .arg(toDayNumber(heute.addDays(-10))));
        Exec(QStringLiteral("DELETE FROM Ausgangskorb"));
    }
    static int Gebucht(const QString& name)
    {
        return Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1 AND Empfaenger='%1' AND Standort=3").arg(name)).toInt();
    }
};

class AbrufDoppelt : public AbrufAmGiro, public ::testing::WithParamInterface<Fall> {};

TEST_P(AbrufDoppelt, NothingIsBookedTwice)
{
    Bank();
    Holen();
    for (const platform::SimTurnover& t : umsaetze)
        ASSERT_EQ(Gebucht(t.name), 1) << t.name.toStdString();

    Exec(QString::fromLatin1(GetParam().vorDemZweiten));
    {
        // One more turnover at the bank since.
        platform::SimulatedBank sim(platform::SimBankStateDir());
        ASSERT_TRUE(sim.addTurnover(QStringLiteral("33355555"), QStringLiteral("12345678"), Umsatz(heute, -18.90, QStringLiteral("Kiosk Bahnhofseck"))));
        ASSERT_TRUE(sim.save());
    }
    Neu();
    Holen();
    for (const platform::SimTurnover& t : umsaetze)
        EXPECT_EQ(Gebucht(t.name), 1) << t.name.toStdString();
    EXPECT_EQ(Gebucht(QStringLiteral("Kiosk Bahnhofseck")), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(, AbrufDoppelt,
                         ::testing::Values(Fall{"ImmerAlleUmsaetze", "UPDATE KontoIntern SET AbgleichArt=1 WHERE KontoID=1"},
                                           Fall{"GrenztagVerloren", "UPDATE KontoIntern SET LUAbfrage=0, LUAbfrageCount=0 WHERE KontoID=1"}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace

namespace {

TEST_F(AbrufAmGiro, TheReconciliationComparesTheWholePeriodAndBooksNothingByItself)
{
    Bank();
    Holen();
    // The fetch keeps the day of its last turnover: the reconciliation reads it.
    EXPECT_GT(Wert(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID=1")).toDouble(), toDayNumber(heute.addDays(-10)));
    // Extras › Kontoabgleich… › Weiter on the Girokonto.
    QString ergebnis;
    shell::test::OnModal<bookings::TFormBuchungTest>([&](bookings::TFormBuchungTest* d) {
        d->WaehleKonto(kGiro);
        d->NextPage();
        ergebnis = d->LabelPunkt1->text();
        d->done(0);
    });
    bookings::e2e::DialogAntworten antworten([](QDialog* d) { return qobject_cast<bookings::TFormBuchungTest*>(d) != nullptr; });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mKontoabgleich")));
    QApplication::processEvents();
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("wurden erfolgreich abgerufen"))) << ergebnis.toStdString();
    for (const platform::SimTurnover& t : umsaetze)
        EXPECT_EQ(Gebucht(t.name), 1) << t.name.toStdString();

    // A fetch the bank refuses names its reason.
    {
        platform::SimulatedBank sim(platform::SimBankStateDir());
        platform::SimFault f;
        f.kind = platform::SimFault::PartialError;
        f.jobs = {QStringLiteral("UMSAETZE")};
        f.text = QStringLiteral("Umsatzabfrage derzeit nicht möglich");
        sim.injectFault(f);
        ASSERT_TRUE(sim.save());
    }
    Neu();
    ergebnis.clear();
    shell::test::OnModal<bookings::TFormBuchungTest>([&](bookings::TFormBuchungTest* d) {
        d->WaehleKonto(kGiro);
        d->NextPage();
        ergebnis = d->LabelPunkt1->text();
        d->done(0);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mKontoabgleich")));
    QApplication::processEvents();
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("konnten nicht abgerufen werden"))) << ergebnis.toStdString();
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Umsatzabfrage derzeit nicht möglich"))) << ergebnis.toStdString();
}

} // namespace
